#pragma once
// Shows what a contract operation hands back: its messages through the dialogs seam, then its
// reports through the report control given (the main window's unless a window has its own).

#include "finance/contracts/form_contratocrea.h"
#include "platform/ui/report/report_control.h"

namespace kalmeo::finance {

void LanzaInforme(const PedidoInforme& pedido, platform::report::ReportControl& control);
void MuestraResultado(const ResultadoContrato& resultado);
void MuestraResultado(const ResultadoContrato& resultado, platform::report::ReportControl& control);
// The course question of a single contract, asked through the dialogs seam.
std::optional<QString> PreguntaCursoDialogo(const platform::InputRequest& pregunta);

}  // namespace kalmeo::finance
