#pragma once
// The receipt lists handed to the spreadsheet: the receipts and credit notes issued between two
// dates, one line per physical folio (Form_informe_boletas_emitidas), and the receipts of a range
// of physical folios with who paid what (Form_boletas_por_rango). Both group by physical folio
// alone; the values that are not sums come from the group's lowest internal folio and movement.

#include "common/libro_lista.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::finance {

// Date, "boleta" or "nota credito", physical folio, amount, "vigente" or "nula", payment form; by
// date and folio. Receipts with movements of a known payment form, credit notes with a physical
// folio (their lines' sum negative), and spoiled folios (null, no guardian, no movement) at 0.
platform::RecordSet BoletasEmitidas(const QDate& inicio, const QDate& fin, platform::Connection& cn);
// Its sheet: Folio, Tipo Documento, Fecha, Monto (0 for a null document), Estado, Forma Pago, and
// the count of receipts and the total of the valid documents.
common::ListaLibro ListaBoletasEmitidas(const platform::RecordSet& filas);

// The receipts (kind 3) of physical folios `inicial` to `final_` with guardian, student, concept and
// payment form rows, as the fifteen columns of the list.
platform::RecordSet BoletasPorRango(qint64 inicial, qint64 final_, platform::Connection& cn);
common::ListaLibro ListaBoletasPorRango(const platform::RecordSet& filas);
// A typed folio of the range: a whole number; nullopt otherwise.
std::optional<qint64> FolioDeRango(const QString& texto);

}  // namespace kalmeo::finance
