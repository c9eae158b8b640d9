// What templates can ask of the report engine, one small template each, checked in the PDF it
// writes: its words and where they stand, and its pixels where colour and pictures matter.

#include "platform/report/report_template.h"
#include "platform/scratch_db.h"
#include "platform/ui/report/report_control.h"
#include "support/pdf_text.h"
#include "support/test_database.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace kalmeo::platform;
using namespace kalmeo::platform::report;
using kalmeo::test::PdfWord;

namespace {

constexpr double kPointsPerTwip = 1.0 / 20.0;

void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// Words of the PDF that read exactly so, in page order.
std::vector<PdfWord> find(const std::vector<PdfWord>& words, const QString& text)
{
    std::vector<PdfWord> out;
    for (const PdfWord& w : words)
        if (w.text == text)
            out.push_back(w);
    return out;
}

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
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        data = dir.filePath(QStringLiteral("KalTemp.mdb"));
        ScratchDb::createEmpty(data);
        control.setDataFile(0, data);
    }

    void stage(const QString& create, const QList<QVariantList>& rows)
    {
        ScratchDb db(data);
        db.execute(create);
        if (rows.isEmpty())
            return;
        QStringList marks;
        for (qsizetype i = 0; i < rows.first().size(); ++i)
            marks << QStringLiteral("?");
        const QString table = create.section(QLatin1Char(' '), 2, 2);
        db.begin();
        ScratchDb::Prepared insert(db, QStringLiteral("insert into %1 values (%2)").arg(table, marks.join(QLatin1Char(','))));
        for (const QVariantList& row : rows)
            insert.run(row);
        db.commit();
    }

    void use(const QString& name, const QString& text)
    {
        writeFile(dir.filePath(name + QStringLiteral(".krpt")), text);
        control.setReportFileName(dir.filePath(name + QStringLiteral(".rpt")));
    }

    QString pdf()
    {
        const QString path = dir.filePath(QStringLiteral("informe%1.pdf").arg(++renders));
        control.exportPdf(path);
        return path;
    }

    std::vector<PdfWord> words() { return kalmeo::test::pdfWords(pdf()); }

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
    ASSERT_GE(action.size(), 200);
    cn->execute(QStringLiteral("INSERT INTO hist_vitacora_alumno (nombre_usuario, Fecha, Hora, ci_alu, accion_realizada) "
                               "VALUES ('Ana', '2026-03-01', '10:00:00', '1-9', ?), ('Ana', '2026-03-02', '11:00:00', '1-9', 'Retiro')"),
                {action});
    ReportControl control;
    control.setConnectionSource([cn] { return cn; });
    control.setReportFileName(QStringLiteral(KALMEO_SOURCE_DIR) + QStringLiteral("/rpt/log_alu.rpt"));
    control.addSelectionFilter(QStringLiteral("{hist_vitacora_alumno.ci_alu}"), QStringLiteral("1-9"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.pdf"));
    control.exportPdf(path);
    const auto words = kalmeo::test::pdfWords(path);

    EXPECT_TRUE(allText(words).contains(action)) << allText(words).toStdString();
    const auto first = find(words, QStringLiteral("Cambio")), last = find(words, QStringLiteral("final"));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_GT(last[0].y0, first[0].y1 - 1) << "the action goes on on a line of its own";
    const auto next = find(words, QStringLiteral("02/03/2026"));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_GE(next[0].y0, last[0].y1 - 0.5) << "the next event starts below the whole action";
}

// Staged numbers are read as the program writes them; the server's numbers by their type.
TEST_F(Staged, StagedNumbersAreReadTheProgramsWay)
{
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
    control.setConnectionSource([cn] { return cn; });
    control.setReportFileName(dir.filePath(QStringLiteral("montos.rpt")));
    QStringList texts = control.build()->pageTexts(0);
    EXPECT_EQ(texts.join(QLatin1Char('|')), QStringLiteral("4,5|1500,25|Montos 1.504,75 textos 1.625.000,00"));
    control.setReportFileName(dir.filePath(QStringLiteral("temporal.rpt")));
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), QStringLiteral("Temporal 1.504,75"));
}

// "1a", "1A" and "1A " are one course for the server's collation, and so one group.
TEST_F(Staged, GroupBreaksFollowTheCollation)
{
    const char* courses[] = {"1a", "1A", "1a", "1A ", "1b"};
    QList<QVariantList> rows;
    int n = 0;
    for (const char* c : courses)
        rows << QVariantList{QString::fromLatin1(c), QStringLiteral("Alumno %1").arg(++n)};
    stage(QStringLiteral("create table Detalles (C1 text, C2 text)"), rows);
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
    static const char* const vocabulary[] = {"el", "apoderado", "se", "obliga", "a", "pagar", "las", "cuotas", "del",
                                             "arancel", "anual", "en", "los", "plazos", "convenidos", "con", "el",
                                             "establecimiento", "educacional", "segun", "reglamento", "interno"};
    QStringList out{QStringLiteral("CLAUSULA%1:").arg(n)};
    for (int i = 0; i < words; ++i)
        out << QString::fromLatin1(vocabulary[(i * 7 + n) % 22]) + (i % 9 == 8 ? QStringLiteral(",") : QString());
    out << QStringLiteral("FIN%1.").arg(n);
    return out.join(QLatin1Char(' '));
}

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

class Contract : public Staged {
protected:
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
        QStringList out;
        for (const PdfWord& w : words)
            if (w.y0 > top + 29 && w.y1 < footerTop + 0.5)
                out << w.text;
        return out.join(QLatin1Char(' '));
    }

    QStringList clauses;
    const double top = 1440 * kPointsPerTwip;                         // 72 pt
    const double footerTop = (15840 - 1440 - 400) * kPointsPerTwip;   // 700 pt
    const double right = (1440 + 9360) * kPointsPerTwip;              // 540 pt
};

TEST_F(Contract, AClauseLongerThanThePageRestFlowsOntoTheNextPageJustified)
{
    stageClauses({60, 900, 40});
    use(QStringLiteral("contrato"), QString::fromLatin1(kContract).arg(QStringLiteral("can-split")));
    const auto words = this->words();
    ASSERT_GE(words.back().page, 2);
    // Every word once, in order, nothing lost at the break.
    EXPECT_EQ(body(words), clauses.join(QLatin1Char(' ')));
    for (const PdfWord& w : words)
        EXPECT_TRUE(w.y1 < footerTop + 0.5 || w.text.startsWith(QStringLiteral("Pagina")) || w.text == QStringLiteral("de") ||
                    w.text.toInt() > 0)
            << w.text.toStdString() << " on page " << w.page << " runs into the footer";
    // The long clause starts on page 1 and goes on right under page 2's header.
    const auto start = find(words, QStringLiteral("CLAUSULA2:"));
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].page, 1);
    double firstOnPage2 = 1e9;
    for (const PdfWord& w : words)
        if (w.page == 2 && w.y0 > top + 29)
            firstOnPage2 = std::min(firstOnPage2, w.y0);
    EXPECT_NEAR(firstOnPage2, top + 30, 3);
    // Justified: the clause's full lines end at the right margin, its last line does not.
    int fullLines = 0;
    for (const PdfWord& w : words)
        if (w.x1 > right - 1.5 && w.x1 < right + 0.5)
            ++fullLines;
    EXPECT_GT(fullLines, 20);
    const auto end = find(words, QStringLiteral("FIN2."));
    ASSERT_EQ(end.size(), 1u);
    EXPECT_LT(end[0].x1, right - 5);
    EXPECT_TRUE(allText(words, 1).contains(QStringLiteral("Pagina 1 de %1").arg(words.back().page)));
}

TEST_F(Contract, AClauseThatFitsAPageIsKeptWhole)
{
    stageClauses({700, 200, 30});
    use(QStringLiteral("contrato"), QString::fromLatin1(kContract).arg(QString()));
    const auto words = this->words();
    const auto start = find(words, QStringLiteral("CLAUSULA2:")), end = find(words, QStringLiteral("FIN2."));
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
    for (int i = 0; i < 70; ++i)
        rows << QVariantList{QStringLiteral("Ana Rojas"), QStringLiteral("Asignatura %1").arg(i, 2, 10, QLatin1Char('0'))};
    for (int i = 0; i < 5; ++i)
        rows << QVariantList{QStringLiteral("Beto Soto"), QStringLiteral("Asignatura %1").arg(i, 2, 10, QLatin1Char('0'))};
    stage(QStringLiteral("create table Notas (C1 text, C2 text)"), rows);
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
        EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Grupo "))) << "page " << p + 1;
        EXPECT_TRUE(texts.last().startsWith(QStringLiteral("Fin "))) << "page " << p + 1;
    }
}

// --- Conditions ----------------------------------------------------------------------------------------

// Counts the pixels of a colour family inside a box given in points.
int pixelsLike(const QImage& page, const QRectF& points, double dpi, const std::function<bool(QColor)>& like)
{
    const double k = dpi / 72.0;
    const QRect box(static_cast<int>(points.left() * k), static_cast<int>(points.top() * k),
                    static_cast<int>(std::ceil(points.width() * k)), static_cast<int>(std::ceil(points.height() * k)));
    int count = 0;
    for (int y = std::max(0, box.top()); y <= std::min(page.height() - 1, box.bottom()); ++y)
        for (int x = std::max(0, box.left()); x <= std::min(page.width() - 1, box.right()); ++x)
            count += like(page.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool reddish(QColor c)
{
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

bool darkGray(QColor c)
{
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
    use(QStringLiteral("notas"), QStringLiteral(
        "source scratch\nfrom Notas\norder {Notas.C1} desc\n"
        "band report-header 1000\n  box 0 0 4000 800 radius=300 width=0 fill=#ffff00\n"
        "band detail 400\n  text 0 0 3000 400 font=Arial,14 \"{Notas.C1}\"\n"
        "  text 3000 0 1500 400 font=Arial,14,bold format=0.0 color=\"if {Notas.C2} < 4 then 'red' else 'black'\" \"{Notas.C2}\"\n"));
    const QString path = pdf();
    const auto words = kalmeo::test::pdfWords(path);
    const QImage page = kalmeo::test::pdfPageImage(path, 1, 150);
    const auto red = find(words, QStringLiteral("3,5")), black = find(words, QStringLiteral("6,0"));
    ASSERT_EQ(red.size(), 1u);
    ASSERT_EQ(black.size(), 1u);
    const QRectF redBox(red[0].x0, red[0].y0, red[0].x1 - red[0].x0, red[0].y1 - red[0].y0);
    const QRectF blackBox(black[0].x0, black[0].y0, black[0].x1 - black[0].x0, black[0].y1 - black[0].y0);
    EXPECT_GT(pixelsLike(page, redBox, 150, reddish), 40);
    EXPECT_EQ(pixelsLike(page, redBox, 150, darkGray), 0);
    EXPECT_EQ(pixelsLike(page, blackBox, 150, reddish), 0);
    EXPECT_GT(pixelsLike(page, blackBox, 150, darkGray), 40);
    EXPECT_EQ(pixelsLike(page, QRectF(36 + 235, 36, 40, 40), 150, reddish), 0) << "only the grade is red";
    // The filled box's middle is yellow; its rounded corner is not.
    EXPECT_GT(pixelsLike(page, QRectF(36 + 90, 36 + 15, 20, 10), 150, yellowish), 200);
    EXPECT_EQ(pixelsLike(page, QRectF(36, 36, 3, 3), 150, yellowish), 0);
}

TEST_F(Staged, FieldsAndBandsAreSuppressedByCondition)
{
    stage(QStringLiteral("create table Detalles (C1 text, C2 text, C3 text, C4 text)"),
          {{QStringLiteral("Ana"), QStringLiteral("0"), QStringLiteral("Pedro"), QStringLiteral("NO")},
           {QStringLiteral("Beto"), QStringLiteral("1.500"), QString(), QStringLiteral("NO")},
           {QStringLiteral("Carla"), QStringLiteral("2.000"), QStringLiteral("Rosa"), QStringLiteral("SI")}});
    use(QStringLiteral("suprimir"), QStringLiteral(
        "source scratch\nfrom Detalles\norder {Detalles.C1}\n"
        "band detail 240 suppress-if=\"{Detalles.C4} = 'si'\"\n"
        "  text 0 0 2000 240 \"{Detalles.C1}\"\n"
        "  text 2000 0 2000 240 suppress-zero format=#,##0 \"{Detalles.C2}\"\n"
        "  text 4000 0 3000 240 suppress-empty \"Apoderado: {Detalles.C3}\"\n"
        "  text 7000 0 3000 240 suppress-if=\"Len({Detalles.C1}) < 4\" \"largo\"\n"
        "band report-footer 240 suppress-if=\"Count({Detalles.C1}) > 5\"\n  text 0 0 6000 240 \"Total {sum:Detalles.C2}\"\n"));
    const QStringList expected = {QStringLiteral("Ana"), QStringLiteral("Apoderado: Pedro"), QStringLiteral("Beto"),
                                  QStringLiteral("1.500"), QStringLiteral("largo"), QStringLiteral("Total 3500")};
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), expected.join(QLatin1Char('|')));
}

// --- Aggregates, running totals, sorting ------------------------------------------------------------

TEST_F(Staged, AggregatesPerGroupAndReport)
{
    stage(QStringLiteral("create table Notas (C1 text, C2 text, C3 real)"),
          {{QStringLiteral("1A"), QStringLiteral("Ana"), 4.0}, {QStringLiteral("1A"), QStringLiteral("Ana"), 6.5},
           {QStringLiteral("1A"), QStringLiteral("Beto"), 5.0}, {QStringLiteral("2B"), QStringLiteral("Carla"), 7.0},
           {QStringLiteral("2B"), QStringLiteral("Dora"), QVariant()}});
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
    EXPECT_EQ(all.at(eighth + 1), QStringLiteral("70.000"));
    EXPECT_EQ(all.at(all.indexOf(QStringLiteral("2024-010")) + 1), QStringLiteral("55.000"));
    EXPECT_TRUE(all.contains(QStringLiteral("Saldo final 380.000 con 6 abonos"))) << all.join(QLatin1Char('|')).toStdString();  // 53 charges less 6 payments
    EXPECT_TRUE(all.contains(QStringLiteral("Saldo final 3.000 con 1 abonos")));   // starts again per guardian
    // Page 2 starts with what page 1 left.
    const QStringList first = document->pageTexts(0), second = document->pageTexts(1);
    EXPECT_EQ(first.first(), QStringLiteral("Saldo anterior: 0"));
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
    control.setFormula(1, QStringLiteral("grupo = 'todos'"));
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), QStringLiteral("[todos]|Alvarez|Munoz|Rojas"));
    control.setFormula(1, QStringLiteral("grupo = {Detalles.C3}"));
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), QStringLiteral("[A]|Alvarez|[B]|Munoz|Rojas"));
    // Without the window's slot the template's formula orders; a formula of the template groups.
    control.setFormula(0, QString());
    control.setFormula(1, QString());
    use(QStringLiteral("orden2"), QStringLiteral(
        "source scratch\nfrom Detalles\nformula clave = Mid({Detalles.C2}, 6, 2)\norder {@clave} desc\n"
        "group {@tipo}\nformula tipo = if {Detalles.C3} = 'b' then 'Tipo B' else 'Otro'\n"
        "band group-header 1 240\n  text 0 0 4000 240 \"[{@tipo}]\"\n"
        "band detail 240\n  text 0 0 4000 240 \"{Detalles.C1}\"\n"));
    EXPECT_EQ(control.build()->pageTexts(0).join(QLatin1Char('|')), QStringLiteral("[Otro]|Alvarez|[Tipo B]|Rojas|Munoz"));
}

}  // namespace
