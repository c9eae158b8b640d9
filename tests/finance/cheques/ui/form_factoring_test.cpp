/*
 * Drives the factoring window from the search for a holder to the sale of marked cheques, and
 * compares the grid, the database and the exported workbook after each step. The usual path is to
 * pick a holder, list with "Ver", mark rows by double click, choose a company and export; the
 * export records the sale, writes the workbook and then lists the last holder again. Listings are
 * appended to the grid, so rows from earlier holders, and sold rows with their old texts, stay in
 * it, and the expected row counts build on that. Messages must be queued in dialogs before the
 * action that shows them.
 */
#include "finance/cheques/ui/form_factoring.h"

#include "common/ui/avisos.h"
#include "common/ui/selector_curso_ui.h"
#include "finance/cheques/factoring.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "finance/cheques/ui/marco_cambio_estado.h"
#include "platform/ui/grid.h"
#include "testkit/a_la_vista.h"
#include "testkit/capturas.h"
#include "testkit/falla_sentencia.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/textos_combo.h"
#include "testkit/xlsx_lectura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

QStringList textosLista(const QListWidget* l)
{
    QStringList v;
    for (int i = 0; i < l->count(); ++i)
        v << l->item(i)->text();
    return v;
}

// setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user. The
// helper emits it by hand so that whatever hangs on the user's choice runs too.
void eligeEnComboFactoring(QComboBox* c, int indice)
{
    c->setCurrentIndex(indice);
    emit c->activated(indice);
}

// Holders: ANA ROJAS (three cheques without company: two "Vigente" and one "Devuelto", and one sold
// to company 7), two namesakes PEDRO SOTO (one "Vigente" cheque each), "=1+1" (one "Vigente"
// cheque without verification) and "%ROSA" (a cheque sold). Dated 2030, so the opening's
// sixty-day pass leaves them; ANA's guardian has the student ANA ROJAS SOTO that year.
class FormFactoringTest : public ::testing::Test {
protected:
    FormFactoringTest()
    {
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE')");
        cn.execute("INSERT INTO fnza_codigos_cheque_devuelto (cod_est, estado) VALUES (1, 'Falta de fondos')");
        // The codes are chosen to expose mix-ups: 12 is the beginning of 123, so a company matched
        // by part of its code would be the wrong one, and 7, 12, 123 is numeric order, where text
        // order would give 12, 123, 7.
        cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (7, 'SIETE'), (12, 'DOCE'), "
                   "(123, 'CIENTO VEINTITRES')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('10987654-2', 'ROJAS', 'PIZARRO', 'PATRICIA'), ('15111111-4', 'MUNOZ', 'SOTO', 'CAROLINA')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                   "('22334455-0', 'ROJAS', 'SOTO', 'ANA'), ('23456789-6', 'VERA', 'DIAZ', 'LUIS')");
        // The link between guardian and pupil counts per year. ANA's is for 2030, the year of
        // every cheque here, while LUIS has the same guardian but only for 2029, so the pupil
        // search must leave him out.
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('22334455-0', '10987654-2', 2030), "
                   "('23456789-6', '10987654-2', 2029)");
        ana1 = cheque("11111111-1", "ANA ROJAS", "00101", 1);
        // The empty braces skip the company, which stays NULL, to reach the last argument: a
        // returned cheque, state 2, with return reason 1.
        ana2 = cheque("11111111-1", "ANA ROJAS", "00102", 2, {}, 1);
        ana3 = cheque("11111111-1", "ANA ROJAS", "00103", 1);
        cheque("11111111-1", "ANA ROJAS", "00104", 5, 7);
        pedro1 = cheque("22222222-2", "PEDRO SOTO", "00201", 1);
        pedro2 = cheque("33333333-3", "PEDRO SOTO", "00301", 1);
        formula = cheque("44444444-4", "=1+1", "00401", 1);
        cheque("55555555-5", "%ROSA", "00501", 5, 12);
    }

    // Inserts one cheque of 150000 for the year 2030 and returns its folio, the key the tests use
    // to find it in the grid and the database. Only holder 44444444-4 gets no verification, so
    // that a NULL in that column can be followed into the grid and the workbook. A company or
    // return reason left out is stored as NULL.
    qint64 cheque(const char* run, const char* nombre, const char* numero, int estado, QVariant empresa = {},
                  QVariant devuelto = {})
    {
        const bool apoAna = QLatin1String(run) == QLatin1String("11111111-1");
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, agno, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                   "run_titular, nom_titular, monto_chq, estado_chq, cod_estado, cod_factoring, cod_devuelto, verificacion) "
                   "VALUES (?, 2030, '001', '00123', 'A', ?, '2030-03-10', ?, ?, 150000, 'cart', ?, ?, ?, ?)",
                   {apoAna ? "10987654-2" : "15111111-4", numero, run, nombre, estado, empresa, devuelto,
                    QLatin1String(run) == QLatin1String("44444444-4") ? QVariant() : QVariant(QStringLiteral("V1"))});
        return cn.lastInsertId();
    }

    // The holder picked by RUN and listed with "Ver".
    void lista(Form_Factoring& v, const QString& run)
    {
        // Clearing first unlocks the boxes that an earlier pick made read-only. It does not empty
        // the grid, so calling this for two holders gathers both.
        v.limpiar();
        v.lst_rut_apo_Click(run);
        v.Btn_Ver_Apoderado->click();
    }
    // Finds a cheque by the folio in the hidden column 1 and returns the first match from row
    // desde on, or -1. A holder listed twice has each folio in two rows; a higher desde reaches
    // the later one.
    int filaDe(const Form_Factoring& v, qint64 folio, int desde = 1)
    {
        for (int f = desde; f < v.grid->rows(); ++f)
            if (v.grid->textMatrix(f, 1) == QString::number(folio))
                return f;
        return -1;
    }
    void marca(Form_Factoring& v, int fila)
    {
        // Emits the grid's own signal in place of a real double click. It toggles, so marking the
        // same row twice takes the mark away.
        emit v.grid->cellDoubleClicked(fila, 3);
    }
    QString vendido(qint64 folio)
    {
        // CONCAT_WS leaves out NULL arguments, so the IFNULL keeps the second place filled: an
        // unsold cheque reads "1|-" and one sold to company 123 reads "5|123".
        return cn.scalar("SELECT CONCAT_WS('|', cod_estado, IFNULL(cod_factoring, '-')) FROM fnza_cheques_recibidos "
                         "WHERE folio_chq = ?",
                         {folio})
            .toString();
    }

    test::TestDatabase db;
    // A reference into db, used by the constructor's body and by the default values below it, so
    // db must stay declared first.
    platform::Connection& cn = db.connection();
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
    qint64 ana1 = 0, ana2 = 0, ana3 = 0, pedro1 = 0, pedro2 = 0, formula = 0;
};

// Before any listing the grid is a bare 2 by 2, without the mark column 14, so a double click has
// to leave it as it is rather than write a mark.
TEST_F(FormFactoringTest, LaAperturaDejaLaGrillaVaciaYLasEmpresasSinElegir)
{
    Form_Factoring v;
    v.show();
    EXPECT_EQ(v.windowTitle(), "Factoring");
    EXPECT_EQ(test::TextosCombo(v.cb_factoring), (QStringList{"7 - SIETE", "12 - DOCE", "123 - CIENTO VEINTITRES"}));
    EXPECT_EQ(v.cb_factoring->currentText(), "");
    EXPECT_EQ(v.grid->rows(), 2);
    EXPECT_EQ(v.grid->cols(), 2);
    marca(v, 1);  // nothing to mark yet
    EXPECT_EQ(v.grid->cols(), 2);
    EXPECT_EQ(v.grid->textMatrix(1, 1), "");
    EXPECT_FALSE(v.escribe_nombre_titular || v.escribe_rut_titular || v.escribe_nombre_alumno || v.escribe_rut_alumno);
    // These widgets are looked up by object name, not through the class's members, so renaming an
    // object breaks this check even if the code still compiles.
    for (const char* nombre : {"Frame5", "Label7", "Label8", "txt_nom_apo", "txt_rut_apo", "Btn_Ver_Apoderado",
                               "lst_nom_apo", "lst_rut_apo", "Frame3", "grid", "progreso", "Frame2", "cb_factoring",
                               "Label4", "cmd_exportar", "pgbar", "cmd_limpiar", "cmd_salir", "frame_cheques"})
        EXPECT_NE(v.findChild<QWidget*>(QString::fromLatin1(nombre)), nullptr) << nombre;
    EXPECT_EQ(v.Frame5->title(), "Seleccion por Titular");
    EXPECT_EQ(v.Frame2->title(), "Exportar a Excel");
    EXPECT_EQ(v.Frame3->title(), "Listado de Cheques");
    EXPECT_EQ(v.cmd_exportar->text(), "Exportar Excel");
}

// A box searches only after a click into it; a pick fills the other box and locks both.
TEST_F(FormFactoringTest, LasCajasDelTitularBuscanSoloTrasUnClic)
{
    Form_Factoring v;
    v.show();
    v.txt_nom_apo->setFocus();  // as Tab leaves it
    QTest::keyClicks(v.txt_nom_apo, "PEDRO");
    // Waits long enough for a delayed search to have run; checking straight after the keys would
    // pass even if a search were on its way.
    QTest::qWait(400);
    EXPECT_FALSE(v.lst_nom_apo->isVisible());
    EXPECT_EQ(v.lst_nom_apo->count(), 0);
    EXPECT_TRUE(v.Btn_Ver_Apoderado->isEnabled());

    QTest::mouseClick(v.txt_nom_apo, Qt::LeftButton);
    EXPECT_TRUE(v.escribe_nombre_titular);
    // A space typed and deleted leaves "PEDRO" in the box but changes its text twice. That starts
    // the search which the click has now allowed.
    QTest::keyClick(v.txt_nom_apo, Qt::Key_Space);
    QTest::keyClick(v.txt_nom_apo, Qt::Key_Backspace);
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.lst_nom_apo->isVisible(); }, 5000));
    EXPECT_EQ(textosLista(v.lst_nom_apo), QStringList{"PEDRO SOTO"}) << "namesakes are one name";
    EXPECT_FALSE(v.lst_rut_apo->isVisible());
    EXPECT_FALSE(v.Btn_Ver_Apoderado->isEnabled());
    v.lst_nom_apo_Click("PEDRO SOTO");
    EXPECT_EQ(v.txt_rut_apo->text(), "22222222-2") << "the first RUN of the name";
    EXPECT_FALSE(v.lst_nom_apo->isVisible());
    EXPECT_TRUE(v.txt_nom_apo->isReadOnly());
    EXPECT_TRUE(v.txt_rut_apo->isReadOnly());
    EXPECT_TRUE(v.Btn_Ver_Apoderado->isEnabled());

    v.cmd_limpiar->click();
    EXPECT_EQ(v.txt_nom_apo->text(), "");
    EXPECT_FALSE(v.txt_nom_apo->isReadOnly());
    QTest::mouseClick(v.txt_nom_apo, Qt::LeftButton);
    // Used as a wildcard, the sign would bring up every holder; as a letter it matches "%ROSA"
    // alone. Her only cheque is sold, so the search offers holders with nothing left to list.
    QTest::keyClicks(v.txt_nom_apo, "%");
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.lst_nom_apo->isVisible(); }, 5000));
    EXPECT_EQ(textosLista(v.lst_nom_apo), QStringList{"%ROSA"}) << "a typed % is the letter";

    // The RUN box; the name box's flag goes with the click.
    QTest::mouseClick(v.txt_rut_apo, Qt::LeftButton);
    EXPECT_TRUE(v.escribe_rut_titular);
    EXPECT_FALSE(v.escribe_nombre_titular);
    // The guardian's RUT 15111111-4 contains "1111" as well, but it is no cheque holder's, so one
    // entry is expected.
    QTest::keyClicks(v.txt_rut_apo, "1111");
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.lst_rut_apo->isVisible(); }, 5000));
    EXPECT_FALSE(v.lst_nom_apo->isVisible());
    EXPECT_EQ(textosLista(v.lst_rut_apo), QStringList{"11111111-1"});
    v.lst_rut_apo_Click("11111111-1");
    EXPECT_EQ(v.txt_nom_apo->text(), "ANA ROJAS");
}

TEST_F(FormFactoringTest, VerJuntaTitularesNumerandoSeguido)
{
    Form_Factoring v;
    v.show();
    // "Ver" with one box only.
    v.lst_rut_apo_Click("11111111-1");
    // The pick filled and locked both boxes, so the name is unlocked and emptied by hand to get
    // the state under test: a RUN without a name. The refusal leaves the grid in its opening
    // shape.
    v.txt_nom_apo->setReadOnly(false);
    v.txt_nom_apo->clear();
    dialogs.expectMessageExact("Para realizar la busqueda primero debe seleccionar un apoderado");
    v.Btn_Ver_Apoderado_Click();
    dialogs.verify();
    EXPECT_EQ(v.grid->cols(), 2);

    lista(v, "11111111-1");
    // Headings plus three cheques. ANA's fourth, 00104, is already sold to company 7 and is not
    // listed, while the returned 00102 is.
    ASSERT_EQ(v.grid->rows(), 4);
    ASSERT_EQ(v.grid->cols(), 15);
    const char* titulos[] = {"Nº",        "FOLIO CHEQUE", "RUT DEUDOR", "NOMBRE DEUDOR", "BANCO",  "# CHEQUE",
                             "VERIF.",    "B.Y PLAZA",    "CUENTA CTE.", "FECHA",        "MONTO",  "ESTADO",
                             "FACTORING", "DEVUELTO",     "MARCAR"};
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(v.grid->textMatrix(0, c), QString::fromUtf8(titulos[c]));
    // The folio hidden; the holder, name and bank at least their narrow widths, wider where a text
    // of theirs would be cut.
    EXPECT_EQ(v.grid->colWidth(1), 0);
    EXPECT_GE(v.grid->colWidth(2), 950);
    EXPECT_GE(v.grid->colWidth(3), 1000);
    EXPECT_GE(v.grid->colWidth(4), 1500);
    EXPECT_EQ(test::CeldasCortadas(v.grid), QStringList()) << "no RUT, name or bank cut";
    EXPECT_EQ(v.grid->textMatrix(filaDe(v, ana2), 13), "Falta de fondos");
    EXPECT_EQ(v.grid->textMatrix(filaDe(v, ana2), 9), "10-marzo-2030");
    // The fixture gives this column no value, and the grid writes a NULL as the word "Null".
    EXPECT_EQ(v.grid->textMatrix(filaDe(v, ana1), 7), "Null");
    EXPECT_EQ(filaDe(v, ana1) > 0 && filaDe(v, ana3) > 0, true);
    EXPECT_EQ(v.progreso->maximum(), 3);
    EXPECT_EQ(v.progreso->value(), 3);
    EXPECT_TRUE(v.txt_rut_apo->isReadOnly());
    EXPECT_FALSE(v.Btn_Ver_Apoderado->isEnabled());
    // Kept to compare after the next holder is added: appended rows must not undo the fitted width
    // of the state column.
    const int anchoEstado = v.grid->colWidth(11);

    v.cmd_limpiar->click();
    EXPECT_EQ(v.grid->rows(), 4) << "Limpiar keeps the grid";
    lista(v, "22222222-2");
    // One cheque is added to the four rows, and the numbering goes on at 4 instead of starting
    // again at 1.
    ASSERT_EQ(v.grid->rows(), 5);
    EXPECT_EQ(v.grid->textMatrix(4, 0), "4");
    EXPECT_EQ(v.grid->textMatrix(4, 1), QString::number(pedro1));
    EXPECT_EQ(v.grid->textMatrix(4, 6), "V1");
    EXPECT_EQ(v.grid->colWidth(11), anchoEstado) << "appended rows keep the fitted widths";
    EXPECT_EQ(test::CeldasCortadas(v.grid), QStringList()) << "nor among the appended rows";
    test::GuardaCaptura(v, "Form_Factoring_dos_titulares");
    // Rows are not checked for duplicates, so pedro1 now stands in rows 4 and 5. Code that looks a
    // folio up in the grid must expect more than one match.
    lista(v, "22222222-2");  // the same holder again: listed twice
    ASSERT_EQ(v.grid->rows(), 6);
    EXPECT_EQ(v.grid->textMatrix(5, 0), "5");
    EXPECT_EQ(v.grid->textMatrix(5, 1), QString::number(pedro1));

    // A holder whose cheques are all sold: the message, the grid as it was.
    dialogs.expectMessageExact("La busqueda no devolvio resultados");
    lista(v, "55555555-5");
    dialogs.verify();
    EXPECT_EQ(v.grid->rows(), 6);

    // The mark toggles on the double-clicked row.
    marca(v, 2);
    EXPECT_EQ(v.grid->textMatrix(2, 14), "SI");
    marca(v, 2);
    EXPECT_EQ(v.grid->textMatrix(2, 14), "NO");
}

TEST_F(FormFactoringTest, LosModosMuestranSusMarcosYBuscan)
{
    // The course selector needs rows of its own, for 2026. The two pupils sit in letters B and A
    // of the same grade, so the letter box should offer both, in order.
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, cod_des) VALUES ('110', 'Enseñanza Básica', 1, 'EB')");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra) VALUES ('22334455-0', 2026, '110', 3)");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur) VALUES ('22334455-0', 2026, '110', 3, 'B'), "
               "('23456789-6', 2026, '110', 3, 'A')");
    Form_Factoring v;
    v.show();
    EXPECT_TRUE(v.opt_titular->isChecked()) << "Titular at opening";
    struct Caso {
        QRadioButton* opcion;
        QGroupBox* visible;
        bool verTitular;
    };
    // The titular case comes last so that the loop ends as the window opened. The value given for
    // the course mode is never compared, because the check on the holder's "Ver" below runs for
    // the other two modes only.
    const Caso casos[] = {{v.opt_alumno, v.frame_alumno, false},
                          {v.opt_curso, v.frame_curso, true},
                          {v.opt_titular, v.Frame5, true}};
    for (const Caso& c : casos) {
        c.opcion->click();
        // Lets the change of mode reach the frames before their visibility is read.
        QCoreApplication::processEvents();
        for (QGroupBox* marco : {v.Frame5, v.frame_alumno, v.frame_curso})
            EXPECT_EQ(marco->isVisible(), marco == c.visible)
                << c.opcion->text().toStdString() << " " << marco->objectName().toStdString();
        if (c.opcion == v.opt_titular || c.opcion == v.opt_alumno)
            EXPECT_EQ(v.Btn_Ver_Apoderado->isEnabled(), c.verTitular) << c.opcion->text().toStdString();
    }

    // The student: one box empty, then found by name and by RUN (pupils of a cheque's year only).
    v.opt_alumno->click();
    dialogs.expectMessageExact("Para realizar la busqueda primero debe seleccionar un alumno");
    v.Btn_Ver_Alumno->click();
    dialogs.verify();
    QTest::mouseClick(v.txt_nom_alu, Qt::LeftButton);
    EXPECT_TRUE(v.escribe_nombre_alumno);
    QTest::keyClicks(v.txt_nom_alu, "R");
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.lst_nom_alu->isVisible(); }, 5000));
    EXPECT_EQ(textosLista(v.lst_nom_alu), QStringList{"ROJAS SOTO ANA"});
    EXPECT_FALSE(v.Btn_Ver_Alumno->isEnabled());
    test::GuardaCaptura(v, "Form_Factoring_alumno");
    v.elige_nombre_alumno("ROJAS SOTO ANA");
    EXPECT_EQ(v.txt_rut_alu->text(), "22334455-0");
    EXPECT_TRUE(v.txt_nom_alu->isReadOnly());
    EXPECT_TRUE(v.Btn_Ver_Alumno->isEnabled());
    // The listing is the holder box's, which is empty here.
    dialogs.expectMessageExact("La busqueda no devolvio resultados");
    v.Btn_Ver_Alumno->click();
    dialogs.verify();

    QTest::mouseClick(v.txt_rut_alu, Qt::LeftButton);
    EXPECT_TRUE(v.escribe_rut_alumno);
    EXPECT_FALSE(v.escribe_nombre_alumno);
    // The name picked above has locked this box too, so it is unlocked and emptied by hand before
    // typing. Both pupils' RUNs begin with "2", which leaves the year of the guardian link to tell
    // them apart.
    v.txt_rut_alu->setReadOnly(false);
    v.txt_rut_alu->clear();
    QTest::keyClicks(v.txt_rut_alu, "2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.lst_rut_alu->isVisible(); }, 5000));
    EXPECT_EQ(textosLista(v.lst_rut_alu), QStringList{"22334455-0"}) << "LUIS's guardian has no cheque of 2029";
    v.elige_rut_alumno("22334455-0");
    EXPECT_EQ(v.txt_nom_alu->text(), "ROJAS SOTO ANA");

    // The course: the letters of the grade once "Letra" is ticked; its "Ver" disables the frame.
    v.opt_curso->click();
    common::SelectorCursoUi& c = *v.selector_curso;
    // Year, teaching type and grade depend on each other, so the choices go from the widest down;
    // the grade then shows "3", the only one seeded.
    eligeEnComboFactoring(c.IC_Agno, c.IC_Agno->findText("2026"));
    eligeEnComboFactoring(c.IC_Ensenanza, 0);
    EXPECT_EQ(c.IC_Nivel->currentText(), "3");
    QTest::mouseClick(c.Check_Letra, Qt::LeftButton);
    EXPECT_TRUE(c.IC_Letra->isEnabled());
    EXPECT_EQ(test::TextosCombo(c.IC_Letra), (QStringList{"A", "B"}));
    test::GuardaCaptura(v, "Form_Factoring_curso");
    dialogs.expectMessageExact("La busqueda no devolvio resultados");
    v.Btn_Ver_Lista->click();
    dialogs.verify();
    EXPECT_FALSE(v.frame_curso->isEnabled());
}

// A change of state works on the grid's current row and pays no attention to marks. Without a
// listing there is no cheque to work on, so the window shows a message and keeps the frame closed.
TEST_F(FormFactoringTest, CambiarEstadoObraSobreLaFilaActual)
{
    Form_Factoring v;
    v.show();
    dialogs.expectMessage("listar");
    v.cmd_cambiar_estado->click();
    dialogs.verify();
    EXPECT_FALSE(v.frame_cheques->isVisible());

    lista(v, "11111111-1");
    const int fila = filaDe(v, ana3);
    v.grid->setRow(fila);
    v.cmd_cambiar_estado->click();
    ASSERT_TRUE(v.frame_cheques->isVisible());
    test::GuardaCaptura(v, "Form_Factoring_cambio_estado");
    // The listing is disabled while the frame is open, so the row being changed cannot move under
    // it; it is enabled again once the change is done.
    EXPECT_FALSE(v.Frame3->isEnabled());
    EXPECT_EQ(v.frame_cheques->lbl_cta_cte->text(), "00123");
    EXPECT_EQ(v.frame_cheques->lbl_numero_cheque->text(), "00103");
    EXPECT_EQ(v.frame_cheques->lbl_monto->text(), "150000");
    EXPECT_EQ(v.frame_cheques->lbl_estado->text(), "Vigente");
    v.frame_cheques->cb_estado->setCurrentText("Devuelto");
    // Setting the text from code does not count as a user's choice, so the handler is called
    // directly. It makes the second box ask for the return reason, which must be there before one
    // can be chosen.
    v.frame_cheques->cb_estado_Click();
    EXPECT_EQ(v.frame_cheques->lbl_datos->text(), "Motivo");
    v.frame_cheques->cb_datos->setCurrentText("Falta de fondos");
    // Two dialogs in this order: the question, answered with Yes, and then the notice that the
    // change was made.
    dialogs.expectMessage("Devuelto", platform::Answer::Yes).expectMessage("quedó en estado Devuelto");
    v.frame_cheques->cmd_CambiarEstado->click();
    dialogs.verify();
    EXPECT_FALSE(v.frame_cheques->isVisible());
    EXPECT_TRUE(v.Frame3->isEnabled());
    EXPECT_EQ(v.grid->textMatrix(fila, 11), "Devuelto");
    EXPECT_EQ(v.grid->textMatrix(fila, 13), "Falta de fondos");
    EXPECT_EQ(v.grid->textMatrix(fila, 8), "00123") << "the account stays";
    // State 2 with reason 1, the codes behind "Devuelto" and "Falta de fondos". The log row keeps
    // the old and the new state, 1 and 2, and marks the change as manual.
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS('|', cod_estado, cod_devuelto) FROM fnza_cheques_recibidos WHERE folio_chq = ?",
                        {ana3})
                  .toString(),
              "2|1");
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS(' ', estado_anterior, estado_actual, proceso) FROM fnza_chq_log").toString(),
              "1 2 cambio manual");
}

// A cheque listed as "Vigente" and sold to company 123 at another workstation before "Cambiar": a
// change to company 7, or to "Devuelto", is refused, naming the sale, and the row then shows the
// cheque as it is; the cheque stays sold to 123. The sale's date is kept.
TEST_F(FormFactoringTest, CambiarEstadoDeUnChequeVendidoEnOtroPuestoSeRechaza)
{
    Form_Factoring v;
    v.show();
    lista(v, "11111111-1");
    const struct {
        const char* destino;
        const char* dato;
    } casos[] = {{"Factoring", "SIETE"}, {"Devuelto", "Falta de fondos"}};
    for (const auto& c : casos) {
        const int fila = filaDe(v, ana3);
        ASSERT_GT(fila, 0);
        // The first round leaves the row and the cheque showing the sale, so each round puts both
        // back to an unsold "Vigente" before opening the frame.
        v.grid->setTextMatrix(fila, kFactoringColEstado, "Vigente");
        v.grid->setTextMatrix(fila, kFactoringColEmpresa, "");
        cn.execute("UPDATE fnza_cheques_recibidos SET cod_estado = 1, cod_factoring = NULL, fecha_factoring = NULL "
                   "WHERE folio_chq = ?",
                   {ana3});
        v.grid->setRow(fila);
        v.cmd_cambiar_estado->click();
        ASSERT_TRUE(v.frame_cheques->isVisible());
        // The sale must come after the frame is open and before "Cambiar" is clicked. Done
        // earlier, the frame could already show the cheque as sold, and the stale case would not
        // be tested.
        db.openAnother()->execute("UPDATE fnza_cheques_recibidos SET cod_estado = 5, cod_factoring = 123, "
                                  "fecha_factoring = '2030-01-15 10:00:00' WHERE folio_chq = ?",
                                  {ana3});
        v.frame_cheques->cb_estado->setCurrentText(c.destino);
        v.frame_cheques->cb_estado_Click();
        v.frame_cheques->cb_datos->setCurrentText(c.dato);
        // The question still appears and is answered with Yes; the refusal comes only afterwards,
        // naming the buyer. The check against the database therefore has to happen when the change
        // is saved, not when the frame opens.
        dialogs.expectMessage(c.destino, platform::Answer::Yes);
        dialogs.expectMessage("CIENTO VEINTITRES");
        v.frame_cheques->cmd_CambiarEstado->click();
        dialogs.verify();
        EXPECT_FALSE(v.frame_cheques->isVisible());
        EXPECT_EQ(v.grid->textMatrix(fila, kFactoringColEstado), "Factoring") << c.destino;
        EXPECT_EQ(v.grid->textMatrix(fila, kFactoringColEmpresa), "CIENTO VEINTITRES") << c.destino;
        EXPECT_EQ(vendido(ana3), "5|123") << c.destino;
        EXPECT_EQ(cn.scalar("SELECT fecha_factoring FROM fnza_cheques_recibidos WHERE folio_chq = ?", {ana3})
                      .toDateTime(),
                  QDateTime(QDate(2030, 1, 15), QTime(10, 0)));
        // A refused change leaves no trace in the log. The count is zero in both rounds, since
        // neither sale here went through the window.
        EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_chq_log").toInt(), 0);
    }
}

// Two holders gathered, three cheques marked among others, sold to company 123 (never 12): the
// register, the audit rows and the workbook agree; a second export sells nothing and says so.
TEST_F(FormFactoringTest, LaVentaDesdeLaVentana)
{
    Form_Factoring v;
    v.show();
    const QString ruta = carpeta.filePath("factoring.xlsx");
    // The company is checked before the listing: with both missing, the message is about the
    // company. Once one is chosen the empty grid is reported, and neither refusal leaves a file
    // behind.
    dialogs.expectMessageExact("Antes debe seleccionar factoring para generar el excel");
    v.cmd_exportar_Click(ruta);
    dialogs.verify();
    v.cb_factoring->setCurrentIndex(2);
    dialogs.expectMessage("No hay cheques listados");
    v.cmd_exportar_Click(ruta);
    dialogs.verify();
    EXPECT_FALSE(QFile::exists(ruta));

    lista(v, "11111111-1");
    lista(v, "44444444-4");
    ASSERT_EQ(v.grid->rows(), 5);
    // All four cheques are marked, the returned ana2 included, so the sale has to filter by state
    // as well as by mark.
    for (qint64 folio : {ana1, ana2, ana3, formula})
        marca(v, filaDe(v, folio));
    // After the sale the last holder listed has nothing left to list.
    dialogs.expectMessageExact("La busqueda no devolvio resultados");
    v.cmd_exportar_Click(ruta);
    dialogs.verify();
    EXPECT_EQ(vendido(ana1), "5|123");
    EXPECT_EQ(vendido(ana3), "5|123");
    EXPECT_EQ(vendido(formula), "5|123");
    EXPECT_EQ(vendido(ana2), "2|-") << "a returned cheque is not sold";
    // One audit row for each cheque sold: four marked less the returned one makes three. The text
    // names company 123 in full, so a sale recorded under 12 would not match.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Cambio de Estado' AND "
                        "accion_detalle LIKE 'Se ha cambiado a factoring 123 - CIENTO VEINTITRES el cheque%'")
                  .toInt(),
              3);
    // The bar counts the grid's rows, not the cheques sold: it ends at 4, although three were
    // sold.
    EXPECT_EQ(v.pgbar->value(), v.grid->rows() - 1);
    EXPECT_TRUE(v.txt_rut_apo->isReadOnly()) << "the refill locks the holder";

    const auto hoja = test::LeeHojaXlsx(ruta);
    // A cell never written is missing from the map, so this returns an empty one and lets the
    // checks fail with a message instead of an exception.
    const auto celda = [&](int f, int c) {
        const auto it = hoja.find({f, c});
        return it == hoja.end() ? test::CeldaXlsx{} : it->second;
    };
    // Row 1 heads the twelve columns as the grid heads them, in words, the hidden folio too.
    EXPECT_EQ(celda(1, 1).valor, "FOLIO CHEQUE");
    // Sheet and grid share column numbers because the sheet leaves out the grid's column 0, the
    // running number.
    for (int c = 1; c <= 12; ++c) {
        EXPECT_EQ(celda(1, c).valor, v.grid->textMatrix(0, c)) << "column " << c;
        EXPECT_FALSE(celda(1, c).valor.contains(QLatin1Char('_'))) << celda(1, c).valor.toStdString();
    }
    EXPECT_TRUE(celda(1, 12).negrita);
    EXPECT_EQ(celda(1, 12).valor, "FACTORING");
    // The skipped ana2 leaves no gap: i + 2 puts the three cheques in rows 2, 3 and 4. The folio
    // is a number in the sheet, while the account must be text or "00123" would lose its zeros.
    const qint64 enOrden[] = {ana1, ana3, formula};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(celda(i + 2, 1).valor, QString::number(enOrden[i])) << "rows 2 to 4 in grid order";
        EXPECT_EQ(celda(i + 2, 1).tipo, "n");
        EXPECT_EQ(celda(i + 2, 8).valor, "00123");
        EXPECT_NE(celda(i + 2, 8).tipo, "n");
        EXPECT_EQ(celda(i + 2, 12).valor, "123 - CIENTO VEINTITRES");
    }
    EXPECT_EQ(celda(4, 3).valor, "=1+1");
    EXPECT_FALSE(celda(4, 3).formula);
    EXPECT_EQ(celda(4, 6).valor, "") << "\"Null\" is an empty cell";
    EXPECT_EQ(hoja.count({5, 1}), 0u);

    // The rows still read "Vigente" and "SI": a second export sells nothing and names them.
    const QString otra = carpeta.filePath("otra.xlsx");
    dialogs.expectMessage("ya fue vendido").expectMessageExact("La busqueda no devolvio resultados");
    v.cmd_exportar_Click(otra);
    dialogs.verify();
    // Still the three rows of the first export, so repeating it adds nothing to the audit.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_historico_log").toInt(), 3);
    EXPECT_EQ(test::LeeHojaXlsx(otra).count({2, 1}), 0u);
}

// A failing statement sells nothing, writes no workbook and is shown; a cheque whose state changed
// elsewhere after the listing is left out and named.
TEST_F(FormFactoringTest, UnaFallaNoVendeNadaYLoCambiadoQuedaFuera)
{
    Form_Factoring v;
    v.show();
    v.cb_factoring->setCurrentIndex(1);
    lista(v, "11111111-1");
    marca(v, filaDe(v, ana1));
    marca(v, filaDe(v, ana3));
    const QString ruta = carpeta.filePath("falla.xlsx");
    {
        // The failure is aimed at the audit row, so it strikes in the middle of the sale. The
        // braces end its life before the second export, which has to succeed.
        test::FallaSentencia falla(cn, 1, [](const QString& sql) { return sql.contains("fnza_historico_log"); });
        dialogs.expectMessage("Disk full");
        common::AtrapaEnVentana(&v, [&] { v.cmd_exportar_Click(ruta); });  // as the button runs it
        dialogs.verify();
    }
    // Neither cheque may be left sold without its audit row: both are back at "1|-", and no
    // workbook exists because the sale did not go through.
    EXPECT_EQ(vendido(ana1), "1|-");
    EXPECT_EQ(vendido(ana3), "1|-");
    EXPECT_FALSE(QFile::exists(ruta));
    EXPECT_EQ(v.grid->rows(), 4) << "no refill after a failure";

    // The grid is not told of this change: ana3's row still reads "Vigente" and is still marked,
    // so only a fresh look at the database can keep it out of the sale.
    cn.execute("UPDATE fnza_cheques_recibidos SET cod_estado = 2 WHERE folio_chq = ?", {ana3});
    dialogs.expectMessage("00103");
    v.cmd_exportar_Click(ruta);
    dialogs.verify();
    // Four rows plus ana2 and ana3, both returned and unsold, make six. ana1 has just been sold to
    // company 12 and is not listed again.
    EXPECT_EQ(v.grid->rows(), 6) << "the refill appends the holder's two cheques still unsold";
    EXPECT_EQ(vendido(ana1), "5|12");
    EXPECT_EQ(vendido(ana3), "2|-");
    const auto hoja = test::LeeHojaXlsx(ruta);
    EXPECT_EQ(hoja.at({2, 1}).valor, QString::number(ana1));
    EXPECT_EQ(hoja.count({3, 1}), 0u);
}

// The workbook that cannot be written after the sale: the cheques stay sold once, and the same
// workbook is offered again.
TEST_F(FormFactoringTest, UnaPlanillaQueFallaNoVendeDosVeces)
{
    Form_Factoring v;
    v.show();
    v.cb_factoring->setCurrentIndex(0);
    lista(v, "22222222-2");
    marca(v, 1);
    // The folder does not exist, so writing fails every time, whatever the answer to the dialog.
    const QString ruta = carpeta.filePath("no/existe/f.xlsx");
    // Yes tries the same workbook again and fails again, which brings the question back; No gives
    // up. The last message comes from listing the holder anew, who has no unsold cheque left.
    dialogs.expectMessage("quedaron vendidos", platform::Answer::Yes)
        .expectMessage("quedaron vendidos", platform::Answer::No)
        .expectMessageExact("La busqueda no devolvio resultados");
    v.cmd_exportar_Click(ruta);
    dialogs.verify();
    EXPECT_EQ(vendido(pedro1), "5|7");
    // The namesake's cheque belongs to another RUN and stays unsold. One audit row after two
    // attempts at writing shows that a retry repeats the workbook, not the sale.
    EXPECT_EQ(vendido(pedro2), "1|-");
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_historico_log").toInt(), 1);
}

}  // namespace

namespace {

// The demo campus: two holders' cheques gathered and sold to company 123; the register, the audit
// rows and the workbook agree, and a second export sells nothing.
class FormFactoringDemoTest : public ::testing::Test {
protected:
    FormFactoringDemoTest() { db.loadDemoData(); }

    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
};

TEST_F(FormFactoringDemoTest, DosTitularesVendidosALaEmpresa123)
{
    Form_Factoring v;
    v.show();
    // Opening the window is what moves this cheque to state 3, so the query only holds after the
    // window has been built.
    EXPECT_EQ(cn.scalar("SELECT cod_estado FROM fnza_cheques_recibidos WHERE chq_numero = '000809'").toInt(), 3)
        << "the cheque of 62 days, moved on by the opening";
    // The company is found by its code, since its place in the demo's list is not fixed here.
    // Positions in empresas() are used as positions in the box, so the two must keep the same
    // order.
    int empresa = -1;
    for (int i = 0; i < int(v.empresas().size()); ++i)
        if (v.empresas()[size_t(i)].codigo == 123)
            empresa = i;
    ASSERT_GE(empresa, 0);
    v.cb_factoring->setCurrentIndex(empresa);
    for (const char* run : {"16500011-0", "17600033-3"}) {
        v.limpiar();
        v.lst_rut_apo_Click(QString::fromLatin1(run));
        v.Btn_Ver_Apoderado->click();
    }
    ASSERT_EQ(v.grid->rows(), 7) << "four cheques of the first holder and two of the second";
    QStringList vendibles;
    for (int f = 1; f < v.grid->rows(); ++f) {
        // Every row is marked, but only the four that read "Vigente" are expected to be sold.
        // Their folios are noted before the export, in grid order.
        emit v.grid->cellDoubleClicked(f, 2);
        if (v.grid->textMatrix(f, 11) == QLatin1String("Vigente"))
            vendibles << v.grid->textMatrix(f, 1);
    }
    ASSERT_EQ(vendibles.size(), 4);
    const QString ruta = carpeta.filePath("demo.xlsx");
    dialogs.expectMessageExact("La busqueda no devolvio resultados");
    v.cmd_exportar_Click(ruta);
    dialogs.verify();

    // FIND_IN_SET takes a single comma-separated text, so one bound value covers all four folios
    // in both queries.
    const QString en = vendibles.join(QLatin1Char(','));
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE FIND_IN_SET(folio_chq, ?) AND cod_estado = 5 "
                        "AND cod_factoring = 123 AND fecha_factoring IS NOT NULL",
                        {en})
                  .toInt(),
              4);
    // Each sold cheque has an audit row of its own, where the first and last folio are the same.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE FIND_IN_SET(folio_inicial, ?) AND "
                        "folio_final = folio_inicial AND accion = 'Cambio de Estado'",
                        {en})
                  .toInt(),
              4);
    const auto hoja = test::LeeHojaXlsx(ruta);
    QStringList enLaPlanilla;
    // Reads down column 1 until the first empty row. Comparing the whole lists checks the order
    // too, and would show an extra or a missing cheque.
    for (int f = 2; hoja.count({f, 1}); ++f)
        enLaPlanilla << hoja.at({f, 1}).valor;
    EXPECT_EQ(enLaPlanilla, vendibles);

    dialogs.expectMessage("ya fue vendido").expectMessageExact("La busqueda no devolvio resultados");
    v.cmd_exportar_Click(carpeta.filePath("otra.xlsx"));
    dialogs.verify();
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Cambio de Estado'").toInt(), 4);
}

}  // namespace
