// The students-per-course list: the course picker as both course windows hold it, the list of a
// course with its guardians read from the grid, and its workbook read back.

#include "common/ui/selector_curso_ui.h"
#include "support/listas_curso.h"
#include "support/ui/form_consulta_excel.h"
#include "support/listas_curso_ventanas.h"
#include "testkit/xlsx_lectura.h"

#include <QCheckBox>
#include <QDir>

namespace kalmeo::support {
namespace {

// Students come from the base's alumno(), which links no guardian. The list shows a student only
// through a guardian linked in the chosen year, so a test that expects rows has to call
// apoderado() too.
class ListasCurso : public test::ListasCursoVentanas {
protected:
    ListasCurso()
    {
        // Kinder has the lowest ord_ens but no test enrols anyone in it, so its absence from the
        // picker shows that types are offered by enrolment and not straight from this table.
        cn().execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens, des_ens_abrev) VALUES "
                     "('110', 'Enseñanza Básica', 2, 'EB'), ('310', 'Enseñanza Media', 3, 'EM'), "
                     "('010', 'Kinder', 1, 'K') ON DUPLICATE KEY UPDATE des_ens = VALUES(des_ens), ord_ens = VALUES(ord_ens)");
        cn().execute("INSERT IGNORE INTO codigos__geograficos (cod_geo, comuna) VALUES ('13101', 'Santiago')");
    }
    // The same RUT may come again for another student, as 9876543-2 does for four of them. A
    // repeat changes just ape1_apo; address and commune stay as the first call wrote them.
    void apoderado(const QString& ci, const QString& rut, const QString& apellido, const QString& comuna, int agno = 2026)
    {
        cn().execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo, dir_apo, comuna_apo, fon_c_apo, "
                     "cel_apo, email) VALUES (?, ?, 'SOTO', 'LUIS', 'Av 2', ?, '021111111', '0987654321', 'l@s.cl') "
                     "ON DUPLICATE KEY UPDATE ape1_apo = VALUES(ape1_apo)",
                     {rut, apellido, comuna});
        cn().execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, ?)", {ci, rut, agno});
    }
    // Fix the clock before calling, since the years offered follow it. The result is null when the
    // menu item is missing or the window has another type, hence the ASSERT_NE after it.
    Form_consulta_excel* abreLista()
    {
        return qobject_cast<Form_consulta_excel*>(desdeMenu("alumnos", "Form_consulta_excel"));
    }
};

TEST_F(ListasCurso, ThePickerRunsFromTheFirstYearToTheClocksAndCascadesOnlyOnTheUsersChoice)
{
    alumno("11111111-1", "PEREZ", 2026, "110", 3, "A");
    alumno("12222222-2", "DIAZ", 2026, "110", 3, "B");
    alumno("13333333-3", "LAGOS", 2026, "310", 1, "A");
    // Enrolled in 4º without any course place yet.
    cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu) VALUES ('14444444-4', 2026, "
                 "'110', 4, 'SI')");
    // Next year's enrolments are never offered.
    alumno("15555555-5", "MUÑOZ", 2027, "110", 1, "A");
    common::RelojFijo reloj(QDate(2026, 6, 1));
    Form_consulta_excel* w = abreLista();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Alumnos por curso");
    // 2005 to 2026 inclusive is 2026 - 2005 + 1 = 22 entries; the enrolment of 2027 adds none.
    EXPECT_EQ(w->IC_Agno->count(), 22);
    EXPECT_EQ(w->IC_Agno->itemText(0), "2005");
    EXPECT_EQ(w->IC_Agno->currentText(), "2026");
    EXPECT_EQ(items(w->IC_Ensenanza), QStringList({"Enseñanza Básica", "Enseñanza Media"}));
    EXPECT_EQ(w->IC_Ensenanza->currentData().toString(), "K110");
    // Grade 4 rests on an enrolment alone: a grade needs a row in matriculas, a letter needs one
    // in alu_x_cur.
    EXPECT_EQ(items(w->IC_Nivel), QStringList({"3", "4"}));
    // "Letra" starts unticked: the letters stay empty until a grade is chosen.
    EXPECT_FALSE(w->Check_Letra->isChecked());
    EXPECT_FALSE(w->Check_Letra->isHidden());
    EXPECT_EQ(w->IC_Letra->count(), 0);
    EXPECT_TRUE(w->Frame1->curso().letra.isEmpty());

    // Choosing a grade loads its letters whatever the switch says.
    elige(w, "IC_Nivel", "3");
    // The first letter loaded becomes current, so curso() gives A without a letter being picked.
    // Later tests rely on this when they choose only the grade.
    EXPECT_EQ(items(w->IC_Letra), QStringList({"A", "B"}));
    EXPECT_TRUE(w->IC_Letra->isEnabled());
    EXPECT_EQ(w->Frame1->curso().letra, "A");
    // A grade without course places unticks "Letra" and turns the letters off.
    w->Check_Letra->click();
    procesa();
    // The one enrolment in grade 4 has no place, so there is no letter to offer and curso() has to
    // drop the A it held before.
    elige(w, "IC_Nivel", "4");
    EXPECT_FALSE(w->Check_Letra->isChecked());
    EXPECT_FALSE(w->IC_Letra->isEnabled());
    EXPECT_TRUE(w->Frame1->curso().letra.isEmpty());

    // A year without enrolments empties the types and turns everything below off, the grades
    // keeping what they showed; ticking "Letra" then unticks it at once.
    elige(w, "IC_Agno", "2010");
    EXPECT_EQ(w->IC_Ensenanza->count(), 0);
    EXPECT_FALSE(w->IC_Ensenanza->isEnabled());
    EXPECT_FALSE(w->IC_Nivel->isEnabled());
    // These are still the grades of 2026, so isEnabled() and not the item count tells whether a
    // grade can be used.
    EXPECT_EQ(items(w->IC_Nivel), QStringList({"3", "4"}));
    w->Check_Letra->click();
    procesa();
    EXPECT_FALSE(w->Check_Letra->isChecked());
    EXPECT_FALSE(w->IC_Letra->isEnabled());

    // Unticking keeps the last letter as the course's.
    elige(w, "IC_Agno", "2026");
    elige(w, "IC_Ensenanza", "Enseñanza Básica");
    w->Check_Letra->click();
    procesa();
    EXPECT_TRUE(w->Check_Letra->isChecked());
    elige(w, "IC_Letra", "B");
    w->Check_Letra->click();
    procesa();
    EXPECT_FALSE(w->IC_Letra->isEnabled());
    // A letter in curso() therefore does not mean the switch is on; code that depends on the
    // switch has to read Check_Letra as well.
    EXPECT_EQ(w->Frame1->curso().letra, "B");
}

TEST_F(ListasCurso, AClockBefore2005ListsThatYearAlone)
{
    common::RelojFijo reloj(QDate(2004, 12, 31));
    Form_consulta_excel* w = abreLista();
    ASSERT_NE(w, nullptr);
    // Counting from 2005 up to 2004 would give no year at all; the picker still offers its first
    // one.
    EXPECT_EQ(items(w->IC_Agno), QStringList({"2005"}));
    EXPECT_FALSE(w->IC_Ensenanza->isEnabled());
}

TEST_F(ListasCurso, TheCourseListsEachGuardianOfTheYearAndAnEmptyResultEmptiesTheGrid)
{
    common::RelojFijo reloj(QDate(2026, 6, 1));
    alumno("11111111-1", "PEREZ", 2026, "110", 3, "A");
    alumno("12222222-2", "ARAYA", 2026, "110", 3, "A", "SI", 0, "99999");  // commune without its row
    alumno("13333333-3", "BRAVO", 2026, "110", 3, "A", "NO");              // withdrawn
    alumno("14444444-4", "CORTES", 2026, "110", 3, "A");                   // no guardian this year
    alumno("16666666-6", "ZUÑIGA", 2026, "110", 2, "A");
    apoderado("11111111-1", "7654321-K", "PEREZ", "13101");
    apoderado("11111111-1", "8765432-1", "ROJO", "77777");  // guardian's commune without its row
    apoderado("12222222-2", "9876543-2", "ARAYA", "13101");
    apoderado("13333333-3", "9876543-2", "ARAYA", "13101");
    apoderado("14444444-4", "9876543-2", "ARAYA", "13101", 2025);
    apoderado("16666666-6", "9876543-2", "ARAYA", "13101");

    Form_consulta_excel* w = abreLista();
    ASSERT_NE(w, nullptr);
    elige(w, "IC_Nivel", "3");
    pulsa(w, "Command1");
    platform::FlexGrid* g = w->MSFlexGrid1;
    ASSERT_EQ(g->cols(), 19);
    EXPECT_EQ(g->textMatrix(0, 0), "Nº");
    EXPECT_EQ(g->textMatrix(0, 1), "CURSO");
    EXPECT_EQ(g->textMatrix(0, 10), "APODERADO");
    // Headed in words, the two communes told apart.
    EXPECT_EQ(g->textMatrix(0, 2), "RUT ALUMNO");
    EXPECT_EQ(g->textMatrix(0, 4), "FECHA NACIMIENTO");
    EXPECT_EQ(g->textMatrix(0, 6), "COMUNA");
    EXPECT_EQ(g->textMatrix(0, 12), "COMUNA APODERADO");
    EXPECT_EQ(g->textMatrix(0, 18), "CORREO APODERADO");
    // Five students shrink to two: BRAVO's place is withdrawn, CORTES has a link for 2025 only and
    // ZUÑIGA is in grade 2. PEREZ fills two rows, one for each guardian. ARAYA comes first
    // although her RUT is higher and she was written later, so the rows run by surname.
    EXPECT_EQ(columna(g, 2), QStringList({"12222222-2", "11111111-1", "11111111-1"}));
    // PEREZ precedes ROJO, but 7654321-K also precedes 8765432-1, so this data does not tell which
    // of the two orders a student's guardians.
    EXPECT_EQ(columna(g, 9), QStringList({"9876543-2", "7654321-K", "8765432-1"}));
    EXPECT_EQ(g->textMatrix(1, 1), "3 A Basico");
    EXPECT_EQ(g->textMatrix(1, 3), "ARAYA ROJAS ANA");
    EXPECT_EQ(g->textMatrix(1, 4), "05/03/2012") << "the birth date as a date reads";
    EXPECT_EQ(g->textMatrix(1, 6), "") << "a student whose commune has no row is still listed";
    EXPECT_EQ(g->textMatrix(3, 12), "");
    EXPECT_EQ(g->textMatrix(2, 12), "Santiago");
    EXPECT_EQ(g->textMatrix(2, 7), "022345678");

    // The workbook: the header in bold, A1 to Q1 framed in red and R1 not, phones keeping their
    // leading zero as text.
    w->rutaExportacion = QDir(carpeta.path()).filePath("curso.xlsx");
    pulsa(w, "Command2");
    auto hoja = test::LeeHojaXlsx(w->rutaExportacion);
    // Keys are (row, column), counted from 1. Grid row r lands in sheet row r + 1, and grid column
    // c keeps its number because column 0, Nº, is not exported: grid (3, 9) is read back at (4,
    // 9).
    EXPECT_EQ(hoja[std::make_pair(1, 1)].valor, "CURSO");
    EXPECT_TRUE(hoja[std::make_pair(1, 1)].negrita);
    EXPECT_EQ(hoja[std::make_pair(1, 1)].tamano, 12);
    EXPECT_EQ(hoja[std::make_pair(1, 17)].borde, "FF0000");
    EXPECT_TRUE(hoja[std::make_pair(1, 18)].borde.isEmpty());
    EXPECT_EQ(hoja[std::make_pair(1, 18)].valor, "CORREO APODERADO");
    EXPECT_EQ(hoja[std::make_pair(2, 4)].formato, "dd/mm/yyyy") << "the birth date a date cell";
    EXPECT_EQ(hoja[std::make_pair(2, 2)].valor, "12222222-2");
    EXPECT_EQ(hoja[std::make_pair(2, 7)].valor, "022345678");
    // Stored as a number, 022345678 would lose its zero, so the cell type is checked beside the
    // value.
    EXPECT_NE(hoja[std::make_pair(2, 7)].tipo, "n");
    EXPECT_EQ(hoja[std::make_pair(4, 9)].valor, "8765432-1");
    EXPECT_EQ(hoja.count(std::make_pair(5, 1)), 0u);

    // A course without students empties the grid: the previous list never stands for it.
    elige(w, "IC_Nivel", "2");
    // Picked while ZUÑIGA's place is still active: elige() fails on a text that is not offered, so
    // the withdrawal comes after the choice.
    elige(w, "IC_Letra", "A");
    cn().execute("UPDATE alu_x_cur SET activo_alu = 'NO' WHERE ci_alu = '16666666-6'");
    pulsa(w, "Command1");
    // An emptied grid keeps a header row and one blank row, so rows() alone does not tell an empty
    // list from a list of one.
    EXPECT_EQ(g->rows(), 2);
    EXPECT_EQ(g->cols(), 2);
    EXPECT_TRUE(g->textMatrix(1, 1).isEmpty());
}

TEST_F(ListasCurso, AnAddressThatReadsAsAFormulaStaysTextInTheWorkbook)
{
    common::RelojFijo reloj(QDate(2026, 6, 1));
    alumno("11111111-1", "PEREZ", 2026, "110", 3, "A");
    apoderado("11111111-1", "7654321-K", "PEREZ", "13101");
    cn().execute("UPDATE postulantes SET dire_alu = ?, fon_alu = '=1+1' WHERE ci_alu = '11111111-1'",
                 {QStringLiteral("=HYPERLINK(\"http://x.cl\",\"ver\")")});
    Form_consulta_excel* w = abreLista();
    ASSERT_NE(w, nullptr);
    elige(w, "IC_Nivel", "3");
    pulsa(w, "Command1");
    w->rutaExportacion = QDir(carpeta.path()).filePath("formulas.xlsx");
    pulsa(w, "Command2");
    auto hoja = test::LeeHojaXlsx(w->rutaExportacion);
    // The text has to come back whole, equals sign included, and the cell must not be a formula,
    // which a spreadsheet would evaluate instead of showing as written.
    EXPECT_EQ(hoja[std::make_pair(2, 5)].valor, "=HYPERLINK(\"http://x.cl\",\"ver\")");
    EXPECT_FALSE(hoja[std::make_pair(2, 5)].formula);
    EXPECT_EQ(hoja[std::make_pair(2, 7)].valor, "=1+1");
    EXPECT_FALSE(hoja[std::make_pair(2, 7)].formula);
}

TEST_F(ListasCurso, TheTeachingTypesNameTheCourseAsTheListWritesIt)
{
    // These names differ from the des_ens texts in the picker: 110 is Basico here and Enseñanza
    // Básica there. 777, outside the five named codes, falls to Otro.
    const std::pair<const char*, const char*> casos[] = {{"111", "PlayGroup"}, {"996", "Pre-Kinder"}, {"010", "Kinder"},
                                                         {"110", "Basico"},    {"310", "Media"},       {"777", "Otro"}};
    for (const auto& [codigo, nombre] : casos)
        EXPECT_EQ(NombreEnsenanzaLista(QString::fromLatin1(codigo)), QString::fromLatin1(nombre)) << codigo;
}

}  // namespace
}  // namespace kalmeo::support
