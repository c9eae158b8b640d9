/*
 * Exercises CorrijeRut, which replaces a guardian's RUT in a list of tables and writes an audit
 * row, all in one transaction. tablasAntiguas gives the old RUT a row in the tables of that list
 * and conRut counts the rows that carry a given RUT, so a full correction moves 11 and a failed or
 * refused one moves none. Failures come as exceptions, refusals as a rechazo in the result.
 */
#include "finance/cashdesk/corrije_rut.h"

#include "data/boletas_masivas.h"
#include "finance/finanzas_fixture.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database_trace.h"

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

// Both have a correct check digit: for 11111111 the weighted sum is 32, 32 mod 11 is 10, and 11 -
// 10 gives 1.
const QString kRutViejo = QStringLiteral("12345678-5");
const QString kRutNuevo = QStringLiteral("11111111-1");

class CorrijeRutTest : public FinanzasTest {
protected:
    // The legacy tables the campus database may still hold, each with a row of the guardian.
    void tablasAntiguas(const QString& salvo = {})
    {
        for (const QString& t : data::TablasRutApoderado()) {
            if (t == salvo)
                continue;
            // A table already there keeps its own columns, and three have inserts of their own
            // that fill more than the RUT. A table name cannot be a bound parameter, hence arg()
            // for it.
            cn.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (rut_apo VARCHAR(15) NOT NULL DEFAULT '')").arg(t));
            if (t == QLatin1String("apo_x_alu"))
                cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('22222222-2', ?, 2024)", {kRutViejo});
            else if (t == QLatin1String("cheques_x_apo"))
                cn.execute("INSERT INTO cheques_x_apo (rut_apo, folio) VALUES (?, '00000001')", {kRutViejo});
            else if (t == QLatin1String("anualidad_x_apo"))
                cn.execute("INSERT INTO anualidad_x_apo (rut_apo, id_cuota) VALUES (?, 1)", {kRutViejo});
            else
                cn.execute(QStringLiteral("INSERT INTO %1 (rut_apo) VALUES (?)").arg(t), {kRutViejo});
        }
    }
    // It reads each table of the list, so all of them must exist when it is called.
    qint64 conRut(const QString& rut)
    {
        qint64 n = 0;
        for (const QString& t : data::TablasRutApoderado())
            n += numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rut_apo = ?").arg(t), {rut});
        return n;
    }
};

TEST_F(CorrijeRutTest, EveryTableInOneTransactionWithItsAuditRow)
{
    tablasAntiguas();
    const ResultadoCorrijeRut r = CorrijeRut(kRutViejo, kRutNuevo, cn);
    ASSERT_FALSE(r.rechazo);
    EXPECT_EQ(r.filas, 11);
    EXPECT_EQ(conRut(kRutNuevo), 11);
    EXPECT_EQ(conRut(kRutViejo), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Corrección de RUT'"), 1);
}

// A commit refused as a cluster refuses it (another node committed the same rows first) runs the
// correction again whole: the user sees it done once, with one audit row.
TEST_F(CorrijeRutTest, ACommitLostToAnotherNodeRunsTheCorrectionAgain)
{
    tablasAntiguas();
    int rechazos = 0;
    // The hook is asked at each commit. The first time it answers with 1213, a deadlock, after
    // which a transaction may be retried; rechazos++ lets the second commit through, so the
    // counter ends at 2.
    platform::setCommitFault([&](const platform::Connection&) -> std::optional<platform::DbError> {
        if (rechazos++ > 0)
            return std::nullopt;
        return platform::DbError(QStringLiteral("40001"), 1213, QStringLiteral("WSREP detected deadlock/conflict"));
    });
    std::optional<ResultadoCorrijeRut> r;
    try {
        r = CorrijeRut(kRutViejo, kRutNuevo, cn);
    } catch (...) {
        // The hook refers to the local rechazos, so it must be cleared on this path too, before
        // the variable goes out of scope.
        platform::setCommitFault({});
        throw;
    }
    platform::setCommitFault({});
    ASSERT_FALSE(r->rechazo);
    EXPECT_EQ(rechazos, 2);
    EXPECT_EQ(r->filas, 11);
    EXPECT_EQ(conRut(kRutNuevo), 11);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Corrección de RUT'"), 1);
}

TEST_F(CorrijeRutTest, AMissingTableARutInUseAndAGuardianWithAFeePlanChangeNothing)
{
    // The eighth table is missing: the seven before it keep the old RUT.
    tablasAntiguas(QStringLiteral("devoluciones"));
    try {
        CorrijeRut(kRutViejo, kRutNuevo, cn);
        FAIL() << "a missing table must fail the correction";
    } catch (const ErrorFinanzas& e) {
        EXPECT_TRUE(e.descripcion().contains("devoluciones"));
    }
    // Created empty, so that conRut can read the whole list again.
    cn.execute("CREATE TABLE devoluciones (rut_apo VARCHAR(15) NOT NULL DEFAULT '')");
    EXPECT_EQ(conRut(kRutNuevo), 0);
    // A statement failing half way through the updates (the tenth table) undoes the nine before it.
    cn.execute("CREATE TRIGGER falla_pagos BEFORE UPDATE ON pagos FOR EACH ROW "
               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sin espacio'");
    auto otra = db.openAnother();
    EXPECT_THROW(CorrijeRut(kRutViejo, kRutNuevo, *otra), platform::DbError);
    cn.execute("DROP TRIGGER falla_pagos");
    EXPECT_EQ(conRut(kRutNuevo), 0);

    cn.execute("INSERT INTO cheques_x_apo (rut_apo, folio) VALUES (?, '00000002')", {kRutNuevo});
    ResultadoCorrijeRut r = CorrijeRut(kRutViejo, kRutNuevo, cn);
    ASSERT_TRUE(r.rechazo);
    EXPECT_TRUE(r.rechazo->text.contains("cheques_x_apo"));
    // The new RUT must be free again, so that the next refusal comes from the fee plan and not
    // from this row.
    cn.execute("DELETE FROM cheques_x_apo WHERE rut_apo = ?", {kRutNuevo});

    detalle("22222222-2", kRutViejo, "esco", 3, 1000);
    r = CorrijeRut(kRutViejo, kRutNuevo, cn);
    ASSERT_TRUE(r.rechazo);
    EXPECT_TRUE(r.rechazo->text.contains("fnza_mensualidad"));
    EXPECT_TRUE(CorrijeRut(kRutViejo, "11111111-2", cn).rechazo);
    EXPECT_EQ(conRut(kRutNuevo), 0);
    EXPECT_EQ(filas("fnza_historico_log"), 0);
}

}  // namespace
