/*
 * Exercises the path from a menu item or button command to the window it opens, using a real main
 * window over a demo database. One test checks the campus dispatch table on its own; the rest
 * share a fixture that fills the global login state, shows the main window and clears most of that
 * state again. Inside a test, control goes from a triggered action or a runCommand call to the
 * window registry, and the result is read back from the registry, the MDI area, the enabled state
 * of the menus and the scripted dialogs. Expected messages are scripted before the action that
 * raises them, and windows are closed between steps so that each step starts from an empty area.
 */
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/system_folder.h"
#include "menu/campus_dispatch.h"
#include "menu/menu_tree.h"
#include "menu/modos.h"
#include "shell/ui/comandos_barras.h"
#include "shell/ui/comandos_menus.h"
#include "shell/ui/comandos_sueltos.h"
#include "shell/ui/form_main.h"
#include "shell/ui/frame_helpers.h"
#include "students/comunes_prueba.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace kalmeo::shell {
namespace {

// Closes every open window and finishes their destruction before returning. Qt holds deleteLater
// events back from a plain sendPostedEvents call when no event loop is running, so DeferredDelete
// is flushed by name. Without that, a closed window could still be alive when the next step looks
// for it, or when menus are expected to be enabled again.
void closeWindows(Form_main& main)
{
    main.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Needs no main window: it passes command and campus code straight to chooseCampusWindow. A choice
// carries either a window name or a refusal message, and both halves are checked.
TEST(CampusDispatch, ChoosesTheWindowOfEachCampus)
{
    struct Case {
        const char* command;
        const char* code;
        const char* window;
    };
    // The Fnza_9 rows fix how codes are compared: the whole string, case included and untrimmed.
    // QRA001 picks the tol window, while qra001, a leading space, a longer code starting with
    // QRA001 and an empty code all fall to the default window. The other commands pair a code that
    // has its own branch with one that takes the default, where the command has both.
    const Case cases[] = {
        {"Fnza_9", "QRA001", "Form_Pagar_Mensualidad_tol"},
        {"Fnza_9", "QRK001", "Form_Pagar_Mensualidad_quenal"},
        {"Fnza_9", "QRB001", "Form_Pagar_Mensualidad_elec"},
        {"Fnza_9", "QRJ001", "Form_Pagar_Mensualidad_elec"},
        {"Fnza_9", "QRE001", "Form_Pagar_Mensualidad"},
        {"Fnza_9", "qra001", "Form_Pagar_Mensualidad"},
        {"Fnza_9", " QRA001", "Form_Pagar_Mensualidad"},
        {"Fnza_9", "QRA001NQX", "Form_Pagar_Mensualidad"},
        {"Fnza_9", "", "Form_Pagar_Mensualidad"},
        {"Fnza_11", "QRK001", "Form_BoletasMasivo"},
        {"Fnza_11", "QRF001", "Form_BoletasMasivo_elec"},
        {"Fnza_11", "QRM001", "Form_BoletasMasivo"},
        {"fnza_emi_ntcr", "QRK001", "Form_NTCR_elec"},
        {"fnza_emi_ntcr", "QRG001", "Form_NTCR"},
        {"proc_17", "QRK001", "Form_proc_Cursos_tol"},
        {"proc_17", "QRB001", "Form_proc_Cursos"},
        {"proc_18", "QRA001", "Form_Matr_Alu_Act_Prox_Agno_tol"},
        {"proc_18", "QRH001", "Form_Matr_Alu_Act_Prox_Agno"},
        {"proc100", "QRK001", "Form_Imprimir_Contrato_Apoderado_tol"},
        {"proc100", "QRC001", "Form_Imprimir_Contrato_Apoderado"},
        {"def_for", "QRK001", "Form_pre_eval_formato_Semestre"},
        {"def_for", "QRA001", "Form_pre_eval_formato"},
        {"eva_alu_pre", "QRK001", "Form_pre_eval_evaluacion_Semestre"},
        {"eva_alu_pre", "QRA001", "Form_pre_3_eval_evaluacion"},
        {"btn_acd_evaluarcur_pb", "QRA001", "Form_pre_3_eval_evaluacion"},
        {"btn_acd_evaluarcur_pb", "QRK001", "Form_pre_eval_evaluacion_Semestre"},
        {"btn_acd_notasasignaturas", "QRC001", "Form_Notas_Formativa"},
        {"proc_7", "QRC001", "Form_Notas_Formativa"},
        {"proc_7", "QRB001", "Form_Notas"},
        {"prom_cuartos", "QRB001", "Form_promedios_cuartos_medios"},
    };
    // A successful choice must leave the message empty, so a caller can tell it apart from a
    // refusal.
    for (const Case& c : cases) {
        const menu::DispatchChoice choice = menu::chooseCampusWindow(c.command, c.code);
        EXPECT_EQ(choice.window, c.window) << c.command << " " << c.code;
        EXPECT_TRUE(choice.message.isEmpty());
    }
    // prom_cuartos has a window for QRB001 but no default, so other codes get an empty window and
    // a message. The lower-case qrb001 is refused too, which shows that case matters here as well.
    for (const char* code : {"QRA001", "QRK001", "QRE001", "", "qrb001"}) {
        const menu::DispatchChoice refused = menu::chooseCampusWindow("prom_cuartos", code);
        EXPECT_TRUE(refused.window.isEmpty()) << code;
        EXPECT_EQ(refused.message, "Este modulo no esta disponible para este colegio");
    }
    // A command outside the dispatch table yields an empty window name.
    EXPECT_TRUE(menu::chooseCampusWindow("Hrm_5", "QRA001").window.isEmpty());
    // Window names in the table are plain strings that the compiler can't check. Each one must be
    // known to the registry, or the mistake would only show when a user of that campus picks the
    // item.
    for (const menu::CampusDispatch& entry : menu::campusDispatchTable()) {
        for (const menu::CampusBranch& branch : entry.branches)
            EXPECT_TRUE(WindowRegistry::isKnown(branch.window)) << branch.window.toStdString();
        // An empty default is legal and means refusal, so it isn't looked up in the registry.
        if (!entry.defaultWindow.isEmpty()) {
            EXPECT_TRUE(WindowRegistry::isKnown(entry.defaultWindow)) << entry.defaultWindow.toStdString();
        }
    }
}

// Gives each test a main window with a logged-in user who has the rights the windows ask for.
// Login state, modes and the database handle are globals shared by the whole test process, so the
// constructor sets them and the destructor resets those that would carry rights or a connection
// into the next test.
class CommandsTest : public ::testing::Test {
protected:
    // The members, main window included, are already built when this body runs. What is set here
    // is therefore seen by windows opened later, not by the construction of the main window.
    CommandsTest()
    {
        // The windows behind the menus read the demo campus as they would after a login.
        db.loadDemoData();
        common::ConexionBD = db.shared();
        common::loginState().AnnoActual = QStringLiteral("2026");
        // The CRM windows, the measures register and the class-book order read the user's flag again
        // when they open.
        common::loginState().UsuarioActual = QStringLiteral("PRUEBA");
        // The row's name must match UsuarioActual, since the windows look up the flags of the
        // current user.
        db.connection().execute("INSERT INTO usuarios (aut_nombre_usuario, CRM, MEDIDAS_CAUTELARES, ordenanmiento_alumnos) "
                                "VALUES ('PRUEBA', '1', '1', '1')");
        // The payment-moving window checks the finance right again when it opens.
        common::loginState().AccesoFinanzas = true;
        // The windows of menu items ask again whether the user reaches their item: this one reaches all.
        common::loginState().PrivilegiosUsuario = QString(menu::menuPositionCount(), QLatin1Char('1'));
        // The blacklist opens on the network's shared database.
        common::loginState().ServidorBD = db.account().server;
        // Modes are left behind by whichever item ran last, so each test starts from default
        // values.
        menu::modos() = menu::Modos{};
        main.show();
    }
    ~CommandsTest() override
    {
        common::loginState().AccesoFinanzas = false;
        common::loginState().PrivilegiosUsuario.clear();
        common::loginState().ServidorBD.clear();
        menu::modos() = menu::Modos{};
        // Members are destroyed after this body, so the global handle lets go of the connection
        // before the test database goes away.
        common::ConexionBD.reset();
    }

    // Declaration order matters: the main window comes last, so it is built after the databases
    // and the dialog script and destroyed before them.
    test::SystemFolder sistema;
    test::TestDatabase db;
    std::unique_ptr<test::TestDatabase> comunes = test::CreaComunesPrueba();
    test::ScriptedDialogs dialogs;
    Form_main main;
};

// Rebuilds the expected menus from the tree's flat list and compares them with the real ones.
TEST_F(CommandsTest, TheMenusAreBuiltFromTheTree)
{
    QList<QAction*> expectedTop;
    QHash<QString, QList<QAction*>> expectedChildren;
    // An item's parent is an index into the same list, negative for a top-level menu. Walking the
    // list in order also gives the expected order of siblings.
    for (const menu::MenuItem& item : menu::menuTree()) {
        SCOPED_TRACE(item.name.toStdString());
        QAction* action = main.menuAction(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName(), item.name);
        EXPECT_EQ(action->isSeparator(), item.separator);
        if (!item.separator) {
            EXPECT_EQ(action->text(), item.caption);
        }
        EXPECT_EQ(action->menu() != nullptr, item.submenu);
        if (item.parent < 0)
            expectedTop << action;
        else
            expectedChildren[menu::menuTree()[item.parent].name] << action;
    }
    // Comparing whole lists of action pointers catches a missing, extra, duplicated or reordered
    // entry, which the checks by name above would let through.
    EXPECT_EQ(main.menuBar()->actions(), expectedTop);
    for (auto it = expectedChildren.cbegin(); it != expectedChildren.cend(); ++it)
        EXPECT_EQ(main.submenu(it.key())->actions(), it.value()) << it.key().toStdString();
}

// Walks the items that open a window directly or through the campus dispatch; the items without a
// command have their own test below.
TEST_F(CommandsTest, EveryMenuItemOpensItsWindow)
{
    for (const menu::MenuItem& item : menu::menuTree()) {
        if (item.command != menu::Command::Open && item.command != menu::Command::Dispatch)
            continue;
        SCOPED_TRACE(item.name.toStdString());
        // No campus code: dispatching items take their default, which for one item is a refusal.
        const bool refused = item.command == menu::Command::Dispatch && menu::chooseCampusWindow(item.name, {}).window.isEmpty();
        // The message has to be scripted before the trigger, because the refusal is raised while
        // the command runs.
        if (refused)
            dialogs.expectMessage("no esta disponible");
        main.menuAction(item.name)->trigger();
        if (refused) {
            dialogs.verify();
            EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
            continue;
        }
        // Nothing was opened for a switched-off item, so the loop can go on without closing
        // windows.
        if (item.off) {
            EXPECT_EQ(main.registry().find(item.window), nullptr) << "a switched-off item runs nothing";
            continue;
        }
        QMdiSubWindow* window = main.registry().find(item.window);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(main.mdiArea()->activeSubWindow(), window);
        // Every window is known by its caption, never by its internal name; one not built yet says
        // so under that caption.
        const QString title = window->widget()->windowTitle();
        EXPECT_FALSE(title.isEmpty());
        EXPECT_NE(title, item.window);
        EXPECT_FALSE(title.startsWith(QLatin1String("Form_"))) << title.toStdString();
        if (auto* placeholder = qobject_cast<PlaceholderWindow*>(window->widget())) {
            EXPECT_EQ(placeholder->findChild<QLabel*>(QStringLiteral("lbl_titulo"))->text(), title);
            EXPECT_EQ(placeholder->findChild<QLabel*>(QStringLiteral("lbl_aviso"))->text(),
                      QStringLiteral("Esta ventana aún no está disponible en esta versión de Kalmeo."));
        }
        // Looks at all labels, nested ones included, so the internal name can't slip through in a
        // heading inside the window.
        const QList<QLabel*> labels = window->widget()->findChildren<QLabel*>();
        for (QLabel* label : labels)
            EXPECT_NE(label->text(), item.window) << "a window's internal name shown to the user";
        // Some items write a value to a global mode as well as opening a window. The slot is found
        // by the name held in the tree.
        if (!item.modeGlobal.isEmpty()) {
            EXPECT_EQ(*menu::modos().slot(item.modeGlobal), item.modeValue);
        }
        // Form_man_tab turns the menus off by itself, whatever the item's own flag says, so it is
        // added to the expectation by name.
        const bool menusOff = item.menusOff || item.window == "Form_man_tab";
        EXPECT_EQ(main.menuAction("Proc")->isEnabled(), !menusOff);
        // Closing must bring the menus back. It also leaves the area empty, which the refusal
        // branch relies on when it expects no subwindows.
        closeWindows(main);
        EXPECT_TRUE(main.menuAction("Proc")->isEnabled());
    }
}

TEST_F(CommandsTest, ItemsWithoutAWindowOpenNothing)
{
    // The commands as the program installs them, not the main window's defaults alone.
    instalaComandosMenus(main);
    instalaBarras(main);
    instalaComandosSueltos(main, nullptr);
    // Counts the items tried, so that the test can't pass because the filter skipped them all.
    int probados = 0;
    for (const menu::MenuItem& item : menu::menuTree()) {
        if (item.separator || item.command != menu::Command::None)
            continue;
        SCOPED_TRACE(item.name.toStdString());
        // A submenu header runs its command as the submenu opens; an item by its trigger.
        main.runCommand(item.name);
        // A plain item thus runs twice, once by name and once through its action; a header is left
        // out because triggering it is not how its submenu opens.
        if (QAction* accion = main.menuAction(item.name); accion && !accion->menu())
            accion->trigger();
        ++probados;
        EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty()) << "opened a window";
        EXPECT_TRUE(dialogs.messages().empty()) << "said something";
        closeWindows(main);
    }
    EXPECT_GT(probados, 10);
    // Named explicitly because the loop picks items by having no command: if proc_16 were given
    // one, it would simply drop out of the loop unnoticed.
    EXPECT_NE(menu::findMenuItem("proc_16"), nullptr);
    EXPECT_EQ(menu::findMenuItem("proc_16")->command, menu::Command::None) << "the new-year item has no command";
}

// Opens the windows through the registry rather than a menu item, which shows that turning the
// menus off belongs to the window and not only to the item's flag.
TEST_F(CommandsTest, SetUpWindowsTurnTheMenusOffAndKeepTheTableTheyOpenedWith)
{
    for (const char* ventana : {"FORM_PAR_GLO", "Form_Unieduc"}) {
        SCOPED_TRACE(ventana);
        ASSERT_NE(main.registry().open(ventana), nullptr);
        EXPECT_FALSE(main.menuAction("Proc")->isEnabled());
        EXPECT_FALSE(main.menuAction("man_tab")->isEnabled());
        closeWindows(main);
        EXPECT_TRUE(main.menuAction("Proc")->isEnabled());
    }

    // The second argument selects the table; here per gives Frame_periodo, and vac would give
    // Frame_Vac.
    QMdiSubWindow* periodos = main.registry().open("Form_man_tab2", "per");
    ASSERT_NE(periodos, nullptr);
    EXPECT_FALSE(main.menuAction("Proc")->isEnabled());
    // Asked for another table while open: told, and the open one stays as it was.
    dialogs.expectMessage("ya está abierta con otra tabla");
    // The same subwindow comes back even though another table was asked for, and the two frame
    // checks below prove that its content was not rebuilt.
    EXPECT_EQ(main.registry().open("Form_man_tab2", "vac"), periodos);
    dialogs.verify();
    EXPECT_NE(periodos->widget()->findChild<QFrame*>("Frame_periodo"), nullptr);
    EXPECT_EQ(periodos->widget()->findChild<QFrame*>("Frame_Vac"), nullptr);
    EXPECT_EQ(main.registry().open("Form_man_tab2", "per"), periodos) << "the same table: no word";
    closeWindows(main);
    EXPECT_TRUE(main.menuAction("Proc")->isEnabled());
}

TEST_F(CommandsTest, TheUfValuesOpenFromHerramientasForAdministratorsOnly)
{
    instalaComandosSueltos(main, nullptr);
    common::loginState().CargoUsuario = "#ADM#";
    // The tools menu depends on the user's role, so it is refreshed after the role is set; the
    // entry is then found by its object name.
    actualizaHerramientas(main);
    QAction* entrada = main.findChild<QAction*>("Herramienta_Form_IngresoUF");
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), "Mantención de Valores UF");
    entrada->trigger();
    ASSERT_NE(main.registry().find("Form_IngresoUF"), nullptr);
    closeWindows(main);

    // Reached any other way, the window asks again who opens it.
    common::loginState().CargoUsuario = "#PRO#";
    dialogs.expectMessageExact("Usted no posee los privilegios necesarios para esta opción");
    main.registry().open("Form_IngresoUF");
    dialogs.verify();
    EXPECT_EQ(main.registry().find("Form_IngresoUF"), nullptr);
    // The fixture's destructor doesn't clear the role, so it is cleared here to keep it from
    // reaching later tests.
    common::loginState().CargoUsuario.clear();
}

TEST_F(CommandsTest, DispatchingCommandsReadTheCampusCodeEachTime)
{
    QString code = "QRK001";
    std::vector<menu::CampusCodeRead> reads;
    // The reader captures the code by reference, so assigning a new code changes the campus for
    // the next command without installing the reader again. It also records which kind of read was
    // asked for.
    main.setCampusCodeReader([&](menu::CampusCodeRead read) {
        reads.push_back(read);
        return code;
    });

    // The real enrolment windows need a campus database: a placeholder stands in.
    for (const char* nombre : {"Form_proc_Cursos", "Form_proc_Cursos_tol"})
        main.registry().registerWindow(nombre, [](const OpenContext& c) { return new PlaceholderWindow(c); });
    main.runCommand("proc_17");
    ASSERT_NE(main.registry().find("Form_proc_Cursos_tol"), nullptr);
    // The cast is sound because the factory registered above builds a PlaceholderWindow for this
    // name.
    EXPECT_EQ(static_cast<PlaceholderWindow*>(main.registry().widget("Form_proc_Cursos_tol"))->mode(), "mat");

    code = "QRB001";
    main.runCommand("prom_cuartos");
    EXPECT_NE(main.registry().find("Form_promedios_cuartos_medios"), nullptr);
    // The exact list proves one read per command and none in advance: proc_17 asks with
    // OwnStatement, prom_cuartos with Lookup. A code cached from the first command would leave the
    // second read missing.
    EXPECT_EQ(reads, std::vector<menu::CampusCodeRead>({menu::CampusCodeRead::OwnStatement, menu::CampusCodeRead::Lookup}));
    closeWindows(main);

    // The grade-entry button turns the menus off like its menu item.
    code = "QRC001";
    // The window checks the campus again as it opens.
    db.connection().execute("UPDATE cfg SET valor = 'QRC001' WHERE param = 'CODVQ'");
    main.runCommand("btn_acd_notasasignaturas");
    db.connection().execute("UPDATE cfg SET valor = 'QRB001' WHERE param = 'CODVQ'");
    ASSERT_NE(main.registry().find("Form_Notas_Formativa"), nullptr);
    EXPECT_FALSE(main.menuAction("Proc")->isEnabled());
    closeWindows(main);
    EXPECT_TRUE(main.menuAction("Proc")->isEnabled());

    code = "QRA001";
    dialogs.expectMessageExact("Este modulo no esta disponible para este colegio");
    main.runCommand("prom_cuartos");
    // Must stop the test on failure, since the next line indexes the first message. The count also
    // shows that the earlier commands in this test said nothing.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Information);
}

// Hrm_5 normally opens Form_Ficha_Alu. After setCommand only the installed function runs, yet
// commandRequested is still emitted with the item's name.
TEST_F(CommandsTest, ACommandInstalledForAnItemReplacesTheDefault)
{
    QStringList requested;
    QObject::connect(&main, &Form_main::commandRequested, [&](const QString& name) { requested << name; });
    int runs = 0;
    main.setCommand("Hrm_5", [&] { ++runs; });
    main.menuAction("Hrm_5")->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(main.registry().find("Form_Ficha_Alu"), nullptr);
    EXPECT_EQ(requested, QStringList({"Hrm_5"}));

    // The two items with a submenu and a command run it as the submenu opens.
    emit main.submenu("informes_3")->aboutToShow();
    // Emitting the signal by hand runs the command without popping up a real menu.
    emit main.submenu("Fnza_10")->aboutToShow();
    EXPECT_EQ(requested, QStringList({"Hrm_5", "informes_3", "Fnza_10"}));
}

// A window with every frame of a helper, plus one frame of its own that no helper touches.
QWidget* windowWithFrames(const OpenContext& context)
{
    auto* window = new QWidget;
    // The frames are gathered by the name the window is opened under, so this one factory can
    // stand in for any helper's window.
    for (const FrameHelper& helper : frameHelpers())
        if (helper.window == context.name)
            for (const QString& name : helper.frames)
                (new QFrame(window))->setObjectName(name);
    (new QFrame(window))->setObjectName("frame_ajeno");
    return window;
}

TEST_F(CommandsTest, FrameHelpersHideEveryModeFrameAndNothingElse)
{
    // Pairs each helper's name in the table with the call that runs it. The size check below fails
    // when a helper is added to the table but not here.
    const std::vector<std::pair<QString, std::function<void()>>> helpers = {
        {"HideFRame", [&] { main.HideFRame(); }},
        {"Hideframe3", [&] { main.Hideframe3(); }},
        {"Hideframe2", [&] { main.Hideframe2(); }},
        {"hideframesectores", [&] { main.hideframesectores(); }},
        {"hideframeimpresion", [&] { main.hideframeimpresion(); }},
        {"hideframeimpresion2", [&] { main.hideframeimpresion2(); }},
        {"hideframeimpresion3", [&] { main.hideframeimpresion3(); }},
        {"hideframeimpresion4", [&] { main.hideframeimpresion4(); }},
        {"hideframeimpresion5", [&] { main.hideframeimpresion5(); }},
        {"HideFRameProcCursos", [&] { main.HideFRameProcCursos(); }},
    };
    ASSERT_EQ(helpers.size(), frameHelpers().size());
    for (const auto& [name, run] : helpers) {
        SCOPED_TRACE(name.toStdString());
        const FrameHelper* helper = findFrameHelper(name);
        ASSERT_NE(helper, nullptr);
        // Replaces the registered window with the bare one, so the result depends on the helper
        // alone and not on what the real window hides as it opens.
        main.registry().registerWindow(helper->window, windowWithFrames);
        QMdiSubWindow* window = main.registry().open(helper->window);
        QWidget* content = window->widget();
        run();
        run();  // twice changes nothing more
        for (const QString& frame : helper->frames)
            EXPECT_TRUE(content->findChild<QWidget*>(frame)->isHidden()) << frame.toStdString();
        // isHidden tells whether the widget itself was hidden, unlike isVisible, which also
        // depends on its parents. The foreign frame and the window must both be left alone.
        EXPECT_FALSE(content->findChild<QWidget*>("frame_ajeno")->isHidden());
        EXPECT_TRUE(window->isVisible());
        // The window is destroyed before the next helper, so frames already hidden can't make a
        // later check pass.
        closeWindows(main);
    }
}

// Only the tol variant is opened, but the helper works on the general window, which it loads and
// keeps hidden.
TEST_F(CommandsTest, TheEnrolmentFrameHelperLoadsItsWindowUnseen)
{
    main.registry().registerWindow("Form_proc_Cursos", windowWithFrames);
    main.registry().open("Form_proc_Cursos_tol");
    main.HideFRameProcCursos();
    QMdiSubWindow* general = main.registry().find("Form_proc_Cursos");
    ASSERT_NE(general, nullptr);
    EXPECT_TRUE(general->isHidden());
    EXPECT_TRUE(general->widget()->findChild<QWidget*>("Frame_Mat")->isHidden());
    EXPECT_TRUE(general->widget()->findChild<QWidget*>("fra_des_alu")->isHidden());

    // A mode frame shown after the helper stays shown.
    general->widget()->findChild<QWidget*>("fra_des_alu")->setVisible(true);
    // The window around the frame is still hidden, so isVisible would be false here; isHidden
    // shows that the frame's own state was changed and kept.
    EXPECT_FALSE(general->widget()->findChild<QWidget*>("fra_des_alu")->isHidden());
}

}  // namespace
}  // namespace kalmeo::shell
