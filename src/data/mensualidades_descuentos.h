#pragma once
// The fee ledger's writes for the catalogue discounts and the incorporation fee of a student in a
// year (the rest of the ledger's writes are in data/mensualidades.h). Each touches only the
// student's details of the year, or the guardian's month rows of the year, and runs inside the
// caller's transaction.

#include "common/dinero.h"
#include "data/mensualidades.h"
#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

namespace kalmeo::data {

// A discount of p percent off an amount, in whole pesos, half away from zero: the rule by which
// the database stores the discount's arithmetic into the peso columns.
QString sqlDescuentoPesos(const QString& monto);

// The student's details of the year lose their discount exemption and their net goes back to
// the gross less the other four exemptions (never below 0); monthly fees already settled or
// over-credited ('clda', 'cred') keep theirs, in pesos and in UF.
qint64 QuitaDescuentosAlumno(const QString& runAlu, int agno, platform::Connection& cn);

// Deletes the student's month-1 details of the year with nothing credited and no movement; returns
// the month rows they belonged to.
QList<Folio> EliminaIncorporacionImpaga(const QString& runAlu, int agno, platform::Connection& cn);

// The incorporation-fee detail of the student in the year under the month-1 row: amount `monto`
// gross and net, unpaid; the campus, exemptions, agreement label and third copied from the detail
// `fuente`, the due date January of that detail's due-date year, on its day.
Folio CreaDetalleIncorporacion(const QString& runAlu, int agno, common::Pesos monto, Folio folioMens, Folio fuente,
                               platform::Connection& cn);

// Unsettled monthly fees of the student in the year: gross in UF set to the course's base, and the
// net in UF the share of it that the fee's net keeps of its gross in pesos (a scholarship, a
// sibling's or payment type's exemption stay in UF as they stay in pesos), to four places.
qint64 FijaBaseUFMensualidades(const QString& runAlu, int agno, const QString& arancelUF, platform::Connection& cn);

// One catalogue discount of `porcentaje` (a decimal text) off the student's details of the
// concept in the year: the exemption grows by the discount of the net, the net falls by it. On
// 'esco' only unsettled fees take it, and with `conUF` first in UF as well.
qint64 AplicaDescuento(const QString& runAlu, int agno, const QString& concepto, const QString& porcentaje, bool conUF,
                       platform::Connection& cn);

// The amounts a discount save rewrites on one of the student's details, with its credit and due
// date; the UF amounts as stored (exact decimal text).
struct MontosDescuentoDetalle {
    Folio folio = 0;
    QDate vencimiento;
    common::Pesos descuento, neto, abono;  // monto_exen_desc, monto_tot_cuota, monto_abono
    QString totalUF, exencionUF, netoUF;   // monto_total_UF, monto_exen_UF, monto_tot_cuota_UF
    bool mismosMontos(const MontosDescuentoDetalle& otro) const;
};
// The student's details of the year, in folio order.
std::vector<MontosDescuentoDetalle> LeeMontosDescuento(const QString& runAlu, int agno, platform::Connection& cn);
// The detail's discount exemption and nets, in pesos and in UF, back to `montos`.
qint64 RestauraMontosDescuento(const MontosDescuentoDetalle& montos, platform::Connection& cn);

// The guardian's month rows of the year: amount = the sum of their details' nets.
void SumaMensualidadesApoderado(const QString& runApo, int agno, platform::Connection& cn);

// The states of the student's details and of the guardian's month rows from year `desde` on,
// from their amounts (frozen states stay).
void DerivaEstadosAlumnoApoderado(const QString& runAlu, const QString& runApo, int desde, platform::Connection& cn);

}  // namespace kalmeo::data
