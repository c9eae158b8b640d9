// What templates can ask of the report engine, one small template each, checked in the PDF it
// writes: its words and where they stand, and its pixels where colour and pictures matter.

#include "common/system_folder.h"
#include "platform/report/report_template.h"
#include "platform/scratch_db.h"
#include "platform/ui/printing/recording_surface.h"
#include "platform/ui/report/report_control.h"
#include "platform/ui/report/report_document.h"
#include "platform/ui/report/report_viewer.h"
#include "platform/values.h"
#include "testkit/capturas.h"
#include "testkit/env_scope.h"
#include "testkit/full_disk.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>

using namespace kalmeo::platform;
using namespace kalmeo::platform::report;
using kalmeo::test::PdfWord;

namespace {

// A twip is 1/1440 inch and a point 1/72 inch, so 20 twips make a point. Templates are laid out in
// twips and PDF words are measured in points; 1440 twips, an inch of margin, come out as 72.
constexpr double kPointsPerTwip = 1.0 / 20.0;

// It returns void because the ASSERT macros need that. A failed open ends this helper but not its
// caller: the test goes on, already marked as failed, and the report step then meets a missing
// template.
void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Templates hold accented words such as "máx.", so they are written as UTF-8, whatever the
    // locale of the machine.
    f.write(text.toUtf8());
}

// Words of the PDF that read exactly so, in page order.
std::vector<PdfWord> findWords(const std::vector<PdfWord>& words, const QString& text)
{
    // The comparison is exact, with case and punctuation: "final" does not match "final.". No
    // match gives an empty vector, so most callers assert the size before they index the result.
    std::vector<PdfWord> out;
    for (const PdfWord& w : words)
        if (w.text == text)
            out.push_back(w);
    return out;
}

// Page numbers start at 1, which leaves 0 free to mean the whole document. Words are joined by one
// blank, so a phrase is found with contains() even when it wraps over several lines or spans
// neighbouring fields.
QString allText(const std::vector<PdfWord>& words, int page = 0)
{
    QStringList out;
    for (const PdfWord& w : words)
        if (page == 0 || w.page == page)
            out << w.text;
    return out.join(QLatin1Char(' '));
}

// A report whose rows are staged in a scratch file, as most of the program's reports are.
class Staged : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so the folder, the scratch file and the
    // control are not shared between tests. The file has to exist before stage() opens it, and the
    // control is told of it here once for all the templates a test uses.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        data = dir.filePath(QStringLiteral("KalTemp.mdb"));
        ScratchDb::createEmpty(data);
        control.setDataFile(0, data);
    }

    // Creates the table and fills it. The number of placeholders comes from the first row, so the
    // other rows need as many values as that one. With no rows the table is still created and
    // stays empty.
    void stage(const QString& create, const QList<QVariantList>& rows)
    {
        ScratchDb db(data);
        db.execute(create);
        if (rows.isEmpty())
            return;
        QStringList marks;
        for (qsizetype i = 0; i < rows.first().size(); ++i)
            marks << QStringLiteral("?");
        // The table's name is the third word between blanks: "create table Notas (C1 text)" gives
        // "Notas". A second blank, or none before the parenthesis, would yield a wrong name:
        // "create table Notas(C1 text)" gives "Notas(C1".
        const QString table = create.section(QLatin1Char(' '), 2, 2);
        // The rows go in under one transaction and one prepared statement, with the values bound
        // rather than pasted into the SQL, so quotes, nulls and blobs need no escaping.
        db.begin();
        ScratchDb::Prepared insert(db, QStringLiteral("insert into %1 values (%2)").arg(table, marks.join(QLatin1Char(','))));
        for (const QVariantList& row : rows)
            insert.run(row);
        db.commit();
    }

    // The template is written as name.krpt while the control is given name.rpt, a file that does
    // not exist here: the control has to find the .krpt beside the name it gets. Formulas set on
    // the control earlier stay set, so a test that changes template clears them itself.
    void use(const QString& name, const QString& text)
    {
        writeFile(dir.filePath(name + QStringLiteral(".krpt")), text);
        control.setReportFileName(dir.filePath(name + QStringLiteral(".rpt")));
    }

    // The counter gives informe1.pdf, informe2.pdf and so on, so a second export in the same test
    // does not write over a file already read. Callers that need both words and pixels call this
    // once and read the same file twice.
    QString pdf()
    {
        const QString path = dir.filePath(QStringLiteral("informe%1.pdf").arg(++renders));
        control.exportPdf(path);
        return path;
    }

    // Exports again at each call, so it reflects formulas and templates changed since the last
    // one. Keep the result in a variable when several checks are about the same output.
    std::vector<PdfWord> words() { return kalmeo::test::pdfWords(pdf()); }

    // Members are destroyed in reverse order, so the control goes before the folder that holds its
    // scratch file and templates is removed. Keep this one declared first.
    QTemporaryDir dir;
    QString data;
    ReportControl control;
    int renders = 0;
};

// --- The four faults ---------------------------------------------------------------------------------

// The event history's 248-character action wraps onto a second line that is shown whole, and the
// next event starts below it.
TEST(ReportFaults, WrappedTextGrowsItsBandInsteadOfBeingClipped)
{
    kalmeo::test::TestDatabase db;
    auto cn = db.shared();
    const QString action = QStringLiteral(
        "Cambio de curso solicitado por el apoderado con motivo del traslado de domicilio de la familia a otra comuna "
        "de la region metropolitana, aprobado por la direccion academica tras revisar antecedentes y entrevista final");
    // If the text were short enough for one line, the checks on wrapping below would say nothing;
    // this guards the test's own premise.
    ASSERT_GE(action.size(), 200);
    // The placeholder stands in the first row; the second holds a short action a day later, so
    // there is an event whose position shows whether the first one pushed it down.
    cn->execute(QStringLiteral("INSERT INTO hist_vitacora_alumno (nombre_usuario, Fecha, Hora, ci_alu, accion_realizada) "
                               "VALUES ('Ana', '2026-03-01', '10:00:00', '1-9', ?), ('Ana', '2026-03-02', '11:00:00', '1-9', 'Retiro')"),
                {action});
    ReportControl control;
    control.setConnectionSource([cn] { return cn; });
    // This is the template in the source tree rather than one written by the test, so a change to
    // that report can fail here too.
    control.setReportFileName(kalmeo::test::sourceDir() + QStringLiteral("/rpt/log_alu.rpt"));
    control.addSelectionFilter(QStringLiteral("{hist_vitacora_alumno.ci_alu}"), QStringLiteral("1-9"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.pdf"));
    control.exportPdf(path);
    const auto words = kalmeo::test::pdfWords(path);

    EXPECT_TRUE(allText(words).contains(action)) << allText(words).toStdString();
    const auto first = findWords(words, QStringLiteral("Cambio")), last = findWords(words, QStringLiteral("final"));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(last.size(), 1u);
    // y grows down the page, y0 being a word's top and y1 its bottom. The last word's top has to
    // lie below the first word's bottom, give or take a point for line boxes that touch or overlap
    // slightly.
    EXPECT_GT(last[0].y0, first[0].y1 - 1) << "the action goes on on a line of its own";
    // The second event is dated 2026-03-02 and printed as 02/03/2026, a word that appears once and
    // so marks where that event starts.
    const auto next = findWords(words, QStringLiteral("02/03/2026"));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_GE(next[0].y0, last[0].y1 - 0.5) << "the next event starts below the whole action";
}

// Staged numbers are read as the program writes them; the server's numbers by their type.
TEST_F(Staged, StagedNumbersAreReadTheProgramsWay)
{
    // The columns are text, with a point for thousands and a comma for decimals: "125.000" is
    // 125000 and "4,5" is four and a half. The sum is 125000 + 1500000 + 4.5 + 2000 = 1627004.5.
    // In the format the comma stands for thousands and the point for decimals, yet the output is
    // written the Spanish way, 1.627.004,5.
    stage(QStringLiteral("create table Detalles (C1 text, C2 text)"),
          {{QStringLiteral("a"), QStringLiteral("125.000")},
           {QStringLiteral("b"), QStringLiteral("1.500.000")},
           {QStringLiteral("c"), QStringLiteral("4,5")},
           {QStringLiteral("d"), QStringLiteral("2000")}});
    use(QStringLiteral("sumas"), QStringLiteral(
        "source scratch\nfrom Detalles\norder {Detalles.C1}\n"
        "band detail 240\n  text 0 0 3000 240 align=right format=#,##0.0 \"{Detalles.C2}\"\n"
        "band report-footer 240\n  text 0 0 6000 240 format=#,##0.0 \"Total: {sum:Detalles.C2} máx. {max:Detalles.C2}\"\n"));
    const QString text = allText(words());
    EXPECT_TRUE(text.contains(QStringLiteral("125.000,0 1.500.000,0 4,5 2.000,0"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total: 1.627.004,5 máx. 1.500.000,0"))) << text.toStdString();
}

TEST(ReportFaults, ServerValuesAreReadByTheirType)
{
    // The same digits mean different things by column type. DECIMAL 4.50 is four and a half, while
    // the VARCHAR '125.000' is read the program's way as 125000, so the texts add up to 125000 +
    // 1500000 = 1625000 and the amounts to 4.50 + 1500.25 = 1504.75.
    kalmeo::test::TestDatabase db;
    auto cn = db.shared();
    cn->execute(QStringLiteral("CREATE TABLE rep_montos (id INT, monto DECIMAL(10,2), texto VARCHAR(20))"));
    cn->execute(QStringLiteral("INSERT INTO rep_montos VALUES (1, 4.50, '125.000'), (2, 1500.25, '1.500.000')"));
    // A work table made for one report is not in the catalogue: its numbers come as the server writes them.
    cn->execute(QStringLiteral("CREATE TEMPORARY TABLE rep_temporal (id INT, monto DECIMAL(10,2))"));
    cn->execute(QStringLiteral("INSERT INTO rep_temporal VALUES (1, 4.50), (2, 1500.25)"));
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("montos.krpt")), QStringLiteral(
        "source campus\nfrom rep_montos\nband detail 240\n  text 0 0 9000 240 \"{rep_montos.monto}\"\n"
        "band report-footer 240\n  text 0 0 9000 240 format=#,##0.00 \"Montos {sum:rep_montos.monto} textos {sum:rep_montos.texto}\"\n"));
    writeFile(dir.filePath(QStringLiteral("temporal.krpt")), QStringLiteral(
        "source campus\nfrom rep_temporal\nband detail 240\n"
        "band report-footer 240\n  text 0 0 9000 240 format=#,##0.00 \"Temporal {sum:rep_temporal.monto}\"\n"));
    ReportControl control;
    // The control gets the connection that created the temporary table. Such a table is visible to
    // its own session alone, so a second connection would not find it.
    control.setConnectionSource([cn] { return cn; });
    control.setReportFileName(dir.filePath(QStringLiteral("montos.rpt")));
    QStringList texts = control.build()->pageTexts(0);
    // The detail field has no format, so 1500.25 shows its decimal comma but no thousands point;
    // the footer's format adds it.
    EXPECT_EQ(texts.join(QLatin1Char('|')), QStringLiteral("4,5|1500,25|Montos 1.504,75 textos 1.625.000,00"));
    control.setReportFileName(dir.filePath(QStringLiteral("temporal.rpt")));
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), QStringLiteral("Temporal 1.504,75"));
}

// "1a", "1A" and "1A " are one course for the server's collation, and so one group.
TEST_F(Staged, GroupBreaksFollowTheCollation)
{
    // By exact text these five values would make more than two groups. Compared without case or
    // trailing blanks, the first four are one course with 4 students and "1b" is another with 1.
    const char* courses[] = {"1a", "1A", "1a", "1A ", "1b"};
    QList<QVariantList> rows;
    int n = 0;
    for (const char* c : courses)
        rows << QVariantList{QString::fromLatin1(c), QStringLiteral("Alumno %1").arg(++n)};
    stage(QStringLiteral("create table Detalles (C1 text, C2 text)"), rows);
    // %1 is the kind of source and %2 the table, so one template runs over the scratch file and
    // over the server. Both have to come out with the same two groups.
    const QString tpl = QStringLiteral(
        "source %1\nfrom %2\ngroup {%2.C1}\n"
        "band group-header 1 240\n  text 0 0 6000 240 \"Curso {%2.C1}\"\n"
        "band detail 240\n  text 0 0 6000 240 \"{%2.C2}\"\n"
        "band group-footer 1 240\n  text 0 0 6000 240 \"Alumnos: {count}\"\n");
    use(QStringLiteral("cursos"), tpl.arg(QStringLiteral("scratch"), QStringLiteral("Detalles")));
    QString text = allText(words());
    EXPECT_EQ(text.count(QStringLiteral("Curso")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Alumnos: 4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Curso 1b Alumno 5 Alumnos: 1"))) << text.toStdString();

    kalmeo::test::TestDatabase db;
    auto cn = db.shared();
    cn->execute(QStringLiteral("CREATE TABLE rep_cursos (C1 VARCHAR(10), C2 VARCHAR(20))"));
    for (const QVariantList& row : rows)
        cn->execute(QStringLiteral("INSERT INTO rep_cursos VALUES (?, ?)"), row);
    // The rows are now read through the server from a VARCHAR table holding the same values, with
    // case and trailing blank as staged.
    control.setConnectionSource([cn] { return cn; });
    use(QStringLiteral("cursos_campus"), tpl.arg(QStringLiteral("campus"), QStringLiteral("rep_cursos")));
    text = allText(words());
    EXPECT_EQ(text.count(QStringLiteral("Curso")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Alumnos: 4"))) << text.toStdString();
}

// Dates are written by the program's one formatter, with Spanish names, from staged text and from
// the server's dates alike.
TEST_F(Staged, DatesUseTheProgramsPatternsAndSpanishNames)
{
    stage(QStringLiteral("create table Detalles (C1 text)"), {{QStringLiteral("2024-03-05 10:47:00")}});
    // In the template the backslash of "\de" keeps the d from being taken as the day, so the word
    // "de" is printed. The items stand 240 twips apart and are listed from top to bottom, which is
    // the order the page's texts are compared in. 5 March 2024 was a Tuesday, hence "martes 5".
    const QString items = QStringLiteral(
        "  text 0 0 9000 240 format=\"dd \\de mmmm \\de yyyy\" \"{%1}\"\n"
        "  text 0 240 9000 240 format=dd/mm/yyyy \"{%1}\"\n"
        "  text 0 480 9000 240 format=\"dddd d\" \"{%1}\"\n"
        "  text 0 720 9000 240 \"{%1}\"\n"
        "  text 0 960 9000 240 \"{@mes}\"\n");
    use(QStringLiteral("fechas"), QStringLiteral("source scratch\nfrom Detalles\nformula mes = ToText({Detalles.C1}, 'mmmm yyyy')\n"
                                                 "band detail 1200\n") +
                                      items.arg(QStringLiteral("Detalles.C1")));
    // Unformatted, staged text shows as it was staged; a date of the server as the program writes dates.
    QStringList expected = {QStringLiteral("05 de marzo de 2024"), QStringLiteral("05/03/2024"), QStringLiteral("martes 5"),
                            QStringLiteral("2024-03-05 10:47:00"), QStringLiteral("marzo 2024")};
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
    // The fourth item is the one without a format, and the one whose text depends on the source.
    // The others have to read the same for a staged text and for a DATETIME.
    expected[3] = QStringLiteral("05/03/2024 10:47:00");

    kalmeo::test::TestDatabase db;
    auto cn = db.shared();
    cn->execute(QStringLiteral("CREATE TABLE rep_fechas (f DATETIME)"));
    cn->execute(QStringLiteral("INSERT INTO rep_fechas VALUES ('2024-03-05 10:47:00')"));
    control.setConnectionSource([cn] { return cn; });
    use(QStringLiteral("fechas_campus"), QStringLiteral("source campus\nfrom rep_fechas\nformula mes = ToText({rep_fechas.f}, 'mmmm yyyy')\n"
                                                        "band detail 1200\n") +
                                             items.arg(QStringLiteral("rep_fechas.f")));
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
}

}  // namespace

namespace {

// --- Growing bands and page control ------------------------------------------------------------------

QString loremClause(int n, int words)
{
    // Makes a clause that is the same on each run. The step of 7 has no common factor with the 22
    // words, so it passes through the whole vocabulary before it repeats: clause 1 goes
    // "apoderado", "del", "con". The 22 below has to match the size of this list.
    static const char* const vocabulary[] = {"el", "apoderado", "se", "obliga", "a", "pagar", "las", "cuotas", "del",
                                             "arancel", "anual", "en", "los", "plazos", "convenidos", "con", "el",
                                             "establecimiento", "educacional", "segun", "reglamento", "interno"};
    // "CLAUSULAn:" and "FINn." appear once per clause, so a test can find where clause n starts
    // and ends. They stand outside the word count: a length of 0 leaves just these two.
    QStringList out{QStringLiteral("CLAUSULA%1:").arg(n)};
    for (int i = 0; i < words; ++i)
        out << QString::fromLatin1(vocabulary[(i * 7 + n) % 22]) + (i % 9 == 8 ? QStringLiteral(",") : QString());
    out << QStringLiteral("FIN%1.").arg(n);
    return out.join(QLatin1Char(' '));
}

// %1 takes the options of the detail band, "can-split" or nothing. The measures are tied to the
// constants in Contract: a header of 600 twips, a footer of 400, margins of 1440 and a text width
// of 9360, which is 12240 less both margins. Change them together.
const char* kContract = R"(
title "Contrato"
source scratch
from Clausulas
order {Clausulas.C1}
margins 1440 1440 1440 1440
font "Arial" 11
band page-header 600
  text 0 0 9360 300 align=center font=Arial,12,bold "CONTRATO DE PRESTACION DE SERVICIOS"
band detail 300 %1
  text 0 0 9360 300 wrap align=justify "{Clausulas.C2}"
band page-footer 400
  text 0 100 9360 300 align=right "Pagina {page} de {pages}"
)";

// Adds to Staged the expected text of the clauses and the page geometry of kContract in points, so
// a test can tell body words from header and footer by position alone.
class Contract : public Staged {
protected:
    // Clause numbers start at 1, as in their marker words, and C1 is an integer so that the
    // template's order follows the number. The texts are also kept in clauses, for comparison with
    // what was printed.
    void stageClauses(const std::vector<int>& lengths)
    {
        QList<QVariantList> rows;
        for (size_t i = 0; i < lengths.size(); ++i) {
            clauses << loremClause(static_cast<int>(i) + 1, lengths[i]);
            rows << QVariantList{static_cast<qlonglong>(i + 1), clauses.back()};
        }
        stage(QStringLiteral("create table Clausulas (C1 integer, C2 text)"), rows);
    }

    // The body's words in reading order, page header and footer left out.
    QString body(const std::vector<PdfWord>& words) const
    {
        // The header band is 600 twips, 30 pt, so the body starts at 72 + 30 = 102 pt; a limit of
        // 101 admits its first line and leaves the title out. At the foot, words ending above
        // 700.5 pt are body, and the page number, set 5 pt inside its band, is not.
        QStringList out;
        for (const PdfWord& w : words)
            if (w.y0 > top + 29 && w.y1 < footerTop + 0.5)
                out << w.text;
        return out.join(QLatin1Char(' '));
    }

    // In clause order, joined by blanks, this is what body() has to return: a word lost, doubled
    // or moved at a page break makes the two differ.
    QStringList clauses;
    const double top = 1440 * kPointsPerTwip;                         // 72 pt
    // A Letter sheet is 11 inches or 15840 twips high. The footer band of 400 stands on the bottom
    // margin of 1440, so its top is at 14000 twips.
    const double footerTop = (15840 - 1440 - 400) * kPointsPerTwip;   // 700 pt
    const double right = (1440 + 9360) * kPointsPerTwip;              // 540 pt
};

TEST_F(Contract, AClauseLongerThanThePageRestFlowsOntoTheNextPageJustified)
{
    stageClauses({60, 900, 40});
    use(QStringLiteral("contrato"), QString::fromLatin1(kContract).arg(QStringLiteral("can-split")));
    // The this-> is needed: the variable being declared is also named words and hides the method
    // from its own initialiser on.
    const auto words = this->words();
    ASSERT_GE(words.back().page, 2);
    // Every word once, in order, nothing lost at the break.
    EXPECT_EQ(body(words), clauses.join(QLatin1Char(' ')));
    // What reaches into the footer's strip has to be one of the footer's own words: "Pagina", "de"
    // or a number. toInt() gives 0 for a word that is no number, and the vocabulary holds "del"
    // but no "de", so a clause running too low is caught.
    for (const PdfWord& w : words)
        EXPECT_TRUE(w.y1 < footerTop + 0.5 || w.text.startsWith(QStringLiteral("Pagina")) || w.text == QStringLiteral("de") ||
                    w.text.toInt() > 0)
            << w.text.toStdString() << " on page " << w.page << " runs into the footer";
    // The long clause starts on page 1 and goes on right under page 2's header.
    const auto start = findWords(words, QStringLiteral("CLAUSULA2:"));
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].page, 1);
    // Starts far beyond the sheet, so if page 2 had no body words the comparison with 102 pt would
    // fail instead of passing unnoticed.
    double firstOnPage2 = 1e9;
    for (const PdfWord& w : words)
        if (w.page == 2 && w.y0 > top + 29)
            firstOnPage2 = std::min(firstOnPage2, w.y0);
    EXPECT_NEAR(firstOnPage2, top + 30, 3);
    // Justified: the clause's full lines end at the right margin, its last line does not.
    int fullLines = 0;
    // A justified line ends with a word whose right edge is at 540 pt. With ragged lines few words
    // would land within this two-point window. The right-aligned page numbers can fall in it as
    // well, about one a page, far from the 20 asked for.
    for (const PdfWord& w : words)
        if (w.x1 > right - 1.5 && w.x1 < right + 0.5)
            ++fullLines;
    EXPECT_GT(fullLines, 20);
    const auto end = findWords(words, QStringLiteral("FIN2."));
    ASSERT_EQ(end.size(), 1u);
    // The last line of a justified paragraph is not stretched, so the closing marker stops short
    // of the margin.
    EXPECT_LT(end[0].x1, right - 5);
    EXPECT_TRUE(allText(words, 1).contains(QStringLiteral("Pagina 1 de %1").arg(words.back().page)));
}

TEST_F(Contract, AClauseThatFitsAPageIsKeptWhole)
{
    // With no option on the band a clause is not divided. The first takes most of page 1 and the
    // second would fit only in part below it, so its first and last words are both looked for on
    // page 2.
    stageClauses({700, 200, 30});
    use(QStringLiteral("contrato"), QString::fromLatin1(kContract).arg(QString()));
    const auto words = this->words();
    const auto start = findWords(words, QStringLiteral("CLAUSULA2:")), end = findWords(words, QStringLiteral("FIN2."));
    ASSERT_EQ(start.size(), 1u);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(start[0].page, 2) << "the second clause does not fit under the first: it moves whole";
    EXPECT_EQ(end[0].page, 2);
    EXPECT_EQ(body(words), clauses.join(QLatin1Char(' ')));
}

// One report card per student: pages numbered and counted per student, the student's heading on
// every page of theirs, and no blank page at the end.
TEST_F(Staged, PageNumbersAndCountsRestartPerStudent)
{
    QList<QVariantList> rows;
    // 70 rows of 240 twips are 16800, more than the 15840 of a whole sheet, so Ana needs a second
    // page; Beto's five rows fit on one. That makes the three pages asserted below.
    for (int i = 0; i < 70; ++i)
        rows << QVariantList{QStringLiteral("Ana Rojas"), QStringLiteral("Asignatura %1").arg(i, 2, 10, QLatin1Char('0'))};
    for (int i = 0; i < 5; ++i)
        rows << QVariantList{QStringLiteral("Beto Soto"), QStringLiteral("Asignatura %1").arg(i, 2, 10, QLatin1Char('0'))};
    stage(QStringLiteral("create table Notas (C1 text, C2 text)"), rows);
    // %1 is a further option of the group. With it empty, the restart of the numbering alone
    // already puts Beto on a page of his own, and repeat-header prints the student's name again on
    // Ana's second page.
    const QString tpl = QStringLiteral(
        "source scratch\nfrom Notas\norder {Notas.C2}\ngroup {Notas.C1} reset-page-number repeat-header %1\n"
        "band report-header 400\n  text 0 0 10800 300 font=Arial,12,bold \"INFORME DE NOTAS\"\n"
        "band group-header 1 400\n  text 0 0 10800 300 \"Alumno: {Notas.C1}\"\n"
        "band detail 240\n  text 0 0 6000 240 \"{Notas.C2}\"\n"
        "band page-footer 300\n  text 0 0 10800 300 align=right \"Pagina {page} de {pages}\"\n");
    use(QStringLiteral("libreta"), tpl.arg(QString()));
    auto document = control.build();
    ASSERT_EQ(document->pageCount(), 3);
    const QStringList footers = {QStringLiteral("Pagina 1 de 2"), QStringLiteral("Pagina 2 de 2"), QStringLiteral("Pagina 1 de 1")};
    const QStringList students = {QStringLiteral("Alumno: Ana Rojas"), QStringLiteral("Alumno: Ana Rojas"),
                                  QStringLiteral("Alumno: Beto Soto")};
    for (int p = 0; p < 3; ++p) {
        // The footer is the last text placed on a page, so last() is the page number. The report's
        // title belongs to the first page and has to be missing from the other two.
        const QStringList texts = document->pageTexts(p);
        EXPECT_EQ(texts.last(), footers[p]) << "page " << p + 1;
        EXPECT_EQ(texts.count(students[p]), 1) << "page " << p + 1;
        EXPECT_EQ(texts.contains(QStringLiteral("INFORME DE NOTAS")), p == 0);
    }
    // The same in the PDF, where the footers stand at the foot of each page.
    const auto words = this->words();
    EXPECT_EQ(words.back().page, 3);
    // A new page after each student adds no blank page after the last.
    use(QStringLiteral("libreta2"), tpl.arg(QStringLiteral("new-page-after")));
    EXPECT_EQ(control.build()->pageCount(), 3);
}

TEST_F(Staged, AGroupKeptTogetherMovesWholeToTheNextPage)
{
    QList<QVariantList> rows;
    // A group is 300 + 7 x 260 + 300 = 2420 twips high, and twelve of them are 29040, nearly twice
    // a sheet, so some group is bound to meet the end of a page.
    for (int g = 0; g < 12; ++g)
        for (int i = 0; i < 7; ++i)
            rows << QVariantList{QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0')), QStringLiteral("Fila %1-%2").arg(g).arg(i)};
    stage(QStringLiteral("create table Detalles (C1 text, C2 text)"), rows);
    use(QStringLiteral("juntos"), QStringLiteral(
        "source scratch\nfrom Detalles\norder {Detalles.C2}\ngroup {Detalles.C1} keep-together\n"
        "band group-header 1 300\n  text 0 0 6000 300 \"Grupo {Detalles.C1}\"\n"
        "band detail 260\n  text 0 0 6000 260 \"{Detalles.C2}\"\n"
        "band group-footer 1 300\n  text 0 0 6000 300 \"Fin {Detalles.C1}\"\n"));
    auto document = control.build();
    ASSERT_GE(document->pageCount(), 2);
    for (int p = 0; p < document->pageCount(); ++p) {
        const QStringList texts = document->pageTexts(p);
        // The template has no page header or footer, so a page's first and last texts belong to
        // its groups. A group cut in two would leave a page ending or starting with a "Fila".
        EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Grupo "))) << "page " << p + 1;
        EXPECT_TRUE(texts.last().startsWith(QStringLiteral("Fin "))) << "page " << p + 1;
    }
}

// --- Conditions ----------------------------------------------------------------------------------------

// Counts the pixels of a colour family inside a box given in points.
int pixelsLike(const QImage& page, const QRectF& points, double dpi, const std::function<bool(QColor)>& like)
{
    // Converts points to pixels: at 150 dpi a point is about 2.08 pixels, so the 36 pt margin is
    // 75. The size is rounded up, so the box may take in part of a neighbouring pixel.
    const double k = dpi / 72.0;
    const QRect box(static_cast<int>(points.left() * k), static_cast<int>(points.top() * k),
                    static_cast<int>(std::ceil(points.width() * k)), static_cast<int>(std::ceil(points.height() * k)));
    int count = 0;
    // The loops are clipped to the page, so a box partly outside it counts what lies inside, and
    // one wholly outside gives 0.
    for (int y = std::max(0, box.top()); y <= std::min(page.height() - 1, box.bottom()); ++y)
        for (int x = std::max(0, box.left()); x <= std::min(page.width() - 1, box.right()); ++x)
            count += like(page.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool reddish(QColor c)
{
    // The limits are wide because the edges of letters blend with the paper. A pixel half way to
    // white is counted neither as red nor as dark grey, so the tests ask for a minimum number of
    // pixels and not an exact one.
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

bool darkGray(QColor c)
{
    // The three channels have to be close to one another as well as dark, so that a dark red does
    // not pass as black.
    return c.red() < 110 && std::abs(c.red() - c.green()) < 25 && std::abs(c.red() - c.blue()) < 25;
}

bool yellowish(QColor c)
{
    return c.red() > 200 && c.green() > 200 && c.blue() < 90;
}

TEST_F(Staged, AFailingGradeIsRedAndFillsAndRoundedBoxesAreDrawn)
{
    stage(QStringLiteral("create table Notas (C1 text, C2 text)"),
          {{QStringLiteral("Lenguaje"), QStringLiteral("3,5")}, {QStringLiteral("Historia"), QStringLiteral("6,0")}});
    // The condition is worked out for each row: "3,5" is read as 3.5, below 4, and turns red,
    // while "6,0" stays black. The order is descending, so Lenguaje comes first.
    use(QStringLiteral("notas"), QStringLiteral(
        "source scratch\nfrom Notas\norder {Notas.C1} desc\n"
        "band report-header 1000\n  box 0 0 4000 800 radius=300 width=0 fill=#ffff00\n"
        "band detail 400\n  text 0 0 3000 400 font=Arial,14 \"{Notas.C1}\"\n"
        "  text 3000 0 1500 400 font=Arial,14,bold format=0.0 color=\"if {Notas.C2} < 4 then 'red' else 'black'\" \"{Notas.C2}\"\n"));
    // Words and image come from the same file, so a word's box in points can be used to look up
    // its pixels.
    const QString path = pdf();
    const auto words = kalmeo::test::pdfWords(path);
    const QImage page = kalmeo::test::pdfPageImage(path, 1, 150);
    const auto red = findWords(words, QStringLiteral("3,5")), black = findWords(words, QStringLiteral("6,0"));
    ASSERT_EQ(red.size(), 1u);
    ASSERT_EQ(black.size(), 1u);
    const QRectF redBox(red[0].x0, red[0].y0, red[0].x1 - red[0].x0, red[0].y1 - red[0].y0);
    const QRectF blackBox(black[0].x0, black[0].y0, black[0].x1 - black[0].x0, black[0].y1 - black[0].y0);
    EXPECT_GT(pixelsLike(page, redBox, 150, reddish), 40);
    EXPECT_EQ(pixelsLike(page, redBox, 150, darkGray), 0);
    EXPECT_EQ(pixelsLike(page, blackBox, 150, reddish), 0);
    EXPECT_GT(pixelsLike(page, blackBox, 150, darkGray), 40);
    // This patch, 271 to 311 pt across, is beside the header's yellow box, which ends at 236, and
    // beyond the grades' column, which runs from 186 to 261.
    EXPECT_EQ(pixelsLike(page, QRectF(36 + 235, 36, 40, 40), 150, reddish), 0) << "only the grade is red";
    // The filled box's middle is yellow; its rounded corner is not.
    EXPECT_GT(pixelsLike(page, QRectF(36 + 90, 36 + 15, 20, 10), 150, yellowish), 200);
    // The radius is 300 twips, 15 pt, so the arc passes well inside this 3 pt square at the box's
    // corner, and the fill has to follow the arc and not the rectangle.
    EXPECT_EQ(pixelsLike(page, QRectF(36, 36, 3, 3), 150, yellowish), 0);
}

TEST_F(Staged, FieldsAndBandsAreSuppressedByCondition)
{
    stage(QStringLiteral("create table Detalles (C1 text, C2 text, C3 text, C4 text)"),
          {{QStringLiteral("Ana"), QStringLiteral("0"), QStringLiteral("Pedro"), QStringLiteral("NO")},
           {QStringLiteral("Beto"), QStringLiteral("1.500"), QString(), QStringLiteral("NO")},
           {QStringLiteral("Carla"), QStringLiteral("2.000"), QStringLiteral("Rosa"), QStringLiteral("SI")}});
    // Both ways of comparing show up here: 'si' matches the staged "SI", so case is ignored, and
    // Len("Ana") is 3, so her "largo" is dropped while Beto's, with 4 letters, is shown.
    // suppress-empty looks at the field and not at the whole text: Beto has no guardian, so the
    // word "Apoderado:" goes as well.
    use(QStringLiteral("suprimir"), QStringLiteral(
        "source scratch\nfrom Detalles\norder {Detalles.C1}\n"
        "band detail 240 suppress-if=\"{Detalles.C4} = 'si'\"\n"
        "  text 0 0 2000 240 \"{Detalles.C1}\"\n"
        "  text 2000 0 2000 240 suppress-zero format=#,##0 \"{Detalles.C2}\"\n"
        "  text 4000 0 3000 240 suppress-empty \"Apoderado: {Detalles.C3}\"\n"
        "  text 7000 0 3000 240 suppress-if=\"Len({Detalles.C1}) < 4\" \"largo\"\n"
        "band report-footer 240 suppress-if=\"Count({Detalles.C1}) > 5\"\n  text 0 0 6000 240 \"Total {sum:Detalles.C2}\"\n"));
    // The total counts Carla's 2.000 although her band is not printed: 0 + 1500 + 2000 = 3500.
    // Suppressing a band hides it without taking its row out of the sums. The total has no format,
    // hence no thousands point. With three rows the condition of more than 5 is false, so the
    // footer prints.
    const QStringList expected = {QStringLiteral("Ana"), QStringLiteral("Apoderado: Pedro"), QStringLiteral("Beto"),
                                  QStringLiteral("1.500"), QStringLiteral("largo"), QStringLiteral("Total 3500")};
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
}

// A field marked fit keeps a long value inside its box, on its own line between its neighbours:
// smaller in a box one line high at that size, wrapped at its size in a taller one; a short value
// as it is.
// Without the mark the value runs on across the next column.
TEST_F(Staged, AFittedFieldKeepsALongValueInsideItsBox)
{
    const QString nombre = QStringLiteral("FERNÁNDEZ-ÑÚÑEZ DE LA FUENTE PAZ MARÍA JOSÉ DE LOS ÁNGELES");
    stage(QStringLiteral("create table Detalles (C1 text, C2 text)"),
          {{nombre, QStringLiteral("12345678-5")}, {QStringLiteral("ANA PAZ"), QStringLiteral("9876543-2")}});
    // Each row prints the name in three boxes that the loop below tells apart by their geometry:
    // left 0 and 200 high, left 0 and 600 high, and left 3700, the one without the mark. Changing
    // a measure here means changing it there.
    use(QStringLiteral("ajuste"), QStringLiteral(
        "source scratch\nfrom Detalles\norder {Detalles.C2}\nfont \"Arial\" 8\n"
        "band detail 800\n"
        "  text 0 0 2500 200 fit \"{Detalles.C1}\"\n"
        "  text 2500 0 1200 200 \"{Detalles.C2}\"\n"
        "  text 0 200 2500 600 fit \"{Detalles.C1}\"\n"
        "  text 3700 200 2500 200 \"{Detalles.C1}\"\n"));
    const auto placed = control.build()->placedTexts(0);
    int largos = 0, lineas = 0;
    for (const ReportDocument::PlacedText& t : placed) {
        // This field is the counterpart: the long name, left at its size, has to run past its box.
        // Without that the fitted boxes would prove nothing, as the name might fit anyway.
        if (t.field.left() == 3700) {
            EXPECT_TRUE(t.text != nombre || t.drawn.right() > t.field.right()) << "an unmarked field is not fitted";
            continue;
        }
        EXPECT_TRUE(t.field.contains(t.drawn)) << t.text.toStdString() << " " << t.drawn.right() << " > "
                                               << t.field.right();
        if (t.field.height() == 200 && t.field.left() == 0 && t.text != QStringLiteral("ANA PAZ")) {
            ++largos;
            EXPECT_LT(t.points, 8) << "one line high: smaller";
        }
        if (t.field.height() == 600 && t.field.left() == 0 && t.text != QStringLiteral("ANA PAZ")) {
            EXPECT_EQ(t.points, 8) << "three lines high: wrapped at its size";
            ++lineas;
            // A wrapped value is placed as one text per line, so a piece is not the whole name,
            // and at least two pieces are expected in the end.
            EXPECT_NE(t.text, nombre);
        }
        if (t.text == QStringLiteral("ANA PAZ"))
            EXPECT_EQ(t.points, 8);
    }
    // The checks above sit inside conditions. These counts make sure that the one-line and the
    // wrapped cases were really met.
    EXPECT_GE(largos, 1);
    EXPECT_GE(lineas, 2);
}

// --- Aggregates, running totals, sorting ------------------------------------------------------------

TEST_F(Staged, AggregatesPerGroupAndReport)
{
    // Dora's null grade separates the two counts: 2B has 2 rows but 1 grade, and its average is
    // 7.00, not 3.50. Ana appears twice in 1A, so three rows make two students. The average for 1A
    // is 15.5 / 3, written 5,17, and for the report 22.5 / 4 = 5.625, written 5,6.
    stage(QStringLiteral("create table Notas (C1 text, C2 text, C3 real)"),
          {{QStringLiteral("1A"), QStringLiteral("Ana"), 4.0}, {QStringLiteral("1A"), QStringLiteral("Ana"), 6.5},
           {QStringLiteral("1A"), QStringLiteral("Beto"), 5.0}, {QStringLiteral("2B"), QStringLiteral("Carla"), 7.0},
           {QStringLiteral("2B"), QStringLiteral("Dora"), QVariant()}});
    // The counts print as whole numbers even under format=0.00, while sums and averages take the
    // decimals. The ":report" suffix gives the whole report's sum inside a group footer: 15,50 of
    // 22,50. A detail band of height 0 leaves just the footers on the page.
    use(QStringLiteral("agregados"), QStringLiteral(
        "source scratch\nfrom Notas\ngroup {Notas.C1}\n"
        "formula sobre_cinco = Count({Notas.C3}) - 0\n"
        "band detail 0\n"
        "band group-footer 1 240\n"
        "  text 0 0 10000 240 format=0.00 \"{Notas.C1}: n={count} notas={count:Notas.C3} alumnos={distinct:Notas.C2} "
        "prom={avg:Notas.C3} min={min:Notas.C3} max={max:Notas.C3} curso/total={sum:Notas.C3}/{sum:Notas.C3:report}\"\n"
        "band report-footer 240\n"
        "  text 0 0 10000 240 format=0.0 \"Total: n={count} alumnos={distinct:Notas.C2} prom={avg:Notas.C3} f={@sobre_cinco}\"\n"));
    const QStringList expected = {
        QStringLiteral("1A: n=3 notas=3 alumnos=2 prom=5,17 min=4,00 max=6,50 curso/total=15,50/22,50"),
        QStringLiteral("2B: n=2 notas=1 alumnos=2 prom=7,00 min=7,00 max=7,00 curso/total=7,00/22,50"),
        QStringLiteral("Total: n=5 alumnos=4 prom=5,6 f=4,0")};
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
}

// An account statement: a running balance per guardian that counts only the rows the selection
// keeps, carried into the next page's heading.
TEST_F(Staged, RunningTotalsCountOnlyTheSelectedRows)
{
    QList<QVariantList> rows;
    // Each tenth row is a payment of 25.000 and the rest are charges of 10.000; row 7 is the
    // annulled charge. The numbers are padded with zeros so that the order as text is also the
    // order as numbers.
    for (int i = 1; i <= 60; ++i)
        rows << QVariantList{QStringLiteral("11111111-1"), QStringLiteral("2024-%1").arg(i, 3, 10, QLatin1Char('0')),
                             i % 10 == 0 ? QStringLiteral("0") : QStringLiteral("10.000"),
                             i % 10 == 0 ? QStringLiteral("25.000") : QStringLiteral("0"),
                             i == 7 ? QStringLiteral("NULA") : QStringLiteral("VIGENTE")};
    rows << QVariantList{QStringLiteral("22222222-2"), QStringLiteral("2024-001"), QStringLiteral("5.000"), QStringLiteral("0"),
                         QStringLiteral("VIGENTE")};
    rows << QVariantList{QStringLiteral("22222222-2"), QStringLiteral("2024-002"), QStringLiteral("0"), QStringLiteral("2.000"),
                         QStringLiteral("VIGENTE")};
    stage(QStringLiteral("create table Cuenta (C1 text, C2 text, C3 text, C4 text, C5 text)"), rows);
    // reset=1 starts both running values again with each group of level 1. The balance adds an
    // expression, charge less payment, and the second value counts the rows where its condition
    // holds, so rows with a payment of 0 are left out.
    use(QStringLiteral("cartola"), QStringLiteral(
        "source scratch\nfrom Cuenta\norder {Cuenta.C2}\ngroup {Cuenta.C1}\n"
        "running saldo = sum \"{Cuenta.C3} - {Cuenta.C4}\" reset=1\n"
        "running abonos = count {Cuenta.C4} reset=1 when=\"{Cuenta.C4} > 0\"\n"
        "band page-header 300\n  text 0 0 10000 300 format=#,##0 \"Saldo anterior: {@saldo}\"\n"
        "band group-header 1 300\n  text 0 0 10000 300 \"Apoderado {Cuenta.C1}\"\n"
        "band detail 240\n  text 0 0 2000 240 \"{Cuenta.C2}\"\n"
        "  text 2000 0 2000 240 align=right format=#,##0 \"{@saldo}\"\n"
        "band group-footer 1 300\n  text 0 0 10000 300 format=#,##0 \"Saldo final {@saldo} con {@abonos} abonos\"\n"));
    control.setSelectionFormula(QStringLiteral("{Cuenta.C5} <> 'NULA'"));
    auto document = control.build();
    ASSERT_GE(document->pageCount(), 2);
    QStringList all;
    for (int p = 0; p < document->pageCount(); ++p)
        all << document->pageTexts(p);
    // Row 7 is annulled: the balance after row 8 counts seven charges.
    const int eighth = all.indexOf(QStringLiteral("2024-008"));
    ASSERT_GT(eighth, 0);
    // The balance is placed right after the document number of its row, so the next text in the
    // list is its value. The second guardian has numbers 001 and 002 alone, so the first match for
    // 008 or 010 is the first guardian's.
    EXPECT_EQ(all.at(eighth + 1), QStringLiteral("70.000"));
    // Nine rows less the annulled one are 80.000 in charges, and row 10 pays 25.000, which leaves
    // 55.000.
    EXPECT_EQ(all.at(all.indexOf(QStringLiteral("2024-010")) + 1), QStringLiteral("55.000"));
    EXPECT_TRUE(all.contains(QStringLiteral("Saldo final 380.000 con 6 abonos"))) << all.join(QLatin1Char('|')).toStdString();  // 53 charges less 6 payments
    EXPECT_TRUE(all.contains(QStringLiteral("Saldo final 3.000 con 1 abonos")));   // starts again per guardian
    // Page 2 starts with what page 1 left.
    const QStringList first = document->pageTexts(0), second = document->pageTexts(1);
    EXPECT_EQ(first.first(), QStringLiteral("Saldo anterior: 0"));
    // Page 1 ends with a detail row whose last text is its balance. The heading of page 2 has to
    // repeat that figure, before the first row of page 2 is added.
    EXPECT_EQ(second.first(), QStringLiteral("Saldo anterior: ") + first.last());
}

// Order and groups named by a formula: the window's slot naming a field, or the template's own.
TEST_F(Staged, SortAndGroupByFormulaOrParameter)
{
    stage(QStringLiteral("create table Detalles (C1 text, C2 text, C3 text)"),
          {{QStringLiteral("Rojas"), QStringLiteral("2024-03-10"), QStringLiteral("B")},
           {QStringLiteral("Alvarez"), QStringLiteral("2024-01-05"), QStringLiteral("A")},
           {QStringLiteral("Munoz"), QStringLiteral("2024-02-20"), QStringLiteral("B")}});
    use(QStringLiteral("orden"), QStringLiteral(
        "source scratch\nfrom Detalles\nformula inicial = Left({Detalles.C1}, 1)\n"
        "formula orden = {Detalles.C1}\norder {@orden}\ngroup {@grupo}\n"
        "band group-header 1 240\n  text 0 0 4000 240 \"[{@grupo}]\"\n"
        "band detail 240\n  text 0 0 4000 240 \"{Detalles.C1}\"\n"));
    // The window orders by the date of entry, as "Orden = {alu_x_cur.FEC_ALTA}" does.
    control.setFormula(0, QStringLiteral("Orden  = {Detalles.C2}"));
    // A constant is a valid group: its value does not change from row to row, so all rows fall
    // under a single heading.
    control.setFormula(1, QStringLiteral("grupo = 'todos'"));
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), QStringLiteral("[todos]|Alvarez|Munoz|Rojas"));
    // Setting slot 1 again replaces the formula it held, and the same control builds again with
    // the new grouping.
    control.setFormula(1, QStringLiteral("grupo = {Detalles.C3}"));
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), QStringLiteral("[A]|Alvarez|[B]|Munoz|Rojas"));
    // Without the window's slot the template's formula orders; a formula of the template groups.
    control.setFormula(0, QString());
    // The slots outlast a change of template, so they are emptied before the second template
    // brings formulas of its own.
    control.setFormula(1, QString());
    // Mid counts from 1, so characters 6 and 7 of "2024-03-10" are the month, "03". Groups come in
    // the order of their names, Otro before Tipo B, and the descending month works inside them:
    // Rojas (03) before Munoz (02). The formula tipo may stand after the group line that uses it.
    use(QStringLiteral("orden2"), QStringLiteral(
        "source scratch\nfrom Detalles\nformula clave = Mid({Detalles.C2}, 6, 2)\norder {@clave} desc\n"
        "group {@tipo}\nformula tipo = if {Detalles.C3} = 'b' then 'Tipo B' else 'Otro'\n"
        "band group-header 1 240\n  text 0 0 4000 240 \"[{@tipo}]\"\n"
        "band detail 240\n  text 0 0 4000 240 \"{Detalles.C1}\"\n"));
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), QStringLiteral("[Otro]|Alvarez|[Tipo B]|Rojas|Munoz"));
}

}  // namespace

namespace {

// --- Subreports, pictures and charts ---------------------------------------------------------------

// A student's record with the guardians of that student: the students staged in the scratch
// file, their guardians read from the campus database, linked by the student's RUN.
TEST_F(Staged, SubreportsLinkedToTheirParentRowReadTheCampusBesideTheScratchFile)
{
    // The rows cover the cases of a link: two guardians for 1-9, one for 3-5, none for 2-7, and
    // one guardian, 9-9, whose student is not staged and who must not be printed.
    kalmeo::test::TestDatabase db;
    auto cn = db.shared();
    cn->execute(QStringLiteral("CREATE TABLE rep_apoderados (ci_alu VARCHAR(15), nombre VARCHAR(40), parentesco VARCHAR(10))"));
    cn->execute(QStringLiteral("INSERT INTO rep_apoderados VALUES ('1-9', 'Marta Rojas', 'Madre'), ('1-9', 'Pedro Rojas', 'Padre'), "
                               "('3-5', 'Luisa Diaz', 'Abuela'), ('9-9', 'Nadie Ajeno', 'Tio')"));
    control.setConnectionSource([cn] { return cn; });
    stage(QStringLiteral("create table Alumnos (C1 text, C2 text)"),
          {{QStringLiteral("1-9"), QStringLiteral("Ana Rojas")},
           {QStringLiteral("2-7"), QStringLiteral("Beto Soto")},
           {QStringLiteral("3-5"), QStringLiteral("Carla Diaz")}});
    // The subreport stands in the same folder as the report because ficha names it without a path.
    // It is a complete template with its own source, order, header, footer and count.
    writeFile(dir.filePath(QStringLiteral("apoderados.krpt")), QStringLiteral(
        "source campus\nfrom rep_apoderados\norder {rep_apoderados.nombre}\n"
        "band report-header 240\n  text 0 0 4000 240 font=Arial,9,bold \"Apoderados\"\n"
        "band detail 240\n  text 200 0 3000 240 \"{rep_apoderados.nombre}\"\n  text 3200 0 2000 240 \"{rep_apoderados.parentesco}\"\n"
        "band report-footer 240\n  text 0 0 4000 240 \"{count} apoderado(s)\"\n"));
    // The link names the parent's field first and the subreport's after it. The subreport is given
    // a height of 0 and grows with its rows. Beto has no guardian, so nothing of it is printed for
    // him, neither its heading nor a count of 0.
    use(QStringLiteral("ficha"), QStringLiteral(
        "source scratch\nfrom Alumnos\norder {Alumnos.C1}\n"
        "band detail 600\n  text 0 0 6000 300 font=Arial,11,bold \"{Alumnos.C2} ({Alumnos.C1})\"\n"
        "  subreport 400 300 6000 0 \"apoderados.krpt\" link={Alumnos.C1}={rep_apoderados.ci_alu}\n"
        "  line 0 590 10800 590\n"));
    auto document = control.build();
    EXPECT_EQ(document->pageTexts(0).join(QLatin1Char('|')),
              QStringLiteral("Ana Rojas (1-9)|Apoderados|Marta Rojas|Madre|Pedro Rojas|Padre|2 apoderado(s)|"
                             "Beto Soto (2-7)|"
                             "Carla Diaz (3-5)|Apoderados|Luisa Diaz|Abuela|1 apoderado(s)"));
    // Each record grows with its guardians: the next student stands below the last of them.
    const auto words = this->words();
    EXPECT_GT(findWords(words, QStringLiteral("Beto"))[0].y0, findWords(words, QStringLiteral("apoderado(s)"))[0].y1);
    // The subreport starts 400 twips to the right and its names 200 more, 30 pt in all, so
    // positions inside it are counted from its own corner and not from the page's.
    EXPECT_GT(findWords(words, QStringLiteral("Pedro"))[0].x0, findWords(words, QStringLiteral("Ana"))[0].x0 + 25);
}

// A picture drawn as the box asks: the one the row names, or the bytes it holds, scaled to fit.
TEST_F(Staged, PicturesFromTheDataAreScaledIntoTheirBox)
{
    QImage photo(200, 100, QImage::Format_RGB32);
    photo.fill(QColor(200, 30, 30));
    // Half red and half blue, so that a picture mirrored, cut or moved differs from the expected
    // one. The painter is a temporary that ends with the statement, so the drawing is finished
    // before the image is saved.
    QPainter(&photo).fillRect(100, 0, 100, 100, QColor(30, 30, 200));
    ASSERT_TRUE(photo.save(dir.filePath(QStringLiteral("foto_ana.png"))));
    QByteArray bytes;
    {
        // The block closes the buffer before the bytes are staged as a blob.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
    }
    stage(QStringLiteral("create table Fotos (C1 text, C2 text, C3 blob)"),
          {{QStringLiteral("Ana"), QStringLiteral("foto_ana.png"), bytes},
           {QStringLiteral("Beto"), QStringLiteral("no_hay.png"), QVariant()}});
    // Three ways to name a picture: a field with a file name, a field with the bytes, and an
    // expression, which for Ana gives "foto_ana.png". The files are named without a folder and lie
    // beside the template. For Beto none of the three leads to a picture.
    use(QStringLiteral("fotos"), QStringLiteral(
        "source scratch\nfrom Fotos\norder {Fotos.C1}\n"
        "band detail 1600\n  text 0 0 1400 240 \"{Fotos.C1}\"\n"
        "  image 1440 0 1440 1440 source={Fotos.C2}\n"
        "  image 4320 0 1440 1440 source={Fotos.C3}\n"
        "  image 7200 0 2880 720 stretch source=\"'foto_' & LowerCase({Fotos.C1}) & '.png'\"\n"));
    const QString path = pdf();
    // At 72 dpi a pixel is a point, so twips divided by 20 are pixels: the boxes at 1440, 4320 and
    // 7200 start at 72, 216 and 360, plus the margin of 36.
    const QImage page = kalmeo::test::pdfPageImage(path, 1, 72);
    // 72 by 72 points, the picture half as high as wide: 72 by 36, centred.
    QImage expected(72, 72, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter(&expected).drawImage(QRect(0, 18, 72, 36), photo);
    for (int x : {36 + 72, 36 + 216}) {
        SCOPED_TRACE(x);
        EXPECT_LT(kalmeo::test::imageDistance(page.copy(x, 36, 72, 72), expected), 12);
    }
    // With stretch the picture fills its box of 144 by 36 and loses its proportions, where the
    // other two keep theirs and leave white above and below.
    QImage stretched(144, 36, QImage::Format_RGB32);
    QPainter(&stretched).drawImage(QRect(0, 0, 144, 36), photo);
    EXPECT_LT(kalmeo::test::imageDistance(page.copy(36 + 360, 36, 144, 36), stretched), 12);
    // A student without a photo has an empty box; the report goes on.
    QImage blank(72, 72, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // The detail band is 1600 twips high, so Beto's row starts 80 pt below Ana's, and his first
    // box has to be as white as the paper.
    EXPECT_LT(kalmeo::test::imageDistance(page.copy(36 + 72, 36 + 80, 72, 72), blank), 1);
}

// The bars of one colour in a region, left to right, as heights in pixels.
std::vector<int> barHeights(const QImage& image, const QRect& region, const std::function<bool(QColor)>& bar)
{
    // Scans column by column. More than 3 matching pixels put a column in a bar, neighbouring
    // columns belong to the same bar, and its height is the tallest column. A column under that
    // limit ends it, so bars that touch would count as one.
    std::vector<int> heights;
    bool inBar = false;
    for (int x = region.left(); x <= region.right(); ++x) {
        int h = 0;
        for (int y = region.top(); y <= region.bottom(); ++y)
            h += bar(image.pixelColor(x, y)) ? 1 : 0;
        if (h > 3 && !inBar)
            heights.push_back(h);
        else if (h > 3)
            heights.back() = std::max(heights.back(), h);
        inBar = h > 3;
    }
    return heights;
}

bool saturated(QColor c)
{
    // Picks out the bars by strong colour, which leaves out paper, axes and black labels.
    return c.hsvSaturation() > 120 && c.value() > 80;
}

// A colour of the chart's own, neither the paper nor the greys of its axes and words.
bool coloured(QColor c)
{
    // Looser than saturated(): a difference of 25 between the channels is enough, so pale slices
    // of a pie are counted as well.
    const int most = std::max({c.red(), c.green(), c.blue()}), least = std::min({c.red(), c.green(), c.blue()});
    return most - least > 25;
}

TEST_F(Staged, ChartsShowTheValuesOfTheirGroup)
{
    // The averages are chosen for easy ratios. In 1A Lenguaje is 2, Historia 4 and Ciencias (5 +
    // 7) / 2 = 6; in 2B Lenguaje is 6 and Historia 2. The rows are 5 and 2, which is what the pie
    // counts.
    stage(QStringLiteral("create table Notas (C1 text, C2 text, C3 real)"),
          {{QStringLiteral("1A"), QStringLiteral("Lenguaje"), 2.0}, {QStringLiteral("1A"), QStringLiteral("Lenguaje"), 2.0},
           {QStringLiteral("1A"), QStringLiteral("Historia"), 4.0}, {QStringLiteral("1A"), QStringLiteral("Ciencias"), 5.0},
           {QStringLiteral("1A"), QStringLiteral("Ciencias"), 7.0}, {QStringLiteral("2B"), QStringLiteral("Lenguaje"), 6.0},
           {QStringLiteral("2B"), QStringLiteral("Historia"), 2.0}});
    use(QStringLiteral("grafico"), QStringLiteral(
        "source scratch\nfrom Notas\ngroup {Notas.C1} new-page-before\n"
        "band group-header 1 300\n  text 0 0 6000 300 \"Curso {Notas.C1}\"\n"
        "band detail 0\n"
        "band group-footer 1 6000\n"
        "  chart 0 0 7200 4320 type=bar category={Notas.C2} value=average:{Notas.C3} title=\"Promedios\"\n"
        "band report-footer 4400\n"
        "  chart 0 0 4320 4320 type=pie category={Notas.C1} value=count\n"));
    const QString path = pdf();
    const auto words = kalmeo::test::pdfWords(path);
    for (const char* label : {"Lenguaje", "Historia", "Ciencias", "Promedios"})
        EXPECT_FALSE(findWords(words, QString::fromLatin1(label)).empty()) << label;
    // Course 1A: averages 2, 4 and 6 in the order the subjects come; the axis starts at zero.
    const QImage first = kalmeo::test::pdfPageImage(path, 1, 96);
    // At 96 dpi a pixel is 15 twips: the margin is 48 pixels, the group's heading 20, and the
    // chart 480 by 288.
    const QRect box(48, 48 + 20, 480, 288);
    const std::vector<int> bars = barHeights(first, box, saturated);
    ASSERT_EQ(bars.size(), 3u);
    // Heights in the ratio 1 : 2 : 3 are possible only if the axis starts at zero; an axis
    // starting at 1, say, would give 1 : 3 : 5.
    EXPECT_NEAR(double(bars[1]) / bars[0], 2.0, 0.15);
    EXPECT_NEAR(double(bars[2]) / bars[0], 3.0, 0.2);
    // Course 2B's chart shows its own two subjects only.
    const QImage second = kalmeo::test::pdfPageImage(path, 2, 96);
    const std::vector<int> other = barHeights(second, box, saturated);
    ASSERT_EQ(other.size(), 2u);
    EXPECT_NEAR(double(other[0]) / other[1], 3.0, 0.2);
    // The report's pie: five rows of 1A against two of 2B.
    QHash<QRgb, int> slices;
    // The pie follows 2B's chart on page 2: below the margin and the heading come the 400 pixels
    // of the 6000-twip group footer.
    const QImage pie = second.copy(48, 48 + 20 + 400, 288, 288);
    for (int y = 0; y < pie.height(); ++y)
        for (int x = 0; x < pie.width(); ++x)
            if (coloured(pie.pixelColor(x, y)))
                ++slices[pie.pixel(x, y)];
    std::vector<int> sizes;
    // Pixels are counted by exact colour. The blends along the edges and letters make many colours
    // of few pixels each; the limit of 500 leaves the two slices, whose areas are as 5 to 2.
    for (int n : slices)
        if (n > 500)
            sizes.push_back(n);
    ASSERT_EQ(sizes.size(), 2u);
    std::sort(sizes.begin(), sizes.end());
    EXPECT_NEAR(double(sizes[1]) / sizes[0], 2.5, 0.3);
}

// --- Layouts -----------------------------------------------------------------------------------------

// A sheet of labels, three across, that starts at its fifth label: the first four stay blank.
TEST_F(Staged, LabelsFillAcrossThenDownFromTheChosenLabel)
{
    QList<QVariantList> rows;
    const QStringList names = {QStringLiteral("Ana"), QStringLiteral("Beto"), QStringLiteral("Carla"), QStringLiteral("Dora"),
                               QStringLiteral("Eva")};
    for (const QString& n : names)
        rows << QVariantList{n, QStringLiteral("Calle %1").arg(n.size() * 100 + rows.size())};
    stage(QStringLiteral("create table Etiquetas (C1 text, C2 text)"), rows);
    // Three columns of 3840 twips and a band of 1440 make the grid that label() reproduces. The
    // start is a formula and not a number, so the window can choose the first label.
    use(QStringLiteral("etiquetas"), QStringLiteral(
        "source scratch\nfrom Etiquetas\norder {Etiquetas.C1}\nmargins 360 720 360 720\n"
        "columns 3 width=3840 start={@inicio}\n"
        "band detail 1440\n  box 0 0 3700 1400 width=5\n  text 200 200 3400 300 \"{Etiquetas.C1}\"\n"
        "  text 200 500 3400 300 \"{Etiquetas.C2}\"\n"));
    // The position arrives as the text '5' and is taken as a number.
    control.setFormula(0, QStringLiteral("inicio = '5'"));
    auto words = this->words();
    // Holds words by reference, so it also sees the second export assigned further down. A missing
    // name is reported and gives the origin, so the test goes on without indexing an empty vector.
    auto at = [&](const QString& name) {
        const auto w = findWords(words, name);
        EXPECT_EQ(w.size(), 1u) << name.toStdString();
        return w.empty() ? QPointF() : QPointF(w[0].x0, w[0].y0);
    };
    // Label n (from 1) sits in column (n - 1) % 3 and row (n - 1) / 3.
    auto label = [](int n) { return QPointF((360 + 200 + ((n - 1) % 3) * 3840) / 20.0, (720 + 200 + ((n - 1) / 3) * 1440) / 20.0); };
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        // Label 5 is in column 1 of row 1, counting from 0: x = (360 + 200 + 3840) / 20 = 220 pt
        // and y = (720 + 200 + 1440) / 20 = 118 pt.
        const QPointF got = at(names[i]), want = label(5 + i);
        EXPECT_NEAR(got.x(), want.x(), 1.5);
        EXPECT_NEAR(got.y(), want.y(), 3);
    }
    // With the slot empty, {@inicio} has no formula behind it, and the sheet begins at label 1
    // instead of failing.
    control.setFormula(0, QString());
    words = this->words();
    EXPECT_NEAR(at(QStringLiteral("Ana")).y(), label(1).y(), 3) << "without a start, the first label";
    EXPECT_NEAR(at(QStringLiteral("Ana")).x(), label(1).x(), 1.5);
}

// A month by student grid of attendance days.
TEST_F(Staged, CrosstabsSumMonthsByStudent)
{
    // Ana has two rows for month 4, so that cell has to add them: 20 + 1 = 21. Ana has none for
    // May and Beto none for April, which leaves two blank cells, not zeros.
    stage(QStringLiteral("create table Asistencia (C1 text, C2 integer, C3 integer)"),
          {{QStringLiteral("Ana"), 3, 18}, {QStringLiteral("Ana"), 4, 20}, {QStringLiteral("Beto"), 3, 15},
           {QStringLiteral("Beto"), 5, 19}, {QStringLiteral("Ana"), 4, 1}});
    use(QStringLiteral("asistencia"), QStringLiteral(
        "source scratch\nfrom Asistencia\norder {Asistencia.C1}\n"
        "band detail 0\n"
        "band report-footer 400\n"
        "  crosstab 0 0 10800 400 rows={Asistencia.C1} columns={Asistencia.C2} column-label=\"MonthName({Asistencia.C2})\" "
        "value=sum:{Asistencia.C3} column-width=1200 row-width=2400 totals\n"));
    const auto words = this->words();
    // Finds a cell by position, which checks the layout together with the values: rows 12 pt high,
    // a first column of 2400 twips, 120 pt, and the others of 1200, 60 pt. An empty cell gives an
    // empty string, which compares equal to the QString() in the table below.
    auto cell = [&](int row, int column) {
        // Row 0 is the heading; column 0 the students.
        const double top = 36 + row * 12.0, left = column == 0 ? 36 : 36 + 120 + (column - 1) * 60.0;
        QStringList out;
        for (const PdfWord& w : words)
            if (w.y0 >= top - 0.5 && w.y0 < top + 11.5 && w.x0 >= left && w.x1 <= left + (column == 0 ? 120 : 60) + 0.5)
                out << w.text;
        return out.join(QLatin1Char(' '));
    };
    const QStringList expected[] = {
        {QString(), QStringLiteral("marzo"), QStringLiteral("abril"), QStringLiteral("mayo"), QStringLiteral("Total")},
        {QStringLiteral("Ana"), QStringLiteral("18"), QStringLiteral("21"), QString(), QStringLiteral("39")},
        {QStringLiteral("Beto"), QStringLiteral("15"), QString(), QStringLiteral("19"), QStringLiteral("34")},
        {QStringLiteral("Total"), QStringLiteral("33"), QStringLiteral("21"), QStringLiteral("19"), QStringLiteral("73")},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(cell(r, c), expected[r][c]) << "row " << r << " column " << c;
}

// --- Template errors -------------------------------------------------------------------------------

TEST(ReportTemplateErrors, NewElementsNameTheLineAndWhatIsWrong)
{
    // Each pair is a template and a part of the message it must cause. Lines are counted from 1.
    // Where the text is just "línea 3" or "línea 4", the place is checked and the wording left
    // free. The faulty link names a file that does not exist either, yet the link is what has to
    // be reported.
    const std::pair<const char*, const char*> cases[] = {
        {"source campus\nfrom t\nformula x = Foo({t.a})\nband detail 200", "línea 3: fórmula no válida (función desconocida 'foo'"},
        {"source campus\nfrom t\nformula x = {t.a} +\nband detail 200", "línea 3"},
        {"source campus\nfrom t\nrunning s = sum {t.a} reset=1\nband detail 200", "línea 3: el grupo 1 no está definido"},
        {"source campus\nfrom t\ngroup {t.a} page-per-student\nband detail 200", "línea 3"},
        {"source campus\nfrom t\ncolumns 0\nband detail 200", "línea 3"},
        {"source campus\nfrom t\nband detail 200 suppress-if=\"{t.a} =\"", "línea 3"},
        {"source campus\nfrom t\nband detail 200\n  text 0 0 10 10 color=purpleish \"x\"", "línea 4: color no válido"},
        {"source campus\nfrom t\nband detail 200\n  text 0 0 10 10 format=\"0 días\" \"x\"", "línea 4: formato no válido"},
        {"source campus\nfrom t\nband detail 200\n  chart 0 0 10 10 type=bar category={t.a}", "línea 4: el gráfico lleva"},
        {"source campus\nfrom t\nband detail 200\n  chart 0 0 10 10 type=line category={t.a} value=sum:{t.b}", "línea 4"},
        {"source campus\nfrom t\nband detail 200\n  crosstab 0 0 10 10 rows={t.a}", "línea 4: la tabla cruzada lleva"},
        {"source campus\nfrom t\nband detail 200\n  subreport 0 0 10 10 \"no_existe.krpt\"", "línea 4: No se pudo abrir"},
        {"source campus\nfrom t\nband detail 200\n  subreport 0 0 10 10 link={t.a} \"x.krpt\"", "línea 4: enlace no válido"},
        {"source campus\nfrom t\nband detail 200\n  text 0 0 10 10 \"{sum:t.a:group2}\"", "línea 4: el grupo 2 no está definido"},
        {"source campus\nfrom t\nband detail 200\n  image 0 0 10 10", "línea 4"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        try {
            // Parsing alone has to throw, with no data or connection at hand, so a bad template is
            // refused before any row is read. Reaching the next line is the failure; an exception
            // of another type is not caught here and fails the test as well.
            parseTemplate(QString::fromUtf8(text), QStringLiteral("prueba.krpt"));
            ADD_FAILURE() << "no error";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(expected))) << e.message().toStdString();
        }
    }
}

}  // namespace

namespace {

// --- The viewer ----------------------------------------------------------------------------------------

int darkPixels(const QImage& image)
{
    int n = 0;
    // Counts pixels darker than mid grey, a rough measure of ink: text drawn larger gives more of
    // them, and an empty page almost none.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

TEST_F(Staged, TheViewerPagesThroughZoomsPrintsToPdfAndSaves)
{
    QList<QVariantList> rows;
    // 150 rows of 280 twips are 42000, more than two and a half sheets, which guarantees the three
    // pages that the paging steps need.
    for (int i = 0; i < 150; ++i)
        rows << QVariantList{QStringLiteral("Alumno %1").arg(i, 3, 10, QLatin1Char('0'))};
    stage(QStringLiteral("create table Detalles (C1 text)"), rows);
    use(QStringLiteral("lista"), QStringLiteral(
        "title \"Lista\"\nsource scratch\nfrom Detalles\norder {Detalles.C1}\n"
        "band detail 280\n  text 0 0 4000 280 \"{Detalles.C1}\"\n"
        "band page-footer 300\n  text 0 0 10800 300 align=right \"Pagina {page} de {pages}\"\n"));
    control.setWindowTitle(QStringLiteral("Lista de alumnos"));
    auto document = control.build();
    const int pages = document->pageCount();
    ASSERT_GE(pages, 3);
    std::unique_ptr<ReportViewer> viewer = control.makePreview(document);
    viewer->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Lista de alumnos"));
    EXPECT_EQ(viewer->pageCount(), pages);
    EXPECT_EQ(viewer->findChild<QLabel*>(QStringLiteral("paginas"))->text(), QStringLiteral(" de %1 ").arg(pages));

    // Buttons are found by object name and not by label or tooltip. findChild gives null for an
    // unknown name, so renaming a button in the viewer breaks this call.
    auto click = [&](const char* name) { viewer->findChild<QToolButton*>(QString::fromLatin1(name))->click(); };
    click("siguiente");
    EXPECT_EQ(viewer->currentPage(), 1);
    click("ultima");
    EXPECT_EQ(viewer->currentPage(), pages - 1);
    click("siguiente");
    // On the last page the button for the next one does nothing: the index stays where it is.
    EXPECT_EQ(viewer->currentPage(), pages - 1);
    click("anterior");
    EXPECT_EQ(viewer->currentPage(), pages - 2);
    click("primera");
    EXPECT_EQ(viewer->currentPage(), 0);
    // The box counts pages from 1, as a reader does, while currentPage() counts from 0: 2 in the
    // box is page index 1.
    viewer->findChild<QSpinBox*>(QStringLiteral("pagina"))->setValue(2);
    EXPECT_EQ(viewer->currentPage(), 1);

    // At 100% the sheet is the paper's size on the screen; zooming in draws it larger.
    viewer->setZoom(1.0);
    const QImage normal = viewer->renderedPage();
    // Letter paper is 8.5 inches wide, so at 96 dots per inch the page would be 816 pixels across.
    EXPECT_NEAR(normal.width(), 8.5 * viewer->logicalDpiX(), 2);
    click("acercar");
    EXPECT_DOUBLE_EQ(viewer->zoom(), 1.25);
    const QImage larger = viewer->renderedPage();
    EXPECT_NEAR(larger.width(), normal.width() * 1.25, 2);
    EXPECT_GT(darkPixels(larger), darkPixels(normal));
    click("alejar");
    click("alejar");
    // The buttons move in steps of a quarter: from 1.25 two clicks lead through 1.0 to 0.75.
    EXPECT_DOUBLE_EQ(viewer->zoom(), 0.75);
    // Each page shows its own rows.
    viewer->setZoom(1.0);
    // The zoom was put back to 1.0 first, so this picture and the one kept in normal have the same
    // scale and differ by their rows alone.
    viewer->setCurrentPage(pages - 1);
    EXPECT_GT(kalmeo::test::imageDistance(viewer->renderedPage(), normal), 0.1);

    kalmeo::test::SystemFolder system;
    kalmeo::test::ScriptedDialogs dialogs;
    // The name is typed without an extension, and the viewer has to add it: the message and the
    // file on disk both end in ".pdf".
    const QString saved = dir.filePath(QStringLiteral("guardado"));
    // Answers have to be queued before the call that opens the dialogs, in the order they will
    // come: first the file, then the notice.
    dialogs.expectFile(saved);
    dialogs.expectMessage(saved + QStringLiteral(".pdf"));
    EXPECT_TRUE(viewer->saveAsPdf());
    const QString text = kalmeo::test::pdfText(saved + QStringLiteral(".pdf"));
    // The extracted text has a form feed per page; dropping empty parts keeps a closing one from
    // counting as a page more.
    EXPECT_EQ(text.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), pages);
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina %1 de %1").arg(pages)));
    // No value stands for a cancelled dialog: saveAsPdf() then returns false, and no message is
    // expected.
    dialogs.expectFile(std::nullopt);
    EXPECT_FALSE(viewer->saveAsPdf());

    // Printing goes through the same pages (a PDF printer stands for the paper one).
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impreso.pdf")));
    viewer->pages().print(printer);
    // This is the last of the 150 rows, so finding it shows that printing went through to the
    // final page.
    EXPECT_TRUE(kalmeo::test::pdfText(dir.filePath(QStringLiteral("impreso.pdf"))).contains(QStringLiteral("Alumno 149")));
    viewer->close();
}

// Receipts and certificates are drawn on the recording surface; the same viewer shows them.
TEST(ReportViewerRecording, ShowsAndSavesWhatTheDrawingSurfaceRecorded)
{
    // The recording is finished with endDoc() before the viewer gets it. One newPage() makes two
    // pages, and each holds different words so that the pictures can be told apart.
    auto recording = std::make_shared<RecordingSurface>();
    recording->setFontSize(14);
    recording->moveTo(500, 500);
    recording->print(QStringLiteral("RECIBO N° 1234"));
    recording->box(400, 400, 6000, 1200);
    recording->newPage();
    recording->moveTo(500, 500);
    recording->print(QStringLiteral("Segunda hoja"));
    recording->endDoc();
    ReportViewer viewer(recordedPages(recording));
    viewer.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(viewer.pageCount(), 2);
    viewer.setZoom(1.0);
    const QImage first = viewer.renderedPage();
    EXPECT_GT(darkPixels(first), 100);
    viewer.setCurrentPage(1);
    EXPECT_GT(kalmeo::test::imageDistance(viewer.renderedPage(), first), 0.1);

    QTemporaryDir dir;
    kalmeo::test::SystemFolder system;
    kalmeo::test::ScriptedDialogs dialogs;
    dialogs.expectFile(dir.filePath(QStringLiteral("recibo.pdf")));
    dialogs.expectMessage(dir.filePath(QStringLiteral("recibo.pdf")));
    // A fatal check, because the lines below read the file this call writes.
    ASSERT_TRUE(viewer.saveAsPdf());
    const QString text = kalmeo::test::pdfText(dir.filePath(QStringLiteral("recibo.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("RECIBO N° 1234")));
    EXPECT_TRUE(text.contains(QStringLiteral("Segunda hoja")));
    EXPECT_EQ(text.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 2);
}

// The smallest recording the viewer tests need: one line of text on one page, already closed and
// ready for recordedPages().
std::shared_ptr<RecordingSurface> onePage(const QString& text)
{
    auto recording = std::make_shared<RecordingSurface>();
    recording->moveTo(500, 500);
    recording->print(text);
    recording->endDoc();
    return recording;
}

// The folder the user's desktop calls his documents, for the test: $XDG_CONFIG_HOME/user-dirs.dirs.
class DocumentsFolder {
public:
    DocumentsFolder()
    {
        // Members are built before this body runs, so the variable already points at the folder
        // when the file is written. On Linux Qt reads XDG_DOCUMENTS_DIR from user-dirs.dirs to
        // find the documents folder.
        QDir(home_.path()).mkpath(QStringLiteral("Documentos"));
        QFile dirs(home_.filePath(QStringLiteral("user-dirs.dirs")));
        dirs.open(QIODevice::WriteOnly);
        dirs.write("XDG_DOCUMENTS_DIR=\"" + path().toUtf8() + "\"\n");
        dirs.close();
    }
    QString path() const { return home_.filePath(QStringLiteral("Documentos")); }

private:
    // It has to be declared before config_, whose initialiser uses its path. On the way out the
    // order is reversed, so the variable's scope ends before the folder is removed.
    QTemporaryDir home_;
    kalmeo::test::EnvScope config_{"XDG_CONFIG_HOME", home_.path()};
};

// "Guardar PDF" starts in the user's documents with a name from the title and what the pages are
// about, says where the file went, and starts the next time in the folder used last.
TEST(ReportViewerRecording, GuardarPdfStartsInTheDocumentsThenWhereTheLastWentAndSaysWhere)
{
    kalmeo::test::SystemFolder system;
    const DocumentsFolder documents;
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents.path());
    QTemporaryDir elsewhere;
    ReportViewer viewer(recordedPages(onePage(QStringLiteral("Certificado"))));
    viewer.setWindowTitle(QStringLiteral("Certificado de alumno regular"));
    // Has characters that a file name can't hold. The slash, colon and question mark go, and the
    // blanks around them close up to one: "1° Básico A / Pérez: Ana?" becomes "1° Básico A Pérez
    // Ana", joined to the title by " - ".
    viewer.setSubject(QStringLiteral("1° Básico A / Pérez: Ana?"));
    auto* button = viewer.findChild<QToolButton*>(QStringLiteral("guardarPdf"));
    ASSERT_NE(button, nullptr);

    kalmeo::test::ScriptedDialogs dialogs;
    const QString first = elsewhere.filePath(QStringLiteral("certificado ana"));
    dialogs.expectFile(first);
    dialogs.expectMessage(first + QStringLiteral(".pdf"));
    button->click();
    // The second dialog is cancelled: it is opened just to see which folder it proposes after a
    // successful save elsewhere.
    dialogs.expectFile(std::nullopt);
    button->click();
    dialogs.verify();

    std::vector<FileRequest> asked;
    // The requests hold more than one kind of dialog, so the file ones are picked out, in the
    // order they were asked.
    for (const auto& r : dialogs.requests())
        if (const auto* f = std::get_if<FileRequest>(&r))
            asked.push_back(*f);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].kind, FileRequest::Kind::Save);
    EXPECT_EQ(asked[0].directory, documents.path());
    EXPECT_EQ(asked[0].fileName, QStringLiteral("Certificado de alumno regular - 1° Básico A Pérez Ana.pdf"));
    EXPECT_EQ(asked[1].directory, elsewhere.path());
    // One message for two clicks: the cancelled save says nothing.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::Information);
    EXPECT_TRUE(kalmeo::test::pdfText(first + QStringLiteral(".pdf")).contains(QStringLiteral("Certificado")));
    kalmeo::test::GuardaCaptura(*makeFileDialog(asked[0]), "guardar_pdf_dialogo");
    kalmeo::test::GuardaCaptura(*makeMessageBox(dialogs.messages()[0]), "guardar_pdf_aviso");

    // A title of nothing but what a name can't hold still proposes a name.
    viewer.setWindowTitle(QStringLiteral(" ?* "));
    viewer.setSubject({});
    // Once the characters a name can't hold and the outer blanks are gone, nothing is left of this
    // title and the subject is empty, so the fixed name takes over.
    EXPECT_EQ(viewer.proposedPdfName(), QStringLiteral("informe.pdf"));
}

// A disk that refuses the PDF: the user is told, in Spanish, where it could not go; nothing is left
// there, and the folder is not remembered.
TEST(ReportViewerRecording, AFullDiskSaysSoAndLeavesNoFile)
{
    kalmeo::test::SystemFolder system;
    const auto disk = kalmeo::test::FullDisk::enter();
    // Where no such disk can be set up there is nothing to try, and the test ends without checking
    // anything.
    if (!disk)
        return;
    ReportViewer viewer(recordedPages(onePage(QStringLiteral("Ficha"))));
    // The disk is filled after the viewer is made and before the save, so the write of the PDF is
    // what meets the lack of room.
    disk->fill();
    kalmeo::test::ScriptedDialogs dialogs;
    dialogs.expectFile(disk->filePath(QStringLiteral("ficha.pdf")));
    dialogs.expectMessage(QStringLiteral("No se pudo guardar el PDF en ") + disk->filePath(QStringLiteral("ficha.pdf")));
    EXPECT_FALSE(viewer.saveAsPdf());
    dialogs.verify();
    EXPECT_EQ(dialogs.messages().at(0).icon, Icon::Critical);
    // A PDF begun and left half written would show up here: a failed save has to clear away its
    // own file.
    EXPECT_TRUE(disk->files().isEmpty()) << disk->files().join(QLatin1Char(' ')).toStdString();
    // The folder used last is kept in this file, so its absence shows that a failed save did not
    // record one.
    EXPECT_FALSE(QFile::exists(system.path(QStringLiteral("KALMEO.INI"))));
}

// A preview opens within the screen's work area with the page across its width ("Ancho de
// página" taken once the window has its size), whether it opens in its own size or maximised.
TEST(ReportViewerRecording, OpensWithinTheWorkAreaWithThePageAcrossIt)
{
    const auto recording = onePage(QStringLiteral("Ficha"));
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "own size");
        ReportViewer viewer(recordedPages(recording));
        if (maximised)
            viewer.setWindowState(Qt::WindowMaximized);
        viewer.show();
        // Sizes are final only once the window is on the screen. The events processed after it let
        // the page take the width of the window before it is measured.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        QCoreApplication::processEvents();
        EXPECT_TRUE(workArea.contains(viewer.frameGeometry()))
            << viewer.frameGeometry().width() << "x" << viewer.frameGeometry().height() << " in "
            << workArea.width() << "x" << workArea.height();
        const int area = viewer.findChild<QScrollArea*>(QStringLiteral("paginas_area"))->viewport()->width();
        EXPECT_GT(area, 500);
        // Together with the next check this holds the page between the width of the visible area
        // less 80 pixels and that width, so it fills the window without needing to scroll
        // sideways.
        EXPECT_GT(viewer.renderedPage().width(), area - 80) << "the page across the window, not a thumbnail";
        EXPECT_LE(viewer.renderedPage().width(), area);
        // Pictures are saved on request only: the variable holds the folder they go to, and
        // without it the test writes none.
        if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
            viewer.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") +
                               (maximised ? "/vista_maximizada.png" : "/vista_previa.png"));
    }
}

}  // namespace

namespace {

// A page footer totals the rows of its own page.
TEST_F(Staged, PageFootersTotalTheirOwnPage)
{
    QList<QVariantList> rows;
    // 130 rows of 280 twips are 36400, more than two sheets of 15840, so there are at least three
    // pages and one between the first and the last.
    for (int i = 0; i < 130; ++i)
        rows << QVariantList{QStringLiteral("Fila %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("1.000")};
    stage(QStringLiteral("create table Detalles (C1 text, C2 text)"), rows);
    // In a page footer a plain sum covers the rows of that page, and ":report" gives the sum of
    // them all, the same on each page.
    use(QStringLiteral("paginas"), QStringLiteral(
        "source scratch\nfrom Detalles\norder {Detalles.C1}\n"
        "band detail 280\n  text 0 0 3000 280 \"{Detalles.C1}\"\n"
        "band page-footer 300\n  text 0 0 10000 300 format=#,##0 \"Suma {sum:Detalles.C2} de {sum:Detalles.C2:report}\"\n"));
    auto document = control.build();
    ASSERT_GE(document->pageCount(), 3);
    int total = 0;
    for (int p = 0; p < document->pageCount(); ++p) {
        const QStringList texts = document->pageTexts(p);
        // A row prints one text and the footer one more, so the texts less one are the rows on the
        // page. A page with 40 rows has to say "Suma 40.000 de 130.000".
        const int onPage = static_cast<int>(texts.size()) - 1;
        EXPECT_EQ(texts.last(), QStringLiteral("Suma %1 de 130.000").arg(formatNumber(onPage * 1000.0, QStringLiteral("#,##0"))))
            << "page " << p + 1;
        total += onPage;
    }
    // The rows of the pages together have to be the 130 staged, so none was lost or printed twice
    // at a page break.
    EXPECT_EQ(total, 130);
}

}  // namespace
