/*
 * Checks the provision rules as plain functions first, then whole runs that write a CSV from rows
 * seeded in a database. The fixture seeds enrolments, guardians, fees and UF values, a test picks
 * the campus, and genera runs the export and gives back its path and message. The tests read that
 * file back, split it into fields and compare them with figures worked out from the seed, in two
 * cases also with a golden file. The seeded rows, the fixed clock and the expected figures depend
 * on one another, so a change to one usually means changing the others.
 */
#include "finance/accounting/provision.h"

#include "common/reloj.h"
#include "finance/accounting/centralizacion_fixture.h"
#include "finance/shared/error_finanzas.h"
#include "testkit/dorado.h"

#include <QDir>

using namespace kalmeo;
using common::Pesos;
using common::UF;
using finance::ErrorFinanzas;

namespace {

// The result is unwrapped with no check, so the text has to be a number UF can parse.
UF ufProvision(const char* texto)
{
    return UF::deTexto(QString::fromLatin1(texto)).value();
}

TEST(ReglasProvision, AccountsByCampusAndYear)
{
    // With the default settings QRB001 changes accounts between 2023 and 2024, and an empty campus
    // gets the old pair in 2023 just as QRB001 does. QRA001 has the new pair even in 2022.
    const finance::AjustesProvision a;
    struct Caso {
        const char* campus;
        int anno;
        const char* primera;
        const char* segunda;
    } casos[] = {{"QRA001", 2022, "1-01-04-24", "2-10-22-06"}, {"QRA001", 2023, "1-01-04-24", "2-10-22-06"},
                 {"QRA001", 2025, "1-01-04-24", "2-10-22-06"}, {"QRB001", 2023, "1-01-04-22", "2-10-22-05"},
                 {"QRB001", 2024, "1-01-04-24", "2-10-22-06"}, {"", 2023, "1-01-04-22", "2-10-22-05"},
                 {"QRK001", 2027, "1-01-04-24", "2-10-22-06"}};
    for (const Caso& c : casos) {
        const auto cuentas = finance::CuentasProvisionCampus(QString::fromLatin1(c.campus), c.anno, a);
        EXPECT_EQ(cuentas.primera, c.primera) << c.campus << " " << c.anno;
        EXPECT_EQ(cuentas.segunda, c.segunda) << c.campus << " " << c.anno;
    }
    finance::AjustesProvision otro;
    // Moving the year of change to 2026 leaves 2025 on the old account, although under the
    // defaults QRB001 already has the new one in 2024.
    otro.annoCambio = 2026;
    EXPECT_EQ(finance::CuentasProvisionCampus("QRB001", 2025, otro).primera, "1-01-04-22");
}

TEST(ReglasProvision, MonthlyFeesInUFAtTheDaysValueRoundHalfAwayFromZeroAtTheirCampusOnly)
{
    // At QRA001 an esco fee ignores its net amount: 2.5 x 37000.5 = 92501.25 gives 92501, not
    // 90000. An exact half moves away from zero on both sides, so 37000.5 gives 37001 and -37000.5
    // gives -37001. The ct00 fee and the other campuses keep the net amount even when a UF figure
    // is present.
    struct Caso {
        const char* campus;
        const char* concepto;
        qint64 neto;
        const char* cuotaUF;
        qint64 monto;
    } casos[] = {{"QRA001", "esco", 90000, "2.5", 92501},    // 92501.25
                 {"QRA001", "esco", 37000, "1", 37001},      // 37000.5
                 {"QRA001", "esco", 0, "0.0001", 4},         // 3.70005
                 {"QRA001", "esco", 0, "-1", -37001},
                 {"QRA001", "ct00", 150000, "4", 150000},
                 {"QRB001", "esco", 90000, "2.5", 90000},
                 {"", "esco", 90000, "2.5", 90000}};
    for (const Caso& c : casos)
        EXPECT_EQ(finance::MontoProvision(QString::fromLatin1(c.campus), QString::fromLatin1(c.concepto),
                                          Pesos(c.neto), ufProvision(c.cuotaUF), ufProvision("37000.5")),
                  Pesos(c.monto))
            << c.campus << " " << c.concepto << " " << c.cuotaUF;
}

TEST(ReglasProvision, TheFileNameAndTheYearsOffered)
{
    EXPECT_EQ(finance::RutaProvision("/tmp/provision"), "/tmp/provision.csv");
    // One extension, the file's own: never "provision2027.txt.csv".
    EXPECT_EQ(finance::RutaProvision("/tmp/provision.csv"), "/tmp/provision.csv");
    // The extension is recognised whatever its case.
    EXPECT_EQ(finance::RutaProvision("/tmp/provision2027.TXT"), "/tmp/provision2027.csv");
    EXPECT_EQ(finance::RutaProvision("/tmp/provision.txt"), "/tmp/provision.csv");
    // An ending that is not a known extension belongs to the name, so .csv is added after it
    // instead of replacing it.
    EXPECT_EQ(finance::RutaProvision("/tmp/provision.2027"), "/tmp/provision.2027.csv");
    // The list runs from the initial year to the year after the one given.
    EXPECT_EQ(finance::AnnosProvision(2026, {}), QStringList({"2022", "2023", "2024", "2025", "2026", "2027"}));
    finance::AjustesProvision desde2025;
    desde2025.annoInicial = 2025;
    // The given year lies before the initial one, yet the year after it is still offered: 2024 + 1
    // = 2025.
    EXPECT_EQ(finance::AnnosProvision(2024, desde2025), QStringList({"2025"}));
}

const QString kApoProvision1 = QStringLiteral("12345678-5");
const QString kApoProvision2 = QStringLiteral("09876543-2");
const QString kApoProvision3 = QStringLiteral("15555555-5");

// The 2024 enrolments recorded in January: two brothers of one guardian on the range's two ends, a
// student whose accounting copy names another guardian, and enrolments outside the range or year.
class ProvisionTest : public test::CentralizacionTest {
protected:
    void SetUp() override
    {
        CentralizacionTest::SetUp();
        cn.execute("INSERT INTO meses (num_mes, mes) VALUES (1, 'Incorporación'), (2, 'Matrícula'), (3, 'Marzo'), "
                   "(4, 'Abril'), (5, 'Mayo'), (6, 'Junio'), (7, 'Julio'), (8, 'Agosto'), (9, 'Septiembre'), "
                   "(10, 'Octubre'), (11, 'Noviembre'), (12, 'Diciembre')");
        // The first address holds a semicolon and the second a line break, both of which would
        // break a CSV line if copied as they are. The empty second surname shows up later as a
        // trailing space in the full name.
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo, dir_apo) VALUES "
                   "('12345678-5', 'MARÍA JOSÉ', 'NUÑEZ', 'PEÑA', 'Av. Los Leones 123; depto 4'), "
                   "('09876543-2', 'LUIS', 'SOTO', '', 'Pasaje\r\nUno 5'), "
                   "('15555555-5', 'ANA', 'ROJAS', 'DIAZ', 'Calle Dos 7')");
        // The 10th and the 31st are the exact ends of the range genera asks for, so both ends must
        // count as inside.
        matricula("22222222-2", 2024, {2024, 1, 10});
        matricula("33333333-3", 2024, {2024, 1, 31});
        matricula("44444444-4", 2024, {2024, 1, 15});
        matricula("55555555-5", 2024, {2024, 2, 1});
        // Recorded within the range but for 2023, so it appears when 2023 is requested and not in
        // the 2024 runs.
        matricula("66666666-6", 2023, {2024, 1, 15});
        guardian("apo_x_alu", "22222222-2", kApoProvision1, 2024);
        guardian("apo_x_alu", "33333333-3", kApoProvision1, 2024);
        guardian("apo_x_alu", "44444444-4", kApoProvision2, 2024);
        guardian("apo_x_alu", "55555555-5", kApoProvision2, 2024);
        guardian("apo_x_alu", "66666666-6", kApoProvision2, 2023);
        guardian("apo_x_alu_contabilidad", "22222222-2", kApoProvision1, 2024);
        guardian("apo_x_alu_contabilidad", "33333333-3", kApoProvision1, 2024);
        guardian("apo_x_alu_contabilidad", "44444444-4", kApoProvision3, 2024);
        // For 2023 the accounting copy names a different guardian from apo_x_alu. A run that read
        // the copy too early would therefore show kApoProvision3 in place of kApoProvision2.
        guardian("apo_x_alu_contabilidad", "66666666-6", kApoProvision3, 2023);
        cuota("22222222-2", "ct00", 2, 2024, 150000, "0");
        // The net amount differs from the converted 92501, so a test can tell which of the two was
        // written.
        cuota("22222222-2", "esco", 3, 2024, 92000, "2.5");
        cuota("33333333-3", "esco", 3, 2024, 37000, "1");
        cuota("44444444-4", "esco", 4, 2024, 90000, "2.5");
        // Month 13 has no row in meses, and this fee must add no lines: the 2024 provision is
        // expected to hold four fees, not five.
        cuota("44444444-4", "esco", 13, 2024, 1, "1");
        cuota("55555555-5", "esco", 3, 2024, 90000, "2.5");
        cuota("66666666-6", "esco", 3, 2023, 90000, "2.5");
        // The value of 1 on the day before is a trap: with it, 2.5 UF would come to 3 pesos
        // instead of 92501.
        cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2024-01-20', 37000.50), ('2024-01-19', 1)");
    }

    // One date fills both fec_mat and fec_mat_r, so these tests cannot tell which of the two the
    // range is matched against.
    void matricula(const char* run, int anno, const QDate& registro)
    {
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_mat_r, activo_alu) VALUES (?, ?, ?, ?, 'SI')",
                   {QString::fromLatin1(run), anno, registro, registro});
    }
    void guardian(const char* tabla, const char* run, const QString& rut, int anno)
    {
        // A table name cannot be a bound parameter, so it is put into the SQL text; pass literals
        // only.
        cn.execute(QStringLiteral("INSERT INTO %1 (ci_alu, rut_apo, agno) VALUES (?, ?, ?)").arg(QLatin1String(tabla)),
                   {QString::fromLatin1(run), rut, anno});
    }
    // The net amount goes into both total columns. The colegio stays QRA001 even for the tests run
    // at QRB001, which still expect these fees.
    void cuota(const char* run, const char* concepto, int mes, int anno, qint64 neto, const char* enUF)
    {
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, monto_total, "
                   "monto_tot_cuota, monto_tot_cuota_UF) VALUES (?, 'QRA001', ?, ?, ?, ?, ?, ?)",
                   {QString::fromLatin1(run), QString::fromLatin1(concepto), mes, anno, neto, neto,
                    QString::fromLatin1(enUF)});
    }

    // The first argument chooses the kind of file, the year travels as text, and the path has no
    // extension. Every run in a test writes to the same salida.csv, so read one result before
    // asking for the next.
    finance::ResultadoProvision genera(const QString& archivo, const QString& anno = QStringLiteral("2024"))
    {
        return finance::GeneraProvision({archivo, anno, {2024, 1, 10}, {2024, 1, 31}, carpeta.filePath("salida")}, cn);
    }

    static std::vector<QStringList> campos(const QByteArray& archivo)
    {
        std::vector<QStringList> filas;
        // The byte before each newline is dropped as part of the line ending, and the empty piece
        // after the last newline is skipped. There is no quoting, so a stray semicolon in a value
        // would shift the columns and fail the field counts.
        for (const QByteArray& l : archivo.split('\n'))
            if (!l.isEmpty())
                filas.push_back(QString::fromLatin1(l.chopped(1)).split(QLatin1Char(';')));
        return filas;
    }

    // The run's day, which selects the 37000.50 UF value and is the date named when that value is
    // missing.
    common::RelojFijo reloj_{QDate(2024, 1, 20)};
};

TEST_F(ProvisionTest, TheProvisionAtTheCampusOfFeesInUFAsTheGoldenFileSays)
{
    campus("QRA001");
    const auto r = genera("Provisión");
    EXPECT_EQ(r.ruta, carpeta.filePath("salida.csv"));
    EXPECT_EQ(r.mensaje,
              "Archivo CSV generado exitosamente en la siguiente ruta, " + QDir::toNativeSeparators(r.ruta));
    const QByteArray archivo = lee(r.ruta);
    EXPECT_EQ(archivo, test::dorado("provision/provision_qra001.csv", archivo));

    const auto filas = campos(archivo);
    ASSERT_EQ(filas.size(), 8u);
    qint64 debe = 0, haber = 0;
    for (size_t i = 0; i < filas.size(); ++i) {
        const QStringList& f = filas[i];
        ASSERT_EQ(f.size(), 35);
        // Four fees make eight lines: the first four carry the debit account and the last four the
        // credit, with the opposite amount column left empty.
        const bool primera = i < 4;
        EXPECT_EQ(f[0], primera ? "1-01-04-24" : "2-10-22-06");
        EXPECT_EQ(f[primera ? 2 : 1], "");
        EXPECT_EQ(f[19], primera ? "20" : "13");
        EXPECT_EQ(f[23], primera ? "20" : "13");
        // The empty column converts to 0, so both sums can run over all the lines.
        debe += f[1].toLongLong();
        haber += f[2].toLongLong();
    }
    EXPECT_EQ(debe, haber);
    // The enrolment fee keeps its amount; the monthly fees are their UF at 37,000.50.
    QStringList montos;
    for (size_t i = 0; i < 4; ++i)
        montos << filas[i][1];
    EXPECT_EQ(montos, QStringList({"150000", "92501", "37001", "92501"}));
    EXPECT_EQ(filas[0].mid(18, 7), QStringList({kApoProvision1, "20", "2", "10-01-2024", "10-01-2024", "20", "2"}));
}

TEST_F(ProvisionTest, ElsewhereTheYearChoosesTheAccountsAndMonthlyFeesKeepTheirAmount)
{
    campus("QRB001");
    const auto filas2024 = campos(lee(genera("Provisión").ruta));
    ASSERT_EQ(filas2024.size(), 8u);
    EXPECT_EQ(filas2024[0][0], "1-01-04-24");
    EXPECT_EQ(filas2024[4][0], "2-10-22-06");
    EXPECT_EQ(filas2024[1][1], "92000");
    EXPECT_EQ(filas2024[7][2], "90000");

    const auto otra = campos(lee(genera("Provisión", "2023").ruta));
    // Only the 2023 enrolment qualifies, and its single fee gives one debit and one credit line.
    ASSERT_EQ(otra.size(), 2u);
    EXPECT_EQ(otra[0][0], "1-01-04-22");
    EXPECT_EQ(otra[1][0], "2-10-22-05");
    EXPECT_EQ(otra[0][18], kApoProvision2) << "the provision reads apo_x_alu whatever the year";
}

TEST_F(ProvisionTest, TheAuxiliariesComeFromTheAccountingCopyFrom2024)
{
    campus("QRA001");
    const QByteArray archivo = lee(genera("Auxiliares").ruta);
    EXPECT_EQ(archivo, test::dorado("provision/auxiliares_2024.csv", archivo));
    const auto filas = campos(archivo);
    ASSERT_EQ(filas.size(), 2u);
    for (const QStringList& f : filas)
        ASSERT_EQ(f.size(), 63);
    EXPECT_EQ(filas[0][0], kApoProvision1) << "two brothers, one line";
    EXPECT_EQ(filas[0][1], "MARÍA JOSÉ NUÑEZ PEÑA");
    EXPECT_EQ(filas[0][10], "Av. Los Leones 123 depto 4");
    EXPECT_EQ(filas[1][0], kApoProvision3);

    const auto anteriores = campos(lee(genera("Auxiliares", "2023").ruta));
    ASSERT_EQ(anteriores.size(), 1u);
    EXPECT_EQ(anteriores[0][0], kApoProvision2);
    EXPECT_EQ(anteriores[0][1], "LUIS SOTO ");
    // The line break is removed with no space put in its place.
    EXPECT_EQ(anteriores[0][10], "PasajeUno 5");
}

// A name pasted with its accents as separate marks reaches the accounting system in the code
// page's own letters, not with a "?" after each bare one.
TEST_F(ProvisionTest, AccentsTypedApartFromTheirLettersAreWrittenAsTheCodePagesLetters)
{
    campus("QRA001");
    // The bytes are a combining acute and a combining tilde, each following its bare letter. They
    // must come out as the single bytes C9 and D1.
    cn.execute(QString::fromUtf8("UPDATE apoderados SET noms_apo = 'ANA JOSE\xCC\x81', ape1_apo = 'MUN\xCC\x83OZ', "
                                 "dir_apo = 'Pasaje N\xCC\x83uble 7' WHERE rut_apo = ?"),
               {kApoProvision3});
    const QByteArray archivo = lee(genera("Auxiliares").ruta);
    EXPECT_TRUE(archivo.contains("15555555-5;ANA JOS\xC9 MU\xD1OZ DIAZ;;;S;;;;01;13119;Pasaje \xD1uble 7;"))
        << archivo.toStdString();
    EXPECT_FALSE(archivo.contains('?'));
}

// Without the day's UF nothing is written: the file there stays as it was.
TEST_F(ProvisionTest, WithoutTheDaysUFTheRunStopsNamingTheDate)
{
    campus("QRA001");
    const QByteArray viejo = lee(genera("Provisión").ruta);
    // The value for the 19th is still in the table, so the run must not fall back to an earlier
    // day.
    cn.execute("DELETE FROM fnza_valor_uf WHERE fecha = '2024-01-20'");
    // A try block is used because the message has to be checked as well as the type.
    try {
        genera("Provisión");
        FAIL() << "no failure";
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.descripcion().contains("20/01/2024")) << e.descripcion().toStdString();
    }
    EXPECT_EQ(lee(carpeta.filePath("salida.csv")), viejo);
    // The auxiliaries need no UF, nor the provision of another campus.
    EXPECT_NO_THROW(genera("Auxiliares"));
    // The campus is switched between two runs with the UF still missing. If the next run kept
    // QRA001, it would throw again.
    cn.execute("UPDATE cfg SET valor = 'QRB001' WHERE param = 'CODVQ'");
    EXPECT_NO_THROW(genera("Provisión"));
}

TEST_F(ProvisionTest, AYearThatIsNoNumberIsRefusedAndNothingWritten)
{
    campus("QRA001");
    EXPECT_THROW(genera("Provisión", "dos mil"), ErrorFinanzas);
    EXPECT_THROW(genera("Auxiliares", ""), ErrorFinanzas);
    // No run in this test succeeds, so a file here could only have been left by a refused one.
    EXPECT_FALSE(QFile::exists(carpeta.filePath("salida.csv")));
}

}  // namespace
