/*
 * Reads the configured year, ANNO, once and runs the averages export with it, passing it in two
 * arguments.
 */
#include "academic/courses/demo.h"

#include "academic/grades/exporta_notas.h"
#include "academic/grades/seleccion_notas.h"

namespace kalmeo::academic {

void CargaDemoAcademica(platform::Connection& cn)
{
    const QString anno = ValorCfg(QStringLiteral("ANNO"), cn);
    ExportaPromediosAnno(anno, ValorCfg(QStringLiteral("CODVQ"), cn), anno, {}, cn);
}

}  // namespace kalmeo::academic
