/*
 * Turns the counts of data::ArmaFoliosFaltantes into a notice or a number of runs; zero receipts
 * is tested before zero folios, because a campus without receipts has no folios either.
 */
#include "finance/cashdesk/folios_faltantes.h"

#include "data/folios_faltantes.h"

namespace kalmeo::finance {

FoliosNoTratados GeneraFoliosFaltantes(const QString& colegio, platform::Connection& cn)
{
    const data::FoliosFaltantes f = data::ArmaFoliosFaltantes(colegio, cn);
    FoliosNoTratados r;
    if (f.boletas == 0)
        r.aviso = QStringLiteral("No hay folios de boletas registradas en este colegio");
    else if (f.folios == 0)
        r.aviso = QStringLiteral("No existen Boletas registradas en este Colegio.");
    r.tramos = f.tramos;
    return r;
}

}  // namespace kalmeo::finance
