/*
 * Drives the scholarship applications list offscreen against a test database and checks the grid,
 * the three counts, the message boxes and the rows written. The fixture seeds one small school,
 * and the tests set filters, click the window's buttons and compare both the screen and the
 * tables. Boxes are scripted before the click that raises them, since they come up while the click
 * is still running. Login state and form mode are global, so the fixture sets the first afresh and
 * puts the second back. A second connection plays another workstation that changes data between
 * listing and confirming.
 */
#include "finance/scholarships/ui/form_listafichabecas.h"

#include "common/login_state.h"
#include "finance/scholarships/becas_fixture.h"
#include "finance/scholarships/ui/ventanas_becas.h"
#include "menu/modos.h"
#include "platform/ui/grid.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"
#include "testkit/ventana_principal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

const QColor kRojo(255, 0, 0);

// The applications of 2025 (working year 2024): three socio-economic ones (a full and a half
// scholarship, an employee's), one whose student has no `postulantes` row, two vulnerable ones (the
// full scholarship's student renounced his place), three of free disposal (academic, sports,
// employee) and one of 2005. Courses of 2024: 1° A (Soto and Díaz), 1° B (Pérez); Vera left 1° A
// through a course change.
class ListaFichasTest : public test::VentanaBecasTest {
protected:
    // The seed is read by nearly every test through exact runs, orders and counts, so a row added
    // here changes expectations such as "1/1/2" further down.
    void SetUp() override
    {
        VentanaBecasTest::SetUp();
        // The mode is shared by the whole process; it is kept here so that TearDown can put it
        // back after the tests that change it.
        modoPrevio_ = menu::modos().ModoFormulario;
        auto& s = common::loginState();
        // A fresh LoginState clears whatever an earlier test left, privileges included, before the
        // fields needed here are set.
        s = common::LoginState{};
        s.UsuarioActual = QStringLiteral("BECAS1");
        s.NombreUsuario = QStringLiteral("Asistente Social");
        s.CargoUsuario = QStringLiteral("#ADM#");
        s.AnnoActual = QStringLiteral("2024");
        ficha("S1", "Socioeconómica", "Socioeconomica", 100, 30, "48.35");
        ficha("S2", "Socioeconómica", "Funcionario", 0, 10, "60");
        ficha("S3", "Socioeconómica", "Socioeconomica", 50, 50, "20");
        ficha("N1", "Socioeconómica", "Socioeconomica", 0, 0, "0");
        ficha("V1", "Socioeconómica Vulne", " ", 0, 15, "30");
        ficha("V2", "Socioeconómica Vulne", " ", 100, 25, "40");
        ficha("L1", "Libre Disponibilidad", "Exelencia Academica", 0, 70, "5");
        ficha("L2", "Libre Disponibilidad", "Deportiva", 50, 20, "6");
        ficha("L3", "Libre Disponibilidad", "Funcionario", 0, 40, "7");
        // The last argument overrides the default year: this is the one application outside 2025,
        // and it sits in the oldest year the combo offers.
        ficha("A5", "Socioeconómica", "Socioeconomica", 0, 1, "1", 2005);
        // N1 is left out on purpose of the rows below: it gets neither a name nor an enrolment,
        // which gives the list its empty row.
        for (const char* r : {"S1", "S2", "S3", "V1", "V2", "L1", "L2", "L3", "A5"}) {
            const QString run = QString::fromLatin1(r);
            // S1 has an empty second surname, so his name must come out as "SOTO ANA", with one
            // space and not two.
            cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, ?, ?, ?)",
                       {run, apellido(run), QString(run == "S1" ? "" : "MUÑOZ"), QStringLiteral("ANA")});
            // The enrolments are of 2024 because a 2025 application is judged by the year before.
            // A reserva of 2 marks the renounced place, here V2's, and a fec_retiro of 1111-11-11
            // stands for not withdrawn.
            cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_retiro, reserva, activo_alu) "
                       "VALUES (?, 2024, '2024-03-01', '1111-11-11', ?, 'SI')",
                       {run, run == "V2" ? 2 : 1});
        }
        // The insertion order differs from ord_ens, so the combo shows Pre Kinder first only if it
        // sorts by that column. Its empty num_gra_max is the case of a type without grades.
        cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                   "('110', 'Enseñanza Básica', '8', 2), ('310', 'Enseñanza Media', '4', 3), "
                   "('010', 'Pre Kinder', '', 1)");
        // The Enseñanza Media course belongs to 2023, so that type has grades but no letters in
        // the working year 2024.
        cn.execute("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2024, '110', 1, 'A'), "
                   "(2024, '110', 1, 'B'), (2023, '310', 1, 'A')");
        curso("S1", 'A', "1111-11-11");
        curso("L1", 'A', "1111-11-11");
        // Any fec_cam other than 1111-11-11 means the student has left this course, so V2 must be
        // missing from 1° A.
        curso("V2", 'A', "2024-05-01");
        curso("S2", 'B', "1111-11-11");
    }
    void TearDown() override
    {
        VentanaBecasTest::TearDown();
        menu::modos().ModoFormulario = modoPrevio_;
    }

    static QString apellido(const QString& run)
    {
        // The table is built once, on the first call. A run that is not in it gives an empty
        // surname.
        static const QHash<QString, QString> a{{"S1", "SOTO"}, {"S2", "PÉREZ"}, {"S3", "ROJAS"}, {"V1", "VERGARA"},
                                               {"V2", "VERA"}, {"L1", "DÍAZ"}, {"L2", "LARA"}, {"L3", "LUNA"},
                                               {"A5", "ARAYA"}};
        return a.value(run);
    }
    // Inserts one application straight into the table, past the window, so nothing reaches
    // becas_log. The texts go through fromUtf8 because the types carry accents; asignada is the
    // share in percent, 0 for none.
    void ficha(const char* run, const char* tipo, const char* subtipo, int asignada, int ptj, const char* puntaje,
               int agno = 2025)
    {
        cn.execute("INSERT INTO becas_fichas (ci_alumno, agno, becapostula, becapostula2, asignada, ptj_promedio, "
                   "puntaje) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {QString::fromLatin1(run), agno, QString::fromUtf8(tipo), QString::fromUtf8(subtipo), asignada, ptj,
                    QString::fromLatin1(puntaje)});
    }
    // Year, teaching type and grade are fixed to 2024, 110 and 1; the letter and the date of the
    // course change are what the tests vary.
    void curso(const char* run, char letra, const char* fecCam)
    {
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) "
                   "VALUES (?, 2024, '110', 1, ?, 'SI', ?)",
                   {QString::fromLatin1(run), QString(QLatin1Char(letra)), QString::fromLatin1(fecCam)});
    }

    // The grid's RUN column, one entry a data row (empty for a row left empty).
    static QStringList runs(const Form_listafichabecas& v)
    {
        QStringList r;
        // Row 0 holds the headings, so the data starts at row 1 and an empty list gives an empty
        // result.
        for (int f = 1; f < v.grd_tabla_pagos->rows(); ++f)
            r << v.grd_tabla_pagos->textMatrix(f, 1);
        return r;
    }
    // Joins the three counters as full/half/none: "1/1/2" is one application at 100%, one at 50%
    // and two without a scholarship.
    static QString cuentas(const Form_listafichabecas& v)
    {
        return v.lb100->text() + "/" + v.lb50->text() + "/" + v.lb0->text();
    }
    // Looks the row up by what the grid shows now, since a refill can move it. The result is -1
    // when the student is not listed, and N1 cannot be found by his run because his cells are
    // blank.
    static int filaDe(const Form_listafichabecas& v, const QString& run)
    {
        for (int f = 1; f < v.grd_tabla_pagos->rows(); ++f)
            if (v.grd_tabla_pagos->textMatrix(f, 1) == run)
                return f;
        return -1;
    }
    // The window on 2025, the socio-economic applications listed.
    std::unique_ptr<Form_listafichabecas> abre2025()
    {
        auto v = std::make_unique<Form_listafichabecas>();
        v->Cmb_Agno->setCurrentText(QStringLiteral("2025"));
        // The handler is called by hand after the text is set, so the refill does not hang on
        // which combo signal the window listens to.
        v->Cmb_Agno_Click();
        return v;
    }
    // Picks the student's row and the share, and presses "Asignar".
    static void asigna(Form_listafichabecas& v, const QString& run, const QString& beca)
    {
        // The row has to be chosen before the click: the button works on the grid's current row
        // and the combo's current text.
        v.grd_tabla_pagos->setRow(filaDe(v, run));
        v.CmbBeca->setCurrentText(beca);
        v.BtnAsignbeca->click();
    }
    // Reads the share from the table and not from the grid, so a test can tell a stored change
    // from one that is merely shown.
    int asignada(const char* run)
    {
        return cn.scalar("SELECT asignada FROM becas_fichas WHERE ci_alumno = ? AND agno = 2025",
                         {QString::fromLatin1(run)})
            .toInt();
    }
    // Gives one string a log entry, oldest first, as in "ASIGNAR S2 2025 50 BECAS1": action,
    // student, year, share and user.
    QStringList bitacora()
    {
        const platform::RecordSet rs = cn.query(
            "SELECT CONCAT_WS(' ', ACCION, RUN_ALU, AGNO, ASIGNADO, LOGIN_USUARIO) FROM becas_log ORDER BY id");
        QStringList r;
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r << rs.at(i, 0).toString();
        return r;
    }

    // Each test states the boxes it expects, in order and before the click, and calls verify()
    // once they should have been shown.
    test::ScriptedDialogs dialogos;

private:
    QString modoPrevio_;
};

// The box a refill raises for a listed student who renounced but holds a share. The percentage is
// the current one, so a test that changes the share replaces it in this text.
const QString kRenunciaV2 = QStringLiteral(
    "El Alumno VERA MUÑOZ ANA, Rut :V2 Tiene una beca por 100% y se encuentra en estado de renuncia de matricula");

TEST_F(ListaFichasTest, TheWindowOpensOnTheWorkingYearWithItsControlsAndTheYearsDownFromTheNextOne)
{
    Form_listafichabecas v;
    EXPECT_EQ(v.windowTitle(), "Fichas ingresadas postulacion a Becas");
    // The years run from the working year plus one down to 2005: 2025 to 2005, both included,
    // makes 21.
    ASSERT_EQ(v.Cmb_Agno->count(), 21);
    EXPECT_EQ(v.Cmb_Agno->itemText(0), "2025");
    EXPECT_EQ(v.Cmb_Agno->itemText(20), "2005");
    EXPECT_EQ(v.Cmb_Agno->currentText(), "2024");
    EXPECT_EQ(v.agnoElegido(), 2024);
    // The seed has applications for 2025 and 2005 but none for 2024, so the window opens with an
    // empty list.
    EXPECT_EQ(runs(v), QStringList{});
    EXPECT_EQ(cuentas(v), "0/0/0");
    v.Cmb_Agno->setCurrentIndex(20);
    v.Cmb_Agno_Click();
    EXPECT_EQ(runs(v), QStringList{"A5"});
    EXPECT_EQ(cuentas(v), "0/0/1");
    EXPECT_TRUE(v.rbtnsocio->isChecked());
    EXPECT_TRUE(v.Option2->isChecked());
    EXPECT_TRUE(v.rbtnall->isChecked());
    EXPECT_TRUE(v.Option1->isHidden());
    EXPECT_TRUE(v.rbtndepor->isHidden());
    EXPECT_FALSE(v.Cmb_Cod_ens->isEnabled());
    EXPECT_FALSE(v.Cmb_Grado->isEnabled());
    EXPECT_FALSE(v.Cmb_Let_Cur->isEnabled());
    // The course frame keeps the working year, even though the year chosen in the combo is 2005 at
    // this point.
    EXPECT_EQ(v.frm_curso->title(), "Curso 2024");
    EXPECT_EQ(v.Cmb_Cod_ens->count(), 3);
    EXPECT_EQ(v.Cmb_Cod_ens->itemText(0), "Pre Kinder");
    EXPECT_EQ(v.Cmb_Cod_ens->currentText(), "");
    EXPECT_EQ(v.CmbBeca->count(), 3);
    EXPECT_EQ(v.CmbBeca->itemText(0), "100%");
    EXPECT_TRUE(v.CmbBeca->isEditable());
    EXPECT_TRUE(v.OptDesPan->isChecked());
    EXPECT_EQ(v.dtcomunicado->date(), QDate::currentDate());
    EXPECT_EQ(v.dtcomunicado->minimumDate(), QDate::currentDate());
    EXPECT_TRUE(v.pgtotal->isHidden());
    EXPECT_TRUE(v.Label9->isHidden());
    EXPECT_EQ(v.Label9->text(), "Label9");
    ASSERT_EQ(v.grd_tabla_pagos->cols(), 5);
    const char* cabeceras[] = {"Nombre Alumno", "Rut", "Pnt. notas", "Pnt. Socioeconomico", "Beca"};
    const int anchos[] = {5500, 1500, 1800, 1800, 1300};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(v.grd_tabla_pagos->textMatrix(0, c), cabeceras[c]);
        EXPECT_EQ(v.grd_tabla_pagos->colWidth(c), anchos[c]);
    }
    // The controls are looked up by object name, so renaming one in the window breaks this check
    // even if its member keeps its name.
    for (const char* nombre : {"rbtnsociovul", "rbtnacademina", "rbtnfuncio", "rbtncon", "rbtnsin", "chkcurso",
                               "Cmb_Grado", "Cmb_Let_Cur", "lb100", "lb50", "lb0", "Shape1_0", "Shape1_1", "Label10_0",
                               "Label10_1", "BtnAsignbeca", "BtnRecalcula", "Command1", "BtnImprimit", "Command2",
                               "Command3", "BtnSalir", "OptDesImp", "optpant", "optimp", "opt1", "opt2"})
        EXPECT_NE(v.findChild<QWidget*>(QString::fromLatin1(nombre)), nullptr) << nombre;
    EXPECT_EQ(v.Command1->text(), "Eliminar Registro");
    EXPECT_EQ(v.Label10[1]->text(), "Alumno con Renuncia a Reserva");

    // Another year refills it: the socio-economic applications of 2025, names surnames first, the
    // score as the workstation writes it, a student without `postulantes` row left as an empty row.
    v.Cmb_Agno->setCurrentText(QStringLiteral("2025"));
    v.Cmb_Agno_Click();
    // The empty entry is N1. He keeps his place in the list although the grid has nothing to show
    // for him.
    EXPECT_EQ(runs(v), (QStringList{"S1", "S3", "S2", ""}));
    EXPECT_EQ(v.grd_tabla_pagos->textMatrix(1, 0), "SOTO ANA");
    EXPECT_EQ(v.grd_tabla_pagos->textMatrix(1, 2), "30");
    // The stored 48.35 is shown with a decimal comma.
    EXPECT_EQ(v.grd_tabla_pagos->textMatrix(1, 3), "48,35");
    EXPECT_EQ(v.grd_tabla_pagos->textMatrix(1, 4), "100%");
    EXPECT_EQ(v.grd_tabla_pagos->textMatrix(2, 4), "50%");
    // A share of 0 is shown as an empty cell, not as "0%".
    EXPECT_EQ(v.grd_tabla_pagos->textMatrix(3, 4), "");
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(v.grd_tabla_pagos->textMatrix(4, c), "");
    EXPECT_EQ(cuentas(v), "1/1/2");
    ASSERT_EQ(v.lista().filas.size(), 4u);
    // Grid row 4 is entry 3 of the list, the headings taking row 0. The entry still knows the run
    // that the blank row does not show, which is what lets such an application be deleted.
    EXPECT_EQ(v.lista().filas[3].run, "N1");
    // Filling the list chooses no row; that takes a setRow afterwards.
    EXPECT_EQ(v.filaElegida(), nullptr);
}

TEST_F(ListaFichasTest, TheFiltersListTheirApplicationsInOrderAndTheCountsLeaveTheShowFilterOut)
{
    auto v = abre2025();
    // The options are held as pointers to members, so the table names the buttons without being
    // tied to one window object.
    struct Caso {
        const char* nombre;
        QRadioButton* Form_listafichabecas::*tipo;
        QRadioButton* Form_listafichabecas::*subTipo;
        QRadioButton* Form_listafichabecas::*mostrar;
        QStringList runs;
        const char* cuentas;
    };
    using F = Form_listafichabecas;
    // Larger shares come first, and equal shares go by ptj_promedio, not by puntaje: L1 (70 and 5)
    // stands before L3 (40 and 7). The counts follow type and sub-type but ignore the show option,
    // so "with" and "without" both give 1/1/2.
    const Caso casos[] = {
        {"socio, all", &F::rbtnsocio, &F::Option2, &F::rbtnall, {"S1", "S3", "S2", ""}, "1/1/2"},
        {"socio employee", &F::rbtnsocio, &F::rbtnfuncio, &F::rbtnall, {"S2"}, "0/0/1"},
        {"socio with a scholarship", &F::rbtnsocio, &F::Option2, &F::rbtncon, {"S1", "S3"}, "1/1/2"},
        {"socio without", &F::rbtnsocio, &F::Option2, &F::rbtnsin, {"S2", ""}, "1/1/2"},
        // A sub-type hidden for the socio-economic type does not narrow it.
        {"socio, sports left set", &F::rbtnsocio, &F::rbtndepor, &F::rbtnall, {"S1", "S3", "S2", ""}, "1/1/2"},
        {"vulnerable, employee left set", &F::rbtnsociovul, &F::rbtnfuncio, &F::rbtnall, {"V2", "V1"}, "1/0/1"},
        {"free disposal, all", &F::rbtnacademina, &F::Option2, &F::rbtnall, {"L2", "L1", "L3"}, "0/1/2"},
        {"free disposal, academic", &F::rbtnacademina, &F::Option1, &F::rbtnall, {"L1"}, "0/0/1"},
        {"free disposal, sports", &F::rbtnacademina, &F::rbtndepor, &F::rbtnall, {"L2"}, "0/1/0"},
        {"free disposal, employee", &F::rbtnacademina, &F::rbtnfuncio, &F::rbtnall, {"L3"}, "0/0/1"},
        {"free disposal without", &F::rbtnacademina, &F::Option2, &F::rbtnsin, {"L1", "L3"}, "0/1/2"},
    };
    // The sub-type and show options are set with setChecked, which emits no clicked signal; the
    // click on the type comes last and refills once with the three in place. It also works when
    // the type is already checked, as in the first cases.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ((*v).*c.subTipo)->setChecked(true);
        ((*v).*c.mostrar)->setChecked(true);
        const bool vulnerables = c.tipo == &F::rbtnsociovul;
        // V2 is listed under the vulnerable type alone and holds 100%, so this is the one case in
        // the table that raises the box.
        if (vulnerables)
            dialogos.expectMessageExact(kRenunciaV2);
        ((*v).*c.tipo)->click();
        dialogos.verify();
        EXPECT_EQ(runs(*v), c.runs);
        EXPECT_EQ(cuentas(*v), c.cuentas);
        if (vulnerables) {
            // The renounced student's row is red in every column, the other one white.
            for (int col = 0; col < 5; ++col) {
                EXPECT_EQ(v->grd_tabla_pagos->cellBackColor(1, col), kRojo) << col;
                EXPECT_NE(v->grd_tabla_pagos->cellBackColor(2, col), kRojo) << col;
            }
        }
    }
    // The options shown follow the type.
    EXPECT_FALSE(v->Option1->isHidden());
    // No box is scripted here: the last case left "without" set, and V2 with his 100% is not among
    // the rows listed.
    v->rbtnsociovul->click();
    EXPECT_TRUE(v->rbtnfuncio->isHidden());
    EXPECT_TRUE(v->Option1->isHidden());
    EXPECT_FALSE(v->Option2->isHidden());
    v->rbtnsocio->click();
    EXPECT_FALSE(v->rbtnfuncio->isHidden());
    EXPECT_TRUE(v->rbtndepor->isHidden());
}

// The box belongs to the refill and not to the first sight of the student: changing the show
// option raises it again with the same text.
TEST_F(ListaFichasTest, EveryRefillTellsOfEachRenouncedHolderAgain)
{
    auto v = abre2025();
    dialogos.expectMessageExact(kRenunciaV2);
    v->rbtnsociovul->click();
    dialogos.expectMessageExact(kRenunciaV2);
    v->rbtncon->click();
    dialogos.verify();
    // Without his scholarship he is only painted red.
    cn.execute("UPDATE becas_fichas SET asignada = 0 WHERE ci_alumno = 'V2'");
    // No box is expected although V2 is listed again: with a share of 0 there is nothing to warn
    // about, but his renounced place still colours the row.
    v->rbtnall->click();
    EXPECT_EQ(v->grd_tabla_pagos->cellBackColor(filaDe(*v, "V2"), 0), kRojo);
}

// A student's state of the year before is that of his latest enrolment row of it, and an
// application with several such rows is listed once.
TEST_F(ListaFichasTest, TheYearBeforeIsTheLatestEnrolmentRowOfItAndEachApplicationIsListedOnce)
{
    // Vergara renounced in an earlier row of 2024, Rojas in a later one.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat, fec_retiro, reserva, activo_alu) VALUES "
               "('V1', 2024, '2024-01-10', '1111-11-11', 2, 'SI'), ('S3', 2024, '2024-06-01', '1111-11-11', 2, 'SI')");
    // Scripted before the window is opened, because the refill inside abre2025 raises it. S3's row
    // of June (reserva 2) outranks the one of March (reserva 1); V1's renounced row of January is
    // older than his March one and does not count.
    dialogos.expectMessageExact(QStringLiteral("El Alumno ROJAS MUÑOZ ANA, Rut :S3 Tiene una beca por 50% y se encuentra "
                                               "en estado de renuncia de matricula"));
    auto v = abre2025();
    dialogos.verify();
    // S3 now has two enrolment rows of 2024. A plain join would list and count him twice; the
    // expected list and counts are the same as with one row.
    EXPECT_EQ(runs(*v), (QStringList{"S1", "S3", "S2", ""}));
    EXPECT_EQ(cuentas(*v), "1/1/2");
    EXPECT_EQ(v->grd_tabla_pagos->cellBackColor(filaDe(*v, "S3"), 0), kRojo);
    EXPECT_NE(v->grd_tabla_pagos->cellBackColor(filaDe(*v, "S1"), 0), kRojo);
    dialogos.expectMessageExact(kRenunciaV2);
    v->rbtnsociovul->click();
    dialogos.verify();
    EXPECT_EQ(runs(*v), (QStringList{"V2", "V1"}));
    EXPECT_EQ(cuentas(*v), "1/0/1");
    EXPECT_NE(v->grd_tabla_pagos->cellBackColor(filaDe(*v, "V1"), 0), kRojo);
}

// Walks the course lists from type to grade to letter, each choice filling the next one, and then
// back out of course mode. The filters that course mode ignores are changed on the way to show
// that they have no effect on the rows.
TEST_F(ListaFichasTest, InCourseModeOnlyTheYearAndTheCourseChooseTheRows)
{
    auto v = abre2025();
    v->chkcurso->click();
    for (QRadioButton* b : {v->rbtnsin, v->rbtncon, v->rbtnall, v->rbtnacademina, v->rbtnsocio, v->rbtndepor,
                            v->rbtnfuncio})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QRadioButton* b : {v->rbtnsociovul, v->Option1, v->Option2})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(v->Cmb_Cod_ens->isEnabled());
    EXPECT_FALSE(v->Cmb_Grado->isEnabled());
    EXPECT_FALSE(v->Cmb_Let_Cur->isEnabled());
    // One row is the headings alone: nothing is listed until a course is chosen.
    EXPECT_EQ(v->grd_tabla_pagos->rows(), 1);

    // The type's grades, its first grade's letters of the working year, the first letter's course:
    // the students placed there since they enrolled (Vera changed course), whatever their type.
    v->Cmb_Cod_ens->setCurrentText(QStringLiteral("Enseñanza Básica"));
    v->Cmb_Cod_ens_Click();
    // A num_gra_max of '8' gives grades 1 to 8. The first is taken at once and so is its first
    // letter, which is why the list is filled after this single choice.
    EXPECT_EQ(v->Cmb_Grado->count(), 8);
    EXPECT_EQ(v->Cmb_Grado->currentText(), "1");
    EXPECT_EQ(v->Cmb_Let_Cur->count(), 2);
    EXPECT_EQ(v->Cmb_Let_Cur->currentText(), "A");
    EXPECT_TRUE(v->Cmb_Let_Cur->isEnabled());
    QStringList enA = runs(*v);
    enA.sort();
    EXPECT_EQ(enA, (QStringList{"L1", "S1"}));
    // S1 holds 100% and L1 nothing, hence 1/0/1. They are of different types, so the type filter
    // plays no part.
    EXPECT_EQ(cuentas(*v), "1/0/1");
    // The show option cannot narrow it, nor the vulnerable type.
    v->rbtnsin->setChecked(true);
    // The click refills, yet no box is scripted: neither S1 nor L1 has renounced.
    v->rbtnsociovul->click();
    EXPECT_EQ(runs(*v).size(), 2);

    v->Cmb_Let_Cur->setCurrentText(QStringLiteral("B"));
    v->Cmb_Let_Cur_Click();
    EXPECT_EQ(runs(*v), QStringList{"S2"});
    EXPECT_EQ(cuentas(*v), "0/0/1");
    // A year without applications of that course.
    v->Cmb_Agno->setCurrentText(QStringLiteral("2005"));
    v->Cmb_Agno_Click();
    // Changing the year goes back to the first letter, so the B chosen before is gone. A5, the
    // application of 2005, has no course row and is not listed.
    EXPECT_EQ(v->Cmb_Let_Cur->currentText(), "A");
    EXPECT_TRUE(runs(*v).isEmpty());
    v->Cmb_Agno->setCurrentText(QStringLiteral("2025"));
    v->Cmb_Agno_Click();

    // A type without courses of the grade this year: no letter, no row; one without a highest grade:
    // no grade either.
    v->Cmb_Cod_ens->setCurrentText(QStringLiteral("Enseñanza Media"));
    v->Cmb_Cod_ens_Click();
    EXPECT_EQ(v->Cmb_Grado->count(), 4);
    EXPECT_EQ(v->Cmb_Let_Cur->count(), 0);
    EXPECT_EQ(v->grd_tabla_pagos->rows(), 1);
    EXPECT_EQ(cuentas(*v), "0/0/0");
    v->Cmb_Cod_ens->setCurrentText(QStringLiteral("Pre Kinder"));
    v->Cmb_Cod_ens_Click();
    EXPECT_EQ(v->Cmb_Grado->count(), 0);
    EXPECT_EQ(v->grd_tabla_pagos->rows(), 1);

    // Cleared: the options again, the lists off and empty, the type filter's list.
    v->rbtnsocio->setChecked(true);
    v->rbtnall->setChecked(true);
    v->chkcurso->click();
    for (QRadioButton* b : {v->rbtnsin, v->rbtncon, v->rbtnall, v->rbtnacademina, v->rbtnsocio})
        EXPECT_TRUE(b->isEnabled());
    for (QComboBox* c : {v->Cmb_Cod_ens, v->Cmb_Grado, v->Cmb_Let_Cur})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_EQ(v->Cmb_Grado->count(), 0);
    EXPECT_EQ(v->Cmb_Let_Cur->count(), 0);
    EXPECT_EQ(runs(*v), (QStringList{"S1", "S3", "S2", ""}));
}

// Follows a grant through its steps: row, share, question, update, log entry and refill. The boxes
// must come in that order, and a refusal at any of the first three leaves table and log untouched.
TEST_F(ListaFichasTest, AssigningChecksTheRowAndTheShareAsksAndLogsEveryGrant)
{
    auto v = abre2025();
    // No row chosen, then a typed share that is not one of the list's.
    dialogos.expectMessageExact("Debe seleccionar un alumno para asignar Beca");
    // The share is valid here, so the box can be about the missing row and nothing else.
    v->CmbBeca->setCurrentText(QStringLiteral("50%"));
    v->BtnAsignbeca->click();
    dialogos.expectMessageExact("Debe Seleccionar la cantidad a cubrir");
    // The combo is editable and takes any text, so the window has to turn down 75 itself.
    asigna(*v, "S2", QStringLiteral("75"));
    dialogos.verify();
    EXPECT_EQ(asignada("S2"), 0);

    // No leaves everything as it was.
    dialogos.expectMessageExact("Esta seguro que desea asignar una beca a PÉREZ MUÑOZ ANA, cubriendo el 50% de la "
                                "totalidad de la mensualidad??",
                                Answer::No);
    asigna(*v, "S2", QStringLiteral("50%"));
    dialogos.verify();
    EXPECT_EQ(asignada("S2"), 0);
    EXPECT_TRUE(bitacora().isEmpty());

    // Granted, granted the same again (logged again), then taken back with "0".
    for (const char* beca : {"50%", "50%", "0"}) {
        // The window does not skip a share equal to the stored one: the second 50% is asked about
        // and logged like the first. The log keeps the bare number, 50 for "50%".
        dialogos.expectMessage("Esta seguro que desea asignar una beca a PÉREZ MUÑOZ ANA", Answer::Yes);
        asigna(*v, "S2", QString::fromLatin1(beca));
        dialogos.verify();
    }
    EXPECT_EQ(asignada("S2"), 0);
    EXPECT_EQ(bitacora(), (QStringList{"ASIGNAR S2 2025 50 BECAS1", "ASIGNAR S2 2025 50 BECAS1",
                                       "ASIGNAR S2 2025 0 BECAS1"}));
    EXPECT_EQ(v->grd_tabla_pagos->textMatrix(filaDe(*v, "S2"), 4), "");

    // A renounced student is warned about and still granted.
    dialogos.expectMessageExact(kRenunciaV2);
    v->rbtnsociovul->click();
    // Three boxes in a row: the warning about the place, the question, and then the refill's
    // notice, which already carries the new 50%.
    dialogos.expectMessageExact("El Alumno VERA MUÑOZ ANA, Rut :V2, se encuentra en estado de renuncia de matricula");
    dialogos.expectMessage("Esta seguro que desea asignar una beca a VERA MUÑOZ ANA, cubriendo el 50%", Answer::Yes);
    dialogos.expectMessageExact(QString(kRenunciaV2).replace("100%", "50%"));
    asigna(*v, "V2", QStringLiteral("50%"));
    dialogos.verify();
    EXPECT_EQ(asignada("V2"), 50);
    // The three entries of S2 plus this one.
    EXPECT_EQ(bitacora().size(), 4);
}

TEST_F(ListaFichasTest, DeletingAsksAndLogsAndNoRowChosenOnlyRefills)
{
    auto v = abre2025();
    // Deleting without a row shows the same text as assigning without one.
    dialogos.expectMessageExact("Debe seleccionar un alumno para asignar Beca");
    v->Command1->click();
    dialogos.verify();
    EXPECT_EQ(runs(*v).size(), 4);

    v->grd_tabla_pagos->setRow(filaDe(*v, "S3"));
    dialogos.expectMessageExact("Esta seguro que desea eliminar a ROJAS MUÑOZ ANA, de la lista de postulantes a beca?",
                                Answer::No);
    v->Command1->click();
    dialogos.verify();
    EXPECT_EQ(asignada("S3"), 50);
    EXPECT_TRUE(bitacora().isEmpty());

    // The row is looked up and chosen again, so the second try does not depend on what the refused
    // one left selected.
    v->grd_tabla_pagos->setRow(filaDe(*v, "S3"));
    dialogos.expectMessage("Esta seguro que desea eliminar a ROJAS MUÑOZ ANA", Answer::Yes);
    v->Command1->click();
    dialogos.verify();
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM becas_fichas WHERE ci_alumno = 'S3'").toInt(), 0);
    // The log entry of a deletion carries 0, even though S3 held 50%.
    EXPECT_EQ(bitacora(), QStringList{"ELIMINAR S3 2025 0 BECAS1"});
    EXPECT_EQ(runs(*v), (QStringList{"S1", "S2", ""}));
    // S3 was the one half scholarship, so the middle count drops from 1 to 0 and the others stay.
    EXPECT_EQ(cuentas(*v), "1/0/2");

    // The application whose student has no `postulantes` row is named by its RUT.
    v->grd_tabla_pagos->setRow(3);
    dialogos.expectMessageExact("Esta seguro que desea eliminar a N1, de la lista de postulantes a beca?", Answer::Yes);
    v->Command1->click();
    dialogos.verify();
    EXPECT_EQ(bitacora().last(), "ELIMINAR N1 2025 0 BECAS1");
}

// Answers the scripted dialogs, and runs `accion` once as the user says Yes to the action's
// question: what another workstation does while the question is on the screen.
class AlResponder final : public platform::Dialogs {
public:
    // Puts itself in place as the program's dialogs and keeps the previous ones. The members are
    // initialised in the order they are declared, so the script and the action are ready before
    // the object is installed. The script is held by reference and must outlive it.
    AlResponder(test::ScriptedDialogs& guion, std::function<void()> accion)
        : guion_(guion), accion_(std::move(accion)), previo_(platform::setDialogs(this))
    {
    }
    // Gives the previous dialogs back, so the object must end before the ones it replaced do.
    ~AlResponder() override { platform::setDialogs(previo_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        // The script answers first and the action runs before the answer is returned, so the
        // change lands after the question was shown and before the window acts on the Yes.
        const platform::Answer a = guion_.message(r);
        if (accion_ && r.text.startsWith(QLatin1String("Esta seguro")))
            std::exchange(accion_, {})();
        return a;
    }
    std::optional<QString> input(const platform::InputRequest& r) override { return guion_.input(r); }
    std::optional<QString> file(const platform::FileRequest& r) override { return guion_.file(r); }

private:
    test::ScriptedDialogs& guion_;
    std::function<void()> accion_;
    platform::Dialogs* previo_;
};

// The window must look at the application again after the Yes. Each change is tried with both
// buttons, and each time the update or deletion is dropped, nothing is logged and a second box
// names the student and the reason.
TEST_F(ListaFichasTest, AnApplicationChangedElsewhereSinceTheListingIsLeftAsItIsAndNamed)
{
    // A connection of its own, so the change reaches the window through the database, as it would
    // from another workstation.
    const std::shared_ptr<platform::Connection> otra = db.openAnother();
    struct Caso {
        const char* nombre;
        const char* sql;
        const char* porque;
        const char* queda;  // the application's share afterwards; empty: gone
    };
    // The last two leave the application alone and change the student's enrolment, which must stop
    // the operation just as well; the share then stays at the seeded 0.
    const Caso cambios[] = {
        {"deleted", "DELETE FROM becas_fichas WHERE ci_alumno = 'S2'", "ya no está registrada", ""},
        {"granted", "UPDATE becas_fichas SET asignada = 100 WHERE ci_alumno = 'S2'", "fue cambiada", "100"},
        {"renounced", "UPDATE matriculas SET reserva = 2 WHERE ci_alu = 'S2'", "renuncia", "0"},
        {"withdrawn", "UPDATE matriculas SET fec_retiro = '2024-06-30' WHERE ci_alu = 'S2'", "retiro", "0"},
    };
    for (const bool elimina : {false, true}) {
        for (const Caso& c : cambios) {
            SCOPED_TRACE(std::string(c.nombre) + (elimina ? ", deleting" : ", assigning"));
            // Brings S2 back to the seeded state, since the case before may have removed his
            // application or changed his enrolment.
            cn.execute("DELETE FROM becas_fichas WHERE ci_alumno = 'S2'");
            ficha("S2", "Socioeconómica", "Funcionario", 0, 10, "60");
            cn.execute("UPDATE matriculas SET reserva = 1, fec_retiro = '1111-11-11' WHERE ci_alu = 'S2'");
            const QString antes = cn.scalar("SELECT COUNT(*) FROM becas_log").toString();
            // A new window each time, so its listing dates from before the change and after the
            // reset.
            auto v = abre2025();
            const QString estado = QString::fromUtf8(c.sql);
            // The lambda holds the statement by reference, which therefore has to be declared
            // first. The object lasts one turn of the loop and hands the dialogs back at its end.
            AlResponder responder(dialogos, [&] { otra->execute(estado); });
            v->grd_tabla_pagos->setRow(filaDe(*v, "S2"));
            dialogos.expectMessage("Esta seguro", Answer::Yes);
            // The second box, raised in place of the operation; its reason is checked below on the
            // last message shown.
            dialogos.expectMessage(QStringLiteral("PÉREZ MUÑOZ ANA (Rut: S2)"));
            if (elimina) {
                v->Command1->click();
            } else {
                v->CmbBeca->setCurrentText(QStringLiteral("50%"));
                v->BtnAsignbeca->click();
            }
            dialogos.verify();
            const auto mensajes = dialogos.messages();
            ASSERT_FALSE(mensajes.empty());
            EXPECT_TRUE(mensajes.back().text.contains(QString::fromUtf8(c.porque))) << mensajes.back().text.toStdString();
            EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM becas_log").toString(), antes);
            // What the other workstation left stays.
            const QString fila = cn.scalar("SELECT asignada FROM becas_fichas WHERE ci_alumno = 'S2'").toString();
            // For the deleted application there is no row to read and the text is empty, which
            // matches the empty queda.
            EXPECT_EQ(fila, QString::fromLatin1(c.queda));
        }
    }
}

TEST_F(ListaFichasTest, ComingForwardAfterTheFormLoadedAnApplicationHandsTheModeBack)
{
    QMdiArea area;
    auto* lista = new Form_listafichabecas;
    QMdiSubWindow* marco = test::AbreComoLaVentanaPrincipal(area, lista);
    QMdiSubWindow* otra = area.addSubWindow(new QWidget);
    otra->show();
    // The other window must be active first; otherwise activating the list would be no change and
    // would not trigger anything.
    area.setActiveSubWindow(otra);
    // The mode is changed while the list is in the background; on coming forward it turns
    // "fichapost" into "listaficha".
    menu::modos().ModoFormulario = QStringLiteral("fichapost");
    area.setActiveSubWindow(marco);
    EXPECT_EQ(menu::modos().ModoFormulario, "listaficha");
    // Any other mode is left alone.
    area.setActiveSubWindow(otra);
    menu::modos().ModoFormulario = QStringLiteral("com");
    area.setActiveSubWindow(marco);
    EXPECT_EQ(menu::modos().ModoFormulario, "com");
}

TEST_F(ListaFichasTest, ARefillTakesOneStatementAndASecondOnlyWhenTheShowFilterLeavesRowsOut)
{
    auto v = abre2025();
    // More applications change nothing: the list and its counts come from one joined query.
    for (int i = 0; i < 30; ++i)
        ficha(qPrintable(QStringLiteral("X%1").arg(i)), "Socioeconómica", "Socioeconomica", i % 3 == 0 ? 50 : 0, i,
              "1");
    EXPECT_EQ(test::sentenciasDe([&] { v->LlenaGrillaFichas(); }), 1);
    EXPECT_EQ(cuentas(*v), "1/11/22");
    // setChecked does not refill by itself, so the call measured next is the one that applies the
    // option.
    v->rbtncon->setChecked(true);
    // The rows are now narrowed to those with a share, so the counts, which cover the others too,
    // need a statement of their own.
    EXPECT_EQ(test::sentenciasDe([&] { v->LlenaGrillaFichas(); }), 2);
    // The full scholarship plus the 11 halves. The added students have no names and show as blank
    // rows, but they are rows all the same.
    EXPECT_EQ(runs(*v).size(), 12);
    EXPECT_EQ(cuentas(*v), "1/11/22");
}

// Opens the window by its name through the registry. The first user gets it on the working year;
// the second, with another post and no finance access, gets a box and no window.
TEST_F(ListaFichasTest, TheListOpensOnlyForWhoReachesItsMenuItem)
{
    test::RegistroVentanas registro;
    registraVentanasBecas(registro);
    const std::unique_ptr<QWidget> w = registro.crea(QStringLiteral("Form_listafichabecas"));
    ASSERT_NE(dynamic_cast<Form_listafichabecas*>(w.get()), nullptr);
    EXPECT_EQ(w->findChild<QComboBox*>("Cmb_Agno")->currentText(), "2024");

    auto& s = common::loginState();
    s.CargoUsuario = QStringLiteral("#PRO#");
    s.PrivilegiosUsuario.clear();
    s.AccesoFinanzas = false;
    dialogos.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
    // A refusal comes back as a null pointer, so whoever asks for the window has to check for it.
    EXPECT_EQ(registro.crea(QStringLiteral("Form_listafichabecas")), nullptr);
    dialogos.verify();
}

}  // namespace
