#include "academic/sheets/riesgo_social.h"

#include "academic/sheets/perfil_hoja.h"
#include "common/estadisticas.h"
#include "data/evaluaciones.h"
#include "platform/cp1252.h"
#include "platform/retry.h"

#include <QFile>

namespace kalmeo::academic {

ResultadoRiesgo ImportaRiesgoSocial(const QString& ruta, int agno, platform::Connection& cn)
{
    ResultadoRiesgo r;
    QFile archivo(ruta);
    if (!archivo.exists()) {
        r.error = QStringLiteral("No se encontró el archivo %1").arg(ruta);
        return r;
    }
    if (!archivo.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("No se pudo leer el archivo %1: %2").arg(ruta, archivo.errorString());
        return r;
    }
    QStringList ruts;
    for (const QByteArray& linea : archivo.readAll().split('\n')) {
        const QString rut = RutDeLineaRiesgo(platform::fromCp1252(linea));
        if (!rut.isEmpty())
            ruts << rut;
    }
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        data::InsertaRiesgoSocial(ruts, agno, cn);
        tx.commit();
        return 0;
    });
    // A year's file is loaded at once: the lists that read it are planned from what it holds now.
    common::RefrescaEstadisticas(cn, {QStringLiteral("riesgo_social")});
    r.filas = static_cast<int>(ruts.size());
    return r;
}

}  // namespace kalmeo::academic
