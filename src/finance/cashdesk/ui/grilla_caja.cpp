#include "finance/cashdesk/ui/grilla_caja.h"

#include "platform/ui/grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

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

void EnsanchaGrillaCaja(platform::FlexGrid* g, const QStringList& ejemplos)
{
    const QHeaderView* cabecera = g->horizontalHeader();
    const int margen = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera) + 2;
    const QFontMetrics titulo(cabecera->font());
    const QFontMetrics celda(g->font());
    for (int c = 0; c < g->cols(); ++c) {
        if (g->colWidth(c) == 0)
            continue;
        int necesita = titulo.horizontalAdvance(g->textMatrix(0, c));
        if (c < ejemplos.size())
            necesita = std::max(necesita, celda.horizontalAdvance(ejemplos[c]));
        necesita += margen;
        // In grid columns: a grid with fixed columns shows them before the view's own.
        if (platform::FlexGrid::twipsToPixels(g->colWidth(c), g->logicalDpiX()) < necesita)
            g->setColWidth(c, platform::FlexGrid::pixelsToTwips(necesita + 1, g->logicalDpiX()));
    }
}

void EnsanchaGrillaCajaASusCeldas(platform::FlexGrid* g)
{
    const QFontMetrics celda(g->font());
    QStringList ejemplos;
    for (int c = 0; c < g->cols(); ++c) {
        QString ancho;
        for (int r = g->fixedRows(); r < g->rows(); ++r)
            if (celda.horizontalAdvance(g->textMatrix(r, c)) > celda.horizontalAdvance(ancho))
                ancho = g->textMatrix(r, c);
        ejemplos << ancho;
    }
    EnsanchaGrillaCaja(g, ejemplos);
}

}  // namespace kalmeo::finance
