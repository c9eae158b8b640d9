/*
 * Seeds two school years, lists the students of last year's course who did not come back, records
 * a reason for one and exports the list. SetUp puts two students in last year's 4 A and enrols
 * just one of them again, so exactly one is left to list. The test then follows the window's own
 * order: buttons pressed with no list, the course cascade, the list, the reason, the export.
 * Exported documents go to a function set by the test, which notes their path and is taken out
 * again in TearDown.
 */
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/documentos.h"
#include "common/ui/selector_curso_ui.h"
#include "platform/ui/grid.h"
#include "students/enrolment/ui/form_ingreso_deserciones.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"
#include "testkit/xlsx_lectura.h"

#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

class DesercionesVentana : public ::testing::Test {
protected:
    void SetUp() override
    {
        previo_ = common::loginState();
        common::ConexionBD = db.shared();
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, cod_des, ord_ens) VALUES ('110', 'Básica', 'EB', 1)");
        c.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES ('5-5', 'ROSA', 'PINO', 'MORA')");
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('1-1', 'ARAYA', 'X', 'Y'), "
                  "('2-2', 'BRAVO', 'X', 'Y')");
        // Both students get the same enrolment, course and guardian last year; what sets them
        // apart is the rows added afterwards for this year.
        for (const char* run : {"1-1", "2-2"}) {
            c.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES "
                      "(?, ?, '110', 4, 'SI', ?)",
                      {QString(run), anno - 1, QDate(anno - 1, 1, 5)});
            c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                      "VALUES (?, ?, '110', 4, 'A', 'SI')",
                      {QString(run), anno - 1});
            c.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, '5-5', ?)", {QString(run), anno - 1});
        }
        // BRAVO stays: this year's enrolment and course.
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES "
                  "('2-2', ?, '110', 5, 'SI', ?)",
                  {anno, QDate(anno, 1, 5)});
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                  "VALUES ('2-2', ?, '110', 5, 'A', 'SI')",
                  {anno});
        // A newcomer in this year's 4 A, so that the course is in the lists.
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('3-3', 'CASTRO', 'X', 'Y')");
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat) VALUES "
                  "('3-3', ?, '110', 4, 'SI', ?)",
                  {anno, QDate(anno, 1, 5)});
        c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                  "VALUES ('3-3', ?, '110', 4, 'A', 'SI')",
                  {anno});
        // Written to work whether or not the parameter already has a row. It fixes the first year
        // the window offers, three years back.
        c.execute("INSERT INTO cfg (param, valor) VALUES ('PrimerAnnoEstadisticas', ?) ON DUPLICATE KEY UPDATE valor = "
                  "VALUES(valor)",
                  {QString::number(anno - 3)});
    }
    void TearDown() override
    {
        // The function set by the test holds a reference to a local list that no longer exists at
        // this point, so it must be removed before anything else opens a document.
        common::setAbreDocumento({});
        common::ConexionBD.reset();
        common::loginState() = previo_;
    }

    const int anno = QDate::currentDate().year();
    test::TestDatabase db;
    platform::Connection& c = db.connection();
    test::ScriptedDialogs dialogs;

private:
    common::LoginState previo_;
};

TEST_F(DesercionesVentana, NothingHappensWithoutAListThenAReasonIsSavedAndTheListExported)
{
    QStringList abiertos;
    // Stands in for opening the file: the path is noted and true returned, so no viewer starts.
    common::setAbreDocumento([&](const QString& ruta) {
        abiertos << ruta;
        return true;
    });
    Form_ingreso_deserciones w;
    // Before any list: no frame, no save, no export.
    w.cmdEdSectores->click();
    w.cmd_grabar->click();
    w.Command2->click();
    EXPECT_TRUE(w.Frame_agregar->isHidden());
    EXPECT_TRUE(abiertos.isEmpty());

    // The years run from the statistics' first year to the server's, without a blank; this year's
    // enrolments give the grades 4 and 5 of "110", and 4 A lists who left last year's 4 A.
    QStringList annos;
    for (int i = 0; i < w.cascada->IC_Agno->count(); ++i)
        annos << w.cascada->IC_Agno->itemText(i);
    // With the first year at anno - 3 the list holds four entries, both ends included.
    EXPECT_EQ(annos, (QStringList{QString::number(anno - 3), QString::number(anno - 2), QString::number(anno - 1),
                                  QString::number(anno)}));
    ASSERT_EQ(w.cascada->IC_Agno->currentText(), QString::number(anno));
    ASSERT_EQ(w.cascada->IC_Ensenanza->currentText(), QString::fromUtf8("Básica"));
    // CASTRO gives grade 4 and BRAVO grade 5; the grades come from this year's rows alone.
    ASSERT_EQ(w.cascada->IC_Nivel->count(), 2);
    EXPECT_EQ(w.cascada->IC_Nivel->itemText(1), "5");
    w.cascada->IC_Nivel->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is sent by hand for the letters to
    // follow the grade.
    emit w.cascada->IC_Nivel->activated(0);
    ASSERT_EQ(w.cascada->IC_Nivel->currentText(), "4");
    ASSERT_EQ(w.cascada->IC_Letra->currentText(), "A");
    w.Command1->click();
    // The heading row and ARAYA. BRAVO is enrolled this year, and CASTRO was not here last year.
    ASSERT_EQ(w.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 3), "1-1");
    w.MSFlexGrid1->setRow(1);
    w.cmdEdSectores->click();
    EXPECT_FALSE(w.Frame_agregar->isHidden());
    // A reason longer than its column is shown whole and refused at the save, naming the field.
    w.txt_motivo->setPlainText(QString(120, 'm'));
    EXPECT_EQ(w.txt_motivo->toPlainText().size(), 120);
    dialogs.expectMessage("\"Motivo\" admite hasta 100 caracteres");
    w.cmd_grabar->click();
    dialogs.verify();
    // After the refusal the frame stays open, so the reason can be corrected without picking the
    // student again.
    EXPECT_FALSE(w.Frame_agregar->isHidden());
    // Exactly at the limit: 100 characters pass where 120 did not, and the grid shows them in
    // capitals.
    w.txt_motivo->setPlainText(QString(100, 'm'));
    w.cmd_grabar->click();
    EXPECT_TRUE(w.Frame_agregar->isHidden());
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 5), QString(100, 'M'));

    w.Command2->click();
    // One path in all, so the press before there was a list exported nothing.
    ASSERT_EQ(abiertos.size(), 1);
    // Cells are keyed by row and column, with the headings in sheet row 1, so the student in grid
    // row 1 is in sheet row 2.
    const auto celdas = test::LeeHojaXlsx(abiertos[0]);
    EXPECT_EQ(celdas.at({1, 3}).valor, "CI_ALU");
    EXPECT_EQ(celdas.at({2, 3}).valor, "1-1");
    // The export is a real file on disk outside the test database, so the test deletes it itself.
    QFile::remove(abiertos[0]);
}

}  // namespace
}  // namespace kalmeo::students
