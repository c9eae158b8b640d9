#include "finance/cashdesk/ui/grilla_caja.h"

#include "platform/ui/grid.h"

namespace kalmeo::finance {

void ReiniciaGrillaCaja(platform::FlexGrid* g, const QString& formato, const std::vector<int>& anchos)
{
    g->setRedraw(false);
    g->clear();
    g->setRows(2);
    g->setFormatString(formato);
    for (size_t i = 0; i < anchos.size(); ++i)
        g->setColWidth(static_cast<int>(i), anchos[i]);
    g->setRedraw(true);
}

int AgregaFilaCaja(platform::FlexGrid* g, const QStringList& celdas)
{
    g->addItem(celdas.join(QLatin1Char('\t')), g->rows() - 1);
    return g->rows() - 2;
}

}  // namespace kalmeo::finance
