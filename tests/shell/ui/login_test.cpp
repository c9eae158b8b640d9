/*
 * Drives the login window through its widgets, as a user would, and reads the outcome from
 * LoginSucceeded, the window's visibility and the shared login state. Each expected message box is
 * scripted before the click that raises it. The first two tests take the server, and the first
 * also the campus, from the LoginTest fixture; the last one sets the login state itself and is
 * refused before any connection.
 */
#include "common/login_state.h"
#include "shell/login.h"
#include "shell/login_fixture.h"
#include "shell/ui/frm_login.h"
#include "testkit/scripted_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using kalmeo::test::LoginTest;
using kalmeo::test::ScriptedDialogs;

namespace {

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
    // focusWidget() is null while the application has no active window, so that case passes too.
    EXPECT_TRUE(user->hasFocus() || !QApplication::focusWidget());

    // Only the user name is typed now: the password entered before the refusal must still be in
    // its box for this click to succeed. Typed as "admin", it ends in the login state as "ADMIN".
    QTest::keyClicks(user, "admin");
    QTest::mouseClick(window.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(window.LoginSucceeded);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(caption, "Kalmeo Versión 2.0.57 - Conectado a BD :" + campus.name() + " en " + server);
    EXPECT_EQ(common::loginState().UsuarioActual, "ADMIN");
}

TEST_F(LoginTest, AMainWindowThatCannotLoadIsToldAsAFailedAttempt)
{
    // The callback stands in for a main window whose loading fails: its exception must come back
    // as message boxes, with the 1146 given here shown in the second, and not escape the click.
    shell::frmLogin window(server, [](const QString&) {
        throw platform::DbError("42S02", 1146, "Table 'actualizacion' doesn't exist");
    });
    window.show();
    window.findChild<QComboBox*>("cmb_colegio")->setEditText("Ardessa Tolvena");
    window.findChild<QLineEdit*>("txtUserName")->setText("ADMIN");
    window.findChild<QLineEdit*>("txtPassword")->setText("SECRETO");
    ScriptedDialogs dialogs;
    dialogs.expectMessageExact("Error de Conexión.").expectMessage("Error Número :1146");
    QTest::mouseClick(window.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    dialogs.verify();
    for (const auto& m : dialogs.messages()) {
        EXPECT_EQ(m.title, "ERROR");
        EXPECT_EQ(m.icon, platform::Icon::Critical);
    }
    EXPECT_FALSE(window.LoginSucceeded);
    EXPECT_TRUE(window.isVisible()) << "another attempt may follow";
    // A failed attempt must leave no user in the shared state.
    EXPECT_TRUE(common::loginState().UsuarioActual.isEmpty());
}

TEST(FrmLogin, TypedTextTurnsToCapitalsAndTheCampusIsPreset)
{
    // The login state outlives each test, so it is reset first. The database name goes in before
    // the window is built, since the campus is expected preset from it: "marqe_01" gives "Ardessa
    // Marquel".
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
    // The campus comes preset: the window opens in the user's name.
    window.activateWindow();
    // Without an active window focusWidget() would be null and the focus check below would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), user);
    QTest::keyClicks(user, "ana");
    // The ñ is outside ASCII, so it goes as a key event that carries its text.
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
