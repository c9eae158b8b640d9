// The report engine against a direct QPainter loop that does the same work: a grouped list with sums
// (staged rows read from the scratch file, grouped by course, amounts read the program's way and
// summed, page headings and "Página n de m" footers) written to PDF, 5,000 and 50,000 rows,
// interleaved over several rounds in one process. Then peak memory, each case in a process of its
// own: 5,000 and 50,000 rows both ways, and 30,000 against 300,000 rows to PDF and to the preview,
// paged through. And staging 5,000 grid rows into the scratch database, which should take under half
// a second.
//
// Aims (the program exits 1 when one is missed):
//   engine / direct, median of the rounds        at most 1.5 at 5,000 rows, 1.42 at 50,000
//   engine 50,000 / engine 5,000                  at most 11 (no worse than linear)
//   peak 300,000 <= 1.3 x peak 30,000 + the memory of the 270,000 further rows, PDF and preview
//   time 300,000 / time 30,000                    at most 11, PDF and preview (the medians of three runs
//                                                 of each size, each in its own process, in turns)

#include "bench_support.h"
#include "common/login_state.h"
#include "common/ui/grilla_temporal.h"
#include "platform/scratch_db.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_control.h"
#include "platform/ui/report/report_viewer.h"
#include "platform/values.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace kalmeo::platform;
using namespace kalmeo::platform::report;

namespace {

constexpr int kGridRows = 5000;
constexpr int kRowsPerCourse = 45;

struct Column {
    int x, width;
    bool right;
};
const Column kColumns[] = {{0, 1400, false}, {1400, 4200, false}, {5600, 1000, true},
                           {6600, 1000, true}, {7600, 1600, true}, {9200, 1600, true}};
constexpr int kDetail = 240, kPageHeader = 500, kGroupHeader = 320, kGroupFooter = 320, kReportFooter = 400,
              kPageFooter = 300;

QString cell(int row, int column)
{
    switch (column) {
    case 0: return QStringLiteral("%1-%2").arg(10000000 + row * 37).arg(row % 10);
    case 1: return QStringLiteral("Alumno Nº %1 Muñoz Pérez").arg(row);
    case 2: return QString::number(row % 7 + 1);
    case 3: return QString::number(row % 3);
    case 4: return formatNumber(150000 + (row % 50) * 1000, QStringLiteral("#,##0"));  // staged as the program writes
    default: return formatNumber(1000 + row % 100, QStringLiteral("#,##0"));
    }
}

QString course(int row)
{
    return QStringLiteral("Curso %1").arg(row / kRowsPerCourse, 5, 10, QLatin1Char('0'));
}

const char* kTemplate = R"(title "Listado"
source scratch
from Detalles
order {Detalles.C2}
page letter portrait
margins 720 720 720 720
font "Arial" 8
group {Detalles.C1}
band page-header 500
  text 0 100 1400 240 font=Arial,8,bold "R.U.N."
  text 1400 100 4200 240 font=Arial,8,bold "Nombre"
  text 5600 100 1000 240 align=right font=Arial,8,bold "Nivel"
  text 6600 100 1000 240 align=right font=Arial,8,bold "Rojos"
  text 7600 100 1600 240 align=right font=Arial,8,bold "Arancel"
  text 9200 100 1600 240 align=right font=Arial,8,bold "Matrícula"
  line 0 420 10800 420 width=15
band group-header 1 320
  text 0 40 10800 260 font=Arial,9,bold "{Detalles.C1}"
band detail 240
  text 0 0 1400 240 "{Detalles.C2}"
  text 1400 0 4200 240 "{Detalles.C3}"
  text 5600 0 1000 240 align=right "{Detalles.C4}"
  text 6600 0 1000 240 align=right "{Detalles.C5}"
  text 7600 0 1600 240 align=right format=#,##0 "{Detalles.C6}"
  text 9200 0 1600 240 align=right format=#,##0 "{Detalles.C7}"
band group-footer 1 320
  text 0 40 7600 260 font=Arial,8,italic "Alumnos del curso: {count}"
  text 7600 40 1600 260 align=right format=#,##0 font=Arial,8,bold "{sum:Detalles.C6}"
  text 9200 40 1600 260 align=right format=#,##0 font=Arial,8,bold "{sum:Detalles.C7}"
band report-footer 400
  line 0 60 10800 60 width=15
  text 0 120 7600 260 font=Arial,9,bold "Total de alumnos: {count}"
  text 7600 120 1600 260 align=right format=#,##0 font=Arial,9,bold "{sum:Detalles.C6}"
  text 9200 120 1600 260 align=right format=#,##0 font=Arial,9,bold "{sum:Detalles.C7}"
band page-footer 300
  text 0 40 10800 240 align=right "Página {page} de {pages}"
)";

QString dataFile(const QString& folder, int rows)
{
    return folder + QStringLiteral("/filas_%1.mdb").arg(rows);
}

void stage(const QString& folder, int rows)
{
    const QString path = dataFile(folder, rows);
    if (QFile::exists(path))
        return;
    ScratchDb::createEmpty(path);
    ScratchDb db(path);
    db.execute(QStringLiteral("create table Detalles (C1 text, C2 text, C3 text, C4 text, C5 text, C6 text, C7 text)"));
    db.begin();
    ScratchDb::Prepared insert(db, QStringLiteral("insert into Detalles values (?, ?, ?, ?, ?, ?, ?)"));
    for (int r = 0; r < rows; ++r)
        insert.run({course(r), cell(r, 0), cell(r, 1), cell(r, 2), cell(r, 3), cell(r, 4), cell(r, 5)});
    db.commit();
}

// --- The two ways -----------------------------------------------------------------------------------

int engineToPdf(const QString& folder, int rows, const QString& pdf)
{
    ReportControl control;
    control.setReportFileName(folder + QStringLiteral("/listado.rpt"));
    control.setDataFile(0, dataFile(folder, rows));
    auto document = control.build();
    document->writePdf(pdf, QStringLiteral("Listado"));
    return document->pageCount();
}

// What a careful programmer would write by hand for the same pages: read the rows, work out the
// pages (for "de m"), then draw each text where the template puts it.
int directToPdf(const QString& folder, int rows, const QString& pdf)
{
    ScratchDb db(dataFile(folder, rows));
    const Rows data = db.query(QStringLiteral("select C1, C2, C3, C4, C5, C6, C7 from Detalles order by RTRIM(C1) COLLATE NOCASE, C2"));
    const auto& r = data.rows;
    const int n = static_cast<int>(r.size());
    const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    const int footerTop = static_cast<int>(layout.paintRect(QPageLayout::Point).height() * 20) - kPageFooter;
    auto newGroup = [&](int i) { return i == 0 || r[i][0].toString() != r[i - 1][0].toString(); };
    auto lastOfGroup = [&](int i) { return i == n - 1 || r[i][0].toString() != r[i + 1][0].toString(); };

    // Pass one: the page count.
    int pages = 1;
    {
        int y = kPageHeader;
        for (int i = 0; i < n; ++i) {
            if (newGroup(i)) {
                if (y + kGroupHeader + kDetail > footerTop) {
                    ++pages;
                    y = kPageHeader;
                }
                y += kGroupHeader;
            }
            if (y + kDetail > footerTop) {
                ++pages;
                y = kPageHeader;
            }
            y += kDetail;
            if (lastOfGroup(i)) {
                if (y + kGroupFooter > footerTop) {
                    ++pages;
                    y = kPageHeader;
                }
                y += kGroupFooter;
            }
        }
        if (y + kReportFooter > footerTop)
            ++pages;
    }

    QPdfWriter writer(pdf);
    writer.setResolution(1440);
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    auto font = [](int points, bool bold, bool italic) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(points * 20);
        f.setBold(bold);
        f.setItalic(italic);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        return f;
    };
    const QFont plain = font(8, false, false), bold = font(8, true, false), italic = font(8, false, true),
                heading = font(9, true, false);
    const QFontMetricsF plainMetrics(plain), boldMetrics(bold), headingMetrics(heading), italicMetrics(italic);
    auto text = [&](const QFont& f, const QFontMetricsF& m, int x, int y, int width, bool right, const QString& s) {
        painter.setFont(f);
        const qreal at = right ? x + width - m.horizontalAdvance(s) : x;
        painter.drawText(QPointF(at, y + m.ascent()), s);
    };
    int page = 1, y = 0;
    auto pageHeader = [&] {
        const char* titles[] = {"R.U.N.", "Nombre", "Nivel", "Rojos", "Arancel", "Matrícula"};
        for (int c = 0; c < 6; ++c)
            text(bold, boldMetrics, kColumns[c].x, 100, kColumns[c].width, kColumns[c].right, QString::fromUtf8(titles[c]));
        QPen pen(Qt::black);
        pen.setWidth(15);
        painter.setPen(pen);
        painter.drawLine(0, 420, 10800, 420);
        y = kPageHeader;
    };
    auto pageFooter = [&] {
        text(plain, plainMetrics, 0, footerTop + 40, 10800, true, QStringLiteral("Página %1 de %2").arg(page).arg(pages));
    };
    auto nextPage = [&] {
        pageFooter();
        writer.newPage();
        ++page;
        pageHeader();
    };
    const QString amount = QStringLiteral("#,##0");
    double groupSum6 = 0, groupSum7 = 0, sum6 = 0, sum7 = 0;
    int groupCount = 0;
    pageHeader();
    for (int i = 0; i < n; ++i) {
        const QVariantList& row = r[i];
        if (newGroup(i)) {
            if (y + kGroupHeader + kDetail > footerTop)
                nextPage();
            text(heading, headingMetrics, 0, y + 40, 10800, false, row[0].toString());
            y += kGroupHeader;
            groupSum6 = groupSum7 = 0;
            groupCount = 0;
        }
        if (y + kDetail > footerTop)
            nextPage();
        const double a6 = readNumber(row[5].toString()).value_or(0), a7 = readNumber(row[6].toString()).value_or(0);
        groupSum6 += a6;
        groupSum7 += a7;
        sum6 += a6;
        sum7 += a7;
        ++groupCount;
        for (int c = 0; c < 4; ++c)
            text(plain, plainMetrics, kColumns[c].x, y, kColumns[c].width, kColumns[c].right, row[c + 1].toString());
        text(plain, plainMetrics, kColumns[4].x, y, kColumns[4].width, true, formatNumber(a6, amount));
        text(plain, plainMetrics, kColumns[5].x, y, kColumns[5].width, true, formatNumber(a7, amount));
        y += kDetail;
        if (lastOfGroup(i)) {
            if (y + kGroupFooter > footerTop)
                nextPage();
            text(italic, italicMetrics, 0, y + 40, 7600, false, QStringLiteral("Alumnos del curso: %1").arg(groupCount));
            text(bold, boldMetrics, 7600, y + 40, 1600, true, formatNumber(groupSum6, amount));
            text(bold, boldMetrics, 9200, y + 40, 1600, true, formatNumber(groupSum7, amount));
            y += kGroupFooter;
        }
    }
    if (y + kReportFooter > footerTop)
        nextPage();
    QPen pen(Qt::black);
    pen.setWidth(15);
    painter.setPen(pen);
    painter.drawLine(0, y + 60, 10800, y + 60);
    text(heading, headingMetrics, 0, y + 120, 7600, false, QStringLiteral("Total de alumnos: %1").arg(n));
    text(heading, headingMetrics, 7600, y + 120, 1600, true, formatNumber(sum6, amount));
    text(heading, headingMetrics, 9200, y + 120, 1600, true, formatNumber(sum7, amount));
    pageFooter();
    painter.end();
    return pages;
}

// The preview of a report, paged through from the first page to the last as a user would.
int engineToPreview(const QString& folder, int rows)
{
    ReportControl control;
    control.setReportFileName(folder + QStringLiteral("/listado.rpt"));
    control.setDataFile(0, dataFile(folder, rows));
    std::unique_ptr<ReportViewer> viewer = control.makePreview(control.build());
    viewer->resize(900, 1000);
    viewer->setZoom(1.0);
    const int pages = viewer->pageCount();
    for (int p = 0; p < pages; ++p) {
        viewer->setCurrentPage(p);
        const QImage shown = viewer->renderedPage();
        if (shown.isNull())
            return -1;
    }
    return pages;
}

// Only the rows, read as the engine reads them: what "the rows themselves" weigh.
int rowsOnly(const QString& folder, int rows)
{
    ScratchDb db(dataFile(folder, rows));
    const Rows data = db.query(QStringLiteral("select C1, C2, C3, C4, C5, C6, C7 from Detalles order by C1, C2"));
    return static_cast<int>(data.rows.size());
}

qint64 peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const auto m = QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+)")).match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// A measurement in a process of its own, so that each peak is its own.
struct ChildResult {
    double seconds = 0;
    qint64 peakKb = 0;
    int pages = 0;
};

ChildResult child(const QString& what, const QString& folder, int rows)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--medir"), what, folder, QString::number(rows)});
    if (!process.waitForFinished(30 * 60 * 1000) || process.exitCode() != 0) {
        std::fprintf(stderr, "medición %s %d falló: %s\n", qPrintable(what), rows, process.readAllStandardError().constData());
        return {};
    }
    const QStringList parts = QString::fromLatin1(process.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    return {parts.value(0).toDouble(), parts.value(1).toLongLong(), parts.value(2).toInt()};
}

int measureHere(const QString& what, const QString& folder, int rows)
{
    QElapsedTimer timer;
    timer.start();
    int pages = 0;
    const QString pdf = folder + QStringLiteral("/medida_%1_%2.pdf").arg(what).arg(rows);
    if (what == QLatin1String("motor"))
        pages = engineToPdf(folder, rows, pdf);
    else if (what == QLatin1String("directo"))
        pages = directToPdf(folder, rows, pdf);
    else if (what == QLatin1String("vista"))
        pages = engineToPreview(folder, rows);
    else
        pages = rowsOnly(folder, rows);
    const double seconds = timer.nsecsElapsed() / 1e9;
    QFile::remove(pdf);
    std::printf("%.4f %lld %d\n", seconds, peakKilobytes(), pages);
    return pages < 0 ? 1 : 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

int missed = 0;

void aim(bool met, const char* what)
{
    if (!met) {
        ++missed;
        std::printf("  <-- %s: objetivo no cumplido\n", what);
    }
}

// A grid of 5,000 rows copied into a fresh staging table, as a report window does before
// launching its report.
double stageGridRows()
{
    FlexGrid grid;
    grid.setCols(6);
    grid.setRows(kGridRows + 1);
    for (int r = 1; r <= kGridRows; ++r)
        for (int c = 0; c < 6; ++c)
            grid.setTextMatrix(r, c, (r % 10 == 0 && c == 5) ? QString() : cell(r, c));
    const QString path = kalmeo::common::rutaAplicacion() + QStringLiteral("\\KalTemp.mdb");
    kalmeo::common::CreaBaseTemporal(path);
    kalmeo::common::CreaTablaTemporal(path, QStringLiteral("Detalles"), QStringLiteral("6,10"));
    QElapsedTimer timer;
    timer.start();
    kalmeo::common::CopiaGrillaTemporal(grid, grid.rows() - 1, QStringLiteral("\\KalTemp.mdb"), QStringLiteral("Detalles"));
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int benchmarkMain(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--medir"))
        return measureHere(args[2], args[3], args[4].toInt());

    QTemporaryDir dir;
    const QString folder = dir.path();
    {
        QFile f(folder + QStringLiteral("/listado.krpt"));
        f.open(QIODevice::WriteOnly);
        f.write(kTemplate);
    }
    const int rounds = kalmeo::bench::coarseGuard()
                           ? 1
                           : std::max(3, qEnvironmentVariableIntValue("KALMEO_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("KALMEO_BENCH_ROUNDS") : 5);
    const double growthAim = kalmeo::bench::timeAim(11);
    // The engine / direct aim at each size: 1.3 times the worse of two quiet runs, at most 1.5.
    const std::map<int, double> ratioAim = {{5000, kalmeo::bench::timeAim(1.5)}, {50000, kalmeo::bench::timeAim(1.42)}};
    // The memory cases, at a tenth of their sizes under the coarse guard (the limit is measured at the
    // same sizes).
    const int fewRows = kalmeo::bench::coarseGuard() ? 3000 : 30000, manyRows = 10 * fewRows;
    for (int rows : {5000, 50000, fewRows, manyRows})
        stage(folder, rows);

    // Speed, interleaved: each round runs both ways at both sizes, the order alternating.
    std::map<int, std::vector<double>> engine, direct, ratio;
    std::map<int, int> pages;
    const QString pdf = folder + QStringLiteral("/salida.pdf");
    auto time = [&](auto&& run) {
        QElapsedTimer timer;
        timer.start();
        run();
        return timer.nsecsElapsed() / 1e9;
    };
    for (int round = 0; round <= rounds; ++round) {
        for (int rows : {5000, 50000}) {
            double e = 0, d = 0;
            int enginePages = 0, directPages = 0;
            auto runEngine = [&] { e = time([&] { enginePages = engineToPdf(folder, rows, pdf); }); };
            auto runDirect = [&] { d = time([&] { directPages = directToPdf(folder, rows, pdf); }); };
            if (round % 2) {
                runDirect();
                runEngine();
            } else {
                runEngine();
                runDirect();
            }
            if (enginePages != directPages)
                std::printf("aviso: %d filas, el motor hizo %d páginas y el dibujo directo %d\n", rows, enginePages,
                            directPages);
            if (round == 0)
                continue;  // warming up
            engine[rows].push_back(e);
            direct[rows].push_back(d);
            ratio[rows].push_back(e / d);
            pages[rows] = enginePages;
        }
    }
    std::printf("Listado agrupado con sumas a PDF, %d rondas intercaladas\n", rounds);
    for (int rows : {5000, 50000}) {
        const auto& r = ratio[rows];
        const double e = median(engine[rows]), d = median(direct[rows]);
        std::printf("  %6d filas, %5d páginas: motor %.3f s (%.0f páginas/s), directo %.3f s (%.0f páginas/s); "
                    "motor/directo mín %.2f mediana %.2f máx %.2f (objetivo: a lo más %.2f)\n",
                    rows, pages[rows], e, pages[rows] / e, d, pages[rows] / d, *std::min_element(r.begin(), r.end()),
                    median(r), *std::max_element(r.begin(), r.end()), ratioAim.at(rows));
        aim(median(r) <= ratioAim.at(rows), "motor/directo");
    }
    const double growth = median(engine[50000]) / median(engine[5000]);
    // The direct drawing's growth beside it: what the PDF writer itself adds for ten times the pages.
    std::printf("  motor 50.000 / 5.000 filas: %.2f (objetivo: a lo más %.0f); dibujo directo %.2f\n", growth, growthAim,
                median(direct[50000]) / median(direct[5000]));
    aim(growth <= growthAim, "crecimiento lineal");

    std::printf("Memoria máxima, cada caso en su propio proceso\n");
    for (int rows : {5000, 50000}) {
        const ChildResult e = child(QStringLiteral("motor"), folder, rows), d = child(QStringLiteral("directo"), folder, rows);
        std::printf("  %6d filas a PDF: motor %.1f MB, directo %.1f MB\n", rows, e.peakKb / 1024.0, d.peakKb / 1024.0);
    }
    const ChildResult rowsSmall = child(QStringLiteral("filas"), folder, fewRows), rowsLarge = child(QStringLiteral("filas"), folder, manyRows);
    const double furtherRows = (rowsLarge.peakKb - rowsSmall.peakKb) / 1024.0;
    std::printf("  las filas mismas: %d %.1f MB, %d %.1f MB (las %d más: %.1f MB)\n", fewRows, rowsSmall.peakKb / 1024.0,
                manyRows, rowsLarge.peakKb / 1024.0, manyRows - fewRows, furtherRows);
    for (const char* what : {"motor", "vista"}) {
        // Three runs of each size, each in a process of its own, the two sizes in turns, the
        // medians compared: the work is linear (the pages drawn) but for the rows' sort, so the
        // growth is about 10, and a busy moment of the machine in a single run of either moved it
        // by a tenth. The memory is the first run's of each.
        ChildResult small, large;
        const auto run = [&](int rows, ChildResult& first) {
            return [&, rows] {
                const ChildResult r = child(QString::fromLatin1(what), folder, rows);
                if (first.peakKb == 0)
                    first = r;
                return r.seconds;
            };
        };
        const kalmeo::bench::Growth times = kalmeo::bench::growthInTurns(run(fewRows, small), run(manyRows, large));
        const double limit = 1.3 * small.peakKb / 1024.0 + furtherRows;
        const double smallSeconds = times.small, largeSeconds = times.large;
        std::printf("  %s, %d filas: %.1f MB en %.2f s; %d filas: %.1f MB en %.2f s (objetivo: a lo más %.1f MB; "
                    "tiempo x%.2f, mediana de tres, objetivo a lo más %.0f)\n",
                    qstrcmp(what, "motor") == 0 ? "PDF" : "vista previa recorrida", fewRows, small.peakKb / 1024.0,
                    smallSeconds, manyRows, large.peakKb / 1024.0, largeSeconds, limit, largeSeconds / smallSeconds,
                    growthAim);
        aim(large.peakKb > 0 && large.peakKb / 1024.0 <= limit, "memoria");
        aim(smallSeconds > 0 && largeSeconds / smallSeconds <= growthAim, "tiempo lineal");
    }

    kalmeo::common::loginState().RutaApp = folder;
    const double seconds = stageGridRows();
    const double copyAim = kalmeo::bench::timeAim(0.5);
    std::printf("CopiaGrillaTemporal, %d filas en una transacción: %.3f s (objetivo: menos de %.1f s)\n", kGridRows, seconds,
                copyAim);
    aim(seconds < copyAim, "copia de la grilla");
    return missed ? 1 : 0;
}
