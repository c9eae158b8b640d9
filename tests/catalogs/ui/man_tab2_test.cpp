// The tabs of the second maintenance window: grades, shifts and the shift repair tool,
// evaluation types, evaluation periods and vacancies.
#include "catalogs/ui/edit_cycle.h"
#include "catalogs/ui/man_tab_evaluaciones.h"
#include "catalogs/man_tab_jornadas.h"
#include "man_tab_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace kalmeo;
using namespace kalmeo::catalogs;
using kalmeo::platform::Answer;
using kalmeo::test::ScriptedDialogs;

namespace {

// Common ground for the tests of this window: two teaching types and two shifts are in the
// database before a test opens its tab, so the lists the window fills can offer them. The combo
// helpers are static and take the control itself, not its name.
class ManTab2Test : public test::ManTabTest {
protected:
    void SetUp() override
    {
        ManTabTest::SetUp();
        // The two types differ in num_gra_max: '8' makes the grade list run from 1 to 8, while the
        // empty value of PLAY GROUP must give an empty list.
        ejecuta("INSERT INTO codigos_ensenanza (cod_ens, des_ens, num_gra_max, ord_ens) VALUES "
                "('110', 'EDUCACION BASICA', '8', 1), ('111', 'PLAY GROUP', '', 2)");
        // The repair tests below depend on these codes: '2' is the morning shift and '3' the
        // afternoon one, and their expected strings spell them out.
        ejecuta("INSERT INTO jornadas (cod_jor, des_jor, cod_jor_interno) VALUES ('2', 'MAÑANA', 'M'), "
                "('3', 'TARDE', 'T')");
    }
    // The texts come back in display order, so one comparison checks both the content and the
    // order of a list.
    static QStringList items(QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand for the slots that listen to it. A text that is not in the list gives index -1, which
    // leaves the combo without a selection, so the spelling must match the seeded rows.
    static void elige(QComboBox* c, const QString& texto)
    {
        c->setCurrentIndex(c->findText(texto));
        emit c->activated(c->currentIndex());
    }
};

// One grade goes through its whole life here: it is added along the Enter path, then picked again,
// refused for deletion because a course uses it, and finally renamed with the accept button.
TEST_F(ManTab2Test, GradesOfferTheTeachingTypesNumbersAndGuardTheirUse)
{
    abre<Form_man_tab2>("gra");
    ScriptedDialogs dialogs;
    auto* mod = w<QComboBox>("cmb_mod_gra");
    auto* num = w<QComboBox>("cmb_num_gra");
    auto* des = w<QLineEdit>("Txt_des_Gra");
    elige(mod, "PLAY GROUP");
    EXPECT_TRUE(items(num).isEmpty());
    elige(mod, "EDUCACION BASICA");
    EXPECT_EQ(items(num), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    escribe(num, "9");
    // Indexes count from zero, so index 2 is the entry "3"; that is why the queries below look for
    // num_gra = 3.
    num->setCurrentIndex(2);
    enter(num);
    EXPECT_EQ(w<TabFrame>("Frame_grados")->status()->text(), "Ingresando Nuevo Grado.");
    escribe(des, "tercero b");
    // The nine characters typed become capitals and the ninth is cut, which leaves the space after
    // TERCERO in the field and also in the stored row.
    EXPECT_EQ(des->text(), "TERCERO ") << "eight characters at most";
    // The answers are queued before the key press because both messages open while enter() is
    // still running.
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    enter(des);
    EXPECT_EQ(uno("SELECT des_gra FROM grados WHERE cod_ens = '110' AND num_gra = 3"), "TERCERO ");
    EXPECT_FALSE(num->isEnabled());

    // A course of type 110 and grade 3 puts the grade in use. From here on its deletion must be
    // refused, while its description may still change.
    ejecuta("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur) VALUES (2020, '110', 3, 'A')");
    elige(mod, "EDUCACION BASICA");
    num->setCurrentIndex(2);
    enter(num);
    EXPECT_EQ(des->text(), "TERCERO ");
    // Once a stored grade is loaded its teaching type is locked, so an edit cannot turn into a
    // change of key.
    EXPECT_FALSE(mod->isEnabled());
    EXPECT_EQ(w<TabFrame>("Frame_grados")->status()->text(), "Modificando Grado existente.");
    dialogs.expectMessageExact(kNoEliminar);
    click(w<QPushButton>("btn_gra_eliminar"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM grados"), "1");
    reescribe(des, "3RO");
    dialogs.expectMessageExact("Registro Modificado");
    click(w<QPushButton>("btn_gra_aceptar"));
    EXPECT_EQ(uno("SELECT des_gra FROM grados"), "3RO");
}

TEST_F(ManTab2Test, ShiftsRefuseAUsedCodeAndEveryTableThatCarriesTheShiftGuardsIt)
{
    abre<Form_man_tab2>("jor");
    ScriptedDialogs dialogs;
    auto* des = w<QLineEdit>("txt_des_jor");
    auto* cod = w<QLineEdit>("Txt_cod_jor");
    escribe(des, "VESPERTINA");
    enter(des);
    // Code '2' belongs to the MAÑANA row added in SetUp, so Enter is answered with the refusal;
    // '4' is free and lets the entry go on to the internal code.
    escribe(cod, "2");
    dialogs.expectMessageExact("Código de Jornada ya existe");
    enter(cod);
    reescribe(cod, "4");
    enter(cod);
    escribe(w<QLineEdit>("Txt_codint_jor"), "VE");
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    enter(w<QLineEdit>("Txt_codint_jor"));
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', des_jor, cod_jor_interno) FROM jornadas WHERE cod_jor = '4'"), "VESPERTINA|VE");

    // Each statement makes shift '2' used in a single table. A new table that carries cod_jor
    // needs its own line here to be covered.
    const char* usos[] = {"INSERT INTO matriculas_prox (ci_alu, cod_jor) VALUES ('1', '2')",
                          "INSERT INTO matriculas (ci_alu, anno_mat, cod_jor) VALUES ('1', 2025, '2')",
                          "INSERT INTO postulaciones (ci_alu, cod_jor) VALUES ('1', '2')",
                          "INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES (2025, '110', 1, 'A', '2')",
                          "INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno) VALUES ('110', 1, '2', 2025)",
                          "INSERT INTO postulantes (ci_alu, cod_jor) VALUES ('1', '2')"};
    for (const char* uso : usos) {
        SCOPED_TRACE(uso);
        ejecuta(uso);
        EXPECT_TRUE(JornadaEnUso("2", db.connection()));
        // The table name is the third word of the statement: for "INSERT INTO matriculas (ci_alu,
        // ..." section 2 is "matriculas". Emptying the table in each round keeps one table's row
        // from hiding that JornadaEnUso misses the next one.
        ejecuta(QString("DELETE FROM %1").arg(QString(uso).section(' ', 2, 2)));
    }
    // With the six tables empty again the answer must be no, although shift '2' itself still
    // exists in jornadas.
    EXPECT_FALSE(JornadaEnUso("2", db.connection()));
}

// Students whose enrolment, application and applicant rows have no shift yet, set against courses
// that do have one. The repair has to carry the shift from the course to those three tables.
class ReparaJornadasTest : public ManTab2Test {
protected:
    void SetUp() override
    {
        ManTab2Test::SetUp();
        // The two courses differ in shift and also in teaching type (110 and 310), so the cod_ens
        // filled in afterwards shows which course it was taken from.
        ejecuta("INSERT INTO cursos (agno, cod_ens, num_gra, let_cur, cod_jor) VALUES "
                "(2024, '110', 1, 'A', '2'), (2025, '310', 1, 'A', '3')");
        // Ana: morning course; Beto: afternoon; Ceci: in both (different years) ends in the afternoon;
        // Dani: withdrawn.
        ejecuta("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_cam) VALUES "
                "('ANA', 2024, '110', 1, 'A', 'SI', '0000-00-00'), ('BETO', 2025, '310', 1, 'A', 'SI', NULL), "
                "('CECI', 2024, '110', 1, 'A', 'SI', NULL), ('CECI', 2025, '310', 1, 'A', 'SI', NULL), "
                "('DANI', 2024, '110', 1, 'A', 'NO', '2024-05-01')");
        for (const char* ci : {"ANA", "BETO", "CECI", "DANI"}) {
            // The enrolments are all of 2025, even for ANA, whose course is of 2024, and she is
            // still expected to receive shift 2 and type 110. The empty cod_ens is there for the
            // repair to fill, and DANI is inactive here as well as in the course.
            ejecuta("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, cod_ens) VALUES (?, 2025, ?, '')",
                    {ci, QString(ci) == "DANI" ? "NO" : "SI"});
            ejecuta("INSERT INTO postulaciones (ci_alu) VALUES (?)", {ci});
            ejecuta("INSERT INTO postulantes (ci_alu) VALUES (?)", {ci});
        }
    }
};

TEST_F(ReparaJornadasTest, AsksThenRepairsInOneTransactionWithAnAuditRow)
{
    abre<Form_man_tab2>("jor");
    ScriptedDialogs dialogs;
    // Answering No must leave the enrolments untouched; the audit count further down also depends
    // on this run having written nothing.
    dialogs.expectMessage("¿Desea continuar?", Answer::No);
    click(w<QPushButton>("btn_asi_jor"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM matriculas WHERE cod_jor <> ''"), "0");

    // The messages are listed in the order of the steps, morning before afternoon, which agrees
    // with CECI, who has both, ending with shift 3.
    dialogs.expectMessage("¿Desea continuar?", Answer::Yes)
        .expectMessageExact("Alumnos de Jornada Mañana ok")
        .expectMessageExact("Alumnos de Jornada Tarde ok")
        .expectMessageExact("Indicador de matriculado en tabla postulantes OK")
        .expectMessageExact("Fechas 0000-00-00 transformadas a 1111-11-11");
    click(w<QPushButton>("btn_asi_jor"));
    // DANI's entry "DANI::" also shows that his columns hold empty strings: CONCAT gives NULL if
    // one part is NULL, and GROUP_CONCAT would then drop him from the list.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(ci_alu, ':', cod_jor, ':', cod_ens) ORDER BY ci_alu) FROM matriculas"),
              "ANA:2:110,BETO:3:310,CECI:3:310,DANI::");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(ci_alu, ':', cod_jor) ORDER BY ci_alu) FROM postulaciones"),
              "ANA:2,BETO:3,CECI:3,DANI:");
    // The last figure is the enrolled mark: 1 for the three active students and 0 for DANI, who
    // has withdrawn.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(ci_alu, ':', cod_jor, ':', matriculado_alu) ORDER BY ci_alu) "
                  "FROM postulantes"),
              "ANA:2:1,BETO:3:1,CECI:3:1,DANI::0");
    // ANA had the zero date and gets the replacement, while DANI's real date has to stay as it
    // was.
    EXPECT_EQ(uno("SELECT fec_cam FROM alu_x_cur WHERE ci_alu = 'ANA'"), "1111-11-11");
    EXPECT_EQ(uno("SELECT fec_cam FROM alu_x_cur WHERE ci_alu = 'DANI'"), "2024-05-01");
    // The button was pressed twice but one row is expected, since the declined run leaves no audit
    // entry.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM REG_OPE WHERE COD_OPE = 'JOR' AND aut_nombre_usuario = 'SECRETARIA'"), "1");

    // Running it again gives the same result.
    const ReparacionJornadas r = ReparaJornadas(db.connection());
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(ci_alu, ':', cod_jor) ORDER BY ci_alu) FROM postulaciones"),
              "ANA:2,BETO:3,CECI:3,DANI:");
    // The first run already replaced ANA's zero date, so the second finds none to convert and
    // reports 0.
    EXPECT_EQ(r.fechas, 0);
}

TEST_F(ReparaJornadasTest, AFailureLeavesNothingWritten)
{
    // Without this column the step that marks the enrolled applicants cannot run. ALTER TABLE
    // commits implicitly in MySQL, so it is done here, before the repair opens its transaction.
    ejecuta("ALTER TABLE postulantes DROP COLUMN matriculado_alu");
    abre<Form_man_tab2>("jor");
    ScriptedDialogs dialogs;
    // After the Yes the error is the one message expected: the "ok" messages of the shift steps
    // must not appear for work that is rolled back.
    dialogs.expectMessage("¿Desea continuar?", Answer::Yes).expectMessage("Error : ");
    click(w<QPushButton>("btn_asi_jor"));
    // The shifts of the enrolments and the audit row belong to the same transaction as the failing
    // step, so neither may remain.
    EXPECT_EQ(uno("SELECT COUNT(*) FROM matriculas WHERE cod_jor <> ''"), "0");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM REG_OPE"), "0");
}

TEST_F(ManTab2Test, EvaluationTypesTakeTheLowestFreeNumberAndAPercentageUpTo100)
{
    // Codes 1, 2 and 4 are taken, so the new type must get 3. Code 1 also has a mark in notas,
    // which blocks its deletion at the end.
    ejecuta("INSERT INTO evaluaciones (cod_eva, des_eva) VALUES (1, 'PRUEBA'), (2, 'CONTROL'), (4, 'TAREA')");
    ejecuta("INSERT INTO notas (cod_eva) VALUES (1)");
    abre<Form_man_tab2>("eva");
    ScriptedDialogs dialogs;
    // The colours are handed out in this order: white is refused as text colour, blue is accepted
    // on the second opening, and yellow becomes the background. takeFirst needs an entry for each
    // opening, so one more opening would need one more colour.
    QList<QColor> respuestas{Qt::white, Qt::blue, Qt::yellow};
    eligeColor() = [&](const QColor&) { return respuestas.takeFirst(); };
    auto* des = w<QLineEdit>("Txt_des_eva");
    auto* por = w<QLineEdit>("txt_por_eva");
    escribe(des, "apre%ñdizaje");
    EXPECT_EQ(des->text(), "APREDIZAJE") << "no accents, Ñ or a later %";
    enter(des);
    // Enter lets 101 through; the limit is checked on saving, which then selects the number so
    // that typing replaces it.
    escribe(por, "101");
    enter(por);
    escribe(w<QLineEdit>("txt_nota_eva"), "3");
    enter(w<QLineEdit>("txt_nota_eva"));
    // A text colour equal to the (white) background is refused and the dialog opens again.
    dialogs.expectMessageExact("El color del texto y el color de fondo NO pueden ser iguales");
    click(w<QPushButton>("btn_colortexto_eva"));
    EXPECT_TRUE(w<QPushButton>("btn_colorfondo_eva")->isEnabled());
    click(w<QPushButton>("btn_colorfondo_eva"));

    dialogs.expectMessageExact("Porcentaje de evaluación no puede ser mayor a 100");
    click(w<QPushButton>("btn_eva_aceptar"));
    EXPECT_EQ(por->selectedText(), "101");
    reescribe(por, "100");
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    click(w<QPushButton>("btn_eva_aceptar"));
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', des_eva, porcentaje_eva, notas_eva, color_texto_eva, color_fondo_eva) "
                  "FROM evaluaciones WHERE cod_eva = 3"),
              QString("APREDIZAJE|100|3|%1|%2").arg(numeroColor(Qt::blue)).arg(numeroColor(Qt::yellow)));
    // White has its three components at 255, and 255*65536 + 255*256 + 255 = 16777215.
    EXPECT_EQ(numeroColor(Qt::white), 16777215);

    // "PRU" narrows the list to PRUEBA, the type with a mark. The count of 4 is the three seeded
    // rows plus the one added above.
    escribe(des, "PRU");
    w<QListWidget>("lst_des_eva")->setCurrentRow(0);
    enter(w<QListWidget>("lst_des_eva"));
    dialogs.expectMessageExact(kNoEliminar);
    click(w<QPushButton>("btn_eva_eliminar"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM evaluaciones"), "4");
}

// A new period is first refused while incomplete, then entered with Enter from field to field;
// afterwards a stored one is picked from the list and closed.
TEST_F(ManTab2Test, PeriodsAreNumberedLowestFreeAndClosedOnlyFromAPick)
{
    ejecuta("INSERT INTO periodos (num_per, des_per, fec_ini_per, fec_ter_per) VALUES "
            "(1, 'PRIMER SEMESTRE', '2025-03-01', '2025-07-15'), (3, 'TERCER TRIMESTRE', '2025-09-01', '2025-12-15')");
    abre<Form_man_tab2>("per");
    ScriptedDialogs dialogs;
    auto* des = w<QLineEdit>("Txt_des_periodo");
    auto* ini = w<QDateEdit>("dtp_fec_ini_per");
    auto* ter = w<QDateEdit>("dtp_fec_ter_per");
    // Enter has not been pressed on the description, so the dates have not been entered yet and
    // count as empty, whatever the pickers show.
    escribe(des, "SEGUNDO SEMESTRE");
    dialogs.expectMessageExact("No debe haber ningún campo vacío");
    click(w<QPushButton>("Btn_Per_Aceptar"));

    enter(des);
    EXPECT_TRUE(ini->isEnabled());
    ini->setDate(QDate(2025, 7, 28));
    // The start date becomes the lower limit of the end picker, so the calendar cannot offer an
    // end before it.
    EXPECT_EQ(ter->minimumDate(), QDate(2025, 7, 28));
    enter(ini);
    ter->setDate(QDate(2025, 12, 20));
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    enter(ter);
    // Numbers 1 and 3 are taken, so the new period fills the gap at 2, and it starts open, with
    // per_cerrado at 0.
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', des_per, fec_ini_per, fec_ter_per, per_cerrado) FROM periodos "
                  "WHERE num_per = 2"),
              "SEGUNDO SEMESTRE|2025-07-28|2025-12-20|0");

    auto* cierre = w<QCheckBox>("chk_cierre_per");
    // The closing box stays hidden while a period is being added, appears when a stored one is
    // picked, and is hidden again after saving. isVisible is also false under a hidden parent, so
    // the check for true depends on the window being shown.
    EXPECT_FALSE(cierre->isVisible());
    escribe(des, "PRI");
    w<QListWidget>("Lst_des_periodo")->setCurrentRow(0);
    enter(w<QListWidget>("Lst_des_periodo"));
    EXPECT_TRUE(cierre->isVisible());
    EXPECT_EQ(w<TabFrame>("Frame_periodo")->status()->text(), "Modificando Periodo existente");
    cierre->click();
    EXPECT_EQ(cierre->text(), "Periodo Cerrado");
    dialogs.expectMessageExact("Registro Modificado");
    click(w<QPushButton>("Btn_Per_Aceptar"));
    EXPECT_EQ(uno("SELECT per_cerrado FROM periodos WHERE num_per = 1"), "1");
    EXPECT_FALSE(cierre->isVisible());
}

TEST_F(ManTab2Test, VacanciesKeepTotalsAtOrAboveThePlacesTaken)
{
    // Both halves of the row add up: 10 taken + 20 left = 30 for this year and 5 + 25 = 30 for the
    // next. The window has to keep that balance.
    ejecuta("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac, total_vac_prox, "
            "ocu_vac_prox, dis_vac_prox) VALUES ('110', 2, '2', 2025, 30, 10, 20, 30, 5, 25)");
    abre<Form_man_tab2>("vac");
    ScriptedDialogs dialogs;
    elige(w<QComboBox>("Cmb_mod_vac"), "EDUCACION BASICA");
    // Index 1 is grade "2", the grade of the seeded row.
    w<QComboBox>("Cmb_num_gra_vac")->setCurrentIndex(1);
    auto* jor = w<QComboBox>("Cmb_jor_vac");
    // A disabled widget does not handle key presses, so the shift list is enabled directly before
    // Enter is sent to it.
    jor->setEnabled(true);
    jor->setCurrentIndex(jor->findText("MAÑANA"));
    enter(jor);
    EXPECT_EQ(w<TabFrame>("Frame_Vac")->status()->text(), "Editando Vacantes Existentes");
    auto* total = w<QLineEdit>("txt_total_vac");
    EXPECT_EQ(total->text(), "30");

    // There are 10 places taken, so 9 is too low. Compared as text "9" would come after "10" and
    // pass, so this value tells the two comparisons apart.
    reescribe(total, "9");
    enter(total);
    EXPECT_TRUE(total->hasFocus()) << "a total below the places taken does not move on";
    dialogs.expectMessageExact("-Total Vacantes- no puede ser menor que el número \nde -Vacantes Ocupadas-");
    click(w<QPushButton>("Btn_vac_aceptar"));
    // After the refusal the field is rebuilt from the other two: 20 left + 10 taken = 30.
    EXPECT_EQ(total->text(), "30") << "places left plus taken";

    reescribe(total, "100");
    enter(total);
    // The places left follow from the new total: 100 - 10 = 90.
    EXPECT_EQ(w<QLineEdit>("txt_dis_vac")->text(), "90") << "compared as numbers, not as text";
    dialogs.expectMessageExact("Registro Modificado");
    // Enter on the last field saves the row. The figures of the next year were not edited and must
    // come out as 30 and 25.
    enter(w<QLineEdit>("txt_total_vac_prox"));
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', total_vac, ocu_vac, dis_vac, total_vac_prox, dis_vac_prox) FROM vac_x_nivel"),
              "100|10|90|30|25");

    // Grades defined in grados cannot lose their vacancies.
    ejecuta("INSERT INTO grados (cod_ens, num_gra) VALUES ('110', 2)");
    // Saving ended the edit, so the row is loaded again with the same three picks before its
    // deletion is tried.
    elige(w<QComboBox>("Cmb_mod_vac"), "EDUCACION BASICA");
    w<QComboBox>("Cmb_num_gra_vac")->setCurrentIndex(1);
    jor->setEnabled(true);
    jor->setCurrentIndex(jor->findText("MAÑANA"));
    enter(jor);
    dialogs.expectMessageExact(kNoEliminar);
    click(w<QPushButton>("Btn_vac_eliminar"));
    EXPECT_EQ(uno("SELECT COUNT(*) FROM vac_x_nivel"), "1");
}

TEST_F(ManTab2Test, NumbersTypedAreTheirLeadingNumberAndTextWithoutOneIsRefused)
{
    ejecuta("INSERT INTO vac_x_nivel (cod_ens, num_gra, cod_jor, agno, total_vac, ocu_vac, dis_vac, total_vac_prox, "
            "ocu_vac_prox, dis_vac_prox) VALUES ('110', 2, '2', 2025, 30, 10, 20, 30, 5, 25)");
    // One text typed as total and the number that must reach the table; a null pointer stands for
    // a refusal, after which the stored 30 has to remain.
    struct Caso {
        const char* total;
        const char* guardado;  // nullptr: refused
    };
    // The inner space of "1 5" is skipped, giving 15, and "12A" stops at the letter, giving 12.
    // Both are above the 10 places taken, so that other check does not interfere.
    const Caso casos[] = {{"1 5", "15"}, {"12A", "12"}, {"ABC", nullptr}, {" ", nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.total);
        abre<Form_man_tab2>("vac");
        ScriptedDialogs dialogs;
        elige(w<QComboBox>("Cmb_mod_vac"), "EDUCACION BASICA");
        w<QComboBox>("Cmb_num_gra_vac")->setCurrentIndex(1);
        auto* jor = w<QComboBox>("Cmb_jor_vac");
        jor->setEnabled(true);
        jor->setCurrentIndex(jor->findText("MAÑANA"));
        enter(jor);
        auto* total = w<QLineEdit>("txt_total_vac");
        // insert replaces the selected text without sending key presses, so the whole text reaches
        // the field and the check made on saving is what gets tested.
        total->selectAll();
        total->insert(c.total);
        if (c.guardado) {
            dialogs.expectMessageExact("Registro Modificado");
        } else if (QString(c.total).trimmed().isEmpty()) {
            // A lone space counts as an empty field, so it gets the message for missing data and
            // not the one for a text that is no number.
            dialogs.expectMessageExact("No deben haber campos esenciales vacíos");
        } else {
            dialogs.expectMessageExact("Total Vacantes debe ser un número.");
        }
        click(w<QPushButton>("Btn_vac_aceptar"));
        dialogs.verify();
        EXPECT_EQ(uno("SELECT total_vac FROM vac_x_nivel"), c.guardado ? c.guardado : "30") << "never 0";
        // Each case must start from 30 again, or a refused one could not be told from the value
        // the previous case saved.
        ejecuta("UPDATE vac_x_nivel SET total_vac = 30");
    }

    // The evaluation percentage is read the same way.
    abre<Form_man_tab2>("eva");
    ScriptedDialogs dialogs;
    // The colour given back differs from the one passed in: black is answered with blue and all
    // others with black.
    eligeColor() = [](const QColor& c) { return c == Qt::black ? QColor(Qt::blue) : QColor(Qt::black); };
    auto* des = w<QLineEdit>("Txt_des_eva");
    escribe(des, "TALLER");
    enter(des);
    auto* por = w<QLineEdit>("txt_por_eva");
    auto* notas = w<QLineEdit>("txt_nota_eva");
    por->insert("ABC");
    // The marks field is enabled directly because the test does not press Enter through the
    // percentage, which holds "ABC" at this point.
    notas->setEnabled(true);
    notas->insert("2");
    dialogs.expectMessageExact("Porcentaje Evaluación debe ser un número.");
    click(w<QPushButton>("btn_eva_aceptar"));
    dialogs.verify();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM evaluaciones"), "0");
    // The refused entry stays on screen, so correcting the percentage is enough to save it: "12A"
    // is stored as 12.
    por->selectAll();
    por->insert("12A");
    dialogs.expectMessageExact(kPreguntaCrear, Answer::Yes).expectMessageExact("Registro Agregado");
    click(w<QPushButton>("btn_eva_aceptar"));
    dialogs.verify();
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', des_eva, porcentaje_eva, notas_eva) FROM evaluaciones"), "TALLER|12|2");
}

TEST_F(ManTab2Test, APeriodEndsOnOrAfterItsStartAndAStoredOneIsNeverMovedUnasked)
{
    // Stored by other means with its end before its start.
    ejecuta("INSERT INTO periodos (num_per, des_per, fec_ini_per, fec_ter_per) VALUES "
            "(1, 'PRIMER SEMESTRE', '2025-07-15', '2025-03-01'), (2, 'SEGUNDO SEMESTRE', '2025-07-28', '2025-12-20')");
    abre<Form_man_tab2>("per");
    ScriptedDialogs dialogs;
    auto* des = w<QLineEdit>("Txt_des_periodo");
    auto* ini = w<QDateEdit>("dtp_fec_ini_per");
    auto* ter = w<QDateEdit>("dtp_fec_ter_per");
    auto* lista = w<QListWidget>("Lst_des_periodo");
    escribe(des, "PRI");
    lista->setCurrentRow(0);
    enter(lista);
    // A minimum date on a QDateEdit also bounds its value, so a limit set to this start would turn
    // the stored 1 March into 15 July.
    EXPECT_EQ(ini->date(), QDate(2025, 7, 15));
    EXPECT_EQ(ter->date(), QDate(2025, 3, 1)) << "shown as stored, not moved to the start";
    const QString mensaje = "Fecha fin periodo, no puede ser menor \na fecha de inicio";
    dialogs.expectMessageExact(mensaje);
    click(w<QPushButton>("Btn_Per_Aceptar"));
    dialogs.verify();
    EXPECT_EQ(uno("SELECT fec_ter_per FROM periodos WHERE num_per = 1"), "2025-03-01") << "nothing written";
    // The second half of the condition accepts a run in which no widget holds the focus, as can
    // happen without a real window system.
    EXPECT_TRUE(ter->hasFocus() || !QApplication::focusWidget());

    // Leaving the end picker with a day before the start says so at once.
    ter->setFocus();
    dialogs.expectMessageExact(mensaje);
    // The button receives the focus but no click, so the message has to come from leaving the end
    // picker and not from saving.
    w<QPushButton>("Btn_Per_Aceptar")->setFocus();
    dialogs.verify();

    ter->setDate(QDate(2025, 7, 31));
    dialogs.expectMessageExact("Registro Modificado");
    click(w<QPushButton>("Btn_Per_Aceptar"));
    dialogs.verify();
    EXPECT_EQ(uno("SELECT CONCAT_WS('|', fec_ini_per, fec_ter_per) FROM periodos WHERE num_per = 1"),
              "2025-07-15|2025-07-31");

    // After a deletion the pickers start over: no dates of the deleted period for the next one.
    escribe(des, "SEG");
    lista->setCurrentRow(0);
    enter(lista);
    EXPECT_EQ(ini->date(), QDate(2025, 7, 28));
    dialogs.expectMessageExact(kPreguntaEliminar, Answer::Yes);
    click(w<QPushButton>("Btn_Per_Eliminar"));
    dialogs.verify();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM periodos"), "1");
    EXPECT_FALSE(ini->isEnabled());
    EXPECT_FALSE(ter->isEnabled());
    // The pickers go back to today and are disabled, so the dates of the deleted period cannot
    // slip into the next one.
    EXPECT_EQ(ini->date(), QDate::currentDate());
    EXPECT_EQ(ter->date(), QDate::currentDate());
    // The pickers show a valid day, yet saving is refused: dates that were not entered for this
    // period count as empty.
    escribe(des, "TERCER");
    dialogs.expectMessageExact("No debe haber ningún campo vacío");
    click(w<QPushButton>("Btn_Per_Aceptar"));
    dialogs.verify();
}

}  // namespace
