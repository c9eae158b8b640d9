#pragma once
// The cheque report's printing: "Generar Reporte" (one of six templates by the search option and
// the frame's choices) and "Cuotas sin Cheque" (the instalments of the last search paid by cheque
// but linked to no cheque, for students who pay by cheque). The choices are pure; the printing is
// the window's, through its report control.

#include "finance/cheques/informe_cheques.h"
#include "finance/cheques/plantillas_cheques.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <optional>

namespace kalmeo::finance {

// "No hay datos seleccionados para generar reporte": the grid lists no row.
platform::MessageRequest InformeSinDatosReporte();
// "No hay cuotas sin cheque".
platform::MessageRequest SinCuotasSinCheque();

// cmd_GenerarReporte_Click's template and entries (`tipo_cheque`, `nom_est`, `dir_est`, `filtro`,
// `todos_los`, `agno_consultado`); none when the selection names nothing.
std::optional<EleccionPlantilla> EligeInformeCheques(const SeleccionInforme& s, const DatosEstablecimientoCheques& est);
// cmd_sincheque_Click's: fnza_informe_de_cheques_sincheque with `por` and `agno_consultado`; none for
// "Por Banco".
std::optional<EleccionPlantilla> EligeInformeSinCheque(const SeleccionInforme& s);

// crea_tabla_sin_cheques and llenar_sin_cheque: the table made anew and filled; true when it holds
// a row.
void crea_tabla_sin_cheques(platform::Connection& cn);
bool llenar_sin_cheque(platform::Connection& cn);

}  // namespace kalmeo::finance
