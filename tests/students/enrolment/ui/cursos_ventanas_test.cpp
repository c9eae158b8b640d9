// The change-of-course and students-by-course windows driven offscreen on a small campus of this
// calendar year: grade 3 of "110" in letters A, B and C.

#include "common/conexion.h"
#include "common/login_state.h"
#include "menu/menu_tree.h"
#include "platform/ui/grid.h"
#include "students/enrolment/ui/form_mant_alu_x_cur.h"
#include "students/enrolment/ui/frm_cam_cur.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// Each test has its own database and swaps the global connection and the login state for the
// length of the run. No window may outlive the test body, because TearDown drops the connection.
class CursosVentanas : public ::testing::Test {
protected:
    void SetUp() override
    {
        previo_ = common::loginState();
        // A reference to the shared state, so the two assignments change what the windows read.
        // The copy in previo_ was taken just before and is what TearDown puts back.
        auto& s = common::loginState();
        s.AnnoActual = QString::number(anno);
        s.UsuarioActual = "SECRE1";
        common::ConexionBD = db.shared();
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, num_gra_max) VALUES ('110', 'Básica', 1, '8')");
        c.execute("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('1', 'Mañana')");
        c.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor, vacantes_cur) VALUES "
                  "(?, '110', 3, 'A', '1', 30), (?, '110', 3, 'B', '1', 30), (?, '110', 3, 'C', '1', 30)",
                  {anno, anno, anno});
        c.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
                  "('11111111-1', 'SOTO', 'PAZ', 'ANA'), ('22222222-2', 'TAPIA', 'RIOS', 'LUIS')");
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        common::loginState() = previo_;
    }
    // Handling one event can post another, so a single pass may not be enough. The fixed count
    // keeps a timer or repaint that posts again from holding the test up.
    static void procesa()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Picks by visible text as a user would. Qt emits activated only for a user's choice, not for
    // setCurrentIndex, so it is emitted by hand. A missing text gives index -1 and stops the
    // helper.
    static void elige(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
        procesa();
    }

    const int anno = QDate::currentDate().year();
    test::TestDatabase db;
    // Bound to the database's connection, so db has to stay declared above it: members are
    // initialised in the order of declaration.
    platform::Connection& c = db.connection();
    test::ScriptedDialogs dialogs;

private:
    common::LoginState previo_;
};

TEST_F(CursosVentanas, ChangeOfCourseLocksTheYearWhileAStudentIsPickedAndStartsAtHisEntryDate)
{
    // Ten days ahead, so that today always falls before the entry date and the picker has to move
    // up to it.
    const QDate ingreso = QDate::currentDate().addDays(10);
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso) "
              "VALUES ('11111111-1', ?, '110', 3, 'A', 'SI', ?, ?)",
              {anno, QDate(anno, 1, 5), ingreso});
    frm_cam_cur w;
    w.show();
    QTest::keyClicks(w.txt_ape_cur, "so");
    procesa();
    // Row 0 holds the headings, so the first student found is in row 1.
    ASSERT_EQ(w.Grd_cambiocurso->textMatrix(1, 0), "11111111-1");
    w.Grd_cambiocurso->setRow(1);
    w.Grd_cambiocurso_DblClick();
    EXPECT_FALSE(w.cmb_agno->isEnabled()) << "the year of every statement is the one he was picked in";
    EXPECT_EQ(w.txt_ape_cur->text(), "SOTO PAZ ANA");
    EXPECT_EQ(w.txt_rut_cur->text() + "-" + w.txt_dig_cur->text(), "11111111-1");
    EXPECT_EQ(w.txt_cur_alu->text(), "3 A");
    // Letters A, B and C exist and she is in A, which leaves B and C to choose from.
    ASSERT_EQ(w.cmb_nue_cur->count(), 2);
    elige(w.cmb_nue_cur, "3 C");
    EXPECT_TRUE(w.dtp_fec_cur->isEnabled());
    EXPECT_EQ(w.dtp_fec_cur->date(), ingreso) << "today is before his entry date: the picker shows the floor";

    dialogs.expectMessage(QString::fromUtf8("Cambio de curso realizado con éxito"));
    w.Btn_Ace_cur->click();
    procesa();
    dialogs.verify();
    EXPECT_TRUE(w.cmb_agno->isEnabled());
    EXPECT_FALSE(w.Btn_Ace_cur->isEnabled());
    EXPECT_EQ(c.scalar("SELECT let_cur FROM alu_x_cur WHERE activo_alu = 'SI'").toString(), "C");
}

TEST_F(CursosVentanas, StudentsByCourseButtonsFollowTheYearsRegistrationAndAgregarPlacesTheSelection)
{
    struct Caso {
        const char* valor;  // nullptr: no row
        bool agregar, quitar, alta;
    };
    // The third case has no row at all and must behave like "NO".
    for (const Caso& k : {Caso{"SI", false, false, true}, Caso{"NO", true, true, false}, Caso{nullptr, true, true, false}}) {
        // Clears the previous round's row, so each form is built with at most one setting. The
        // last round leaves none, which lets the insert after the loop stand alone.
        c.execute("DELETE FROM cfg WHERE param = 'CodRegistroINI'");
        if (k.valor)
            c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CodRegistroINI', ?, ?)",
                      {QString(k.valor), QString::number(anno)});
        Form_mant_alu_x_cur w;
        SCOPED_TRACE(k.valor ? k.valor : "sin fila");
        EXPECT_EQ(w.Btn_agrega_alu->isEnabled(), k.agregar);
        EXPECT_EQ(w.Btn_quita_alu->isEnabled(), k.quitar);
        EXPECT_EQ(w.Btn_Alta_Alu->isEnabled(), k.alta);
        EXPECT_EQ(w.DTP_FechaAlta->isEnabled(), k.alta);
    }

    // Enrolled in grade 3 but without a row in alu_x_cur, which is what puts both in the list
    // without a course.
    for (const char* run : {"11111111-1", "22222222-2"})
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, cod_jor, fec_mat, fec_mat_r, "
                  "confirmado) VALUES (?, ?, '110', 3, 'SI', '1', ?, ?, 'SI')",
                  {QString(run), anno, QDate(anno, 1, 5), QDate(anno, 1, 5)});
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('CodRegistroINI', 'NO', ?)", {QString::number(anno)});
    Form_mant_alu_x_cur w;
    w.show();
    // The order matters: each choice narrows the next list, and elige needs its text to be there
    // already.
    elige(w.Cmb_mod_alu, QString::fromUtf8("Básica"));
    elige(w.Cmb_niv_alu, "3");
    elige(w.cmb_jor_alu, QString::fromUtf8("Mañana"));
    EXPECT_EQ(w.Txt_Alu_sincurso->text(), "2");
    elige(w.Cmb_Let_Cur, "B");
    EXPECT_EQ(w.txt_vac_cur->text(), "30");
    // Selects upwards, from row 2 to row 1. Both rows must be placed whichever end the selection
    // started from.
    w.Grd_alu_sincurso->setRow(2);
    w.Grd_alu_sincurso->setRowSel(1);
    dialogs.expectMessage(QString::fromUtf8("Alumnos asignados al curso 3º B EB: 2."));
    w.Btn_agrega_alu->click();
    procesa();
    dialogs.verify();
    EXPECT_EQ(w.Txt_Alu_sincurso->text(), "0");
    EXPECT_EQ(w.Txt_Alu_Concurso->text(), "2");
    // 30 places less the 2 students just assigned.
    EXPECT_EQ(w.txt_vac_cur->text(), "28");
    EXPECT_EQ(w.Grd_alu_concurso->textMatrix(1, 3), "11111111-1");
}

}  // namespace
}  // namespace kalmeo::students
