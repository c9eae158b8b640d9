// The report engine against drawing the same strings straight onto the same PDF writer: a
// 2,000-row tabular report from staged rows, template to finished PDF. And staging 5,000 grid rows
// into the scratch database, which should take under half a second.

#include "bench_support.h"
#include "common/ui/grilla_temporal.h"
#include "common/login_state.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_control.h"
#include "platform/scratch_db.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace kalmeo::platform;
using namespace kalmeo::platform::report;

namespace {

constexpr int kReportRows = 2000;
constexpr int kGridRows = 5000;

std::unique_ptr<QTemporaryDir> dir;

struct Column {
    int x, width;
    Qt::Alignment align;
};
const Column kColumns[] = {{0, 1400, Qt::AlignLeft},    {1400, 4200, Qt::AlignLeft},  {5600, 1200, Qt::AlignRight},
                           {6800, 1200, Qt::AlignRight}, {8000, 1400, Qt::AlignRight}, {9400, 1400, Qt::AlignRight}};
constexpr int kRowHeight = 240;

QString cell(int row, int column)
{
    switch (column) {
    case 0: return QStringLiteral("%1-%2").arg(10000000 + row * 37).arg(row % 10);
    case 1: return QStringLiteral("Alumno Nº %1 Muñoz Pérez").arg(row);
    case 2: return QString::number(row % 7 + 1);
    case 3: return QString::number(row % 3);
    case 4: return QString::number(150 + row % 50);
    default: return QString::number(100 + row % 100);
    }
}

void setUp()
{
    dir = std::make_unique<QTemporaryDir>();
    QString tpl = QStringLiteral("title \"Listado\"\nsource scratch\nfrom Detalles\npage letter portrait\n"
                                 "margins 720 720 720 720\nfont \"Arial\" 8\nband detail %1\n").arg(kRowHeight);
    for (int c = 0; c < 6; ++c)
        tpl += QStringLiteral("  text %1 0 %2 %3 align=%4 \"{Detalles.C%5}\"\n")
                   .arg(kColumns[c].x)
                   .arg(kColumns[c].width)
                   .arg(kRowHeight)
                   .arg(kColumns[c].align == Qt::AlignRight ? QStringLiteral("right") : QStringLiteral("left"))
                   .arg(c + 1);
    QFile f(dir->filePath(QStringLiteral("listado.krpt")));
    f.open(QIODevice::WriteOnly);
    f.write(tpl.toUtf8());
    f.close();

    const QString data = dir->filePath(QStringLiteral("KalTemp.mdb"));
    ScratchDb::createEmpty(data);
    ScratchDb db(data);
    db.execute(QStringLiteral("create table Detalles (C1 text, C2 text, C3 text, C4 text, C5 text, C6 text)"));
    db.begin();
    ScratchDb::Prepared insert(db, QStringLiteral("insert into Detalles values (?, ?, ?, ?, ?, ?)"));
    for (int r = 0; r < kReportRows; ++r)
        insert.run({cell(r, 0), cell(r, 1), cell(r, 2), cell(r, 3), cell(r, 4), cell(r, 5)});
    db.commit();
}

void RenderReportEngine(benchmark::State& state)
{
    ReportControl control;
    control.setReportFileName(dir->filePath(QStringLiteral("listado.rpt")));
    control.setDataFile(0, dir->filePath(QStringLiteral("KalTemp.mdb")));
    const QString pdf = dir->filePath(QStringLiteral("engine.pdf"));
    for (auto _ : state)
        control.exportPdf(pdf);
    state.SetItemsProcessed(state.iterations() * kReportRows);
}

void RenderReportDirect(benchmark::State& state)
{
    QStringList texts;
    for (int r = 0; r < kReportRows; ++r)
        for (int c = 0; c < 6; ++c)
            texts << cell(r, c);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(160);
    const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                             QPageLayout::Point);
    const int bottom = static_cast<int>(layout.paintRect(QPageLayout::Point).height() * 20);
    const QString pdf = dir->filePath(QStringLiteral("direct.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        writer.setResolution(1440);
        writer.setPageLayout(layout);
        QPainter painter(&writer);
        int y = 0;
        for (int r = 0; r < kReportRows; ++r) {
            if (y + kRowHeight > bottom) {
                writer.newPage();
                y = 0;
            }
            for (int c = 0; c < 6; ++c) {
                painter.setFont(font);
                painter.drawText(QRect(kColumns[c].x, y, kColumns[c].width, kRowHeight),
                                 static_cast<int>(kColumns[c].align) | Qt::AlignTop | Qt::TextSingleLine,
                                 texts.at(r * 6 + c));
            }
            y += kRowHeight;
        }
    }
    state.SetItemsProcessed(state.iterations() * kReportRows);
}

// A grid of 5,000 rows copied into a fresh staging table, as a report window does before
// launching its report.
double stageGridRows(FlexGrid& grid)
{
    const QString path = kalmeo::common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb");
    kalmeo::common::CreaBaseTemporal(path);
    kalmeo::common::CreaTablaTemporal(path, QStringLiteral("Detalles"), QStringLiteral("6,10"));
    QElapsedTimer timer;
    timer.start();
    kalmeo::common::CopiaGrillaTemporal(grid, grid.rows() - 1, QStringLiteral("\\KalTemp.mdb"),
                                        QStringLiteral("Detalles"));
    return timer.nsecsElapsed() / 1e9;
}

std::unique_ptr<FlexGrid> makeGrid()
{
    auto grid = std::make_unique<FlexGrid>();
    grid->setCols(6);
    grid->setRows(kGridRows + 1);
    for (int r = 1; r <= kGridRows; ++r)
        for (int c = 0; c < 6; ++c)
            grid->setTextMatrix(r, c, (r % 10 == 0 && c == 5) ? QString() : cell(r, c));
    return grid;
}

void StageGridRows(benchmark::State& state)
{
    auto grid = makeGrid();
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = kalmeo::common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb");
        kalmeo::common::CreaBaseTemporal(path);
        kalmeo::common::CreaTablaTemporal(path, QStringLiteral("Detalles"), QStringLiteral("6,10"));
        state.ResumeTiming();
        kalmeo::common::CopiaGrillaTemporal(*grid, grid->rows() - 1, QStringLiteral("\\KalTemp.mdb"),
                                            QStringLiteral("Detalles"));
    }
    state.SetItemsProcessed(state.iterations() * kGridRows);
}

}  // namespace

BENCHMARK(RenderReportEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderReportDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(StageGridRows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUp();
    kalmeo::common::loginState().RutaApp = dir->path();
    kalmeo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int rc = reporter.printRatios({{"RenderReportEngine", "RenderReportDirect"}}, 2.0);

    auto grid = makeGrid();
    const double seconds = stageGridRows(*grid);
    std::printf("CopiaGrillaTemporal, %d rows in one transaction: %.3f s (target: under 0.5 s)%s\n", kGridRows,
                seconds, seconds < 0.5 ? "" : "  <-- above the target");
    rc |= seconds < 0.5 ? 0 : 1;
    grid.reset();
    dir.reset();
    benchmark::Shutdown();
    return rc;
}
