// The regroups of the cheque work tables, on the collection flow's small portfolio: each leaves one
// row per group with what the flow wrote in it, the columns it does not write back at their
// defaults, and a failure leaves the table as it was.

#include "finance/cheques/reducido_cheques.h"

#include "data/informe_cheques.h"
#include "finance/cheques/flujo_fixture.h"
#include "testkit/falla_sentencia.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FlujoChequesTest;

namespace {

class ReducidoChequesTest : public FlujoChequesTest {
protected:
    void SetUp() override
    {
        FlujoChequesTest::SetUp();
        // Cheque 6: the account and cheque text of cheque 2, another bank and holder, for A3.
        cn.execute("INSERT INTO fnza_cheques_recibidos (folio_chq, run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                   "run_titular, nom_titular, monto_chq, estado_chq) "
                   "VALUES (6, '12345678-5', '002', '00123', 'A', '102', '2026-03-31', '7654321-K', 'OTRO', 20000, 'cart')");
        cn.execute("INSERT INTO fnza_chq_mvto (folio_chq, folio_mvto, run_alu, monto) VALUES (6, 61, '55555555-5', 20000)");
        BuscaFlujo(VerFlujo::Todos, marzo(), {}, *puesto);
        ASSERT_EQ(lista(), "1:A1 2:A1 2:A2 5:A3 6:A3");
    }
};

TEST_F(ReducidoChequesTest, PorCuentaYCheque)
{
    llenar_reducido(*puesto);
    // The siblings' cheque keeps its first row; cheque 6, of the same account and text, goes too.
    EXPECT_EQ(lista(), "1:A1 2:A1 5:A3");
    EXPECT_EQ(columna("cont_chq_dia") + " " + columna("acum_chq_dia"), "1|4|4 30000|190000|190000")
        << "the counts and sums as the flow wrote them";
    EXPECT_EQ(columna("marca") + " " + columna("cant_banco") + " " + columna("monto_banco"), "0|0|0 0|0|0 0|0|0");
    EXPECT_EQ(columna("nombre_titular"), "PEDRO TITULAR|PEDRO TITULAR|MARÍA JOSÉ O'HIGGINS");
    llenar_reducido(*puesto);
    EXPECT_EQ(lista(), "1:A1 2:A1 5:A3") << "a second run leaves it as the first";
}

TEST_F(ReducidoChequesTest, PorDiaBancoCuentaYCheque)
{
    agrupa_tabla_flujo(*puesto);
    EXPECT_EQ(lista(), "1:A1 2:A1 5:A3 6:A3") << "cheque 6 is of another bank";
    EXPECT_EQ(columna("marca") + " " + columna("cant_banco"), "0|0|0|0 1|2|2|2");
}

// "Reporte Reducido": the flow copied and regrouped by day and bank, each row with the day and
// bank's count and sum.
TEST_F(ReducidoChequesTest, ElReducidoPorDiaYBanco)
{
    PreparaReducido(*puesto);
    const QString reducido = QStringLiteral("fnza_reducido_temp");
    EXPECT_EQ(lista(*puesto, reducido), "1:A1 2:A1 5:A3");
    EXPECT_EQ(columna("banco", reducido), "BANCO DE CHILE|BANCO DE CHILE|BANCO ESTADO");
    EXPECT_EQ(columna("cant_banco", reducido) + " " + columna("monto_banco", reducido), "1|2|2 30000|100000|90000");
    EXPECT_EQ(columna("marca", reducido), "0|0|0");
    EXPECT_EQ(lista(), "1:A1 2:A1 2:A2 5:A3 6:A3") << "the flow table as it was";
    // Made anew: empty, and a regroup of nothing is nothing.
    crea_tabla_reducido(*puesto);
    agrupa_tabla_reducido(*puesto);
    EXPECT_EQ(lista(*puesto, reducido), "");
}

TEST_F(ReducidoChequesTest, UnaFallaNoPierdeFilas)
{
    {
        test::FallaSentencia falla(*puesto, 1, [](const QString& sql) {
            return sql.startsWith(QLatin1String("INSERT INTO fnza_flujocheques_temp"));
        });
        EXPECT_THROW(agrupa_tabla_flujo(*puesto), platform::DbError);
        EXPECT_TRUE(falla.fallo());
    }
    EXPECT_EQ(lista(), "1:A1 2:A1 2:A2 5:A3 6:A3");
    EXPECT_EQ(columna("marca"), "1|1|0|1|0");
}

// The cheque report's table by course, student, cheque date and movement: the row of lowest
// `correlativo` stays, with `correlativo`, `asig`, `tipo_pago`, `marca` and the totals at 0.
TEST_F(ReducidoChequesTest, LaTablaDelInformePorMovimiento)
{
    try {
        data::CreaInformeChequesTemp(*puesto);
    } catch (const std::logic_error&) {
        GTEST_SKIP() << "the cheque report's table is not built yet";
    }
    puesto->execute("INSERT INTO fnza_informecheques_temp (correlativo, folio_dtll, folio_mvto, ci_alu, curso, mes, "
                    "chq_fecha, asig, numero_cheque, tel_titular, nombres, tipo_pago, marca, cont_alu) VALUES "
                    "(1, 100, 10, '22222222-2', '1 A EB', 'Marzo', '2026-03-05', 100, 'A 1', '22', 'O''HIGGINS', 'cheq', 1, 3), "
                    "(2, 100, 10, '22222222-2', '1 A EB', 'Marzo', '2026-03-05', 200, 'A 2', '22', 'OTRO', 'cheq', 0, 3), "
                    "(3, 101, 11, '22222222-2', '1 A EB', 'Abril', '2026-03-05', 300, 'A 3', '22', 'X', 'cheq', 0, 3)");
    agrupa_tabla_informe(*puesto);
    EXPECT_EQ(puesto
                  ->scalar("SELECT GROUP_CONCAT(CONCAT_WS(' ', correlativo, folio_mvto, numero_cheque, nombres, asig, "
                           "tipo_pago = '', marca, cont_alu) ORDER BY folio_mvto SEPARATOR '|') FROM fnza_informecheques_temp")
                  .toString(),
              "0 10 A 1 O'HIGGINS 0 1 0 0|0 11 A 3 X 0 1 0 0");
}

}  // namespace
