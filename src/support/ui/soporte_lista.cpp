#include "support/ui/soporte_lista.h"

#include "platform/ui/grid.h"

namespace kalmeo::support {

void MuestraBusqueda(platform::FlexGrid&, const BusquedaTickets&) {}
bool TerminaListaTickets(platform::FlexGrid&, const std::vector<ColegioSoporte>&) { return false; }
bool ListaSinTickets(const platform::FlexGrid&) { return true; }
std::optional<CambioEstado> TicketDeFilaActual(const platform::FlexGrid&) { return std::nullopt; }
std::optional<SolicitudListada> SolicitudDeFilaActual(const platform::FlexGrid&) { return std::nullopt; }

}  // namespace kalmeo::support
