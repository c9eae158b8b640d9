#pragma once
// Issuing the receipts of a range of mass-receipt lines ("Imprimir"): one page of the receipt form
// per new receipt (the printed variant sends them to "LPT1:", the electronic one keeps them in a
// pages file of the user's data folder) and, in the electronic variant, two sales-document lines
// per receipt in the accounting import file. In order:
//
//   const auto prep = PreparaEmision(lineas, rango, origen, cn);        // reads only
//   if (auto refusal = ReclamaFoliosEmision(prep, origen, almacen, cn))  // one transaction
//       ...
//   EscribeArchivosEmision(prep, carpeta);  // the old import file kept under a dated name
//   RegistraEmision(prep, cn);              // the audit row follows the files
//
// A file or printer that fails is an error: no audit row, no offer to add to the book.

#include "finance/cashdesk/boletas_masivas.h"
#include "finance/shared/contabilidad.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

struct OrigenEmision {
    VarianteMasivo variante = VarianteMasivo::Impresa;
    FuentePagos fuente = FuentePagos::BCI;
    QString colegioEmpresa;
    QDate emision;
    QString baseContable;   // electronic: the company database the folios belong to
};

struct EmisionPreparada {
    QByteArray paginas;          // the pages and the printer reset, in Windows-1252
    QStringList importacion;     // electronic: the header and two lines per receipt
    QString rutaImportacion;     // electronic: the user's ruta_softland
    std::vector<qint64> folios;
    std::vector<QString> apoderados;  // the guardian of each folio
    QString listaFolios;         // "-00001500-00001501"
    QString annoUltimo;          // the year of the last line issued
    int omitidas = 0;            // paid lines passed over ("STOP" in the printed variant)
};

// The period field, the amounts, the words and the guardian's address, e-mail and commune of every
// new receipt of the range. Refuses (ErrorFinanzas 5) an electronic run without a complete import
// path in an existing folder, or a warehouse setting that is not a number.
EmisionPreparada PreparaEmision(const std::vector<LineaMasiva>& lineas, RangoMasivo rango, const OrigenEmision& origen,
                                platform::Connection& cn);

// The range's folios checked and claimed in one transaction: a folio the campus's book holds, that
// accounting holds (electronic) or that another user or guardian claimed is refused, naming it.
// The same user issuing the same lines again passes.
std::optional<platform::MessageRequest> ReclamaFoliosEmision(const EmisionPreparada& prep, const OrigenEmision& origen,
                                                            AlmacenContable* almacen, platform::Connection& cn);

// Electronic: the pages file "text1.txt" in `carpetaDatos` and the import file (the one there
// before kept beside it as "<name>.<yyyyMMdd-hhmmss>"). Throws platform::FileError; a failure leaves
// the files as they were.
void EscribeArchivosEmision(const EmisionPreparada& prep, const QString& carpetaDatos);
// Printed: the pages to LPT1 (platform::RawPortError when it leads nowhere or fails).
void ImprimeEmision(const EmisionPreparada& prep);

// The audit rows: "Se han impreso…" after the files; and, when the user does not add them to the
// book, "El usuario NOOOOO AGREGO…".
void RegistraEmision(const EmisionPreparada& prep, platform::Connection& cn);
void RegistraEmisionNoAgregada(const EmisionPreparada& prep, platform::Connection& cn);

// The anomaly list as the dot-matrix printer takes it: page length and feed, the condensed header
// (company, month, date and time) and the text, a form feed and the printer reset, each line
// ending in CR LF.
QByteArray ImpresionSucesos(const QString& empresa, const QString& mes, const QDateTime& ahora, const QString& texto);

}  // namespace kalmeo::finance
