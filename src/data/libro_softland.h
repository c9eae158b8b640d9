#pragma once
// The accounting view of the accounting system's sales book: its per-connection work tables, all
// on the campus connection that the view reads back.
//   temp_boletas_libro   one row per accounting document, keyed by type and folio
//   temp_colegio         folio and locality of the receipts of the central campus databases
//   temp_colegio_fp      folio and payment form of those receipts
//   temp_colegio_nc      folio and locality of their credit notes

#include "common/dinero.h"
#include "platform/database.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace kalmeo::data {

struct DocumentoLibroContable {
    QChar tipo;  // 'B' or 'N'
    QDate fecha;
    qint64 folio = 0;
    QString rut, apoderado;
    common::Pesos monto, noBecado, becado, exencion;
    QString formaPago;
};

// Drops this connection's four work tables and makes them again, empty (outside any transaction:
// a temporary table is no part of one).
void PreparaLibroContable(platform::Connection& cn);

// The documents into temp_boletas_libro, as many a statement as the server takes. A type and folio
// that comes twice stands once, with the amounts of both and the first one's other values.
void InsertaDocumentosLibro(const std::vector<DocumentoLibroContable>& documentos, platform::Connection& cn);

enum class TablaColegio { Boletas, FormasPago, Notas };
// Folios with their locality (Boletas, Notas) or payment form (FormasPago), NULL for an empty text.
void InsertaFoliosColegio(TablaColegio tabla, const std::vector<std::pair<qint64, QString>>& filas,
                          platform::Connection& cn);

// The campus labels by folio alone, receipts and notes alike: the receipts' locality, then their
// payment form, then the notes' locality over the receipts'. Where a folio stands several times in
// a campus table the lowest value serves, so a run gives what the one before gave.
void EtiquetaLibroContable(platform::Connection& cn);

}  // namespace kalmeo::data
