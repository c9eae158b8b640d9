/*
 * Turns a contract result into what the user sees: all messages first, then each report in order.
 * LanzaInforme loads one request into a report control, runs it and clears its formulas again.
 * Without a control of its own, a caller gets the one from common::CrystalReport().
 */
#include "finance/contracts/ui/informes_contrato.h"

#include "common/login_state.h"
#include "common/ui/informes.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::finance {

void LanzaInforme(const PedidoInforme& p, platform::report::ReportControl& cr)
{
    // The control is reused from report to report, so formulas are cleared before and after;
    // otherwise one report's values could reach the next.
    common::LimpiaFormulas(cr, 30);
    cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\") + p.archivo);
    cr.setWindowState(platform::report::ReportControl::Maximized);
    cr.setWindowTitle(p.titulo);
    for (auto it = p.formulas.begin(); it != p.formulas.end(); ++it)
        cr.setFormula(it.key(), it.value());
    cr.setSelectionFormula(QString());
    for (const auto& [campo, valor] : p.filtros)
        cr.addSelectionFilter(campo, valor);
    for (const auto& [campo, valores] : p.filtrosLista) {
        platform::report::SelectionFilter f;
        // A list filter accepts a record whose field equals one of the values, so it is built by
        // hand instead of through the field and value overload.
        f.field = platform::report::ReportControl::filterField(campo);
        f.kind = platform::report::SelectionFilter::Kind::OneOf;
        f.values = valores;
        cr.addSelectionFilter(std::move(f));
    }
    cr.setDestination(p.destino);
    cr.setAction(1);
    common::LimpiaFormulas(cr, 30);
}

void MuestraResultado(const ResultadoContrato& r, platform::report::ReportControl& control)
{
    for (const platform::MessageRequest& m : r.avisos)
        platform::dialogs().message(m);
    for (const PedidoInforme& p : r.informes)
        LanzaInforme(p, control);
}

void MuestraResultado(const ResultadoContrato& r)
{
    MuestraResultado(r, common::CrystalReport());
}

std::optional<QString> PreguntaCursoDialogo(const platform::InputRequest& pregunta)
{
    return platform::dialogs().input(pregunta);
}

}  // namespace kalmeo::finance
