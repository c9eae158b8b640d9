#include "finance/cashdesk/informes_fnza.h"

#include "data/boletas.h"
#include "finance/shared/ajustes_finanzas.h"

namespace kalmeo::finance {

AjustesInformesFnza ajustesInformesFnza(platform::Connection& cn)
{
    const QStringList claves{QStringLiteral("InformesColegioReasignado"), QStringLiteral("ConsultaBoletasMaxFolios"),
                             QStringLiteral("InformesAgnoDesde"), QStringLiteral("ConsultaBoletasAgnoDesde")};
    const QHash<QString, QString> v = ValoresCfgFinanzas(claves, cn);
    AjustesInformesFnza a;
    a.colegioReasignado = v.value(claves[0], a.colegioReasignado);
    a.maxFoliosRecorrido = NumeroCfgFinanzas(v, claves[1], a.maxFoliosRecorrido);
    a.agnoDesdeInformes = static_cast<int>(NumeroCfgFinanzas(v, claves[2], a.agnoDesdeInformes));
    a.agnoDesdeConsulta = static_cast<int>(NumeroCfgFinanzas(v, claves[3], a.agnoDesdeConsulta));
    return a;
}

qint64 ArreglaColegioBoletas(const AjustesInformesFnza& ajustes, platform::Connection& cn)
{
    return data::ReasignaColegioBoletas(ajustes.colegioReasignado, cn);
}

QStringList LlenaComboAgnos(int agnoActual, int desde)
{
    if (agnoActual < desde)
        return {QString::number(desde)};
    QStringList l;
    for (int a = agnoActual; a >= desde; --a)
        l << QString::number(a);
    return l;
}

QStringList ModalidadesInforme(platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT des_ens FROM codigos_ensenanza WHERE des_ens IS NOT NULL ORDER BY ord_ens"));
    QStringList l;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        l << rs.at(i, 0).toString();
    return l;
}

ColegiosCredyAbonos LeeColegiosCredyAbonos(platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT nombre, colegio FROM hist_cod_colegio WHERE CHAR_LENGTH(colegio) = ? "
                                "ORDER BY colegio"),
                 {6});
    ColegiosCredyAbonos c;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        c.nombres << rs.at(i, 0).toString();
        c.codigos << rs.at(i, 1).toString();
    }
    return c;
}

}  // namespace kalmeo::finance
