/*
 * Fills the shared report control with the request's template, title, formulas, selection and
 * destination, and only then starts it with setAction(1).
 */
#include "academic/sheets/ui/lanza_informe.h"

#include "common/login_state.h"
#include "common/ui/informes.h"

namespace kalmeo::academic {

void LanzaInforme(const PedidoInforme& pedido)
{
    auto& cr = common::CrystalReport();
    // Clearing comes before the loop, so it cannot undo this request's own formulas.
    common::LimpiaFormulas(cr, 30);
    cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\") + pedido.plantilla +
                         QStringLiteral(".rpt"));
    cr.setWindowState(2);
    cr.setWindowTitle(pedido.titulo);
    for (const auto& [i, f] : pedido.formulas)
        cr.setFormula(i, f);
    cr.setSelectionFormula(QString());
    cr.setSelectionFormula(pedido.seleccion);
    cr.setDestination(pedido.destino);
    cr.setAction(1);
}

}  // namespace kalmeo::academic
