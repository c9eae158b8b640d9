#include "finance/cashdesk/cuotas_uf.h"

#include "data/boletas_masivas.h"
#include "finance/cashdesk/boletas_masivas.h"
#include "finance/ledger/mensualidades.h"
#include "platform/retry.h"

namespace kalmeo::finance {

using common::Pesos;
using common::UF;
using platform::Connection;

std::optional<QString> ValorUFDelDia(const QDate& fecha, Connection& cn)
{
    const QVariant valor = cn.scalar(QStringLiteral("SELECT CAST(valor AS CHAR) FROM fnza_valor_uf WHERE fecha = ? LIMIT 1"),
                                     {fecha});
    if (!valor.isValid())
        return std::nullopt;
    return valor.toString();
}

ResultadoCuotasUF ActualizaCuotasUF(const QString& rutApo, const QDate& fecha, int agno, Connection& cn)
{
    const std::optional<QString> valor = ValorUFDelDia(fecha, cn);
    ResultadoCuotasUF r;
    if (!valor) {
        r.sinValorUF = true;
        return r;
    }
    // V in hundredths, as the table keeps it.
    const QString textoV = *valor;
    const std::optional<UF> v = UF::deTexto(textoV);
    return platform::retryTransaction(cn, [&] {
        ResultadoCuotasUF res;
        platform::Transaction tx(cn);
        const platform::RecordSet alumnos = cn.query(
            QStringLiteral("SELECT ci_alu FROM apo_x_alu WHERE agno = ? AND rut_apo = ?"), {agno, rutApo});
        QStringList lista;
        for (qsizetype i = 0; i < alumnos.recordCount(); ++i)
            lista << alumnos.at(i, 0).toString();
        BloqueaPlanApoderado(rutApo, lista, agno, cn);
        QString ultimo;
        UF s;
        for (const QString& alu : lista) {
            ultimo = alu;
            data::ConvierteCuotasUF(alu, agno, textoV, cn);
            const platform::RecordSet uf = cn.query(
                QStringLiteral("SELECT monto_tot_cuota_UF FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? "
                               "AND concepto = 'esco' AND estado_dtll IN ('impg', 'abon') LIMIT 1"),
                {alu, agno});
            // A detail without its UF net counts nothing.
            if (uf.recordCount() > 0 && !uf.at(0, 0).isNull())
                s = s + UF::deCampo(uf.at(0, 0));
        }
        data::RehaceMesesApoderado(rutApo, agno, cn);
        res.totalUF = s;
        if (s >= UF::DesdeDiezmilesimas(10 * UF::kEscala) && v) {
            const QVariant a = cn.scalar(QStringLiteral("SELECT monto_mens FROM fnza_mensualidad WHERE run_apo = ? "
                                                        "AND agno = ? AND mes > 2 AND estado_mens IN ('impg', 'abon') "
                                                        "ORDER BY mes LIMIT 1"),
                                         {rutApo, agno});
            if (a.isValid()) {
                const Pesos mensual(a.toLongLong());
                // R = S × V to the peso, halves to the even one.
                const Pesos redondeado(common::Redondea(static_cast<__int128>(s.diezmilesimas()) * v->diezmilesimas(),
                                                        static_cast<__int128>(UF::kEscala) * UF::kEscala,
                                                        common::Redondeo::MitadPar));
                const Pesos d = redondeado - mensual;
                if (d != Pesos()) {
                    data::AjustaRedondeoUF(rutApo, ultimo, agno, d, cn);
                    res.ajuste = d;
                }
            }
        }
        tx.commit();
        return res;
    });
}

QStringList ConvierteUFDescarga(const QString& convenio, const QDate& desde, const QDate& hasta, Connection& red,
                                Connection& campus)
{
    const platform::RecordSet rs = red.query(QStringLiteral("SELECT rut_cli, fech_rec, cab_bol FROM pagos_bci "
                                                            "WHERE convenio = ? AND fech_rec BETWEEN ? AND ?"),
                                             {convenio.trimmed(), desde, hasta});
    QStringList avisos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const std::optional<int> agno = AnnoCuotaDeCabecera(rs.at(i, 2).toString());
        if (!agno)
            continue;
        if (ActualizaCuotasUF(rs.at(i, 0).toString(), rs.at(i, 1).toDate(), *agno, campus).sinValorUF)
            avisos << QStringLiteral("No se ha ingresado valor de la UF del dia seleccionado");
    }
    return avisos;
}

}  // namespace kalmeo::finance
