/*
 * Drives the toolbar buttons of the main window with mouse clicks and checks which window opens,
 * which refusal is shown and whether the menus stay enabled. The fixture installs the commands
 * with the address of an in-memory source, so a test changes the user's RUT, the campus code, the
 * refusal lists or the empty tables and simply clicks again. The role comes from the global login
 * state and the course heads from the test database. Each expected message is scripted before the
 * click that causes it and verified after. Login state, connection and window modes are globals,
 * so the fixture sets them before installing the commands and clears the modes and the connection
 * at the end.
 */
#include "shell/ui/comandos_barras.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "menu/modos.h"
#include "shell/ui/comandos_menus.h"
#include "shell/ui/comandos_sueltos.h"
#include "shell/ui/form_main.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace kalmeo::shell {
namespace {

// Closing a subwindow may only queue its deletion, and no event loop runs here to carry it out.
// The second call names DeferredDelete because a plain sendPostedEvents() can leave those events
// waiting, and a window still listed would spoil the next abiertas().
void cierraTodo(Form_main& main)
{
    main.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Answers from plain fields that a test may change between two clicks. Code boxes go to the
// scripted dialogs.
class FuentePrueba final : public menu::FuenteComandos {
public:
    QString rut = "12345678-9";
    QString codigo = "QRB001";
    QStringList vacias;
    common::AjustesAccesos accesos;
    // The campus's refusal lists, empty: nobody is refused.
    std::map<QString, QString> cfg{{"RutsSinAccesoNotas", ""}, {"RutsSinAccesoEvaluacion", ""}};

    // Columns other than rut_usu come back as an empty string, so no flag of the user is set here.
    QString datoUsuario(const QString& columna) override { return columna == "rut_usu" ? rut : QString(); }
    // A key absent from cfg gives nullopt, while a key with an empty value gives an empty string:
    // "no list on this campus" and "a list that names nobody" are different cases in the tests.
    // The second argument is ignored.
    std::optional<QString> valorCfg(const QString& param, const QString&) override
    {
        const auto it = cfg.find(param);
        return it == cfg.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    QString codigoCampus(menu::CampusCodeRead) override { return codigo; }
    bool tablaVacia(const QString& tabla) override { return vacias.contains(tabla); }
    common::AjustesAccesos ajustes() override { return accesos; }
    std::optional<QString> pideCodigo(const platform::InputRequest& pedido) override
    {
        return platform::dialogs().input(pedido);
    }
};

class BarrasTest : public ::testing::Test {
protected:
    // The globals are replaced before the commands are installed and the window is shown, so
    // nothing left by an earlier test reaches them.
    BarrasTest()
    {
        auto& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = "PROFE";
        s.AnnoActual = s.AnnoCfg = "2026";
        common::ConexionBD = db.shared();
        // Grade entry and the evaluation windows read the installation's refusal lists again as they open.
        db.connection().execute("INSERT INTO cfg (param, valor, descripcion, agno) "
                                "VALUES ('RutsSinAccesoNotas', '', '', ''), ('RutsSinAccesoEvaluacion', '', '', '')");
        menu::modos() = menu::Modos{};
        instalaBarras(main, &fuente);
        instalaComandosSueltos(main, nullptr);
        main.show();
    }
    // Windows are closed while the connection is still set, since some of them use the database;
    // only then are the globals cleared.
    ~BarrasTest() override
    {
        cierraTodo(main);
        menu::modos() = menu::Modos{};
        common::ConexionBD.reset();
    }

    void clic(const char* boton) { QTest::mouseClick(main.findChild<QToolButton*>(boton), Qt::LeftButton); }
    // Gives the object name of each open window's content. The tests compare the whole list, so an
    // extra window fails as much as a missing one.
    QStringList abiertas() const
    {
        QStringList nombres;
        for (QMdiSubWindow* w : main.mdiArea()->subWindowList())
            nombres << w->widget()->objectName();
        return nombres;
    }

    // Members are destroyed in reverse order: main goes first, while the source it holds by
    // address and the database still exist.
    test::TestDatabase db{{"common", "catalogs"}};
    test::ScriptedDialogs dialogs;
    FuentePrueba fuente;
    Form_main main;
};

const char* const kRechazo = "Ud. no tiene privilegios para realizar cambios en este modulo";

// Nine buttons by six roles make 54 clicks, each ending in exactly one window or exactly one
// refusal.
TEST_F(BarrasTest, EachButtonActsForItsRolesAndRefusesTheOthers)
{
    struct Caso {
        const char* boton;
        const char* ventana;
        const char* actuan;  // role tags that the button serves; the others are refused
    };
    const Caso casos[] = {
        {"btn_acd_verinf", "Form_Consolidado_Calificaciones", "#PJE# #ADM# #UTP# #SBD#"},
        {"btn_acd_evaluarcur_pb", "Form_pre_3_eval_evaluacion", "#PJE# #ADM# #UTP# #SBD#"},
        {"btn_acd_consultanotas", "Form_Consulta_Notas", "#ADM# #UTP# #SBD#"},
        {"btn_acd_evaluarcur", "Form_Informe_Personalidad", "#PJE# #ADM# #UTP# #SBD#"},
        {"btn_acd_notasasignaturas", "Form_Notas", "#PRO# #PJE# #ADM# #UTP# #SBD#"},
        {"btn_acd_fichaalu", "Form_Ficha_Alu", "#ENF# #ADM# #UTP# #SBD#"},
        {"btn_acd_resultados", "Form_Res_Pos", "#ADM# #UTP# #SBD#"},
        {"btn_acd_postulacion", "Form_NFicha_PRoceso", "#ADM# #UTP# #SBD#"},
        {"btn_acd_notastalleres", "Form_Notas_Talleres", "#PRO# #PJE# #ADM# #UTP# #SBD#"},
    };
    for (const Caso& c : casos) {
        for (const char* cargo : {"#PRO#", "#PJE#", "#ENF#", "#ADM#", "#UTP#", "#SBD#"}) {
            SCOPED_TRACE(std::string(c.boton) + " " + cargo);
            common::loginState().CargoUsuario = cargo;
            // The list is split at spaces and compared by whole tag: for btn_acd_fichaalu, #ENF#
            // is in the list and opens the window, #PJE# is not and expects the refusal.
            const bool actua = QString(c.actuan).split(' ').contains(cargo);
            if (!actua)
                dialogs.expectMessageExact(kRechazo);
            clic(c.boton);
            dialogs.verify();
            EXPECT_EQ(abiertas(), actua ? QStringList{c.ventana} : QStringList{});
            cierraTodo(main);
        }
    }
}

TEST_F(BarrasTest, ARefusalListComesBeforeTheRoleAndComparesRutNumbers)
{
    // The stored RUT has a leading zero and a check digit, the list has neither: 012345678-9 must
    // still match 12345678, the second entry after a comma and a space.
    fuente.rut = "012345678-9";
    fuente.cfg["RutsSinAccesoEvaluacion"] = "7654321, 12345678";
    // #ADM# passes the role check of both buttons in the test above, so a refusal here can only
    // come from the list.
    for (const char* cargo : {"#PRO#", "#ADM#"}) {
        common::loginState().CargoUsuario = cargo;
        for (const char* boton : {"btn_acd_evaluarcur", "btn_acd_evaluarcur_pb"}) {
            SCOPED_TRACE(std::string(boton) + " " + cargo);
            dialogs.expectMessageExact(kRechazo);
            clic(boton);
            dialogs.verify();
            EXPECT_EQ(dialogs.messages().back().icon, platform::Icon::Information);
        }
    }
    // The grade list is another list: the same user passes it.
    clic("btn_acd_verinf");
    EXPECT_EQ(abiertas(), QStringList{"Form_Consolidado_Calificaciones"});
    // A user without a RUT is on no list.
    cierraTodo(main);
    // The list holds 0 on purpose: an empty RUT read as the number zero would match it and be
    // refused.
    fuente.rut = "";
    fuente.cfg["RutsSinAccesoEvaluacion"] = "0";
    clic("btn_acd_evaluarcur");
    EXPECT_EQ(abiertas(), QStringList{"Form_Informe_Personalidad"});

    // A campus without the list admits nobody, and tells an administrator what is missing.
    cierraTodo(main);
    // Erasing the key makes valorCfg give nullopt, unlike the empty list of the fixture, which
    // lets the user through.
    fuente.cfg.erase("RutsSinAccesoNotas");
    common::loginState().CargoUsuario = "#UTP#";
    dialogs.expectMessageExact(kRechazo);
    clic("btn_acd_verinf");
    dialogs.verify();
    common::loginState().CargoUsuario = "#ADM#";
    dialogs.expectMessage("Falta el ajuste RutsSinAccesoNotas");
    clic("btn_acd_verinf");
    dialogs.verify();
    EXPECT_EQ(abiertas(), QStringList{});
}

TEST_F(BarrasTest, TheCourseOverviewIsForCourseHeadsAndTheStaff)
{
    // One course headed this year, one headed last year and one whose head is blank. The blank one
    // must not match a user whose RUT is blank too.
    db.connection().execute(
        "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, rut_prof) VALUES "
        "(2026, '110', 1, 'A', '012345678-9'), (2025, '110', 2, 'A', '7654321-K'), (2026, '110', 3, 'A', '')");
    struct Caso {
        const char* cargo;
        const char* rut;
        bool abre;
    };
    const Caso casos[] = {
        {"#PRO#", "12345678-9", true},   // heads 1°A this year; the stored leading zero does not matter
        {"#ENF#", "0012345678-9", true},
        {"#PRO#", "7654321-K", false},   // headed a course last year only
        {"#PRO#", "", false},            // no RUT: heads nothing, not even the course without a head
        {"#PJE#", "", true},
        {"#UTP#", "", true},
        {"#ADM#", "", true},
        {"#SBD#", "1111111-1", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cargo) + " " + c.rut);
        common::loginState().CargoUsuario = c.cargo;
        fuente.rut = c.rut;
        if (!c.abre)
            dialogs.expectMessageExact("Ud. no tiene privilegios para revisar el Panorama Curso");
        clic("btn_acd_panoramacurso");
        dialogs.verify();
        EXPECT_EQ(abiertas(), c.abre ? QStringList{"Form_InfoNotas"} : QStringList{});
        EXPECT_EQ(main.menuAction("Proc")->isEnabled(), !c.abre);  // it opens with the menus off
        cierraTodo(main);
    }
}

TEST_F(BarrasTest, TheApplicationButtonNeedsEveryCodeTable)
{
    common::loginState().CargoUsuario = "#ADM#";
    // Names all eight tables, so the message must list each of them, in this order and with bare
    // carriage returns between lines.
    fuente.vacias = {"codigos_ensenanza", "tipo_apo",  "jornadas",    "vac_x_nivel",
                     "convenios",         "codigos__geograficos", "parentezco", "nivel_educa"};
    dialogs.expectMessageExact(
        "No es posible continuar, las siguientes tablas\rse encuentran vacías : \r\r- TIPOS DE ENSEÑANZA\r"
        "- TIPOS DE APODERADO\r- JORNADAS \r- VACANTES\r- CONVENIOS\r- COMUNAS\r- PARENTESCO\r"
        "- NIVELES EDUCACIONALES\r\r\rSírvase a ingresar la información correspondiente.");
    clic("btn_acd_postulacion");
    dialogs.verify();
    EXPECT_EQ(dialogs.messages().back().icon, platform::Icon::None);
    EXPECT_TRUE(abiertas().isEmpty());
    // The mode is set even though the click opened no window.
    EXPECT_EQ(menu::modos().BusquedaActiva, 1);

    fuente.vacias.clear();
    clic("btn_acd_postulacion");
    EXPECT_EQ(abiertas(), QStringList{"Form_NFicha_PRoceso"});
}

TEST_F(BarrasTest, DispatchingButtonsChooseTheCampusWindow)
{
    common::loginState().CargoUsuario = "#ADM#";
    // With the default QRB001 the same button opens Form_Notas, as the role test shows; QRC001
    // leads to the formative window instead.
    fuente.codigo = "QRC001";
    // The window checks the campus again as it opens.
    db.connection().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRC001', '', '')");
    clic("btn_acd_notasasignaturas");
    db.connection().execute("DELETE FROM cfg WHERE param = 'CODVQ'");
    EXPECT_EQ(abiertas(), QStringList{"Form_Notas_Formativa"});
    EXPECT_FALSE(main.menuAction("Proc")->isEnabled());
    cierraTodo(main);
    // Only the source changes here. The default campus gets Form_pre_3_eval_evaluacion from this
    // button.
    fuente.codigo = "QRK001";
    clic("btn_acd_evaluarcur_pb");
    EXPECT_EQ(abiertas(), QStringList{"Form_pre_eval_evaluacion_Semestre"});
    cierraTodo(main);
    clic("btn_acd_resultados");
    EXPECT_EQ(menu::modos().ModoFormulario, "res_pos");
    EXPECT_FALSE(main.menuAction("Proc")->isEnabled());
}

TEST_F(BarrasTest, ToolbarButtonsRunTheirCommandsAndTheOthersNothing)
{
    QSignalSpy pedidos(&main, &Form_main::commandRequested);
    // Looks the button up inside its own toolbar. A missing one is recorded as a failure and
    // skipped, so the remaining clicks still run.
    const auto pulsa = [&](const char* barra, const char* clave) {
        QWidget* boton = main.toolbar(barra)->findChild<QWidget*>(clave);
        EXPECT_NE(boton, nullptr) << clave;
        if (boton)
            QTest::mouseClick(boton, Qt::LeftButton);
    };
    for (const char* clave : {"inscripcion", "resultados", "ver_ficha"})
        pulsa("Toolbar4", clave);
    for (const char* clave : {"Help", "acerca"})
        pulsa("Toolbar5", clave);
    // Checked before the Toolbar3 clicks because the spy keeps accumulating; a later count could
    // not tell which button sent a command.
    EXPECT_EQ(pedidos.count(), 0);

    pulsa("Toolbar3", "EvaluarInforme");
    pulsa("Toolbar3", "VerInforme");
    pulsa("Toolbar3", "notas");
    QStringList nombres;
    for (const auto& pedido : pedidos)
        nombres << pedido.at(0).toString();
    // The list is compared in click order, which ties each command name to its button.
    EXPECT_EQ(nombres, QStringList({"mnu_evaluar_curso", "VerInformesPersonalidad", "proc_7"}));
    EXPECT_NE(main.registry().find("DesaPerSoc_ConsutasAvanzadas"), nullptr);
    EXPECT_EQ(main.toolbar("Toolbar2")->findChild<QAction*>("Salir")->toolTip(), "Salir de Kalmeo");

    // A window opened with the menus off greys Toolbar2 (and its exit button) but not Toolbar5.
    EXPECT_FALSE(main.toolbar("Toolbar2")->isEnabled());
    EXPECT_TRUE(main.toolbar("Toolbar5")->isEnabled());
}

}  // namespace
}  // namespace kalmeo::shell
