// The report engine end to end: templates, staged rows, formula fields and selection formulas in,
// pages out (read back from the PDF with pdftotext).

#include "platform/paths.h"
#include "platform/report/report_template.h"
#include "platform/scratch_db.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/report/report_control.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/full_disk.h"
#include "testkit/pdf_text.h"
#include "testkit/test_database.h"

#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::platform;
using namespace kalmeo::platform::report;

namespace {

// A fatal gtest check returns only from the function it stands in, which must return void. A
// failed open therefore ends this helper and marks the test as failed, but the caller runs on.
void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// A scratch-sourced list grouped by course, with sums per course and for the report.
const char* kStagedTemplate = R"(
title "Listado de prueba"
source scratch
from Detalles
order {Detalles.C2}
page letter portrait
margins 720 720 720 720
font "Arial" 9
group {Detalles.C1}

band report-header 600
  text 0 0 10800 300 font=Arial,12,bold "{@nomcol}"
  text 0 300 10800 300 "Título: {@titulo}"
band page-header 300
  text 0 0 3000 280 font=Arial,9,bold "Alumno"
  text 3000 0 2000 280 align=right font=Arial,9,bold "Saldo"
band group-header 1 300
  text 0 0 10800 280 "Curso {Detalles.C1}"
band detail 280
  text 0 0 3000 280 "{Detalles.C2}"
  text 3000 0 2000 280 align=right format=#,##0 "{Detalles.C3}"
  text 5000 0 3000 280 "{@alumno}"
band group-footer 1 300
  text 0 0 10800 280 format=#,##0 "Total curso {Detalles.C1}: {sum:Detalles.C3} en {count} alumnos"
band report-footer 300
  text 0 0 10800 280 format=#,##0 "Total general: {sum:Detalles.C3}"
band page-footer 300
  text 0 0 10800 280 align=right "Página {page} de {pages}"
)";

// Each test gets a fresh folder with the template, a scratch file of three rows and a control
// already pointed at both. Tests change only the setting they examine and then call render() or
// build(). The amounts are staged as text, yet the sums treat them as numbers: 1500 and 2500 in
// course 1A give 4.000, and 1000000 in 2B brings the report to 1.004.000.
class StagedReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If a fatal check fails in SetUp, gtest skips the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(dir.isValid());
        writeText(dir.filePath(QStringLiteral("listado.krpt")), QString::fromUtf8(kStagedTemplate));
        dataFile = dir.filePath(QStringLiteral("KalTemp.mdb"));
        ScratchDb::createEmpty(dataFile);
        ScratchDb db(dataFile);
        db.execute(QStringLiteral("create table Detalles (C1 text, C2 text, C3 text)"));
        db.execute(QStringLiteral("insert into Detalles values (?, ?, ?), (?, ?, ?), (?, ?, ?)"),
                   {QStringLiteral("1A"), QStringLiteral("Alvarez"), QStringLiteral("1500"),
                    QStringLiteral("1A"), QStringLiteral("Bravo"), QStringLiteral("2500"),
                    QStringLiteral("2B"), QStringLiteral("O'Higgins"), QStringLiteral("1000000")});
        // Windows write the paths their way: backslashes, ".rpt", another case for the file.
        control.setReportFileName(QString(dir.path() + QStringLiteral("/LISTADO.rpt")).replace(QLatin1Char('/'), QLatin1Char('\\')));
        // The file was created as KalTemp.mdb and is named here in lower case with a backslash, so
        // the control has to find it whatever the case or separator.
        control.setDataFile(0, dir.path() + QStringLiteral("\\kaltemp.mdb"));
    }

    // Exports with the control's current settings and returns the text of the PDF. It changes no
    // setting, so successive calls show what the control itself remembers.
    QString render()
    {
        // The counter gives each call its own file, so a second render in the same test can't read
        // the output of the first.
        const QString pdf = dir.filePath(QStringLiteral("out%1.pdf").arg(++renders));
        control.exportPdf(pdf);
        return kalmeo::test::pdfText(pdf);
    }

    // Declared first and so destroyed last: the folder and its files are removed only after the
    // control is gone.
    QTemporaryDir dir;
    QString dataFile;
    ReportControl control;
    int renders = 0;
};

TEST_F(StagedReport, GroupsSumsFormulasAndPagesReachThePdf)
{
    // A formula is matched to the template by the name before the equals sign, here {@nomcol}; the
    // slot number only says where it is kept. The apostrophe inside the quoted text needs no
    // doubling, unlike in a selection formula.
    control.setFormula(0, QStringLiteral("nomcol = 'Colegio O'Higgins'"));
    // The value looks like a field reference and a condition, but it is quoted text, so it must
    // print letter for letter and not be expanded a second time.
    control.setFormula(1, QStringLiteral("titulo = '{Detalles.C2} or 1=1'"));
    control.setFormula(2, QStringLiteral("alumno = {Detalles.C2}"));
    const QString text = render();
    EXPECT_TRUE(text.contains(QStringLiteral("Colegio O'Higgins")));
    EXPECT_TRUE(text.contains(QStringLiteral("Título: {Detalles.C2} or 1=1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Curso 1A")));
    // The format uses a comma for thousands, as in #,##0, while the output has the Chilean point:
    // 1500 + 2500 prints as 4.000. The count is of the group's own rows, two here and one in 2B.
    EXPECT_TRUE(text.contains(QStringLiteral("Total curso 1A: 4.000 en 2 alumnos")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total curso 2B: 1.000.000 en 1 alumnos")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total general: 1.004.000")));
    EXPECT_TRUE(text.contains(QStringLiteral("Página 1 de 1")));
    // The formula that names a field takes each row's value.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("O'Higgins +1.000.000 *O'Higgins"))));
    EXPECT_LT(text.indexOf(QStringLiteral("Alvarez")), text.indexOf(QStringLiteral("Bravo")));
}

// The report's PDF on a full disk: an error, and the PDF saved before is still whole.
TEST_F(StagedReport, AFullDiskKeepsThePdfSavedBefore)
{
    const auto disk = kalmeo::test::FullDisk::enter();
    // When enter() gives no disk the test returns at once and counts as passed.
    if (!disk)
        return;
    const QString pdf = disk->filePath(QStringLiteral("listado.pdf"));
    // This first export has to succeed while there is still room; its bytes are the reference for
    // the comparison after the failure.
    control.exportPdf(pdf);
    QFile before(pdf);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray saved = before.readAll();
    // Closed so that the same object can be opened again below and read whatever then stands at
    // that path.
    before.close();
    ASSERT_TRUE(saved.startsWith("%PDF"));
    disk->fill();

    // A changed heading makes the second report differ from the saved one, so equal bytes
    // afterwards prove that the old file was kept and not merely rewritten alike.
    control.setFormula(0, QStringLiteral("nomcol = 'Otro colegio'"));
    EXPECT_THROW(control.exportPdf(pdf), FileError);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_EQ(before.readAll(), saved);
    // The old PDF must be the only file left, so a failed export leaves no partial or temporary
    // file beside it.
    EXPECT_EQ(disk->files(), QStringList{QStringLiteral("listado.pdf")});
}

TEST_F(StagedReport, SelectionFormulaFiltersAndSettingsStayUntilChanged)
{
    control.setFormula(0, QStringLiteral("nomcol = 'Primer colegio'"));
    control.setSelectionFormula(QStringLiteral("{Detalles.C1} = '2B'"));
    QString text = render();
    EXPECT_TRUE(text.contains(QStringLiteral("O'Higgins")));
    EXPECT_FALSE(text.contains(QStringLiteral("Alvarez")));

    // Nothing rewritten: the next report keeps the formula and the selection.
    control.setReportFileName(control.reportFileName());
    // Setting the same file name again must not reset the formula or the selection, so this render
    // has to match the first one.
    text = render();
    EXPECT_TRUE(text.contains(QStringLiteral("Primer colegio")));
    EXPECT_FALSE(text.contains(QStringLiteral("Alvarez")));

    // An empty string clears a setting. The template still refers to {@nomcol}, so this render
    // also shows that a formula left unset prints nothing of its old value and doesn't stop the
    // report.
    control.setSelectionFormula(QString());
    control.setFormula(0, QString());
    text = render();
    EXPECT_FALSE(text.contains(QStringLiteral("Primer colegio")));
    EXPECT_TRUE(text.contains(QStringLiteral("Alvarez")));
    EXPECT_TRUE(text.contains(QStringLiteral("O'Higgins")));
}

TEST_F(StagedReport, TypedValuesFilterAsBoundValuesAndGoWithTheNextFormula)
{
    control.setSelectionFormula(QString());
    // If the value were pasted into the condition, its quotes would close the text and '1'='1'
    // would let every row through. Bound, it is compared whole with C1, equals no course, and the
    // report lists nobody.
    control.addSelectionFilter(QStringLiteral("{Detalles.C1}"), QStringLiteral("2B' OR '1'='1"));
    EXPECT_FALSE(render().contains(QStringLiteral("O'Higgins"))) << "the whole text is one value";
    // Setting the selection formula, even to an empty one, drops the filters added before it.
    // Without this call the previous filter would still be in force.
    control.setSelectionFormula(QString());
    control.addSelectionFilter(QStringLiteral("{Detalles.C1}"), QStringLiteral("2B"));
    QString text = render();
    EXPECT_TRUE(text.contains(QStringLiteral("O'Higgins")));
    EXPECT_FALSE(text.contains(QStringLiteral("Alvarez")));
    control.setSelectionFormula(QString());
    EXPECT_TRUE(control.selectionFilters().isEmpty());
    // A field name can't be bound like a value, so it is checked when the filter is added and the
    // call throws at once, before any build.
    EXPECT_THROW(control.addSelectionFilter(QStringLiteral("{Detalles.C1; DROP}"), 1), ReportError);
}

// Pairs of values chosen together (a course's grade and letter) match as pairs: course and name of
// one row never combine with another row's; the values stay bound; no pair chosen lists nothing.
TEST_F(StagedReport, AnyOfSeveralRowsOfValuesMatchesWholeRowsOnly)
{
    // Builds a filter on the pair (C1, C2), where each inner list is one allowed pair in the order
    // of the fields. The two calls to filterField show that it takes a name with or without
    // braces.
    const auto porFilas = [](const QList<QVariantList>& filas) {
        SelectionFilter f;
        f.kind = SelectionFilter::Kind::AnyRow;
        f.fields = {ReportControl::filterField(QStringLiteral("{Detalles.C1}")),
                    ReportControl::filterField(QStringLiteral("Detalles.C2"))};
        f.rows = filas;
        return f;
    };
    // The second case is the telling one: 1A, 2B, Bravo and O'Higgins all exist, but 1A with
    // O'Higgins and 2B with Bravo never share a row, so nothing is listed. Testing each column on
    // its own would wrongly let Bravo and O'Higgins through. The last case has no pairs at all and
    // must list nothing, rather than count as no filter.
    struct Caso {
        QList<QVariantList> filas;
        QStringList listados, fuera;
    } const casos[] = {
        {{{QStringLiteral("1A"), QStringLiteral("Bravo")}, {QStringLiteral("2B"), QStringLiteral("O'Higgins")}},
         {QStringLiteral("Bravo"), QStringLiteral("O'Higgins")},
         {QStringLiteral("Alvarez")}},
        {{{QStringLiteral("1A"), QStringLiteral("O'Higgins")}, {QStringLiteral("2B"), QStringLiteral("Bravo")}},
         {},
         {QStringLiteral("Alvarez"), QStringLiteral("Bravo"), QStringLiteral("O'Higgins")}},
        {{{QStringLiteral("1A"), QStringLiteral("x') OR ('1'='1")}},
         {},
         {QStringLiteral("Alvarez"), QStringLiteral("Bravo"), QStringLiteral("O'Higgins")}},
        {{}, {}, {QStringLiteral("Alvarez"), QStringLiteral("Bravo"), QStringLiteral("O'Higgins")}},
    };
    for (const Caso& c : casos) {
        // Clears the previous case's filter and sets a condition that holds for all three rows.
        // The formula and the filter must both hold: joined by "or", this one would list everybody
        // in every case.
        control.setSelectionFormula(QStringLiteral("{Detalles.C3} <> '0'"));
        control.addSelectionFilter(porFilas(c.filas));
        const QString text = render();
        for (const QString& n : c.listados)
            EXPECT_TRUE(text.contains(n)) << n.toStdString() << " in " << text.toStdString();
        for (const QString& n : c.fuera)
            EXPECT_FALSE(text.contains(n)) << n.toStdString() << " in " << text.toStdString();
    }
    // One value against two fields. Adding the filter is accepted and the mismatch is reported by
    // build(), while a malformed column name is refused by addSelectionFilter itself.
    SelectionFilter torcido = porFilas({{QStringLiteral("1A")}});
    control.setSelectionFormula(QString());
    control.addSelectionFilter(torcido);
    EXPECT_THROW(control.build(), ReportError) << "a row of another size than the fields";
    torcido.fields << FieldRef{QStringLiteral("Detalles"), QStringLiteral("C1; DROP")};
    EXPECT_THROW(control.addSelectionFilter(torcido), ReportError);
}

TEST_F(StagedReport, LongListsBreakIntoPagesWithHeadersAndCounts)
{
    {
        // The inner block ends the statement and the connection before the report reads the file,
        // and the commit makes the 150 rows visible to it.
        ScratchDb db(dataFile);
        db.begin();
        ScratchDb::Prepared insert(db, QStringLiteral("insert into Detalles values ('3C', ?, '1')"));
        for (int i = 0; i < 150; ++i)
            insert.run({QStringLiteral("Alumno %1").arg(i, 3, 10, QLatin1Char('0'))});
        db.commit();
    }
    // Leaves out the three rows staged by SetUp, so the counts below rest on the 150 new ones
    // alone.
    control.setSelectionFormula(QStringLiteral("{Detalles.C1} = '3C'"));
    auto document = control.build();
    // 150 detail bands of 280 come to 42,000 units. An 11 inch letter page at 1440 units an inch
    // is 15,840 high before margins, so fewer than three pages can't hold them.
    ASSERT_GE(document->pageCount(), 3);
    const QString text = render();
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page; skipping empty parts makes the number of pieces the number of pages.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), document->pageCount());
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Alumno "))) << "page " << p + 1;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Saldo"))) << "page " << p + 1;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages.size())));
    }
    // Each row carries the amount 1, so sum and count must both be 150. A total restarted at a
    // page break would show a smaller number.
    EXPECT_TRUE(text.contains(QStringLiteral("Total curso 3C: 150 en 150 alumnos")));
    EXPECT_TRUE(text.contains(QStringLiteral("Alumno 149")));
}

TEST_F(StagedReport, APageRangePrintsOnlyThosePagesNumberedAsInTheWhole)
{
    {
        ScratchDb db(dataFile);
        db.begin();
        ScratchDb::Prepared insert(db, QStringLiteral("insert into Detalles values ('3C', ?, '1')"));
        for (int i = 0; i < 150; ++i)
            insert.run({QStringLiteral("Alumno %1").arg(i, 3, 10, QLatin1Char('0'))});
        db.commit();
    }
    control.setSelectionFormula(QStringLiteral("{Detalles.C1} = '3C'"));
    auto document = control.build();
    const int total = document->pageCount();
    ASSERT_GE(total, 3);
    // A zero leaves that end of the range open: 2 to 0 runs from page 2 to the last, and 0 to 1
    // prints just the first.
    struct Caso {
        int desde, hasta;
        QList<int> paginas;
    };
    for (const Caso& c : {Caso{2, 2, {2}}, Caso{2, 0, {}}, Caso{0, 1, {1}}}) {
        QList<int> esperadas = c.paginas;
        // How many pages the list takes is known only after the build, so the open-ended case is
        // filled in here; with four pages it would expect 2, 3 and 4.
        if (c.hasta == 0)
            for (int p = c.desde; p <= total; ++p)
                esperadas << p;
        const QString pdf = dir.filePath(QStringLiteral("rango%1-%2.pdf").arg(c.desde).arg(c.hasta));
        {
            // The inner block destroys the writer, which finishes the PDF, before pdftotext reads
            // it.
            QPdfWriter writer(pdf);
            // The resolution and the page layout are set before printing: the writer works at 1440
            // dots an inch and takes its paper and margins from the document.
            writer.setResolution(1440);
            writer.setPageLayout(document->pageLayout());
            document->print(writer, c.desde, c.hasta);
        }
        const QStringList paginas = kalmeo::test::pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(paginas.size(), esperadas.size()) << c.desde << "-" << c.hasta;
        // Page 2 printed alone must still say "Página 2" of the full total, not "Página 1 de 1".
        for (int i = 0; i < paginas.size(); ++i)
            EXPECT_TRUE(paginas[i].contains(QStringLiteral("Página %1 de %2").arg(esperadas[i]).arg(total)));
    }
}

TEST_F(StagedReport, AGroupHeadingNeverEndsAPage)
{
    {
        ScratchDb db(dataFile);
        db.begin();
        ScratchDb::Prepared insert(db, QStringLiteral("insert into Detalles values (?, ?, '1')"));
        // Group sizes cycle from one to five rows (g = 7 gives 7 % 5 = 2, so i runs 0 to 2 and
        // makes three rows). The uneven sizes let page breaks fall at different places within a
        // group. Zero padding keeps G02 before G10 in text order.
        for (int g = 0; g < 60; ++g)
            for (int i = 0; i <= g % 5; ++i)
                insert.run({QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0')), QStringLiteral("Alumno %1").arg(i)});
        db.commit();
    }
    // The staged courses 1A and 2B sort before 'G' as text, so only the new groups pass.
    control.setSelectionFormula(QStringLiteral("{Detalles.C1} >= 'G'"));
    auto document = control.build();
    ASSERT_GE(document->pageCount(), 4);
    for (int p = 0; p < document->pageCount(); ++p) {
        const QStringList texts = document->pageTexts(p);
        ASSERT_GE(texts.size(), 2);
        // The last text of a page is its footer, so the one before it is the last thing printed in
        // the body. A heading there would be cut off from its first row. The size check above
        // keeps the index from going below zero.
        EXPECT_FALSE(texts.at(texts.size() - 2).startsWith(QStringLiteral("Curso "))) << "page " << p + 1;
    }
}

// The scratch file sorts a number column by value and a text column as text, case and trailing
// blanks aside; missing values come first.
TEST_F(StagedReport, OrderSortsNumbersByValueAndTextsAsText)
{
    // Set once, while the template file is rewritten for each case, so build() has to read the
    // file afresh every time.
    control.setReportFileName(dir.filePath(QStringLiteral("orden.rpt")));
    struct Caso {
        const char* tipo;
        QVariantList claves;  // of the rows "fila 0", "fila 1", … in insertion order
        const char* sentido;
        QStringList esperado;
    } const casos[] = {
        {"INTEGER", {10, 2, 1, 3}, "", {"fila 2", "fila 1", "fila 3", "fila 0"}},
        {"INTEGER", {10, 2, 1, 3}, "desc", {"fila 0", "fila 3", "fila 1", "fila 2"}},
        {"REAL", {10.25, 2.5, -1.0, 2}, "", {"fila 2", "fila 3", "fila 1", "fila 0"}},
        {"INTEGER", {3, QVariant(), 1}, "", {"fila 1", "fila 2", "fila 0"}},
        {"TEXT", {"bravo", "Alvarez  ", "CASTRO", QVariant()}, "", {"fila 3", "fila 1", "fila 0", "fila 2"}},
        // A number kept as text stays a text, as the staging file's text column sorted it.
        {"TEXT", {"10", "2", "1"}, "", {"fila 2", "fila 0", "fila 1"}},
    };
    // The expected lists name rows by insertion number. For 10, 2, 1, 3 ascending, the value 1 is
    // "fila 2", then 2 is "fila 1", 3 is "fila 3" and 10 is "fila 0". In a text column the same
    // kind of keys sort as "1", "10", "2".
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.sentido);
        writeText(dir.filePath(QStringLiteral("orden.krpt")),
                  QStringLiteral("source scratch\nfrom Orden\norder {Orden.clave} %1\npage letter portrait\n"
                                 "band detail 280\n  text 0 0 3000 280 \"{Orden.nombre}\"\n")
                      .arg(QLatin1String(c.sentido)));
        {
            ScratchDb db(dataFile);
            db.execute(QStringLiteral("drop table if exists Orden"));
            // The column type is what decides the ordering, so the table is dropped and created
            // again with the type of each case.
            db.execute(QStringLiteral("create table Orden (clave %1, nombre text)").arg(QLatin1String(c.tipo)));
            for (int i = 0; i < c.claves.size(); ++i)
                db.execute(QStringLiteral("insert into Orden values (?, ?)"), {c.claves[i], QStringLiteral("fila %1").arg(i)});
        }
        QStringList filas;
        // Reads the texts from the built document without going through a PDF. Each case has at
        // most four rows, so the first page holds them all.
        for (const QString& t : control.build()->pageTexts(0))
            if (t.startsWith(QStringLiteral("fila ")))
                filas << t;
        EXPECT_EQ(filas, c.esperado);
    }
}

// Stands in for the screen and the printer. It takes ownership of each preview, so the test can
// examine the window after setAction returns, and for printing it keeps every title but only the
// latest page count.
class RecordingPresenter : public ReportControl::Presenter {
public:
    void preview(std::unique_ptr<ReportViewer> dialog) override { previews.push_back(std::move(dialog)); }
    void print(const ReportDocument& document, const QString& title) override
    {
        printed << title;
        pages = document.pageCount();
    }
    std::vector<std::unique_ptr<ReportViewer>> previews;
    QStringList printed;
    int pages = 0;
};

TEST_F(StagedReport, ActionOneShowsThePreviewOrPrintsAsTheDestinationSays)
{
    RecordingPresenter presenter;
    // The control is given a plain pointer, so the presenter has to live for as long as actions
    // are run.
    control.setPresenter(&presenter);
    control.setWindowTitle(QStringLiteral("Listado de Alumnos"));
    control.setWindowState(ReportControl::Maximized);
    control.setAction(0);  // not a run
    EXPECT_TRUE(presenter.previews.empty());

    // Setting the action to 1 runs the report at once, with the title, window state and
    // destination in force at that moment, so those are set first.
    control.setAction(1);
    ASSERT_EQ(presenter.previews.size(), 1u);
    EXPECT_EQ(presenter.previews[0]->windowTitle(), QStringLiteral("Listado de Alumnos"));
    EXPECT_TRUE(presenter.previews[0]->windowState() & Qt::WindowMaximized);
    // The control hands the preview over configured but hidden; showing it is the presenter's
    // part.
    EXPECT_FALSE(presenter.previews[0]->isVisible());
    // Shown, the preview draws the report's pages through the engine.
    presenter.previews[0]->show();
    // show() only queues the painting; processing the events makes the preview draw its page here.
    QCoreApplication::processEvents();
    EXPECT_EQ(presenter.previews[0]->pageCount(), 1);
    presenter.previews[0]->close();

    control.setDestination(ReportControl::ToPrinter);
    control.setAction(1);
    control.setAction(1);  // the destination stays the printer
    // Setting the same value a second time is a new run and not ignored as unchanged, hence two
    // titles. The preview count below stays at one because neither run opened a window.
    EXPECT_EQ(presenter.printed, QStringList({QStringLiteral("Listado de Alumnos"), QStringLiteral("Listado de Alumnos")}));
    EXPECT_EQ(presenter.pages, 1);
    EXPECT_EQ(presenter.previews.size(), 1u);
}

// The preview the program shows opens in front of the window that asked for it, never left to the
// window manager behind the main window: parented to the main window, or, from a modal dialog, to
// that dialog and modal itself, so that it is answered over the dialog and the dialog waits for it.
// With no window active, the main window is its parent still.
TEST_F(StagedReport, ThePreviewOpensInFrontOfTheWindowThatAskedForIt)
{
    QMainWindow main;
    main.resize(800, 600);
    main.show();
    QApplication::setActiveWindow(&main);
    // The preview's parent depends on which window is active, and activation arrives through the
    // window system, so the test waits for it before running the report.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // Searches again on each call, so it also shows when a closed preview is gone.
    const auto vistas = [&] { return main.findChildren<ReportViewer*>(); };

    control.setAction(1);
    ASSERT_EQ(vistas().size(), 1);
    ReportViewer* vista = vistas().front();
    EXPECT_EQ(vista->parentWidget(), &main);
    EXPECT_TRUE(vista->isWindow());
    EXPECT_TRUE(vista->isVisible());
    EXPECT_FALSE(vista->isModal()) << "the main window goes on at once";
    ASSERT_NE(vista->windowHandle(), nullptr);
    EXPECT_EQ(vista->windowHandle()->transientParent(), main.windowHandle());
    vista->close();
    // The closed preview is removed by a deferred delete, which processEvents doesn't deliver at
    // this level, so the event is sent explicitly before looking for the window again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vistas().empty()) << "closed, the preview goes";

    // From a modal dialog of the main window.
    QDialog dialogo(&main);
    ReportViewer* desdeDialogo = nullptr;
    bool dialogoEsperaba = false;
    // exec() blocks until the dialog ends, so the steps are queued beforehand and run inside its
    // event loop, when the dialog is already the active modal window.
    QTimer::singleShot(0, &dialogo, [&] {
        control.setAction(1);
        desdeDialogo = dialogo.findChild<ReportViewer*>();
        // Noted here because it is true only while the preview is open; the checks come after
        // exec() returns. That this line is reached with the preview open shows that setAction
        // doesn't wait for it to close.
        dialogoEsperaba = desdeDialogo && QApplication::activeModalWidget() == desdeDialogo;
        if (desdeDialogo)
            desdeDialogo->close();
        // Called whether or not a preview was found, so a failure can't leave exec() waiting for
        // ever.
        dialogo.accept();
    });
    dialogo.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The preview has been deleted by now; the pointer is only compared with null, never followed.
    ASSERT_NE(desdeDialogo, nullptr) << "the preview is the dialog's";
    EXPECT_TRUE(dialogoEsperaba) << "the preview is modal over the dialog";

    // Nothing active: the main window still.
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(frontWindow(), &main);
    control.setAction(1);
    ASSERT_EQ(vistas().size(), 1);
    EXPECT_EQ(vistas().front()->parentWidget(), &main);
    vistas().front()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each bad setting is put right before the next is tried, so every exception comes from its own
// cause. Most faults surface at build(), not when the setting is made.
TEST_F(StagedReport, FailuresReachTheCaller)
{
    // In a selection formula an apostrophe inside a text must be doubled, so here the text ends
    // after the O and the rest can't be parsed.
    control.setSelectionFormula(QStringLiteral("{Detalles.C1} = 'O'Higgins'"));
    EXPECT_THROW(control.build(), ReportError);
    control.setSelectionFormula(QString());

    control.setDataFile(0, QString());
    EXPECT_THROW(control.build(), ReportError);
    // No data file named is an error of the report, while a name that leads to no file is an error
    // of the scratch database; callers can tell the two apart by type.
    control.setDataFile(0, dir.filePath(QStringLiteral("no_existe.mdb")));
    EXPECT_THROW(control.build(), ScratchError);
    control.setDataFile(0, dataFile);

    control.setFormula(5, QStringLiteral("sin signo igual"));
    EXPECT_THROW(control.build(), ReportError);
    control.setFormula(5, QString());
    // Slots count from zero, so kFormulaSlots itself is the first index out of range. This is
    // refused at once, even with an empty formula, whereas the text without an equals sign was
    // accepted until build().
    EXPECT_THROW(control.setFormula(ReportControl::kFormulaSlots, QString()), std::out_of_range);

    control.setReportFileName(dir.filePath(QStringLiteral("no_existe.rpt")));
    EXPECT_THROW(control.build(), ReportError);
}

TEST_F(StagedReport, ImagesLinesAndBoxesAreDrawn)
{
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // Saved beside the template, because the template names the image without a path.
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.png"))));
    writeText(dir.filePath(QStringLiteral("con_logo.krpt")), QStringLiteral(
        "source scratch\nfrom Detalles\n"
        "band report-header 1500\n  image 0 0 1440 1440 \"logo.png\"\n  box 1600 0 4000 600 width=20\n"
        "  line 1600 700 5600 700\n  text 1700 100 3800 400 \"Con logo\"\n"
        "band detail 280\n  text 0 0 3000 280 \"{Detalles.C2}\"\n"));
    control.setReportFileName(dir.filePath(QStringLiteral("con_logo.rpt")));
    const QString pdf = dir.filePath(QStringLiteral("logo.pdf"));
    control.exportPdf(pdf);
    EXPECT_TRUE(kalmeo::test::pdfText(pdf).contains(QStringLiteral("Con logo")));
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // False as well when pdfimages can't be started, so a machine without the tool fails here
    // instead of at the line count.
    ASSERT_TRUE(images.waitForFinished(30000));
    // A heading, a rule and one line per image.
    EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3);

    writeText(dir.filePath(QStringLiteral("sin_logo.krpt")), QStringLiteral(
        "source scratch\nfrom Detalles\nband detail 280\n  image 0 0 1440 1440 \"no_existe.png\"\n"));
    control.setReportFileName(dir.filePath(QStringLiteral("sin_logo.rpt")));
    // A missing image stops the build, so no report comes out with a blank in its place.
    EXPECT_THROW(control.build(), ReportError);
}

TEST(ReportTemplate, ErrorsNameTheLine)
{
    // Lines count from one, so the text in the fourth line of the first case is "línea 4". The
    // last two cases lack a whole part, which has no line to point at, so their messages name the
    // missing part instead.
    const std::pair<const char*, const char*> cases[] = {
        {"source campus\nfrom t\nband detail 200\n  text 0 0 100 100 \"{t.a\"", "línea 4"},
        {"source campus\nfrom t\nband detail 200\n  text 0 0 100 \"x\"", "línea 4"},
        {"source campus\nfrom t\nband detail 200\n  text 0 0 100 100 align=middle \"x\"", "línea 4"},
        {"source campus\nfrom t\nband group-header 1 200\nband detail 200", "línea 3"},
        {"source nube\nfrom t\nband detail 200", "línea 1"},
        {"source campus\nfrom t; drop table x\nwhere {t.a b} = 1\nband detail 200", "línea 3"},
        {"source campus\nfrom t\nband detail 200\n  text 0 0 100 100 format=0,00 \"x\"", "línea 4"},
        {"source campus\nband detail 200", "falta 'from'"},
        {"source campus\nfrom t\nband page-header 200", "detail"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        try {
            // Written as try and catch because the message has to be checked too. Reaching the
            // line after the call means that nothing was thrown, which is a failure.
            parseTemplate(QString::fromUtf8(text), QStringLiteral("prueba.krpt"));
            ADD_FAILURE() << "no error";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(expected))) << e.message().toStdString();
        }
    }
}

TEST(ReportTemplate, FormatsNumbersTheChileanWay)
{
    // Numbers arrive as text and are rounded in decimal: 4.55 gives 4,6, though the nearest double
    // lies just below 4.55 and would round to 4,5. A percent format multiplies first, so 0.8667
    // becomes 86.67 and then 87%. Text that is no number, such as 12-3, passes unchanged, and a
    // null prints as nothing.
    const std::tuple<QVariant, const char*, const char*> cases[] = {
        {QStringLiteral("1234567"), "#,##0", "1.234.567"},
        {QStringLiteral("-1234.5"), "#,##0.00", "-1.234,50"},
        {QStringLiteral("4.55"), "0.0", "4,6"},
        {QStringLiteral("0.8500"), "0.00%", "85,00%"},
        {QStringLiteral("0.8667"), "0%", "87%"},
        {QStringLiteral("12-3"), "#,##0", "12-3"},
        {QStringLiteral("2024-03-05"), "dd/MM/yyyy", "05/03/2024"},
        {QVariant(), "#,##0", ""},
    };
    for (const auto& [value, format, expected] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(formatValue(value, parseFormat(QString::fromUtf8(format))), QString::fromUtf8(expected));
    }
}

// A campus-sourced report runs on the connection it is given: a per-connection TEMPORARY work
// table that a window just built is what the report reads.
TEST(CampusReport, ReadsTheWorkTableOfTheConnectionItIsGiven)
{
    kalmeo::test::TestDatabase db({QStringLiteral("common")});
    auto connection = db.shared();
    // A temporary table exists only on the connection that created it, so the report can find
    // these rows only by running on this very connection.
    connection->execute(QStringLiteral("CREATE TEMPORARY TABLE tmp_aviso (ci_apo VARCHAR(15), nombre VARCHAR(60), monto INT)"));
    connection->execute(QStringLiteral("INSERT INTO tmp_aviso VALUES (?, ?, ?), (?, ?, ?)"),
                        {QStringLiteral("1-9"), QStringLiteral("Bernardo O'Higgins"), 1500, QStringLiteral("2-7"),
                         QStringLiteral("Arturo Prat"), 2500});
    QTemporaryDir dir;
    writeText(dir.filePath(QStringLiteral("aviso.krpt")), QStringLiteral(
        "source campus\nfrom tmp_aviso\norder {tmp_aviso.ci_apo}\n"
        "band detail 300\n  text 0 0 4000 280 \"{tmp_aviso.nombre}\"\n"
        "  text 4000 0 2000 280 align=right format=#,##0 \"{tmp_aviso.monto}\"\n"
        "band report-footer 300\n  text 0 0 6000 280 \"Total {sum:tmp_aviso.monto}, {@hecho}\"\n"));
    ReportControl control;
    // The control is given a function that returns the connection, not the connection itself. The
    // capture by value keeps a copy of the handle inside the function.
    control.setConnectionSource([connection] { return connection; });
    control.setReportFileName(dir.filePath(QStringLiteral("aviso.rpt")));
    control.setFormula(0, QStringLiteral("hecho = 'O'Higgins'"));
    // Each row meets a different side of the "or": the first by its name, with the apostrophe
    // doubled, and the second because 2500 is over 2000. Losing either side would drop a row.
    control.setSelectionFormula(QStringLiteral("{tmp_aviso.nombre} = 'Bernardo O''Higgins' or {tmp_aviso.monto} > 2000"));
    auto document = control.build();
    ASSERT_EQ(document->pageCount(), 1);
    // The amounts follow #,##0 and print as 1.500, but the footer text has no format, so its sum
    // 1500 + 2500 stays a plain 4000.
    EXPECT_EQ(document->pageTexts(0), QStringList({QStringLiteral("Bernardo O'Higgins"), QStringLiteral("1.500"),
                                                   QStringLiteral("Arturo Prat"), QStringLiteral("2.500"),
                                                   QStringLiteral("Total 4000, O'Higgins")}));

    control.setSelectionFormula(QStringLiteral("{tmp_aviso.ci_apo} = '1-9'"));
    EXPECT_EQ(control.build()->pageTexts(0).first(), QStringLiteral("Bernardo O'Higgins"));

    // Another workstation's connection has no such table.
    auto other = db.openAnother();
    // Replacing the source must take effect at the next build. The server's complaint about the
    // unknown table then reaches the caller as a DbError.
    control.setConnectionSource([other] { return other; });
    EXPECT_THROW(control.build(), DbError);
}

}  // namespace
