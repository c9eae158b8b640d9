#pragma once
// The accounting journal for the accounting system's import ("Centralización Softland", frame
// "Seleccione rango de fechas"): the payments of the receipts dated in a range, each amount twice,
// once in column B on its payment form's `cta_h` account and once in column C on its `cta_d`
// account, so both columns add up to the same total. 25 columns A to Y, no header, Windows-1252,
// CR LF, written whole as "Centralizacion.txt" in the finance export folder (CarpetaExportacion).
//
//   section  rows                                                one line per
//   1, 2     cash movements ("ctdo")                             physical folio, amounts summed
//   3, 4     transfers and cards ("tran", "tcre", "tdeb")        physical folio, amounts summed
//   5, 6     cheque movements ("chqe") with their linked cheques movement and cheque
//   7, 8     cheques entered in the range that no link names     cheque
//
// The campus (cfg CODVQ, ReglaCampus::CentralizacionCompleta) chooses the sections and the
// separator: all eight and "," at the campus of the full journal, 3 and 4 and ";" elsewhere.
// A month's journal is the same whenever it is generated: its receipts are posted as they were
// issued, whatever became of them since, and what took their money back later (an annulment, a
// refund, a credit note issued, a cheque protested from the portfolio list: the rows of
// fnza_centralizacion_reversos, data/centralizacion.h) is posted on that document's own date, in
// the section of the payment's form, as its own pair of lines on the same accounts with the
// amount in the other column (the first line's in C, the second's in B; a note annulled after its
// issue gives its lines back the receipt's way) and the document's date in V and W: one pair per
// document, day and folio in sections 1 to 4, per document and payment in 5 and 6, after the
// section's receipts.
// A folio's grouped line takes its account, guardian and date from the folio's lowest movement.
// A cheque line's amount is the link's `monto`, the part of the cheque that paid the movement; a
// link without one takes the smaller of the movement and the cheque. Cheques dated in the cut-off
// year or before (ChequesAnnoCorte) pay no movement here: the movement goes out as "No Ingresado".
// The separator, CR and LF are taken out of every value; dates are dd/mm/yyyy.
//
// Campus settings (cfg, agno ''):
//   CentralizacionCtaChequeDebe   account of an unlinked cheque's first line (1-01-05-01)
//   CentralizacionCtaChequeHaber  account of its second line (2-10-13-04)
//   ChequesAnnoCorte              the last year whose cheques no longer pay a movement (2017)

#include "common/dinero.h"
#include "finance/shared/archivo_cobranza.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::finance {

inline const QString kArchivoCentralizacion = QStringLiteral("Centralizacion.txt");
inline const QString kOrigenCentralizacion = QStringLiteral("Form_Centralizacion_Softland.Command1_Click");

struct AjustesCentralizacion {
    QString cuentaChequeDebe = QStringLiteral("1-01-05-01");
    QString cuentaChequeHaber = QStringLiteral("2-10-13-04");
    int annoCorteCheques = 2017;
};
AjustesCentralizacion ajustesCentralizacion(platform::Connection& cn);

// What a campus's journal holds: its sections in the order written and its column separator.
struct PerfilCentralizacion {
    std::vector<int> secciones;
    QChar separador;
};
PerfilCentralizacion PerfilCentralizacionCampus(const QString& campus);
// The profile of the full journal: all eight sections.
PerfilCentralizacion PerfilCentralizacionCompleta();

// A value as the accounting system's import reads it: the separator, CR and LF taken out.
QString LimpiaValorArchivo(const QString& valor, QChar separador);
// The values, each cleaned, joined by the separator (nothing before the first, nothing after the last),
// accents composed with their letters.
QString LineaArchivo(const QStringList& valores, QChar separador);
// The guardian's code in the accounting system: the RUT less its hyphen and check digit
// ("12345678-5" is "12345678").
QString CodigoAuxiliar(const QString& rut);

// Progress of a section: lines done of its total.
using AvanceArchivo = std::function<void(qsizetype hechas, qsizetype total)>;

struct Centralizacion {
    QString campus;
    PerfilCentralizacion perfil;
    std::vector<QStringList> secciones;  // the lines of each section of the profile, in its order

    QStringList lineas() const;
    // What the receipts' sections (1 to 6) post net: column B less column C of the first line of
    // each pair (the payment form's `cta_h`), read back from the lines. The README's rule holds it
    // to the month's receipts less its annulments, credit notes, refunds and protests.
    common::Pesos neto() const;
};

// The journal of the receipts dated from `desde` to `hasta`, both included, read on `cn`, with the
// campus's profile or the one given. A failing read raises ErrorFinanzas naming the section.
Centralizacion LeeCentralizacion(const QDate& desde, const QDate& hasta, platform::Connection& cn,
                                 const AvanceArchivo& avance = {},
                                 const std::optional<PerfilCentralizacion>& perfil = std::nullopt);

// Writes the file whole through the checked writer. A failure raises ErrorFinanzas 75 with the
// source "CrearArchBCI->" (the file could not be made where it goes) or
// "AgregarRegistroArchivoGeneracion->" (it could not be written out), then `origen`; the old file
// stays as it was.
void EscribeArchivoGeneracion(ArchivoCobranza& archivo, const QString& origen);

struct ResultadoCentralizacion {
    QString ruta;
    qsizetype lineas = 0;
    QString mensaje;  // "Archivo generado exitosamente, en la ruta …"
};

// The journal's file in `carpeta`, and the question asked before a file there is replaced.
QString RutaCentralizacion(const QString& carpeta);
platform::MessageRequest PreguntaReemplazaArchivo(const QString& ruta);

// Reads the journal and writes it as `carpeta`/Centralizacion.txt.
ResultadoCentralizacion GeneraCentralizacion(const QDate& desde, const QDate& hasta, const QString& carpeta,
                                             platform::Connection& cn, const AvanceArchivo& avance = {});

}  // namespace kalmeo::finance
