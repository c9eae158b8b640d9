/*
 * Follows the main window from its load to its shutdown, together with the progress, alert,
 * release-notes and lock windows it hosts. The database tests write their rows through cn(), while
 * common::ConexionBD is the program's own connection, which a shutdown leaves null. Timer slots
 * are called by hand, so a countdown or a poll costs no real seconds. Whatever depends on the
 * close runs inside enElBucle, because the program ends only once control is back in the outermost
 * event loop; there a counter takes the place of the real end and stops the loop.
 */
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/archivo_log.h"
#include "common/ui/form_progress.h"
#include "common/ui/window_opener.h"
#include "platform/database.h"
#include "platform/paths.h"
#include "platform/ui/grid.h"
#include "platform/values.h"
#include "shell/lifecycle_fixture.h"
#include "shell/ui/alert_poll.h"
#include "shell/ui/comandos_sueltos.h"
#include "shell/ui/form_alerta.h"
#include "shell/ui/form_main.h"
#include "shell/ui/form_sugerencias.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace kalmeo;
using kalmeo::shell::Form_main;
using kalmeo::test::ScriptedDialogs;
using kalmeo::test::TestDatabase;

namespace {

// Lets closed windows go: the frame of an MDI window follows its content a step later.
void flush()
{
    // Handling one event can post another, such as a frame's deletion after its content's, so a
    // single pass could leave some behind.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        // Deferred deletions are asked for by type: outside a running event loop, the general pass
        // above leaves them queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// --- Progress window ----------------------------------------------------------------------------

TEST(FormProgress, AnOperationShowsItsWorkAndPercentageInsideTheMainWindowThenClosesIt)
{
    Form_main main;
    {
        // The run's lifetime is the window's: the end of this block closes it, which is why the
        // checks for its absence come after the brace. Two steps of the four announced here make
        // 50%.
        common::ProgressRun progreso("Guardando ...", 4);
        QMdiSubWindow* ventana = main.registry().find("Form_Progress");
        ASSERT_NE(ventana, nullptr);
        EXPECT_TRUE(ventana->isVisibleTo(&main));
        auto& w = progreso.window();
        EXPECT_EQ(ventana->widget(), &w);
        EXPECT_EQ(w.findChild<QLabel*>("Label1")->text(), "Guardando ...");
        auto* barra = w.findChild<QProgressBar*>("ProgBar1");
        ASSERT_NE(barra, nullptr);
        EXPECT_EQ(w.percentText(), "0%");
        progreso.paso(2);
        EXPECT_EQ(barra->text(), "50%");
        // A step past the end shows a full bar rather than being dropped.
        progreso.paso(7);
        EXPECT_EQ(w.percentText(), "100%");
    }
    flush();
    EXPECT_EQ(main.registry().find("Form_Progress"), nullptr);
    EXPECT_EQ(common::openProgress(), nullptr);

    // A failing operation closes it too; an operation of no steps shows 0 %, not a busy bar.
    try {
        // A total of 0 is kept as a maximum of 1. A QProgressBar whose minimum and maximum are
        // both 0 turns into a busy indicator, whereas 0 of 1 reads as 0%.
        common::ProgressRun progreso("Cargando ...", 0);
        EXPECT_EQ(progreso.window().maximum(), 1);
        EXPECT_EQ(progreso.window().percentText(), "0%");
        // Unwinding destroys progreso before the handler is entered, so the window has to close
        // through the destructor and not through a last step.
        throw std::runtime_error("falla");
    } catch (const std::runtime_error&) {
    }
    flush();
    EXPECT_EQ(main.registry().find("Form_Progress"), nullptr);
}

// The window that ran the operation is in front again once it is over: closing the progress window
// left the work area to bring forward the window opened first (a bills list printing over the bills
// window went behind it).
TEST(FormProgress, TheWindowThatRanTheOperationStaysInFrontAfterIt)
{
    Form_main main;
    main.show();
    QMdiSubWindow* primera = main.mdiArea()->addSubWindow(new QWidget);
    QMdiSubWindow* segunda = main.mdiArea()->addSubWindow(new QWidget);
    primera->show();
    segunda->show();
    // Activated explicitly, so that the state to be restored is known before the progress window
    // takes the front.
    main.mdiArea()->setActiveSubWindow(segunda);
    ASSERT_EQ(main.mdiArea()->activeSubWindow(), segunda);
    {
        common::ProgressRun progreso("Imprimiendo Letras ...", 3);
        progreso.paso(3);
    }
    flush();
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), segunda);
    // StackingOrder lists windows from the bottom up, so the last one is on top. Being active and
    // being on top are separate facts in an MDI area, hence the two checks.
    EXPECT_EQ(main.mdiArea()->subWindowList(QMdiArea::StackingOrder).constLast(), segunda) << "on top";
}

// No Form_main exists in this test, so there is no work area to hold the window. The label is set
// before the show, and both calls must reach the same form.
TEST(FormProgress, WithoutAMainWindowItIsAWindowOfItsOwn)
{
    common::formProgress().setLabel("Generando Detalles");
    common::showProgress();
    // A QPointer turns null when its object is destroyed, so the last check proves that the window
    // was deleted and not merely hidden.
    QPointer<common::Form_Progress> w = common::openProgress();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    common::closeProgress();
    flush();
    EXPECT_EQ(w, nullptr);
}

// --- Database fixture -------------------------------------------------------------------------

class LifecycleDb : public test::BaseLifecycle {
protected:
    ScriptedDialogs sinCajas;  // a box nobody expected fails the test instead of waiting
};

// --- The version check ------------------------------------------------------------------------

TEST_F(LifecycleDb, VersionNoticeAndTheInstalProItCreates)
{
    cn().execute("INSERT INTO instalacion (num_instal) VALUES ('57')");
    // The expected box is planned on a local script; the fixture's sinCajas keeps nothing planned.
    ScriptedDialogs dialogs;
    dialogs.expectMessageExact("Se encuentra disponible una nueva versión de Kalmeo.\r\n"
                               "Por favor cierre Kalmeo y abralo nuevamente para actualizar esta versión.");
    shell::VerificaActualizacion();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Hay una nueva actualización disponible");
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Information);

    // The check leaves a file with a bare line break in it, not the 57 announced by the database.
    QFile f(instalPro());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\r\n"));
}

// --- Alert window -----------------------------------------------------------------------------

TEST_F(LifecycleDb, AlertWindowCountsDownThenBlinksTheClosingText)
{
    // One row is switched off and two are switched on; the window must pass over 'Antigua' and
    // keep to 'Mantención', never reaching 'Segunda'.
    cn().execute("INSERT INTO alerta (mostrar, titulo, descripcion) VALUES (0, 'Antigua', 'no'), "
                 "(1, 'Mantención', 'El sistema se cerrará'), (1, 'Segunda', 'no')");
    shell::Form_Alerta alerta;
    alerta.show();
    auto* Label1 = alerta.findChild<QLabel*>("Label1");
    auto* lblTipText = alerta.findChild<QLabel*>("lblTipText");
    auto* Label4 = alerta.findChild<QLabel*>("Label4");
    auto* Picture1 = alerta.findChild<QWidget*>("Picture1");
    ASSERT_TRUE(Label1 && lblTipText && Label4 && Picture1);
    EXPECT_EQ(alerta.windowTitle(), "ALERTA KALMEO");
    EXPECT_EQ(Label1->text(), "Mantención");
    EXPECT_EQ(lblTipText->text(), "El sistema se cerrará");
    EXPECT_EQ(alerta.findChild<QLabel*>("Label3")->text(), "00 :");
    EXPECT_EQ(alerta.findChild<QLabel*>("Label2")->text(), "00 :");
    EXPECT_EQ(Picture1->palette().color(QPalette::Window), QColor(255, 255, 192));
    // One tick a second makes the countdown last about a minute. The test calls the slot itself,
    // so it doesn't wait for this timer.
    EXPECT_EQ(alerta.findChild<QTimer*>("Timer1")->interval(), 1000);

    // The starting "59" is read before the first tick. With 59 ticks after it the list has 60
    // entries and ends at "00".
    QStringList vistos{Label4->text()};
    for (int i = 0; i < 59; ++i) {
        alerta.Timer1_Timer();
        vistos << Label4->text();
    }
    // The two loops give 50 values from 59 to 10 and 10 values from 09 to 00, the same 60 as
    // above. Values below ten keep a leading zero.
    QStringList esperados;
    for (int n = 59; n >= 10; --n)
        esperados << QString::number(n);
    for (int n = 9; n >= 0; --n)
        esperados << "0" + QString::number(n);
    EXPECT_EQ(vistos, esperados);
    // Arriving at "00" changes nothing else yet; the closing text needs one more tick.
    EXPECT_EQ(Label1->text(), "Mantención");
    EXPECT_FALSE(lblTipText->isHidden());

    // "&Siguiente" has no action: it leaves the countdown and the alert alone.
    alerta.findChild<QPushButton*>("cmdNextTip")->click();
    EXPECT_EQ(Label4->text(), "00");
    EXPECT_EQ(Label1->text(), "Mantención");

    // Past "00" the ticks alternate: the first hides both labels, the second shows them again. The
    // counter stays at "00" and doesn't go below it.
    const bool ocultos[] = {true, false, true, false};
    for (bool oculto : ocultos) {
        alerta.Timer1_Timer();
        EXPECT_EQ(Label1->text(), "ALERTA! KALMEO ESTÁ CERRÁNDOSE");
        EXPECT_EQ(Label4->text(), "00");
        // isHidden() reads the label's own flag, so the answer doesn't depend on whether its
        // parents are on the screen.
        EXPECT_EQ(lblTipText->isHidden(), oculto);
        EXPECT_EQ(Label1->isHidden(), oculto);
    }
    for (QWidget* w : {Picture1, static_cast<QWidget*>(Label1), static_cast<QWidget*>(lblTipText)})
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(255, 128, 128)) << w->objectName().toStdString();
}

// Covers two ways of having no alert, a table whose one row is switched off and no connection at
// all. The constructor must survive both and leave the texts empty.
TEST_F(LifecycleDb, AlertWindowWithoutAnAlertSetOrDatabaseShowsEmptyTexts)
{
    cn().execute("INSERT INTO alerta (mostrar, titulo, descripcion) VALUES (0, 'Antigua', 'no')");
    {
        shell::Form_Alerta alerta;
        EXPECT_EQ(alerta.findChild<QLabel*>("Label1")->text(), "");
        EXPECT_EQ(alerta.findChild<QLabel*>("lblTipText")->text(), "");
    }
    // The first window is already gone by its block's end, so the second one is built with no
    // connection from the start.
    common::ConexionBD.reset();
    shell::Form_Alerta alerta;
    EXPECT_EQ(alerta.findChild<QLabel*>("Label1")->text(), "");
}

// --- Release notes ----------------------------------------------------------------------------

TEST_F(LifecycleDb, ReleaseNotesRunFromTheNewestDownAndRoundAgain)
{
    // The gap at id 3 tells stepping by number from stepping by row: a walk over the existing rows
    // would go from 4 straight to 2.
    cn().execute("INSERT INTO actualizacion (id, titulo, descripcion) VALUES (1, 'Uno', 'u'), (2, 'Dos', 'd'), "
                 "(4, 'Cuatro', 'c')");
    shell::Form_sugerencias notas;
    EXPECT_EQ(notas.windowTitle(), "Actualización Kalmeo");
    auto* Label1 = notas.findChild<QLabel*>("Label1");
    auto* lblTipText = notas.findChild<QLabel*>("lblTipText");
    auto* siguiente = notas.findChild<QPushButton*>("cmdNextTip");
    ASSERT_TRUE(Label1 && lblTipText && siguiente);
    EXPECT_EQ(siguiente->text(), "&Siguiente");

    // The window opens on the newest note, so the first entry is read before any click. Five
    // clicks then go 3, 2, 1, round to 4, and 3 again.
    QStringList vistos{Label1->text() + "/" + lblTipText->text()};
    for (int i = 0; i < 5; ++i) {
        siguiente->click();
        vistos << Label1->text() + "/" + lblTipText->text();
    }
    // The missing id 3 reads as an empty note; after id 1 the newest comes again.
    EXPECT_EQ(vistos, QStringList({"Cuatro/c", "/", "Dos/d", "Uno/u", "Cuatro/c", "/"}));
}

// --- The main window's load -------------------------------------------------------------------

TEST_F(LifecycleDb, LoadRunsOnceAndSetsTheWorkstationFacts)
{
    // The user's mark stands at 1 while the newest note is 2, which is what makes the load open
    // the release notes.
    cn().execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, MOSTRAR_ACTUALIZACION) VALUES "
                 "('ANA', 'Ana Pérez', 1)");
    cn().execute("INSERT INTO actualizacion (id, titulo, descripcion) VALUES (1, 'a', 'x'), (2, 'b', 'y')");
    platform::setSeparators('.', ',');
    common::resetLogFile();

    Form_main main;
    // Created before cargar(), because the load finds the button by its object name when it hands
    // out the tooltips. The window owns it as its parent.
    auto* boton = new QPushButton(&main);
    boton->setObjectName("btn_acd_fichaalu");
    main.cargar();

    EXPECT_TRUE(main.cargado());
    QMdiSubWindow* notas = main.registry().find("Form_sugerencias");
    ASSERT_NE(notas, nullptr);
    main.show();
    // A twip is 1/1440 of an inch, so at 96 dpi the 6045 by 3360 twips come to 403 by 224 pixels.
    // The window's own dpi is used, so the check holds on other screens too.
    EXPECT_EQ(notas->size(), QSize(platform::FlexGrid::twipsToPixels(6045, notas->logicalDpiX()),
                                   platform::FlexGrid::twipsToPixels(3360, notas->logicalDpiY())));
    // Opening the notes moves the mark from 1 to 2, so the same notes don't count as new next
    // time.
    EXPECT_EQ(cn().scalar("SELECT MOSTRAR_ACTUALIZACION FROM usuarios").toInt(), 2);
    EXPECT_EQ(boton->toolTip(), "Ficha de Alumno");
    EXPECT_EQ(platform::decimalSeparator(), ',');
    EXPECT_EQ(platform::thousandsSeparator(), '.');
    const auto& s = common::loginState();
    EXPECT_FALSE(s.IPLocal.isEmpty());
    EXPECT_FALSE(s.NombrePC.isEmpty());
    EXPECT_EQ(common::logFilePath(), platform::programFolder() + "Kalmeo-Info.log");
    QLabel* etiqueta = main.findChild<QLabel*>("lbl_nom_com_usu_ses");
    ASSERT_NE(etiqueta, nullptr);
    // The load joins the full name and the year; setUserLabel further down replaces the whole
    // text, year included.
    EXPECT_EQ(etiqueta->text(), "Ana Pérez - Año 2026");
    EXPECT_TRUE(main.timer1()->isActive());
    // With a tick every 15 seconds, the ninth alert tick, which ends the program, comes eight
    // intervals or 120 seconds after the one that opens the alert.
    EXPECT_EQ(main.timer1()->interval(), 15000);

    // The login then puts the full name alone; later logins find the window loaded and no
    // release-notes check runs.
    main.setUserLabel("Ana Pérez");
    EXPECT_EQ(etiqueta->text(), "Ana Pérez");
    main.registry().find("Form_sugerencias")->close();
    flush();
    // Note 3 is newer than the mark of 2, so a check run again at this login would reopen the
    // window and move the mark to 3. Closing the old window first makes a reopened one visible to
    // the test.
    cn().execute("INSERT INTO actualizacion (id, titulo, descripcion) VALUES (3, 'c', 'z')");
    common::loginState().NombreUsuario = "Otra Persona";
    main.setUserLabel("Otra Persona");
    EXPECT_EQ(main.registry().find("Form_sugerencias"), nullptr);
    EXPECT_EQ(cn().scalar("SELECT MOSTRAR_ACTUALIZACION FROM usuarios").toInt(), 2);
    EXPECT_EQ(etiqueta->text(), "Otra Persona");
}

// A load that throws must leave neither the loaded flag nor the poll timer set, because the same
// window object is loaded again once there is a connection.
TEST_F(LifecycleDb, LoadThatFailsLeavesTheWindowUnloadedForTheNextAttempt)
{
    common::ConexionBD.reset();
    Form_main main;
    EXPECT_THROW(main.cargar(), platform::DbError);
    EXPECT_FALSE(main.cargado());
    EXPECT_FALSE(main.timer1()->isActive());

    common::ConexionBD = db.shared();
    main.cargar();
    EXPECT_TRUE(main.cargado());
}

// --- The poll in the main window, and the close ------------------------------------------------

class MainPoll : public LifecycleDb {
public:
    // The base must come first, as the rows below need its database. File and table both say 57,
    // so a tick without an alert raises no version notice, which sinCajas would turn into a
    // failure.
    void SetUp() override
    {
        LifecycleDb::SetUp();
        escribeInstalPro("57\r\n");
        cn().execute("INSERT INTO instalacion (num_instal) VALUES ('57')");
        nuevaVentana();
    }
    // A loaded main window on a main connection of its own: the unload closes it.
    void nuevaVentana()
    {
        // The old window goes before the counter is cleared and the connection replaced, so
        // nothing it does while dying is counted for the new one. The fresh connection also makes
        // up for a close that left ConexionBD null.
        main.reset();
        finales = 0;
        common::ConexionBD = db.openAnother();
        main = std::make_unique<Form_main>();
        main->cargar();
        main->timer1()->stop();  // the test ticks by hand
        // Counting the ends lets a test tell one from none or two, and quitting the loop is what
        // makes enElBucle return. The callback holds this fixture, so the window must not outlive
        // it.
        main->setEndProgram([this] {
            ++finales;
            loop.quit();
        });
    }
    void TearDown() override
    {
        // The window is destroyed while the base fixture's database is still there.
        main.reset();
        LifecycleDb::TearDown();
    }

    // Without a WHERE this switches the rows already in the table; on an empty table it does
    // nothing, so a test inserts its alert first.
    void alerta(bool activa) { cn().execute("UPDATE alerta SET mostrar = ?", {activa ? 1 : 0}); }
    // The tests take up to eight alert ticks outside the loop and leave the ninth to enElBucle,
    // where the program can end.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            main->Timer1_Timer();
    }
    // Runs the program's outermost event loop with the first step in it; the loop ends with the
    // program or after the safety delay.
    void enElBucle(std::function<void()> paso)
    {
        // Queued to run once the loop is turning: a quit() that came before exec() would have no
        // effect.
        QTimer::singleShot(0, &loop, std::move(paso));
        // If the close never comes, the loop still ends after five seconds and the test fails on
        // its count instead of hanging.
        QTimer seguridad;
        seguridad.setSingleShot(true);
        QObject::connect(&seguridad, &QTimer::timeout, &loop, &QEventLoop::quit);
        seguridad.start(5000);
        loop.exec();
    }

    // Declared before main, so it is destroyed after the window whose callback refers to it.
    QEventLoop loop;
    std::unique_ptr<Form_main> main;
    int finales = 0;
};

TEST_F(MainPoll, AlertOpensOneWindowAndTheNinthTickEndsTheProgram)
{
    cn().execute("INSERT INTO alerta (mostrar, titulo, descripcion) VALUES (1, 'Cierre', 'Actualización')");
    ticks(3);
    ASSERT_EQ(main->registry().instances("Form_Alerta").size(), 1);
    QMdiSubWindow* ventana = main->registry().find("Form_Alerta");
    auto* alertaWin = qobject_cast<shell::Form_Alerta*>(ventana->widget());
    // One step of the countdown, from "59" to "58", marks this window: a poll that opened it anew
    // or restarted it would show "59" again.
    alertaWin->Timer1_Timer();
    ticks(4);
    // Left as it was: the same window, its countdown going on.
    EXPECT_EQ(main->registry().find("Form_Alerta"), ventana);
    EXPECT_EQ(alertaWin->findChild<QLabel*>("Label4")->text(), "58");
    EXPECT_EQ(main->alertPoll().ContadorAlerta(), 7);

    // "&Aceptar" closes it; the next alert tick opens it again from "59", and the count goes on.
    alertaWin->findChild<QPushButton*>("cmdOK")->click();
    flush();
    EXPECT_EQ(main->registry().find("Form_Alerta"), nullptr);
    ticks(1);
    ASSERT_NE(main->registry().widget("Form_Alerta"), nullptr);
    EXPECT_EQ(main->registry().widget("Form_Alerta")->findChild<QLabel*>("Label4")->text(), "59");
    EXPECT_EQ(main->alertPoll().ContadorAlerta(), 8);
    EXPECT_EQ(finales, 0);

    // Three, four and one ticks make eight so far; this is the ninth. The unload comes with the
    // end, so the connection is gone and the timer stopped.
    enElBucle([this] { ticks(1); });
    EXPECT_EQ(finales, 1);
    EXPECT_EQ(common::ConexionBD, nullptr);
    EXPECT_FALSE(main->timer1()->isActive());
}

TEST_F(MainPoll, TheCloseWaitsForWhatIsRunningToReturn)
{
    cn().execute("INSERT INTO alerta (mostrar, titulo, descripcion) VALUES (1, 'Cierre', '')");

    struct Case {
        const char* nombre;
        // Runs the ninth tick inside something that is still running; returns when that ends.
        std::function<void(MainPoll&)> dentro;
    };
    const Case cases[] = {
        {"a nested event loop",
         [](MainPoll& t) {
             // The tick falls inside the nested loop. The count is still 0 after that loop
             // returns, because this function is itself running in a callback of the outermost
             // loop.
             QEventLoop anidado;
             QTimer::singleShot(0, &anidado, [&t] { t.ticks(1); });
             QTimer::singleShot(150, &anidado, &QEventLoop::quit);
             anidado.exec();
             EXPECT_EQ(t.finales, 0);
         }},
        {"a modal dialog",
         [](MainPoll& t) {
             // The result of exec() is not looked at here; what matters is that the program
             // doesn't end before the code around the dialog has returned.
             QDialog dialogo;
             QTimer::singleShot(0, &dialogo, [&t] { t.ticks(1); });
             QTimer::singleShot(150, &dialogo, &QDialog::accept);
             dialogo.exec();
             EXPECT_EQ(t.finales, 0);
         }},
        {"an operation that lets events through",
         [](MainPoll& t) {
             // Here no inner loop is entered: the tick returns first, then processEvents delivers
             // whatever the close has queued. Events being delivered must not be taken for the
             // operation being over.
             t.ticks(1);
             QElapsedTimer reloj;
             reloj.start();
             while (reloj.elapsed() < 150)
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
             EXPECT_EQ(t.finales, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        // The previous case ended with its window unloaded, so each case needs a new one, with its
        // poll and its count of ends starting from zero.
        nuevaVentana();
        alerta(true);
        ticks(8);
        // Set after the case returns, it shows that the interrupted work ran to its end and was
        // not abandoned by the quit.
        bool volvio = false;
        enElBucle([&] {
            c.dentro(*this);
            volvio = true;
        });
        EXPECT_TRUE(volvio);
        EXPECT_EQ(finales, 1);
    }
}

TEST_F(MainPoll, TheCloseWaitsForAnOpenTransaction)
{
    cn().execute("INSERT INTO alerta (mostrar, titulo, descripcion) VALUES (1, 'Cierre', '')");
    ticks(8);
    // Kept outside the callback, which returns long before the 150 ms timer that commits. From
    // then on the open transaction alone holds the close back.
    std::unique_ptr<platform::Transaction> transaccion;
    bool terminada = false;
    enElBucle([&] {
        transaccion = std::make_unique<platform::Transaction>(*common::ConexionBD);
        ticks(1);
        QTimer::singleShot(150, &loop, [&] {
            EXPECT_EQ(finales, 0);
            transaccion->commit();
            transaccion.reset();
            terminada = true;
        });
    });
    // Had the program ended during the transaction, the loop would have quit before the timer
    // fired and this would still be false.
    EXPECT_TRUE(terminada);
    EXPECT_EQ(finales, 1);
}

TEST_F(MainPoll, TheNinthTickDismissesABoxNobodyAnswersOnceNoTransactionIsOpen)
{
    cn().execute("INSERT INTO alerta (mostrar, titulo, descripcion) VALUES (1, 'Cierre', '')");
    ticks(8);
    std::unique_ptr<platform::Transaction> transaccion;
    // Neither Accepted (1) nor Rejected (0), so an answer that was never stored can't pass for a
    // dismissal.
    int respuesta = -1;
    bool abiertaConTransaccion = false;
    enElBucle([&] {
        QDialog caja;  // left on the screen of an unattended workstation
        caja.setModal(true);
        transaccion = std::make_unique<platform::Transaction>(*common::ConexionBD);
        // Both timers fire inside caja.exec(): the ninth tick at once, the commit half a second
        // later. Nothing in the test answers the box, so exec() can return only because the close
        // dismisses it.
        QTimer::singleShot(0, &caja, [this] { ticks(1); });
        QTimer::singleShot(500, &caja, [&] {
            // While a transaction is open nothing is cut short.
            abiertaConTransaccion = caja.isVisible() && finales == 0;
            transaccion->commit();
            transaccion.reset();
        });
        respuesta = caja.exec();
    });
    EXPECT_TRUE(abiertaConTransaccion);
    EXPECT_EQ(respuesta, QDialog::Rejected) << "dismissed as if cancelled";
    EXPECT_EQ(finales, 1);
}

TEST_F(MainPoll, AnOpenAlertIsLeftAsItIsAndTheFocusWithTheUser)
{
    main->show();
    cn().execute("INSERT INTO alerta (mostrar, titulo, descripcion) VALUES (1, 'Cierre', '')");
    ticks(1);
    ASSERT_NE(main->registry().find("Form_Alerta"), nullptr);
    // Opened after the alert, it becomes the active window, as when the user goes on working
    // beside the alert.
    QMdiSubWindow* trabajo = main->registry().open("FormDecProm");
    ASSERT_EQ(main->mdiArea()->activeSubWindow(), trabajo);
    ticks(3);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), trabajo) << "the poll took the user's window away";
    EXPECT_EQ(main->registry().instances("Form_Alerta").size(), 1);
}

TEST_F(MainPoll, TheLockShowsTheAlertsCountdownOverIt)
{
    main->show();
    // The session is locked before the first alert tick, so the alert has to open with the lock
    // already in place.
    shell::Form_bloqueo* bloqueo = shell::BloqueaSesion(*main);
    cn().execute("INSERT INTO alerta (mostrar, titulo, descripcion) VALUES (1, 'Cierre', 'Actualización')");
    ticks(1);
    QWidget* alerta = bloqueo->alerta();
    ASSERT_NE(alerta, nullptr);
    EXPECT_TRUE(alerta->isVisible());
    // Being a descendant of the lock keeps the alert within it, where a window in the work area
    // would be covered.
    EXPECT_TRUE(bloqueo->isAncestorOf(alerta)) << "over the lock, not behind it";
    EXPECT_TRUE(alerta->findChild<QLabel*>("Label4")->isVisible());
    EXPECT_EQ(alerta->findChild<QLabel*>("Label1")->text(), "Cierre");
    ticks(1);
    EXPECT_EQ(bloqueo->alerta(), alerta) << "left as it is, its countdown going on";
    EXPECT_EQ(main->alertPoll().ContadorAlerta(), 2);
}

TEST_F(MainPoll, TheCloseBoxWaitsTooAndUnloads)
{
    main->show();
    enElBucle([this] {
        // close() returns with the window still on the screen: the request is noted, and the
        // unload follows once this callback has returned to the loop.
        main->close();
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(finales, 0);
    });
    EXPECT_EQ(finales, 1);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(common::ConexionBD, nullptr);
}

// A window that asks before the program quits: "Yes" quits, the alert's close asks nothing.
TEST_F(MainPoll, AQuitWithAWindowThatAsksGoesOnWhenTheUserSaysYes)
{
    // The property marks the window as one to ask about. The helper reads main when it is called,
    // so it also serves the window made by nuevaVentana() below.
    const auto abrePago = [this] {
        auto* pago = new QWidget;
        pago->setWindowTitle("Pago de Mensualidades");
        pago->setProperty(common::kPreguntaAlSalir, true);
        main->mdiArea()->addSubWindow(pago)->show();
    };
    main->show();
    abrePago();
    {
        // The block ends this script before the second half installs its own, which plans no
        // question. verify() makes sure that the question was really asked.
        test::ScriptedDialogs d;
        d.expectMessage("¿Desea salir de Kalmeo?", platform::Answer::Yes);
        enElBucle([this] { main->close(); });
        d.verify();
    }
    EXPECT_EQ(finales, 1);

    nuevaVentana();
    main->show();
    abrePago();
    cn().execute("INSERT INTO alerta (mostrar, titulo, descripcion) VALUES (1, 'Cierre', '')");
    test::ScriptedDialogs d;  // nothing planned: any box fails
    enElBucle([this] { ticks(9); });
    EXPECT_EQ(finales, 1) << "the alert closes without asking";
}

// A version notice that, like the real box, runs its own event loop while it is up; the test's
// steps run inside it.
class NoticeWithItsOwnLoop final : public platform::Dialogs {
public:
    // Installs itself as the program's dialogs and remembers the ones it replaces for the
    // destructor to restore, so such objects must go in the reverse order of their creation.
    explicit NoticeWithItsOwnLoop(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile))
    {
        previous_ = platform::setDialogs(this);
    }
    ~NoticeWithItsOwnLoop() override { platform::setDialogs(previous_); }

    // Blocks its caller as a modal box does: the steps run in a loop of its own, and the answer
    // comes back only after they finish. The title is recorded first, so even a notice raised by
    // those steps would be counted.
    platform::Answer message(const platform::MessageRequest& request) override
    {
        titles << request.title;
        QEventLoop propio;
        QTimer::singleShot(0, &propio, [this, &propio] {
            meanwhile_();
            propio.quit();
        });
        propio.exec();
        return platform::Answer::Ok;
    }
    // Input and file requests are answered with no value, since this notice expects neither.
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }

    QStringList titles;

private:
    std::function<void()> meanwhile_;
    platform::Dialogs* previous_;
};

TEST_F(MainPoll, OneVersionNoticeAtATimeWhileTheAlertCountGoesOn)
{
    // The table now says 58 and the file still 57, so the next tick without an alert raises the
    // notice. The alert row goes in switched off, for alerta(true) to turn on later.
    cn().execute("UPDATE instalacion SET num_instal = '58'");
    cn().execute("INSERT INTO alerta (mostrar, titulo, descripcion) VALUES (0, 'Cierre', '')");
    NoticeWithItsOwnLoop notice([this] {
        // Ticks without alert while the notice is up ask for no second one.
        ticks(3);
        // The alert counts meanwhile and opens its window; its ninth tick waits for the notice.
        alerta(true);
        // The three ticks before had no alert and don't count, so these nine bring the counter to
        // exactly 9.
        ticks(9);
        EXPECT_NE(main->registry().find("Form_Alerta"), nullptr);
        EXPECT_EQ(main->alertPoll().ContadorAlerta(), 9);
        // Gives a close that failed to wait for the notice the chance to show itself before the
        // count is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(finales, 0);
    });
    // This one tick raises the notice, and the other twelve run inside it. The program can end
    // only after the box has returned and this callback with it.
    enElBucle([this] { ticks(1); });
    EXPECT_EQ(notice.titles, QStringList{"Hay una nueva actualización disponible"});
    EXPECT_FALSE(main->alertPoll().avisoAbierto());
    EXPECT_EQ(finales, 1);
}

}  // namespace
