/*
 * Checks the school heading and the centred titles by drawing them on recording surfaces, which
 * keep each operation with its position, size and weight, and once on a real PDF whose words are
 * read back. The fixture swaps two globals the header functions depend on, ConexionBD and the
 * current printer, for a test database and a recording printer, and puts both back after each
 * test. Tests that need a school insert it before drawing. The Imprime functions draw on the
 * current printer, while MuestraEncabezadoEstab draws on the surface it is handed.
 */
#include "common/ui/encabezados.h"

#include "common/conexion.h"
#include "platform/ui/printing/printer_surface.h"
#include "platform/ui/printing/recording_surface.h"
#include "testkit/test_database.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::common;
using kalmeo::platform::DbError;
using kalmeo::platform::DrawOp;
using kalmeo::platform::RecordingSurface;
using kalmeo::test::TestDatabase;

namespace {

class Encabezados : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both globals outlive the test, and the printer is a bare pointer: left in place, it
        // would point at a destroyed surface in the next test.
        previous_ = ConexionBD;
        ConexionBD = db.shared();
        previousPrinter_ = kalmeo::platform::setPrinter(&printer);
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the surface is still alive when it
        // stops being the current printer.
        kalmeo::platform::setPrinter(previousPrinter_);
        ConexionBD = previous_;
    }

    // Has to run before the header is drawn, because the school is looked up in the table during
    // the call.
    void school()
    {
        // A row without RBD comes first and is passed over.
        db.connection().execute("INSERT INTO establecimientos (rdb, nom_est, dir_est, localidad_est) VALUES "
                                "('', 'SIN RBD', 'x', 'y'), "
                                "('12345-6', 'COLEGIO LOS ANDES', 'AV. PRINCIPAL 123', 'PUENTE ALTO')");
    }

    struct Placed {
        double x, y;
    };
    // Where each text was drawn, in order.
    std::vector<std::pair<QString, Placed>> placed(const RecordingSurface& s) const
    {
        std::vector<std::pair<QString, Placed>> out;
        // Only text operations are kept, so the box does not shift the indexes the tests compare
        // with.
        for (const auto& op : s.operations())
            if (op.kind == DrawOp::Kind::Text)
                out.push_back({op.text, {op.x, op.y}});
        return out;
    }

    TestDatabase db{{"common", "catalogs"}};
    RecordingSurface printer;

private:
    ConnectionPtr previous_;
    kalmeo::platform::DrawingSurface* previousPrinter_ = nullptr;
};

// The tests cannot name the date and time beforehand, so they check the shape: 05/03/2024 matches,
// 5/3/2024 does not.
const QRegularExpression kDate(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
const QRegularExpression kTime(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));

}  // namespace

TEST_F(Encabezados, ShortHeaderOnThePrinterAndOnASurfaceInTheGivenWeight)
{
    school();
    for (bool negrita : {false, true}) {
        RecordingSurface preview;
        printer.clear();
        // The printer starts in the opposite weight, so a header that drew in the current weight
        // instead of setting its own would fail the bold check below.
        printer.setFontBold(!negrita);
        ImprimeEncabezadoEstab(negrita);
        MuestraEncabezadoEstab(preview, negrita);

        for (const RecordingSurface* s : {&printer, &preview}) {
            const auto items = placed(*s);
            // Three school lines, FECHA, HORA, two colons, the date and the time make nine. The
            // test stops here on another count, since indexes up to 8 are read next.
            ASSERT_EQ(items.size(), 9u);
            const std::vector<std::tuple<QString, double, double>> fixed = {
                {"COLEGIO LOS ANDES", 100, 200}, {"AV. PRINCIPAL 123", 100, 400}, {"PUENTE ALTO", 100, 600},
                {"FECHA", 9800, 200},            {"HORA", 9800, 400},             {":", 10400, 200},
                {":", 10400, 400},
            };
            for (size_t i = 0; i < fixed.size(); ++i) {
                EXPECT_EQ(items[i].first, std::get<0>(fixed[i]));
                EXPECT_EQ(items[i].second.x, std::get<1>(fixed[i])) << i;
                EXPECT_EQ(items[i].second.y, std::get<2>(fixed[i])) << i;
            }
            EXPECT_TRUE(kDate.match(items[7].first).hasMatch()) << items[7].first.toStdString();
            EXPECT_EQ(items[7].second.x, 10500);
            EXPECT_EQ(items[7].second.y, 200);
            EXPECT_TRUE(kTime.match(items[8].first).hasMatch()) << items[8].first.toStdString();
            EXPECT_EQ(items[8].second.x, 10500);
            EXPECT_EQ(items[8].second.y, 400);
            for (const auto& op : s->operations())
                EXPECT_EQ(op.bold, negrita) << op.text.toStdString();
            // Whichever weight was asked for, the surface is left plain; after negrita true this
            // shows that the weight is reset once the drawing is done.
            EXPECT_FALSE(s->fontBold());
        }
    }
}

TEST_F(Encabezados, BoxedHeaderDrawsTheBoxLabelsAndValuesInTheirSizes)
{
    school();
    // The labels are expected in this 9, since the header draws them in the size it finds; it then
    // uses 10 for the school's name and 8 for the rest.
    printer.setFontSize(9);
    ImprimeEncabezadoEstabDetalle(false);

    const auto& ops = printer.operations();
    ASSERT_FALSE(ops.empty());
    // The box comes first and spans 800 to 2300 down the page: the school's name, at 900, and the
    // labels, at 1400 to 2000, fall inside it, while the date and time, at 200 and 400, stand
    // above.
    EXPECT_EQ(ops.front().kind, DrawOp::Kind::Box);
    EXPECT_EQ(ops.front().x, 50);
    EXPECT_EQ(ops.front().y, 800);
    EXPECT_EQ(ops.front().x2, 11500);
    EXPECT_EQ(ops.front().y2, 2300);

    struct Expect {
        const char* text;
        double x, y, size;
        bool bold;
    };
    // The header is called with false, so the values come out plain, yet its three labels are bold
    // all the same.
    const Expect expected[] = {
        {"PROVINCIA", 100, 1400, 9, true},     {"DIRECCION", 100, 1700, 9, true},
        {"COMUNA", 100, 2000, 9, true},        {"COLEGIO LOS ANDES", 4000, 900, 10, false},
        {"SANTIAGO", 1500, 1400, 8, false},    {"AV. PRINCIPAL 123", 1500, 1700, 8, false},
        {"PUENTE ALTO", 1500, 2000, 8, false}, {"FECHA", 9800, 200, 8, false},
        {"HORA", 9800, 400, 8, false},
    };
    for (const auto& e : expected) {
        const DrawOp* op = printer.findText(e.text);
        ASSERT_TRUE(op) << e.text;
        EXPECT_EQ(op->x, e.x) << e.text;
        EXPECT_EQ(op->y, e.y) << e.text;
        EXPECT_EQ(op->fontSize, e.size) << e.text;
        EXPECT_EQ(op->bold, e.bold) << e.text;
    }
    int colons = 0;
    std::vector<std::pair<double, double>> colonPlaces;
    for (const auto& op : ops)
        if (op.text == ":") {
            ++colons;
            colonPlaces.push_back({op.x, op.y});
        }
    EXPECT_EQ(colons, 5);
    // Comparing the whole list also fixes the drawing order: the three colons of the box, then
    // those of FECHA and HORA.
    EXPECT_EQ(colonPlaces, (std::vector<std::pair<double, double>>{
                               {1300, 1400}, {1300, 1700}, {1300, 2000}, {10400, 200}, {10400, 400}}));
    // The time starts 200 twips right of the date, unlike the short header.
    const DrawOp& time = ops.back();
    const DrawOp& date = ops[ops.size() - 2];
    EXPECT_TRUE(kDate.match(date.text).hasMatch());
    EXPECT_EQ(date.x, 10500);
    EXPECT_TRUE(kTime.match(time.text).hasMatch());
    EXPECT_EQ(time.x, 10700);
    EXPECT_EQ(time.y, 400);
    // The size is left at the last one used, 8, and does not go back to the 9 set before the call.
    EXPECT_EQ(printer.fontSize(), 8);
    EXPECT_FALSE(printer.fontBold());
}

TEST_F(Encabezados, WithoutASchoolOnlyTheFixedPartsAreDrawn)
{
    ImprimeEncabezadoEstab(true);
    auto texts = printer.texts();
    // The nine texts of the short header less the three school lines: the four fixed ones, then
    // the date and the time.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_EQ(texts.mid(0, 4), QStringList({"FECHA", "HORA", ":", ":"}));

    printer.clear();
    ImprimeEncabezadoEstabDetalle(true);
    texts = printer.texts();
    EXPECT_EQ(texts.mid(0, 7), QStringList({"PROVINCIA", "DIRECCION", "COMUNA", ":", ":", ":", "SANTIAGO"}));
    // Three labels with their colons, SANTIAGO, FECHA, HORA, two more colons, the date and the
    // time. SANTIAGO is drawn even though no school was found.
    EXPECT_EQ(texts.size(), 13);
    EXPECT_EQ(printer.operations().front().kind, DrawOp::Kind::Box);
}

TEST_F(Encabezados, AFailedLookupStopsThePrinterHeaderQuietlyButReachesThePreviewsCaller)
{
    // A lookup that fails differs from one that finds no row: without a row the fixed parts are
    // still drawn, without the table nothing is.
    db.connection().execute("DROP TABLE establecimientos");
    printer.setFontBold(true);
    EXPECT_NO_THROW(ImprimeEncabezadoEstab(false));
    EXPECT_NO_THROW(ImprimeEncabezadoEstabDetalle(false));
    EXPECT_TRUE(printer.operations().empty());
    EXPECT_TRUE(printer.fontBold());  // stopped before bold was set

    RecordingSurface preview;
    EXPECT_THROW(MuestraEncabezadoEstab(preview, true), DbError);

    // A null connection gives the same two outcomes as the missing table. TearDown puts the
    // earlier connection back.
    ConexionBD.reset();
    EXPECT_NO_THROW(ImprimeEncabezadoEstab(false));
    EXPECT_THROW(MuestraEncabezadoEstab(preview, true), DbError);
}

TEST(CentraTexto, CentresOnThePrintableWidthAndLetsWideTextsStartLeftOfIt)
{
    RecordingSurface printer;
    // This test has no fixture, so it keeps the earlier printer and restores it by hand.
    auto* previous = kalmeo::platform::setPrinter(&printer);
    printer.setFontSize(14);
    printer.setFontBold(true);
    CentraTextoImpresora(1000, "INFORME DE NOTAS");
    // A printer that fails (here: a PDF that cannot be written) ends it without a word.
    QTemporaryDir dir;
    auto broken = kalmeo::platform::PrinterSurface::toPdf(dir.filePath("no/folder/x.pdf"));
    // The surface must live until the earlier printer is back, because only a bare pointer is
    // handed over.
    kalmeo::platform::setPrinter(broken.get());
    EXPECT_NO_THROW(CentraTextoImpresora(1000, "INFORME DE NOTAS"));
    kalmeo::platform::setPrinter(previous);

    const DrawOp* op = printer.findText("INFORME DE NOTAS");
    ASSERT_TRUE(op);
    // Measured in the same 14 point bold that was in force while drawing; another font would give
    // another start. The 11520 twips are 8 inches, a letter sheet less its two quarter-inch
    // margins, so a text 2000 wide starts at 5760 - 1000 = 4760.
    const float w = static_cast<float>(printer.textWidth("INFORME DE NOTAS"));
    EXPECT_FLOAT_EQ(static_cast<float>(op->x), 11520.0f / 2 - w / 2);
    EXPECT_EQ(op->y, 1000);

    RecordingSurface preview;
    preview.setOrientation(kalmeo::platform::Orientation::Landscape);
    // Wider than the 15120 twips of a landscape sheet, so half its width exceeds 7560 and the
    // start falls below 0, where it is left.
    const QString wide(200, QLatin1Char('W'));
    CentraTextoObjeto(preview, 500, wide);
    const DrawOp& drawn = preview.operations().back();
    EXPECT_LT(drawn.x, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(drawn.x), 15120.0f / 2 - static_cast<float>(preview.textWidth(wide)) / 2);
}

TEST_F(Encabezados, OnAPdfTheHeaderAndACentredTitleComeOutWhereTheLayoutsExpectThem)
{
    school();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("informe.pdf");
    auto surface = kalmeo::platform::PrinterSurface::toPdf(pdf);
    auto* previous = kalmeo::platform::setPrinter(surface.get());
    surface->setFontName("Arial");
    surface->setFontSize(10);
    ImprimeEncabezadoEstab(true);
    CentraTextoImpresora(1000, "ESTADISTICAS DE POSTULACION");
    // Ends the document so that the PDF is complete before pdftotext reads it.
    surface->endDoc();
    kalmeo::platform::setPrinter(previous);

    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    // Also fails when pdftotext is not installed, since a process that never started does not
    // finish.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    struct Box {
        double xMin = -1, yMin = -1, xMax = -1;
    };
    // Looks up single words, because the tool splits texts at spaces: ANDES, not the whole name. A
    // word not found is reported and gives a box of -1, so the position checks fail instead of
    // reading captures that do not exist.
    const auto word = [&](const QString& text) {
        const QRegularExpression re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">"
                                    + QRegularExpression::escape(text) + "</word>");
        const auto m = re.match(html);
        EXPECT_TRUE(m.hasMatch()) << text.toStdString();
        return m.hasMatch() ? Box{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()} : Box{};
    };
    // Twips from the printable area, a quarter inch (18 points) in from the sheet's edges.
    EXPECT_NEAR(word("ANDES").yMin, 18 + 200 / 20.0, 1.5);
    // Twenty twips make a point, so 9800 is 490 points and the word starts at 508. The slack of
    // 1.5 points is 30 twips.
    EXPECT_NEAR(word("FECHA").xMin, 18 + 9800 / 20.0, 1.5);
    EXPECT_NEAR(word("FECHA").yMin, 18 + 200 / 20.0, 1.5);
    const Box left = word("ESTADISTICAS");
    const Box right = word("POSTULACION");
    // Half the printable width is 5760 twips, or 288 points, and the margin adds 18. The title's
    // middle is the mean of its first word's left edge and its last word's right edge.
    EXPECT_NEAR((left.xMin + right.xMax) / 2, 306, 1.5);  // the middle of a letter sheet
    EXPECT_NEAR(left.yMin, 18 + 1000 / 20.0, 1.5);
}
