/*
 * Drives the main window through commands, clicks and keys against test databases, and checks the
 * session lock, the change of school year, the window commands and the Herramientas menu. Three
 * fixtures seed a user, fill the process-wide login state, share their database as ConexionBD,
 * install the commands and show the window. The HerramientasTest cases do without a database and
 * put the login state back by hand. Message boxes are scripted: the expectation is queued before
 * the action that raises the box, and verify() follows it.
 */
#include "shell/ui/comandos_sueltos.h"

#include "common/claves.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "menu/modos.h"
#include "platform/paths.h"
#include "platform/profile_file.h"
#include "shell/ui/comandos_barras.h"
#include "shell/ui/form_acercade.h"
#include "shell/ui/form_main.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace kalmeo::shell {
namespace {

using platform::Answer;

// Objects released with deleteLater() live on until an event loop takes their DeferredDelete
// event, and a test body runs no loop. The second call therefore asks for that event type by name.
// Ordinary events go first because handling them may queue further deletions.
void procesaEventos()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Flushing after the close matters: tests look in the registry and at the menus straight
// afterwards, and a subwindow still waiting for its deletion could give them a stale answer.
void cierraVentanas(Form_main& main)
{
    main.mdiArea()->closeAllSubWindows();
    procesaEventos();
}

// Buttons are found by object name, which is their key in the bar. A missing bar and a missing
// button both give null, so callers that need the button assert on it before clicking.
QWidget* botonBarra(Form_main& main, const char* barra, const char* clave)
{
    QToolBar* b = main.toolbar(QString::fromLatin1(barra));
    return b ? b->findChild<QWidget*>(QString::fromLatin1(clave)) : nullptr;
}

// Adds the user ANA with the password "secreta", stored as its hash. The privileges are a
// parameter so that two databases can hold different values for the same user, which shows the one
// they were read from.
void siembraUsuario(platform::Connection& cn, const QString& privilegios)
{
    cn.execute("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, priv_usu, rut_usu) "
               "VALUES ('ANA', ?, 'Ana Pérez', 'DIRECTORA-#ADM#', ?, '12345678-9')",
               {common::hashPassword("secreta"), privilegios});
    // This number is the last part of the version the tests expect in the about box and in the
    // window title: 12 gives 2.0.12.
    cn.execute("INSERT INTO instalacion (num_instal) VALUES ('12')");
}

// A logged-in administrator in front of the main window with its toolbars installed. The window is
// declared after the database and the dialogs, so it is destroyed before them.
class SesionTest : public ::testing::Test {
protected:
    SesionTest()
    {
        // The login state is a global that outlives a test, so it is blanked before filling;
        // otherwise a field left by an earlier test would show through.
        auto& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = "ANA";
        s.NombreUsuario = "Ana Pérez";
        s.CargoUsuario = "#ADM#";
        s.AnnoActual = s.AnnoCfg = "2026";
        siembraUsuario(db.connection(), "1");
        // What the login keeps of the password it verified.
        s.ClaveVerificada =
            db.connection().scalar("SELECT pas_usu FROM usuarios WHERE aut_nombre_usuario = 'ANA'").toString();
        common::ConexionBD = db.shared();
        menu::modos() = menu::Modos{};
        instalaBarras(main);
        instalaComandosSueltos(main, nullptr);
        // Shown last, once the role is in the login state, because the visibility of Herramientas
        // is worked out as the window shows.
        main.show();
    }
    // Windows are closed while ConexionBD is still set, so anything they do on closing finds a
    // connection. The reset then drops this global share before the database member goes.
    ~SesionTest() override
    {
        cierraVentanas(main);
        common::ConexionBD.reset();
    }

    test::TestDatabase db{{"common"}};
    test::ScriptedDialogs dialogs;
    Form_main main;
};

// Follows one lock from the toolbar button to its release: everything goes dead, a wrong password
// changes nothing, and the right one gives back the menus, bars and work area.
TEST_F(SesionTest, TheLockStopsEveryMenuButtonAndToolbarUntilTheUsersPasswordLiftsIt)
{
    // A window is open beforehand so that the lock is tried over a work area in use and not an
    // empty one.
    main.runCommand("Abre_Form_informe_boletas_emitidas");
    ASSERT_NE(main.registry().find("Form_informe_boletas_emitidas"), nullptr);
    QWidget* bloq = botonBarra(main, "Toolbar2", "bloq");
    ASSERT_NE(bloq, nullptr);
    QTest::mouseClick(bloq, Qt::LeftButton);

    Form_bloqueo* bloqueo = bloqueoActivo(main);
    ASSERT_NE(bloqueo, nullptr);
    EXPECT_TRUE(bloqueo->isVisible());
    // The lock spans the whole rectangle of the main window, menu bar and toolbars included, and
    // not just the work area.
    EXPECT_EQ(bloqueo->geometry(), main.rect());
    EXPECT_FALSE(main.menuAction("Proc")->isEnabled());
    EXPECT_FALSE(main.menuBar()->isEnabled());  // configuracion and fnza too
    for (const char* barra : {"Toolbar2", "Toolbar3", "Toolbar4", "Toolbar5"})
        EXPECT_FALSE(main.toolbar(barra)->isEnabled()) << barra;
    EXPECT_FALSE(main.mdiArea()->isEnabled());

    // The spy counts commands asked for, whether or not a window results. Two clicks and Ctrl+F4,
    // the usual key for closing an MDI subwindow, must leave it at zero, so both mouse and
    // keyboard are covered.
    QSignalSpy pedidos(&main, &Form_main::commandRequested);
    QTest::mouseClick(main.findChild<QToolButton*>("btn_acd_consultanotas"), Qt::LeftButton);
    QTest::mouseClick(botonBarra(main, "Toolbar2", "Salir"), Qt::LeftButton);
    QTest::keyClick(main.mdiArea(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(pedidos.count(), 0);
    EXPECT_EQ(main.registry().find("Form_Consulta_Notas"), nullptr);
    // A second lock finds the first one up.
    EXPECT_EQ(BloqueaSesion(main), bloqueo);

    // Only the logged-in user's password lifts it.
    dialogs.expectMessageExact("La contraseña no es válida. Vuelva a intentarlo");
    QTest::keyClicks(bloqueo->txt_clave, "otra");
    QTest::mouseClick(bloqueo->btn_desbloquear, Qt::LeftButton);
    dialogs.verify();
    procesaEventos();
    // The same lock object must survive the wrong attempt, with its box emptied. The next keys are
    // typed into that box: were "otra" still there, the text would become "otrasecreta" and the
    // right password would fail.
    ASSERT_EQ(bloqueoActivo(main), bloqueo);
    EXPECT_TRUE(bloqueo->txt_clave->text().isEmpty());
    EXPECT_FALSE(main.menuBar()->isEnabled());

    QTest::keyClicks(bloqueo->txt_clave, "secreta");
    // The wrong password went in through the button and this one goes in with Return, so both ways
    // of submitting are exercised.
    QTest::keyClick(bloqueo->txt_clave, Qt::Key_Return);
    procesaEventos();
    EXPECT_EQ(bloqueoActivo(main), nullptr);
    EXPECT_TRUE(main.menuBar()->isEnabled());
    EXPECT_TRUE(main.menuAction("Proc")->isEnabled());
    EXPECT_TRUE(main.toolbar("Toolbar2")->isEnabled());
    EXPECT_TRUE(main.toolbar("Toolbar5")->isEnabled());
    EXPECT_TRUE(main.mdiArea()->isEnabled());
    QTest::mouseClick(main.findChild<QToolButton*>("btn_acd_consultanotas"), Qt::LeftButton);
    EXPECT_NE(main.registry().find("Form_Consulta_Notas"), nullptr);
}

// The certificate window already holds Proc and Toolbar2 off when the lock comes. Lifting it must
// bring back what the lock itself turned off, Toolbar5 and the menu bar, and leave the other two
// as found; they return when that window closes. A lock that simply enabled everything would fail
// here.
TEST_F(SesionTest, ALockOverAWindowThatHoldsTheMenusOffLeavesThemOffWhenItLifts)
{
    main.runCommand("Abre_FormCertAnual");
    ASSERT_FALSE(main.menuAction("Proc")->isEnabled());
    Form_bloqueo* bloqueo = BloqueaSesion(main);
    ASSERT_TRUE(bloqueo->desbloquear("secreta"));
    procesaEventos();
    EXPECT_FALSE(main.menuAction("Proc")->isEnabled());
    EXPECT_FALSE(main.toolbar("Toolbar2")->isEnabled());
    EXPECT_TRUE(main.toolbar("Toolbar5")->isEnabled());
    EXPECT_TRUE(main.menuBar()->isEnabled());
    cierraVentanas(main);
    EXPECT_TRUE(main.menuAction("Proc")->isEnabled());
}

// A window without a parent is not covered by the lock, so it has to be hidden and shown again.
// The password is compared with ClaveVerificada, filled by the fixture, and not with the table:
// after the UPDATE "OTRA" is still refused and "secreta" still accepted.
TEST_F(SesionTest, WindowsOfTheirOwnHideWhileLockedAndThePasswordIsTheOneTheLoginVerified)
{
    QWidget vistaPrevia;  // a report preview has no parent
    vistaPrevia.show();
    Form_bloqueo* bloqueo = BloqueaSesion(main);
    ASSERT_NE(bloqueo, nullptr);
    EXPECT_FALSE(vistaPrevia.isVisible());

    // The stored row changes (another database, another password): the login's is what counts.
    db.connection().execute("UPDATE usuarios SET pas_usu = 'OTRA'");
    dialogs.expectMessageExact("La contraseña no es válida. Vuelva a intentarlo");
    EXPECT_FALSE(bloqueo->desbloquear("OTRA"));
    dialogs.verify();
    EXPECT_TRUE(bloqueo->desbloquear("secreta"));
    EXPECT_TRUE(vistaPrevia.isVisible());
}

// WCAG's contrast ratio of two colours: 1 (none) to 21 (black on white); 4.5 is the floor for text.
double contraste(const QColor& a, const QColor& b)
{
    // Relative luminance, from 0 for black to 1 for white. The three weights add up to 1, with
    // green counting most.
    const auto luminancia = [](const QColor& c) {
        // Takes a channel from 0 to 1 out of its gamma encoding, since the weights apply to linear
        // light. Near black the curve is a straight line; above that it is a power, so 0.5 becomes
        // about 0.214 and 1 stays 1.
        const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminancia(a), lb = luminancia(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant. The 0.05
    // keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21, and two equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(SesionTest, TheLockReadsClearlyAndItsBoxFitsItsFont)
{
    Form_bloqueo* bloqueo = BloqueaSesion(main);
    QWidget* caja = bloqueo->findChild<QWidget*>("fra_bloqueo");
    ASSERT_NE(caja, nullptr);
    // Colours are read through each widget's own palette role, so the check follows whatever
    // palette the box and its labels really end up with.
    const QColor fondo = caja->palette().color(caja->backgroundRole());
    const QList<QLabel*> etiquetas = caja->findChildren<QLabel*>();
    ASSERT_FALSE(etiquetas.isEmpty());
    for (QLabel* etiqueta : etiquetas)
        EXPECT_GE(contraste(etiqueta->palette().color(etiqueta->foregroundRole()), fondo), 4.5)
            << etiqueta->text().toStdString();
    // The password box may not be squeezed below the smallest height its font needs, or the typed
    // text would be cut.
    EXPECT_GE(bloqueo->txt_clave->height(), bloqueo->txt_clave->minimumSizeHint().height());
    EXPECT_TRUE(bloqueo->desbloquear("secreta"));
}

TEST_F(SesionTest, TheAboutBoxShowsTheVersionWithTheCampusInstallation)
{
    // The fixture does not register the about window, so this has to come before the command that
    // opens it.
    registraAcercaDe(main);
    main.runCommand("Abre_FORM_acercade");
    QMdiSubWindow* ventana = main.registry().find("FORM_acercade");
    ASSERT_NE(ventana, nullptr);
    auto* logo = ventana->widget()->findChild<QLabel*>("imgLogo");
    ASSERT_NE(logo, nullptr);
    // The logo is a picture, and text drawn into it cannot be read back. The version is checked
    // through the accessible name, and the picture just for being there.
    EXPECT_EQ(logo->accessibleName(), "Kalmeo Versión 2.0.12");
    EXPECT_FALSE(logo->pixmap().isNull());
}

// "Creación de Colegio" opens in the main window's default size with every box as tall as its font
// and its buttons, "Cancelar" too, in view inside the work area.
TEST_F(SesionTest, TheSchoolWindowFitsTheWorkAreaWithItsButtonsInView)
{
    main.runCommand("AbreCreacionColegio");
    QMdiSubWindow* ventana = main.registry().find("FORM_PAR_GLO");
    ASSERT_NE(ventana, nullptr);
    // Lets the pending layout and show events run, since positions and sizes measured before them
    // would not be the final ones.
    QCoreApplication::processEvents();
    QWidget* area = main.mdiArea()->viewport();
    for (const char* nombre : {"btn_ace_est", "btn_eli_est", "btn_can_est", "txt_loc_est", "dtp_fec_est"}) {
        SCOPED_TRACE(nombre);
        auto* control = ventana->widget()->findChild<QWidget*>(nombre);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible());
        // The control's corner is translated into viewport coordinates before comparing, because
        // its own position is relative to its parent. In a viewport 800 wide, a button 80 wide at
        // x = 750 would reach past the edge and fail.
        const QRect donde(control->mapTo(area, QPoint(0, 0)), control->size());
        EXPECT_TRUE(area->rect().contains(donde)) << "out of view";
        EXPECT_GE(control->height(), control->sizeHint().height());
    }
    // Set KALMEO_CAPTURAS to a folder to keep a picture of the window for looking at; when it is
    // unset or empty nothing is written.
    if (const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS"); !carpeta.isEmpty())
        main.grab().save(QDir(carpeta).filePath("creacion_colegio.png"));
    ventana->close();

    // The educational units window, opened as the tools menu opens it.
    QMdiSubWindow* unidades = main.registry().open("Form_Unieduc");
    ASSERT_NE(unidades, nullptr);
    QCoreApplication::processEvents();
    for (const char* nombre : {"btn_otra_unidad", "btn_eli_unieduc", "btn_can_0", "Btn_sgte_0", "cmb_nom_est"}) {
        SCOPED_TRACE(nombre);
        auto* control = unidades->widget()->findChild<QWidget*>(nombre);
        ASSERT_NE(control, nullptr);
        const QRect donde(control->mapTo(area, QPoint(0, 0)), control->size());
        EXPECT_TRUE(area->rect().contains(donde)) << "out of view";
        EXPECT_GE(control->height(), control->sizeHint().height());
    }
    if (const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS"); !carpeta.isEmpty())
        main.grab().save(QDir(carpeta).filePath("unidades_educativas.png"));
}

TEST_F(SesionTest, HerramientasIsOnlyForAnAdministrator)
{
    QAction* herramientas = main.findChild<QAction*>("Herramientas_menu");
    ASSERT_NE(herramientas, nullptr);
    EXPECT_TRUE(herramientas->isVisible());
    // Each login may be someone else: the menu follows the role as the window shows again.
    main.hide();
    common::loginState().CargoUsuario = "#PRO#";
    main.show();
    EXPECT_FALSE(herramientas->isVisible());
    main.hide();
    common::loginState().CargoUsuario = "#ADM#";
    main.show();
    EXPECT_TRUE(herramientas->isVisible());

    // Every entry runs a command the window has.
    QSignalSpy pedidos(&main, &Form_main::commandRequested);
    // Scripted before the trigger because the command raises its box while trigger() is still
    // running.
    dialogs.expectMessageExact("Este Proceso esta bajo revisión");
    main.findChild<QAction*>("ProcesoEnRevision")->trigger();
    ASSERT_EQ(pedidos.count(), 1);
    // The first index picks the emission and the second its argument: the signal carries the name
    // of the command.
    EXPECT_EQ(pedidos.at(0).at(0).toString(), "ProcesoEnRevision");
    EXPECT_EQ(dialogs.messages().back().title, "Aviso");
    EXPECT_EQ(dialogs.messages().back().icon, platform::Icon::Information);
}

// Two school years side by side: kt_anno is the working year 2026 and kt_anno2025 the one before.
// Settings go to a temporary folder, so changing year reads the pattern written here. There is
// deliberately no kt_anno2024, which a test uses to make a change fail.
class AnnoTest : public ::testing::Test {
protected:
    AnnoTest()
    {
        // The folder has to be in the environment before systemFilePath() is asked for a path, so
        // that the pattern is written in the temporary one.
        qputenv("KALMEO_SYSTEM_DIR", sistema.path().toLocal8Bit());
        platform::writeProfileString(platform::systemFilePath(common::connectionSettingsFileName()), "BasesAnuales",
                                     "Patron", "kt_anno{anno}", platform::FileAccess::OwnerOnly);
        auto& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = "ANA";
        s.NombreUsuario = "Ana Pérez";
        s.CargoUsuario = "#ADM#";
        s.AnnoActual = s.AnnoCfg = "2026";
        s.ServidorBD = actual.account().server;
        s.NombreBD = s.BaseDatosConectada = actual.name();
        siembraUsuario(actual.connection(), "1");
        // The same user has privilege "1" in 2026 and "0" in 2025, so a test can tell whether the
        // privileges were read again after a change of year.
        siembraUsuario(anterior.connection(), "0");
        common::ConexionBD = actual.shared();
        instalaComandosSueltos(main, nullptr);
        main.show();
    }
    ~AnnoTest() override
    {
        common::ConexionBD.reset();
        common::clearReportDataSources();
        qputenv("KALMEO_SYSTEM_DIR", antes);
    }

    // Asks the server which database the connection is on. The login state alone would not do, as
    // it could name one year while the connection stayed on another.
    QString baseConectada() { return common::ConexionBD->scalar("SELECT DATABASE()").toString(); }

    // Being a member initialiser, this reads the variable before the constructor body overwrites
    // it; the destructor puts the value back.
    QByteArray antes = qgetenv("KALMEO_SYSTEM_DIR");
    QTemporaryDir sistema;
    test::TestDatabase actual{{"common"}, "kt_anno"};
    test::TestDatabase anterior{{"common"}, "kt_anno2025"};
    test::ScriptedDialogs dialogs;
    Form_main main;
};

// The year replaces the marker wherever it stands, and an empty year just removes it. That fits
// AnnoTest, where the pattern kt_anno{anno} leads to kt_anno for the working year.
TEST(NombreBDAnual, FollowsTheRuleOfTheSettings)
{
    EXPECT_EQ(menu::nombreBDAnual("kalmeo{anno}", "2023"), "kalmeo2023");
    EXPECT_EQ(menu::nombreBDAnual("kalmeo{anno}", ""), "kalmeo");
    EXPECT_EQ(menu::nombreBDAnual("tolve_{anno}", "2024"), "tolve_2024");
}

// Year, database name, connection, report source, privileges, label and title have to move
// together. The steps are 2026 to 2025, a failed try at 2024, and back to 2026.
TEST_F(AnnoTest, SwitchesBackAYearAndReturnsAndAFailedSwitchLeavesTheProgramWhereItWas)
{
    auto& s = common::loginState();
    dialogs.expectMessageExact("La conexión con la base de datos kt_anno2025 se ha establecido satisfactoriamente");
    main.runCommand("CambiaBDAnnoAnterior");
    dialogs.verify();
    EXPECT_EQ(s.AnnoActual, "2025");
    EXPECT_EQ(s.NombreBD, "kt_anno2025");
    EXPECT_EQ(baseConectada(), "kt_anno2025");
    EXPECT_EQ(common::reportDataSource()->database, "kt_anno2025");
    EXPECT_EQ(s.PrivilegiosUsuario, "0");
    EXPECT_EQ(main.userLabel()->text(), "Ana Pérez - Año 2025");
    EXPECT_EQ(main.windowTitle(), "Kalmeo Versión de Prueba 2.0.12 - Conectado a BD :kt_anno2025 en " + s.ServidorBD);
    EXPECT_TRUE(main.findChild<QAction*>("CambiaBDAnnoAnterior")->isChecked());
    EXPECT_TRUE(main.findChild<QAction*>("CambiaBDAnnoActual")->isEnabled());

    // There is no database for 2024: the user gives up retrying and the program stays on 2025.
    auto antes = common::ConexionBD;
    dialogs.expectMessage("ConectarBD")
        .expectMessage("No fue posible establecer conexión con el Servidor", Answer::Cancel)
        .expectMessageExact("No fue posible establecer conexión con la base de datos kt_anno2024");
    main.runCommand("CambiaBDAnnoAnterior");
    dialogs.verify();
    EXPECT_EQ(s.AnnoActual, "2025");
    EXPECT_EQ(s.NombreBD, "kt_anno2025");
    EXPECT_EQ(common::ConexionBD, antes);
    EXPECT_EQ(baseConectada(), "kt_anno2025");
    EXPECT_EQ(common::reportDataSource()->database, "kt_anno2025");
    EXPECT_EQ(main.userLabel()->text(), "Ana Pérez - Año 2025");

    dialogs.expectMessageExact("La conexión con la base de datos kt_anno se ha establecido satisfactoriamente");
    main.runCommand("CambiaBDAnnoActual");
    dialogs.verify();
    EXPECT_EQ(s.AnnoActual, "2026");
    EXPECT_EQ(s.NombreBD, "kt_anno");
    EXPECT_EQ(baseConectada(), "kt_anno");
    EXPECT_EQ(s.PrivilegiosUsuario, "1");
    // The test still holds a reference, so the connection cannot have closed by its last owner
    // letting go: the change of year has to close it explicitly.
    EXPECT_FALSE(antes->isOpen());  // the connection it left is closed
    EXPECT_TRUE(main.findChild<QAction*>("CambiaBDAnnoActual")->isChecked());
    // Back on the working year there is nothing to return to, so the entry is ticked and greyed,
    // while on 2025 it was enabled.
    EXPECT_FALSE(main.findChild<QAction*>("CambiaBDAnnoActual")->isEnabled());
}

// The database name is the one kept in the INI file followed by the year before the working one:
// with 2026, "Kalmeo" gives Kalmeo2025, which does not exist here, and "kt_comp" gives
// kt_comp2025, which this test creates.
TEST_F(AnnoTest, CommitmentReportsReadThePreviousYearThroughTheirOwnConnection)
{
    test::TestDatabase compromisos{{"common"}, "kt_comp2025"};
    const QString ini = platform::systemFilePath("KALMEO.INI");
    auto& s = common::loginState();
    const QString servidor = s.ServidorBD;

    // No server in the INI file: it is asked once and kept, with the default database name.
    dialogs.expectInput(servidor)
        .expectMessage("ConectarBD")
        .expectMessage("No fue posible establecer conexión con el Servidor", Answer::Cancel)
        .expectMessageExact("No fue posible establecer conexión con la base de datos Kalmeo2025\r del año escolar anterior");
    main.runCommand("AbreCompromisoApoderados");
    dialogs.verify();
    EXPECT_EQ(dialogs.inputs().back().title, "IP Servidor");
    EXPECT_EQ(platform::readProfileString(ini, "Servidor", "IP"), servidor);
    EXPECT_EQ(platform::readProfileString(ini, "Servidor", "Base de Datos"), "Kalmeo");
    EXPECT_EQ(main.registry().find("Form_Comprom_Apo"), nullptr);

    platform::writeProfileString(ini, "Servidor", "Base de Datos", "kt_comp");
    main.runCommand("AbreCompromisoDocentes");
    EXPECT_NE(main.registry().find("Form_Comprom_Docu"), nullptr);
    EXPECT_FALSE(main.menuAction("Proc")->isEnabled());
    EXPECT_EQ(common::ConexionAnnoAnterior->scalar("SELECT DATABASE()").toString(), "kt_comp2025");
    // The main connection and the names the windows connect by stay on the working year.
    EXPECT_EQ(baseConectada(), "kt_anno");
    EXPECT_EQ(s.NombreBD, "kt_anno");
    EXPECT_EQ(s.ServidorBD, servidor);
    main.mdiArea()->closeAllSubWindows();
    // Dropped so that the null checks below mean something: if it stayed set, they could not tell
    // a refused attempt from the connection opened here.
    common::ConexionAnnoAnterior.reset();

    // What the file or the user names never reaches a connection string unchecked: a server that is
    // no host name nor address, typed or kept, and a database name beyond letters, digits and "_".
    platform::writeProfileString(ini, "Servidor", "IP", "");
    dialogs.expectInput("127.0.0.1;UID=root").expectMessage("no es válida");
    main.runCommand("AbreCompromisoApoderados");
    dialogs.verify();
    EXPECT_EQ(common::ConexionAnnoAnterior, nullptr);
    // The refused answer is not written to the file, so the server stays empty and is asked for
    // again the next time.
    EXPECT_EQ(platform::readProfileString(ini, "Servidor", "IP"), "");
    // A valid server goes back in first, so that the refusal that follows can come from the
    // database name alone.
    platform::writeProfileString(ini, "Servidor", "IP", servidor);
    platform::writeProfileString(ini, "Servidor", "Base de Datos", "kt;comp");
    dialogs.expectMessage("no es válido");
    main.runCommand("AbreCompromisoDocentes");
    dialogs.verify();
    EXPECT_EQ(common::ConexionAnnoAnterior, nullptr);  // no connection was attempted
}

// The main window over the demo data, with a second database for 2004 that this fixture creates,
// names in cfg and drops itself.
class VentanasTest : public ::testing::Test {
protected:
    VentanasTest()
    {
        db.loadDemoData();
        // The 2004 school year's database the demo campus names, beside this one (the 2004 desk
        // reads it as it opens).
        legado2004 = db.name() + QStringLiteral("_2004");
        db.connection().execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(legado2004));
        // The default database belongs to the connection, so the statements of the script, which
        // run on this same connection, land in the 2004 one from here on.
        db.connection().execute(QStringLiteral("USE `%1`").arg(legado2004));
        QFile esquema(test::sourceDir() + QStringLiteral("/db/legado2004/legado2004.sql"));
        if (esquema.open(QIODevice::ReadOnly))
            for (const QString& sentencia : test::splitStatements(QString::fromUtf8(esquema.readAll())))
                db.connection().execute(sentencia);
        // Goes back to the demo database before anything else runs. Without it the UPDATE and
        // INSERT below, and the windows sharing this connection, would work on the 2004 tables.
        db.connection().execute(QStringLiteral("USE `%1`").arg(db.name()));
        db.connection().execute("UPDATE cfg SET valor = ? WHERE param = 'BDLegado2004'", {legado2004});
        // The student evaluation window needs the user's RUT.
        db.connection().execute("INSERT INTO usuarios (aut_nombre_usuario, cargo_usu, rut_usu) "
                                "VALUES ('admin', 'ADMINISTRADOR-#ADM#', '11111111-1')");
        auto& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = "admin";
        s.CargoUsuario = "#ADM#";
        s.AnnoActual = s.AnnoCfg = "2026";
        common::ConexionBD = db.shared();
        menu::modos() = menu::Modos{};
        instalaComandosSueltos(main, nullptr);
        main.show();
    }
    ~VentanasTest() override
    {
        cierraVentanas(main);
        menu::modos() = menu::Modos{};
        common::ConexionBD.reset();
        // The reset above released just the global share; the fixture's own connection still works
        // and can drop the extra database.
        db.connection().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(legado2004));
    }

    test::TestDatabase db;
    QString legado2004;
    test::ScriptedDialogs dialogs;
    Form_main main;
};

// Walks the whole command table, so a new row is covered without touching this test. Closing the
// windows at the end of a round gives the next one an empty registry and enabled menus.
TEST_F(VentanasTest, EachWindowCommandSetsItsModeAndOpensItsWindow)
{
    for (const ComandoVentana& c : comandosVentana()) {
        SCOPED_TRACE(c.comando.toStdString());
        main.runCommand(c.comando);
        QMdiSubWindow* ventana = main.registry().find(c.ventana);
        ASSERT_NE(ventana, nullptr);
        // An empty mode means the command sets none. Otherwise slot() leads from the mode's name
        // to the variable that must now hold the row's value; a placeholder window also reports
        // the mode it was opened in, which real windows are not asked for.
        if (!c.modo.isEmpty()) {
            EXPECT_EQ(*menu::modos().slot(c.modo), c.valor);
            if (auto* placeholder = qobject_cast<PlaceholderWindow*>(ventana->widget())) {
                EXPECT_EQ(placeholder->mode(), c.valor);
            }
        }
        if (c.menusOff) {
            EXPECT_FALSE(main.menuAction("Proc")->isEnabled());
        }
        cierraVentanas(main);
        EXPECT_TRUE(main.menuAction("Proc")->isEnabled());
    }
}

TEST_F(VentanasTest, AnEntryOfTheToolsMenuOpensItsWindowInItsMode)
{
    QMenu* ventanas = main.findChild<QMenu*>("Herramientas_Ventanas");
    ASSERT_NE(ventanas, nullptr);
    QAction* comunas = nullptr;
    for (QAction* grupo : ventanas->actions())
        if (grupo->menu()->title() == "Tablas del colegio")
            for (QAction* a : grupo->menu()->actions())
                if (a->text() == "Comunas")
                    comunas = a;
    ASSERT_NE(comunas, nullptr);
    comunas->trigger();
    EXPECT_NE(main.registry().find("Form_man_tab"), nullptr);
    EXPECT_EQ(menu::modos().ModoFormulario, "com");
}

// The role comes from the user's row and not from the login state, whose CargoUsuario stays
// "#ADM#" throughout while the results differ. The cases also pin that the case of the letters
// counts ("docente" is refused), that the suffix "#PJE#" shuts a teacher out, and that QRH001 and
// QRB001 refuse even roles accepted elsewhere.
TEST_F(VentanasTest, WorkshopGradesOpenForTeachersAndAdministratorsOutsideTwoCampuses)
{
    struct Caso {
        const char* campus;
        const char* cargo;
        bool abre;
    };
    const Caso casos[] = {
        {"QRA001", "DOCENTE", true},         {"QRA001", "DIRECTORA-#ADM#", true},
        {"QRA001", "DOCENTE-#PJE#", false},  {"QRA001", "docente", false},
        {"QRH001", "DIRECTORA-#ADM#", false}, {"QRB001", "DOCENTE", false},
    };
    db.connection().execute("INSERT INTO usuarios (aut_nombre_usuario, cargo_usu) VALUES ('PROFE', '')");
    common::loginState().UsuarioActual = "PROFE";
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campus) + " " + c.cargo);
        db.connection().execute("UPDATE cfg SET valor = ? WHERE param = 'CODVQ'", {c.campus});
        db.connection().execute("UPDATE usuarios SET cargo_usu = ? WHERE aut_nombre_usuario = 'PROFE'", {c.cargo});
        main.runCommand("AbreNotasTalleres");
        EXPECT_EQ(main.registry().find("Form_Notas_Talleres") != nullptr, c.abre);
        cierraVentanas(main);
    }
}

// Under "Herramientas" the workshop grades open as the Procesos item opens them, on the demo's
// campus too, which the command AbreNotasTalleres leaves out.
TEST_F(VentanasTest, TheToolsEntryOfTheWorkshopGradesOpensTheirWindow)
{
    QMenu* ventanas = main.findChild<QMenu*>("Herramientas_Ventanas");
    ASSERT_NE(ventanas, nullptr);
    QAction* talleres = nullptr;
    // The group is matched by the start of its title because one too long for the screen is split
    // and numbered, as in "Académico (1)".
    for (QAction* grupo : ventanas->actions())
        if (grupo->menu() && grupo->menu()->title().startsWith("Académico"))
            for (QAction* a : grupo->menu()->actions())
                if (a->text() == "Notas de los Talleres")
                    talleres = a;
    ASSERT_NE(talleres, nullptr);
    // The first two campuses are the ones where the command refuses to open the window, so they
    // show that this entry does not go through that rule.
    for (const char* campus : {"QRB001", "QRH001", "QRA001"}) {
        SCOPED_TRACE(campus);
        db.connection().execute("UPDATE cfg SET valor = ? WHERE param = 'CODVQ'", {campus});
        talleres->trigger();
        EXPECT_NE(main.registry().find("Form_Notas_Talleres"), nullptr);
        cierraVentanas(main);
    }
}

// The folder name is "Rech" plus the working year, under the folder that KALMEO_UNIDAD_C names.
// The second round finds the folder already there and must still return the same path and open the
// window.
TEST_F(VentanasTest, TheStudentRegistryFolderIsMadeOnceAndTheWindowOpensEachTime)
{
    QTemporaryDir unidad;
    const QByteArray antes = qgetenv("KALMEO_UNIDAD_C");
    qputenv("KALMEO_UNIDAD_C", unidad.path().toLocal8Bit());
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(AbreRegistroEstudiantes(main), unidad.filePath("Rech2026"));
        EXPECT_TRUE(QFileInfo(unidad.filePath("Rech2026")).isDir());
        EXPECT_NE(main.registry().find("Form_Rech"), nullptr);
        cierraVentanas(main);
    }
    qputenv("KALMEO_UNIDAD_C", antes);
}

// Every entry under the menu, with the titles of the submenus that lead to it.
void entradas(QMenu* menu, const QString& camino, QList<std::pair<QString, QAction*>>& todas)
{
    // Goes depth first, so entries come out in menu order. The path grows by one title per level
    // and leaves out the starting menu: called with an empty path on Herramientas, Comunas is
    // listed under " > Ventanas > Tablas del colegio".
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            entradas(a->menu(), camino + QStringLiteral(" > ") + a->menu()->title(), todas);
        else
            todas.append({camino, a});
    }
}

// One column, no taller than the screen the menu opens on.
void esperaQueQuepa(QMenu* menu)
{
    SCOPED_TRACE(menu->title().toStdString());
    const QList<QAction*> acciones = menu->actions();
    ASSERT_FALSE(acciones.isEmpty());
    // The available height leaves out panels and task bars. A QMenu that runs out of height may
    // wrap into further columns, so height alone proves little; entries sharing the x of the first
    // one show there is a single column.
    const int alto = menu->screen()->availableGeometry().height();
    EXPECT_LE(menu->sizeHint().height(), alto);
    for (QAction* a : acciones)
        EXPECT_EQ(menu->actionGeometry(a).x(), menu->actionGeometry(acciones.first()).x()) << a->text().toStdString();
}

TEST(HerramientasTest, WindowsAreListedByTheirCaptionsInGroupsThatFitTheScreen)
{
    // Without a fixture, the login state is saved here and put back at the end. The inner block
    // destroys the window first, while the state it was built with still stands.
    common::LoginState anterior = common::loginState();
    common::loginState().CargoUsuario = "#ADM#";
    {
        Form_main main;
        instalaComandosSueltos(main, nullptr);
        QMenu* herramientas = main.findChild<QMenu*>("Herramientas");
        ASSERT_NE(herramientas, nullptr);
        QList<std::pair<QString, QAction*>> todas;
        entradas(herramientas, QString(), todas);
        QStringList leidas;
        // Recognises internal names showing through as captions: an underscore anywhere, or a
        // leading "Form" or "Frm" followed by a capital or an underscore. "FormCertAnual" matches,
        // while a caption such as "Formulario" does not, since a small letter follows.
        static const QRegularExpression interno(QStringLiteral("_|^(Form|form|FORM|Frm|frm)[A-Z_]"));
        for (const auto& [camino, accion] : todas) {
            const QString texto = accion->text();
            // A group cut to fit the screen reads as the group it is part of.
            static const QRegularExpression parte(QStringLiteral(" \\(\\d+\\)( >|$)"));
            // Only the path is rewritten, before the caption is added, so a number in brackets
            // within a caption survives. " > Ventanas > Finanzas (2)" becomes " > Ventanas >
            // Finanzas"; the captured " >" is put back when the number is not at the end.
            leidas << QString(camino).replace(parte, QStringLiteral("\\1")) + QStringLiteral(" > ") + texto;
            EXPECT_FALSE(texto.contains(interno)) << texto.toStdString();
            EXPECT_FALSE(WindowRegistry::knownWindows().contains(texto)) << texto.toStdString();
        }
        const char* const esperadas[] = {
            " > Ventanas > Usuarios y sistema > Perfiles y Usuarios",
            " > Ventanas > Usuarios y sistema > Historico de eventos",
            " > Ventanas > Usuarios y sistema > Acerca de Kalmeo",
            " > Ventanas > Tablas del colegio > Creación de Colegio",
            " > Ventanas > Tablas del colegio > Comunas",
            " > Ventanas > Tablas del colegio > Tipos de Deuda",
            " > Ventanas > Tablas del colegio > Vacantes por Nivel",
            " > Ventanas > Tablas del colegio > Datos de las Unidades Educativas",
            " > Ventanas > Admisión y matrícula > Registro de estudiantes de Chile",
            " > Ventanas > Admisión y matrícula > Cartolas de Cursos: Entrega de Rifas",
            " > Ventanas > Académico > Actas Finales",
            " > Ventanas > Académico > Comparativo de Profesores",
            " > Ventanas > Finanzas > Control de Descuentos",
            " > Ventanas > Finanzas > Consulta e Ingresos de Pago año 2004",
            " > Compromisos del año anterior > Compromiso Docente",
            " > Consultas > Alumnos",
            " > Consultas > Calculadora",
        };
        for (const char* esperada : esperadas)
            EXPECT_TRUE(leidas.contains(QString::fromUtf8(esperada))) << esperada;

        // Every window command is offered, under Ventanas, and every group there fits the screen.
        QMenu* ventanas = main.findChild<QMenu*>("Herramientas_Ventanas");
        ASSERT_NE(ventanas, nullptr);
        for (const ComandoVentana& c : comandosVentana()) {
            // The action's object name is the command itself, and its parent is the submenu it
            // sits in, which is how the group's title is reached below.
            QAction* accion = main.findChild<QAction*>(c.comando);
            ASSERT_NE(accion, nullptr) << c.comando.toStdString();
            // A group longer than the screen is cut into "Finanzas (1)", "Finanzas (2)"…
            const QString titulo = qobject_cast<QMenu*>(accion->parent())->title();
            EXPECT_TRUE(titulo == c.grupo || titulo.startsWith(c.grupo + QStringLiteral(" ("))) << titulo.toStdString();
        }
        for (QAction* grupo : ventanas->actions()) {
            ASSERT_NE(grupo->menu(), nullptr) << grupo->text().toStdString();
            esperaQueQuepa(grupo->menu());
        }
    }
    common::loginState() = anterior;
}

TEST(HerramientasTest, AGroupTooLongForTheScreenIsCutIntoPartsThatEachFit)
{
    common::LoginState anterior = common::loginState();
    common::loginState().CargoUsuario = "#ADM#";
    {
        Form_main main;
        // Enough entries to overflow a screen. They are registered before the commands are
        // installed, because the menu is built during that call.
        constexpr int kVentanas = 90;
        for (int i = 0; i < kVentanas; ++i)
            main.registry().registerToolWindow(
                {"Pruebas", QStringLiteral("Ventana de prueba %1").arg(i), QStringLiteral("Form_Prueba_%1").arg(i), {}});
        instalaComandosSueltos(main, nullptr);
        QMenu* ventanas = main.findChild<QMenu*>("Herramientas_Ventanas");
        ASSERT_NE(ventanas, nullptr);
        QStringList partes;
        int encontradas = 0;
        for (QAction* grupo : ventanas->actions()) {
            if (!grupo->menu()->title().startsWith("Pruebas"))
                continue;
            partes << grupo->menu()->title();
            esperaQueQuepa(grupo->menu());
            // The counter runs on from one part to the next, so the names must continue in order
            // across the cut. Together with the total below, this shows that no entry was lost,
            // repeated or moved.
            for (QAction* a : grupo->menu()->actions())
                EXPECT_EQ(a->objectName(), QStringLiteral("Herramienta_Form_Prueba_%1").arg(encontradas++));
        }
        EXPECT_EQ(encontradas, kVentanas);
        // The number of parts depends on the screen's height, so the test asks for at least two
        // and then checks that they are numbered from 1 without gaps.
        ASSERT_GE(partes.size(), 2);
        for (qsizetype i = 0; i < partes.size(); ++i)
            EXPECT_EQ(partes[i], QStringLiteral("Pruebas (%1)").arg(i + 1));
    }
    common::loginState() = anterior;
}

TEST(HerramientasTest, AWindowAnAreaOffersOpensFromItsGroupWithItsMode)
{
    common::LoginState anterior = common::loginState();
    common::loginState().CargoUsuario = "#ADM#";
    {
        Form_main main;
        QString modoRecibido;
        // The factory notes the mode it is handed, which shows that the "b" of the menu entry
        // travels through the registry as far as the window being made.
        main.registry().registerWindow("Form_Prueba_Herramienta", [&](const OpenContext& c) {
            modoRecibido = c.mode;
            auto* w = new QWidget;
            w->setWindowTitle("Ventana de prueba");
            return w;
        });
        main.registry().registerToolWindow({"Pruebas", "Ventana de prueba", "Form_Prueba_Herramienta", "b"});
        instalaComandosSueltos(main, nullptr);

        // The object name is built from the window's name and its mode, which keeps apart entries
        // that open one window in different modes; with an empty mode there is no suffix.
        QAction* accion = main.findChild<QAction*>("Herramienta_Form_Prueba_Herramienta_b");
        ASSERT_NE(accion, nullptr);
        EXPECT_EQ(accion->text(), "Ventana de prueba");
        auto* grupo = qobject_cast<QMenu*>(accion->parent());
        ASSERT_NE(grupo, nullptr);
        EXPECT_EQ(grupo->title(), "Pruebas");
        accion->trigger();
        EXPECT_NE(main.registry().find("Form_Prueba_Herramienta"), nullptr);
        EXPECT_EQ(modoRecibido, "b");
        cierraVentanas(main);
    }
    common::loginState() = anterior;
}

// An entry can carry a condition of its own as its last field. It then shows for users who meet
// it, whatever their role, and for administrators even when they do not; entries without a
// condition are for administrators.
TEST(HerramientasTest, AnEntryWithAPrivilegeIsTheOneThingItsUsersSee)
{
    common::LoginState anterior = common::loginState();
    common::loginState().CargoUsuario = "#ADM#";
    {
        Form_main main;
        bool admitido = false;
        main.registry().registerWindow("Form_Prueba_Privilegio", [](const OpenContext&) { return new QWidget; });
        // The condition captures the flag by reference, so changing it later alters the answer
        // without registering the entry again.
        main.registry().registerToolWindow({"Pruebas", "Con privilegio", "Form_Prueba_Privilegio", {}, [&] { return admitido; }});
        main.registry().registerWindow("Form_Prueba_Solo_Admin", [](const OpenContext&) { return new QWidget; });
        main.registry().registerToolWindow({"Pruebas", "Solo administradores", "Form_Prueba_Solo_Admin", {}});
        instalaComandosSueltos(main, nullptr);
        QAction* herramientas = main.findChild<QAction*>("Herramientas_menu");
        QAction* conPrivilegio = main.findChild<QAction*>("Herramienta_Form_Prueba_Privilegio");
        QAction* soloAdmin = main.findChild<QAction*>("Herramienta_Form_Prueba_Solo_Admin");
        QAction* revision = main.findChild<QAction*>("ProcesoEnRevision");
        ASSERT_TRUE(herramientas && conPrivilegio && soloAdmin && revision);

        // Visibility is worked out as the window shows. Hiding it afterwards makes the next show()
        // a real one, so the following user is evaluated afresh; the isVisible() of an action does
        // not depend on the window being on screen.
        const auto comoUsuario = [&](const char* cargo, bool privilegio) {
            common::loginState().CargoUsuario = cargo;
            admitido = privilegio;
            main.show();
            main.hide();
        };
        comoUsuario("#ADM#", false);
        EXPECT_TRUE(herramientas->isVisible());
        EXPECT_TRUE(conPrivilegio->isVisible());
        EXPECT_TRUE(soloAdmin->isVisible());
        EXPECT_TRUE(revision->isVisible());

        comoUsuario("#FIN#", true);
        EXPECT_TRUE(herramientas->isVisible());
        EXPECT_TRUE(conPrivilegio->isVisible());
        // The submenu that holds the entry has to be visible too, or the user could not reach it.
        EXPECT_TRUE(qobject_cast<QMenu*>(conPrivilegio->parent())->menuAction()->isVisible());
        EXPECT_FALSE(soloAdmin->isVisible());
        EXPECT_FALSE(revision->isVisible());

        // With neither role nor privilege there is no entry left to offer, so the whole menu
        // disappears instead of opening empty.
        comoUsuario("#FIN#", false);
        EXPECT_FALSE(herramientas->isVisible());

        // The next administrator sees everything again.
        comoUsuario("#ADM#", false);
        EXPECT_TRUE(soloAdmin->isVisible());
        EXPECT_TRUE(revision->isVisible());
        cierraVentanas(main);
    }
    common::loginState() = anterior;
}

}  // namespace
}  // namespace kalmeo::shell
