// The corrections window offscreen: the RUN correction from the search to "Proceso Ok" with its
// text log, and the exemption frame.

#include "academic/courses/correccion_run.h"
#include "academic/courses/ui/form_correc.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/archivo_log.h"
#include "platform/retry.h"
#include "testkit/falla_sentencia.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

class FormCorrecTest : public ::testing::Test {
protected:
    FormCorrecTest()
    {
        platform::Connection& s = db.connection();
        s.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max, cod_des) VALUES "
                  "('110', 'Educación General Básica', 1, 8, 'EB')");
        s.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                  "('07654321-6', 'PÉREZ', 'SOTO', 'ANA'), ('11111111-1', 'PÉREZ', 'ARAYA', 'SIN CURSO EN EL AÑO')");
        s.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) VALUES "
                  "('07654321-6', 2026, '110', 3, 'A', 'SI', '1111-11-11'), ('11111111-1', 2024, '110', 1, 'A', 'SI', '1111-11-11')");
        s.execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi) VALUES "
                  "('110', 3, '01', 1, 'LENGUAJE', 1), ('110', 3, '13', 13, 'RELIGIÓN', 2)");
        s.execute("INSERT INTO asi_x_cur_prof (cod_sec, cod_asi, rut_prof, cod_ens, num_gra, let_cur, agno) VALUES "
                  "('01', 1, '9-9', '110', 3, 'A', 2026), ('13', 13, '9-9', '110', 3, 'A', 2026)");
        anterior_ = common::loginState();
        common::loginState().UsuarioActual = QStringLiteral("SECRE");
        common::loginState().AnnoActual = QStringLiteral("2026");
        common::ConexionBD = db.shared();
        QString archivo = QStringLiteral("Kalmeo-Info.log");
        common::Log_SetArchivo(archivo, dir.path());
    }
    ~FormCorrecTest() override
    {
        common::resetLogFile();
        common::ConexionBD.reset();
        common::loginState() = anterior_;
    }
    QStringList lineasLog()
    {
        QFile f(common::logFilePath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    test::TestDatabase db;
    common::LoginState anterior_;
};

TEST_F(FormCorrecTest, LaCorreccionAvisaUnaVezCadaTablaQueFaltaYEscribeSuLineaDeInicioYUnaPorTabla)
{
    Form_correc f(QStringLiteral("crun"));
    auto* nombre = f.findChild<QLineEdit*>("txt_nom_alu");
    auto* lista = f.findChild<QListWidget*>("lst_nom_alu");
    QTest::keyClicks(nombre, "pe");  // typed in lower case, searched in upper case
    EXPECT_EQ(nombre->text(), "PE");
    ASSERT_EQ(lista->count(), 2);

    // A student without a course row of the year offers no correction.
    lista->setCurrentRow(0);  // ARAYA
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(f.findChild<QGroupBox*>("Frame_crit_correc")->isEnabled());
    f.findChild<QPushButton*>("btn_otro_alu")->click();
    QTest::keyClicks(nombre, "PE");
    ASSERT_EQ(lista->count(), 2);
    lista->setCurrentRow(1);  // SOTO
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_rut_alu")->text(), "07654321-6");
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_estado_alu")->text(), "ACTIVO");
    ASSERT_TRUE(f.findChild<QGroupBox*>("Frame_crit_correc")->isEnabled());

    auto* cuerpo = f.findChild<QLineEdit*>("txt_new_rut");
    auto* digito = f.findChild<QLineEdit*>("txT_new_dig");
    QTest::keyClicks(cuerpo, "1000001x3");
    EXPECT_EQ(cuerpo->text(), "10000013");
    QTest::keyClicks(digito, "k");
    EXPECT_EQ(digito->text(), "K");

    test::ScriptedDialogs d;
    d.expectMessageExact("¿Está seguro(a)?", platform::Answer::Yes);
    // The eight tables of other programs that no migration makes are missing here: told once each.
    for (int i = 0; i < 8; ++i)
        d.expectMessageExact("Tabla no existe en base de datos, presione aceptar para continuar.");
    d.expectMessageExact("Proceso Ok");
    f.findChild<QPushButton*>("Btn_Ini_Correc")->click();
    d.verify();
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_rut_alu")->text(), "10000013-K");
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM alu_x_cur WHERE ci_alu = '10000013-K'").toInt(), 1);
    const QStringList log = lineasLog();
    // The start line and one per table present.
    ASSERT_EQ(log.size(), static_cast<qsizetype>(1 + TablasCorreccionRun().size() - 8));
    EXPECT_TRUE(log[0].endsWith("Correción de Run Alumno en Tablas.- Reemplazar el Rut -> 07654321-6 por -> 10000013-K"));
    EXPECT_EQ(log[1], "Tabla.Campo alu_x_cur.Ci_alu ");
}

// The correction losing to another workstation at every run: the user reads the program's Spanish
// advice in the box of a database failure, under the window's name, which says what kind of failure
// it is (the load run counts it), and nothing is corrected.
TEST_F(FormCorrecTest, UnaCorreccionQuePierdeConOtraEstacionLoDiceComoErrorDeLaBase)
{
    Form_correc f(QStringLiteral("crun"));
    auto* lista = f.findChild<QListWidget*>("lst_nom_alu");
    QTest::keyClicks(f.findChild<QLineEdit*>("txt_nom_alu"), "PE");
    ASSERT_EQ(lista->count(), 2);
    lista->setCurrentRow(1);  // SOTO
    QTest::keyClick(lista, Qt::Key_Return);
    QTest::keyClicks(f.findChild<QLineEdit*>("txt_new_rut"), "10000013");
    QTest::keyClicks(f.findChild<QLineEdit*>("txT_new_dig"), "K");

    test::ScriptedDialogs d;
    d.expectMessageExact("¿Está seguro(a)?", platform::Answer::Yes);
    for (int i = 0; i < 8; ++i)
        d.expectMessageExact("Tabla no existe en base de datos, presione aceptar para continuar.");
    d.expectMessage("Otro usuario modificaba los mismos datos al mismo tiempo");
    {
        test::FallaSentencia falla(db.connection(), 0, [](const QString& sql) { return sql.startsWith("UPDATE"); },
                                   platform::lostTransaction());
        f.findChild<QPushButton*>("Btn_Ini_Correc")->click();
    }
    d.verify();
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages().back().kind, platform::MessageKind::Conflict);
    // The window has no caption of its own: the box names it by its frame's.
    EXPECT_TRUE(d.messages().back().text.endsWith(QString::fromUtf8("\r\nCorrección de R.U.N")))
        << d.messages().back().text.toStdString();
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM alu_x_cur WHERE ci_alu = '07654321-6'").toInt(), 1);
}

TEST_F(FormCorrecTest, LaExencionMuestraLasAsignaturasDelCursoYGuardaElMotivo)
{
    Form_correc f(QStringLiteral("exim"));
    QTest::keyClicks(f.findChild<QLineEdit*>("txt_nom_exi"), "PE");
    auto* lista = f.findChild<QListWidget*>("lst_nom_exi");
    ASSERT_EQ(lista->count(), 1);  // only the student of this year
    lista->setCurrentRow(0);
    emit lista->itemDoubleClicked(lista->item(0));
    auto* asignatura = f.findChild<QComboBox*>("cmb_asi_exi");
    ASSERT_EQ(asignatura->count(), 2);
    test::ScriptedDialogs d;
    d.expectMessageExact("Faltan Campos por llenar");
    f.findChild<QPushButton*>("btn_ace_exi")->click();
    asignatura->setCurrentIndex(0);
    emit asignatura->activated(0);
    d.expectMessageExact("Falta motivo del proceso");
    f.findChild<QPushButton*>("btn_ace_exi")->click();
    QTest::keyClicks(f.findChild<QLineEdit*>("txt_motivo_exi"), "dislexia");
    d.expectMessageExact("Proceso realizado");
    f.findChild<QPushButton*>("btn_ace_exi")->click();
    d.verify();
    EXPECT_EQ(db.connection().scalar("SELECT CONCAT(cod_asi, ' ', razon_exim) FROM acta_alumexi").toString(), "1 DISLEXIA");
}

// The teacher's situation per subject: the load gives missing rows their default once, and "Grabar"
// writes what the window changed, keeps another workstation's change of another row and refuses a row
// changed on both sides.
TEST_F(FormCorrecTest, LaSituacionDelProfesorCargaUnaVezYGrabaSoloLoCambiadoSinPisarOtroEquipo)
{
    platform::Connection& s = db.connection();
    s.execute("INSERT INTO profesores (rut_prof, ape1_prof, ape2_prof, noms_prof) VALUES "
              "('12345678-5', 'FERREIRA', '', 'ANA MARIA'), ('11222333-9', 'ROJAS', 'DIAZ', 'LUIS')");
    s.execute("INSERT INTO sit_prof (COD_SIT_PROF, DES_SIT_PROF) VALUES ('TIT', 'TITULAR'), ('REE', 'REEMPLAZO'), "
              "('EXT', 'EXTENSION HORARIA')");
    // Two letters of 3º for one subject, and a grade taught only another year.
    s.execute("INSERT INTO asi_x_cur_prof (cod_sec, cod_asi, rut_prof, cod_ens, num_gra, let_cur, agno) VALUES "
              "('01', 1, '12345678-5', '110', 3, 'B', 2026), ('01', 1, '12345678-5', '110', 3, 'C', 2026), "
              "('13', 13, '12345678-5', '110', 3, 'C', 2026), ('01', 1, '12345678-5', '110', 5, 'A', 2025)");

    Form_correc f(QStringLiteral("sitprof"));
    EXPECT_EQ(f.windowTitle(), "Subsectores asignados a profesor");
    auto* agno = f.findChild<QComboBox*>("cmb_Agno");
    ASSERT_EQ(agno->count(), 2);
    EXPECT_EQ(agno->itemText(1), "2027");
    EXPECT_FALSE(agno->isEditable());
    auto* nombre = f.findChild<QLineEdit*>("txt_nom_sit_prof");
    auto* lista = f.findChild<QListWidget*>("lst_nom_sit_prof");
    QTest::keyClicks(nombre, "%rre-");
    EXPECT_EQ(nombre->text(), "%RRE");
    ASSERT_EQ(lista->count(), 1);
    lista->setCurrentRow(0);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(nombre->text(), "ANA MARIA FERREIRA ");
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_rut_sit_prof")->text(), "12345678");
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_dig_sit_prof")->text(), "5");
    EXPECT_FALSE(agno->isEnabled());

    auto* modalidad = f.findChild<QComboBox*>("cmb_mod_asi_prof");
    auto* nivel = f.findChild<QComboBox*>("cmb_numgra_sit_prof");
    auto* grilla = f.findChild<QTableWidget*>("grd_asig_impart");
    auto* grabar = f.findChild<QPushButton*>("btn_grabar_sit_prof");
    auto elige = [](QComboBox* c, const QString& texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    ASSERT_EQ(modalidad->count(), 1);
    elige(modalidad, "Educación General Básica");
    ASSERT_EQ(nivel->count(), 2);  // 5º only in 2025, listed all the same
    elige(nivel, "5");
    EXPECT_FALSE(grabar->isEnabled());
    for (int vez = 0; vez < 2; ++vez) {
        elige(nivel, "3");
        ASSERT_EQ(grilla->rowCount(), 2);  // one row per subject, letters folded
        EXPECT_EQ(grilla->item(0, 2)->text(), "LENGUAJE");
        EXPECT_EQ(grilla->item(1, 3)->text(), "TIT");
        EXPECT_EQ(s.scalar("SELECT COUNT(*) FROM sitprof_x_asi").toInt(), 2);
        EXPECT_TRUE(grabar->isEnabled());
    }

    auto* estado = f.findChild<QComboBox*>("cmb_estado_asi");
    auto eligeSituacion = [&](int fila, const QString& descripcion) {
        emit grilla->cellClicked(fila, 3);
        EXPECT_TRUE(f.findChild<QGroupBox*>("Frame_Estado")->isVisibleTo(&f));
        EXPECT_FALSE(grabar->isEnabled());
        EXPECT_FALSE(f.findChild<QPushButton*>("btn_lim_sit_prof")->isEnabled());
        elige(estado, descripcion);
        EXPECT_FALSE(f.findChild<QGroupBox*>("Frame_Estado")->isVisibleTo(&f));
    };
    emit grilla->cellClicked(0, 2);  // outside the situation column: nothing
    EXPECT_FALSE(f.findChild<QGroupBox*>("Frame_Estado")->isVisibleTo(&f));
    eligeSituacion(0, "REEMPLAZO");
    EXPECT_EQ(grilla->item(0, 3)->text(), "REE");

    // Meanwhile another workstation sets the other subject.
    auto otro = db.openAnother();
    otro->execute("UPDATE sitprof_x_asi SET COD_SIT_PROF = 'EXT' WHERE cod_asi = 13");
    const char* situaciones = "SELECT GROUP_CONCAT(COD_SIT_PROF ORDER BY cod_asi) FROM sitprof_x_asi";
    {
        test::ScriptedDialogs d;
        grabar->click();
    }
    EXPECT_EQ(s.scalar(situaciones).toString(), "REE,EXT");
    // The same subject changed on both sides is refused, naming it, and nothing is written.
    eligeSituacion(1, "REEMPLAZO");
    eligeSituacion(0, "EXTENSION HORARIA");
    otro->execute("UPDATE sitprof_x_asi SET COD_SIT_PROF = 'REE' WHERE cod_asi = 13");
    {
        test::ScriptedDialogs d;
        d.expectMessage("RELIGIÓN");
        grabar->click();
    }
    EXPECT_EQ(s.scalar(situaciones).toString(), "REE,REE");

    // Esc empties the teacher and the lists' texts: nothing left to save.
    QTest::keyClick(nombre, Qt::Key_Escape);
    EXPECT_EQ(f.findChild<QLineEdit*>("txt_rut_sit_prof")->text(), "");
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Faltan opciones por seleccionar");
        grabar->click();
    }
    f.findChild<QPushButton*>("btn_lim_sit_prof")->click();
    EXPECT_TRUE(agno->isEnabled());
    EXPECT_FALSE(nombre->isReadOnly());
    EXPECT_FALSE(grabar->isEnabled());
    EXPECT_EQ(grilla->rowCount(), 1);
}

}  // namespace
}  // namespace kalmeo::academic
