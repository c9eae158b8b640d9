/*
 * Splits a guardian's yearly fee plan into up to three bills and hands each to the run's
 * destination, either as a bill already stored or as a new proposal. The plan is read from the
 * ledger as a monthly total plus what each fee month costs and has had paid. Month counts per slot
 * give the full amounts, and payments then lower them. Listing works through the three slots in
 * order, advancing the run's counters and the caller's folio as it goes. The three-element arrays
 * all share the index of kTramosLetra, so their order must stay the same.
 */
#include "finance/bills/genera_letras.h"

#include "common/dinero.h"
#include "common/fechas.h"
#include "data/letras.h"
#include "finance/shared/error_finanzas.h"
#include "platform/marcas_sql.h"
#include "platform/por_tandas.h"
#include "platform/values.h"

#include <algorithm>
#include <map>

namespace kalmeo::finance {

// Fills the slots from the last one back: the later ones take three months each and the earliest
// slot in use takes the remainder. So 11 months give 5, 3, 3; 8 give 0, 5, 3; 4 give 0, 0, 4. The
// counts add up to n, and a slot with 0 months gets no bill.
std::array<int, 3> MesesPorTramo(int n)
{
    const int q = n / 3;
    const int r = n % 3;
    std::array<int, 3> meses{0, 0, 0};
    if (q >= 3)
        meses[0] = n - 6;
    if (q > 2)
        meses[1] = 3;
    else if (q == 2)
        meses[1] = r + 3;
    if (q > 1)
        meses[2] = 3;
    else if (q == 1)
        meses[2] = r + 3;
    else
        meses[2] = r;
    return meses;
}

// The full price of each slot, before payments. With a monthly total of 342250 and 11 months the
// slots come to 1711250, 1026750 and 1026750.
std::array<qint64, 3> MontosPorTramo(qint64 totalMensual, int n)
{
    const std::array<int, 3> meses = MesesPorTramo(n);
    std::array<qint64, 3> montos{};
    for (std::size_t i = 0; i < meses.size(); ++i) {
        // The product is taken in 128 bits so that the limit is tested on the true amount; in 64
        // bits it could overflow before the comparison.
        const __int128 monto = static_cast<__int128>(totalMensual) * meses[i];
        if (monto > kMontoLetraMaximo || monto < -static_cast<__int128>(kMontoLetraMaximo))
            throw ErrorFinanzas(kErrorDesbordamiento,
                                QStringLiteral("Desbordamiento: la letra %1 de 3 (%2 meses de %3) excede el monto que "
                                               "una letra admite (%4).")
                                    .arg(i + 1)
                                    .arg(meses[i])
                                    .arg(totalMensual)
                                    .arg(kMontoLetraMaximo),
                                QStringLiteral("GeneraLetras"));
        montos[i] = static_cast<qint64>(monto);
    }
    return montos;
}

// Says which months each slot covers, by cutting the list from its end with the counts of
// MesesPorTramo. The months must come in ascending order. For 1 and 3 to 12 the last slot gets 10
// to 12, the middle one 7 to 9 and the first 1 and 3 to 6.
std::array<std::vector<int>, 3> MesesDeCadaTramo(const std::vector<MesAbonado>& meses)
{
    const std::array<int, 3> cuantos = MesesPorTramo(static_cast<int>(meses.size()));
    std::array<std::vector<int>, 3> tramos;
    qsizetype hasta = static_cast<qsizetype>(meses.size());
    for (int t = 2; t >= 0; --t) {
        const qsizetype desde = std::max<qsizetype>(0, hasta - cuantos[static_cast<size_t>(t)]);
        for (qsizetype i = desde; i < hasta; ++i)
            tramos[static_cast<size_t>(t)].push_back(meses[static_cast<size_t>(i)].mes);
        hasta = desde;
    }
    return tramos;
}

// What each slot still asks for: its unpaid months at the monthly total, and partly paid ones in
// proportion. A slot whose months are all paid comes to 0, which ListaLetras takes as no new bill.
std::array<qint64, 3> MontosAdeudadosPorTramo(const PlanLetras& plan)
{
    // Checked against what a bill holds as the plan's amounts are, whatever was paid.
    std::array<qint64, 3> montos = MontosPorTramo(plan.totalMensual, plan.meses);
    // With no detail by month there is nothing to take off, so the full amounts stand.
    if (plan.abonos.empty())
        return montos;
    const std::array<std::vector<int>, 3> tramos = MesesDeCadaTramo(plan.abonos);
    for (size_t t = 0; t < tramos.size(); ++t) {
        common::Pesos adeudado;
        for (const int mes : tramos[t])
            for (const MesAbonado& m : plan.abonos) {
                if (m.mes != mes || m.pagado())
                    continue;
                const common::Pesos mensual(plan.totalMensual);
                // The unpaid share is applied to the plan's monthly total, not to the month's own
                // total, because bills are priced by the former. With a monthly total of 100000, a
                // month of 50000 with 20000 paid still asks for 60000.
                adeudado += m.pagadoEnParte() ? mensual.Porcion(m.total - m.abonado, m.total, common::Redondeo::MitadPar)
                                              : mensual;
            }
        // Payments can only lower a bill: the sum owed never replaces a smaller full amount.
        montos[t] = std::min(montos[t], adeudado.valor());
    }
    return montos;
}

namespace {

// A guardian's fee details of the year, those of coupon-book students only: the same the store reads
// again.
const QString kPlan = data::DetallesPlanLetras();

// Guardians asked for at once in one statement, at most this many (each a bound marker).
constexpr qsizetype kApoderadosPorLectura = 1000;

}  // namespace

// Plans are stored and looked up under this form, so a RUT that differs only in outer blanks or in
// the case of its check letter finds the same plan.
QString ClaveRut(const QString& rut)
{
    return rut.trimmed().toUpper();
}

// A guardian without a plan gets a default-constructed one, not an error.
PlanLetras LeePlanLetras(const QString& rutApo, int agno, platform::Connection& cn)
{
    return LeePlanesLetras({rutApo}, agno, cn).value(ClaveRut(rutApo));
}

// Guardians with no month row above 2 are missing from the result, since the plans are built from
// those rows alone.
QHash<QString, PlanLetras> LeePlanesLetras(const QStringList& rutsApo, int agno, platform::Connection& cn)
{
    // Per guardian, in one pass over his details: the total of each month row above 2 (the lowest
    // gives the monthly total) and, for each fee month but the enrolment fee's, its total and what
    // was paid of it. Grouped by both months and the kind of fee, so one read gives both sums.
    std::map<QString, std::map<int, qint64>> mensuales;
    std::map<QString, std::map<int, MesAbonado>> abonos;
    platform::porTandas(rutsApo, kApoderadosPorLectura, [&](std::span<const QString> parte) {
        // Parameters are bound by position: the year's three values belong to the plan text, which
        // comes before the IN list, so the RUTs must follow them.
        platform::Params valores{agno, agno, agno};
        for (const QString& rut : parte)
            valores << rut;
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT fm.run_apo, fm.mes, fdm.mes, fdm.concepto <> 'ct00', SUM(fdm.monto_tot_cuota), "
                           "SUM(fdm.monto_abono) ") +
                kPlan +
                QStringLiteral("AND fm.run_apo IN (%1) AND (fm.mes > 2 OR fdm.concepto <> 'ct00') "
                               "GROUP BY fm.run_apo, fm.mes, fdm.mes, fdm.concepto <> 'ct00'")
                    .arg(platform::marcasSql(parte.size())),
            valores);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const QString rut = ClaveRut(rs.at(i, 0).toString());
            const int mesFila = rs.at(i, 1).toInt(), mes = rs.at(i, 2).toInt();
            const qint64 total = common::Pesos::deCampo(rs.at(i, 4)).valor();
            // Two different months are in play: the monthly total goes by the month of the fee
            // row, enrolment fee included, while payments go by the month of the detail, enrolment
            // fee left out. Both add up, because one month can come back in several groups.
            if (mesFila > 2)
                mensuales[rut][mesFila] += total;
            if (rs.at(i, 3).toInt() != 0) {
                MesAbonado& m = abonos[rut][mes];
                m.mes = mes;
                m.total += total;
                m.abonado += common::Pesos::deCampo(rs.at(i, 5)).valor();
            }
        }
    });
    QHash<QString, PlanLetras> planes;
    for (const auto& [rut, meses] : mensuales) {
        // The map is sorted by month, so its first entry is the lowest month row. The walk over
        // abonos below is sorted too, which gives MesesDeCadaTramo the ascending order it relies
        // on.
        PlanLetras plan{meses.begin()->second, 0, {}};
        for (const auto& [mes, m] : abonos[rut])
            plan.abonos.push_back(m);
        // The month count is the size of abonos, so the slots' amounts and their lists of months
        // are cut from the same number. A plan left with no fee months has a count of 0 and yields
        // no bills.
        plan.meses = static_cast<int>(plan.abonos.size());
        planes.insert(rut, plan);
    }
    return planes;
}

namespace {

// What every row of the run carries: its slot, this run's issue date and the window's campus.
FilaLetra& deLaCorrida(FilaLetra& f, const TramoLetra& tramo, const PedidoLetras& p, const CorridaLetras& corrida)
{
    f.x = tramo.x;
    f.fechaEmision = p.Fecha_emision;
    f.colegio = corrida.ColegioLetras;
    f.masiva = p.masiva;
    return f;
}

// The row takes its amount, acceptor and months from the stored bill, not from the plan, so later
// payments don't alter what is shown. The issue date is the exception: deLaCorrida sets this
// run's. The caller must have advanced NumLetrasExistentes, which becomes the row number.
FilaLetra filaGuardada(const data::LetraVigente& v, const TramoLetra& tramo, const PedidoLetras& p,
                       const CorridaLetras& corrida)
{
    FilaLetra f;
    f.item = corrida.NumLetrasExistentes;
    f.folio = v.folioFisico;
    f.rutAceptante = v.rutAceptante;
    f.nombreAceptante = v.nombreAceptante;
    f.vencimiento = v.fechaLetra;
    f.agno = v.agno;
    f.valor = v.monto;
    f.domicilio = v.domicilio;
    f.comuna = v.comuna;
    f.ciudad = v.provincia;
    f.rutAlumno = v.runAlu;
    f.nombreAlumno = v.nombreAlumno;
    f.rutApoderado = v.runApo;
    f.nombreApoderado = v.nombreApoderado;
    f.clave = ClaveLetra(v.folioFisico, v.folioInterno, v.agno, v.colegio);
    f.folioInterno = v.folioInterno;
    f.nMesIni = v.periodoIni;
    f.nMesFin = v.periodoFin;
    deLaCorrida(f, tramo, p, corrida);
    // A stored bill keeps the campus it was stored under, whichever campus the run is for.
    f.colegio = v.colegio;
    return f;
}

// The internal folio stays 0 and the key empty, which marks the row as not stored. The acceptor
// comes from the request and may be someone other than the guardian; the guardian's name falls
// back to Noms_Apo when none is given.
FilaLetra filaNueva(qint64 folio, qint64 monto, const TramoLetra& tramo, const PedidoLetras& p,
                    const CorridaLetras& corrida)
{
    FilaLetra f;
    f.item = corrida.NumLetrasNuevas;
    f.folio = folio;
    f.rutAceptante = p.Rut_acep_letra;
    f.nombreAceptante = p.Noms_Apo;
    f.vencimiento = QDate(p.Agnoletraproc, tramo.mes, 10);
    f.agno = p.Agnoletraproc;
    f.valor = monto;
    f.domicilio = p.dir_apo;
    f.comuna = p.comuna_apo;
    f.ciudad = p.provincia_apo;
    f.rutAlumno = p.Rut_Alumno_Titular;
    f.nombreAlumno = p.Nom_alumno_titular;
    f.rutApoderado = p.rut_apo;
    f.nombreApoderado = p.nombreApoderado.isEmpty() ? p.Noms_Apo : p.nombreApoderado;
    f.nMesIni = tramo.mesIni;
    f.nMesFin = tramo.mesFin;
    return deLaCorrida(f, tramo, p, corrida);
}

// A new bill of the fee plan carries the months its slot covers and what was paid of them.
void conMesesDelPlan(FilaLetra& f, const PlanLetras& plan, size_t tramo)
{
    // A plan without detail by month leaves mesesPlan empty and the plan's sums at 0.
    if (plan.abonos.empty())
        return;
    f.mesesPlan = MesesDeCadaTramo(plan.abonos)[tramo];
    f.totalMensualPlan = plan.totalMensual;
    for (const MesAbonado& m : plan.abonos)
        if (std::find(f.mesesPlan.begin(), f.mesesPlan.end(), m.mes) != f.mesesPlan.end()) {
            f.abonadoPlan += m.abonado;
            f.netoMesesPlan += m.total;
        }
}

// Joins names as a Spanish list: "marzo, abril y mayo" for three, a single name alone, and an
// empty text for none.
QString nombresMeses(const std::vector<int>& meses)
{
    QStringList nombres;
    for (const int mes : meses)
        nombres << common::NombreMes(mes).toLower();
    if (nombres.size() < 2)
        return nombres.join(QString());
    const QString ultimo = nombres.takeLast();
    return nombres.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo;
}

QString pesos(qint64 monto)
{
    return QStringLiteral("$ ") + platform::formatNumber(static_cast<double>(monto), QStringLiteral("#,##0"));
}

// The line of a guardian whose bills ask less than the plan's months: what is paid, and what it does
// to each of his new bills. Empty when nothing was paid of them.
QString lineaPagados(const PedidoLetras& p, const PlanLetras& plan, const std::array<qint64, 3>& completos,
                     const std::array<qint64, 3>& adeudados, const std::array<bool, 3>& guardadas)
{
    std::vector<int> pagados, enParte;
    const std::array<std::vector<int>, 3> tramos = MesesDeCadaTramo(plan.abonos);
    for (const std::vector<int>& tramo : tramos)
        for (const int mes : tramo)
            for (const MesAbonado& m : plan.abonos)
                if (m.mes == mes && m.abonado > 0)
                    (m.pagado() ? pagados : enParte).push_back(mes);
    QStringList efectos;
    for (size_t t = 0; t < kTramosLetra.size(); ++t) {
        // A stored bill keeps its amount whatever was paid, and an unchanged amount has nothing to
        // tell, so neither is mentioned.
        if (guardadas[t] || adeudados[t] == completos[t])
            continue;
        const QString letra = QStringLiteral("la letra de %1").arg(common::NombreMes(kTramosLetra[t].mes).toLower());
        efectos << (adeudados[t] <= 0 ? letra + QStringLiteral(" no se propone")
                                      : letra + QStringLiteral(" es de %1 (sin lo pagado, %2)")
                                                    .arg(pesos(adeudados[t]), pesos(completos[t])));
    }
    // Payments that fall only in slots with a stored bill change no proposal, so they give no line
    // either.
    if (efectos.isEmpty())
        return {};
    QStringList pagado;
    if (!pagados.empty())
        pagado << nombresMeses(pagados);
    if (!enParte.empty())
        pagado << QStringLiteral("en parte ") + nombresMeses(enParte);
    return QStringLiteral("Apoderado %1 %2: ya pagó %3; %4.")
        .arg(p.rut_apo, p.nombreApoderado.isEmpty() ? p.Noms_Apo : p.nombreApoderado,
             pagado.join(QStringLiteral(" y ")), efectos.join(QStringLiteral("; ")));
}

}  // namespace

// Reads one guardian's plan and looks up live bills in the database slot by slot. ListaLetras
// itself takes no connection, so a caller that already holds plans and bills can use it directly.
void GeneraLetras(const PedidoLetras& p, qint64& FolioLetra, CorridaLetras& corrida, DestinoLetras& destino,
                  platform::Connection& cn)
{
    const PlanLetras plan = LeePlanLetras(p.rut_apo, p.Agnoletraproc, cn);
    ListaLetras(
        p, plan,
        [&](const QDate& vencimiento) { return data::LetraVigenteDe(p.rut_apo, p.Agnoletraproc, vencimiento, cn); },
        FolioLetra, corrida, destino);
}

// FolioLetra enters as the last folio used and leaves as the last one assigned, so successive
// guardians continue the same numbering. Starting from 4499, the first new bill gets 4500; bills
// already stored use up no folio.
void ListaLetras(const PedidoLetras& p, const PlanLetras& plan, const VigenteDe& vigente, qint64& FolioLetra,
                 CorridaLetras& corrida, DestinoLetras& destino)
{
    if (plan.totalMensual == 0)
        return;
    // Every amount is checked before the first row is handed on.
    const std::array<qint64, 3> completos = MontosPorTramo(plan.totalMensual, plan.meses);
    // Both sets are kept: the full amounts decide whether a slot exists, the owed ones whether a
    // new bill is proposed. An amount over the limit throws here, with counters and folio still
    // untouched.
    const std::array<qint64, 3> montos = MontosAdeudadosPorTramo(plan);
    std::array<bool, 3> guardadas{false, false, false};
    for (std::size_t i = 0; i < kTramosLetra.size(); ++i) {
        // Short plans leave the early slots empty: with 8 months the first has none, and no stored
        // bill is looked up for it.
        if (completos[i] <= 0)
            continue;
        const TramoLetra& tramo = kTramosLetra[i];
        // A slot whose months are paid still shows the bill stored for it.
        if (const auto guardada = vigente(QDate(p.Agnoletraproc, tramo.mes, 10))) {
            guardadas[i] = true;
            ++corrida.NumLetrasExistentes;
            destino.Lista_LetraRep(filaGuardada(*guardada, tramo, p, corrida));
        } else if (montos[i] > 0) {
            // Counter and folio advance before the row is built, because filaNueva copies them as
            // they stand.
            ++corrida.NumLetrasNuevas;
            ++FolioLetra;
            FilaLetra nueva = filaNueva(FolioLetra, montos[i], tramo, p, corrida);
            conMesesDelPlan(nueva, plan, i);
            destino.Lista_Letra(nueva);
        }
    }
    // Written after the loop, since it needs to know which slots already had a stored bill.
    if (const QString linea = lineaPagados(p, plan, completos, montos, guardadas); !linea.isEmpty())
        corrida.pagados << linea;
}

}  // namespace kalmeo::finance
