/*
 * Gathers the settings and list contents of the finance reports window. The settings are read
 * first, since ArreglaColegioBoletas takes its campus code from them and the year lists start at a
 * year the caller passes in.
 */
#include "finance/cashdesk/informes_fnza.h"

#include "common/listas.h"
#include "data/boletas.h"
#include "finance/shared/ajustes_finanzas.h"

namespace kalmeo::finance {

AjustesInformesFnza ajustesInformesFnza(platform::Connection& cn)
{
    const QStringList claves{QStringLiteral("InformesColegioReasignado"), QStringLiteral("ConsultaBoletasMaxFolios"),
                             QStringLiteral("InformesAgnoDesde"), QStringLiteral("ConsultaBoletasAgnoDesde")};
    const QHash<QString, QString> v = ValoresCfgFinanzas(claves, cn);
    AjustesInformesFnza a;
    // The struct's own initial value serves as the default for a missing setting, so the defaults
    // are kept in one place, the header.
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
    // Without this case the loop would not run and the list would be empty: 2003 with a first year
    // of 2005 gives just "2005", while 2007 gives 2007, 2006, 2005.
    if (agnoActual < desde)
        return {QString::number(desde)};
    QStringList l;
    for (int a = agnoActual; a >= desde; --a)
        l << QString::number(a);
    return l;
}

QStringList ModalidadesInforme(platform::Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"),
                                  QStringLiteral("ORDER BY ord_ens"), {}, cn);
}

ColegiosCredyAbonos LeeColegiosCredyAbonos(platform::Connection& cn)
{
    ColegiosCredyAbonos c;
    for (const common::ItemCodigo& i :
         common::ItemsConCodigo(QStringLiteral("hist_cod_colegio WHERE CHAR_LENGTH(colegio) = ? ORDER BY colegio"),
                                QStringLiteral("nombre"), QStringLiteral("colegio"), {6}, cn)) {
        // Both lists grow together, so one index finds a campus's name and its code.
        c.nombres << i.texto;
        c.codigos << i.codigo;
    }
    return c;
}

}  // namespace kalmeo::finance
