// What the rooms and courses tabs refuse: a room capacity below its course's active pupils, a
// fourth letter in a room, more than 45 places, and the deletions of used rows.
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/man_tab_cursos.h"
#include "catalogs/man_tab_salas.h"
#include "man_tab_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kalmeo;
using namespace kalmeo::catalogs;
using kalmeo::platform::Answer;
using kalmeo::test::ScriptedDialogs;

namespace {

// Drives the rooms tab and the courses tab offscreen, compares their messages and the stored rows
// with the rules, then checks the demo data with plain queries. Both window fixtures use the base
// fixture's database, and their rows go in before the window opens. The course helpers then choose
// a course and a room as a user would. Some rules are also asked of the catalog functions
// directly, without going through a window. The demo tests open no window and load a separate
// database for each variant.
class SalasTest : public test::ManTabTest {
protected:
    // A room used by 3º B of 2025 with `activos` active pupils (and one withdrawn).
    void salaOcupada(int activos)
    {
        ejecuta("INSERT INTO codigos_ensenanza (cod_ens, des_ens) VALUES ('110', 'EDUCACION BASICA')");
        ejecuta("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('2', 'MAÑANA')");
        ejecuta("INSERT INTO salas (num_sal, piso_sal, capacidad_sal, num_mesa_sal, num_silla_sal) "
                "VALUES ('12', '1', 40, 20, 40)");
        ejecuta("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, cod_jor) VALUES "
                "(2025, '110', 3, 'B', '12', '2')");
        // Pupils 0 to activos - 1 are marked SI. The pupil added after the loop is marked NO and
        // would turn a count of 35 into 36 if withdrawn pupils were included.
        for (int i = 0; i < activos; ++i)
            ejecuta("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                    "VALUES (?, 2025, '110', 3, 'B', 'SI')",
                    {QString::number(i)});
        ejecuta("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                "VALUES ('x', 2025, '110', 3, 'B', 'NO')");
    }
};

TEST_F(SalasTest, CapacityMayNotFallBelowTheOccupyingCoursesActivePupils)
{
    salaOcupada(35);
    // Asked without a window first. The refusal expected further down contains these same two
    // values, the course text with its line break and the count of pupils.
    const OcupacionSala o = ocupacionSala("12", db.connection());
    EXPECT_EQ(o.alumnos, 35);
    EXPECT_EQ(o.curso, "3º B EDUCACION BASICA\nJornada : MAÑANA");

    abre<Form_man_tab>("sal");
    ScriptedDialogs dialogs;
    auto* num = w<QLineEdit>("txt_num_sal");
    auto* cap = w<QLineEdit>("txt_cap_sal");
    escribe(num, "12");
    enter(num);
    // Enter on a known number loads the room and locks its key, so the changes that follow can
    // only go to room 12.
    EXPECT_FALSE(num->isEnabled());
    EXPECT_EQ(cap->text(), "40");
    EXPECT_EQ(w<QLineEdit>("txt_num_mes")->text(), "20");

    reescribe(cap, "30");
    dialogs.expectMessageExact("EL curso 3º B EDUCACION BASICA\nJornada : MAÑANA\nocupa esta sala actualmente con 35 "
                               "alumno(s).\n\nLa capacidad de alumnos para esta sala es incorrecta.");
    click(w<QPushButton>("btn_ace_sal"));
    EXPECT_EQ(uno("SELECT capacidad_sal FROM salas"), "40");

    // The limit itself is allowed: 35 places for 35 pupils are saved, where 30 were refused.
    reescribe(cap, "35");
    dialogs.expectMessageExact("Registro Modificado");
    click(w<QPushButton>("btn_ace_sal"));
    EXPECT_EQ(uno("SELECT capacidad_sal FROM salas"), "35");
    // A save returns the window to its start, with the number open for the next room and the other
    // boxes empty.
    EXPECT_TRUE(num->isEnabled());
    EXPECT_TRUE(cap->text().isEmpty());
}

TEST_F(SalasTest, NewRoomByEnterChainAndTheRefusals)
{
    // The course is of 2020 while the login year is 2025, so the deletion further down is stopped
    // by a course of an earlier year.
    ejecuta("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal) VALUES (2020, '110', 1, 'A', '7')");
    ejecuta("INSERT INTO salas (num_sal, capacidad_sal) VALUES ('7', 30)");
    abre<Form_man_tab>("sal");
    ScriptedDialogs dialogs;
    auto* num = w<QLineEdit>("txt_num_sal");
    // Typed key by key, so the filter sees each character: the leading %, the 1 and the 5 stay,
    // while the letter, the dot and the hyphen are dropped.
    escribe(num, "%1a.-5");
    EXPECT_EQ(num->text(), "%15") << "digits, and % only first";
    reescribe(num, "15");
    enter(num);
    EXPECT_EQ(w<TabFrame>("FRAME_SAL")->status()->text(), "Ingresando Nueva Sala.");
    for (const char* caja : {"txt_pis_sal", "txt_cap_sal", "txt_num_mes"}) {
        // The comparison goes through std::string because == on two char pointers would compare
        // addresses, not text. The first box gets 2 and the other two 40.
        escribe(w<QLineEdit>(caja), caja == std::string("txt_pis_sal") ? "2" : "40");
        enter(w<QLineEdit>(caja));
    }
    // The last box stands outside the loop because its Enter saves, and the messages have to be
    // scripted before that.
    escribe(w<QLineEdit>("txt_num_sill"), "40");
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    enter(w<QLineEdit>("txt_num_sill"));
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', piso_sal, capacidad_sal, num_mesa_sal, num_silla_sal) FROM salas "
                  "WHERE num_sal = '15'"),
              "2|40|40|40");

    // Capacity 0 or empty, and a room a course of any year names.
    escribe(num, "16");
    enter(num);
    escribe(w<QLineEdit>("txt_pis_sal"), "1");
    enter(w<QLineEdit>("txt_pis_sal"));
    escribe(w<QLineEdit>("txt_cap_sal"), "0");
    dialogs.expectMessageExact("No deben haber campos vacíos o capacidad sala es 0");
    click(w<QPushButton>("btn_ace_sal"));
    // The two are rooms 7 and 15; room 16 with capacity 0 was not stored.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM salas"), "2");

    reescribe(num, "7");
    QPushButton* eliminar = w<QPushButton>("btn_eli_sal");
    // Room 7 was typed but not loaded with Enter, so the button is enabled by hand to reach the
    // check behind it.
    eliminar->setEnabled(true);
    dialogs.expectMessageExact(kNoEliminar);
    click(eliminar);
    EXPECT_EQ(uno("SELECT COUNT(*) FROM salas WHERE num_sal = '7'"), "1");
    EXPECT_TRUE(eliminar->isEnabled());
}

TEST_F(SalasTest, PastedTextIsHeldToWhatTypingItAllows)
{
    abre<Form_man_tab>("sal");
    ScriptedDialogs dialogs;
    auto* num = w<QLineEdit>("txt_num_sal");
    escribe(num, "15");
    enter(num);
    auto* piso = w<QLineEdit>("txt_pis_sal");
    auto* cap = w<QLineEdit>("txt_cap_sal");
    piso->setEnabled(true);
    cap->setEnabled(true);
    // Pasted, not typed: the key filters never saw these.
    piso->insert("x");
    cap->insert("30");
    // The pasted x is reported as X, in capitals. The refusal comes before the create question,
    // which is not scripted here.
    dialogs.expectMessageExact("El campo Piso no admite el carácter «X».");
    click(w<QPushButton>("btn_ace_sal"));
    dialogs.verify();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM salas"), "0");
    // Offscreen the window may not have become active, in which case no widget has the focus; that
    // is accepted too.
    EXPECT_TRUE(piso->hasFocus() || !QApplication::focusWidget());

    num->selectAll();
    num->insert("ab'");
    piso->selectAll();
    piso->insert("2");
    // With the floor put right, the room number is refused in its turn. Of the three pasted
    // characters only the first is named.
    dialogs.expectMessageExact("El campo Sala Nº no admite el carácter «A».");
    click(w<QPushButton>("btn_ace_sal"));
    dialogs.verify();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM salas"), "0");

    num->selectAll();
    num->insert("15");
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    click(w<QPushButton>("btn_ace_sal"));
    dialogs.verify();
    // Tables and chairs were never filled in here, so the comparison leaves them out.
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', num_sal, piso_sal, capacidad_sal) FROM salas"), "15|2|30");
}

class CursosTest : public test::ManTabTest {
protected:
    void SetUp() override
    {
        ManTabTest::SetUp();
        ejecuta("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                "('110', 'EDUCACION BASICA', '8', 1)");
        ejecuta("INSERT INTO jornadas (cod_jor, des_jor) VALUES ('2', 'MAÑANA')");
        // Room 10 has more than the 45 places a course may get and room 20 has fewer, so the first
        // brings out the cap and the second the refusal for too many pupils.
        ejecuta("INSERT INTO salas (num_sal, capacidad_sal) VALUES ('10', 50), ('20', 30)");
        ejecuta("INSERT INTO profesores (rut_prof, ape1_prof, ape2_prof, noms_prof) VALUES "
                "('11111111-1', 'DIAZ', 'SOTO', 'LUIS')");
        // This enrolment gives the year list its 2025, which curso() takes by index 0.
        ejecuta("INSERT INTO matriculas (ci_alu, anno_mat) VALUES ('1', 2025)");
    }

    // Chooses year, teaching type, grade and letter and presses Enter in the letter.
    void curso(const char* grado, const char* letra)
    {
        // The four choices together are the key of a course. Enter in the letter loads the course
        // if it exists and otherwise starts a new one, so the other three have to be set before
        // it.
        auto* agno = w<QComboBox>("cmb_agno");
        agno->setCurrentIndex(0);
        auto* mod = w<QComboBox>("Cmb_mod_cur");
        mod->setCurrentIndex(0);
        // Sent by hand because setCurrentIndex() does not send it, and before the grade is looked
        // up, in the order a user would follow.
        emit mod->activated(0);
        auto* gra = w<QComboBox>("Cmb_num_gra_cur");
        gra->setCurrentIndex(gra->findText(grado));
        auto* let = w<QLineEdit>("txt_let_cur");
        let->setEnabled(true);
        escribe(let, letra);
        enter(let);
    }
    void sala(const char* numero)
    {
        auto* sal = w<QComboBox>("cmb_numsal_cur");
        // findText() gives -1 for a number that is not listed, which would leave no room chosen,
        // so numero has to be one of the rooms added in SetUp().
        sal->setCurrentIndex(sal->findText(numero));
        emit sal->activated(sal->currentIndex());
    }
};

TEST_F(CursosTest, NewCourseGetsTheCappedPlacesAndAnAuditRow)
{
    abre<Form_man_tab>("cur");
    ScriptedDialogs dialogs;
    curso("3", "b");
    EXPECT_EQ(w<QLineEdit>("txt_let_cur")->text(), "B");
    EXPECT_EQ(w<TabFrame>("Frame_cur")->status()->text(), "Ingresando Nuevo Curso");
    w<QComboBox>("Cmb_jor_cur")->setCurrentIndex(0);
    w<QComboBox>("Cmb_prof_cur")->setCurrentIndex(0);
    sala("10");
    // Room 10 has 50 places, so the smaller of 50 and 45 is stored in vacantes_cur. The user is
    // told of the 45 before being asked whether to create the course.
    dialogs.expectMessageExact("Capacidad máxima para curso 45 alumnos, se asignará este valor.")
        .expectMessageExact(kPreguntaCrear, Answer::Yes)
        .expectMessageExact("Registro Agregado");
    click(w<QPushButton>("Btn_Ace_cur"));
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', num_sal, rut_prof, cod_jor, vacantes_cur) FROM cursos WHERE agno = 2025 "
                  "AND cod_ens = '110' AND num_gra = 3 AND let_cur = 'B'"),
              "10|11111111-1|2|45");
    // The audit row is filed under the head teacher's RUT. Its text shortens EDUCACION BASICA to
    // EB and is compared letter for letter.
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', rut_prof, accion, accion_detalle) FROM hist_vitacora_profesores"),
              "11111111-1|Ingreso de curso|Se a ingresado el curso 3º B EB para el año 2025 con profesor jefe DIAZ "
              "SOTO LUIS and jornada MAÑANA");
}

TEST_F(CursosTest, ARoomTakesCoursesOfAtMostThreeLettersAYear)
{
    // In 2025 the room has the letters A, A and B, which makes two different ones. The C belongs
    // to 2024 and does not count.
    ejecuta("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, vacantes_cur) VALUES "
            "(2025, '110', 1, 'A', '20', 30), (2025, '110', 2, 'A', '20', 30), (2025, '110', 1, 'B', '20', 30), "
            "(2024, '110', 1, 'C', '20', 30)");
    EXPECT_EQ(letrasEnSala("2025", "20", db.connection()), 2);
    abre<Form_man_tab>("cur");
    ScriptedDialogs dialogs;
    curso("4", "C");
    sala("20");
    // C is the third letter and still fits. Room 20 has 30 places, below the cap of 45, so no
    // message about the cap comes first.
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    click(w<QPushButton>("Btn_Ace_cur"));
    EXPECT_EQ(letrasEnSala("2025", "20", db.connection()), 3);

    // D would be the fourth letter. The limit is on letters and not on courses: the room already
    // has four courses in 2025, and the count below stays at four.
    curso("5", "D");
    sala("20");
    dialogs.expectMessageExact(
        "Las salas no pueden ser asignadas a más de 3 cursos a la vez. Por favor seleccione otra sala.");
    click(w<QPushButton>("Btn_Ace_cur"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM cursos WHERE agno = 2025"), "4");
    const auto m = dialogs.messages();
    EXPECT_EQ(m.back().title, "Atención");
    EXPECT_EQ(m.back().icon, platform::Icon::Warning);
}

TEST_F(CursosTest, MovingACourseToARoomSmallerThanItsPupilsIsRefused)
{
    ejecuta("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, vacantes_cur) VALUES "
            "(2025, '110', 3, 'B', '10', 45)");
    for (int i = 0; i < 40; ++i) {
        ejecuta("INSERT INTO postulantes (ci_alu) VALUES (?)", {QString::number(i)});
        ejecuta("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) "
                "VALUES (?, 2025, '110', 3, 'B', 'SI')",
                {QString::number(i)});
    }
    abre<Form_man_tab>("cur");
    ScriptedDialogs dialogs;
    curso("3", "B");
    EXPECT_EQ(w<QLineEdit>("txt_alu_vac")->text(), "40");
    // The free places are vacantes_cur less the active pupils, 45 - 40 = 5. Counting from the
    // room's 50 places would give 10.
    EXPECT_EQ(w<QLineEdit>("txt_vac_cur")->text(), "5");
    // Room 20 has 30 places for 40 pupils. The choice is refused when Aceptar is clicked, and the
    // course stays in room 10.
    sala("20");
    dialogs.expectMessageExact(
        "No es posible asignar sala nº 20 a este curso\n\nCapacidad actual en sala : 30\nAlumnos en este curso  : 40");
    click(w<QPushButton>("Btn_Ace_cur"));
    EXPECT_EQ(uno("SELECT num_sal FROM cursos"), "10");

    // A course whose letter has pupils in any year cannot be deleted.
    dialogs.expectMessageExact(kNoEliminar);
    // The course is still loaded after the refusal, so the same window can be asked to delete it.
    click(w<QPushButton>("Btn_eli_cur"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM cursos"), "1");
}

TEST_F(CursosTest, NamesakeTeachersAreToldApartAndALoadedCourseKeepsItsYear)
{
    ejecuta("INSERT INTO profesores (rut_prof, ape1_prof, ape2_prof, noms_prof) VALUES "
            "('22222222-2', 'DIAZ', 'SOTO', 'LUIS')");
    // Two years are now on offer. Index 0 is still 2025, as the queries on that year further down
    // show.
    ejecuta("INSERT INTO matriculas (ci_alu, anno_mat) VALUES ('2', 2024)");
    // The same grade and letter in 2024 is another course, because the year is part of the key.
    // Its empty RUT and its 30 places are what the end of the test looks for.
    ejecuta("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, num_sal, rut_prof, cod_jor, vacantes_cur) VALUES "
            "(2024, '110', 3, 'A', '20', '', '2', 30)");
    abre<Form_man_tab>("cur");
    ScriptedDialogs dialogs;
    curso("3", "A");
    auto* prof = w<QComboBox>("Cmb_prof_cur");
    ASSERT_EQ(prof->count(), 2);
    // Both entries read the same, so the text cannot tell which teacher was picked; the stored RUT
    // has to follow the position in the list.
    ASSERT_EQ(prof->itemText(0), prof->itemText(1));
    w<QComboBox>("Cmb_jor_cur")->setCurrentIndex(0);
    prof->setCurrentIndex(1);  // the second of the two namesakes
    sala("20");
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    click(w<QPushButton>("Btn_Ace_cur"));
    dialogs.verify();
    const QString rut2025 = "SELECT rut_prof FROM cursos WHERE agno = 2025 AND num_gra = 3 AND let_cur = 'A'";
    const QString rutChosen = uno(rut2025);
    // LIMIT 1, 1 skips one row and takes the next, the second teacher. Both tie on the three
    // sorted columns, so the server is asked which comes second and no RUT is written into the
    // test.
    EXPECT_EQ(rutChosen, uno("SELECT rut_prof FROM profesores ORDER BY ape1_prof, ape2_prof, noms_prof LIMIT 1, 1"))
        << "the teacher chosen, not the first of that name";

    // Loaded, the course keeps the key it was loaded with, its year too.
    curso("3", "A");
    ASSERT_EQ(w<TabFrame>("Frame_cur")->status()->text(), "Modificando Curso");
    auto* agno = w<QComboBox>("cmb_agno");
    EXPECT_FALSE(agno->isEnabled());
    // Code can still write into a disabled box. A save that took its year from here would change
    // the 2024 course, which has the same grade and letter.
    agno->setEditText("2024");  // even were it changed
    prof->setCurrentIndex(0);
    dialogs.expectMessageExact("Registro Modificado");
    click(w<QPushButton>("Btn_Ace_cur"));
    dialogs.verify();
    EXPECT_NE(uno(rut2025), rutChosen) << "the 2025 course took the change";
    // The empty RUT is not NULL, so CONCAT_WS keeps its place and two bars stand side by side.
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', num_sal, rut_prof, vacantes_cur) FROM cursos WHERE agno = 2024"), "20||30")
        << "the other year's course is untouched";
}

TEST_F(CursosTest, TheYearIsCheckedBeforeAnythingIsWritten)
{
    abre<Form_man_tab>("cur");
    ScriptedDialogs dialogs;
    // The cases are letters, a sign, two figures, a year below 1976, one above 2100 and a
    // fraction. All get the same message.
    for (const char* anno : {"ABCD", "-2025", "25", "1900", "2101", "2025.5"}) {
        SCOPED_TRACE(anno);
        curso("4", "A");
        w<QComboBox>("Cmb_jor_cur")->setCurrentIndex(0);
        sala("20");
        // Written last, because curso() picks a listed year on its way to the letter; the bad one
        // is then met by Aceptar.
        w<QComboBox>("cmb_agno")->setEditText(anno);
        dialogs.expectMessageExact("El año de Proceso debe ser un año de cuatro cifras, entre 1976 y 2100.");
        click(w<QPushButton>("Btn_Ace_cur"));
        dialogs.verify();
        EXPECT_EQ(uno("SELECT COUNT(*) FROM cursos"), "0");
        // The refused course goes away with its window, so the next round starts from a new one.
        window.reset();
        abre<Form_man_tab>("cur");
    }
    // An empty result means that the year is accepted. A blank has its own message, which asks for
    // the year and gives no range.
    EXPECT_TRUE(ValidaAnnoCurso("2026") == std::nullopt);
    EXPECT_EQ(ValidaAnnoCurso(" ")->mensaje, "Ingrese el año de Proceso");
}

TEST_F(CursosTest, TheLetterAsksForTheYearFirst)
{
    abre<Form_man_tab>("cur");
    ScriptedDialogs dialogs;
    auto* let = w<QLineEdit>("txt_let_cur");
    // With Q already in the box, the typed letter takes its place: the result is A and not QA. No
    // year has been chosen yet, so the message comes, but the letter is kept.
    let->setText("Q");
    dialogs.expectMessageExact("Ingrese el año de Proceso");
    escribe(let, "a");
    EXPECT_EQ(let->text(), "A");
}

// The demo campus fills the courses tab's year list, and its earlier-year database (the year
// switch's) holds the year before, each with pupils in every course.
TEST(DemoCampus, HoldsAYearOfEnrolmentsAndTheEarlierYearAnother)
{
    for (bool anterior : {false, true}) {
        SCOPED_TRACE(anterior);
        test::TestDatabase db;
        db.loadDemoData(anterior);
        platform::Connection& c = db.connection();
        const QString anno = anterior ? "2025" : "2026";
        // Admissions' demo adds next year's enrolments; the working year is always there.
        EXPECT_TRUE(AnnosMatricula(c).contains(anno)) << AnnosMatricula(c).join(' ').toStdString();
        EXPECT_EQ(c.scalar("SELECT valor FROM cfg WHERE param = 'ANNO'").toString(), anno);
        // Besides the working year, only the annual cards' 4º B of 2021, QRH001's trimester year, the
        // earlier pre-school sheets' kinder 1º A of 2019 and pre-kinder 1º A of 2016, and the enquiry
        // windows' pupil's 5º Q of 2025.
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM cursos WHERE agno <> ? AND (agno, cod_ens, num_gra, let_cur) NOT IN "
                           "((2021, '110', 4, 'B'), (2019, '010', 1, 'A'), (2016, '996', 1, 'A'), (2025, '110', 5, 'Q'))",
                           {anno})
                      .toInt(),
                  0);
        // A course is counted if it has no active pupil with the same year, teaching type, grade
        // and letter. Withdrawn pupils alone do not fill it.
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM cursos k WHERE NOT EXISTS (SELECT 1 FROM alu_x_cur a WHERE "
                           "a.agno = k.agno AND a.cod_ens = k.cod_ens AND a.num_gra = k.num_gra AND "
                           "a.let_cur = k.let_cur AND a.activo_alu = 'SI')")
                      .toInt(),
                  0);
        // A pupil placed in a course needs an enrolment of that same year; one of another year
        // does not do.
        EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM alu_x_cur a WHERE NOT EXISTS (SELECT 1 FROM matriculas m "
                           "WHERE m.ci_alu = a.ci_alu AND m.anno_mat = a.agno)")
                      .toInt(),
                  0);
    }
}

// The lists of active pupils take an enrolment with '1111-11-11' as its withdrawal date; a demo row
// with no date at all would read as withdrawn there and still count as active elsewhere. Every layer
// the demo is run with (both years, the QRC001 campus) enrols pupils either not withdrawn or
// withdrawn with a date and as inactive, as the program does.
TEST(DemoCampus, EveryEnrolmentIsNotWithdrawnOrWithdrawnOnADate)
{
    // The empty first entry stands for the demo data alone, and the second adds the QRC001 layers
    // on top. With both years that makes four databases.
    const QStringList capas[] = {{}, {"qrc001/notas_formativas", "qrc001/boletines", "qrc001/boletines_finales"}};
    for (bool anterior : {false, true}) {
        for (const QStringList& capa : capas) {
            SCOPED_TRACE(QString("%1 %2").arg(anterior).arg(capa.join(' ')).toStdString());
            // Built inside the inner loop, so the layers of one round are not there in the next.
            test::TestDatabase db;
            db.loadDemoData(anterior);
            if (!capa.isEmpty())
                db.loadDemoData(capa);
            // Listed, so that a failure names the rows.
            const QString malas =
                db.connection()
                    .scalar("SELECT IFNULL(GROUP_CONCAT(CONCAT(ci_alu, ' ', anno_mat, ' ', IFNULL(activo_alu, '-'), ' ', "
                            "IFNULL(fec_retiro, '-')) ORDER BY ci_alu, anno_mat SEPARATOR ', '), '') FROM matriculas "
                            "WHERE fec_retiro IS NULL OR (fec_retiro = '1111-11-11') <> (activo_alu = 'SI')")
                    .toString();
            // The <> between the two comparisons is true when just one of them holds. '1111-11-11'
            // with SI passes, and so does a real date with NO; a real date with SI is listed. A
            // NULL date makes its comparison NULL, so it is tested apart. GROUP_CONCAT gives NULL
            // when no row is found, which the outer IFNULL turns into the empty text expected
            // here.
            EXPECT_EQ(malas, "");
        }
    }
}

}  // namespace
