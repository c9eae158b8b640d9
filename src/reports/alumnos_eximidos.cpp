/*
 * Start-up and staging must share one connection, since the staged table belongs to it; the year
 * check between them touches no database.
 */
#include "reports/alumnos_eximidos.h"

#include "data/informes.h"

namespace kalmeo::reports {

common::DatosEstablecimiento IniciaAlumnosEximidos(platform::Connection& cn)
{
    const common::DatosEstablecimiento establecimiento = common::LeePrimerEstablecimiento(cn);
    data::DescartaTempConvenios(cn);
    return establecimiento;
}

std::optional<platform::MessageRequest> ValidaAnnoEximidos(const QString& anno, int annoActual)
{
    // Comparing spellings, not values, refuses "02010", " 2010" and empty text; with annoActual
    // below 2005 no year passes.
    for (int a = 2005; a <= annoActual; ++a)
        if (anno == QString::number(a))
            return std::nullopt;
    platform::MessageRequest aviso;
    aviso.text = QStringLiteral("Debe ingresar un año valido");
    return aviso;
}

void PreparaAlumnosEximidos(int anno, platform::Connection& cn)
{
    // The range is not checked again here.
    data::CreaTempConvenios(anno, cn);
}

}  // namespace kalmeo::reports
