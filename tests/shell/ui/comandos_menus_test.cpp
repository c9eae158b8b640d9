// The commands of the Procesos, Administración de Datos, Informes and Finanzas menus: what each one
// opens or says for a user, the settings and the campus, and the items that do their own job.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/system_folder.h"
#include "common/ui/informes.h"
#include "menu/fuente_fija.h"
#include "menu/modos.h"
#include "platform/run_program.h"
#include "reports/ui/becados_excel.h"
#include "shell/ui/comandos_menus.h"
#include "shell/ui/form_acercade.h"
#include "shell/ui/form_main.h"
#include "students/comunes_prueba.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFile>
#include <QMdiArea>
#include <QGroupBox>
#include <QMdiSubWindow>
#include "platform/ui/report/report_viewer.h"
#include "testkit/source_tree.h"
#include <QPushButton>
#include <QTemporaryDir>
#include <QAction>
#include <gtest/gtest.h>

#include <map>

namespace kalmeo::shell {
namespace {

using platform::Icon;

// The fixed source, with code boxes asked through the dialogs seam as the program's are.
class FuenteFijaConCajas final : public test::FuenteFija {
public:
    // Sends the request to the dialogs seam, so a test answers it with expectInput and verify()
    // notices a box that was never asked for.
    std::optional<QString> pideCodigo(const platform::InputRequest& pedido) override
    {
        return platform::dialogs().input(pedido);
    }
};

const QString kSinPrivVentana = QString::fromUtf8(menu::kSinPrivilegios);

// Covers the two registry lookups in their order of preference: a full program path first, then a
// folder to which the program's name is added. When neither gives a program, the user gets a
// message and the result is false.
TEST(AcercaDe, TheSystemInformationProgramIsFoundOrExplained)
{
    struct Caso {
        const char* nombre;
        std::optional<QString> path;
        std::optional<QString> carpeta;
        bool archivoExiste;
        QString iniciado;  // empty: the message
    };
    // The first row fills both values and the path wins over the folder. The second ends in a NUL
    // character, which must be cut off, and starts although existe answers false, so a path is
    // taken without that check. A folder does depend on it: C:\Tools gives C:\Tools\MSINFO32.EXE
    // when the file exists and the message when it does not.
    const Caso casos[] = {
        {"primer valor", QStringLiteral("C:\\Archivos\\msinfo32.exe"), QStringLiteral("C:\\Otra"), true,
         "C:\\Archivos\\msinfo32.exe"},
        {"NUL al final", QStringLiteral("C:\\A\\msinfo32.exe") + QChar(u'\0'), std::nullopt, false, "C:\\A\\msinfo32.exe"},
        {"carpeta con el programa", std::nullopt, QStringLiteral("C:\\Tools"), true, "C:\\Tools\\MSINFO32.EXE"},
        {"carpeta sin el programa", std::nullopt, QStringLiteral("C:\\Tools"), false, {}},
        {"nada", std::nullopt, std::nullopt, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QStringList iniciados;
        LanzadorSysInfo l;
        // Answers just the two expected pairs of key and value name. A lookup under another name
        // gets nullopt, so a misspelt key shows up as a missing program.
        l.leeRegistro = [&](const QString& clave, const QString& valor) -> std::optional<QString> {
            if (clave == QLatin1String("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO") && valor == QLatin1String("PATH"))
                return c.path;
            if (clave == QLatin1String("SOFTWARE\\Microsoft\\Shared Tools Location") && valor == QLatin1String("MSINFO"))
                return c.carpeta;
            return std::nullopt;
        };
        l.existe = [&](const QString&) { return c.archivoExiste; };
        // Records the path instead of starting a process, and reports success so that StartSysInfo
        // can return true.
        l.inicia = [&](const QString& ruta) {
            iniciados << ruta;
            return true;
        };
        test::ScriptedDialogs dialogs;
        if (c.iniciado.isEmpty())
            dialogs.expectMessageExact(QStringLiteral("La información del sistema no está disponible en este momento"));
        // The empty iniciado field stands for failure, so one field decides the result, the list
        // of started programs and the message.
        EXPECT_EQ(StartSysInfo(l), !c.iniciado.isEmpty());
        EXPECT_EQ(iniciados, c.iniciado.isEmpty() ? QStringList() : QStringList{c.iniciado});
        dialogs.verify();
    }
}

// The menus are switched off by hand first, so that finding them enabled afterwards proves that
// closing the box did it. Both ways of closing are tried, the OK button and the window frame.
TEST(AcercaDe, ClosingTheAboutBoxEnablesTheMenus)
{
    Form_main main;
    test::ScriptedDialogs dialogs;
    FuenteFijaConCajas fuente;
    instalaComandosMenus(main, fuente);
    main.show();
    main.HabilitaMenus(false);
    ASSERT_FALSE(main.menuAction("Proc")->isEnabled());
    QMdiSubWindow* ventana = main.registry().open(QStringLiteral("FORM_acercade"));
    ASSERT_NE(ventana, nullptr);
    QWidget* acerca = ventana->widget();
    EXPECT_EQ(acerca->windowTitle(), QStringLiteral("Acerca de Kalmeo"));
    EXPECT_NE(acerca->findChild<QWidget*>(QStringLiteral("imgLogo")), nullptr);
    EXPECT_EQ(acerca->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->text(), QStringLiteral("&Info. del sistema..."));
    acerca->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    // Handling one posted event can queue another, such as a deletion. A few fixed rounds let the
    // chain finish without running an event loop.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(main.registry().find(QStringLiteral("FORM_acercade")), nullptr);
    EXPECT_TRUE(main.menuAction("Proc")->isEnabled());

    // Closed from its frame, the same.
    main.HabilitaMenus(false);
    // Reopening also shows that the registry, having forgotten the closed window, creates a usable
    // one again.
    main.registry().open(QStringLiteral("FORM_acercade"))->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.menuAction("Proc")->isEnabled());
}

// Triggers each menu item with a user, settings and campus that allow everything asked for, and
// checks that its window opens. Permissions live twice, in the fixed source that the commands read
// and in the database rows that some windows read again as they open; a value missing from either
// side would stop a window.
TEST(ComandosMenus, InstalledCommandsOpenTheirWindowsFromTheMenus)
{
    common::loginState().AnnoActual = QStringLiteral("2026");
    common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    FuenteFijaConCajas fuente;
    for (const char* columna : {"CRM", "ordenanmiento_alumnos", "MEDIDAS_CAUTELARES", "ajustes"})
        fuente.usuario[QString::fromLatin1(columna)] = QStringLiteral("1");
    fuente.usuario[QStringLiteral("rut_usu")] = QStringLiteral("12345678-9");
    fuente.usuario[QStringLiteral("cargo_usu")] = QStringLiteral("DOCENTE");
    // The year is part of the key in the fixed source: setting name, slash, working year.
    fuente.cfg[QStringLiteral("CodRegistroINI/2026")] = QStringLiteral("NO");
    fuente.cfg[QStringLiteral("password_lista_negra")] = QStringLiteral("k");
    fuente.cfg[QStringLiteral("RutsSinAccesoNotas")] = QString();
    fuente.cfg[QStringLiteral("RutsSinAccesoEvaluacion")] = QString();
    fuente.accesos.ClaveCargaConvenios = QStringLiteral("k");
    fuente.campus = QStringLiteral("QRB001");
    // The CRM windows and the measures register read the user's flag again and grade entry reads the
    // campus as they open.
    test::TestDatabase db;
    // Must be set before a window opens, since the windows take the global connection and not the
    // fixed source.
    common::ConexionBD = db.shared();
    // The blacklist opens on the network's shared database.
    test::SystemFolder sistema;
    common::loginState().ServidorBD = db.account().server;
    const auto comunes = test::CreaComunesPrueba();
    common::loginState().UsuarioActual = QStringLiteral("PRUEBA");
    db.connection().execute("INSERT INTO usuarios (aut_nombre_usuario, CRM, MEDIDAS_CAUTELARES, ordenanmiento_alumnos) "
                            "VALUES ('PRUEBA', '1', '1', '1')");
    db.connection().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('RutsSinAccesoNotas', '', '', ''), "
                            "('RutsSinAccesoEvaluacion', '', '', '')");
    Form_main main;
    test::ScriptedDialogs dialogs;
    instalaComandosMenus(main, fuente);
    main.show();
    // Pairs of menu item and expected window. The windows stay open from one pair to the next, so
    // each item is also tried with the earlier windows still there.
    const std::pair<const char*, const char*> casos[] = {
        {"Lista", "Form_Alerta_Postulaciones"}, {"ordenar", "Form_ordena_alumnos"}, {"proc_7", "Form_Notas"},
        {"enme_resca", "Form_enmendados_rescatados"}, {"carga_convenios", "Form_Carga_Convenios"},
        {"ingreso", "Form_medidas_cautelares"}, {"prom_cuartos", "Form_promedios_cuartos_medios"},
        {"def_for", "Form_pre_eval_formato"}, {"def_form", "Form_Desa_Persoc_Def"},
        {"mnu_evaluar_curso", "Form_Informe_Personalidad"}, {"informes_23", "frmActaFinal"},
        {"Fnza_9", "Form_Pagar_Mensualidad_elec"}, {"proc_17", "Form_proc_Cursos"},
        {"fnza_list_bloqueo", "form_fnza_lista_negra"}, {"Fnza_14", "Form_Edicion_Mensualidad"},
        // Items without a check keep the default command.
        {"Hrm_5", "Form_Ficha_Alu"}, {"Hrm_4", "Form_Ingresos_Consulta"}, {"Fnza_17", "Form_InformesFnza"},
    };
    for (const auto& [item, ventana] : casos) {
        SCOPED_TRACE(item);
        // Three items ask for a code first: enme_resca, carga_convenios and fnza_list_bloqueo. The
        // answer k matches the code set above for the settings and the agreements. It has to be
        // scripted before the trigger, because the box is asked for during it.
        if (QByteArray(item).contains("resca") || QByteArray(item).contains("convenios") ||
            QByteArray(item).contains("bloqueo"))
            dialogs.expectInput(QStringLiteral("k"));
        main.menuAction(QString::fromLatin1(item))->trigger();
        EXPECT_NE(main.registry().find(QString::fromLatin1(ventana)), nullptr);
        dialogs.verify();
    }
    // The modes are globals that keep the value last written, so they are read after the whole
    // loop and then reset for the next test.
    EXPECT_EQ(menu::modos().ModoFormulario, QStringLiteral("mat"));
    EXPECT_EQ(menu::modos().ModoInformesFnza, QStringLiteral("ppcursoanual"));
    menu::modos() = menu::Modos{};
    // Grade entry with nothing loaded closes without a question.
    main.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Comes after the windows are closed and deleted, so none of them outlives the connection
    // while it still needs it.
    common::ConexionBD.reset();
}

// --- On the database -------------------------------------------------------------------------------

void closeAll(Form_main& main)
{
    // Closes the windows and then forces their queued deletion, which would otherwise wait for an
    // event loop. The tests rely on it for effects of closing, such as the menus coming back on.
    main.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Installs the commands without a source of their own, so flags, settings and campus code are read
// from the test database. A test changes an outcome by changing a row and running the command
// again.
class ComandosBase : public ::testing::Test {
protected:
    ComandosBase()
    {
        common::ConexionBD = db.shared();
        common::LoginState& login = common::loginState();
        // Copied before the changes below and put back by the destructor, because the login state
        // is shared by all tests of the process.
        saved = login;
        login.AnnoActual = QStringLiteral("2026");
        login.UsuarioActual = QStringLiteral("PEREZ");
        menu::modos() = menu::Modos{};
        // The user has CRM on and ajustes off, which gives one item that opens and one that is
        // refused. The RUT is stored with a leading zero to try the comparison with lists that
        // lack it.
        cn().execute(QStringLiteral("INSERT INTO usuarios (aut_nombre_usuario, rut_usu, cargo_usu, CRM, ajustes) "
                                    "VALUES ('PEREZ', '012345678-9', 'Secretaria #SEC#', '1', '0')"));
        instalaComandosMenus(main);
        main.show();
    }
    // The order matters: windows close while the connection and the user are still in place, then
    // the modes, the settings override and the connection are cleared, and the login state is
    // restored last.
    ~ComandosBase() override
    {
        closeAll(main);
        menu::modos() = menu::Modos{};
        common::setAjustesAccesosParaPruebas(nullptr);
        common::ConexionBD.reset();
        common::loginState() = saved;
    }
    platform::Connection& cn() { return db.connection(); }

    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    Form_main main;
    common::LoginState saved;
};

// Runs one long sequence on a single database, where each step builds on the rows of the steps
// before it. Dropping the users table therefore has to stay at the end.
TEST_F(ComandosBase, TheMenuItemsReadTheUserTheCampusAndTheSettings)
{
    // The user's flags come from the row of the login name.
    main.menuAction("Lista")->trigger();
    EXPECT_NE(main.registry().find("Form_Alerta_Postulaciones"), nullptr);
    dialogs.expectMessageExact(kSinPrivVentana);
    // Refused for PEREZ, whose ajustes flag is 0, while the item before it opened on the CRM flag
    // of 1.
    main.menuAction("Fnza_14")->trigger();
    EXPECT_EQ(main.registry().find("Form_Edicion_Mensualidad"), nullptr);
    dialogs.verify();

    // The grade entry refuses by the campus's list, the same for every workstation; a campus without
    // the list admits nobody. Else it opens by campus with the menus off.
    dialogs.expectMessageExact(kSinPrivVentana);
    // No row exists yet for the list, which refuses just as a list naming the user does.
    main.menuAction("proc_7")->trigger();
    dialogs.verify();
    // The number 12345678 must match the stored 012345678-9, without the leading zero and the
    // check digit.
    cn().execute(QStringLiteral("INSERT INTO cfg (param, valor) VALUES ('RutsSinAccesoNotas', '12345678')"));
    dialogs.expectMessageExact(kSinPrivVentana);
    main.menuAction("proc_7")->trigger();
    dialogs.verify();
    EXPECT_EQ(main.registry().find("Form_Notas"), nullptr);
    // An empty value is a list that names nobody, so from here on the user passes. The campus code
    // added next then selects the formative window.
    cn().execute(QStringLiteral("UPDATE cfg SET valor = '' WHERE param = 'RutsSinAccesoNotas'"));
    cn().execute(QStringLiteral("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRC001')"));
    main.menuAction("proc_7")->trigger();
    EXPECT_NE(main.registry().find("Form_Notas_Formativa"), nullptr);
    EXPECT_FALSE(main.menuAction("Proc")->isEnabled());
    closeAll(main);
    // Closing the grade entry window turns the menus back on; the steps that follow start from
    // enabled menus.
    EXPECT_TRUE(main.menuAction("Proc")->isEnabled());

    // The year's registration gate reads the row of the working year only.
    cn().execute(QStringLiteral("INSERT INTO cfg (param, valor, agno) VALUES ('CodRegistroINI', 'SI', '2025'), "
                                "('CodRegistroINI', 'NO', '2026')"));
    dialogs.expectMessage("registro inicial");
    main.runCommand("proc_5");
    dialogs.verify();

    // The blacklist code of cfg, typed into a masked box.
    cn().execute(QStringLiteral("INSERT INTO cfg (param, valor) VALUES ('password_lista_negra', 'Negra7')"));
    test::SystemFolder sistema;
    common::loginState().ServidorBD = db.account().server;
    const auto comunes = test::CreaComunesPrueba();
    // The window asks again, as it opens, whether the user reaches its menu item.
    const QString cargo = common::loginState().CargoUsuario;
    // Raised to administrator just for opening this window and put back at once, so the later
    // steps run with the earlier role.
    common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    dialogs.expectInput(QStringLiteral("Negra7"));
    main.runCommand("fnza_list_bloqueo");
    EXPECT_NE(main.registry().find("form_fnza_lista_negra"), nullptr);
    common::loginState().CargoUsuario = cargo;
    // Differs from the stored Negra7 in one capital letter: the comparison is case-sensitive, and
    // a wrong code ends in the message with no window opened.
    dialogs.expectInput(QStringLiteral("negra7")).expectMessageExact(QString::fromUtf8(menu::kPasswordIncorrecta));
    main.runCommand("enme_resca");
    EXPECT_EQ(main.registry().find("Form_enmendados_rescatados"), nullptr);

    // A failing read is reported in the program's format and opens nothing.
    cn().execute(QStringLiteral("DROP TABLE usuarios"));
    dialogs.expectMessage("usuarios");
    main.runCommand("interesados");
    // An ASSERT, because back() on an empty list would be undefined behaviour in the lines below.
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back().icon, Icon::Critical);
    // Where it happened, as the user knows the place: the item's caption, not its internal name.
    EXPECT_TRUE(dialogs.messages().back().text.endsWith(QStringLiteral("\r\nCRM - Interesados")))
        << dialogs.messages().back().text.toStdString();
    EXPECT_EQ(main.registry().find("Form_CRM_Interesados"), nullptr);
}

// The preview of the report the command runs, laid out while its settings are in force.
class CapturaInforme : public platform::report::ReportControl::Presenter {
public:
    // Takes ownership of the viewer and lets it go on return, so no preview window appears. The
    // document is built again from the shared report control here, inside the call, because its
    // settings are cleared once the command ends; building it later would give a different report.
    void preview(std::unique_ptr<platform::report::ReportViewer> dialog) override
    {
        titulo = dialog->windowTitle();
        maximizado = dialog->windowState() & Qt::WindowMaximized;
        auto doc = common::CrystalReport().build();
        for (int p = 0; p < doc->pageCount(); ++p)
            textos << doc->pageTexts(p);
        ++vistas;
    }
    // Counts the call and sends nothing to a printer.
    void print(const platform::report::ReportDocument&, const QString&) override { ++impresos; }
    QString titulo;
    bool maximizado = false;
    QStringList textos;
    int vistas = 0, impresos = 0;
};

// Adds what a report needs to run for real: the source tree as application folder, a data source
// pointing at the test database and a presenter that keeps the page texts.
class InformesBase : public ComandosBase {
protected:
    InformesBase()
    {
        // Ends in a slash, so a relative name can be appended directly.
        common::loginState().RutaApp = kalmeo::test::sourceDir() + QLatin1Char('/');
        common::loginState().ServidorBD = db.account().server;
        common::loginState().BaseDatosConectada = db.name();
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server, db.name(),
                             db.account().user, QString());
        common::CrystalReport().setPresenter(&captura);
    }
    // The report control is global and holds the address of captura, so it is detached here,
    // before that member is destroyed and before the base destructor closes the windows.
    ~InformesBase() override
    {
        common::CrystalReport().setPresenter(nullptr);
        common::clearReportDataSources();
    }
    CapturaInforme captura;
};

// Two students share course, subject and full attendance and differ only in the final grade. The
// one with 3.2 must appear and the one with 6.1 must not, so the grade alone explains the
// difference.
TEST_F(InformesBase, TheReprobationReportRefillsItsTableAndShowsStudentsAtRisk)
{
    cn().execute(QStringLiteral("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRD001')"));
    cn().execute(QStringLiteral("INSERT INTO asi_x_cur_prof (rut_prof, agno, cod_ens, num_gra, let_cur, cod_sec, cod_asi) "
                                "VALUES ('1-9', 2026, '310', 2, 'A', '01', 1)"));
    for (const auto& [run, nombre, nota] : {std::tuple{"11111111-1", "Rojo", 3.2}, std::tuple{"22222222-2", "Azul", 6.1}}) {
        cn().execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, nom_alu) VALUES (?, ?, 'Alumno')"),
                     {QString::fromLatin1(run), QString::fromLatin1(nombre)});
        cn().execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                                    "VALUES (?, 2026, '310', 2, 'A', 'SI')"),
                     {QString::fromLatin1(run)});
        cn().execute(QStringLiteral("INSERT INTO promedios (ci_alu, agno, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, nf) "
                                    "VALUES (?, 2026, '310', 2, 'A', '01', 1, ?)"),
                     {QString::fromLatin1(run), nota});
        // Attendance is 100 of 100 for both, which keeps it from being a reason to list either of
        // them.
        cn().execute(QStringLiteral("INSERT INTO asistencia (ci_alu, cod_ens, num_gra, agno, ASI_R, ASI_T) "
                                    "VALUES (?, '310', 2, 2026, 100, 100)"),
                     {QString::fromLatin1(run)});
    }

    main.menuAction("informes_666")->trigger();
    // An ASSERT, since without a preview the texts are empty and the checks below would mislead.
    ASSERT_EQ(captura.vistas, 1);
    EXPECT_EQ(captura.titulo, QStringLiteral("Informe de Alumnos en Limites de Reprobación"));
    EXPECT_TRUE(captura.maximizado);
    const QString texto = captura.textos.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("11111111-1"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("22222222-2")));
    // The settings are left clean for the next report.
    EXPECT_TRUE(common::CrystalReport().selectionFormula().isEmpty());
    // The report reaches the presenter directly; the command leaves no window in the main area.
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
}

// The upper limit is the working year set by the fixture, 2026. The rows give one exemption that
// belongs in the 2025 report and two that do not, each with its own reason text so that the output
// shows which came through.
TEST_F(InformesBase, TheExemptedStudentsReportTakesAYearFrom2005ToTheWorkingYear)
{
    cn().execute(QStringLiteral("INSERT INTO establecimientos (nom_est, dir_est) VALUES ('Colegio O''Higgins', 'Av. Sur 10')"));
    cn().execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                                "('11111111-1', 'Soto', 'Rey', 'Ana'), ('22222222-2', 'Vera', 'Paz', 'Luis')"));
    // The second student was in the same course but is marked NO as active, so the exemption with
    // reason Retirado must stay out. The row of 2024 checks the filter by year for a student who
    // is otherwise listed.
    cn().execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
                                "('11111111-1', 2025, '110', 3, 'B', 'SI'), ('22222222-2', 2025, '110', 3, 'B', 'NO')"));
    cn().execute(QStringLiteral("INSERT INTO subsectores (cod_ens, num_gra, cod_asi, Nom_Asi) VALUES ('110', 3, 7, 'Inglés')"));
    cn().execute(QStringLiteral("INSERT INTO acta_alumexi VALUES ('11111111-1', 2025, 7, 'Dificultad auditiva'), "
                                "('22222222-2', 2025, 7, 'Retirado'), ('11111111-1', 2024, 7, 'Otro año')"));

    // One below the lower limit, one above the working year, a valid year with a leading space,
    // text that is not a number, and a cancelled box given as nullopt. All five end in the same
    // message.
    for (const std::optional<QString>& malo : {std::optional<QString>(QStringLiteral("2004")),
                                               std::optional<QString>(QStringLiteral("2027")),
                                               std::optional<QString>(QStringLiteral(" 2025")),
                                               std::optional<QString>(QStringLiteral("1' OR '1")),
                                               std::optional<QString>()}) {
        dialogs.expectInput(malo).expectMessageExact(QStringLiteral("Debe ingresar un año valido"));
        main.runCommand("informes_11");
        dialogs.verify();
    }
    // None of the refused answers got as far as a preview, so the single one counted below belongs
    // to 2025.
    EXPECT_EQ(captura.vistas, 0);

    dialogs.expectInput(QStringLiteral("2025"));
    main.runCommand("informes_11");
    ASSERT_EQ(captura.vistas, 1);
    const QString texto = captura.textos.join(QLatin1Char('\n'));
    // The doubled quote of the INSERT is one quote in the stored name, and it must reach the page
    // unchanged.
    EXPECT_TRUE(texto.contains(QStringLiteral("Colegio O'Higgins"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Av. Sur 10")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Curso: 3 B EB")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Soto Rey Ana")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Dificultad auditiva")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Retirado")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Otro año")));
}

// The cells of the first sheet of a workbook, "A1" -> value, with "s:" before shared texts.
std::map<QString, QString> celdas(const QString& libro)
{
    auto lee = [&](const char* parte) {
        return QString::fromUtf8(platform::runProgram(QStringLiteral("unzip"), {QStringLiteral("-p"), libro,
                                                                               QString::fromLatin1(parte)}).output);
    };
    QStringList compartidos;
    const QString ss = lee("xl/sharedStrings.xml");
    static const QRegularExpression t(QStringLiteral("<t[^>]*>([^<]*)</t>"));
    // Cells refer to shared texts by position, so the order of the matches must be kept. Just the
    // ampersand entity is turned back; another entity in a text would stay as written in the XML.
    for (auto it = t.globalMatch(ss); it.hasNext();)
        compartidos << it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    std::map<QString, QString> result;
    // Accepts a self-closing cell and one without a value as well; both end in the map with an
    // empty string. Group 1 is the reference, group 2 the attributes and group 3 the value.
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*?)(?:/>|>(?:<v>([^<]*)</v>)?</c>)"));
    const QString hoja = lee("xl/worksheets/sheet1.xml");
    for (auto it = c.globalMatch(hoja); it.hasNext();) {
        const auto m = it.next();
        const QString valor = m.captured(3);
        // A cell marked t="s" holds an index: value 3 stands for the fourth shared text. An index
        // out of range gives an empty text after the prefix, not a crash.
        result[m.captured(1)] = m.captured(2).contains(QStringLiteral("t=\"s\"")) ? QStringLiteral("s:") + compartidos.value(valor.toInt())
                                                                                 : valor;
    }
    return result;
}

// "Calificaciones Alumnos" opens the report-card frame of FormFechas, not the window's placeholder.
TEST_F(ComandosBase, TheReportCardItemOpensTheReportCardFrame)
{
    // A teaching type, its periods, a course and a student enrolled in it for 2026, so the frame
    // has data to offer.
    cn().execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'ENSEÑANZA BÁSICA', 1)");
    cn().execute("INSERT INTO periodos (num_per, des_per) VALUES (0, 'PRIMER SEMESTRE'), (1, 'SEGUNDO SEMESTRE')");
    cn().execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2026, '110', 1, 'A')");
    cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra) VALUES ('11111111-1', 2026, '110', 1)");

    main.menuAction("informes_15")->trigger();
    QMdiSubWindow* ventana = main.registry().find(QStringLiteral("FormFechas"));
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(menu::modos().InformeFechas, QStringLiteral("notas"));
    auto* marco = ventana->widget()->findChild<QWidget*>(QStringLiteral("Frame_fuentes"));
    // Told apart by a child: both the placeholder and the real frame would be found under the name
    // FormFechas, so finding the window proves too little.
    ASSERT_NE(marco, nullptr) << "the placeholder opened instead of the report-card frame";
    EXPECT_TRUE(marco->isVisible());
    EXPECT_NE(ventana->widget()->findChild<QWidget*>(QStringLiteral("btn_impri_notas")), nullptr);
    dialogs.verify();
}

// The registers' window is single: a second register item chosen while it is open prepares that
// item's frame in it rather than leaving the first one on display.
TEST_F(ComandosBase, ARegisterItemChosenWhileTheWindowIsOpenPreparesItsFrame)
{
    main.menuAction("informes_4")->trigger();
    QMdiSubWindow* ventana = main.registry().find(QStringLiteral("FormFechas"));
    ASSERT_NE(ventana, nullptr);
    auto* marco = ventana->widget()->findChild<QGroupBox*>(QStringLiteral("Frame_Fechas"));
    ASSERT_NE(marco, nullptr);
    EXPECT_EQ(marco->title(), QStringLiteral("Registro de Altas"));
    main.menuAction("informes_5")->trigger();
    // The same pointer means that the window was reused. The title then has to change in the frame
    // found earlier, without looking it up again.
    EXPECT_EQ(main.registry().find(QStringLiteral("FormFechas")), ventana);
    EXPECT_EQ(marco->title(), QStringLiteral("Registro de Bajas"));
    main.menuAction("informes_21")->trigger();
    // This item uses a different frame, so the previous one must be hidden as well as the new one
    // shown.
    EXPECT_FALSE(marco->isVisible());
    EXPECT_TRUE(ventana->widget()->findChild<QWidget*>(QStringLiteral("frame_estad_mat"))->isVisible());
    dialogs.verify();
}

// Follows six enrolled students into the workbook and checks who is listed, in what order, with
// which scholarship and percentage, and whether each cell is a number or a text.
TEST_F(ComandosBase, TheScholarshipWorkbookListsTheYearsScholarshipStudentsInTypedCells)
{
    cn().execute(QStringLiteral("INSERT INTO codigos_ensenanza (cod_ens, ord_ens, des_ens_abrev) VALUES "
                                "('996', 1, 'Pre-Kinder'), ('110', 3, 'Básica')"));
    struct Alumno {
        const char* run;
        const char* nombre;
        const char* ens;
        int gra;
        int beca, mbeca;
        const char* tercio;
        double por;
        const char* confirmado;
    };
    // One student per case: a share of 30, a full scholarship, a half one, the VU mark, a
    // scholarship on an unconfirmed enrolment and no scholarship. They are inserted out of order
    // so that the sorting shows. The first name looks like a formula and must be written as text.
    const Alumno alumnos[] = {
        {"33333333-3", "=HYPERLINK(\"x\")", "110", 4, 0, 0, "SI", 30, "SI"},
        {"11111111-1", "Uno", "110", 2, 1, 0, "", 0, "SI"},
        {"22222222-2", "Dos", "996", 0, 0, 1, "", 0, "SI"},
        {"44444444-4", "Vu", "110", 5, 0, 0, "VU", 0, "SI"},
        {"55555555-5", "Sin confirmar", "110", 1, 1, 0, "", 0, "NO"},
        {"66666666-6", "Sin beca", "110", 1, 0, 0, "", 0, "SI"},
    };
    // Increased before use, so the enrolments are numbered 101 to 106, each different.
    int num = 100;
    for (const Alumno& a : alumnos) {
        cn().execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'Pat', 'Mat', ?)"),
                     {QString::fromLatin1(a.run), QString::fromUtf8(a.nombre)});
        cn().execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, cod_ens, num_gra, confirmado, fec_mat_r, "
                                    "ind_beca, ind_mbeca, tercio, tercio_por) VALUES (?, 2026, ?, ?, ?, ?, '2026-01-10', ?, ?, ?, ?)"),
                     {QString::fromLatin1(a.run), ++num, QString::fromLatin1(a.ens), a.gra, QString::fromLatin1(a.confirmado),
                      a.beca, a.mbeca, QString::fromLatin1(a.tercio), a.por});
        cn().execute(QStringLiteral("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                                    "VALUES (?, 2026, ?, ?, 'A', 'SI')"),
                     {QString::fromLatin1(a.run), QString::fromLatin1(a.ens), a.gra});
    }

    QString abierto;
    // Keeps the path in place of opening the workbook in another program; returning true tells the
    // command that the opening worked.
    reports::setAbreLibro([&](const QString& ruta) {
        abierto = ruta;
        return true;
    });
    main.menuAction("becados_ex")->trigger();
    // Reset before the first ASSERT, because the function refers to a local variable and a failed
    // ASSERT leaves the test at once.
    reports::setAbreLibro({});
    ASSERT_FALSE(abierto.isEmpty());
    const auto c = celdas(abierto);
    // The cells are already in memory, so the file can go. The folder is removed after it, since
    // rmdir takes only an empty one.
    QFile::remove(abierto);
    QDir().rmdir(QFileInfo(abierto).absolutePath());

    EXPECT_EQ(c.at("A1"), "s:R.U.N.");
    EXPECT_EQ(c.at("F1"), "s:Código Tip-Educ");
    EXPECT_EQ(c.at("L1"), "s:Tipo Educacion");
    // Pre-kinder first (teaching-type order), written as kinder's code at level 4.
    const std::map<QString, QString> esperado = {
        {"A2", "s:22222222-2"}, {"D2", "s:Dos"}, {"E2", "103"}, {"F2", "s:010"}, {"G2", "4"}, {"H2", "s:A"},
        {"I2", "s:Beca Socioeconómica"}, {"J2", "50"}, {"K2", "2026"}, {"L2", "s:Pre-Kinder"},
        {"A3", "s:11111111-1"}, {"G3", "2"}, {"J3", "100"},
        {"A4", "s:33333333-3"}, {"D4", "s:=HYPERLINK(\"x\")"}, {"I4", "s:Beca Libre Disponibilidad"}, {"J4", "30"},
        {"A5", "s:44444444-4"}, {"I5", "s:Beca Socioeconómica"}, {"J5", "0"},
    };
    // Looks the cell up before reading it, because at() would throw on a missing one and end the
    // test without showing the other differences.
    for (const auto& [celda, valor] : esperado)
        EXPECT_EQ(c.count(celda) ? c.at(celda) : QStringLiteral("(none)"), valor) << celda.toStdString();
    // Four of the six students fill rows 2 to 5, so row 6 must not exist.
    EXPECT_EQ(c.count("A6"), 0u) << "unconfirmed and scholarship-less students stay out";
}

}  // namespace
}  // namespace kalmeo::shell
