/*
 * Drives the window that records precautionary measures for a student, its export to a workbook
 * and the separate listing window. A test first picks the student, then opens a new entry, fills
 * it and saves, after which the grid shows that student's measures. Editing and deleting start
 * from the selected grid row. Two students share the same full name, so what ties a measure to its
 * student has to be the RUT and not the text on screen. Results are read both from the grid and
 * from the table, since the grid hides the id and shows nulls as text.
 */
#include "attendance/registro_fixture.h"
#include "attendance/ui/form_listado_medidas_cautelares.h"
#include "attendance/ui/form_medidas_cautelares.h"
#include "attendance/ui/medidas_comunes.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/xlsx_lectura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo::attendance;
using kalmeo::test::LeeHojaXlsx;
using kalmeo::test::ScriptedDialogs;

namespace {

// The window is a member shared by the helpers and the test body, so the helpers act on the same
// window the test inspects.
class MedidasVentanaTest : public kalmeo::test::RegistroTest {
protected:
    MedidasVentanaTest()
    {
        // Namesakes: both "ALBA SOTO ANA MARÍA".
        alumno({.run = "1-9", .apePat = "ALBA", .numMat = 1});
        alumno({.run = "2-7", .apePat = "ALBA", .numMat = 2, .letCur = "B"});
        c.execute("INSERT INTO codigos__geograficos (cod_geo, region, comuna) VALUES "
                  "('13101', 'RM', 'SANTIAGO'), ('13110', 'RM', 'LA FLORIDA')");
        // Opened last, once the students and communes are in the database.
        w.abre();
    }

    // Searches by name and picks the entry whose stored RUT matches. The namesakes' names are
    // identical, so the visible text could not decide. If no entry matches, nothing is picked and
    // the caller's next checks fail.
    void eligeNombre(const QString& texto, const QString& rut)
    {
        w.alumno->txt_NombreCompleto->setText(texto);
        w.alumno->buscaNombre(texto);
        for (int i = 0; i < w.alumno->lst_Alumnos->count(); ++i)
            if (w.alumno->lst_Alumnos->item(i)->data(Qt::UserRole).toString() == rut) {
                w.alumno->lst_Alumnos->setCurrentRow(i);
                w.alumno->lst_Alumnos_DblClick(i);
            }
    }

    // Fills the entry but leaves the dates as the window proposes them and the end date box
    // untouched, so measures saved this way have no end date. The barred person is the same JUAN
    // PEREZ LOPEZ whatever RUN is given.
    void llenaMedida(const QString& run, const QString& observacion = "No acercarse")
    {
        w.txt_rut->setText(run);
        w.txt_ape_pat->setText("PEREZ");
        w.txt_ape_mat->setText("LOPEZ");
        w.txt_nombres->setText("JUAN");
        w.txt_direccion->setText("Calle 1");
        w.cb_comuna->setEditText("SANTIAGO");
        w.txt_tribunal->setText("Juzgado de Familia");
        w.txt_orden_por->setText("Jueza");
        w.txt_dias_hab->setText("30");
        w.txt_observacion->setPlainText(observacion);
    }

    // Members are built before the constructor body runs, so this window exists before the
    // students do. That is why opening it is a separate, later call.
    Form_medidas_cautelares w;
};

// Skips column 0, so position 0 of the result is grid column 1.
QStringList filaMedidas(const kalmeo::platform::FlexGrid& g, int fila)
{
    QStringList celdas;
    for (int col = 1; col < g.cols(); ++col)
        celdas << g.textMatrix(fila, col);
    return celdas;
}

TEST_F(MedidasVentanaTest, ANamesakesPickCarriesItsRutAndAChangeOrDeletionLeavesTheOtherStudentsRow)
{
    ScriptedDialogs dialogos;
    eligeNombre("ALBA", "2-7");
    EXPECT_EQ(w.alumno->txt_RutBusqueda->text(), "2-7");
    EXPECT_TRUE(w.alumno->txt_RutBusqueda->isReadOnly());
    w.btn_Ver_Click();
    // A student without measures leaves a grid of two rows and two columns. One measure also gives
    // two rows, so the column count is what tells the two states apart: 2 here, 12 once something
    // is listed.
    EXPECT_EQ(w.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.MSFlexGrid1->cols(), 2);

    w.cmd_nuevo_Click();
    llenaMedida("9-9");
    w.cmd_grabar_Click();
    EXPECT_TRUE(w.Frame_ingreso->isHidden());
    // The same person barred from the namesake too.
    FormularioMedida otra;
    otra.run_mc = "9-9", otra.ape_pat_mc = "PEREZ", otra.ape_mat_mc = "LOPEZ", otra.nombres_mc = "JUAN";
    otra.dir_mc = "Calle 1", otra.comuna = "SANTIAGO", otra.tribunal_mc = "Juzgado", otra.orden_por_mc = "Jueza";
    otra.dias_hab_mc = "10", otra.observacion_mc = "x", otra.fecha_inicio_mc = QDate(2026, 1, 5);
    // Saved without the window, with 0 as the id of a new measure. A result that tests true would
    // mean a refusal.
    ASSERT_FALSE(GuardaMedida(ModoMedida::Grabar, 0, "1-9", otra, c));

    ASSERT_EQ(w.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.MSFlexGrid1->cols(), 12) << "the id stays out of the grid";
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(0, 1), "R.U.N.");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 2), "PEREZ LOPEZ JUAN");
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(1, 10), "Null") << "no end date was set";

    w.MSFlexGrid1->setRow(1);
    w.carga(ModoMedida::Editar);
    EXPECT_EQ(w.cmd_grabar->text(), "Editar");
    // A null end date loads as an unticked box, and saving it again must not turn it into a date.
    // The query below checks that with its IS NULL column.
    EXPECT_FALSE(w.chk_fin->isChecked());
    w.txt_tribunal->setText("Corte de Apelaciones");
    w.cmd_grabar_Click();
    const auto filas = [&] {
        QStringList v;
        for (auto rs = c.query("SELECT run_alu_mc, tribunal_mc, fecha_termino_mc IS NULL FROM medidas_cautelares "
                               "ORDER BY run_alu_mc");
             !rs.eof(); rs.moveNext())
            v << rs.field(0).toString() + " " + rs.field(1).toString() + " " + rs.field(2).toString();
        return v;
    };
    // Both rows name the same barred person, so an update keyed on that RUN would have changed the
    // tribunal in both. Only the row behind the selected measure may differ.
    EXPECT_EQ(filas(), (QStringList{"1-9 Juzgado 1", "2-7 Corte de Apelaciones 1"}));

    w.MSFlexGrid1->setRow(1);
    w.carga(ModoMedida::Eliminar);
    EXPECT_EQ(w.cmd_grabar->text(), "Eliminar");
    // While deleting, the fields are for reading only. They must be enabled again afterwards or
    // the next new entry could not be filled in.
    EXPECT_FALSE(w.txt_rut->isEnabled());
    w.cmd_grabar_Click();
    EXPECT_TRUE(w.txt_rut->isEnabled());
    EXPECT_EQ(filas(), QStringList{"1-9 Juzgado 1"});
    EXPECT_EQ(w.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.MSFlexGrid1->cols(), 2);

    // "Otro Alumno", then a measure with nobody chosen: refused, the frame stays.
    w.alumno->btnOtroAlumno->click();
    w.cmd_nuevo_Click();
    llenaMedida("8-8");
    dialogos.expectMessageExact(kMedidaSinAlumno);
    w.cmd_grabar_Click();
    EXPECT_FALSE(w.Frame_ingreso->isHidden());
    dialogos.verify();
}

TEST_F(MedidasVentanaTest, TheExportKeepsFormulaTextAsTextLeavesNullEmptyAndShowsNoId)
{
    ScriptedDialogs dialogos;
    eligeNombre("ALBA", "1-9");
    w.cmd_nuevo_Click();
    llenaMedida("9-9", "=1+1");
    w.cmd_grabar_Click();
    // Inserted directly with a commune code that is not in the commune table and with most columns
    // left out, to see that the measure is still listed.
    c.execute("INSERT INTO medidas_cautelares (run_mc, comuna_mc, run_alu_mc, observacion_mc) "
              "VALUES ('7-7', '99999', '1-9', 'x')");
    // The window knows nothing of the direct insert, so the list is asked for again before
    // exporting.
    w.btn_Ver_Click();
    ASSERT_EQ(w.MSFlexGrid1->rows(), 3);

    QTemporaryDir dir;
    const QString ruta = dir.filePath("medidas.xlsx");
    w.exporta(ruta);
    const auto hoja = LeeHojaXlsx(ruta);
    EXPECT_EQ(hoja.at({1, 1}).valor, "R.U.N.");
    EXPECT_TRUE(hoja.at({1, 1}).negrita);
    EXPECT_EQ(hoja.at({1, 1}).tamano, 12);
    // Column 11 is the last one exported. The comparison in capitals leaves the heading's letter
    // case open.
    EXPECT_EQ(hoja.at({1, 11}).valor.toUpper(), "PERMANENTE");
    EXPECT_FALSE(hoja.count({1, 12})) << "the id is not exported";
    // The observation is written as text: were it taken as a formula, the cell would show 2 and
    // the typed words would be lost.
    EXPECT_EQ(hoja.at({2, 9}).valor, "=1+1");
    EXPECT_FALSE(hoja.at({2, 9}).formula);
    EXPECT_EQ(hoja.at({3, 1}).valor, "7-7");
    EXPECT_FALSE(hoja.count({3, 4})) << "an unknown commune is an empty cell";
    dialogos.verify();
}

TEST_F(MedidasVentanaTest, TheListingShowsAMeasureWithoutACourseThatYearAndOneStudentsMeasures)
{
    ScriptedDialogs dialogos;
    eligeNombre("ALBA", "1-9");
    w.cmd_nuevo_Click();
    llenaMedida("9-9");
    w.cmd_grabar_Click();

    Form_listado_medidas_cautelares l;
    l.Command1_Click();
    ASSERT_EQ(l.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(l.MSFlexGrid1->cols(), 15);
    const QStringList fila = filaMedidas(*l.MSFlexGrid1, 1);
    // The third value is "Null" because no course is found for the student that year. The measure
    // has to stay in the listing all the same.
    EXPECT_EQ(fila.mid(0, 4), (QStringList{"1-9", "ALBA SOTO ANA MARÍA", "Null", "9-9"}));

    l.opt_alumno->click();
    // This student has no measures, so the listing made a moment ago for everybody must give way
    // to the empty two-column grid.
    l.Frame_alumno->txt_RutBusqueda->setText("2-7");
    l.btn_Ver_Click();
    EXPECT_EQ(l.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(l.MSFlexGrid1->cols(), 2);
    dialogos.verify();
}

}  // namespace
