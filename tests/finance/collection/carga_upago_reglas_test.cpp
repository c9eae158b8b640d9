/*
 * Checks the rules that shape the Upago load spreadsheet, first on plain values and then through
 * the workbook that gets written. The early cases call the rule functions directly: contact data,
 * configured rules, guardian codes, guardian lookup and which text counts as a number. The last
 * two write an .xlsx into a temporary directory and read it back; one compares a text dump with a
 * golden file, the other looks at single cells and at rows that must be refused. Each case builds
 * its own data, so their order does not matter.
 */
#include "finance/collection/carga_upago.h"
#include "finance/collection/planilla_carga_upago.h"
#include "finance/collection/tipo_apoderado_upago.h"

#include "testkit/source_tree.h"
#include "testkit/xlsx_lectura.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

TEST(CargaUpagoReglas, CorreoYCelularDeLaFila)
{
    const QString d = QStringLiteral("pagos@colegio.cl");
    EXPECT_EQ(CorreoUpago(std::nullopt, d), d);
    EXPECT_EQ(CorreoUpago(QString(), d), d);
    EXPECT_EQ(CorreoUpago(QStringLiteral("a@b.cl1"), d), d);                     // 7 characters
    EXPECT_EQ(CorreoUpago(QStringLiteral("ab@cd.cl"), d), QStringLiteral("ab@cd.cl"));
    EXPECT_EQ(CorreoUpago(QStringLiteral(" ana peña@x.cl "), d), QStringLiteral("anapena@x.cl"));
    EXPECT_EQ(CorreoUpago(QStringLiteral("a b c d@x"), d), d);                   // 7 once cleaned
    EXPECT_EQ(CorreoUpago(std::nullopt, QString()), QString());                  // a campus without one

    // A nine-digit number gains the 56 prefix, and one already written with +56 must not gain it
    // twice. Too short a number falls back to the default, but a missing one stays missing, unlike
    // the address above, which takes the default in both situations.
    const QString c = QStringLiteral("56900000000");
    EXPECT_EQ(CelularUpago(QStringLiteral("912345678"), c), QStringLiteral("56912345678"));
    EXPECT_EQ(CelularUpago(QStringLiteral("+56 912345678"), c), QStringLiteral("56912345678"));
    EXPECT_EQ(CelularUpago(QStringLiteral("1234567"), c), c);
    EXPECT_EQ(CelularUpago(std::nullopt, c), std::nullopt);
}

TEST(CargaUpagoReglas, LasReglasDeLaConfiguracion)
{
    // The setting is a year followed by three dates, and the space after the first comma is
    // tolerated. A missing date, a year in words or an impossible day such as 30 February voids
    // the whole rule rather than yielding part of one.
    const auto r = LeeReglaUpago(QStringLiteral("2027, 2027-02-10,2026-02-10,2025-02-10"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->agno, 2027);
    EXPECT_EQ(r->d1, QDate(2027, 2, 10));
    EXPECT_EQ(r->d3, QDate(2025, 2, 10));
    EXPECT_FALSE(LeeReglaUpago(QStringLiteral("2027,2027-02-10,2026-02-10")));
    EXPECT_FALSE(LeeReglaUpago(QStringLiteral("dos mil,2027-02-10,2026-02-10,2025-02-10")));
    EXPECT_FALSE(LeeReglaUpago(QStringLiteral("2027,2027-02-30,2026-02-10,2025-02-10")));
    // The campus code must match beyond its first six characters: "QRA001NQX" starts with "QRA001"
    // and is still not a UF campus.
    EXPECT_TRUE(CampusUpagoUF(QStringLiteral("QRA001")));
    EXPECT_FALSE(CampusUpagoUF(QStringLiteral("QRA001NQX")));
    EXPECT_FALSE(CampusUpagoUF(QStringLiteral("QRB001")));
}

// First case that holds wins; a guardian without a row has no type and no debts.
TEST(CargaUpagoReglas, CodigoDelTipoDeApoderado)
{
    // Only QRB001 gets a mark here. The mark lands after the code's first letter, so the same
    // guardian type gives "ABR380" at QRB001, while QRC001, having none, gives "AR3100" with
    // nothing in between.
    AjustesTipoApoderadoUpago a;
    a.marcas.insert(QStringLiteral("QRB001"), QStringLiteral("B"));
    // The debts are passed 2021 first, then 2020. The result is wrapped in an optional so that
    // these rows can share the table with std::nullopt.
    const auto fila = [](const char* tipo, const char* tercero, qint64 d21, qint64 d20) {
        FilaTipoApoderadoUpago f;
        f.tipoApo = QString::fromLatin1(tipo);
        f.terceroMedio = QString::fromLatin1(tercero);
        f.deuda2021 = d21;
        f.deuda2020 = d20;
        return std::optional<FilaTipoApoderadoUpago>(f);
    };
    struct Caso {
        std::optional<FilaTipoApoderadoUpago> f;
        int agno;
        const char* campus;
        const char* codigo;
    };
    // Neighbouring rows differ in few inputs, to show which one moves the result. In 2022 a type A
    // guardian without debts gets "ABR60", and a 2021 debt of 30000 makes it "ABR70". In 2021 a
    // 2020 debt of just 1 is enough for "ABR100", while no debt gives an empty code. An empty code
    // is thus a valid answer, not an error.
    const Caso casos[] = {
        {fila("N", "N", 0, 0), 2022, "QRB001", "NBR80"},
        {fila("N", "S", 500, 0), 2021, "QRB001", "ABR100"},
        {fila("A", "S", 0, 0), 2022, "QRB001", "ABR380"},
        {fila("A", "S", 0, 0), 2020, "QRC001", "AR3100"},
        {fila("A", "N", 0, 0), 2022, "QRB001", "ABR60"},
        {fila("A", "N", 30000, 0), 2022, "QRB001", "ABR70"},
        {fila("A", "N", 0, 1), 2021, "QRB001", "ABR100"},
        {fila("A", "N", 0, 0), 2021, "QRB001", ""},
        {std::nullopt, 2022, "QRB001", "ABR60"},
        {std::nullopt, 2023, "QRB001", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CodigoTipoApoderadoUpago(c.f, c.agno, a, QString::fromLatin1(c.campus)), QString::fromLatin1(c.codigo))
            << c.codigo;
}

TEST(CargaUpagoReglas, ElApoderadoSeBuscaPorSuRutOComoApoderadoAnterior)
{
    // 11111111-1 is nobody's own RUT here; it appears as the 2020 guardian in one row and the 2021
    // guardian in the other, so the lookup has to choose between two candidates.
    TablaTipoApoderadoUpago t;
    FilaTipoApoderadoUpago uno;
    uno.rutApo = QStringLiteral("09876543-2");
    uno.tipoApo = QStringLiteral("N");
    uno.apo2020 = QStringLiteral("11111111-1");
    uno.apo2021 = QStringLiteral("0");
    t.agrega(uno);
    FilaTipoApoderadoUpago dos;
    dos.rutApo = QStringLiteral("22222222-2");
    dos.tipoApo = QStringLiteral("A");
    dos.apo2020 = QStringLiteral("0");
    dos.apo2021 = QStringLiteral("11111111-1");
    t.agrega(dos);
    // The stored RUT has a leading zero and ten characters, "09876543-2", yet the nine-character
    // form must find it.
    EXPECT_EQ(t.Busca(QStringLiteral("9876543-2"))->rutApo, uno.rutApo);    // the list's 9 characters
    EXPECT_EQ(t.Busca(QStringLiteral("22222222-2"))->rutApo, dos.rutApo);
    EXPECT_EQ(t.Busca(QStringLiteral("11111111-1"))->rutApo, uno.rutApo);   // 2020's before 2021's
    EXPECT_FALSE(t.Busca(QStringLiteral("33333333-3")));
}

TEST(CargaUpagoReglas, LoQueSeLeeComoNumeroAlTeclearlo)
{
    // Exact equality is fine for these doubles: 56912345678 exceeds 32 bits but is far below 2^53,
    // where whole numbers stop being exact.
    EXPECT_EQ(NumeroComoTecleadoUpago(QStringLiteral("150000")), 150000.0);
    EXPECT_EQ(NumeroComoTecleadoUpago(QStringLiteral("3.1234")), 3.1234);
    EXPECT_EQ(NumeroComoTecleadoUpago(QStringLiteral("-5000")), -5000.0);
    EXPECT_EQ(NumeroComoTecleadoUpago(QStringLiteral("0")), 0.0);
    EXPECT_EQ(NumeroComoTecleadoUpago(QStringLiteral("56912345678")), 56912345678.0);
    // Text that must stay text: a RUT, a formula, a decimal comma, repeated points, a leading
    // space, and sixteen digits, one more than the fifteen a spreadsheet keeps.
    for (const char* t : {"12345678-9", "=1+1", "3,5", "1.234.567", "", "Null", " 12", "1234567890123456"})
        EXPECT_FALSE(NumeroComoTecleadoUpago(QString::fromLatin1(t))) << t;
}

// What the gateway receives, cell by cell, against the file kept beside the tests.
QString volcadoPlanillaUpago(const QString& ruta)
{
    QString s;
    for (const QString& m : test::LeeCombinadasXlsx(ruta)) s += QStringLiteral("merge %1\n").arg(m);
    // Position, type, format, style marks and value go on one line, and an absent mark leaves
    // nothing behind. The value enters through the last multi-string arg(), which substitutes in a
    // single pass, so a "%1" inside a cell's text is not expanded.
    for (const auto& [pos, c] : test::LeeHojaXlsx(ruta))
        s += QStringLiteral("%1,%2 %3 [%4]%5%6%7 %8\n")
                 .arg(pos.first).arg(pos.second).arg(c.tipo, c.formato)
                 .arg(c.negrita ? QStringLiteral(" bold") : QString(),
                      c.borde.isEmpty() ? QString() : QStringLiteral(" borde=") + c.borde,
                      c.centrado ? QStringLiteral(" centro") : QString(), c.valor);
    return s;
}

std::vector<QStringList> filasPlanillaUpago(std::initializer_list<const char*> filas)
{
    std::vector<QStringList> v;
    // split() keeps empty parts, which holds the columns in place: in "0|||05-03-2024" the two
    // blanks are DiasMora and DetalleMora, and the date still falls under Vencimiento.
    for (const char* f : filas) v.push_back(QString::fromUtf8(f).split(QLatin1Char('|')));
    return v;
}

TEST(CargaUpagoReglas, LaPlanillaDeCargaEsLaDelContrato)
{
    QTemporaryDir dir;
    const QStringList enc = QString::fromUtf8(
        "Rut o Pasaporte(*)|Nombre(*)|Email(*)|Celular|Concepto|Descripcion(*)|Moneda(*)|Descripcion(*)|"
        "MontoCapital(*)|InteresMora|DiasMora|DetalleMora|Vencimiento(*)|Tipo").split(QLatin1Char('|'));
    // The rows mix awkward content on purpose: names and addresses starting with =, - or @, the
    // word Null, an empty last column, and due dates in both day-first and year-first order.
    const auto filas = filasPlanillaUpago({
        "9876543-2|ANA ROJAS PEÑA|ana@x.cl|56912345678|Mensualidad|Mensualidad|CLP|QRB Cuota Marzo 2024|55000|0|||05-03-2024|ABR100",
        "12345678-5|=HOY()|Null|Null|1 de 11|1 de 11|CLP|QRB Cuota 1 de 11 2022|20001|0|||05-03-2022|",
        "22222222-2|-LUIS +VERA|@luis|0|Mensualidad|Mensualidad|CLP|Academia - 12345678|15000|0|||2026-04-30|",
    });
    const QString ruta = dir.filePath(QStringLiteral("p.xlsx"));
    const ResultadoPlanillaUpago r = PlanillaCargaUpago(ruta, enc, filas, false);
    ASSERT_TRUE(r.hecho()) << r.falla.toStdString();
    EXPECT_EQ(r.filas, 3);
    QFile esperado(test::sourceDir() + QStringLiteral("/tests/golden/planilla_carga_upago/pesos.txt"));
    const QString volcado = volcadoPlanillaUpago(ruta);
    // With the variable set, the golden file is rewritten from the current output and then
    // compared with itself, so such a run proves nothing about the contents. The close() is needed
    // because a QFile that is still open cannot be opened again for reading.
    if (qEnvironmentVariableIsSet("KALMEO_GOLDEN_ESCRIBE") && esperado.open(QIODevice::WriteOnly)) {
        esperado.write(volcado.toUtf8());
        esperado.close();
    }
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(volcado, QString::fromUtf8(esperado.readAll()));
}

TEST(CargaUpagoReglas, EnElCampusUFElMontoEsUnNumeroConSusDecimalesOSeRehusa)
{
    QTemporaryDir dir;
    const QStringList enc = QString::fromUtf8(
        "Rut o Pasaporte(*)|Nombre(*)|Email(*)|Celular|Concepto|Descripcion(*)|Moneda(*)|Descripcion(*)|"
        "MontoCapital(*)|InteresMora|DiasMora|DetalleMora|Vencimiento(*)").split(QLatin1Char('|'));
    const QString ruta = dir.filePath(QStringLiteral("uf.xlsx"));
    ASSERT_TRUE(PlanillaCargaUpago(ruta, enc, filasPlanillaUpago({
        "9876543-2|ANA|ana@x.cl|Null|Repactacion|Repactacion|UF|QRA Cuota Marzo 2024 REPAC|3.1234|0|||10-03-2025"}), true)
                    .hecho());
    const auto hoja = test::LeeHojaXlsx(ruta);
    // Positions count from 1 as row and column. The first data row is row 3, and column 9 is
    // MontoCapital, which must be a true number with its four decimals intact.
    EXPECT_EQ(hoja.at({3, 9}).tipo, QStringLiteral("n"));
    EXPECT_EQ(hoja.at({3, 9}).valor, QStringLiteral("3.1234"));
    EXPECT_EQ(hoja.at({3, 13}).formato, QStringLiteral("dd/mm/yyyy"));
    // A Null Celular produces no cell at all, rather than an empty one or the word itself.
    EXPECT_FALSE(hoja.count({3, 4}));

    // In a UF campus a Null amount refuses the whole sheet: the failure text quotes the offending
    // value and no file is left at the path.
    const QString otra = dir.filePath(QStringLiteral("nulo.xlsx"));
    const ResultadoPlanillaUpago r = PlanillaCargaUpago(otra, enc, filasPlanillaUpago({
        "9876543-2|ANA|ana@x.cl|Null|Repactacion|Repactacion|UF|QRA Cuota Marzo 2024 REPAC|Null|0|||10-03-2025"}), true);
    EXPECT_FALSE(r.hecho());
    EXPECT_TRUE(r.falla.contains(QStringLiteral("Null")));
    EXPECT_FALSE(QFile::exists(otra));
    // The amount is valid this time, so the refusal comes from the due date, 31 February.
    EXPECT_FALSE(PlanillaCargaUpago(otra, enc, filasPlanillaUpago({
        "9876543-2|ANA|ana@x.cl|Null|Repactacion|Repactacion|UF|X|3|0|||31-02-2025"}), true).hecho());

    // Single-digit time parts are padded with zeros, so 5:04:03 becomes 050403 and the names sort
    // by time.
    EXPECT_EQ(RutaPlanillaCargaUpago(QStringLiteral("/home/caja/Documentos"), QDateTime(QDate(2026, 12, 21), QTime(5, 4, 3))),
              QStringLiteral("/home/caja/Documentos/PlanillaCargaUpago-20261221-050403.xlsx"));
}

}  // namespace
