/*
 * Tests how a school's fees are calculated and how that result is written to the ledger tables and
 * rebuilt there. The first three tests need no database: they hand student lists, dates and campus
 * codes to the calculation and compare exact amounts or months. The fixture tests build a plan
 * with RecalculaCuota_Apo, alter enrolments, payments or details through SQL, run a rebuild,
 * withdrawal or delete, and read the rows back. Those tests depend on step order, since a payment
 * or discount has to exist before the rebuild that is expected to keep it.
 */
#include "finance/ledger/corrige_valor_nuevo.h"
#include "finance/ledger/cuota_alumnos_fecha.h"
#include "finance/ledger/mes_cuota_cero.h"
#include "finance/ledger/recalcula_cuota.h"

#include "data/correcciones_plan.h"
#include "data/matriculas.h"
#include "data/mensualidades_descuentos.h"
#include "finance/finanzas_fixture.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"

#include <functional>
#include <vector>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

// Builds a student with neutral defaults, so a test sets just what it is about: agreement code N
// gives no exemption, and hermanos and convenio1 are percentages, 15 and 10. baseD is the price
// the alternative pass works from and defaults to 0, so tests of that pass must supply it. It has
// to be text that Monto::deTexto can read, because the result is dereferenced at once.
AlumnoCuota alumno(const char* ci, qint64 base, const char* baseD = "0", qint64 hermanos = 15)
{
    AlumnoCuota a;
    a.ciAlu = QString::fromLatin1(ci);
    a.codEns = QStringLiteral("110");
    a.numGra = 3;
    a.fecMat = QDate(2026, 1, 10);
    a.fecNac = QDate(2015, 1, 1);
    a.codConv = QStringLiteral("N");
    a.colegio = QStringLiteral("QRB001");
    a.base = Monto(base);
    a.baseD = *Monto::deTexto(QString::fromLatin1(baseD));
    a.hermanos = Monto(hermanos);
    a.convenio1 = Monto(10);
    return a;
}

// Sibling test that accepts every student, which leaves rank in the list and campus to decide the
// sibling exemption.
const auto siempre = [](const QString&) { return true; };

// Runs one pass over the whole list and returns row i, counted from 0. The complete list is needed
// because a student's sibling exemption depends on the position in it: index 1 is the second
// child, index 2 the third. The year is fixed at 2026, and at(i) rejects an index beyond the rows
// returned.
FilaCuota filaCuota(std::vector<AlumnoCuota> lista, FamiliaCuota familia, int mes, bool alternativa, std::size_t i,
               const QString& rdb = QStringLiteral("1234-5"))
{
    ContextoCuota ctx{familia, rdb, 2026, mes};
    return CalculaPasada(lista, ctx, alternativa, siempre).at(i);
}

TEST(CuotaAlumnosFecha, ElCalculoDaLosNumerosDelColegio)
{
    // Sibling: half up to whole pesos in the monthly fee, cut in the zero fee; 7 per cent from rank 3.
    EXPECT_EQ(filaCuota({alumno("1", 200000), alumno("2", 100003)}, FamiliaCuota::Mensualidad, 4, false, 1).hermano, Monto(15000));
    // 15 per cent of 100004 is 15000.6, which rounds up to 15001, while 100003 gives 15000.45 and
    // stays at 15000. The zero-fee check below cuts the same 15000.6 to 15000.
    EXPECT_EQ(filaCuota({alumno("1", 200000), alumno("2", 100004)}, FamiliaCuota::Mensualidad, 4, false, 1).hermano, Monto(15001));
    // Third child: 7 per cent of 123456 is 8641.92, rounded to 8642, although the student carries
    // 15 in hermanos.
    EXPECT_EQ(filaCuota({alumno("1", 1), alumno("2", 1), alumno("3", 123456)}, FamiliaCuota::Mensualidad, 4, false, 2).hermano,
              Monto(8642));
    EXPECT_EQ(filaCuota({alumno("1", 200000), alumno("2", 100004)}, FamiliaCuota::CuotaCero, 4, false, 1).hermano, Monto(15000));
    // QRA001 keeps the course's percentage for a third child in the base pass only.
    std::vector<AlumnoCuota> qra{alumno("1", 1), alumno("2", 1), alumno("3", 123456, "123456")};
    for (AlumnoCuota& a : qra)
        a.colegio = QStringLiteral("QRA001");
    // base and baseD are both 123456 here, so the difference comes from the pass alone: 15 per
    // cent is 18518.4, giving 18518, and 7 per cent is 8641.92, giving 8642.
    EXPECT_EQ(filaCuota(qra, FamiliaCuota::Mensualidad, 4, false, 2).hermano, Monto(18518));
    EXPECT_EQ(filaCuota(qra, FamiliaCuota::Mensualidad, 4, true, 2).hermano, Monto(8642));
    // No sibling at QRG001ZUV, for the first child, or without the sibling test.
    std::vector<AlumnoCuota> zuv{alumno("1", 1), alumno("2", 100000)};
    zuv[1].colegio = QStringLiteral("QRG001ZUV");
    EXPECT_EQ(filaCuota(zuv, FamiliaCuota::Mensualidad, 4, false, 1).hermano, Monto(0));
    ContextoCuota ctx{FamiliaCuota::Mensualidad, "1", 2026, 4};
    EXPECT_EQ(CalculaPasada({alumno("1", 1), alumno("2", 100000)}, ctx, false, [](const QString&) { return false; })
                  .at(1)
                  .hermano,
              Monto(0));

    // Zero fee alternative: the product as it comes; column 11 85,003.4.
    const FilaCuota alt = filaCuota({alumno("1", 1), alumno("2", 1, "100004")}, FamiliaCuota::CuotaCero, 4, true, 1);
    // 100004 less 15000.6 is 85003.4. Comparing the text shows that the decimal survives, where
    // the base pass would have dropped it.
    EXPECT_EQ(alt.neto.texto(), "85003.4");

    // Scholarships.
    AlumnoCuota media = alumno("1", 150001);
    media.mbeca = true;
    // Half of 150001 keeps its half peso; the scholarship is not rounded to whole pesos.
    EXPECT_EQ(filaCuota({media}, FamiliaCuota::Mensualidad, 4, false, 0).beca.texto(), "75000.5");
    AlumnoCuota completa = alumno("1", 150001);
    completa.beca = true;
    completa.codConv = "1";
    completa.contado = true;
    // The agreement and cash payment are set on top of the full scholarship to show that the net
    // fee stops at 0 and does not go negative when exemptions pile up.
    EXPECT_EQ(filaCuota({completa}, FamiliaCuota::Mensualidad, 4, false, 0).neto, Monto(0));

    // Agreement 4: nothing in the monthly base pass, 20 per cent in the zero fee and the alternative pass.
    AlumnoCuota caja = alumno("1", 150001, "150001");
    caja.codConv = QStringLiteral("04");
    EXPECT_EQ(filaCuota({caja}, FamiliaCuota::Mensualidad, 4, false, 0).convenio, Monto(0));
    // 20 per cent of 150001 is 30000.2: the base pass cuts it to 30000, the alternative pass keeps
    // the fraction.
    EXPECT_EQ(filaCuota({caja}, FamiliaCuota::CuotaCero, 4, false, 0).convenio, Monto(30000));
    EXPECT_EQ(filaCuota({caja}, FamiliaCuota::CuotaCero, 4, true, 0).convenio.texto(), "30000.2");
    AlumnoCuota vacio = alumno("1", 100000);
    vacio.codConv = QString();
    // An empty agreement code is not the same as N: it earns the convenio1 percentage, 10 per cent
    // of 100000. N earns nothing, in lower case too.
    EXPECT_EQ(filaCuota({vacio}, FamiliaCuota::Mensualidad, 4, false, 0).convenio, Monto(10000));
    vacio.codConv = QStringLiteral("n");
    EXPECT_EQ(filaCuota({vacio}, FamiliaCuota::Mensualidad, 4, false, 0).convenio, Monto(0));
}

// Checks the payment-type exemption across fee family, month, campus and enrolment date. Monthly
// amounts are whole pesos, so December carries what the cuts left over: nine months of 8148 make
// 73332, and a December of 8150 brings the year to 81482, against 81481.62 for ten uncut months of
// 8148.162.
TEST(CuotaAlumnosFecha, ElTipoDePagoSeCortaCadaMesYDiciembreCompleta)
{
    struct Caso {
        FamiliaCuota familia;
        bool contado, cheque;
        QDate fecMat;
        int mes;
        const char* rdb;
        qint64 base, esperado;
    };
    // Rows differ from a neighbour in few fields, so a failure points at one rule. With both flags
    // set the result is 13200, the cash rate of 13.2 per cent, so contado wins over cheque.
    // Enrolling on 20 September instead of the 10th moves the cheque exemption from 6200 to 6700,
    // and campus 4613-5 has its own rates.
    const Caso casos[] = {
        {FamiliaCuota::Mensualidad, true, false, {2026, 1, 10}, 4, "1", 123457, 8148},
        {FamiliaCuota::Mensualidad, true, false, {2026, 1, 10}, 12, "1", 123457, 8150},
        {FamiliaCuota::Mensualidad, true, false, {2026, 1, 10}, 4, "4613-5", 100000, 6000},
        {FamiliaCuota::Mensualidad, true, false, {2026, 5, 10}, 6, "1", 100000, 6750},   // 8 months: 67.5
        {FamiliaCuota::Mensualidad, false, true, {2026, 1, 10}, 4, "1", 100000, 0},     // no cheque rate
        {FamiliaCuota::CuotaCero, true, false, {2026, 1, 10}, 4, "1", 123457, 16296},
        {FamiliaCuota::CuotaCero, true, false, {2026, 1, 10}, 12, "1", 123457, 16299},
        {FamiliaCuota::CuotaCero, false, true, {2026, 9, 10}, 10, "1", 100000, 6200},   // 62.5 to the even 62
        {FamiliaCuota::CuotaCero, false, true, {2026, 9, 20}, 10, "1", 100000, 6700},
        {FamiliaCuota::CuotaCero, false, true, {2026, 9, 20}, 10, "4613-5", 100000, 5000},
        {FamiliaCuota::CuotaCero, true, true, {2026, 1, 10}, 4, "1", 100000, 13200},
        {FamiliaCuota::CuotaCero, true, false, {2026, 12, 20}, 13, "1", 100000, 0},     // months 0: no exemption
    };
    for (const Caso& k : casos) {
        // Adds enrolment date and month to a failure message, since the cases share one assertion.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.fecMat.toString(Qt::ISODate)).arg(k.mes).toStdString());
        AlumnoCuota a = alumno("1", k.base);
        a.contado = k.contado;
        a.cheque = k.cheque;
        a.fecMat = k.fecMat;
        EXPECT_EQ(filaCuota({a}, k.familia, k.mes, false, 0, QString::fromLatin1(k.rdb)).tipoPago, Monto(k.esperado));
    }
}

// Covers the helpers beneath the calculation. The sibling order matters because rank picks the
// percentage: 310 comes before 110, the elder goes first within the same level, and 996 goes last
// in spite of its higher number.
TEST(CuotaAlumnosFecha, ElOrdenDeHermanosYLosMesesDelAgno)
{
    std::vector<AlumnoCuota> l{alumno("5", 1), alumno("6", 1), alumno("7", 1), alumno("8", 1)};
    l[0].codEns = "110";
    l[1].codEns = "310";
    l[2].codEns = "110";
    l[2].fecNac = QDate(2012, 1, 1);
    l[3].codEns = "996";
    OrdenaHermanos(l);
    EXPECT_EQ(l[0].ciAlu, "6");
    EXPECT_EQ(l[1].ciAlu, "7");  // the elder
    EXPECT_EQ(l[2].ciAlu, "5");
    EXPECT_EQ(l[3].ciAlu, "8");
    // An enrolment in the previous year counts as a full ten months. Within the year, 10 May
    // counts May to December, 8 months, while 20 May loses its own month and leaves 7.
    EXPECT_EQ(MesesDelAgno(QDate(2025, 11, 3), 2026), 10);
    EXPECT_EQ(MesesDelAgno(QDate(2026, 5, 10), 2026), 8);
    EXPECT_EQ(MesesDelAgno(QDate(2026, 5, 20), 2026), 7);
    // The agreement number is read from the leading digits: blanks and a zero in front and letters
    // behind are tolerated, and text without a number gives 0.
    EXPECT_EQ(ValorConvenio(" 04x"), 4);
    EXPECT_EQ(ValorConvenio("N"), 0);
    // Plan months run past 12 into the next year, so 13 is January 2027 and 14 is February 2027.
    EXPECT_EQ(FechaMesPlan(2026, 13, 15), QDate(2027, 1, 15));
    EXPECT_EQ(FechaMesPlan(2026, 14, 15), QDate(2027, 2, 15));
}

// Pins the month a date falls in for plan year 2025. Up to day 15 the month before counts, and
// from day 16 the month itself: 10 July gives 6, 20 July gives 7. QRA001 takes the month before on
// both sides of the 15th. Results do not go below 2, and January of the next year counts as month
// 13, hence 12 or 13 for 2026 dates.
TEST(MesCuotaCero, ElMesDeLaCuotaCero)
{
    struct Caso {
        QDate fecha;
        int otro, qra;
    };
    const Caso casos[] = {
        {{2024, 10, 20}, 2, 2}, {{2025, 2, 28}, 2, 2}, {{2025, 3, 1}, 2, 2},   {{2025, 3, 15}, 2, 2},
        {{2025, 3, 16}, 3, 2},  {{2025, 7, 10}, 6, 6}, {{2025, 7, 20}, 7, 6},  {{2025, 12, 31}, 12, 11},
        {{2026, 1, 10}, 12, 12}, {{2026, 1, 16}, 13, 12},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fecha.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(MesCuotaCeroDe(k.fecha, 2025, "QRB001"), k.otro);
        EXPECT_EQ(MesCuotaCeroDe(k.fecha, 2025, "QRA001"), k.qra);
    }
}

class PlanCuotasTest : public test::PlanFamiliaTest {
protected:
    // Reads one fee of 2026 as a single line: total, sibling exemption, discount, net, credited,
    // state, agreement. Expected strings depend on that order. CONCAT_WS skips NULL columns, so a
    // NULL shows up as a shorter line, and the tests expect an empty string when the row is gone.
    QString detalle(const QString& ci, const char* concepto, int mes)
    {
        return texto("SELECT CONCAT_WS(' ', monto_total, monto_exen_hno, monto_exen_desc, monto_tot_cuota, monto_abono, "
                     "estado_dtll, cod_convenio) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND concepto = ? "
                     "AND mes = ? AND agno = 2026",
                     {ci, concepto, mes});
    }
};

// Creates the plans, then pays April, discounts May, grants A2 a full scholarship and rebuilds.
// The rebuild has to reprice what is unpaid without losing money or discounts already recorded.
TEST_F(PlanCuotasTest, ElPlanSeCreaYUnRecalculoGuardaPagosYDescuentos)
{
    const std::vector<FilaCuota> g = CuotaAlumnosFecha("G1", 2026, 4, cn);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].ciAlu, "A1");
    EXPECT_EQ(g[1].hermano, Monto(15000));
    // A guardian without students gives an empty list, whereas an unknown student is an error.
    EXPECT_TRUE(CuotaAlumnosFecha("G9", 2026, 4, cn).empty());
    EXPECT_THROW(CuotaAlumnosFecha_Alu("X9", 2026, 4, cn), ErrorFinanzas);

    ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
    ASSERT_TRUE(RecalculaCuota_Apo("G2", 2026, cn).valor);
    // Enrolled before 2021-02-10? No: the regular row; enrolment fee in month 2 from month 3's schedule.
    EXPECT_EQ(detalle("A1", "ct00", 2), "100000 0 0 100000 0 impg none");
    EXPECT_EQ(detalle("A2", "esco", 7), "100000 15000 0 85000 0 impg none");
    // Two students with 11 fees each: one enrolment fee in month 2 and ten monthly fees, March to
    // December.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu IN ('A1', 'A2')"), 22);

    // A payment and a discount survive; the state follows the new net fee. The full scholarship
    // does not reach the month already paid: what was paid stays at its price, and the rebuild says so.
    const Folio pagado = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A2' AND mes = 4");
    ASSERT_TRUE(abonar_detalle(pagado, Pesos(85000), QDate(2026, 4, 5), cn).valor);
    const Folio rebajado = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A2' AND mes = 5");
    // The discount is written straight to the row without touching its net amount, so the later
    // check proves that the rebuild keeps the 5000 and works out the net itself.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_exen_desc = 5000 WHERE folio_dtll = ?", {rebajado});
    // B1 belongs to the other guardian; this snapshot shows that rebuilding A2 leaves that plan
    // alone.
    const QString otro = detalle("B1", "esco", 4);
    cn.execute("UPDATE matriculas SET ind_beca = '1' WHERE ci_alu = 'A2'");
    const Resultado<bool> beca = RecalculaCuota_Alu("A2", 2026, cn);
    ASSERT_TRUE(beca.valor);
    EXPECT_EQ(detalle("A2", "esco", 4), "100000 15000 0 85000 85000 clda none");
    ASSERT_EQ(beca.avisos.mensajes.size(), 1u);
    // The blank after the number keeps folio 12 from matching a message about folio 123.
    EXPECT_TRUE(beca.avisos.mensajes[0].text.contains(QStringLiteral("nº%1 ").arg(pagado)));
    // May was unpaid, so the scholarship applies: the sibling exemption drops to 0, the discount
    // stays, and a net of 0 closes the fee as clda with nothing credited.
    EXPECT_EQ(detalle("A2", "esco", 5), "100000 0 5000 0 0 clda none");
    EXPECT_EQ(texto("SELECT estado_mens FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = "
                    "m.folio_mens WHERE d.folio_dtll = ?",
                    {pagado}),
              "abon");
    EXPECT_EQ(detalle("B1", "esco", 4), otro);
}

TEST_F(PlanCuotasTest, ConvenioJardinYLaFechaDeCambio)
{
    // One day before the switch date of 2021-02-10. The plan year stays 2026, so A1 is still part
    // of the plan being rebuilt.
    cn.execute("UPDATE matriculas SET fec_mat = '2021-02-09', anno_mat = 2026 WHERE ci_alu = 'A1'");
    cn.execute("INSERT INTO fnza_convenio_jardin (run_alu, agno) VALUES ('A2', 2026)");
    ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
    // The elder's date is before the switch: both enrolment fees take the zero-fee row.
    EXPECT_EQ(detalle("A1", "ct00", 2), "200000 0 0 200000 0 impg none");
    // The jard agreement clears the enrolment fee alone; the monthly fee in the next check is
    // still due at 85000.
    EXPECT_EQ(detalle("A2", "ct00", 2), "200000 0 0 0 0 clda jard");
    EXPECT_EQ(detalle("A2", "esco", 3), "100000 15000 0 85000 0 impg none");
}

// One student who cannot be calculated stops the rebuild of the whole family. A1 is fine, yet the
// tables end up empty, so a guardian is not left with half a plan.
TEST_F(PlanCuotasTest, UnAlumnoFueraDelCalculoDetieneElRecalculoSinDejarNada)
{
    // A2 withdrawn before the month after his enrolment-fee month.
    cn.execute("UPDATE matriculas SET fec_retiro = '2026-02-20' WHERE ci_alu = 'A2'");
    const Resultado<bool> r = RecalculaCuota_Apo("G1", 2026, cn);
    EXPECT_FALSE(r.valor);
    ASSERT_EQ(r.avisos.mensajes.size(), 1u);
    EXPECT_TRUE(r.avisos.mensajes[0].text.contains("A2"));
    EXPECT_EQ(filas("fnza_detalle_mensualidad"), 0);
    EXPECT_EQ(filas("fnza_mensualidad"), 0);

    const Resultado<bool> sin = RecalculaCuota_Apo("G9", 2026, cn);
    EXPECT_FALSE(sin.valor);
    EXPECT_EQ(sin.avisos.mensajes.at(0).text, "Apoderado G9 sin Alumno(s)");
    // FAIL() catches a call that returns normally. The explicit catch is there to inspect the
    // error number and origin, which EXPECT_THROW would not do.
    try {
        RecalculaCuota_Alu("X9", 2026, cn);
        FAIL();
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.es(751));
        EXPECT_EQ(e.origen(), "Form_proc_Cursos.RecalculaCuota_Alu");
    }
}

// A withdrawal cuts from the month of its date up to day 15 and from the next month after that.
// Cut fees without credit are deleted; one holding a payment stays, zeroed, and is reported.
TEST_F(PlanCuotasTest, ElRetiroRecortaDesdeElMesYGuardaLoPagado)
{
    ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
    ASSERT_TRUE(RecalculaCuota_Apo("G2", 2026, cn).valor);
    const Folio julio = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A2' AND mes = 7");
    ASSERT_TRUE(abonar_detalle(julio, Pesos(1000), QDate(2026, 5, 5), cn).valor);
    // Another guardian's unpaid zero detail is not this withdrawal's business.
    const Folio ajeno = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'B1' AND mes = 9");
    // Gives B1's fee the zero amount and erro state that clean-up deletes look for, so its
    // survival shows that the withdrawal stays within its own student.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = 0, estado_dtll = 'erro' WHERE folio_dtll = ?", {ajeno});

    // The paid July keeps its payment, named as the family's money.
    const Avisos retiro = RecalculaCuota_Alu_Retiro("A2", QDate(2026, 5, 20), cn);
    ASSERT_EQ(retiro.mensajes.size(), 1u);
    EXPECT_EQ(retiro.mensajes[0].text,
              QStringLiteral("La cuota de folio interno nº%1 (vencimiento 10/07/2026) tiene abonados $1000 y su nuevo "
                             "valor es $0: le quedan $1000 abonados sobre su valor, a favor del apoderado.")
                  .arg(julio));
    EXPECT_TRUE(retiro.lineasLog.isEmpty());
    // From 20 May the cut starts at month 6. July's surviving row is left out of this maximum
    // because its total is now 0.
    EXPECT_EQ(numero("SELECT MAX(mes) FROM fnza_detalle_mensualidad WHERE run_alu = 'A2' AND monto_total > 0"), 5);
    EXPECT_EQ(detalle("A2", "esco", 7), "0 0 0 0 1000 erro none");
    EXPECT_EQ(detalle("A2", "esco", 8), "");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {ajeno}), 1);

    // 10 May: from month 5; 20 December: month 13, nothing changes.
    EXPECT_TRUE(RecalculaCuota_Alu_Retiro("A1", QDate(2026, 12, 20), cn).vacio());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = 'A1'"), 11);
    RecalculaCuota_Alu_Retiro("A1", QDate(2026, 5, 10), cn);
    // Months 2, 3 and 4 remain.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = 'A1'"), 3);
    // With a year: from month 2.
    RecalculaCuota_Alu_Retiro("A1", QDate(2026, 7, 1), cn, 2026);
    // A 1 July date alone would cut from month 7 and leave those three rows; an empty plan proves
    // that the year argument moved the start to month 2.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = 'A1'"), 0);
}

// A withdrawal zeroes its cut fees together: the same statements for one month cut as for ten, and a
// failure at any of them leaves the whole plan as it was and reaches the caller.
TEST_F(PlanCuotasTest, ElRetiroCortaSusCuotasEnLasMismasSentenciasYUnaFallaNoDejaNada)
{
    ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
    ASSERT_TRUE(RecalculaCuota_Apo("G2", 2026, cn).valor);
    // Puts details and their month headers into one comparable text. Ordering by folio keeps two
    // readings of unchanged rows equal.
    const QString plan = QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT_WS(' ', d.folio_dtll, d.monto_total, d.monto_tot_cuota, d.estado_dtll, m.monto_mens, "
        "m.estado_mens) ORDER BY d.folio_dtll) FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m "
        "ON m.folio_mens = d.folio_mens");
    const QString antes = texto(plan);

    // Marks whether the withdrawal returned: it is reset to -1 at the start of a run and set to 0
    // after the call, so -1 in the check means the failure left by exception.
    int sentencias = -1;
    test::enCadaSentencia(
        cn,
        [&] {
            sentencias = -1;
            RecalculaCuota_Alu_Retiro("B1", QDate(2026, 3, 1), cn);
            sentencias = 0;
        },
        [&](int cual) {
            EXPECT_EQ(sentencias, -1) << "statement " << cual << " failed and the withdrawal went on";
            EXPECT_EQ(texto(plan), antes) << "statement " << cual;
        });

    // One month cut (from 20 November: December) and ten (from 1 March).
    const int uno = test::sentenciasDe([&] { RecalculaCuota_Alu_Retiro("A1", QDate(2026, 11, 20), cn); }, &cn);
    // A1 and A2 are used for the counts because their plans are untouched by the runs on B1. From
    // 1 March the cut covers months 3 to 12.
    const int diez = test::sentenciasDe([&] { RecalculaCuota_Alu_Retiro("A2", QDate(2026, 3, 1), cn); }, &cn);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE run_alu = 'A2' AND mes >= 3 AND monto_total > 0"), 0);
    // Compares the two counts with each other and not with a fixed figure, so the rule is that
    // cost does not grow with the number of months cut.
    EXPECT_EQ(uno, diez);
}

// A withdrawn student's paid fee stays, zeroed, with its payment. Once the receipt is annulled
// nothing is credited on it, yet the receipt's movement still names it: a later withdrawal and the
// rebuild's clean-up keep it, while a zeroed fee no receipt ever named goes.
TEST_F(PlanCuotasTest, ElRetiroYElRecalculoGuardanLaCuotaDeUnaBoletaAnulada)
{
    ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
    const Folio julio = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A2' AND mes = 7");
    ASSERT_TRUE(abonar_detalle(julio, Pesos(1000), QDate(2026, 5, 5), cn).valor);
    cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, monto_pago, estado_pago) VALUES (?, 1000, 'aprb')",
               {julio});
    EXPECT_EQ(RecalculaCuota_Alu_Retiro("A2", QDate(2026, 5, 20), cn).mensajes.size(), 1u) << "July's credit, named";
    EXPECT_EQ(detalle("A2", "esco", 7), "0 0 0 0 1000 erro none");

    // The annulment: the movement marked, the credit taken back.
    cn.execute("UPDATE fnza_movimientos_mensualidad SET estado_pago = 'nula' WHERE folio_dtll = ?", {julio});
    ASSERT_TRUE(abonar_detalle(julio, Pesos(-1000), QDate(2026, 5, 5), cn).valor);
    // The counterpart to July: zeroed by hand to the same erro state, but with no movement naming
    // it, so it shows that the clean-up really deletes.
    const Folio agosto = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' AND mes = 8");
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_total = 0, monto_tot_cuota = 0, estado_dtll = 'erro' "
               "WHERE folio_dtll = ?",
               {agosto});

    // With the credit taken back there is no money left to report, so the second withdrawal gives
    // no notice even though July's row is still there.
    EXPECT_TRUE(RecalculaCuota_Alu_Retiro("A2", QDate(2026, 5, 20), cn).vacio());
    data::EliminaDetallesErroneos("G1", {"A1", "A2"}, 2026, cn);
    EXPECT_EQ(detalle("A2", "esco", 7), "0 0 0 0 0 erro none");
    // The month header must survive along with the detail it holds.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = "
                     "m.folio_mens WHERE d.folio_dtll = ?",
                     {julio}),
              1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {agosto}), 0);
}

// Every delete of the ledger's unpaid fees: a fee that a receipt's movement names (the receipt
// annulled, nothing credited) stays; the same fee without the movement goes.
TEST_F(PlanCuotasTest, NingunBorradoDeCuotasQuitaUnaConMovimientos)
{
    ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
    ASSERT_TRUE(RecalculaCuota_Apo("G2", 2026, cn).valor);
    // One delete to try: the fee it targets, optional SQL that makes the fee qualify, and the call
    // itself.
    struct Caso {
        const char* nombre;
        const char* run;
        int mes;
        const char* prepara;  // what makes the fee one this delete takes
        std::function<void()> borra;
    };
    // Cases share one database and use different fees, because a case ends with its fee deleted.
    // Passing G9 leaves the student list as the way to reach the fee; the last case lists A1 but
    // targets A2, so that fee can go through guardian G1's rows alone.
    const std::vector<Caso> casos{
        {"EliminaDetalleSinAbono", "A1", 4, nullptr,
         [&] { data::EliminaDetalleSinAbono(numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = 'A1' "
                                                   "AND mes = 4"),
                                            cn); }},
        {"EliminaIncorporacionImpaga", "A1", 1, "UPDATE fnza_detalle_mensualidad SET mes = 1, concepto = 'inco' "
                                                "WHERE run_alu = 'A1' AND mes = 3",
         [&] { data::EliminaIncorporacionImpaga("A1", 2026, cn); }},
        {"QuitaEscoImpagaDelMes", "A1", 5, nullptr, [&] { data::QuitaEscoImpagaDelMes("A1", 2026, 5, cn); }},
        {"QuitaMatriculaPK", "A1", 2, nullptr, [&] { data::QuitaMatriculaPK("A1", "G1", 2026, cn); }},
        {"EliminaDetallesErroneos, cuota cero", "B1", 2, "UPDATE fnza_detalle_mensualidad SET colegio = 'QRG001' "
                                                         "WHERE run_alu = 'B1' AND mes = 2",
         [&] { data::EliminaDetallesErroneos("G9", {"B1"}, 2026, cn, "QRG001"); }},
        {"EliminaDetallesErroneosAlumno", "A1", 6, "UPDATE fnza_detalle_mensualidad SET monto_total = 0, "
                                                   "estado_dtll = 'erro' WHERE run_alu = 'A1' AND mes = 6",
         [&] { data::EliminaDetallesErroneosAlumno("A1", 2026, cn); }},
        // Its two statements: the students named (their unpaid enrolment fees of a campus with
        // them, above), and the guardian's month rows.
        {"EliminaDetallesErroneos, alumnos", "A1", 10, "UPDATE fnza_detalle_mensualidad SET monto_total = 0, "
                                                       "estado_dtll = 'erro' WHERE run_alu = 'A1' AND mes = 10",
         [&] { data::EliminaDetallesErroneos("G9", {"A1"}, 2026, cn); }},
        {"EliminaDetallesErroneos, meses", "A2", 9, "UPDATE fnza_detalle_mensualidad SET monto_total = 0, "
                                                    "estado_dtll = 'erro' WHERE run_alu = 'A2' AND mes = 9",
         [&] { data::EliminaDetallesErroneos("G1", {"A1"}, 2026, cn); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.prepara)
            cn.execute(QString::fromLatin1(c.prepara));
        const Folio folio = numero("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = ?",
                                   {c.run, c.mes});
        // Stops before a movement is inserted for a fee that was not found.
        ASSERT_GT(folio, 0);
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, monto_pago, estado_pago) VALUES (?, 500, 'nula')",
                   {folio});
        // The same delete runs twice. Surviving the first call means something only because the
        // second, with the movement removed, takes the fee: otherwise a delete that missed its
        // target would pass.
        c.borra();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {folio}), 1);
        cn.execute("DELETE FROM fnza_movimientos_mensualidad WHERE folio_dtll = ?", {folio});
        c.borra();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {folio}), 0);
    }
}

// Both calls must return false and leave the discounts as they were. The second passes a date in
// March 2005 with 2026 for both years, so an early date is not enough on its own to trigger a
// correction.
TEST_F(PlanCuotasTest, CorrigeValorNuevoNoHaceNadaDespuesDeDiciembreDe2005)
{
    ASSERT_TRUE(RecalculaCuota_Apo("G1", 2026, cn).valor);
    const QString antes = texto("SELECT GROUP_CONCAT(monto_exen_desc) FROM fnza_detalle_mensualidad");
    EXPECT_FALSE(CorrigeValorNuevo("A2", 2027, 2026, cn, QDate(2026, 3, 1)));
    EXPECT_FALSE(CorrigeValorNuevo("A2", 2026, 2026, cn, QDate(2005, 3, 1)));
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(monto_exen_desc) FROM fnza_detalle_mensualidad"), antes);
}

}  // namespace
