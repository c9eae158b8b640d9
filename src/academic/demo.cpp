/*
 * Reads the ANNO and CODVQ settings and runs the averages export for that year over the same
 * connection.
 */
#include "academic/demo.h"

#include "academic/exporta_notas.h"
#include "academic/seleccion_notas.h"

namespace kalmeo::academic {

void CargaDemoAcademica(platform::Connection& cn)
{
    const QString anno = ValorCfg(QStringLiteral("ANNO"), cn);
    ExportaPromediosAnno(anno, ValorCfg(QStringLiteral("CODVQ"), cn), anno, {}, cn);
}

}  // namespace kalmeo::academic
