// The grid grown one row at a time to 64,000 rows, as a window adds a row for every row it reads,
// against the same grid sized once before its cells are set (at most twice its time); and fillRows,
// which sets them all in one change (at most 0.99 of sizing once: 1.3 times its 0.76 on a quiet machine).

#include "bench_support.h"
#include "platform/ui/grid.h"

#include <QApplication>

using kalmeo::bench::Comparison;
using kalmeo::platform::FlexGrid;

namespace {

constexpr int kRows = 64000;

QString fecha(int fila)
{
    return QStringLiteral("%1/%2/2026").arg(fila % 28 + 1, 2, 10, QLatin1Char('0')).arg(fila % 12 + 1, 2, 10, QLatin1Char('0'));
}

QString valor(int fila)
{
    return QStringLiteral("%1,%2").arg(37000 + fila % 900).arg(fila % 100, 2, 10, QLatin1Char('0'));
}

// A grid as a window shows it, left to lay itself out when the events are processed.
void conGrilla(const std::function<void(FlexGrid&)>& llena)
{
    FlexGrid grid;
    grid.setFormatString(QStringLiteral(">Fecha|>Valor"));
    grid.setColWidth(1, 2000);
    grid.resize(400, 600);
    grid.show();
    llena(grid);
    QCoreApplication::processEvents();
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Comparison compare(argc > 1 ? argv[1] : "");
    auto filaAFila = [] {
        conGrilla([](FlexGrid& grid) {
            grid.setRows(2);
            for (int fila = 1; fila <= kRows; ++fila) {
                grid.setTextMatrix(fila, 0, fecha(fila));
                grid.setTextMatrix(fila, 1, valor(fila));
                grid.setRows(fila + 2);
            }
        });
    };
    auto deUnaVez = [] {
        conGrilla([](FlexGrid& grid) {
            grid.setRows(kRows + 2);
            for (int fila = 1; fila <= kRows; ++fila) {
                grid.setTextMatrix(fila, 0, fecha(fila));
                grid.setTextMatrix(fila, 1, valor(fila));
            }
        });
    };
    auto fillRows = [] {
        conGrilla([](FlexGrid& grid) {
            grid.fillRows(1, kRows + 1, [](int i, int col) {
                return i == kRows ? QString() : col == 0 ? fecha(i + 1) : valor(i + 1);
            });
        });
    };
    compare.atMost("grid of 64,000 rows: grown row by row / sized once", 2.0, {filaAFila, deUnaVez}, {5, 0.5});
    compare.atMost("grid of 64,000 rows: fillRows / sized once", 0.99, {fillRows, deUnaVez}, {5, 0.5});
    return compare.exitCode();
}
