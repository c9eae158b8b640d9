/*
 * Rebuilds the debts by course and month for the working year, and prepares what the statistics
 * window lists and prints. The recalculation fixes month, year and campus first and then does its
 * work in a retried transaction under a lock named after the campus. The pickers read
 * hist_deudaxcur, the years depending on the month picked. The two report functions only turn the
 * picked texts into a template, a title and filters, and touch no database.
 */
#include "finance/collection/estadisticas_deuda.h"

#include "common/fecha_servidor.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "data/bloqueos.h"
#include "data/cartas_cobranza.h"
#include "finance/collection/cartas_cobranza.h"
#include "platform/retry.h"

namespace kalmeo::finance {

using platform::Connection;

bool FechaEstacionCoincide(Connection& cn)
{
    return common::FechaServidor(cn) == QDate::currentDate();
}

platform::MessageRequest PreguntaRecalculo()
{
    return {QStringLiteral("Recalcular Afectará solo las Estadísticas hasta la presente fecha, y borrará los calculos anteriores,") +
                QStringLiteral("\n") + QString(11, u' ') + QStringLiteral("¿ Esta seguro que desea continuar?"),
            QStringLiteral("Calculos Estadísticos"), platform::Icon::Question, platform::Buttons::YesNo};
}

ResultadoRecalculoDeuda RecalculaEstadisticasDeuda(Connection& cn)
{
    ResultadoRecalculoDeuda r;
    // The month comes from today's date but the year from the login's working year, so the two
    // need not belong to the same calendar date.
    r.mes = common::Reloj::Hoy(cn).month();
    r.agno = common::loginState().AnnoActual.toInt();
    const QString colegio = CampusCartas(cn);
    return platform::retryTransaction(cn, [&] {
        // Each attempt fills its own copy, so a repeated one starts without the row count of the
        // failed one.
        ResultadoRecalculoDeuda hecho = r;
        platform::Transaction tx(cn);
        // Taken before any write, so that two recalculations of one campus run one after the other
        // and don't mix their rows.
        data::TomaBloqueoEnTransaccion(QStringLiteral("estadisticas_deuda_") + colegio, cn);
        hecho.filas = data::RecalculaDeudasCursoMes(colegio, r.agno, r.mes, cn);
        tx.commit();
        return hecho;
    });
}

QStringList MesesEstadisticas(Connection& cn)
{
    QStringList l;
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT DISTINCT mes AS texto FROM hist_deudaxcur ORDER BY mes"));
         !rs.eof(); rs.moveNext())
        l << rs.field(0).toString();
    return l;
}

QStringList AgnosEstadisticas(const QString& mes, Connection& cn)
{
    // The text is converted with toInt, so an empty or non-numeric month searches for month 0.
    QStringList l;
    for (platform::RecordSet rs = cn.query(
             QStringLiteral("SELECT DISTINCT agno AS texto FROM hist_deudaxcur WHERE mes = ? ORDER BY agno"), {mes.trimmed().toInt()});
         !rs.eof(); rs.moveNext())
        l << rs.field(0).toString();
    return l;
}

PedidoInformeEstadistica InformeResumenContable(const QString& mes, const QString& agno, const QDate& hoy)
{
    // The month before `hoy` is the starting value: in March 2025 it gives 2 and 2025; in January
    // the 0 is turned into 12 and the year goes down to 2024. Picked values replace it only when
    // both are filled; one alone is ignored.
    int m = hoy.month() - 1;
    int a = hoy.year();
    if (!mes.trimmed().isEmpty() && !agno.trimmed().isEmpty()) {
        m = mes.trimmed().toInt();
        a = agno.trimmed().toInt();
    } else if (m == 0) {
        m = 12;
        a -= 1;
    }
    return {QStringLiteral("estadisticasdeudasxmes.rpt"), QStringLiteral("Reporte de Deudas al Mes"),
            {{QStringLiteral("{hist_deudaxcurxmes.mes}"), m}, {QStringLiteral("{hist_deudaxcurxmes.agno}"), a}}};
}

std::optional<PedidoInformeEstadistica> InformeEstimacionMorosidad(const QString& mes, const QString& agno)
{
    // Here there is no default period: a blank picker gives no report request.
    if (mes.trimmed().isEmpty() || agno.trimmed().isEmpty())
        return std::nullopt;
    return PedidoInformeEstadistica{QStringLiteral("estadisticasdeudas.rpt"), QStringLiteral("Estadísticas De Deudas"),
                                    {{QStringLiteral("{hist_deudaxcur.mes}"), mes.trimmed().toInt()},
                                     {QStringLiteral("{hist_deudaxcur.agno}"), agno.trimmed().toInt()}}};
}

}  // namespace kalmeo::finance
