// The bills of a guardian's fee plan: the split of the months over the three due dates, the
// amounts, and the run over the private server handing stored and new bills to a list.

#include "finance/bills/genera_letras.h"
#include "finance/bills/impresion_letras.h"
#include "common/impresoras.h"
#include "testkit/env_scope.h"
#include "finance/shared/error_finanzas.h"

#include "finance/bills/letras_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::kGuardian;
using kalmeo::test::kHija;
using kalmeo::test::kHijo;
using kalmeo::test::kOtroApoderado;

namespace {

TEST(MesesPorTramo, NineMonthsOnJuneTakesWhatTheLastTwoLeave)
{
    const std::array<int, 3> esperado[] = {
        {0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}, {0, 3, 3},
        {0, 4, 3}, {0, 5, 3}, {3, 3, 3}, {4, 3, 3}, {5, 3, 3}, {6, 3, 3},
    };
    for (int n = 0; n <= 12; ++n)
        EXPECT_EQ(MesesPorTramo(n), esperado[n]) << n << " months";
}

TEST(MontosPorTramo, TheMonthlyTotalTimesEachSlotsMonthsAndNeverAWrap)
{
    EXPECT_EQ(MontosPorTramo(100000, 10), (std::array<qint64, 3>{400000, 300000, 300000}));
    EXPECT_EQ(MontosPorTramo(100000, 12), (std::array<qint64, 3>{600000, 300000, 300000}));
    // Up to what a bill holds, and one peso more is refused.
    EXPECT_EQ(MontosPorTramo(kMontoLetraMaximo / 3, 9)[0], kMontoLetraMaximo / 3 * 3);
    const qint64 demasiado = kMontoLetraMaximo / 5 + 1;
    try {
        MontosPorTramo(demasiado, 11);  // June: five months
        FAIL() << "no error";
    } catch (const ErrorFinanzas& e) {
        EXPECT_EQ(e.numero(), kErrorDesbordamiento);
    }
    EXPECT_THROW(MontosPorTramo(std::numeric_limits<qint64>::max() / 2, 12), ErrorFinanzas);
}

// A plan of the given months at 100,000 each, with what was paid of some: {month, paid}.
PlanLetras planPagado(std::vector<int> meses, std::vector<std::pair<int, qint64>> pagos, qint64 total = 100000)
{
    PlanLetras p;
    p.totalMensual = 100000;
    p.meses = static_cast<int>(meses.size());
    for (int mes : meses) {
        MesAbonado m{mes, total, 0};
        for (const auto& [pagado, monto] : pagos)
            if (pagado == mes)
                m.abonado = monto;
        p.abonos.push_back(m);
    }
    return p;
}

std::vector<int> mesesDel(int desde, int hasta)
{
    std::vector<int> meses;
    for (int m = desde; m <= hasta; ++m)
        meses.push_back(m);
    return meses;
}

// Each bill asks what is still owed of the months it covers: a month paid whole drops out, a month
// paid in part asks its share still owed, a plan with nothing paid asks the monthly total's months.
TEST(MontosAdeudadosPorTramo, EachBillAsksWhatIsOwedOfItsMonths)
{
    const struct {
        const char* caso;
        PlanLetras plan;
        std::array<qint64, 3> montos;
    } casos[] = {
        {"nothing paid", planPagado(mesesDel(3, 12), {}), {400000, 300000, 300000}},
        {"March to June paid at the desk",
         planPagado(mesesDel(3, 12), {{3, 100000}, {4, 100000}, {5, 100000}, {6, 100000}}), {0, 300000, 300000}},
        {"March paid in part", planPagado(mesesDel(3, 12), {{3, 40000}}), {360000, 300000, 300000}},
        {"July and December paid", planPagado(mesesDel(3, 12), {{7, 100000}, {12, 100000}}), {400000, 200000, 200000}},
        {"more than the month paid", planPagado(mesesDel(3, 12), {{10, 150000}}), {400000, 300000, 200000}},
        {"a month dearer than March, paid in part", planPagado(mesesDel(3, 12), {{8, 60000}}, 120000),
         {400000, 250000, 300000}},
        {"month 1 before March, paid: June's five months lose it", planPagado({1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {{1, 100000}}),
         {400000, 300000, 300000}},
        {"eight months from May, May paid: September's five lose it", planPagado(mesesDel(5, 12), {{5, 100000}}),
         {0, 400000, 300000}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MontosAdeudadosPorTramo(c.plan), c.montos) << c.caso;
    EXPECT_EQ(MesesDeCadaTramo(planPagado({1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}).abonos),
              (std::array<std::vector<int>, 3>{{{1, 3, 4, 5, 6}, {7, 8, 9}, {10, 11, 12}}}));
    EXPECT_EQ(MontosAdeudadosPorTramo(PlanLetras{100000, 10, {}}), MontosPorTramo(100000, 10))
        << "a plan that is no fee plan asks what it always did";
}

using kalmeo::test::ListaPrueba;

class GeneraLetrasTest : public test::LetrasTest {
protected:
    void SetUp() override
    {
        LetrasTest::SetUp();
        // Enrolment fee in month 2 (never a month), March to December for both children, and a
        // later month dearer than March (which does not count).
        mesPlan(2, {{kHijo, 250000}}, QStringLiteral("ct00"));
        for (int mes = 3; mes <= 12; ++mes)
            mesPlan(mes, {{kHijo, 60000}, {kHija, mes == 7 ? 90000 : 40000}});
        pedido.Fecha_emision = QDate(2026, 3, 2);
        pedido.Rut_acep_letra = kGuardian;
        pedido.rut_apo = kGuardian;
        pedido.Noms_Apo = QStringLiteral("ANA MARÍA PÉREZ SOTO");
        pedido.dir_apo = QStringLiteral("LOS AROMOS 123");
        pedido.comuna_apo = QStringLiteral("SANTIAGO");
        pedido.provincia_apo = QStringLiteral("SANTIAGO");
        pedido.Agnoletraproc = 2026;
        pedido.Rut_Alumno_Titular = kHijo;
        pedido.Nom_alumno_titular = QStringLiteral("TOMÁS PÉREZ ROJAS");
    }
    void genera()
    {
        destino.IniciaCorrida();
        GeneraLetras(pedido, folio, corrida, destino, cn);
    }

    PedidoLetras pedido;
    CorridaLetras corrida{QStringLiteral("QRB001")};
    ListaPrueba destino;
    qint64 folio = 499;
};

TEST_F(GeneraLetrasTest, ThreeNewBillsFromTheLowestMonthOnTheNextFolios)
{
    genera();
    ASSERT_EQ(destino.nuevas.size(), 3u);
    EXPECT_TRUE(destino.guardadas.empty());
    const qint64 montos[] = {400000, 300000, 300000};
    const int meses[][2] = {{3, 6}, {7, 9}, {10, 12}};
    for (int i = 0; i < 3; ++i) {
        const FilaLetra& f = destino.nuevas[i];
        EXPECT_EQ(f.item, i + 1);
        EXPECT_EQ(f.folio, 500 + i);
        EXPECT_EQ(f.valor, montos[i]);
        EXPECT_EQ(f.x, i + 1);
        EXPECT_EQ(f.de, 3);
        EXPECT_EQ(f.nMesIni, meses[i][0]);
        EXPECT_EQ(f.nMesFin, meses[i][1]);
        EXPECT_EQ(f.vencimiento, QDate(2026, 6 + 3 * i, 10));
        EXPECT_FALSE(f.guardada());
        EXPECT_TRUE(f.clave.isEmpty());
        EXPECT_EQ(f.colegio, "QRB001");
        EXPECT_EQ(f.fechaEmision, QDate(2026, 3, 2));
        EXPECT_EQ(f.rutAlumno, kHijo);
        EXPECT_EQ(f.nombreApoderado, pedido.Noms_Apo);
    }
    EXPECT_EQ(folio, 502);
    EXPECT_EQ(corrida.NumLetrasNuevas, 3);
    EXPECT_EQ(corrida.NumLetrasExistentes, 0);
}

TEST_F(GeneraLetrasTest, AStoredLiveJuneBillIsListedAndTheOthersTakeTheNextTwoFolios)
{
    letra(77, kGuardian, QDate(2026, 6, 10), "A");                 // annulled, beside the live one
    letra(78, kGuardian, QDate(2026, 6, 10));
    letra(79, QStringLiteral("7654321-6"), QDate(2026, 9, 10), "V", "QRB001", kOtroApoderado);  // another family's
    letra(80, kOtroApoderado, QDate(2026, 12, 10), "V", "QRC001", kOtroApoderado);          // and on another campus
    letra(81, kGuardian, QDate(2026, 12, 10), "A");                // annulled alone: a new bill
    genera();
    ASSERT_EQ(destino.guardadas.size(), 1u);
    const FilaLetra& junio = destino.guardadas[0];
    EXPECT_EQ(junio.item, 1);
    EXPECT_EQ(junio.folio, 78);
    EXPECT_EQ(junio.valor, 380000);  // as stored, not as the plan would price it now
    EXPECT_EQ(junio.x, 1);
    EXPECT_TRUE(junio.guardada());
    EXPECT_EQ(junio.clave, ClaveLetra(78, junio.folioInterno, 2026, "QRB001"));
    EXPECT_EQ(junio.fechaEmision, QDate(2026, 3, 2));

    ASSERT_EQ(destino.nuevas.size(), 2u);
    EXPECT_EQ(destino.nuevas[0].folio, 500);
    EXPECT_EQ(destino.nuevas[0].vencimiento, QDate(2026, 9, 10));
    EXPECT_EQ(destino.nuevas[1].folio, 501);
    EXPECT_EQ(destino.nuevas[1].vencimiento, QDate(2026, 12, 10));
    EXPECT_EQ(destino.nuevas[1].item, 2);
    EXPECT_EQ(folio, 501);
}

// The guardian's live bill of a due date is listed as stored whichever campus stored it and whoever
// accepted it, whoever the run names as the acceptor, so his fee plan is never billed twice; another
// family's bill of the same acceptor and due date is not his.
TEST_F(GeneraLetrasTest, AGuardiansLiveBillIsListedWhicheverCampusStoredItAndWhoeverAcceptedIt)
{
    cn.execute("INSERT INTO fnza_rut_letra (rut_letra, nombre_apo_letra, ape1_apo_letra, ape2_apo_letra, dir_apo_letra, "
               "comuna_apo_letra) VALUES ('07654321-6', 'LUIS', 'SOTO', 'DÍAZ', 'EL ROBLE 5', '08110')");
    const QString abuela = QStringLiteral("07654321-6");
    const struct {
        const char* caso;
        QString aceptante;
        const char* colegio;
        QString apoderado;
        bool listada;
    } casos[] = {
        {"the guardian's, on the run's campus", kGuardian, "QRB001", kGuardian, true},
        {"the guardian's, on the list's other campus", kGuardian, "QRC001", kGuardian, true},
        {"accepted by another person", abuela, "QRB001", kGuardian, true},
        {"accepted by another person on the other campus", abuela, "QRC001", kGuardian, true},
        {"another family's, the same acceptor", abuela, "QRB001", kOtroApoderado, false},
    };
    for (const auto& c : casos) {
        for (const QString& aceptanteDeLaCorrida : {kGuardian, abuela}) {
            SCOPED_TRACE(std::string(c.caso) + ", run for " + aceptanteDeLaCorrida.toStdString());
            cn.execute("DELETE FROM fnza_letra_cab");
            letra(90, c.aceptante, QDate(2026, 9, 10), "V", QString::fromLatin1(c.colegio), c.apoderado);
            destino = ListaPrueba();
            corrida = CorridaLetras{QStringLiteral("QRB001")};
            folio = 499;
            pedido.Rut_acep_letra = aceptanteDeLaCorrida;
            genera();
            if (!c.listada) {
                EXPECT_TRUE(destino.guardadas.empty());
                EXPECT_EQ(destino.nuevas.size(), 3u);
                continue;
            }
            ASSERT_EQ(destino.guardadas.size(), 1u);
            const FilaLetra& g = destino.guardadas[0];
            EXPECT_EQ(g.folio, 90);
            EXPECT_EQ(g.vencimiento, QDate(2026, 9, 10));
            EXPECT_EQ(g.rutAceptante, c.aceptante);
            EXPECT_EQ(g.nombreAceptante, c.aceptante == kGuardian ? "ANA MARÍA PÉREZ SOTO" : "LUIS SOTO DÍAZ");
            EXPECT_EQ(g.colegio, c.colegio);
            EXPECT_EQ(g.clave, ClaveLetra(90, g.folioInterno, 2026, QString::fromLatin1(c.colegio)));
            ASSERT_EQ(destino.nuevas.size(), 2u);
            EXPECT_EQ(destino.nuevas[0].vencimiento, QDate(2026, 6, 10));
            EXPECT_EQ(destino.nuevas[1].vencimiento, QDate(2026, 12, 10));
            EXPECT_EQ(folio, 501);
        }
    }
}

// Months paid at the desk before the bills are generated are not billed again: the plan of 1,000,000
// whose March to June is paid proposes 600,000, no June bill, and the run says which months were paid
// and what it did to the bills. A slot whose months are paid still lists the bill stored for it.
TEST_F(GeneraLetrasTest, MonthsPaidAtTheDeskAreNotBilledAgain)
{
    const auto paga = [&](int mes, qint64 monto) {
        // Both children's details of the month, up to `monto` between them (the son's first).
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = LEAST(monto_tot_cuota, ?), "
                   "estado_dtll = IF(LEAST(monto_tot_cuota, ?) = monto_tot_cuota, 'pgda', 'abnd') "
                   "WHERE agno = 2026 AND mes = ? AND run_alu = ?",
                   {monto, monto, mes, kHijo});
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = LEAST(monto_tot_cuota, GREATEST(0, ? - 60000)) "
                   "WHERE agno = 2026 AND mes = ? AND run_alu = ?",
                   {monto, mes, kHija});
    };
    const struct {
        const char* caso;
        std::vector<std::pair<int, qint64>> pagos;
        std::vector<qint64> nuevas;  // June, September, December as proposed
        std::vector<const char*> dice;
    } casos[] = {
        {"March to June paid", {{3, 100000}, {4, 100000}, {5, 100000}, {6, 100000}}, {300000, 300000},
         {"ya pagó marzo, abril, mayo y junio", "la letra de junio no se propone"}},
        {"March paid, April in part", {{3, 100000}, {4, 50000}}, {250000, 300000, 300000},
         {"ya pagó marzo y en parte abril", "la letra de junio es de $ 250.000 (sin lo pagado, $ 400.000)"}},
        {"the enrolment fee paid only", {{2, 250000}}, {400000, 300000, 300000}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = 0, estado_dtll = 'impg'");
        for (const auto& [mes, monto] : c.pagos)
            paga(mes, monto);
        destino = ListaPrueba();
        corrida = CorridaLetras{QStringLiteral("QRB001")};
        folio = 499;
        genera();
        std::vector<qint64> montos;
        for (const FilaLetra& f : destino.nuevas)
            montos.push_back(f.valor);
        EXPECT_EQ(montos, c.nuevas);
        EXPECT_EQ(folio, 499 + static_cast<qint64>(c.nuevas.size())) << "no folio taken for a bill not proposed";
        if (c.dice.empty()) {
            EXPECT_TRUE(corrida.pagados.isEmpty()) << corrida.pagados.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(corrida.pagados.size(), 1);
        for (const char* texto : c.dice)
            EXPECT_TRUE(corrida.pagados[0].contains(QString::fromUtf8(texto))) << corrida.pagados[0].toStdString();
    }
    // The June bill stored before March to June were paid is still the June bill.
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_abono = monto_tot_cuota WHERE agno = 2026 AND mes BETWEEN 3 AND 6");
    letra(78, kGuardian, QDate(2026, 6, 10));
    destino = ListaPrueba();
    corrida = CorridaLetras{QStringLiteral("QRB001")};
    genera();
    ASSERT_EQ(destino.guardadas.size(), 1u);
    EXPECT_EQ(destino.guardadas[0].folio, 78);
    EXPECT_EQ(destino.nuevas.size(), 2u);
    EXPECT_TRUE(corrida.pagados.isEmpty()) << "its bill stands as stored";
}

// The plan priced again at another desk between the run and the print (a discount, a scholarship, a
// change of payment type): the print stores none of the bills the old amounts asked for and names
// each with the plan's amounts then and now, whether the plan went up or down; once generated again
// from the plan as it is, they store.
TEST_F(GeneraLetrasTest, APlanPricedAgainAfterTheRunLeavesItsBillsUnstoredAndNamed)
{
    QTemporaryDir dir;
    test::EnvScope sistema("KALMEO_SYSTEM_DIR", dir.path());
    common::setLpt1Target(*platform::RawTarget::parse("file:" + dir.filePath("lpt1.prn")));
    auto otra = db.openAnother();
    const struct {
        qint64 hijo;
        const char* dice;
    } casos[] = {{80000, "la cuota mensual era $ 100.000 y es $ 120.000; sus meses costaban $ 400.000 y cuestan $ 480.000"},
                 {40000, "la cuota mensual era $ 100.000 y es $ 80.000; sus meses costaban $ 400.000 y cuestan $ 320.000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hijo);
        genera();
        ASSERT_EQ(destino.nuevas.size(), 3u);
        std::vector<FilaLetra> filas = destino.nuevas;
        otra->execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = ? WHERE run_alu = ? AND concepto = 'esco'",
                      {c.hijo, kHijo});
        const CorridaImpresion r = ImprimeLetras(filas, cn);
        EXPECT_EQ(r.guardadas, 0);
        ASSERT_EQ(r.omitidas.size(), 3) << r.omitidas.join('\n').toStdString();
        EXPECT_TRUE(r.omitidas[0].contains(QStringLiteral("el plan de cuotas cambió desde que se generó (") +
                                           QString::fromUtf8(c.dice)))
            << r.omitidas[0].toStdString();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_letra_cab WHERE estado_letra <> 'A'"), 0);
        // Generated again, the bills ask what the plan asks now, and store.
        genera();
        filas = destino.nuevas;
        ASSERT_EQ(filas.size(), 3u);
        EXPECT_EQ(filas[0].valor, 4 * (c.hijo + 40000));
        EXPECT_EQ(ImprimeLetras(filas, cn).guardadas, 3);
        EXPECT_EQ(numero("SELECT SUM(monto_letra) FROM fnza_letra_cab WHERE estado_letra = 'V'"), 10 * (c.hijo + 40000));
        cn.execute("UPDATE fnza_letra_cab SET estado_letra = 'A'");
        cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota = 60000 WHERE run_alu = ? AND concepto = 'esco'",
                   {kHijo});
    }
}

TEST_F(GeneraLetrasTest, APlanWithoutCouponBookMonthsAboveTheEnrolmentFeeListsNothing)
{
    cn.execute("UPDATE matriculas SET ind_cup = 0 WHERE anno_mat = 2026");
    genera();
    EXPECT_TRUE(destino.nuevas.empty());
    EXPECT_TRUE(destino.guardadas.empty());
    EXPECT_EQ(folio, 499);
}

TEST_F(GeneraLetrasTest, AStudentEnrolledTwiceInTheYearCountsOnce)
{
    // Withdrawn in January and enrolled again: two enrolments of 2026, one fee plan.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro, ind_cup) "
               "VALUES (?, 2026, '310', 2, 'NO', '2025-12-01', '2026-01-05', 1)",
               {kHijo});
    genera();
    ASSERT_EQ(destino.nuevas.size(), 3u);
    EXPECT_EQ(destino.nuevas[0].valor, 400000);
}

TEST_F(GeneraLetrasTest, ElevenMonthsWithOneBeforeMarch)
{
    mesPlan(1, {{kHijo, 10000}});  // month 1 counts as a month, not as the total
    genera();
    ASSERT_EQ(destino.nuevas.size(), 3u);
    EXPECT_EQ(destino.nuevas[0].valor, 500000);
    EXPECT_EQ(destino.nuevas[1].valor, 300000);
    EXPECT_EQ(destino.nuevas[2].valor, 300000);
}

}  // namespace

namespace {

// The plans of several guardians come from one read: each guardian's monthly total is his lowest
// month row above 2 whatever its details' months and concepts, and each fee month (the enrolment
// fee's never) sums its details under whichever month row they stand, with what was paid of them.
TEST_F(GeneraLetrasTest, ThePlansOfSeveralGuardiansReadAtOnceAreEachAsReadAlone)
{
    const QString otroAlumno = QStringLiteral("22222222-2");
    apoderado(kOtroApoderado, "LUIS", "SOTO", "DÍAZ");
    alumnoLetras(otroAlumno, "PEDRO", "310", 2, "2011-05-01", kOtroApoderado);
    const auto detalle = [&](qint64 folioMens, int mes, const char* concepto, qint64 monto, qint64 abono) {
        cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, agno, mes, concepto, monto_tot_cuota, "
                   "monto_abono, estado_dtll) VALUES (?, ?, 2026, ?, ?, ?, ?, 'impg')",
                   {folioMens, otroAlumno, mes, QString::fromLatin1(concepto), monto, abono});
    };
    const auto fila = [&](int mes) {
        cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES (?, 'QRB001', ?, 2026, 0)",
                   {kOtroApoderado, mes});
        return cn.lastInsertId();
    };
    // March's row holds its fee, an enrolment fee and part of April, paid in part; April's row the rest.
    const qint64 marzo = fila(3);
    detalle(marzo, 3, "esco", 50000, 0);
    detalle(marzo, 3, "ct00", 20000, 20000);
    detalle(marzo, 4, "ceap", 30000, 10000);
    detalle(fila(4), 4, "esco", 45000, 0);

    const QHash<QString, PlanLetras> planes = LeePlanesLetras({kGuardian, kOtroApoderado}, 2026, cn);
    ASSERT_EQ(planes.size(), 2);
    const PlanLetras otro = planes.value(ClaveRut(kOtroApoderado));
    EXPECT_EQ(otro.totalMensual, 100000) << "every detail under March's row, the enrolment fee's too";
    EXPECT_EQ(otro.meses, 2);
    EXPECT_EQ(otro.abonos, (std::vector<MesAbonado>{{3, 50000, 0}, {4, 75000, 10000}}));
    EXPECT_EQ(planes.value(ClaveRut(kGuardian)).totalMensual, 100000);
    EXPECT_EQ(planes.value(ClaveRut(kGuardian)).meses, 10);
    for (const QString& rut : {kGuardian, kOtroApoderado}) {
        const PlanLetras solo = LeePlanLetras(rut, 2026, cn);
        const PlanLetras junto = planes.value(ClaveRut(rut));
        EXPECT_EQ(solo.totalMensual, junto.totalMensual) << rut.toStdString();
        EXPECT_EQ(solo.meses, junto.meses) << rut.toStdString();
        EXPECT_EQ(solo.abonos, junto.abonos) << rut.toStdString();
    }
}

}  // namespace
