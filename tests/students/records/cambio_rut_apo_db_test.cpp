/*
 * Checks moving a guardian to another RUT: first the typed number on its own, then the change
 * itself against a test database. RevisaCambioRut reports beforehand what stands in the way, and
 * CambiaRutApoderado either does the whole change or returns the reason it did nothing; a database
 * error reaches the caller as an exception. The fixture seeds two guardians, and its libro() turns
 * the affected tables into one text, which tests compare before and after a call or with a
 * literal. A merge, where the new RUT already belongs to someone, needs the third argument set to
 * true.
 */
#include "students/records/cambio_rut_apo.h"

#include "common/login_state.h"
#include "students/fallas_provocadas.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::students;
using FinCambio = ResultadoCambioRut::Fin;

namespace {

// The typed number and digit: refused with which message, or accepted.
TEST(ValidaRutCambio, RefusesShortWrongOrLowerCaseAndPadsTheNumber)
{
    // The first message answers a number of fewer than seven characters or a missing digit; the
    // second answers input that is long enough but has a stray character or the wrong digit.
    const QString corto = QStringLiteral("Debe ingresar el rut correcto para poder realizar el cambio de apoderado");
    const QString erroneo = QStringLiteral("Rut erroneo, debe ingresar un rut correcto");
    // The digit follows the modulo 11 rule: the digits from the right are multiplied by 2, 3, 4,
    // 5, 6, 7, 2, 3 and so on, summed, and the remainder is taken from 11. For 7654321 the sum is
    // 126, the remainder 5 and the digit 6, so "5" is refused. For 22333444 the sum is 100, the
    // remainder 1 and the result 10, written as a capital K.
    const struct {
        const char* numero;
        const char* digito;
        QString falla;
    } casos[] = {
        {"123456", "0", corto},       {"7654321", "", corto},        {"", "6", corto},
        {"7654321", "5", erroneo},    {"22333444", "k", erroneo},    {"1234567a", "1", erroneo},
        {"12345678-", "5", erroneo},  {"7654321", "6", {}},          {"12345678", "5", {}},
        {"123456789", "2", {}},       {"22333444", "K", {}},
    };
    for (const auto& c : casos) {
        const auto falla = ValidaRutCambio(QString::fromLatin1(c.numero), QString::fromLatin1(c.digito));
        // An accepted number returns no value; value_or turns that into a null QString, which
        // equals the {} of the accepted cases.
        EXPECT_EQ(falla.value_or(QString()), c.falla) << c.numero << "-" << c.digito;
    }
    // Padding reaches eight digits and never cuts: seven digits get one zero, nine stay nine.
    EXPECT_EQ(RutNuevoApoderado("7654321", "6"), "07654321-6");
    EXPECT_EQ(RutNuevoApoderado("123456789", "2"), "123456789-2");
}

// A guardian PEREZ SOTO ANA (11222333-9) in all seven tables the change rewrites, with two students
// and the electronic folio of her receipt claimed, and a record the change leaves alone in each of
// three other tables and in a credit note's claimed folio. Another guardian, ROJAS LUNA CARLOS
// (12345678-5), has rows of his own.
class CambioRutApoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // loginState() hands out shared state by reference, so the old value is kept and TearDown
        // puts it back; otherwise SECRE1 would leak into later tests of the same process. The user
        // set here is the one expected in the audit row.
        previo_ = common::loginState();
        common::loginState().UsuarioActual = QStringLiteral("SECRE1");
        // The rows leave a merge possible: the other guardian's month is 3/2025 while hers are
        // 3/2026 and 4/2026, so no month clashes unless a test adds one. Changing a RUT, month,
        // folio or address here also changes the literals compared with libro().
        for (const char* sql : {
                 "INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo) VALUES "
                 "('11222333-9', 'PEREZ', 'SOTO', 'ANA', 'LOS AROMOS 12'), "
                 "('12345678-5', 'ROJAS', 'LUNA', 'CARLOS', 'EL ROBLE 4')",
                 "INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('20111222-1', '11222333-9', 2025), "
                 "('20111222-1', '11222333-9', 2026), ('21333444-K', '11222333-9', 2026), "
                 "('22555666-3', '12345678-5', 2026)",
                 "INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens) VALUES "
                 "('11222333-9', 'QRB001', 3, 2026, 100000), ('11222333-9', 'QRB001', 4, 2026, 100000), "
                 "('12345678-5', 'QRB001', 3, 2025, 90000)",
                 "INSERT INTO fnza_cuponeras (rut_apo, colegio, agno) VALUES ('11222333-9', 'QRB001', 2026)",
                 "INSERT INTO fnza_cheques_recibidos (run_apo, agno) VALUES ('11222333-9', 2026), ('12345678-5', 2026)",
                 "INSERT INTO fnza_boletas (run_apo, colegio, monto_blta, folio_blta_fisico) VALUES "
                 "('11222333-9', 'QRB001', 100000, 501)",
                 "INSERT INTO fnza_ntcr (run_apo, colegio, folio_fisico_ntcr) VALUES ('11222333-9', 'QRB001', 7)",
                 "INSERT INTO fnza_folios_electronicos (base_contable, tipo_doc, folio, usuario, run_apo, colegio, fecha) "
                 "VALUES ('BRISA', 'B', 501, 'CAJA1', '11222333-9', 'QRB001', NOW()), "
                 "('BRISA', 'N', 7, 'CAJA1', '11222333-9', 'QRB001', NOW()), "
                 "('BRISA', 'B', 502, 'CAJA1', '12345678-5', 'QRB001', NOW())",
                 "INSERT INTO apo_x_ins (rut_apo, ci_alu) VALUES ('11222333-9', '20111222-1')",
                 "INSERT INTO cheques_x_apo (rut_apo, folio) VALUES ('11222333-9', '1')",
             })
            cn.execute(QString::fromLatin1(sql));
    }
    void TearDown() override { common::loginState() = previo_; }

    qint64 cuenta(const QString& sql, const platform::Params& p = {}) { return cn.scalar(sql, p).toLongLong(); }

    // Every RUT the change may touch, and the audit rows, as one text.
    QString libro()
    {
        // The parts come in a fixed order, separated by '|', and each GROUP_CONCAT sorts its rows
        // so that equal data gives equal text. An empty table yields NULL and so an empty part,
        // which keeps the other positions. The audit table is reduced to a count. GROUP_CONCAT
        // cuts its text at group_concat_max_len, so the seeded data should stay small.
        QStringList partes;
        for (const char* sql : {
                 "SELECT GROUP_CONCAT(CONCAT_WS(':', rut_apo, ape1_apo, dir_apo) ORDER BY rut_apo) FROM apoderados",
                 "SELECT GROUP_CONCAT(CONCAT_WS(':', ci_alu, rut_apo, agno) ORDER BY ci_alu, agno, rut_apo) FROM apo_x_alu",
                 "SELECT GROUP_CONCAT(CONCAT_WS(':', run_apo, mes, agno) ORDER BY folio_mens) FROM fnza_mensualidad",
                 "SELECT GROUP_CONCAT(rut_apo ORDER BY folio_cuponera) FROM fnza_cuponeras",
                 "SELECT GROUP_CONCAT(run_apo ORDER BY folio_chq) FROM fnza_cheques_recibidos",
                 "SELECT GROUP_CONCAT(run_apo ORDER BY folio_blta) FROM fnza_boletas",
                 "SELECT GROUP_CONCAT(CONCAT_WS(':', tipo_doc, folio, run_apo) ORDER BY tipo_doc, folio) "
                 "FROM fnza_folios_electronicos",
                 "SELECT COUNT(*) FROM fnza_historico_log",
             })
            partes << cn.scalar(QString::fromLatin1(sql)).toString();
        return partes.join(QLatin1Char('|'));
    }

    // db has to be declared before cn: members are initialised in this order, and cn refers to a
    // connection that db owns.
    test::TestDatabase db;
    platform::Connection& cn = db.connection();

private:
    common::LoginState previo_;
};

TEST_F(CambioRutApoTest, RewritesTheSevenTablesAndTheReceiptClaimsUnderTheZeroPaddedRutWithAnAuditRow)
{
    const QString nuevo = RutNuevoApoderado("7654321", "6");
    // Consent is false and the change still goes through, because nobody holds 07654321-6 and so
    // there is nothing to merge.
    const ResultadoCambioRut r = CambiaRutApoderado("11222333-9", nuevo, false, cn);
    ASSERT_EQ(r.fin, FinCambio::Hecho) << r.mensaje().toStdString();
    EXPECT_FALSE(r.fusion);
    EXPECT_EQ(r.mensaje(), "El cambio de Rut fue realizado exitosamente");
    // Folio B:501 moves with the guardian, N:7 keeps her old RUT and B:502 belongs to the other
    // one. The closing 1 is the single audit row.
    EXPECT_EQ(libro(), "07654321-6:PEREZ:LOS AROMOS 12,12345678-5:ROJAS:EL ROBLE 4|"
                       "20111222-1:07654321-6:2025,20111222-1:07654321-6:2026,21333444-K:07654321-6:2026,"
                       "22555666-3:12345678-5:2026|"
                       "07654321-6:3:2026,07654321-6:4:2026,12345678-5:3:2025|07654321-6|07654321-6,12345678-5|"
                       "07654321-6|B:501:07654321-6,B:502:12345678-5,N:7:11222333-9|1");
    // The exact stored form finds the guardian again, as the other windows search.
    ASSERT_TRUE(LeeApoderadoPorRut("07654321-6", cn));
    EXPECT_EQ(LeeApoderadoPorRut("07654321-6", cn)->nombreCompleto, "PEREZ SOTO ANA");
    // The audit row is stored under the new RUT and its detail names the old one, so the history
    // stays reachable after the old RUT has gone from the guardian table.
    EXPECT_EQ(cuenta("SELECT COUNT(*) FROM fnza_historico_log WHERE run_apo = '07654321-6' AND accion_detalle LIKE "
                     "'RUT anterior 11222333-9, RUT nuevo 07654321-6%' AND login_usuario = 'SECRE1'"),
              1);
    // Left alone: credit notes, registration guardians, the older cheque table.
    EXPECT_EQ(cuenta("SELECT (SELECT COUNT(*) FROM fnza_ntcr WHERE run_apo = '11222333-9') + "
                     "(SELECT COUNT(*) FROM apo_x_ins WHERE rut_apo = '11222333-9') + "
                     "(SELECT COUNT(*) FROM cheques_x_apo WHERE RUT_APO = '11222333-9')"),
              3);
}

TEST_F(CambioRutApoTest, SameRutChangesNothingAndTheRecordSurvives)
{
    const QString antes = libro();
    EXPECT_TRUE(RevisaCambioRut("11222333-9", "11222333-9", cn).mismoRut);
    // Consent is given and the call still stops at MismoRut. Since libro() counts audit rows too,
    // the comparison also shows that nothing was logged.
    EXPECT_EQ(CambiaRutApoderado("11222333-9", "11222333-9", true, cn).fin, FinCambio::MismoRut);
    EXPECT_EQ(libro(), antes);
}

TEST_F(CambioRutApoTest, MergeNeedsConsentKeepsTheChangedGuardiansDataAndEachLinkOnce)
{
    // The other guardian already holds a link to the same student and year.
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('20111222-1', '12345678-5', 2026)");
    const RevisionCambioRut revision = RevisaCambioRut("11222333-9", "12345678-5", cn);
    ASSERT_TRUE(revision.otro);
    EXPECT_EQ(revision.otro->nombreCompleto, "ROJAS LUNA CARLOS");
    EXPECT_TRUE(revision.mesesEnConflicto.isEmpty());

    const QString antes = libro();
    // Without consent the merge is refused before any write, which the unchanged text confirms.
    EXPECT_EQ(CambiaRutApoderado("11222333-9", "12345678-5", false, cn).fin, FinCambio::FusionNoAutorizada);
    EXPECT_EQ(libro(), antes);

    const ResultadoCambioRut r = CambiaRutApoderado("11222333-9", "12345678-5", true, cn);
    ASSERT_EQ(r.fin, FinCambio::Hecho);
    EXPECT_TRUE(r.fusion);
    // One guardian row is left: the target RUT with the name and address of the guardian who was
    // changed, while the data of ROJAS is gone. The five links become four, because both held
    // 20111222-1 for 2026. Cheques are not joined that way: both rows stay, now with the same RUT.
    EXPECT_EQ(libro(), "12345678-5:PEREZ:LOS AROMOS 12|"
                       "20111222-1:12345678-5:2025,20111222-1:12345678-5:2026,21333444-K:12345678-5:2026,"
                       "22555666-3:12345678-5:2026|"
                       "12345678-5:3:2026,12345678-5:4:2026,12345678-5:3:2025|12345678-5|12345678-5,12345678-5|"
                       "12345678-5|B:501:12345678-5,B:502:12345678-5,N:7:11222333-9|1");
}

TEST_F(CambioRutApoTest, MonthsBothGuardiansHoldRefuseTheMergeNamingThem)
{
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno) VALUES ('12345678-5', 'QRB001', 4, 2026), "
               "('12345678-5', 'QRB001', 3, 2026), ('12345678-5', 'QRC001', 5, 2026)");
    // Months 3 and 4 of 2026 are held by both and come back in calendar order although they were
    // inserted as 4, 3. Month 5 is held by one guardian alone, and the seeded 3/2025 differs in
    // year, so neither is listed.
    EXPECT_EQ(RevisaCambioRut("11222333-9", "12345678-5", cn).mesesEnConflicto, QStringList({"03/2026", "04/2026"}));
    const QString antes = libro();
    const ResultadoCambioRut r = CambiaRutApoderado("11222333-9", "12345678-5", true, cn);
    // Consent does not override the clash: the third argument is true and the merge is refused all
    // the same.
    EXPECT_EQ(r.fin, FinCambio::MesesEnConflicto);
    EXPECT_TRUE(r.mensaje().contains("03/2026, 04/2026")) << r.mensaje().toStdString();
    EXPECT_EQ(libro(), antes);
}

// A failure at any statement of the change, the audit row included, leaves every table as it was and
// reaches the caller.
TEST_F(CambioRutApoTest, AFailureAtAnyStatementLeavesNothingChanged)
{
    // A link both hold, so that the deletes of the merge run too.
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('20111222-1', '12345678-5', 2026)");
    const QString antes = libro();
    // Each pair names a table and the kind of statement made to fail there. A pair whose statement
    // never ran would raise nothing and fail the EXPECT_THROW, so the data must make the merge
    // reach all ten. A new statement in the change needs its own pair here.
    test::conCadaFalla(cn,
                       {{"apo_x_alu", "DELETE"}, {"apo_x_alu", "UPDATE"}, {"apoderados", "DELETE"},
                        {"apoderados", "UPDATE"}, {"fnza_mensualidad", "UPDATE"}, {"fnza_cuponeras", "UPDATE"},
                        {"fnza_cheques_recibidos", "UPDATE"}, {"fnza_boletas", "UPDATE"},
                        {"fnza_folios_electronicos", "UPDATE"}, {"fnza_historico_log", "INSERT"}},
                       [&](const QString& disparador) {
                           EXPECT_THROW(CambiaRutApoderado("11222333-9", "12345678-5", true, cn), platform::DbError)
                               << disparador.toStdString();
                           EXPECT_EQ(libro(), antes) << disparador.toStdString();
                       });
    // The same call succeeds once no failure is provoked, so the exceptions above came from the
    // provoked failures and left nothing behind that blocks a retry.
    EXPECT_EQ(CambiaRutApoderado("11222333-9", "12345678-5", true, cn).fin, FinCambio::Hecho);
}

TEST_F(CambioRutApoTest, SearchesByRutPrefixAndFullName)
{
    cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES ('11299999-1', 'PEREZ', 'ARIAS', 'LUIS')");
    EXPECT_EQ(BuscaRutsApoderado("112", cn), QStringList({"11222333-9", "11299999-1"}));
    // The underscore is taken literally. As a LIKE wildcard, "11_" would have matched both RUTs
    // that begin with 112.
    EXPECT_EQ(BuscaRutsApoderado("11_", cn), QStringList());
    EXPECT_EQ(BuscaNombresApoderado("PEREZ", cn), QStringList({"PEREZ ARIAS LUIS", "PEREZ SOTO ANA"}));
    ASSERT_TRUE(LeeApoderadoPorNombre("PEREZ SOTO ANA", cn));
    EXPECT_EQ(LeeApoderadoPorNombre("PEREZ SOTO ANA", cn)->rut, "11222333-9");
    // A name must match in full; surnames alone find suggestions in the search above but do not
    // load a guardian.
    EXPECT_FALSE(LeeApoderadoPorNombre("PEREZ SOTO", cn));
}

}  // namespace
