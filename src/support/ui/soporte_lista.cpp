/*
 * Fills the ticket grid from a search and reads single tickets back out of it. MuestraBusqueda
 * lays down the values as the search gave them, TerminaListaTickets then turns them into what the
 * user reads, and the two functions for the current row take their cells from that finished grid.
 * No copy of the search is kept here, so the grid must go on holding every column they need, the
 * hidden folio included.
 */
#include "support/ui/soporte_lista.h"

#include "common/ui/listas.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <algorithm>

namespace kalmeo::support {

namespace {

// Cells are reached by these positions and not by their titles, so a change in the order of the
// search's fields must be followed here.
constexpr int kListaColegio = 1;
constexpr int kListaTicket = 2;
constexpr int kListaSoporte = 5;
constexpr int kListaEstado = 6;
constexpr int kListaFolio = 7;

}  // namespace

void MuestraBusqueda(platform::FlexGrid& grilla, const BusquedaTickets& busqueda)
{
    common::OpcionesGrillaRecordset opciones;
    opciones.estructura = true;
    // The staff's query names its columns tipo_soporte and estado_actual: headed as words.
    opciones.titulo = [](const QString& campo) { return campo.toUpper().replace(QLatin1Char('_'), QLatin1Char(' ')); };
    // The empty record set clears the grid while appending is still off; only afterwards may the
    // lists be added.
    common::LlenaGrillaRecordset(grilla, platform::RecordSet(), opciones);
    opciones.anexar = true;
    for (const platform::RecordSet& lista : busqueda.listas) {
        if (!lista.isEmpty())
            common::LlenaGrillaRecordset(grilla, lista, opciones);
    }
}

bool ListaSinTickets(const platform::FlexGrid& grilla)
{
    // Three rows or more count as tickets whatever they hold. The size tests come before the cell,
    // which a smaller grid does not have.
    return grilla.rows() <= 2 && (grilla.rows() < 2 || grilla.cols() < 2 || grilla.textMatrix(1, 1).isEmpty());
}

// Meant to run once for each fill: a second run would look up names that are already translated.
bool TerminaListaTickets(platform::FlexGrid& grilla, const std::vector<ColegioSoporte>& colegios)
{
    const int ultima = grilla.rows() - 1;
    if (ultima >= 0) {
        grilla.setRow(ultima);
        grilla.setRowSel(ultima);
        // In the empty two-column grid the selection ends at column 1.
        grilla.setColSel(std::min(kListaEstado, grilla.cols() - 1));
    }
    if (ListaSinTickets(grilla)) {
        platform::msgBox(QStringLiteral("La busqueda no arrojo resultados"), platform::Icon::Information);
        return false;
    }
    if (grilla.cols() > kListaFolio) {
        for (int f = 0; f <= ultima; ++f) {
            grilla.setTextMatrix(f, kListaSoporte, NombreTipoSoporte(grilla.textMatrix(f, kListaSoporte)));
            if (f > 0)
                grilla.setTextMatrix(f, kListaEstado, EstadoComoSeMuestra(grilla.textMatrix(f, kListaEstado)));
            grilla.setTextMatrix(f, kListaColegio, NombreCortoColegio(grilla.textMatrix(f, kListaColegio), colegios));
        }
        grilla.setColWidth(kListaColegio, 1500);
        // Width 0 only hides the folio; its text is still read for the current row.
        grilla.setColWidth(kListaFolio, 0);
        // The filler made the column as wide as the whole requests it held; it now shows their types.
        grilla.setColWidth(kListaSoporte, common::AnchoParaVerColumna(grilla, kListaSoporte));
        grilla.fitColumnToTexts(kListaSoporte);
    }
    return true;
}

std::optional<CambioEstado> TicketDeFilaActual(const platform::FlexGrid& grilla)
{
    const int f = grilla.row();
    if (ListaSinTickets(grilla) || f < 1 || f >= grilla.rows() || grilla.cols() <= kListaFolio)
        return std::nullopt;
    CambioEstado c;
    // These are the texts on show, so the campus is the short name and the state is the displayed
    // one.
    c.nombreCorto = grilla.textMatrix(f, kListaColegio);
    // A text that is not a number gives ticket 0.
    c.ticket = grilla.textMatrix(f, kListaTicket).toLongLong();
    c.estadoListado = grilla.textMatrix(f, kListaEstado);
    c.folio = grilla.textMatrix(f, kListaFolio);
    return c;
}

std::optional<SolicitudListada> SolicitudDeFilaActual(const platform::FlexGrid& grilla)
{
    const int f = grilla.row();
    if (ListaSinTickets(grilla) || f < 1 || f >= grilla.rows() || grilla.cols() <= kListaFolio)
        return std::nullopt;
    return SolicitudListada{grilla.textMatrix(f, kListaColegio), grilla.textMatrix(f, kListaFolio)};
}

}  // namespace kalmeo::support
