/*
 * Turns one bill row into the text cells both grids show, and builds the key under which a stored
 * bill is known; neither function changes the row.
 */
#include "finance/bills/fila_letra.h"

#include "common/dinero.h"
#include "common/fechas.h"

namespace kalmeo::finance {

// Cell order is the grids' column order, so a new cell shifts those after it. Both months appear
// twice, as names at positions 5 and 6 and as numbers at 20 and 21, counting from 0.
QStringList CeldasFilaLetra(const FilaLetra& f)
{
    return {QString::number(f.item),
            QString::number(f.folio),
            f.rutAceptante,
            f.nombreAceptante,
            f.vencimiento.toString(QStringLiteral("yyyy-MM-dd")),
            common::NombreMes(f.nMesIni),
            common::NombreMes(f.nMesFin),
            QString::number(f.agno),
            common::Pesos(f.valor).textoMiles(),
            f.domicilio,
            f.comuna,
            f.ciudad,
            f.rutAlumno,
            f.nombreAlumno,
            f.rutApoderado,
            f.nombreApoderado,
            f.clave,
            QString::number(f.x),
            QString::number(f.de),
            f.guardada() ? QString::number(f.folioInterno) : QString(),
            QString::number(f.nMesIni),
            QString::number(f.nMesFin),
            f.fechaEmision.toString(QStringLiteral("yyyy/MM/dd")),
            f.colegio};
}

// The campus is substituted last, so a percent sign in it cannot be taken for a marker.
QString ClaveLetra(qint64 folioFisico, qint64 folioInterno, int agno, const QString& colegio)
{
    return QStringLiteral("%1-%2:%3-%4").arg(folioFisico).arg(folioInterno).arg(agno).arg(colegio);
}

}  // namespace kalmeo::finance
