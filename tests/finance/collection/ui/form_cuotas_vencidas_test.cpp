/*
 * Drives the overdue-instalments window through its own widgets, over a small set of debts seeded
 * in a test database. Each test that opens the window picks or types a month, clicks a list
 * button, and reads the outcome from the grid, the scripted dialogs or the exported workbook. A
 * clock fixed at 10 April 2025 decides which instalments count as overdue. The login role and the
 * database connection are globals, so they are set before the window is created. Dialog
 * expectations are queued before the click that raises them and checked afterwards.
 */
#include "finance/collection/ui/form_cuotas_vencidas.h"

#include "common/conexion.h"
#include "common/reloj.h"
#include "common/ui/selector_curso_ui.h"
#include "finance/collection/deuda_alumnos_fixture.h"
#include "finance/collection/ui/ventanas_cobranza.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/xlsx_lectura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// 10 April 2025. Course 3 A basic holds 10000001-6 (guardians ARAYA and BRAVO, April owed) and
// 10000002-4 (ARAYA, March owed); grade 5 basic has enrolments but no course rows; 2024 holds one
// course with its own debt.
class FormCuotasVencidasTest : public test::DeudaAlumnosTest {
protected:
    void SetUp() override
    {
        DeudaAlumnosTest::SetUp();
        common::loginState().CargoUsuario = QStringLiteral("#ADM#");
        common::ConexionBD = db.shared();
        // IGNORE tolerates codes the base fixture already holds, and the delete then leaves just
        // these two. Pre-Kinder sorts first but has no enrolments in the rows seeded here, and the
        // window is expected to open on Básica.
        cn.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Básica', 2), "
                   "('996', 'Pre-Kinder', 1)");
        cn.execute("DELETE FROM codigos_ensenanza WHERE cod_ens NOT IN ('110', '996')");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra) VALUES ('10000001-6', 2025, '110', 3), "
                   "('10000002-4', 2025, '110', 3), ('10000009-1', 2025, '110', 5), ('10000001-6', 2024, '110', 2)");
        apoderado("11111111-1", "ARAYA");
        apoderado("22222222-2", "BRAVO");
        alumno("10000001-6", "11111111-1", 2025);
        // A second guardian for the same student: one April debt of 45.000 gives two rows in the
        // list, ARAYA and BRAVO.
        vinculo("10000001-6", "22222222-2", 2025);
        alumno("10000002-4", "11111111-1", 2025);
        // Due on 5 April, five days before the fixed clock, so April already counts as overdue.
        cuota("10000001-6", 2025, 4, 45000, QDate(2025, 4, 5));
        cuota("10000002-4", 2025, 3, 38000, QDate(2025, 3, 5));
        alumno("10000001-6", "11111111-1", 2024, "110", 2, "C");
        // Same student, month and due date under two concepts. The 2024 listing is expected to
        // give one row with 20.000, not the 12.000 and not the sum of 32.000.
        cuota("10000001-6", 2024, 4, 12000, QDate(2024, 4, 5), 0, {}, "0", "esco");
        cuota("10000001-6", 2024, 4, 20000, QDate(2024, 4, 5), 0, {}, "0", "tall");
    }
    void TearDown() override
    {
        // The window goes first, while the shared connection and the base fixture's database still
        // exist.
        ventana_.reset();
        common::ConexionBD.reset();
        DeudaAlumnosTest::TearDown();
    }

    // Creates the window by name through the registry and keeps it in ventana_. The reference is
    // good until TearDown or another call, which would destroy the earlier window.
    Form_cuotas_vencidas& abre()
    {
        test::RegistroVentanas registro;
        registraVentanasCobranza(registro);
        ventana_.reset(dynamic_cast<Form_cuotas_vencidas*>(registro.crea("Form_cuotas_vencidas").release()));
        EXPECT_NE(ventana_, nullptr);
        ventana_->show();
        return *ventana_;
    }
    // Imitates a user choosing a month. Setting the index from code does not emit activated, so it
    // is emitted by hand for the handlers that listen to it. The search is case-sensitive: a text
    // that is not in the list gives -1, and is then typed into the box without any activated
    // signal.
    static void eligeMes(QComboBox* combo, const QString& mes)
    {
        const int i = combo->findText(mes);
        combo->setCurrentIndex(i);
        if (i >= 0)
            emit combo->activated(i);
        else
            combo->setEditText(mes);
    }
    // Returns a whole row as text, column 0 included, so that headings can be compared in one go.
    static QStringList fila(const platform::FlexGrid& g, int r)
    {
        QStringList t;
        for (int c = 0; c < g.cols(); ++c)
            t << g.textMatrix(r, c);
        return t;
    }

    common::RelojFijo reloj_{QDate(2025, 4, 10)};
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
    std::unique_ptr<Form_cuotas_vencidas> ventana_;
};

TEST_F(FormCuotasVencidasTest, PorCursoMesesYExportacion)
{
    Form_cuotas_vencidas& v = abre();
    EXPECT_EQ(v.windowTitle(), "Cuotas Vencidas");
    // Widgets are looked up by object name, so renaming one in the form fails here even if its C++
    // member keeps its name.
    for (const char* nombre : {"Frame1", "Frame2", "Frame3", "Frame4", "Option1", "Option2", "IC_Agno", "IC_Ensenanza",
                               "IC_Nivel", "IC_Letra", "Check_Letra", "IC_mes", "Command1", "cb_agno", "IC_MES2",
                               "Command3", "MSFlexGrid1", "Command2", "pgbar", "cmd_salir"})
        EXPECT_NE(v.findChild<QWidget*>(nombre), nullptr) << nombre;
    common::SelectorCursoUi& s = *v.selector_curso;
    EXPECT_EQ(s.IC_Agno->count(), 21);
    EXPECT_EQ(s.IC_Agno->itemText(0), "2005");
    EXPECT_EQ(s.IC_Agno->currentText(), "2025");
    EXPECT_EQ(s.IC_Ensenanza->currentText(), "Básica");
    EXPECT_EQ(s.IC_Nivel->currentText(), "3");
    EXPECT_EQ(s.IC_Letra->currentText(), "A");
    // Hidden yet checked: the box still has a say in whether letters are loaded, as
    // LetraDesmarcadaParaSiempre shows.
    EXPECT_FALSE(s.Check_Letra->isVisible());
    EXPECT_TRUE(s.Check_Letra->isChecked());
    EXPECT_EQ(v.IC_mes->count(), 10);
    EXPECT_EQ(v.IC_mes->currentText(), "");
    EXPECT_EQ(v.cb_agno->count(), 2);
    EXPECT_EQ(v.cb_agno->itemText(1), "2026");
    EXPECT_EQ(v.cb_agno->currentText(), "2025");
    EXPECT_TRUE(v.Option1->isChecked());
    // isVisible is true only once the parent window is shown too, which abre() has done.
    EXPECT_TRUE(v.Frame1->isVisible());
    EXPECT_FALSE(v.Frame4->isVisible());

    dialogs.expectMessageExact("Primero debe seleccionar un mes");
    v.Command1->click();
    dialogs.verify();

    eligeMes(v.IC_mes, "ABRIL");
    v.Command1->click();
    dialogs.verify();
    const platform::FlexGrid& g = *v.MSFlexGrid1;
    // One heading row plus the two guardians. The assertion is fatal because the checks below
    // index rows 1 and 2.
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(fila(g, 0), (QStringList{"Nº", "Año", "Establecimiento", "Curso", "Apoderado", "RUT Apoderado", "Dirección",
                                       "Teléfono", "Teléfono Empresa", "Celular", "Teléfono Adicional 1",
                                       "Teléfono Adicional 2", "Alumno", "RUN Alumno", "Fecha Vencimiento",
                                       "Deuda del Mes"}))
        << "headings the user reads, not the query's names";
    EXPECT_EQ(g.textMatrix(1, 4), "ARAYA PEREZ ANA");
    EXPECT_EQ(g.textMatrix(2, 4), "BRAVO PEREZ ANA");
    EXPECT_EQ(g.textMatrix(2, 15), "45.000");
    test::GuardaCaptura(v, "cuotas_vencidas");

    // Set before the click, so the export goes to the temporary folder, which is deleted with the
    // fixture.
    v.rutaExportacion = carpeta.filePath("vencidas.xlsx");
    v.Command2->click();
    dialogs.verify();
    // Cells are keyed by row and column from 1. Grid row 0 becomes sheet row 1, while the grid's
    // column 0 (Nº) is not exported, so column numbers match: grid column 15, the debt, is sheet
    // column 15, and column 16 must not exist.
    const auto celdas = test::LeeHojaXlsx(v.rutaExportacion);
    EXPECT_EQ(celdas.at({1, 1}).valor, "Año");
    EXPECT_EQ(celdas.at({1, 5}).valor, "RUT Apoderado") << "the workbook takes the grid's headings";
    EXPECT_TRUE(celdas.at({1, 1}).negrita);
    EXPECT_EQ(celdas.at({1, 1}).tamano, 12);
    EXPECT_EQ(celdas.at({1, 15}).borde, "FF0000");
    EXPECT_EQ(celdas.count({1, 16}), 0u);
    EXPECT_EQ(celdas.at({2, 1}).tipo, "n");
    EXPECT_EQ(celdas.at({2, 15}).tipo, "n");
    EXPECT_EQ(celdas.at({2, 15}).valor, "45000") << "the amount the grid shows grouped is a number";
    EXPECT_EQ(celdas.at({2, 15}).formato, "#,##0");
    EXPECT_EQ(celdas.at({2, 7}).valor, "221234567");
    EXPECT_NE(celdas.at({2, 7}).tipo, "n") << "a phone stays text";
    // A value that begins with an equals sign has to be stored as text, otherwise a spreadsheet
    // would show 2 instead of what was recorded.
    EXPECT_EQ(celdas.at({2, 8}).valor, "=1+1");
    EXPECT_FALSE(celdas.at({2, 8}).formula);
    EXPECT_EQ(celdas.at({2, 14}).formato, "dd/mm/yyyy");
    // One step for each exported debtor row.
    EXPECT_EQ(v.pgbar->value(), 2);

    // A typed month compares exactly; the enrolment fee is never listed.
    for (const char* mes : {"marzo", "FEBRERO"}) {
        dialogs.expectMessageExact("Esta mensualidad aún no ha vencido");
        eligeMes(v.IC_mes, mes);
        v.Command1->click();
        dialogs.verify();
        EXPECT_EQ(g.rows(), 2);
        // An empty result shrinks the grid to two columns, against the 16 of a listing.
        EXPECT_EQ(g.cols(), 2);
    }
    // Picking a month empties the grid.
    eligeMes(v.IC_mes, "MARZO");
    v.Command1->click();
    // In 2025 just 10000002-4 owes March, and that student has one guardian.
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, 13), "10000002-4");
    eligeMes(v.IC_mes, "ABRIL");
    EXPECT_EQ(g.rows(), 2);
    // The row count alone proves nothing here, since the March list also had two rows; the blank
    // cell shows that the grid was emptied.
    EXPECT_EQ(g.textMatrix(1, 1), "");
}

// "Todos" reads the year of its own list, whatever the course picker shows; the other year is typed.
TEST_F(FormCuotasVencidasTest, TodosConSuAnno)
{
    Form_cuotas_vencidas& v = abre();
    v.Option2->click();
    EXPECT_FALSE(v.Frame1->isVisible());
    EXPECT_TRUE(v.Frame4->isVisible());
    // Moves the course picker to 2024 while cb_agno stays at 2025. The 2025 in the first row shows
    // which of the two was read.
    v.selector_curso->IC_Agno_Click(v.selector_curso->IC_Agno->findText("2024"));
    eligeMes(v.IC_MES2, "ABRIL");
    v.Command3->click();
    dialogs.verify();
    ASSERT_EQ(v.MSFlexGrid1->rows(), 3);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 1), "2025");

    // 2024 is not among the two years on offer, so it has to be typed; the spaces around it must
    // not change the result.
    v.cb_agno->setEditText(" 2024 ");
    v.Command3->click();
    ASSERT_EQ(v.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 3), "2 C BASICO");
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 15), "20.000");
    test::GuardaCaptura(v, "cuotas_vencidas_todos");
    v.Option1->click();
    EXPECT_TRUE(v.Frame1->isVisible());
    EXPECT_EQ(v.MSFlexGrid1->rows(), 2) << "switching keeps the grid";
}

// A guardian whose commune is not a known one is left out of the list, as always, but no longer
// without a word: how many, why and who, with the list or in place of "not due yet".
TEST_F(FormCuotasVencidasTest, LosDeudoresSinComunaSeNombran)
{
    // The student's other guardian, ARAYA, keeps a valid commune, so the same debt is both listed
    // and reported as left out.
    cn.execute("UPDATE apoderados SET comuna_apo = '99999' WHERE rut_apo = '22222222-2'");
    Form_cuotas_vencidas& v = abre();
    eligeMes(v.IC_mes, "ABRIL");
    dialogs.expectMessage("1 apoderado con cuotas vencidas del mes (1 alumno) no aparece en la lista porque su ficha no "
                          "tiene una comuna registrada");
    v.Command1->click();
    dialogs.verify();
    // The expectation above matches part of the text; the RUT and name come later in the same
    // message.
    EXPECT_TRUE(dialogs.messages().back().text.contains("22222222-2 BRAVO PEREZ ANA"));
    ASSERT_EQ(v.MSFlexGrid1->rows(), 2) << "Araya is listed";
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 4), "ARAYA PEREZ ANA");

    // Nobody else owes March's detail: the list is empty, and the message says why.
    cn.execute("UPDATE apoderados SET comuna_apo = '99999'");
    eligeMes(v.IC_mes, "MARZO");
    dialogs.expectMessage("No hay cuotas vencidas que listar. 1 apoderado");
    v.Command1->click();
    dialogs.verify();
    EXPECT_EQ(v.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(1, 1), "");
}

// A grade without course rows clears "Letra" for good: a new year keeps the letters as they were
// (empty), so a listing by course finds nothing; a click on a grade reloads them. A year without
// enrolments is named.
TEST_F(FormCuotasVencidasTest, LetraDesmarcadaParaSiempre)
{
    Form_cuotas_vencidas& v = abre();
    common::SelectorCursoUi& s = *v.selector_curso;
    s.IC_Nivel_Click(s.IC_Nivel->findText("5"));
    EXPECT_FALSE(s.Check_Letra->isChecked());
    EXPECT_FALSE(s.IC_Letra->isEnabled());
    EXPECT_EQ(s.IC_Letra->count(), 0);
    // Choosing the year again returns to grade 3, which does have a course A, yet the letters stay
    // empty because the box is still unchecked.
    s.IC_Agno_Click(s.IC_Agno->findText("2025"));
    EXPECT_EQ(s.IC_Nivel->currentText(), "3");
    EXPECT_EQ(s.IC_Letra->count(), 0);
    eligeMes(v.IC_mes, "ABRIL");
    dialogs.expectMessageExact("Esta mensualidad aún no ha vencido");
    v.Command1->click();
    dialogs.verify();
    s.IC_Nivel_Click(s.IC_Nivel->findText("3"));
    EXPECT_EQ(s.IC_Letra->currentText(), "A");
    // The month is still ABRIL from before, so reloading the letters is enough to get both
    // guardians back.
    v.Command1->click();
    EXPECT_EQ(v.MSFlexGrid1->rows(), 3);

    s.IC_Agno_Click(s.IC_Agno->findText("2010"));
    dialogs.expectMessageExact("La lista de Enseñanza está vacía para el año 2010: no hay curso que listar.");
    v.Command1->click();
    dialogs.verify();
    // The three rows of the previous listing must not survive the refusal.
    EXPECT_EQ(v.MSFlexGrid1->rows(), 2);
}

// With the finance access off, the registry is expected to show the refusal and return null for
// both windows. Each attempt uses up one queued message.
TEST_F(FormCuotasVencidasTest, SoloParaQuienAlcanzaSuMenu)
{
    auto& s = common::loginState();
    s.CargoUsuario = QStringLiteral("#CAJ#");
    s.AccesoFinanzas = false;
    // Uses its own registry because abre() needs a window to come back.
    test::RegistroVentanas registro;
    registraVentanasCobranza(registro);
    dialogs.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
    EXPECT_EQ(registro.crea("Form_cuotas_vencidas"), nullptr);
    dialogs.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
    EXPECT_EQ(registro.crea("Form_comportamiento_deuda"), nullptr);
    dialogs.verify();
}

}  // namespace
