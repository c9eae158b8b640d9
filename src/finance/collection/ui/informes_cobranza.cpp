/*
 * Sets up the shared report control for one launch and starts it. The selection formula is emptied
 * before the filters are added, and the start comes last because it uses everything set before it.
 */
#include "finance/collection/ui/informes_cobranza.h"

#include "common/login_state.h"
#include "common/ui/informes.h"

namespace kalmeo::finance {

void LanzaInformeCobranza(const QString& plantilla, const QString& titulo, const std::vector<FiltroInformeCobranza>& filtros,
                          int destino)
{
    using platform::report::ReportControl;
    using platform::report::SelectionFilter;
    auto& cr = common::CrystalReport();
    cr.setReportFileName(common::loginState().RutaApp + QStringLiteral("\\rpt\\") + plantilla);
    cr.setWindowState(ReportControl::Maximized);
    cr.setWindowTitle(titulo);
    cr.setSelectionFormula(QString());
    for (const FiltroInformeCobranza& f : filtros) {
        SelectionFilter s;
        s.field = ReportControl::filterField(f.campo);
        // A single value becomes an equality. Any other count becomes a list filter, an empty one
        // included.
        if (f.valores.size() == 1) {
            s.value = f.valores.front();
        } else {
            s.kind = SelectionFilter::Kind::OneOf;
            s.values = f.valores;
        }
        cr.addSelectionFilter(std::move(s));
    }
    cr.setDestination(destino);
    cr.setAction(1);
}

}  // namespace kalmeo::finance
