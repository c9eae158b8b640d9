/*
 * Reads the campus settings for the debt block, then builds the table of block reasons and returns
 * it sorted. The settings are passed in by the caller, so both functions can be called on their
 * own.
 */
#include "finance/collection/bloqueo_deuda_cupon.h"

#include "data/carga_upago.h"
#include "finance/shared/ajustes_finanzas.h"

#include <QStringList>

namespace kalmeo::finance {

AjustesBloqueoDeudaCupon ajustesBloqueoDeudaCupon(platform::Connection& cn)
{
    const QStringList claves{QStringLiteral("BloqueoCuponAnno"),         QStringLiteral("BloqueoCuponAnnoDesde"),
                             QStringLiteral("BloqueoCuponAnnoHasta"),    QStringLiteral("BloqueoCuponAnnoConducta"),
                             QStringLiteral("BloqueoCuponUmbral"),       QStringLiteral("BloqueoCuponUmbralAntiguo")};
    const QHash<QString, QString> v = ValoresCfgFinanzas(claves, cn);
    AjustesBloqueoDeudaCupon a;
    // Each key is taken by its position in `claves`, so the list and these lines must keep the
    // same order. The field's initial value goes along as the fallback.
    a.anno = static_cast<int>(NumeroCfgFinanzas(v, claves[0], a.anno));
    a.annoDesde = static_cast<int>(NumeroCfgFinanzas(v, claves[1], a.annoDesde));
    a.annoHasta = static_cast<int>(NumeroCfgFinanzas(v, claves[2], a.annoHasta));
    a.annoConducta = static_cast<int>(NumeroCfgFinanzas(v, claves[3], a.annoConducta));
    a.umbral = NumeroCfgFinanzas(v, claves[4], a.umbral);
    a.umbralAntiguo = NumeroCfgFinanzas(v, claves[5], a.umbralAntiguo);
    return a;
}

platform::RecordSet bloqueo_deuda_cupon(const AjustesBloqueoDeudaCupon& a, platform::Connection& cn)
{
    // Must run first and on the same connection: a temporary table is visible only to the
    // connection that made it.
    data::ArmaMotivosBloqueoDeuda(a, cn);
    return cn.query(QStringLiteral("SELECT * FROM temp_deuda_motivo_bloqueo ORDER BY orden, Rut"));
}

}  // namespace kalmeo::finance
