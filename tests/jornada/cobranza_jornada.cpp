/*
 * Seeds the settings for collection runs, then drives finance::GeneraCobranza either for one
 * requested month or, at the day's close, for each month that still has rows in state GC or DE.
 */
#include "jornada/cobranza_jornada.h"

#include "finance/coupons/archivos_cuponeras.h"
#include "platform/ui/dialogs.h"

#include <QDate>
#include <QDir>

namespace kalmeo::test {

using platform::Connection;

void SiembraCobranzaJornada(Connection& cn)
{
    cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CCVQ', 'CVJ1', 'Convenio de cobranza', '')");
    // IGNORE lets the seed pass where a unique key already holds this commune.
    cn.execute("INSERT IGNORE INTO codigos__geograficos (cod_geo, comuna) VALUES ('13119', 'MAIPU')");
}

bool CobranzaJornada(bool creacion, int agno, int mes, const QString& carpeta, Connection& cn)
{
    QDir().mkpath(carpeta);
    const finance::ResultadoArchivos r = finance::GeneraCobranza(agno, mes, creacion, cn, carpeta);
    for (const platform::MessageRequest& m : r.avisos)
        platform::dialogs().message(m);
    return !r.archivos.isEmpty();
}

int CierraCobranzaJornada(const QString& carpeta, Connection& cn)
{
    QDir().mkpath(carpeta);
    const platform::RecordSet meses =
        cn.query("SELECT DISTINCT agno, mes FROM fnza_cobranza WHERE estado IN ('GC', 'DE') ORDER BY agno, mes");
    // Counts one for each run that returns no file: three months with one empty result give 1. The
    // runs' messages are not shown here.
    int fallidas = 0;
    for (qsizetype i = 0; i < meses.recordCount(); ++i)
        fallidas += finance::GeneraCobranza(meses.at(i, 0).toInt(), meses.at(i, 1).toInt(), false, cn, carpeta)
                        .archivos.isEmpty();
    return fallidas;
}

}  // namespace kalmeo::test
