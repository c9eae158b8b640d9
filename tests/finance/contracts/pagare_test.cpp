// The promissory note: its number forms, the instalment lines, the folio under two workstations and
// the checks made before anything is written.

#include "finance/contracts/pagare.h"

#include "finance/contracts/contratos_fixture.h"
#include "testkit/source_tree.h"

#include <QThread>

#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::ContratoTest;
using kalmeo::test::kApo;

namespace {

// Quotients carry 15 significant digits, rounded at the last one and written with a comma: 2/3
// ends in 7 after fourteen sixes, and 6,94444444444444 has one digit before the comma and fourteen
// after. Whole results have no decimals.
TEST(Pagare, CocientesRutYLineasDeCuotas)
{
    EXPECT_EQ(TextoCocienteDecimal(250000, 36000), QStringLiteral("6,94444444444444"));
    EXPECT_EQ(TextoCocienteDecimal(2500000, 36000).left(8), QStringLiteral("69,44444"));
    EXPECT_EQ(TextoCocienteDecimal(10, 1), QStringLiteral("10"));
    EXPECT_EQ(TextoCocienteDecimal(0, 7), QStringLiteral("0"));
    EXPECT_EQ(TextoCocienteDecimal(2, 3), QStringLiteral("0,666666666666667"));
    EXPECT_EQ(TextoCocienteDecimal(25000000, 3951234), QStringLiteral("6,32713729432375"));
    EXPECT_EQ(RutConPuntos(QStringLiteral("12345678-5")), QStringLiteral("12.345.678-5"));
    EXPECT_EQ(RutConPuntos(QStringLiteral("9876543-2")), QStringLiteral("9.876.543-2"));

    // The spacing is part of the format: the first line has one blank after "1.-" and three before
    // its end, the later ones two and four. The amount is cut to eight characters, so
    // 6,94444444444444 becomes 6,944444 and "10" stays whole.
    const QString d = DetalleCuotasPagare({{1, 3, "Marzo", "6,94444444444444", "2026"}, {2, 4, "Abril", "10", "2026"}});
    EXPECT_EQ(d, QStringLiteral("1.- Cuota N° 1,  por la suma de   6,944444  UF,  con vencimiento al 10 de Marzo de 2026   \r"
                                "2.-  Cuota N° 2,  por la suma de   10  UF,  con vencimiento al 10 de Abril de 2026    \r"));
    EXPECT_EQ(DetalleCuotasPagare({}), QString());
}

// The base for the note's tests adds to the contract data three template headings, a UF of 36000
// and ten months of 250000, March to December. Each month is thus 6,944444 UF and the year 2500000
// / 36000 = 69,44444.
class PagareTest : public ContratoTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the statements below need its connection and change
        // rows that it has put in.
        ContratoTest::SetUp();
        cn.execute("INSERT INTO fnza_pagare (cardinal, txt, txt_detalle, sostenedor, pie_detalle) VALUES "
                   "('1.- Vencimiento:', 'Yo [apoderado], RUT [rut], [nacionalidad], pagaré UF [monto] a [sociedad] ([rut_sociedad])', "
                   "'[cantidad_cuotas] cuotas:\\r[DETALLE_CUOTA]', 'S', ''), "
                   "('2.- Lugar de pago:', '[colegio]', 'En [comuna_colegio] con [forma_pago] [colegio]', 'S', ''), "
                   "('9.- Domicilio y Jurisdicción:', '', 'Alumnos: [alumnos]', 'S', 'Firma [apoderado] [rut_sociedad] [dia_fecha] [mes_fecha] [colegio]')");
        cn.execute("UPDATE establecimientos SET localidad_est = 'PUENTE ALTO', rut_sostenedor = '76543210-K'");
        cn.execute("INSERT INTO cfg (param, valor, agno) VALUES ('MONTO_UF', '36000', '2026')");
        for (int mes = 3; mes <= 12; ++mes)
            cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES (?, 'QRB001', ?, 2026, 250000)",
                       {kApo, mes});
    }
    // Reads one column of a stored note by folio and heading. The column name goes into the
    // statement itself, since it cannot be bound; callers pass fixed names.
    QString fila(qint64 folio, const char* cardinal, const char* columna)
    {
        return texto(QStringLiteral("SELECT %1 FROM fnza_pagare_historial WHERE folio = ? AND cardinal = ?").arg(QLatin1String(columna)),
                     {folio, cardinal});
    }
};

TEST_F(PagareTest, LaNotaLlenaSusEtiquetasYCadaPedidoTomaOtroFolio)
{
    const ResultadoPagare r = GeneraPagare(kApo, "2026", cn);
    ASSERT_EQ(r.folio, 1);
    EXPECT_TRUE(r.avisos.empty());
    ASSERT_EQ(r.cuotas.size(), 10u);
    EXPECT_EQ(fila(1, "1.- Vencimiento:", "txt"),
              QStringLiteral("Yo ANA MARÍA PÉREZ SOTO, RUT 12.345.678-5, Chileno, pagaré UF 69,44444 a Fundación Brisa (76.543.210-K)"));
    const QString detalle = fila(1, "1.- Vencimiento:", "txt_detalle");
    EXPECT_TRUE(detalle.startsWith(QStringLiteral("10 cuotas:\r1.- Cuota N° 1,  por la suma de   6,944444  UF,  con vencimiento al 10 de Marzo de 2026   \r"
                                                  "2.-  Cuota N° 2,")))
        << qPrintable(detalle);
    EXPECT_TRUE(detalle.endsWith(QStringLiteral("10 de Diciembre de 2026    \r")));
    // Which labels are filled depends on the heading and the column: [colegio] stays as typed in
    // this detail text, yet the foot of the last heading fills it.
    EXPECT_EQ(fila(1, "2.- Lugar de pago:", "txt_detalle"), QStringLiteral("En PUENTE ALTO con Cheque [colegio]"));
    // Only the recognised headings get detail labels.
    EXPECT_EQ(fila(1, "9.- Domicilio y Jurisdicción:", "txt_detalle"), QStringLiteral("Alumnos: [alumnos]"));
    const QDate hoy = cn.scalar("SELECT CURDATE()").toDate();
    // The foot prints the plain RUT, while the clause above has it with dots. The month is looked
    // up by name, so January is entry 0 of the list.
    EXPECT_EQ(fila(1, "9.- Domicilio y Jurisdicción:", "pie_detalle"),
              QStringLiteral("Firma ANA MARÍA PÉREZ SOTO 76543210-K %1 ").arg(hoy.day())
                  + QStringLiteral("Enero Febrero Marzo Abril Mayo Junio Julio Agosto Septiembre Octubre Noviembre Diciembre")
                        .split(' ')
                        .at(hoy.month() - 1)
                  + QStringLiteral(" COLEGIO Colegio Brisa"));
    // Each note leaves two audit entries, with the guardian's RUT in the student column too.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE run_apo = ? AND ci_alu = ?", {kApo, kApo}), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_pagare_temp WHERE folio = 1"), 3);
    ASSERT_TRUE(r.informe.has_value());
    EXPECT_EQ(r.informe->archivo, QStringLiteral("pagare_corporacion_vq.rpt"));

    // A second note: the next folio, the first one's rows unchanged.
    const QString antes = texto("SELECT GROUP_CONCAT(txt, txt_detalle, pie_detalle ORDER BY cardinal) FROM fnza_pagare_historial WHERE folio = 1");
    // The guardian is renamed between the two notes, so that a first note rebuilt from current
    // data would no longer match the copy taken above.
    cn.execute("UPDATE apoderados SET noms_apo = 'ANITA' WHERE rut_apo = ?", {kApo});
    EXPECT_EQ(GeneraPagare(kApo, "2026", cn).folio, 2);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(txt, txt_detalle, pie_detalle ORDER BY cardinal) FROM fnza_pagare_historial WHERE folio = 1"), antes);
    EXPECT_TRUE(fila(2, "1.- Vencimiento:", "txt").startsWith(QStringLiteral("Yo ANITA")));
}

// A month its scholarship covers whole (nothing to pay) is no instalment the guardian undertakes:
// the lines, their numbers and the count are of the months he pays; a month of two campuses counts
// its rows that carry an amount.
TEST_F(PagareTest, UnMesSinMontoNoEsCuota)
{
    // May and December drop to zero, which leaves eight of the ten months. The extra April row of
    // zero must add nothing, and the extra June row of 36000 is exactly 1 UF, so nine instalments
    // remain.
    cn.execute("UPDATE fnza_mensualidad SET monto_mens = 0 WHERE run_apo = ? AND mes IN (5, 12)", {kApo});
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES (?, 'QRC001', 4, 2026, 0), "
               "(?, 'QRC001', 6, 2026, 36000)",
               {kApo, kApo});
    const ResultadoPagare r = GeneraPagare(kApo, "2026", cn);
    ASSERT_EQ(r.folio, 1);
    std::vector<int> meses;
    for (const CuotaPagare& c : r.cuotas) {
        // Numbers run on without gaps over the skipped months: March 1, April 2, June 3 and 4, and
        // so on up to November 9.
        EXPECT_EQ(c.numero, int(meses.size()) + 1);
        EXPECT_NE(c.montoUF, QStringLiteral("0")) << c.mes;
        meses.push_back(c.mes);
    }
    EXPECT_EQ(meses, (std::vector<int>{3, 4, 6, 6, 7, 8, 9, 10, 11}));
    const QString detalle = fila(1, "1.- Vencimiento:", "txt_detalle");
    EXPECT_TRUE(detalle.startsWith(QStringLiteral("9 cuotas:\r"))) << qPrintable(detalle);
    // The blanks on both sides of the 0 keep the search from matching an amount such as "10  UF".
    EXPECT_FALSE(detalle.contains(QStringLiteral("  0  UF"))) << qPrintable(detalle);
    EXPECT_TRUE(detalle.contains(QStringLiteral("4.-  Cuota N° 4,  por la suma de   1  UF,  con vencimiento al 10 de Junio")))
        << qPrintable(detalle);
    EXPECT_FALSE(detalle.contains(QStringLiteral("Cuota N° 10"))) << qPrintable(detalle);
    // The total is what the lines add up to: 8 × 250,000 + 36,000 over 36,000.
    EXPECT_TRUE(fila(1, "1.- Vencimiento:", "txt").contains(QStringLiteral("pagaré UF 56,55555 a")));
}

TEST_F(PagareTest, UnNombreConEtiquetasQuedaComoEsta)
{
    // "[apoderado]" is filled before "[rut]" and "[sociedad]": a name that carries them keeps them.
    cn.execute("UPDATE apoderados SET noms_apo = 'ANA', ape1_apo = '[rut]', ape2_apo = '[sociedad]', "
               "dir_apo = '[colegio]' WHERE rut_apo = ?",
               {kApo});
    const ResultadoPagare r = GeneraPagare(kApo, "2026", cn);
    ASSERT_EQ(r.folio, 1);
    // Filled one label after another, the surnames would be replaced by the RUT and the name of
    // the school's owner. They must come through as text, while the template's own labels are
    // still filled.
    EXPECT_EQ(fila(1, "1.- Vencimiento:", "txt"),
              QStringLiteral("Yo ANA [rut] [sociedad], RUT 12.345.678-5, Chileno, pagaré UF 69,44444 a Fundación Brisa (76.543.210-K)"));
    EXPECT_TRUE(fila(1, "9.- Domicilio y Jurisdicción:", "pie_detalle").startsWith(QStringLiteral("Firma ANA [rut] [sociedad] 76543210-K ")));
    EXPECT_TRUE(texto("SELECT GROUP_CONCAT(txt_detalle) FROM fnza_pagare_historial WHERE folio = 1")
                    .contains(QStringLiteral("Alumnos: [alumnos]")));
}

TEST_F(PagareTest, DosEstacionesNuncaTomanElMismoFolio)
{
    // The second workstation needs a connection of its own: the two threads run their transactions
    // at the same time.
    auto otra = db.openAnother();
    std::vector<qint64> folios;
    // Only this thread touches the vector until join() returns, so it needs no lock; reading it
    // earlier would be a data race.
    std::thread t([&] {
        for (int i = 0; i < 10; ++i)
            folios.push_back(GeneraPagare(kApo, "2026", *otra).folio);
    });
    for (int i = 0; i < 10; ++i)
        EXPECT_GT(GeneraPagare(kApo, "2026", cn).folio, 0);
    t.join();
    EXPECT_EQ(folios.size(), 10u);
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT folio) FROM fnza_pagare_historial"), 20);
    // Twenty different folios with 20 as the highest means 1 to 20 with neither repeats nor gaps.
    EXPECT_EQ(numero("SELECT MAX(folio) FROM fnza_pagare_historial"), 20);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 40);
}

TEST_F(PagareTest, SinApoderadoOSinValorUFNoSeEscribeNada)
{
    struct Caso {
        const char* rut;
        const char* monto;
        const char* aviso;
    };
    // An unknown and an empty RUT give the same notice. For the UF value, zero and text that is no
    // number are refused alike, since the amounts are divided by it.
    const Caso casos[] = {{"1-1", "36000", "No se encontró el apoderado"}, {"", "36000", "No se encontró el apoderado"},
                          {"12345678-5", "0", "MONTO_UF"}, {"12345678-5", "x", "MONTO_UF"}};
    for (const Caso& c : casos) {
        cn.execute("UPDATE cfg SET valor = ? WHERE param = 'MONTO_UF'", {c.monto});
        const ResultadoPagare r = GeneraPagare(c.rut, "2026", cn);
        EXPECT_EQ(r.folio, 0) << c.rut;
        ASSERT_EQ(r.avisos.size(), 1u);
        EXPECT_TRUE(r.avisos[0].text.contains(QString::fromUtf8(c.aviso))) << qPrintable(r.avisos[0].text);
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_pagare_historial"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log"), 0);

    // Without fee months from March on, a zero UF value is no obstacle: 0 instalments, no amount.
    cn.execute("DELETE FROM fnza_mensualidad");
    // The setting still holds "x" from the last case, but with no fee months there is nothing to
    // divide. The folio is 1, so the refused requests above used up no number.
    const ResultadoPagare r = GeneraPagare(kApo, "2026", cn);
    EXPECT_EQ(r.folio, 1);
    EXPECT_EQ(fila(1, "1.- Vencimiento:", "txt_detalle"), QStringLiteral("0 cuotas:\r"));
    // The two blanks are the ones around the empty amount.
    EXPECT_TRUE(fila(1, "1.- Vencimiento:", "txt").contains(QStringLiteral("pagaré UF  a")));
}

}  // namespace

#include "platform/ui/report/report_control.h"
#include "testkit/pdf_text.h"

#include <QTemporaryDir>

namespace {

TEST_F(PagareTest, LaNotaImpresaMuestraSusClausulasYLineasDeCuotas)
{
    const ResultadoPagare r = GeneraPagare(kApo, "2026", cn);
    ASSERT_TRUE(r.informe.has_value());
    platform::report::ReportControl cr;
    // The report reads its rows through the test's own database, the one where the note has just
    // been stored.
    cr.setConnectionSource([this] { return db.shared(); });
    cr.setReportFileName(kalmeo::test::sourceDir() + QStringLiteral("/rpt/") + r.informe->archivo);
    // The formula comes from the result, not from the report file, so the print needs both the
    // file name and this value.
    cr.setFormula(1, r.informe->formulas.value(1));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("pagare.pdf");
    cr.exportPdf(pdf);
    const QString t = kalmeo::test::pdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("PAGARÉ N° 1"))) << qPrintable(t);
    // The tenth instalment and December are the end of the detail text; finding them shows that
    // the long field is printed whole and not cut at the height of its box.
    EXPECT_TRUE(t.contains(QStringLiteral("Cuota N° 10"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("Diciembre de 2026"))) << qPrintable(t);
    // Setting this variable to a file path saves an image of the first page for looking at. The
    // test's result does not depend on it.
    const QString png = QString::fromLocal8Bit(qgetenv("KALMEO_PAGARE_PNG"));
    if (!png.isEmpty())
        kalmeo::test::pdfPageImage(pdf, 1, 60).save(png);
}

}  // namespace
