/*
 * Checks the factoring functions against a test database: the opening that moves ageing cheques to
 * another state, the list of companies, and the grid of one holder's cheques. The fixture inserts
 * the lookup rows, then each test adds the cheques it needs and calls the function under test on
 * the same connection. Results are read back from the tables or from the returned rows.
 */
#include "finance/cheques/factoring.h"

#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// GoogleTest builds a new fixture object for each test, so the constructor's rows are inserted
// again and the cheque counter restarts at 0.
class FactoringTest : public ::testing::Test {
protected:
    FactoringTest()
    {
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('012', 'BANCO ESTADO')");
        cn.execute("INSERT INTO fnza_codigos_cheque_devuelto (cod_est, estado) VALUES (1, 'Falta de fondos')");
        // Inserted out of order on purpose for the order test: 7, 12, 123 is neither this
        // insertion order nor text order, which would give 12, 123, 7.
        cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (123, 'CIENTO VEINTITRES'), (7, 'SIETE'), "
                   "(12, 'DOCE')");
    }

    // Adds one cheque and returns its folio. An argument left out is an invalid QVariant and is
    // bound as NULL, so by default the cheque has no company, return code or verification.
    qint64 cheque(const QString& titular, const QString& fecha, int codEstado, const QString& banco = QStringLiteral("001"),
                  QVariant codFactoring = {}, QVariant codDevuelto = {}, QVariant verificacion = {})
    {
        // The number comes from the counter padded to six digits (000001, 000002), so cheques of
        // one test differ even when holder, bank and date match.
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_numero, chq_fecha, run_titular, "
                   "nom_titular, monto_chq, estado_chq, cod_estado, cod_factoring, cod_devuelto, verificacion, banco_plaza) "
                   "VALUES ('9-9', 2023, ?, '00123', ?, ?, ?, 'ANA ROJAS', 150000, 'cart', ?, ?, ?, ?, 'SANTIAGO')",
                   {banco, QStringLiteral("%1").arg(++numero_, 6, 10, QLatin1Char('0')), fecha, titular, codEstado, codFactoring, codDevuelto, verificacion});
        return cn.lastInsertId();
    }
    int estado(qint64 folio)
    {
        return cn.scalar("SELECT cod_estado FROM fnza_cheques_recibidos WHERE folio_chq = ?", {folio}).toInt();
    }

    test::TestDatabase db;
    // Refers into db, so db must stay declared above it: members are initialised in declaration
    // order.
    platform::Connection& cn = db.connection();

private:
    int numero_ = 0;
};

// The opening reads the server's date: a state-1 cheque of 2023-01-10 passes to 3 from 2023-03-13 on
// (its 62nd day), and no cheque of another state moves.
TEST_F(FactoringTest, LaAperturaPasaAEstado3DesdeElDia62SegunLaFechaDelServidor)
{
    const qint64 vigente = cheque("1-9", "2023-01-10", 1);
    // These are over a year old, so only their state can keep them from moving.
    const qint64 otros[] = {cheque("1-9", "2022-01-10", 2), cheque("1-9", "2022-01-10", 4), cheque("1-9", "2022-01-10", 5)};
    struct Caso {
        const char* servidor;
        int esperado;
    };
    // The earlier date must run first: both cases share one cheque, and nothing returns it to
    // state 1 once it has passed to 3.
    for (const Caso& c : {Caso{"2023-03-12 23:59:59", 1}, Caso{"2023-03-13 00:00:01", 3}}) {
        // Fixes NOW() for this session only, so the opening has to run on this same connection.
        cn.execute("SET timestamp = UNIX_TIMESTAMP(?)", {QString::fromLatin1(c.servidor)});
        AbreFactoring(cn);
        EXPECT_EQ(estado(vigente), c.esperado) << c.servidor;
    }
    cn.execute("SET timestamp = DEFAULT");
    EXPECT_EQ(estado(otros[0]), 2);
    EXPECT_EQ(estado(otros[1]), 4);
    EXPECT_EQ(estado(otros[2]), 5);
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_chq_log").toInt(), 0) << "the opening writes no log";
}

TEST_F(FactoringTest, LasEmpresasLlevanSuCodigoEnElOrdenDeLaBase)
{
    const std::vector<EmpresaFactoring> v = EmpresasParaFactoring(cn);
    ASSERT_EQ(v.size(), 3u);
    // The primary key's order, as the database returns the rows.
    EXPECT_EQ(v[0].codigo, 7);
    EXPECT_EQ(v[0].entrada, "7 - SIETE");
    EXPECT_EQ(v[1].entrada, "12 - DOCE");
    EXPECT_EQ(v[2].codigo, 123);
    EXPECT_EQ(v[2].entrada, "123 - CIENTO VEINTITRES");
}

// The holder's cheques without a company, in any state; a cheque whose bank or state has no row is
// not listed; the headings are the grid's, the month in Spanish, nulls kept as nulls.
TEST_F(FactoringTest, ElListadoDelTitularTraeSusChequesSinEmpresa)
{
    const qint64 devuelto = cheque("1-9", "2023-01-10", 2, "012", {}, 1, "V12");
    const qint64 vigente = cheque("1-9", "2023-03-05", 1);
    cheque("1-9", "2023-03-05", 5, "001", 7);    // sold
    cheque("1-9", "2023-03-05", 1, "099");       // a bank without its row
    cheque("1-9", "2023-03-05", 9);              // a state without its row
    cheque("2-7", "2023-03-05", 1);              // another holder
    const platform::RecordSet rs = ChequesFactoringDeTitular("1-9", cn);
    ASSERT_EQ(rs.recordCount(), 2);
    ASSERT_EQ(rs.columnCount(), 14);
    const char* titulos[] = {"Folio Cheque", "Rut Deudor", "Nombre Deudor", "BANCO", "# Cheque", "Verif.", "B.y Plaza",
                             "Cuenta Cte.", "Fecha", "Monto", "Estado", "Factoring", "Devuelto", "MARCAR"};
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(rs.columnName(c), QString::fromUtf8(titulos[c]));
    for (qsizetype i = 0; i < 2; ++i) {
        // Rows are recognised by folio, so the test doesn't depend on their order.
        const bool esDevuelto = rs.at(i, 0).toLongLong() == devuelto;
        EXPECT_TRUE(esDevuelto || rs.at(i, 0).toLongLong() == vigente);
        EXPECT_EQ(rs.at(i, 3).toString(), esDevuelto ? "BANCO ESTADO" : "BANCO DE CHILE");
        EXPECT_EQ(rs.at(i, 5).isNull(), !esDevuelto);
        EXPECT_EQ(rs.at(i, 8).toString(), esDevuelto ? "10-enero-2023" : "05-marzo-2023");
        EXPECT_EQ(rs.at(i, 10).toString(), esDevuelto ? "Devuelto" : "Vigente");
        // toString() gives an empty string for a null too, so either passes here; the isNull()
        // check on column 5 is stricter.
        EXPECT_EQ(rs.at(i, 11).toString(), "");
        EXPECT_EQ(rs.at(i, 12).toString(), esDevuelto ? "Falta de fondos" : "");
        EXPECT_EQ(rs.at(i, 13).toString(), "NO");
    }
    // The quotes are part of the value: the whole text is compared as one holder and matches none.
    EXPECT_TRUE(ChequesFactoringDeTitular("1-9' OR '1'='1", cn).isEmpty());
}

}  // namespace
