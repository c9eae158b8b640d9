// The workshop windows offscreen on the private server: the catalogue's "Modificar", the grade
// sheet typed, saved with a grade still in its box and reopened, and the teacher window's lists.

#include "academic/workshops/ui/form_asignacion_talleres.h"
#include "academic/workshops/ui/form_mant_tall_x_prof.h"
#include "academic/workshops/ui/form_notas_talleres.h"
#include "academic/workshops/ui/form_talleres.h"
#include "academic/workshops/ui/selector_talleres.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/documentos.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

// Common ground for the window tests: a private database seeded with one grade 3 course of two
// students, two teachers of the same name and two workshops, plus the global login state and
// connection that the windows run with. A test builds its window after this constructor has
// finished, so the window finds all of it in place.
class FormTalleresTest : public ::testing::Test {
protected:
    FormTalleresTest()
    {
        platform::Connection& c = db.connection();
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max) VALUES ('110', 'ENSEÑANZA BÁSICA', 1, 8)");
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                  "('1-9', 'ZUÑIGA', 'ROJAS', 'ANA'), ('2-7', 'ARAYA', 'PAZ', 'LUIS')");
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, num_mat, orden_libro, cod_ens, num_gra, activo_alu, fec_mat) VALUES "
                  "('1-9', ?, 1, 1, '110', 3, 'SI', '2026-03-01'), ('2-7', ?, 2, 2, '110', 3, 'SI', '2026-03-01')",
                  {agno, agno});
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES "
                  "('1-9', ?, '110', 3, 'A', 'SI'), ('2-7', ?, '110', 3, 'A', 'SI')",
                  {agno, agno});
        c.execute("INSERT INTO profesores (rut_prof, noms_prof, ape1_prof, ape2_prof) VALUES "
                  "('11111111-1', 'ANA', 'SOTO', 'LARA'), ('22222222-2', 'ANA', 'SOTO', 'LARA')");
        c.execute("INSERT INTO talleres (cod_tall, cod_ens, num_gra, tipo_tall, nom_tall) VALUES "
                  "(1, '110', 3, 1, 'AJEDREZ'), (4, '110', 3, 2, 'CORO')");
        c.execute("INSERT INTO evaluaciones (cod_eva, des_eva, porcentaje_eva, notas_eva) VALUES (1, 'PRUEBA', 100, 4)");
        c.execute("INSERT INTO usuarios (aut_nombre_usuario, cargo_usu, rut_usu) VALUES ('OFICINA', 'JEFA-#ADM#', '9-9')");
        // The login state is a global shared by the whole test program, so the previous value is
        // kept here and put back by the destructor.
        anterior_ = common::loginState();
        common::loginState().UsuarioActual = QStringLiteral("OFICINA");
        common::loginState().CargoUsuario = QStringLiteral("#ADM#");
        common::loginState().AnnoActual = QString::number(agno);
        common::ConexionBD = db.shared();
    }
    // The global connection is released here, before the members go: db is destroyed after this
    // body has run, and nothing global should still hold its connection by then.
    ~FormTalleresTest() override
    {
        common::ConexionBD.reset();
        common::loginState() = anterior_;
    }
    // Chooses an entry as a user would. setCurrentIndex alone does not emit activated, the signal
    // Qt keeps for user choices, so it is emitted by hand. A missing text fails the test, but the
    // ASSERT leaves this helper and not its caller, which goes on.
    static void elige(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << c->objectName().toStdString() << " " << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Finds a child by its object name. findChild gives null when the name or the type does not
    // match, and the callers use the result directly, so a renamed widget shows up as a crash.
    template <typename T>
    static T* w(QWidget* v, const char* nombre)
    {
        return v->findChild<T*>(QString::fromLatin1(nombre));
    }
    // Returns the scalar as text, so counts are compared as strings, such as "2".
    QString dato(const QString& sql) { return db.connection().scalar(sql).toString(); }

    // The picker lists up to the clock's year and chooses it.
    const int agno = QDate::currentDate().year();
    test::TestDatabase db;
    common::LoginState anterior_;
};

TEST_F(FormTalleresTest, GuardarCambiaElTallerQueModificarCargo)
{
    test::ScriptedDialogs d;
    Form_Talleres v;
    elige(w<QComboBox>(&v, "cb_codigos"), "ENSEÑANZA BÁSICA");
    elige(w<QComboBox>(&v, "cb_nivel"), "3");
    auto* g = w<platform::FlexGrid>(&v, "grid_talleres");
    // One heading row and the two seeded workshops.
    ASSERT_EQ(g->rows(), 3);
    ASSERT_EQ(g->textMatrix(1, 2), "AJEDREZ");
    g->setRow(1);
    w<QPushButton>(&v, "cmd_modificar")->click();
    EXPECT_EQ(w<QLineEdit>(&v, "txt_taller")->text(), "AJEDREZ");
    // Another row selected before "Guardar": the loaded workshop is still the one that changes.
    g->setRow(2);
    w<QLineEdit>(&v, "txt_taller")->setText("AJEDREZ II");
    w<QPushButton>(&v, "cmd_grabar_ingresar")->click();
    // Ordered by code, workshop 1 comes first: "AJEDREZ II,CORO" shows both that the loaded row
    // changed and that CORO, selected at the time of the save, did not.
    EXPECT_EQ(dato("SELECT GROUP_CONCAT(nom_tall ORDER BY cod_tall) FROM talleres"), "AJEDREZ II,CORO");

    // After "Limpiar" the grade is empty, and a save with the panel open says so.
    w<QPushButton>(&v, "cmd_nuevo")->click();
    w<QPushButton>(&v, "Command1")->click();
    w<QLineEdit>(&v, "txt_codigo")->setText("9");
    // Real key events are needed here, because the box turns letters into capitals as they are
    // typed.
    QTest::keyClicks(w<QLineEdit>(&v, "txt_taller"), "pintura");
    EXPECT_EQ(w<QLineEdit>(&v, "txt_taller")->text(), "PINTURA");
    w<QComboBox>(&v, "cb_tipo")->setCurrentIndex(0);
    d.expectMessageExact("Debe ingresar el nivel");
    w<QPushButton>(&v, "cmd_grabar_ingresar")->click();
    EXPECT_EQ(dato("SELECT COUNT(*) FROM talleres"), "2");
}

TEST_F(FormTalleresTest, HojaTecleadaGuardadaConLaNotaAunEnLaCajaYReabierta)
{
    test::ScriptedDialogs d;
    Form_Notas_Talleres v;
    auto* tipo = w<QComboBox>(&v, "cb_tipo");
    auto* taller = w<QComboBox>(&v, "cb_taller");
    elige(tipo, "TALLERES CURRICULARES");
    // CORO has type 2, so the type filter leaves just AJEDREZ.
    ASSERT_EQ(taller->count(), 1);
    elige(taller, "AJEDREZ");
    auto* g = w<platform::FlexGrid>(&v, "MSFlexGrid1");
    ASSERT_EQ(g->rows(), 3);
    ASSERT_EQ(g->cols(), 15);
    EXPECT_EQ(g->textMatrix(1, 1), "1-9 - ZUÑIGA ROJAS ANA");
    EXPECT_FALSE(w<QWidget>(&v, "Frame_Taller")->isEnabled());

    g->setRow(1);
    g->setCol(3);
    // The handler is called directly with the first digit, which opens the box with "6" in it; the
    // "5" typed next goes into the box and makes "65".
    v.MSFlexGrid1_KeyPress(u'6');
    auto* caja = w<QLineEdit>(&v, "Text1");
    QTest::keyClicks(caja, "5");
    EXPECT_EQ(caja->text(), "65");
    // "Guardar" with the grade still in the box stores it.
    w<QPushButton>(&v, "Btn_Ace_Not")->click();
    // The grade is stored without its decimal point and the text is filled with blanks to eight
    // characters: "65" and six blanks, which is two characters for each of the four grades set by
    // notas_eva.
    EXPECT_EQ(dato("SELECT nota FROM notas_talleres WHERE ci_alu = '1-9' AND num_per = 1"), "65      ");
    // Empty grades do not count: one 6.5 among four places averages 6.5, not a quarter of it.
    EXPECT_EQ(g->textMatrix(1, 7), "6.5");  // the period's average
    EXPECT_EQ(w<QLabel>(&v, "LbPromG")->text(), "0,0");

    // "Limpiar" empties the workshop list; the sheet reopens with what was stored.
    w<QPushButton>(&v, "cmd_limpiar")->click();
    EXPECT_EQ(taller->count(), 0);
    elige(tipo, "TALLERES CURRICULARES");
    elige(taller, "AJEDREZ");
    EXPECT_EQ(g->textMatrix(1, 3), "6.5");
    // With grades in one period alone, the last column repeats that period's average.
    EXPECT_EQ(g->textMatrix(1, 14), "6.5");
}

TEST_F(FormTalleresTest, ProfesorDeUnNombreRepetidoYListasQueSiguenAlCurso)
{
    test::ScriptedDialogs d;
    Form_mant_tall_x_prof v;
    QTest::keyClicks(w<QLineEdit>(&v, "txt_nombre"), "soto");
    auto* nombres = w<QListWidget>(&v, "lst_nombre");
    ASSERT_EQ(nombres->count(), 2);
    nombres->setCurrentRow(1);
    // The signal is emitted directly in place of a mouse double click. Both entries carry the same
    // name, so the rut that reaches txt_rut is what tells them apart; it is read back rather than
    // written here, which keeps the test independent of the order of equal names.
    emit nombres->itemDoubleClicked(nombres->item(1));
    const QString elegido = w<QLineEdit>(&v, "txt_rut")->text();
    EXPECT_FALSE(elegido.isEmpty());
    // The letters wait for a grade click, which loads the lists.
    common::SelectorCursoUi* s = v.selector()->ui();
    EXPECT_FALSE(s->IC_Letra->isEnabled());
    d.expectMessageExact("Debe seleccionar una letra");
    w<QPushButton>(&v, "Btn_asigna_asi")->click();
    elige(s->IC_Nivel, "3");
    auto* disponibles = w<QListWidget>(&v, "lst_existentes");
    ASSERT_EQ(disponibles->count(), 2);
    disponibles->setCurrentRow(0);
    w<QPushButton>(&v, "Btn_asigna_asi")->click();
    // Matching the rut read earlier proves that the assignment went to the teacher picked, not to
    // the first one with that name.
    EXPECT_EQ(dato("SELECT rut_prof FROM tall_x_cur_prof"), elegido);
    EXPECT_EQ(w<QListWidget>(&v, "lst_asignadas")->count(), 1);
    // Another year empties both lists: nothing acts on a course not shown.
    elige(s->IC_Agno, QString::number(agno));
    // The year chosen is the one already shown; the activated signal is enough to empty the lists.
    EXPECT_EQ(disponibles->count(), 0);
    EXPECT_EQ(w<QListWidget>(&v, "lst_asignadas")->count(), 0);
}

}  // namespace
}  // namespace kalmeo::academic

namespace kalmeo::academic {
namespace {

TEST_F(FormTalleresTest, ElectivasMarcadasGuardadasYExportadas)
{
    // By ord_asi ARTES would come first, but by name "=SUMA" sorts before it, so the headings tell
    // which order the grid follows.
    db.connection().execute("INSERT INTO subsectores (cod_ens, num_gra, cod_sec, cod_asi, nom_asi, ord_asi, asi_elec) VALUES "
                            "('110', 3, '10', 10, 'ARTES', 1, 'S'), ('110', 3, '11', 11, '=SUMA', 2, 'S')");
    test::ScriptedDialogs d;
    QString exportado;
    // Stands in for opening the exported file: it notes the path and reports success. It captures
    // a local by reference, so the earlier function has to be put back before the test ends.
    const auto anterior = common::setAbreDocumento([&](const QString& ruta) {
        exportado = ruta;
        return true;
    });
    Form_Asignacion_Talleres v(PoliticaAsignacion::Electivas);
    // The letter the cascade chose builds the grid: students by surname, subjects by name.
    auto* g = w<platform::FlexGrid>(&v, "grilla");
    ASSERT_EQ(g->rows(), 3);
    ASSERT_EQ(g->cols(), 5);
    EXPECT_EQ(g->textMatrix(1, 1), "2-7 - ARAYA PAZ LUIS");
    EXPECT_EQ(g->textMatrix(0, 2), "=SUMA");
    g->setRow(1);
    g->setCol(3);
    v.grilla_DblClick();
    EXPECT_EQ(g->textMatrix(1, 3), "OK");
    d.expectMessageExact("Registros ingresados con Exito");
    w<QPushButton>(&v, "cmd_Grabar")->click();
    EXPECT_EQ(d.messages().back().title, "Kalmeo");
    // Row 1 is ARAYA and column 3 is ARTES, hence 2-7, sector 10 and letter A.
    EXPECT_EQ(dato("SELECT CONCAT(ci_alu, '/', cod_sec, '/', let_cur) FROM asignaturas_electivas"), "2-7/10/A");
    w<QPushButton>(&v, "Command1")->click();
    EXPECT_TRUE(exportado.endsWith(".xlsx"));
    QFile::remove(exportado);
    common::setAbreDocumento(anterior);
}

}  // namespace
}  // namespace kalmeo::academic
