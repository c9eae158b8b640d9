#pragma once
// Bills from the fee plan: a guardian's up to three bills of the year (due 10 June, September and
// December), their amounts from the monthly fees of the guardian's coupon-book students. For each
// due date the run lists the live bill already stored for that acceptor, or proposes a new one on
// the next folio; it writes nothing (a bill is stored when it is printed).
//
//   CorridaLetras corrida{colegio};
//   destino.IniciaCorrida();
//   qint64 folio = primerFolio - 1;
//   for (const PedidoLetras& p : apoderados)      // one guardian, or every guardian of a mass run
//       GeneraLetras(p, folio, corrida, destino, cn);

#include "data/letras.h"
#include "finance/bills/fila_letra.h"
#include "platform/database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace kalmeo::finance {

// The largest amount a stored bill holds (`monto_letra`).
inline constexpr qint64 kMontoLetraMaximo = 2147483647;

// The three slots of the year: June, September, December.
struct TramoLetra {
    int x;        // 1 to 3
    int mes;      // the due date's month; the day is the 10th
    int mesIni;   // the fee months the slot stands for
    int mesFin;
};
inline constexpr std::array<TramoLetra, 3> kTramosLetra{{{1, 6, 3, 6}, {2, 9, 7, 9}, {3, 12, 10, 12}}};

// How many months of the monthly total each slot's bill covers, for a plan of n months: from nine
// months on, June takes what September and December (three each) leave.
std::array<int, 3> MesesPorTramo(int n);

// Each slot's amount: the monthly total times its months. An amount beyond what a bill holds
// raises ErrorFinanzas (overflow), never wraps.
std::array<qint64, 3> MontosPorTramo(qint64 totalMensual, int n);

// A fee month the bills count: the fees of the guardian's coupon-book students in it, and what was
// already paid of them (the details' credited amounts: a payment at the desk, a coupon, a credit
// note).
struct MesAbonado {
    int mes = 0;
    qint64 total = 0;
    qint64 abonado = 0;
    bool operator==(const MesAbonado&) const = default;
    bool pagado() const { return abonado > 0 && abonado >= total; }
    bool pagadoEnParte() const { return abonado > 0 && abonado < total; }
};

// The monthly total (the lowest fee month above 2 of the guardian's coupon-book students) and the
// number of fee months other than the enrolment fee.
struct PlanLetras {
    qint64 totalMensual = 0;  // 0: no qualifying month
    int meses = 0;
    // The fee plan's months counted, ascending, with what was paid of each; empty for a plan that is
    // no fee plan (the new students' valuation), of which nothing is paid.
    std::vector<MesAbonado> abonos;
};

// The fee months each slot's bill covers, of the plan's months in ascending order: December's bill
// the last of them, September's those before, June's the rest, as many as MesesPorTramo gives each.
std::array<std::vector<int>, 3> MesesDeCadaTramo(const std::vector<MesAbonado>& meses);

// What each slot's bill asks of a fee plan: the monthly total for each month it covers that nothing
// was paid of, nothing for a month paid whole, and for a month paid in part the share of the monthly
// total still owed of it (the general rounding rule). Without the plan's months, MontosPorTramo.
std::array<qint64, 3> MontosAdeudadosPorTramo(const PlanLetras& plan);
// A RUT as the server compares it (blanks and the check letter's case aside), for a lookup by RUT
// among rows it gave.
QString ClaveRut(const QString& rut);
PlanLetras LeePlanLetras(const QString& rutApo, int agno, platform::Connection& cn);
// The same for many guardians in one read (a mass run's, before its loop), by ClaveRut of each
// guardian; a guardian without a qualifying month is left out.
QHash<QString, PlanLetras> LeePlanesLetras(const QStringList& rutsApo, int agno, platform::Connection& cn);

// One guardian's generation.
struct PedidoLetras {
    QDate Fecha_emision;
    QString Rut_acep_letra;   // the acceptor, as the stored bills hold it
    QString rut_apo;          // the guardian
    QString Noms_Apo;         // the acceptor's names and surnames
    QString dir_apo;          // the acceptor's address, commune and city
    QString comuna_apo;
    QString provincia_apo;
    int Agnoletraproc = 0;
    QString Rut_Alumno_Titular;  // the student who carries the family's bills
    QString Nom_alumno_titular;
    QString nombreApoderado;     // the guardian's name, when another person accepts
    bool masiva = false;         // a mass run's: its rows say so to the store
};

// Hands the guardian's bills to `destino`, raising the run's counters; `FolioLetra` (the last folio
// used) rises by one per new bill, so a run over several guardians goes on from it. A guardian
// without a qualifying plan gets no row. A new bill asks what is still owed of its months; a slot
// whose months are paid gets none. Each guardian whose bills were lowered so is named in the run's
// `pagados`.
void GeneraLetras(const PedidoLetras& pedido, qint64& FolioLetra, CorridaLetras& corrida, DestinoLetras& destino,
                  platform::Connection& cn);

// The same from what was read already: the guardian's plan, and `vigente` giving the acceptor's live
// stored bill of a due date (nothing when there is none).
using VigenteDe = std::function<std::optional<data::LetraVigente>(const QDate& vencimiento)>;
void ListaLetras(const PedidoLetras& pedido, const PlanLetras& plan, const VigenteDe& vigente, qint64& FolioLetra,
                 CorridaLetras& corrida, DestinoLetras& destino);

}  // namespace kalmeo::finance
