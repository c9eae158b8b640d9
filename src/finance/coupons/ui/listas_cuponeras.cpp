#include "finance/coupons/ui/listas_cuponeras.h"

#include "platform/ui/grid.h"

#include <QComboBox>
#include <QFontMetrics>

#include <algorithm>

namespace kalmeo::finance {

namespace {

constexpr int kPrimerAgno = 2005;

// The widths were chosen in twips for the old screen font; a column whose header or text is wider
// than its width grows to fit it rather than cutting a RUN, a name or an amount.
void ensanchaAlTexto(platform::FlexGrid& g)
{
    const QFontMetrics fm(g.font());
    const int dpi = g.logicalDpiX() > 0 ? g.logicalDpiX() : 96;
    for (int c = 0; c < g.cols(); ++c) {
        int px = 0;
        for (int r = 0; r < g.rows(); ++r)
            px = std::max(px, fm.horizontalAdvance(g.textMatrix(r, c)));
        const int twips = (px + 14) * 1440 / dpi;
        if (twips > g.colWidth(c))
            g.setColWidth(c, twips);
    }
}

}  // namespace

void CargaAgnos(QComboBox& cb_agnos, QComboBox& cb_agno_masivos, const QString& annoActual, QDate hoy)
{
    cb_agnos.clear();
    for (int a = kPrimerAgno; a <= hoy.year(); ++a) {
        cb_agnos.addItem(QString::number(a));
        cb_agno_masivos.addItem(QString::number(a));
    }
    cb_agnos.setCurrentIndex(-1);  // the year of a new book is chosen, never 2005 by default
    cb_agno_masivos.setCurrentText(annoActual);
}

void CargaAgnosGeneral(QComboBox& Combo_agno_general, QDate hoy)
{
    for (int a = kPrimerAgno; a <= hoy.year() + 1; ++a)
        Combo_agno_general.addItem(QString::number(a));
    Combo_agno_general.setCurrentIndex(-1);
}

void CargaMesesMasivos(QComboBox& cb_mes_masivos)
{
    for (int m = 3; m <= 12; ++m)
        cb_mes_masivos.addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    cb_mes_masivos.setCurrentText(QStringLiteral("03"));
}

void PreparaGrillaAlumnos(platform::FlexGrid& Grilla)
{
    Grilla.clear();
    Grilla.setRows(2);
    Grilla.setFormatString(QStringLiteral("<RUN|<Nombre|<Curso|<Monto Total"));
    const int anchos[4] = {1200, 4100, 1000, 1000};
    for (int c = 0; c < 4; ++c)
        Grilla.setColWidth(c, anchos[c]);
    ensanchaAlTexto(Grilla);
}

bool LlenaGrillaAlumnos(platform::FlexGrid& Grilla, const QList<AlumnoCuponera>& alumnos)
{
    int k = 1;
    for (const AlumnoCuponera& a : alumnos)
        Grilla.addItem(a.run + QLatin1Char('\t') + a.nombre + QLatin1Char('\t') + a.curso + QLatin1Char('\t') +
                           QString::number(a.total),
                       k++);
    ensanchaAlTexto(Grilla);
    return !alumnos.isEmpty();
}

}  // namespace kalmeo::finance
