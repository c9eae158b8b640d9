/*
 * Tries a receipt's folio change on a folio that another receipt holds, then moves the receipt to
 * a free folio and back, each step through finance::CambiaFolioBoleta. A refused move to the free
 * folio is shown and ends the round; a taken folio that is accepted, or a way back that is
 * refused, throws.
 */
#include "jornada/cambio_folio_jornada.h"

#include "finance/cashdesk/cambio_folio_boleta.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::test {

namespace {

bool cambioFolioJornadaMuestra(const finance::ResultadoCambioFolio& r)
{
    if (r.mensaje)
        platform::dialogs().message(*r.mensaje);
    return r.cambiado;
}

}  // namespace

CambioFolioJornada::CambioFolioJornada(quint32 semilla, qint64 primerFolio) : azar_(semilla), siguiente_(primerFolio) {}

bool CambioFolioJornada::toca()
{
    // bounded(100) gives 0 to 99, so about four calls in a hundred say yes.
    return azar_.bounded(100) < 4;
}

bool CambioFolioJornada::opera(qint64 folioBlta, qint64 fisico, qint64 ocupado, const QString& runAlu,
                               const QString& rutApo, platform::Connection& cn)
{
    const QString interno = QString::number(folioBlta);
    const QString impreso = QString::number(fisico);
    // A folio that another receipt holds: refused before anything is written.
    if (ocupado != fisico) {
        const finance::ResultadoCambioFolio r =
            finance::CambiaFolioBoleta({interno, impreso, QString::number(ocupado), runAlu, rutApo}, cn);
        if (r.cambiado)
            throw std::runtime_error("a folio change took a folio another receipt holds");
        if (r.mensaje)
            platform::dialogs().message(*r.mensaje);
    }
    // The folio is spent even when the change below is refused, so no later call on this object
    // tries it again.
    const qint64 libre = siguiente_++;
    if (!cambioFolioJornadaMuestra(
            finance::CambiaFolioBoleta({interno, impreso, QString::number(libre), runAlu, rutApo}, cn)))
        return false;
    // The way back names the free folio as the current one, since the receipt holds it by now.
    if (!cambioFolioJornadaMuestra(
            finance::CambiaFolioBoleta({interno, QString::number(libre), impreso, runAlu, rutApo}, cn)))
        throw std::runtime_error("a receipt moved to a free folio could not go back to its own");
    return true;
}

}  // namespace kalmeo::test
