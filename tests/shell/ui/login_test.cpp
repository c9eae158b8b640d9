#include "common/claves.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "shell/ui/frm_login.h"
#include "shell/ui/login.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using kalmeo::shell::IntentaLogin;
using kalmeo::shell::LoginOutcome;
using kalmeo::test::ScriptedDialogs;
using kalmeo::test::TestDatabase;
using Result = LoginOutcome::Result;
using Focus = LoginOutcome::Focus;

namespace {

const QStringList kSchema = {"common", "students", "finance"};

void seedCampus(platform::Connection& c, const QString& password)
{
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('ANNO', '2026', ''), ('CODVQ', 'QRB001', ''), "
              "('CODPK', 'PKB001', ''), ('CODCO', 'COR001', '')");
    c.execute("INSERT INTO instalacion (NUM_INSTAL) VALUES ('')");
    c.execute("INSERT INTO instalacion (NUM_INSTAL) VALUES ('57')");
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, priv_usu, Finanzas) "
              "VALUES ('ADMIN', ?, 'Ana Pérez', 'DIRECTORA-#ADM#', '111', 1), "
              "('VIEJO', 'CLAVE1', 'Usuario Antiguo', 'DOCENTE-#PRO#', '0', 0), "
              "('0000000001', '#P#', 'Perfil Docente', '', '1', 0)",
              {common::hashPassword(password)});
    c.execute("INSERT INTO fnza_cheques_recibidos (estado_chq, chq_fecha) VALUES ('cart', '2020-01-01'), "
              "('cart', '2999-01-01')");
}

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& s = common::loginState();
        s = common::LoginState{};
        s.NombreBDIni = s.NombreBD = "brisa_01";
        // The INI database tells where each campus really lives: here, in a database of its own.
        ini.connection().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES "
                                 "('IP_01', ?, 'Ardessa Tolvena', ?)",
                                 {ini.account().server, campus.name()});
        seedCampus(campus.connection(), "secreto");
    }
    void TearDown() override { common::ConexionBD.reset(); }

    TestDatabase ini{kSchema, "brisa_01"};
    TestDatabase campus{kSchema};
    QString server = ini.account().server;
};

TEST_F(LoginTest, AcceptedLoginWorksOnTheCampusTheIniDatabaseNames)
{
    ScriptedDialogs dialogs;
    LoginOutcome out = IntentaLogin(server, "  Ardessa Tolvena ", "ADMIN", "SECRETO");
    ASSERT_EQ(out.result, Result::Accepted);
    auto& s = common::loginState();
    EXPECT_EQ(common::ConexionBD->scalar("SELECT DATABASE()").toString(), campus.name());
    EXPECT_EQ(s.BaseDatosConectada, campus.name());
    EXPECT_EQ(s.NombreBD, "brisa_01");
    EXPECT_EQ(s.ServidorBD, server);
    EXPECT_EQ(s.AnnoActual, "2026");
    EXPECT_EQ(s.CodColegio, "QRB001");
    EXPECT_EQ(s.CodPK, "PKB001");
    EXPECT_EQ(s.CodCorporacion, "COR001");
    EXPECT_EQ(s.UsuarioActual, "ADMIN");
    EXPECT_EQ(s.UsuarioRegOpe, "ADMIN");
    EXPECT_EQ(s.NombreUsuario, "Ana Pérez");
    EXPECT_EQ(s.PrivilegiosUsuario, "111");
    EXPECT_TRUE(s.AccesoFinanzas);
    EXPECT_EQ(s.CargoUsuario, "#ADM#");
    EXPECT_EQ(common::checkPassword("SECRETO", s.ClaveVerificada), common::PasswordCheck::Matches);
    EXPECT_EQ(out.caption, "Kalmeo Versión 2.0.57 - Conectado a BD :" + campus.name() + " en " + server);
    // The fix-ups ran on the campus database: the cheque whose date has passed is now deposited.
    EXPECT_EQ(campus.connection().scalar("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE estado_chq = 'clda'").toInt(), 1);
    // The report data source follows the campus database.
    ASSERT_TRUE(common::reportDataSource().has_value());
    EXPECT_EQ(common::reportDataSource()->database, campus.name());
}

TEST_F(LoginTest, RefusalsStopTheAttemptWithTheirMessage)
{
    struct Case {
        const char* ini;
        const char* campus;
        const char* user;
        const char* password;
        const char* message;
        Focus focus;
    };
    const Case cases[] = {
        {"Kalmeo", "Ardessa Tolvena", "ADMIN", "SECRETO", "Nombre de base de datos no valida", Focus::None},
        {"brisa_01", "Otro colegio", "ADMIN", "SECRETO", "Base de datos no es valida", Focus::None},
        {"brisa_01", "Ardessa Tolvena", "  ", "SECRETO",
         "El Nombre de Usuario no puede estar vacio. Vuelva a intentarlo", Focus::UserName},
        {"brisa_01", "Ardessa Tolvena", "ADMIN", " ",
         "La contraseña no puede ser un campo vacio. Vuelva a intentarlo", Focus::Password},
        {"brisa_01", "Ardessa Tolvena", " ADMIN", "SECRETO",
         "El Nombre de Usuario no es valido para el sistema. Vuelva a intentarlo", Focus::UserName},
        {"brisa_01", "Ardessa Tolvena", "ADMIN ", "SECRETO",
         "El Nombre de Usuario no es valido para el sistema. Vuelva a intentarlo", Focus::UserName},
        {"brisa_01", "Ardessa Tolvena", "0000000001", "#P#",
         "El Nombre de Usuario no es valido para el sistema. Vuelva a intentarlo", Focus::UserName},
        {"brisa_01", "Ardessa Tolvena", "ADMIN", "OTRA", "La contraseña no es válida. Vuelva a intentarlo",
         Focus::Password},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        common::loginState().NombreBDIni = k.ini;
        ScriptedDialogs dialogs;
        dialogs.expectMessageExact(k.message);
        LoginOutcome out = IntentaLogin(server, k.campus, k.user, k.password);
        EXPECT_EQ(out.result, Result::Stopped);
        EXPECT_EQ(out.focus, k.focus);
        EXPECT_TRUE(common::loginState().UsuarioActual.isEmpty());
    }
    // No one logged in, so nothing was changed in the campus data.
    EXPECT_EQ(campus.connection().scalar("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE estado_chq = 'clda'").toInt(), 0);
}

TEST_F(LoginTest, PlainTextPasswordIsReplacedByItsHashAndTheRoleTagKept)
{
    common::loginState().CargoUsuario = "#UTP#";
    ScriptedDialogs dialogs;
    ASSERT_EQ(IntentaLogin(server, "Ardessa Tolvena", "VIEJO", "CLAVE1").result, Result::Accepted);
    const QString stored = campus.connection().scalar("SELECT pas_usu FROM usuarios WHERE aut_nombre_usuario = 'VIEJO'").toString();
    EXPECT_TRUE(common::isPasswordHash(stored));
    EXPECT_EQ(common::checkPassword("CLAVE1", stored), common::PasswordCheck::Matches);
    EXPECT_EQ(common::loginState().ClaveVerificada, stored) << "the lock checks the hash, not the old plain text";
    EXPECT_EQ(common::loginState().CargoUsuario, "#UTP#") << "a role tag already held is kept";
    EXPECT_FALSE(common::loginState().AccesoFinanzas);
    // The hash works at the next login.
    ASSERT_EQ(IntentaLogin(server, "Ardessa Tolvena", "VIEJO", "clave1").result, Result::Accepted);
}

TEST_F(LoginTest, TheRealWindowLogsInAndHandsTheCaptionToTheMainWindow)
{
    QString caption;
    shell::frmLogin window(server, [&caption](const QString& c) { caption = c; });
    window.show();
    auto* campusBox = window.findChild<QComboBox*>("cmb_colegio");
    campusBox->setEditText("Ardessa Tolvena");
    auto* user = window.findChild<QLineEdit*>("txtUserName");
    auto* password = window.findChild<QLineEdit*>("txtPassword");
    QTest::keyClicks(password, "secreto");
    ScriptedDialogs dialogs;
    dialogs.expectMessageExact("El Nombre de Usuario no puede estar vacio. Vuelva a intentarlo");
    QTest::mouseClick(window.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    dialogs.verify();
    EXPECT_FALSE(window.LoginSucceeded);
    EXPECT_TRUE(user->hasFocus() || !QApplication::focusWidget());

    QTest::keyClicks(user, "admin");
    QTest::mouseClick(window.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(window.LoginSucceeded);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(caption, "Kalmeo Versión 2.0.57 - Conectado a BD :" + campus.name() + " en " + server);
    EXPECT_EQ(common::loginState().UsuarioActual, "ADMIN");
}

TEST(LoginTestDatabase, ATestCopyWithoutItsCampusRowIsUsedOnTheIniServer)
{
    TestDatabase copy{kSchema, "brisa_02"};
    seedCampus(copy.connection(), "secreto");
    auto& s = common::loginState();
    s = common::LoginState{};
    s.NombreBDIni = s.NombreBD = "brisa_02";
    ScriptedDialogs dialogs;
    LoginOutcome out = IntentaLogin(copy.account().server, "Prueba de BD", "ADMIN", "secreto");
    ASSERT_EQ(out.result, Result::Accepted);
    EXPECT_EQ(common::ConexionBD->scalar("SELECT DATABASE()").toString(), "brisa_02");
    common::ConexionBD.reset();
}

TEST(LoginNames, CampusPresetsAndAcceptedDatabases)
{
    EXPECT_EQ(shell::presetCampus("brisa_01"), "Ardessa Brisal");
    EXPECT_EQ(shell::presetCampus("tolve_01"), "Ardessa Tolvena");
    EXPECT_EQ(shell::presetCampus("brisa_02"), "Prueba de BD");
    EXPECT_EQ(shell::campusNames(), (QStringList{"Ardessa Brisal", "Ardessa Tolvena", "Ardessa Marquel",
                                                 "Ardessa Vorena", "Ardessa Celdra"}));
    for (const char* name : {"brisa_01", "marqe_02", "voren_03", "celdra_01", "tolve_02"})
        EXPECT_TRUE(shell::isAcceptedDatabase(name)) << name;
    for (const char* name : {"Kalmeo", "brisa_04", "BRISA_01", "brisa_01 "})
        EXPECT_FALSE(shell::isAcceptedDatabase(name)) << name;
    EXPECT_TRUE(shell::isTestDatabase("celdra_03"));
    EXPECT_FALSE(shell::isTestDatabase("celdra_01"));
}

TEST(FrmLogin, TypedTextTurnsToCapitalsAndTheCampusIsPreset)
{
    common::loginState() = common::LoginState{};
    common::loginState().NombreBDIni = "marqe_01";
    shell::frmLogin window("127.0.0.1", nullptr);
    window.show();
    auto* campus = window.findChild<QComboBox*>("cmb_colegio");
    auto* user = window.findChild<QLineEdit*>("txtUserName");
    auto* password = window.findChild<QLineEdit*>("txtPassword");
    ASSERT_TRUE(campus && user && password);
    EXPECT_EQ(campus->currentText(), "Ardessa Marquel");
    EXPECT_EQ(campus->count(), 5);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    user->setFocus();
    QTest::keyClicks(user, "ana");
    QTest::sendKeyEvent(QTest::KeyAction::Click, user, Qt::Key_unknown, QString::fromUtf8("ñ"), Qt::NoModifier);
    EXPECT_EQ(user->text(), QString::fromUtf8("ANAÑ"));
    QTest::keyClicks(password, "x1");
    EXPECT_EQ(password->text(), "X1");

    ScriptedDialogs dialogs;  // "Kalmeo" is no campus database: refused before any connection
    common::loginState().NombreBDIni = "Kalmeo";
    dialogs.expectMessageExact("Nombre de base de datos no valida");
    QTest::mouseClick(window.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(window.LoginSucceeded);
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
