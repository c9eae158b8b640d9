#pragma once
// Adding the receipts of a range of mass-receipt lines to the book ("Agregar al libro"). Each line
// is one transaction with its audit row: the receipt under the fee's lock taken in it, the
// group's bank coupon when the line is the group's last one not paid, whether or not the range holds
// the paid ones after it (the month's live coupon, read again under its lock), and the audit row; a 2004 line goes to the legacy year's tables and a
// mirror receipt, under a lock row per agreement code from its folio check to its commit. What the window says between lines (the log line, the last folio,
// "ALERTA DE VALIDACIÓN", the "YA EXISTE" question) comes back in the result, outside any
// transaction:
//
//   for (int fila = rango.desde; fila <= rango.hasta; ++fila) {
//       const ResultadoLineaLibro r = AgregaLineaAlLibro(lineas, fila, rango, contexto, cn);
//       ... r.estado, r.logTexto ...
//   }

#include "finance/cashdesk/boletas_masivas.h"
#include "finance/cashdesk/libro_fila.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::finance {

struct ContextoLibroMasivo {
    QString colegioEmpresa;    // CodColegioEmpresa
    QString convenioEmpresa;   // CodConvEmpresa
    QString tipoPago;          // "icup" or "ipac": the movements' payment procedure
    QString formaPago;         // FormaPagoMasivo
    QDate emision;
};

// Refusal of the folio boxes or of the range: "Error en los Folios Seleccionados".
std::optional<platform::MessageRequest> ValidaFoliosRango(const QString& folioInicial, const QString& folioFinal,
                                                         RangoMasivo rango, int lineas);

// The question before writing a range whose groups' totals differ from the amounts paid, naming
// the guardians; nullopt when none differs.
std::optional<platform::MessageRequest> PreguntaGruposConDiferencia(const std::vector<LineaMasiva>& lineas,
                                                                    RangoMasivo rango, const QString& accion);

// The line at `fila` booked as above. Errors other than the refusals raise (the run ends). A
// line refused because its fee owes less than it pays, or was deleted since the match, is kept, in a transaction of its own after
// the line's rollback, as the guardian's money to return (data/pagos_por_devolver.h), unless a mass
// receipt of the same payment credits the fee already (the same file booked at another
// workstation), and its description says so; the group's coupon is marked paid only when every
// other line of the group is booked by a receipt of the payment.
ResultadoLineaLibro AgregaLineaAlLibro(const std::vector<LineaMasiva>& lineas, int fila, RangoMasivo rango,
                                       const ContextoLibroMasivo& contexto, platform::Connection& cn);

// The run's one report of the lines it skipped because their fee no longer owes what they pay, and
// that those already issued are to be annulled.
std::optional<platform::MessageRequest> InformeLineasNoAgregadas(const QStringList& noAgregadas);

// The row of a booking confirmed without printing.
void RegistraBoletasNoImpresas(qint64 folioInicial, qint64 folioFinal, platform::Connection& cn);

}  // namespace kalmeo::finance
