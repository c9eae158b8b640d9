#pragma once
// The work tables of the collection sheet and of the rendition report, built for a range of
// physical receipt folios (both included). Each is a TEMPORARY table of the connection that builds
// it, named for its report alone, so another window's tables of the old names, another
// workstation's run or a report still open are never mixed with this run; each run drops and
// builds them again with a fixed number of statements, whatever the receipts.
//
// Of a receipt's several source rows, a value that is not a sum comes from its lowest movement, so
// a run repeats exactly.
//
// Label tables (level, payment form, concept, course letter) come from the caller as the SQL of
// finance/accounting/rendiciones_comun.h, with their bound values.

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace kalmeo::data {

// A label applied to a column: "CASE <expr> WHEN ? ..." and its values, built for one expression.
struct EtiquetaSql {
    QString sql;
    platform::Params valores;
};

// What the collection sheet needs labelled, each built over the alias named.
struct EtiquetasPlanilla {
    EtiquetaSql nivel;         // over m.cod_ens (the enrolment's teaching type)
    EtiquetaSql formaPago;     // over mv.tipo_pago
    QString etiquetaCheques;   // the payment-form label whose amount is a cheque amount
};

// temp_planilla_inscritos: one row per physical folio of the range's approved receipts of actively
// enrolled students; `monto_pago` the receipt's movements, `monto_cheques` its cheque movements and
// `monto_efectivo` all the others; `cuota` the yearly total of its concept less `monto_pago` (0
// without one; the totals in temp_planilla_f); `correlativo` 1, 2 ... by folio.
// temp_planilla_cheques: every distinct cheque of those receipts' movements, numbered per receipt.
// temp_planilla_rendicion: a receipt's row per cheque (one row without a cheque), with `primera` 1
// on its first row only, so a template counts the receipt's amount once, and `cheque_primera` 1 on
// the row of a cheque's lowest folio only, so a cheque that paid several receipts is counted once.
void CreaPlanillaRecaudacion(qint64 folioInicial, qint64 folioFinal, const EtiquetasPlanilla& etiquetas,
                             platform::Connection& cn);

// What the rendition report needs labelled and spread.
struct EtiquetasRendicion {
    EtiquetaSql concepto;        // over the line's concept code, alias s.concepto
    EtiquetaSql letraEnsenanza;  // over m.cod_ens
    EtiquetaSql reparte;         // the six payment-form columns as a SELECT list over s.tipo_pago, s.monto
    QString columnasReparte;     // their names, joined by ", "
    QStringList pagosBanco;      // the payment types whose lines go to the bank rendition ("cobr", "depo")
};

// temp_rendicion: per guardian (by RUT) lines numbered from 1 in `correlativo`; line k holds the
// guardian's k-th student line (one per student of a fee detail and payment type, in payment date
// and folio order) and the k-th distinct cheque of the guardian's movements in the range (links of an amount above
// 0, in cheque-text order). temp_rendicion_banco: the lines of the bank payment types, taken out of
// temp_rendicion. Dates as dd-mm-yyyy text.
void CreaRendicion(qint64 folioInicial, qint64 folioFinal, const EtiquetasRendicion& etiquetas,
                   platform::Connection& cn);

}  // namespace kalmeo::data
