#pragma once
// The support consoles' ticket list (`grid_ticket`): filled from a search and finished the same way
// in both consoles, and the listed ticket a state change or a request enquiry acts on.

#include "support/soporte.h"

#include <optional>
#include <vector>

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::support {

// Empties the grid, then lays the search's lists on it: the header from the first campus listed,
// each further campus's rows below, numbered on. A search that listed nothing leaves the empty shape
// (two rows, two columns, nothing written).
void MuestraBusqueda(platform::FlexGrid& grilla, const BusquedaTickets& busqueda);

// After every search. The last row becomes the current one, selected up to column 6. A grid that
// shows no ticket gets "La busqueda no arrojo resultados" and false (the console then runs its
// `limpiar`); otherwise the type codes of column 5 become their names, the establishment names of
// column 1 the table's short names, column 1 gets 1500 twips and the folio's column 7 none; true
// (the console then disables its filter frames).
bool TerminaListaTickets(platform::FlexGrid& grilla, const std::vector<ColegioSoporte>& colegios);

// Whether the grid shows no ticket: cell (1, 1) empty in a grid of two rows (or fewer).
bool ListaSinTickets(const platform::FlexGrid& grilla);

// The ticket of the grid's current row as a state change takes it (campus, number, folio, listed
// state), the target and the detail still to be given; nullopt when the grid shows no ticket.
std::optional<CambioEstado> TicketDeFilaActual(const platform::FlexGrid& grilla);

// The campus (column 1) and folio (column 7) of the current row; nullopt when the grid shows no
// ticket.
struct SolicitudListada {
    QString colegio;
    QString folio;
};
std::optional<SolicitudListada> SolicitudDeFilaActual(const platform::FlexGrid& grilla);

}  // namespace kalmeo::support
