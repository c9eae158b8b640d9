// The three enquiry windows offscreen over the demo's enquiry people, on the private server: the
// searches while typing and their lists, picks of namesakes and of RUTs stored unpadded or with a
// wrong check digit, the three summaries, guardians, enrolments, grades, attendance and history,
// and the windows opening each other on a chosen person.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/reloj.h"
#include "common/ui/window_opener.h"
#include "platform/ui/grid.h"
#include "shell/ui/comandos_menus.h"
#include "shell/ui/form_main.h"
#include "support/ui/form_consultaapoderados.h"
#include "support/ui/form_consultagral.h"
#include "support/ui/form_consultamadrepadre.h"
#include "support/ui/ventanas.h"
#include "support/ventanas_soporte.h"
#include "testkit/capturas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QClipboard>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::support {
namespace {

class FormConsultasTest : public ::testing::Test {
protected:
    FormConsultasTest() : reloj_(QDate(2026, 6, 1))
    {
        db.loadDemoData({"catalogs", "consultas_alumnos"});
        db.connection().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRA001', '', '')");
        common::ConexionBD = db.shared();
        anterior_ = common::loginState();
    }
    ~FormConsultasTest() override
    {
        common::ConexionBD.reset();
        common::loginState() = anterior_;
    }

    template <class T>
    static T* hijo(QWidget& w, const char* nombre)
    {
        T* h = w.findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(h, nullptr) << nombre;
        return h;
    }
    static QString caja(QWidget& w, const char* nombre) { return hijo<QLineEdit>(w, nombre)->text(); }
    static platform::FlexGrid* grilla(QWidget& w, const char* nombre) { return hijo<platform::FlexGrid>(w, nombre); }
    static void elige(QListWidget* lista, int fila)
    {
        lista->setCurrentRow(fila);
        emit lista->itemDoubleClicked(lista->currentItem());
    }

    test::TestDatabase db;
    common::RelojFijo reloj_;
    common::LoginState anterior_;
};

TEST_F(FormConsultasTest, AlumnoBuscaEligeNombradosYMuestraResumenApoderadosMatriculasNotasAsistenciaEHistoria)
{
    Form_ConsultaGral f;
    f.resize(1100, 640);
    f.show();
    auto* nombre = hijo<QLineEdit>(f, "txt_NombreCompleto");
    auto* rut = hijo<QLineEdit>(f, "txt_RutBusqueda");
    auto* nombres = hijo<QListWidget>(f, "lst_Alumnos");
    auto* ruts = hijo<QListWidget>(f, "lst_Rut");
    auto* paginas = hijo<QTabWidget>(f, "sst_Busqueda");
    EXPECT_FALSE(paginas->isEnabled());
    EXPECT_EQ(paginas->currentIndex(), 5);
    EXPECT_EQ(hijo<QComboBox>(f, "cb_agno")->itemText(0), "2005");
    EXPECT_EQ(hijo<QComboBox>(f, "cb_agno")->currentText(), "2026");

    QTest::keyClicks(nombre, "fuentes o");
    EXPECT_EQ(nombre->text(), "FUENTES O");
    ASSERT_EQ(nombres->count(), 2);  // namesakes, each its own entry
    EXPECT_EQ(nombres->item(0)->text(), "FUENTES ORTIZ CAMILA");
    EXPECT_EQ(nombres->item(1)->text(), "FUENTES ORTIZ CAMILA");
    EXPECT_FALSE(nombres->isHidden());
    test::GuardaCaptura(f, "consulta_alumno_lista");
    QTest::keyClicks(nombre, "%");  // typed "%" is no wildcard: nothing, the list stays shown
    EXPECT_EQ(nombres->count(), 0);
    EXPECT_FALSE(nombres->isHidden());
    QTest::keyClick(nombre, Qt::Key_Backspace);

    // The second namesake's entry chooses that student.
    elige(nombres, 1);
    EXPECT_EQ(rut->text(), "22456789-8");
    EXPECT_EQ(nombre->text(), "FUENTES ORTIZ CAMILA");
    EXPECT_TRUE(nombre->isReadOnly());
    EXPECT_TRUE(rut->isReadOnly());
    EXPECT_TRUE(nombres->isHidden());
    EXPECT_TRUE(ruts->isHidden());
    hijo<QPushButton>(f, "btn_Ver")->click();
    EXPECT_TRUE(paginas->isEnabled());
    EXPECT_EQ(paginas->currentIndex(), 0);
    EXPECT_FALSE(hijo<QPushButton>(f, "btn_Ver")->isEnabled());
    EXPECT_EQ(caja(f, "txt_ApePat"), "FUENTES");
    EXPECT_EQ(caja(f, "txt_Comuna"), "");  // a commune code without its row hides nothing else
    EXPECT_EQ(caja(f, "txt_Edad"), "13");
    EXPECT_EQ(caja(f, "txt_Curso"), "");  // enrolled in earlier years only
    EXPECT_EQ(caja(f, "txt_Jornada"), "");
    EXPECT_EQ(grilla(f, "msflex_matriculas")->rows(), 2);

    hijo<QPushButton>(f, "btnOtroAlumno")->click();
    EXPECT_FALSE(paginas->isEnabled());
    EXPECT_FALSE(rut->isReadOnly());
    EXPECT_EQ(rut->text(), "");
    EXPECT_EQ(grilla(f, "msflex_matriculas")->rows(), 1);

    QTest::keyClicks(rut, "3");  // a student without enrolments is never found
    EXPECT_EQ(ruts->count(), 0);
    QTest::keyClick(rut, Qt::Key_Backspace);
    QTest::keyClicks(rut, "2134");
    ASSERT_EQ(ruts->count(), 1);
    EXPECT_FALSE(ruts->isHidden());
    EXPECT_TRUE(nombres->isHidden());
    elige(ruts, 0);
    EXPECT_EQ(rut->text(), "21345678-4");
    EXPECT_EQ(nombre->text(), "FUENTES ORTIZ CAMILA");
    EXPECT_TRUE(rut->isReadOnly());
    hijo<QPushButton>(f, "btn_Ver")->click();
    EXPECT_EQ(caja(f, "txt_Curso"), "6 Q EB");
    EXPECT_EQ(caja(f, "txt_Jornada"), "MAÑANA");
    EXPECT_EQ(caja(f, "txt_Edad"), "12");  // 2026 − 2014: born in December
    EXPECT_EQ(caja(f, "txt_FechaNacimiento"), "05/12/2014");
    EXPECT_EQ(caja(f, "txt_Comuna"), "LA FLORIDA");
    test::GuardaCaptura(f, "consulta_alumno_personal");

    platform::FlexGrid* mat = grilla(f, "msflex_matriculas");
    ASSERT_EQ(mat->rows(), 4);
    EXPECT_EQ(mat->textMatrix(0, 2), "AÑO");
    EXPECT_EQ(mat->textMatrix(1, 2), "2026");
    EXPECT_EQ(mat->textMatrix(1, 5), "");  // 1111-11-11: not withdrawn
    EXPECT_EQ(mat->textMatrix(1, 6), "02/03/2026");
    EXPECT_EQ(mat->textMatrix(1, 7), "");
    EXPECT_EQ(mat->textMatrix(1, 8), "6 Q EB");
    EXPECT_EQ(mat->textMatrix(3, 2), "2024");  // without a course place: last, its course cells empty
    EXPECT_EQ(mat->textMatrix(3, 6), "");
    EXPECT_EQ(mat->textMatrix(3, 8), "");

    platform::FlexGrid* apo = grilla(f, "mshflex_Apoderados");
    ASSERT_EQ(apo->rows(), 4);
    EXPECT_EQ(apo->textMatrix(0, 3), "DIRECCIÓN");
    EXPECT_EQ(apo->textMatrix(1, 5), "2026");
    EXPECT_EQ(apo->textMatrix(3, 5), "2025");
    EXPECT_EQ(apo->textMatrix(2, 1), "9876543-3");
    emit apo->cellClicked(2, 2);  // the name names nobody
    EXPECT_EQ(caja(f, "txt_RutApo"), "");
    EXPECT_TRUE(hijo<QPushButton>(f, "cmd_VerApoderado")->isHidden());
    emit apo->cellClicked(2, 1);
    EXPECT_EQ(caja(f, "txt_RutApo"), "9876543-3");
    EXPECT_EQ(caja(f, "txt_NombresApo"), "MARIO");
    EXPECT_EQ(caja(f, "txt_ConvenioApo"), "");  // agreement 9 has no row: the rest is still shown
    EXPECT_EQ(caja(f, "txt_TipoApoderadoApo"), "PADRE");
    EXPECT_EQ(caja(f, "txt_ParentescoApo"), "PADRE");
    EXPECT_FALSE(hijo<QPushButton>(f, "cmd_VerApoderado")->isHidden());
    paginas->setCurrentIndex(1);
    test::GuardaCaptura(f, "consulta_alumno_apoderado");

    hijo<QPushButton>(f, "cmd_VerNotas")->click();
    paginas->setCurrentIndex(3);
    test::GuardaCaptura(f, "consulta_alumno_notas");
    platform::FlexGrid* notas = grilla(f, "grid_asig");
    ASSERT_EQ(notas->rows(), 4);
    EXPECT_EQ(hijo<QGroupBox>(f, "frm_Notas")->title(), "Notas 2026");
    EXPECT_EQ(notas->textMatrix(0, 2), "Aprendizaje 60%");
    EXPECT_EQ(notas->textMatrix(1, 1), "LENGUAJE Y COMUNICACION");
    EXPECT_EQ(notas->textMatrix(1, 2), "6,5 - 5,8");  // the formative 4,0 is left out
    EXPECT_EQ(notas->textMatrix(1, 3), "7,0 - 6,5");
    EXPECT_EQ(notas->textMatrix(1, 5), "6,0 - 6,6 - 7,0");  // periods 1 and 2 are both the second
    EXPECT_EQ(notas->textMatrix(1, 4), "6,4");
    EXPECT_EQ(notas->textMatrix(1, 8), "6,5");
    EXPECT_EQ(notas->textMatrix(3, 1), "RELIGION");
    EXPECT_EQ(notas->textMatrix(3, 7), "0,0");
    EXPECT_EQ(notas->colWidth(3), 1100);
    EXPECT_EQ(notas->cellBackColor(1, 1), QColor(128, 255, 128));
    // 6,5 and 5,8: 6,15 cut; "RELIGION" does not count.
    EXPECT_EQ(hijo<QLabel>(f, "lbl_promedio")->text(), "Promedio general del alumno 2026 : 6,1");
    hijo<QComboBox>(f, "cb_agno")->setCurrentText("2024");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Alumno no posee asignaturas para el año consultado");
        hijo<QPushButton>(f, "cmd_VerNotas")->click();
    }
    EXPECT_EQ(notas->rows(), 2);
    db.connection().execute("UPDATE cfg SET valor = 'QRD001' WHERE param = 'CODVQ'");
    hijo<QComboBox>(f, "cb_agno")->setCurrentText("2026");
    hijo<QPushButton>(f, "cmd_VerNotas")->click();
    EXPECT_EQ(notas->textMatrix(0, 2), "Aprendizaje 100%");
    EXPECT_EQ(notas->colWidth(3), 0);
    EXPECT_EQ(notas->colWidth(2), 2400);

    hijo<QPushButton>(f, "cmd_ver_asistencia")->click();
    platform::FlexGrid* asis = grilla(f, "grilla_asistencia");
    ASSERT_EQ(asis->rows(), 5);
    EXPECT_EQ(asis->textMatrix(0, 3), "DIAS DE CLASES");
    EXPECT_EQ(asis->textMatrix(1, 2), "MARZO");
    EXPECT_EQ(asis->textMatrix(1, 3), "20");  // two March rows summed
    EXPECT_EQ(asis->textMatrix(3, 2), "NOVIEMBRE");
    EXPECT_EQ(asis->textMatrix(4, 2), "DICIEMBRE");  // "FEB"
    EXPECT_EQ(asis->colWidth(1), 0);
    EXPECT_EQ(hijo<QLabel>(f, "lbl_total")->text(), "Total de dias de clases : 60");
    EXPECT_EQ(hijo<QLabel>(f, "lbl_inasistencia")->text(), "Total de inasistencias : 5");
    EXPECT_EQ(hijo<QLabel>(f, "porc_asist")->text(), "Porcentaje Asistencia : 92%");
    EXPECT_EQ(hijo<QLabel>(f, "porc_inasist")->text(), "Porcentaje Inasistencia : 8%");
    paginas->setCurrentIndex(4);
    test::GuardaCaptura(f, "consulta_alumno_asistencia");
    hijo<QComboBox>(f, "cb_agno_asistencia")->setCurrentText("2025");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("El alumno no posee registro de asistencia para ese año");
        hijo<QPushButton>(f, "cmd_ver_asistencia")->click();
    }
    EXPECT_EQ(hijo<QLabel>(f, "lbl_total")->text(), "Total de dias de clases : 60");

    platform::FlexGrid* hist = grilla(f, "Grilla_Historica");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Debe seleccionar tipo de consulta");
        hijo<QPushButton>(f, "CmdConsultar")->click();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "Consulta Alumno");
    }
    hijo<QRadioButton>(f, "OptACademica")->setChecked(true);
    hijo<QPushButton>(f, "CmdConsultar")->click();
    ASSERT_EQ(hist->rows(), 2);
    EXPECT_EQ(hist->textMatrix(0, 1), "Nombre Usuario");
    EXPECT_EQ(hist->textMatrix(1, 4), "02/03/2026");
    EXPECT_EQ(hist->textMatrix(1, 5), "Alumno asignado al curso 6º Q EB");
    EXPECT_EQ(hist->colWidth(5), 8500);
    EXPECT_EQ(hist->colWidth(2), 1500);
    // The date is read whole, whatever the font: its column is wider than the text.
    EXPECT_GT(platform::FlexGrid::twipsToPixels(hist->colWidth(4), hist->logicalDpiX()),
              hist->fontMetrics().horizontalAdvance(hist->textMatrix(1, 4)));
    paginas->setCurrentIndex(5);
    test::GuardaCaptura(f, "consulta_alumno_historico");
    hijo<QRadioButton>(f, "OptFinanciera")->setChecked(true);
    hijo<QPushButton>(f, "CmdConsultar")->click();
    EXPECT_EQ(hist->textMatrix(1, 5), "Pago de mensualidad de marzo");
    // A refund's row names its reason, as the refund window offered it.
    db.connection().execute("INSERT INTO fnza_glosa_devo (cod_glosa, descripcion, valido) VALUES (7, 'Pago duplicado', "
                            "'SI')");
    db.connection().execute("INSERT INTO fnza_historico_log (login_usuario, nombre_usuario, Fecha, Hora, ci_alu, run_apo, "
                            "accion, accion_detalle) VALUES ('cajero', 'CAJERO PRINCIPAL', '2026-03-06', '10:00:00', "
                            "'21345678-4', '12345678-5', 'Devolución de boleta', "
                            "'Boleta Nº 4101 de QRA001 por 120000, glosa 7, fecha 2026-03-06')");
    hijo<QPushButton>(f, "CmdConsultar")->click();
    ASSERT_EQ(hist->rows(), 3);
    EXPECT_EQ(hist->textMatrix(2, 5),
              QString::fromUtf8("Boleta Nº 4101 de QRA001 por 120000, glosa \"Pago duplicado\", fecha 2026-03-06"));
    db.connection().execute("DELETE FROM fnza_historico_log");
    hijo<QPushButton>(f, "CmdConsultar")->click();
    EXPECT_EQ(hist->textMatrix(1, 5), "");  // no rows: empty, no message

    // In 2024 she was enrolled without a course place.
    common::RelojFijo en2024(QDate(2024, 5, 1));
    f.MuestraAlumnoElegido("21345678-4", "FUENTES ORTIZ CAMILA");
    EXPECT_EQ(caja(f, "txt_Curso"), "Sin Curso");
    EXPECT_EQ(caja(f, "txt_Jornada"), "");
    EXPECT_EQ(caja(f, "txt_Edad"), "10");
}

// What a user does to the student window beyond the plain path: a long name pasted into the name
// box (which turns letters to capitals), grade rows stored in another order than their periods, a
// session the server drops between two keystrokes.
TEST_F(FormConsultasTest, AlumnoResisteUnNombrePegadoLargoNotasGuardadasEnOtroOrdenYUnaSesionPerdida)
{
    Form_ConsultaGral f;
    f.show();
    auto* nombre = hijo<QLineEdit>(f, "txt_NombreCompleto");
    auto* rut = hijo<QLineEdit>(f, "txt_RutBusqueda");
    auto* nombres = hijo<QListWidget>(f, "lst_Alumnos");
    QTest::keyClicks(nombre, "fuentes");
    QGuiApplication::clipboard()->setText(QString(" ortiz camila").repeated(20));
    {
        test::ScriptedDialogs d;
        d.expectMessage("\"Nombre\" admite hasta");
        QTest::keyClick(nombre, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(nombre->text(), "FUENTES");
    EXPECT_EQ(nombres->count(), 2);

    // The server drops the window's session between two keystrokes: the next search runs on a new
    // one, without a message.
    {
        const QString id = common::mainConnection().scalar("SELECT CONNECTION_ID()").toString();
        platform::Connection verdugo;
        verdugo.open(test::mariadbConnectionString(test::setupServer(), db.name()));
        verdugo.execute("KILL " + id);
        test::ScriptedDialogs d;
        QTest::keyClicks(nombre, " O");
        EXPECT_TRUE(d.messages().empty());
    }
    EXPECT_EQ(nombres->count(), 2);

    // Rows of the second semester stored later period first, and an empty grade string stored
    // before the grade it follows: the cells read by period, evaluation and key, whatever order the
    // server returns them in.
    db.connection().execute("DELETE FROM notas WHERE ci_alu = '21345678-4' AND cod_sec = '9102'");
    db.connection().execute(
        "INSERT INTO notas (agno, ci_alu, cod_ens, num_gra, letra_curso, cod_sec, cod_asi, num_per, cod_eva, tipo_eva, "
        "nota) VALUES (2026, '21345678-4', '110', 6, 'Q', '9102', 1, 2, 0, 0, '70'), "
        "(2026, '21345678-4', '110', 6, 'Q', '9102', 1, 1, 0, 0, '5560'), "
        "(2026, '21345678-4', '110', 6, 'Q', '9102', 1, 0, 2, 0, '65'), "
        "(2026, '21345678-4', '110', 6, 'Q', '9102', 1, 0, 1, 0, '')");
    f.MuestraAlumnoElegido("21345678-4", "FUENTES ORTIZ CAMILA");
    hijo<QPushButton>(f, "cmd_VerNotas")->click();
    platform::FlexGrid* notas = grilla(f, "grid_asig");
    ASSERT_EQ(notas->rows(), 4);
    EXPECT_EQ(notas->textMatrix(2, 1), "MATEMATICA");
    EXPECT_EQ(notas->textMatrix(2, 5), "5,5 - 6,0 - 7,0");
    EXPECT_EQ(notas->textMatrix(2, 3), "6,5");  // evaluation 1 (empty) comes before evaluation 2
    EXPECT_EQ(hijo<QLabel>(f, "lbl_promedio")->text(), "Promedio general del alumno 2026 : 6,1");
    EXPECT_EQ(rut->text(), "21345678-4");
}

// A birth date an old release stored as the zero date shows as no date, in the summary of each window.
TEST_F(FormConsultasTest, UnaFechaDeNacimientoCeroNoSeMuestra)
{
    db.connection().execute("SET SESSION sql_mode = ''");
    db.connection().execute("UPDATE postulantes SET fec_nacalu = '0000-00-00' WHERE ci_alu = '21345678-4'");
    Form_ConsultaGral f;
    test::ScriptedDialogs d;
    f.MuestraAlumnoElegido("21345678-4", "FUENTES ORTIZ CAMILA");
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(caja(f, "txt_ApePat"), "FUENTES");
    EXPECT_EQ(caja(f, "txt_FechaNacimiento"), "");
    EXPECT_EQ(caja(f, "txt_Edad"), "");
}

TEST_F(FormConsultasTest, LasVentanasSeAbrenUnaALaOtraSobreLaPersonaElegida)
{
    test::VentanasSoporte ventanas;
    // A user who does not reach "Consultas" > "Alumnos" is told so and nothing opens.
    common::loginState().CargoUsuario = QStringLiteral("SECRETARIA");
    common::loginState().PrivilegiosUsuario.clear();
    {
        test::ScriptedDialogs d;
        d.expectMessage("");
        EXPECT_EQ(common::openWindow("Form_ConsultaGral"), nullptr);
    }
    common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    auto* alumno = qobject_cast<Form_ConsultaGral*>(common::openWindow("Form_ConsultaGral"));
    ASSERT_NE(alumno, nullptr);
    alumno->MuestraAlumnoElegido("21345678-4", "FUENTES ORTIZ CAMILA");
    EXPECT_EQ(caja(*alumno, "txt_Curso"), "6 Q EB");
    EXPECT_TRUE(hijo<QListWidget>(*alumno, "lst_Alumnos")->isHidden());
    emit grilla(*alumno, "mshflex_Apoderados")->cellClicked(1, 1);
    EXPECT_EQ(caja(*alumno, "txt_ParentescoApo"), "MADRE");
    hijo<QPushButton>(*alumno, "cmd_VerApoderado")->click();

    auto* apoderado = qobject_cast<Form_ConsultaApoderados*>(common::findWindow("Form_ConsultaApoderados"));
    ASSERT_NE(apoderado, nullptr);
    EXPECT_EQ(caja(*apoderado, "txt_RutBusqueda"), "12345678-5");
    EXPECT_EQ(caja(*apoderado, "txt_NombreCompleto"), "ORTIZ LAGOS PAULA");
    EXPECT_TRUE(hijo<QLineEdit>(*apoderado, "txt_RutBusqueda")->isReadOnly());
    EXPECT_FALSE(hijo<QPushButton>(*apoderado, "btn_Ver_Apo")->isEnabled());
    EXPECT_TRUE(hijo<QListWidget>(*apoderado, "lst_Nombre")->isHidden());
    EXPECT_EQ(caja(*apoderado, "txt_ApePatApo"), "ORTIZ");
    platform::FlexGrid* alumnos = grilla(*apoderado, "msflex_alumnos");
    ASSERT_EQ(alumnos->rows(), 3);  // once per year
    EXPECT_EQ(alumnos->textMatrix(1, 4), "2026");
    EXPECT_EQ(alumnos->textMatrix(2, 4), "2025");
    platform::FlexGrid* mat = grilla(*apoderado, "msflex_matriculas");
    ASSERT_EQ(mat->rows(), 3);  // 2024 has no link with her
    EXPECT_EQ(mat->textMatrix(1, 9), "6 Q EB");
    emit alumnos->cellDoubleClicked(2, 1);
    EXPECT_EQ(caja(*apoderado, "txt_Curso"), "5 Q EB");  // the row's year
    EXPECT_EQ(caja(*apoderado, "txt_Edad"), "11");
    EXPECT_FALSE(hijo<QPushButton>(*apoderado, "cmd_VerAlumno")->isHidden());
    apoderado->resize(1000, 600);
    apoderado->show();
    hijo<QTabWidget>(*apoderado, "sst_Busqueda")->setCurrentIndex(1);
    test::GuardaCaptura(*apoderado, "consulta_apoderado_alumnos");

    // The guardian window on another guardian, although "Ver" is disabled; then its student opens
    // in the student window, replacing the one shown there.
    apoderado->MuestraApoderadoElegido("15111222-0", "ORTIZ MENA ROSA");
    EXPECT_TRUE(hijo<QPushButton>(*apoderado, "cmd_VerAlumno")->isHidden());
    EXPECT_EQ(caja(*apoderado, "txt_DireccionApo"), "EL ROBLE 45");
    emit grilla(*apoderado, "msflex_alumnos")->cellDoubleClicked(1, 1);
    hijo<QPushButton>(*apoderado, "cmd_VerAlumno")->click();
    EXPECT_EQ(common::findWindow("Form_ConsultaGral"), alumno);
    EXPECT_EQ(caja(*alumno, "txt_RutBusqueda"), "22456789-8");
    EXPECT_EQ(caja(*alumno, "txt_Curso"), "");
    EXPECT_EQ(caja(*alumno, "txt_RutApo"), "");
    EXPECT_EQ(hijo<QComboBox>(*alumno, "cb_agno")->currentText(), "2026");
    EXPECT_FALSE(hijo<QPushButton>(*alumno, "btn_Ver")->isEnabled());
    EXPECT_EQ(hijo<QTabWidget>(*alumno, "sst_Busqueda")->currentIndex(), 0);
}

// From the main window's menus, as the staff go: the student, her guardian from the student, the
// student back from the guardian, each window once in the work area; the mother's window beside.
TEST_F(FormConsultasTest, DesdeLosMenusSeVaDelAlumnoAlApoderadoYDeVuelta)
{
    common::loginState().UsuarioActual = QStringLiteral("ADMIN");
    common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    db.connection().execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu) VALUES ('ADMIN', 'Admin')");
    shell::Form_main main;
    shell::instalaComandosMenus(main);
    main.resize(1400, 1000);
    main.show();
    const auto procesa = [] {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    main.menuAction("Hrm_1")->trigger();
    procesa();
    QWidget* alumno = main.registry().widget("Form_ConsultaGral");
    ASSERT_NE(alumno, nullptr);
    QTest::keyClicks(hijo<QLineEdit>(*alumno, "txt_RutBusqueda"), "2134");
    elige(hijo<QListWidget>(*alumno, "lst_Rut"), 0);
    hijo<QPushButton>(*alumno, "btn_Ver")->click();
    emit grilla(*alumno, "mshflex_Apoderados")->cellClicked(2, 1);
    ASSERT_EQ(caja(*alumno, "txt_RutApo"), "9876543-3");
    hijo<QPushButton>(*alumno, "cmd_VerApoderado")->click();
    procesa();
    QWidget* apoderado = main.registry().widget("Form_ConsultaApoderados");
    ASSERT_NE(apoderado, nullptr);
    EXPECT_EQ(caja(*apoderado, "txt_ApePatApo"), "FUENTES");
    EXPECT_EQ(caja(*apoderado, "txt_RutApo"), "9876543-3");
    emit grilla(*apoderado, "msflex_alumnos")->cellDoubleClicked(1, 1);
    hijo<QPushButton>(*apoderado, "cmd_VerAlumno")->click();
    procesa();
    EXPECT_EQ(main.registry().widget("Form_ConsultaGral"), alumno);
    EXPECT_EQ(caja(*alumno, "txt_Curso"), "6 Q EB");
    EXPECT_EQ(main.mdiArea()->activeSubWindow()->widget(), alumno);
    test::GuardaCaptura(main, "consulta_desde_menu");
    // Opened at its least size, each window still shows a whole RUT in its box and every page's tab.
    for (QWidget* w : {alumno, apoderado}) {
        auto* rut = hijo<QLineEdit>(*w, "txt_RutBusqueda");
        EXPECT_GT(rut->width(), rut->fontMetrics().horizontalAdvance(rut->text()) + 8) << rut->text().toStdString();
        auto* paginas = hijo<QTabWidget>(*w, "sst_Busqueda");
        EXPECT_LE(paginas->tabBar()->sizeHint().width(), paginas->width());
    }

    // The menu item of an open window brings it back as it was.
    main.menuAction("Hrm_12")->trigger();
    procesa();
    EXPECT_EQ(main.registry().widget("Form_ConsultaApoderados"), apoderado);
    EXPECT_EQ(caja(*apoderado, "txt_RutApo"), "9876543-3");
    main.menuAction("MnuConsultaMadrePadre")->trigger();
    procesa();
    ASSERT_NE(main.registry().widget("Form_ConsultaMadrePadre"), nullptr);
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), 3);
    main.mdiArea()->closeAllSubWindows();
    procesa();
}

TEST_F(FormConsultasTest, ApoderadoElegidoPorNombreEsEseApoderadoAunqueSuRutNoVengaBienEscrito)
{
    Form_ConsultaApoderados f;
    auto* nombre = hijo<QLineEdit>(f, "txt_NombreCompleto");
    auto* rut = hijo<QLineEdit>(f, "txt_RutBusqueda");
    auto* nombres = hijo<QListWidget>(f, "lst_Nombre");
    auto* ruts = hijo<QListWidget>(f, "lst_RutBusqueda");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Para poder realizar la busqueda debe seleccionar primero un apoderado");
        hijo<QPushButton>(f, "btn_Ver_Apo")->click();
    }
    // A pasted text longer than the box is refused, naming the field; the box keeps what it had.
    QTest::keyClicks(rut, "15");
    QGuiApplication::clipboard()->setText(QStringLiteral("15111222-0 y algo más"));
    {
        test::ScriptedDialogs d;
        d.expectMessage("\"R.u.t.\" admite hasta 15 caracteres");
        QTest::keyClick(rut, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(rut->text(), "15");
    rut->clear();
    QTest::keyClicks(nombre, "ORTIZ");
    ASSERT_EQ(nombres->count(), 2);
    EXPECT_EQ(nombres->item(1)->text(), "ORTIZ MENA ROSA");
    QTest::keyClicks(nombre, "X");
    EXPECT_EQ(nombres->count(), 0);
    EXPECT_FALSE(nombres->isHidden());  // shown empty
    QTest::keyClick(nombre, Qt::Key_Backspace);
    elige(nombres, 1);  // stored with a wrong check digit
    EXPECT_EQ(rut->text(), "15111222-0");
    EXPECT_TRUE(nombre->isReadOnly());
    hijo<QPushButton>(f, "btn_Ver_Apo")->click();
    EXPECT_EQ(caja(f, "txt_RutApo"), "15111222-0");
    EXPECT_EQ(grilla(f, "msflex_alumnos")->textMatrix(1, 1), "22456789-8");

    hijo<QPushButton>(f, "btnOtroApoderado")->click();
    EXPECT_FALSE(nombre->isReadOnly());
    EXPECT_TRUE(hijo<QPushButton>(f, "btn_Ver_Apo")->isEnabled());
    EXPECT_EQ(ruts->count(), 4);  // the emptied RUT box lists every guardian, in a list not shown
    EXPECT_TRUE(ruts->isHidden());
    QTest::keyClicks(nombre, "FUENTES");
    ASSERT_EQ(nombres->count(), 2);
    elige(nombres, 0);
    EXPECT_EQ(rut->text(), "23567890-K");
    hijo<QPushButton>(f, "btnOtroApoderado")->click();
    QTest::keyClicks(nombre, "FUENTES");
    elige(nombres, 1);  // stored without its leading zero
    EXPECT_EQ(rut->text(), "9876543-3");
    EXPECT_EQ(nombre->text(), "FUENTES ROJAS MARIO");
    hijo<QPushButton>(f, "btn_Ver_Apo")->click();
    EXPECT_EQ(caja(f, "txt_ComunaApo"), "LA FLORIDA");
    EXPECT_EQ(caja(f, "txt_FonoTrabajoApo"), "226660101");

    hijo<QPushButton>(f, "btnOtroApoderado")->click();
    QTest::keyClicks(rut, "98");
    ASSERT_EQ(ruts->count(), 1);
    EXPECT_FALSE(ruts->isHidden());
    elige(ruts, 0);
    EXPECT_EQ(nombre->text(), "FUENTES ROJAS MARIO");
    EXPECT_TRUE(rut->isReadOnly());

    // A failing statement is told and the window goes on; the list holds nothing of the text before.
    hijo<QPushButton>(f, "btnOtroApoderado")->click();
    QTest::keyClicks(nombre, "O");
    ASSERT_EQ(nombres->count(), 2);
    db.connection().execute("RENAME TABLE apo_x_alu TO apo_x_alu_fuera");
    {
        test::ScriptedDialogs d;
        d.expectMessage("apo_x_alu");
        QTest::keyClicks(nombre, "R");
    }
    EXPECT_EQ(nombres->count(), 0);
    db.connection().execute("RENAME TABLE apo_x_alu_fuera TO apo_x_alu");
    QTest::keyClicks(nombre, "T");
    EXPECT_EQ(nombres->count(), 2);
}

TEST_F(FormConsultasTest, MadrePadrePideElTipoYMuestraDatosHijosYElApoderadoEnSuLugar)
{
    Form_ConsultaMadrePadre f;
    auto* nombre = hijo<QLineEdit>(f, "txt_NombreCompleto");
    auto* rut = hijo<QLineEdit>(f, "txt_RutBusqueda");
    auto* nombres = hijo<QListWidget>(f, "lst_Nombre");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Debe Seleccionar Madre/Padre a consultar");
        d.expectMessageExact("Debe Seleccionar Madre/Padre a consultar");
        QTest::keyClicks(nombre, "RO");
        ASSERT_EQ(d.messages().size(), 2u);
        EXPECT_EQ(d.messages()[0].title, "Consulta Madre/Padre");
    }
    EXPECT_EQ(nombre->text(), "RO");
    hijo<QRadioButton>(f, "OptMadre")->setChecked(true);
    QTest::keyClicks(nombre, "S");
    ASSERT_EQ(nombres->count(), 1);
    elige(nombres, 0);  // seven digits and a wrong check digit, as the file stores it
    EXPECT_EQ(rut->text(), "7654321-5");
    EXPECT_EQ(nombre->text(), "ROSA ORTIZ MENA");
    EXPECT_TRUE(rut->isReadOnly());
    hijo<QPushButton>(f, "btn_Ver_Apo")->click();
    EXPECT_EQ(caja(f, "txt_DireccionApo"), "EL ROBLE 45");
    EXPECT_EQ(caja(f, "txt_FonoTrabajoApo"), "226660202");
    platform::FlexGrid* hijos = grilla(f, "msflex_alumnos");
    ASSERT_EQ(hijos->rows(), 2);
    EXPECT_EQ(hijos->textMatrix(0, 2), "NOMBRE ALUMNO");
    EXPECT_EQ(hijos->textMatrix(1, 1), "22456789-8");
    emit hijos->cellDoubleClicked(1, 1);
    EXPECT_EQ(caja(f, "txt_Curso"), "5 Q EB");  // her only enrolment, of an earlier year
    EXPECT_EQ(caja(f, "txt_Jornada"), "MAÑANA");
    EXPECT_FALSE(hijo<QPushButton>(f, "cmd_VerAlumno")->isHidden());
    f.resize(1000, 600);
    f.show();
    hijo<QTabWidget>(f, "sst_Busqueda")->setCurrentIndex(1);
    test::GuardaCaptura(f, "consulta_madre_hijos");

    hijo<QPushButton>(f, "btnOtroApoderado")->click();
    EXPECT_TRUE(hijo<QPushButton>(f, "cmd_VerAlumno")->isHidden());
    QTest::keyClicks(nombre, "PAULA");
    elige(nombres, 0);
    hijo<QPushButton>(f, "btn_Ver_Apo")->click();
    // The file lacks her address: the guardian record stands in, given names first.
    EXPECT_EQ(caja(f, "txt_NombresApo"), "PAULA ORTIZ LAGOS");
    EXPECT_EQ(caja(f, "txt_DireccionApo"), "LOS ALERCES 120");
    EXPECT_EQ(caja(f, "txt_ComunaApo"), "LA FLORIDA");
    EXPECT_EQ(caja(f, "txt_FonoTrabajoApo"), "226660102");

    hijo<QPushButton>(f, "btnOtroApoderado")->click();
    hijo<QRadioButton>(f, "OptPadre")->setChecked(true);
    QTest::keyClicks(nombre, "MARIO");
    ASSERT_EQ(nombres->count(), 1);
    elige(nombres, 0);
    EXPECT_EQ(rut->text(), "09876543-3");
    hijo<QPushButton>(f, "btn_Ver_Apo")->click();
    EXPECT_EQ(caja(f, "txt_FonoTrabajoApo"), "226660101");
    EXPECT_EQ(grilla(f, "msflex_alumnos")->textMatrix(1, 1), "21345678-4");
}

// A line of the student list clicked once is no student chosen: "Ver" says to choose one, and a
// double click chooses.
TEST_F(FormConsultasTest, AlumnoVerSinElegirDiceComoElegir)
{
    Form_ConsultaGral f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    auto* nombre = hijo<QLineEdit>(f, "txt_NombreCompleto");
    auto* nombres = hijo<QListWidget>(f, "lst_Alumnos");
    QTest::keyClicks(nombre, "fuentes o");
    ASSERT_EQ(nombres->count(), 2);
    const QPoint linea = nombres->visualItemRect(nombres->item(0)).center();
    QTest::mouseClick(nombres->viewport(), Qt::LeftButton, {}, linea);
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Elija en la lista, con doble clic o Enter, a quien desea ver.");
        hijo<QPushButton>(f, "btn_Ver")->click();
    }
    EXPECT_FALSE(hijo<QTabWidget>(f, "sst_Busqueda")->isEnabled());
    if (nombres->isHidden())
        QTest::keyClicks(nombre, " ");
    ASSERT_FALSE(nombres->isHidden());
    QTest::mouseDClick(nombres->viewport(), Qt::LeftButton, {}, nombres->visualItemRect(nombres->item(0)).center());
    EXPECT_FALSE(caja(f, "txt_RutBusqueda").isEmpty());
    hijo<QPushButton>(f, "btn_Ver")->click();
    EXPECT_TRUE(hijo<QTabWidget>(f, "sst_Busqueda")->isEnabled());
}

}  // namespace
}  // namespace kalmeo::support
