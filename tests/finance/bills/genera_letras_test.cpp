// The bills of a guardian's fee plan: the split of the months over the three due dates, the
// amounts, and the run over the private server handing stored and new bills to a list.

#include "finance/bills/genera_letras.h"
#include "finance/shared/error_finanzas.h"

#include "finance/bills/letras_fixture.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::kGuardian;
using kalmeo::test::kHija;
using kalmeo::test::kHijo;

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
    letra(79, QStringLiteral("7654321-6"), QDate(2026, 9, 10));    // another acceptor's
    letra(80, kGuardian, QDate(2026, 12, 10), "V", "QRC001");      // another campus's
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

TEST_F(GeneraLetrasTest, ABillOfAnotherAcceptorIsListedForThatAcceptorOnly)
{
    cn.execute("INSERT INTO fnza_rut_letra (rut_letra, nombre_apo_letra, ape1_apo_letra, ape2_apo_letra, dir_apo_letra, "
               "comuna_apo_letra) VALUES ('07654321-6', 'LUIS', 'SOTO', 'DÍAZ', 'EL ROBLE 5', '08110')");
    letra(90, QStringLiteral("07654321-6"), QDate(2026, 9, 10));
    genera();
    EXPECT_EQ(destino.nuevas.size(), 3u);  // the guardian's own bills: none stored
    destino = ListaPrueba();
    corrida = CorridaLetras{QStringLiteral("QRB001")};
    pedido.Rut_acep_letra = QStringLiteral("07654321-6");
    genera();
    ASSERT_EQ(destino.guardadas.size(), 1u);
    EXPECT_EQ(destino.guardadas[0].nombreAceptante, "LUIS SOTO DÍAZ");
    EXPECT_EQ(destino.nuevas.size(), 2u);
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
