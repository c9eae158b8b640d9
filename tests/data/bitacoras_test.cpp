/*
 * Runs the audit writers against a test database and reads back the rows they leave. The fixture
 * points the global connection and login state at known values; the writers take the user and
 * workstation from there, and the operation's texts and the connection from their arguments. The
 * tests then cover the stored values, which clock dates a row, how long texts are cut, and what
 * happens on a rollback or a failed write.
 */
#include "common/conexion.h"
#include "common/login_state.h"
#include "data/bitacoras.h"
#include "testkit/test_database.h"

#include <QDateTime>

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kalmeo::common;
using namespace kalmeo::data;
using kalmeo::platform::Connection;
using kalmeo::platform::DbError;
using kalmeo::platform::Transaction;
using kalmeo::test::TestDatabase;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own TestDatabase.
// The connection and login state are globals that outlive it, hence the save and restore around
// each test.
class BitacorasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both globals are saved before anything is overwritten; loginState() gives a reference,
        // so previousState_ has to be a copy.
        previous_ = ConexionBD;
        previousState_ = loginState();
        ConexionBD = db.shared();
        LoginState& s = loginState();
        s.UsuarioActual = "JPEREZ";
        s.UsuarioRegOpe = "JPEREZ";
        s.NombreUsuario = "Juan Pérez";
        s.IPLocal = "10.0.0.7";
        s.NombrePC = "caja-1.colegio.local";
    }
    void TearDown() override
    {
        ConexionBD = previous_;
        loginState() = previousState_;
    }

    // Must stay declared before c, which is bound to its connection: members are initialised in
    // declaration order.
    TestDatabase db{{"common"}};
    Connection& c = db.connection();

private:
    ConnectionPtr previous_;
    LoginState previousState_;
};

TEST_F(BitacorasTest, EachWriterStoresTheIdentityAndTheCallersTextsUnchanged)
{
    // The writers differ in their parameters, so each call is wrapped in a function without any.
    // The names in columnas and the values in esperado must keep the same order, since they are
    // matched by position.
    struct Case {
        const char* tabla;
        std::function<bool()> escribe;
        const char* columnas;
        QStringList esperado;
    };
    // The quotes, semicolon and dashes would break or cut short a statement that had the text
    // pasted into it, so getting it back unchanged shows it was passed as data.
    const QString detalle = "Boleta de O'Higgins \"anulada\"; -- sin más";
    const Case cases[] = {
        {"hist_vitacora_alumno", [&] { return BitacoraAlumno("12345678-9", detalle, c); }, "ci_alu, accion_realizada",
         {"12345678-9", detalle}},
        {"fnza_historico_log", [&] { return BitacoraFinanzas("1-9", "7-7", "Anular Boleta", detalle, 120, 125, c); },
         "ci_alu, run_apo, accion, accion_detalle, folio_inicial, folio_final",
         {"1-9", "7-7", "Anular Boleta", detalle, "120", "125"}},
        {"hist_vitacora_profesores", [&] { return BitacoraProfesor("5-5", "Consulta de notas", detalle, c); },
         "rut_prof, accion, accion_detalle", {"5-5", "Consulta de notas", detalle}},
        {"hist_vitacora_asistencia", [&] { return BitacoraAsistencia("6-6", "Creación de calendario", detalle, c); },
         "rut_usu, accion, accion_detalle", {"6-6", "Creación de calendario", detalle}},
        {"hist_vitacora_atrasos", [&] { return BitacoraAtrasos("6-6", "Ingreso de Atrasos", detalle, c); },
         "rut_usu, accion, accion_detalle", {"6-6", "Ingreso de Atrasos", detalle}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tabla);
        EXPECT_TRUE(k.escribe());
        EXPECT_TRUE(k.escribe()) << "the same row twice in one second is stored twice";
        // The six shared columns come first, so a case's own columns start at index 6; for
        // fnza_historico_log, folio_inicial is field 6 + 4 = 10. No ORDER BY is needed, as the two
        // rows must agree in all that is checked.
        const auto rs = c.query(QString("SELECT login_usuario, nombre_usuario, ip, pc, fecha, hora, %1 FROM %2")
                                    .arg(k.columnas, k.tabla));
        ASSERT_EQ(rs.recordCount(), 2);
        EXPECT_EQ(rs["login_usuario"].toString(), "JPEREZ");
        EXPECT_EQ(rs["nombre_usuario"].toString(), "Juan Pérez");
        EXPECT_EQ(rs["ip"].toString(), "10.0.0.7");
        EXPECT_EQ(rs["pc"].toString(), NombreEquipo());
        EXPECT_FALSE(rs["fecha"].isNull());
        for (int i = 0; i < k.esperado.size(); ++i)
            EXPECT_EQ(rs.field(6 + i).toString(), k.esperado[i]) << i;
    }
    EXPECT_EQ(c.scalar("SELECT folio_inicial FROM fnza_historico_log").toString(), "120");
    // Zero folios are stored as 0 and not as NULL, which the comparison with = 0 would not match.
    BitacoraFinanzas("1-9", "7-7", "Mover pagos", "sin documento", 0, 0, c);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE folio_inicial = 0 AND folio_final = 0").toInt(), 1);
}

TEST_F(BitacorasTest, RegOpeTakesTheWorkstationClockAndTheOthersTheServers)
{
    // Put the server's clock twelve hours away from the workstation's.
    const int local = QDateTime::currentDateTime().offsetFromUtc();
    // Moving towards the opposite sign keeps the offset within twelve hours of UTC for usual
    // zones. A workstation at -3 h gives -10800 + 43200 = 32400, sent as "+09:00"; one at +1 h
    // gives "-11:00".
    const int servidor = local >= 0 ? local - 12 * 3600 : local + 12 * 3600;
    const QString zona = QString("%1%2:%3")
                             .arg(servidor < 0 ? "-" : "+")
                             .arg(qAbs(servidor) / 3600, 2, 10, QChar('0'))
                             .arg(qAbs(servidor) % 3600 / 60, 2, 10, QChar('0'));
    // This changes the zone of this session alone, so both writers below must be given c to be
    // affected.
    c.execute("SET time_zone = ?", {zona});

    RegistraOperacion("MAT", "MATRICULAS@12345678-9@Perez", c);
    BitacoraAlumno("12345678-9", "El alumno fue matriculado en 1 A", c);
    const QDateTime ahora = QDateTime::currentDateTime();

    auto rs = c.query("SELECT aut_nombre_usuario, CONCAT(FEC_OPE, ' ', HOR_OPE) AS t, COD_OPE, DES_OPE, PC_IP, PC_NOM "
                      "FROM REG_OPE");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs["aut_nombre_usuario"].toString(), "JPEREZ");
    EXPECT_EQ(rs["COD_OPE"].toString(), "MAT");
    EXPECT_EQ(rs["DES_OPE"].toString(), "MATRICULAS@12345678-9@Perez");
    EXPECT_EQ(rs["PC_IP"].toString(), "10.0.0.7");
    EXPECT_EQ(rs["PC_NOM"].toString(), "caja-1.colegio.local") << "the host name of the login, not NombreEquipo";
    const QDateTime regOpe = QDateTime::fromString(rs["t"].toString(), "yyyy-MM-dd HH:mm:ss");
    EXPECT_LE(qAbs(regOpe.secsTo(ahora)), 120);

    const QDateTime vitacora = QDateTime::fromString(
        c.scalar("SELECT CONCAT(Fecha, ' ', Hora) FROM hist_vitacora_alumno").toString(), "yyyy-MM-dd HH:mm:ss");
    // The inner qAbs accepts a server ahead or behind: a difference of -43197 s becomes 43197,
    // which is 3 s from twelve hours.
    EXPECT_LE(qAbs(qAbs(vitacora.secsTo(ahora)) - 12 * 3600), 120);
}

TEST_F(BitacorasTest, LongTextsAreCutToTheirColumns)
{
    RegistraOperacion("MAT", QString(150, QChar('x')), c);
    EXPECT_EQ(c.scalar("SELECT CHAR_LENGTH(DES_OPE) FROM REG_OPE").toInt(), 100);
    // CHAR_LENGTH counts characters, not bytes: 1000 of these letters take 2000 bytes in UTF-8.
    BitacoraAlumno("1-9", QString(1500, QChar(u'ñ')), c);
    EXPECT_EQ(c.scalar("SELECT CHAR_LENGTH(accion_realizada) FROM hist_vitacora_alumno").toInt(), 1000);

    // An emoji is two UTF-16 units but one character: kept whole when it ends at the width, left
    // out whole when only its first unit would fit, never stored as "?".
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString x999(999, QChar('x'));
    // The row of 1500 letters also belongs to '1-9', and the query by that key would find it as
    // well.
    c.execute("DELETE FROM hist_vitacora_alumno");
    // 999 letters and the emoji make 1000 characters in 1001 UTF-16 units, so only the "y" is
    // dropped. In the next row the "y" is the thousandth character and the emoji goes whole.
    BitacoraAlumno("1-9", x999 + emoji + "y", c);
    BitacoraAlumno("2-7", x999 + "y" + emoji, c);
    EXPECT_EQ(c.scalar("SELECT accion_realizada FROM hist_vitacora_alumno WHERE ci_alu = '1-9'").toString(),
              x999 + emoji);
    EXPECT_EQ(c.scalar("SELECT accion_realizada FROM hist_vitacora_alumno WHERE ci_alu = '2-7'").toString(),
              x999 + "y");
    // The later query has no WHERE, so the row of 100 letters must go first.
    c.execute("DELETE FROM REG_OPE");
    RegistraOperacion("MAT", QString(99, QChar('x')) + emoji + emoji, c);
    EXPECT_EQ(c.scalar("SELECT DES_OPE FROM REG_OPE").toString(),
              QString(99, QChar('x')) + emoji);
}

TEST_F(BitacorasTest, FailuresReachTheCallerAndTheRowFollowsTheCallersTransaction)
{
    // The main connection is another one: the row goes on the caller's.
    ConexionBD = db.openAnother();
    {
        // Leaving the block destroys tx uncommitted, which undoes both inserts. Had the audit row
        // gone through ConexionBD, it would have outlived the rollback and the first count would
        // be 1.
        Transaction tx(c);
        c.execute("INSERT INTO cfg (param, valor) VALUES ('X', '1')");
        BitacoraFinanzas("1-9", "7-7", "Anular Boleta", "folio 5", 5, 5, c);
        // No commit: the operation and its audit row go together.
    }
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM fnza_historico_log").toInt(), 0);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM cfg").toInt(), 0);

    c.execute("DROP TABLE hist_vitacora_atrasos");
    EXPECT_THROW(BitacoraAtrasos("6-6", "Ingreso de Atrasos", "x", c), DbError);
    // Never opened: the writer throws although ConexionBD is open, so it does not fall back on the
    // global connection.
    Connection cerrada;
    EXPECT_THROW(BitacoraAlumno("1-9", "x", cerrada), DbError);
}

}  // namespace
