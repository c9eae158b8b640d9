/*
 * Runs one account statement on the report control the whole program shares, so cleaning up
 * matters as much as launching. Two guards are in place before the first setting, and their
 * destructors run on a normal return and on an exception alike.
 */
#include "finance/collection/ui/lanza_cartola.h"

#include "common/base_temporal.h"
#include "common/ui/informes.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::finance {

using platform::report::ReportControl;

QString RutaTemporalCartola()
{
    return common::rutaAplicacion() + QStringLiteral("\\rpt\\kaltemp.mdb");
}

void LanzaCartola(const PedidoCartola& pedido, bool pantalla)
{
    ReportControl& cr = common::CrystalReport();
    // Whatever happens, the next report finds no formula, filter or data file of this one.
    struct SinRastroCartola {
        ReportControl& cr;
        ~SinRastroCartola() { cr.setDataFile(0, QString()); }
    } sinRastro{cr};
    // Declared after sinRastro, so it is destroyed first; the data file is reset last.
    common::LimpiaAlTerminar limpia(cr, 99);
    common::LimpiaFormulas(cr, 99);
    cr.setSelectionFormula(QString());
    for (int i = 0; i < pedido.formulas.size(); ++i)
        cr.setFormula(i, pedido.formulas[i]);
    for (const auto& [campo, valor] : pedido.filtros)
        cr.addSelectionFilter(campo, valor);
    cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") + pedido.plantilla);
    // Without staged movements the path is empty, which clears slot 0.
    cr.setDataFile(0, pedido.temporal ? RutaTemporalCartola() : QString());
    cr.setWindowTitle(pedido.titulo);
    cr.setWindowState(ReportControl::Maximized);
    cr.setDestination(pantalla ? ReportControl::ToWindow : ReportControl::ToPrinter);
    cr.setAction(1);
    if (!pantalla)
        common::AvisaEnviadoAImpresora(cr, QStringLiteral("La cartola se envió"), pedido.titulo);
}

}  // namespace kalmeo::finance
