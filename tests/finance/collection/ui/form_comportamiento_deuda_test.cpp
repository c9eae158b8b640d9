/*
 * Drives the debt-behaviour window through its buttons on a test database and checks the grid, the
 * button states and the exported workbook. SetUp plants one guardian with two students and sets
 * the global connection before abre creates the window through the registry. The listing buttons
 * fill MSFlexGrid1 and the export button writes what that grid holds to rutaExportacion, so each
 * sheet is compared with the listing made before it. Sheet rows count from 1 and grid rows from 0
 * while columns keep their number: grid cell (1, 17) is sheet cell {2, 17}.
 */
#include "finance/collection/ui/form_comportamiento_deuda.h"

#include "common/conexion.h"
#include "common/reloj.h"
#include "finance/collection/deuda_alumnos_fixture.h"
#include "finance/collection/ui/ventanas_cobranza.h"
#include "platform/database_trace.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/xlsx_lectura.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// 10 May 2025: ARAYA's two students owe March and April; 10000002-4 has no earlier years.
class FormComportamientoDeudaTest : public test::DeudaAlumnosTest {
protected:
    void SetUp() override
    {
        DeudaAlumnosTest::SetUp();
        common::loginState().CargoUsuario = QStringLiteral("#ADM#");
        common::ConexionBD = db.shared();
        apoderado("11111111-1", "ARAYA");
        for (const char* run : {"10000001-6", "10000002-4"}) {
            alumno(run, "11111111-1", 2025);
            cuota(run, 2025, 3, 20000, QDate(2025, 3, 5));
            cuota(run, 2025, 4, 20000, QDate(2025, 4, 5));
        }
        alumno("10000001-6", "11111111-1", 2024);
        cuota("10000001-6", 2024, 3, 30000, QDate(2024, 3, 5));
    }
    void TearDown() override
    {
        // The window goes first, while the global connection it was opened under still exists;
        // then the global is emptied so that no later test finds this one's database.
        ventana_.reset();
        common::ConexionBD.reset();
        DeudaAlumnosTest::TearDown();
    }
    Form_comportamiento_deuda& abre()
    {
        test::RegistroVentanas registro;
        registraVentanasCobranza(registro);
        ventana_.reset(dynamic_cast<Form_comportamiento_deuda*>(registro.crea("Form_comportamiento_deuda").release()));
        EXPECT_NE(ventana_, nullptr);
        // Qt counts a child as visible only once its parent window is shown, so without this the
        // checks on Frame2 would read false even during a listing.
        ventana_->show();
        return *ventana_;
    }

    common::RelojFijo reloj_{QDate(2025, 5, 10)};
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
    std::unique_ptr<Form_comportamiento_deuda> ventana_;
};

TEST_F(FormComportamientoDeudaTest, ListasYExportacion)
{
    Form_comportamiento_deuda& v = abre();
    EXPECT_EQ(v.windowTitle(), "Comportamiento deuda");
    EXPECT_EQ(v.Frame1->title(), "Listado de alumnos");
    EXPECT_EQ(v.Command1->text(), "Listar por alumnos");
    EXPECT_EQ(v.Command3->text(), "Listar por apoderados");
    EXPECT_EQ(v.Frame2->title(), "Frame2");
    EXPECT_EQ(v.Label2->text(), "En proceso");
    EXPECT_EQ(v.Command2->text(), "Exportar Excel");
    EXPECT_EQ(v.cmd_salir->text(), "Salir");
    EXPECT_FALSE(v.Frame2->isVisible());

    // An export before any listing: the grid's empty cells and the red frame.
    v.rutaExportacion = carpeta.filePath("vacia.xlsx");
    v.Command2->click();
    for (const auto& [donde, celda] : test::LeeHojaXlsx(v.rutaExportacion))
        EXPECT_EQ(celda.valor, "") << donde.first << "," << donde.second;

    // While the list runs its buttons are off and "En proceso" shows.
    int vistas = 0;
    // The observer runs inside the click, at each SQL statement, when the busy state can be seen.
    // It is cleared right after the click: it refers to locals of this test, and a statement run
    // later with the buttons enabled would fail its checks.
    platform::setTraceObserver([&](const platform::TraceEvent& e) {
        if (e.kind != platform::TraceEvent::Kind::Statement)
            return;
        ++vistas;
        EXPECT_FALSE(v.Command1->isEnabled());
        EXPECT_FALSE(v.Command3->isEnabled());
        EXPECT_FALSE(v.Command2->isEnabled());
        EXPECT_TRUE(v.Frame2->isVisible());
    });
    v.Command1->click();
    platform::setTraceObserver({});
    // Without this count the checks in the observer could pass by never running.
    EXPECT_GT(vistas, 10);
    dialogs.verify();
    EXPECT_TRUE(v.Command1->isEnabled());
    EXPECT_FALSE(v.Frame2->isVisible());
    const platform::FlexGrid& g = *v.MSFlexGrid1;
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(g.cols(), 29);
    EXPECT_EQ(g.textMatrix(0, 1), "Año");
    EXPECT_EQ(g.textMatrix(0, 28), "Matriculado 2026");
    EXPECT_EQ(g.textMatrix(1, 14), "10000001-6");
    // 10000001-6 has one fee of 30.000 in 2024; 10000002-4 has none, so the same column reads Null
    // and the student is marked as new.
    EXPECT_EQ(g.textMatrix(1, 17), "30.000");
    EXPECT_EQ(g.textMatrix(2, 17), "Null");
    EXPECT_EQ(g.textMatrix(2, 25), "NUEVO");
    test::GuardaCaptura(v, "comportamiento_deuda");

    v.rutaExportacion = carpeta.filePath("alumnos.xlsx");
    v.Command2->click();
    dialogs.verify();
    auto celdas = test::LeeHojaXlsx(v.rutaExportacion);
    EXPECT_EQ(celdas.at({1, 1}).valor, "Año");
    EXPECT_TRUE(celdas.at({1, 28}).negrita);
    EXPECT_EQ(celdas.at({1, 28}).tamano, 12);
    EXPECT_EQ(celdas.at({1, 24}).borde, "FF0000");
    EXPECT_EQ(celdas.at({1, 25}).borde, "");
    EXPECT_EQ(celdas.at({2, 15}).tipo, "n");
    // Two fees of 20000 make 40000, written as a number without a thousands point.
    EXPECT_EQ(celdas.at({2, 15}).valor, "40000");
    EXPECT_NE(celdas.at({2, 7}).tipo, "n") << "a phone stays text";
    EXPECT_EQ(celdas.at({2, 8}).valor, "=1+1");
    // A text that begins with an equals sign must stay text; as a formula the sheet would show 2.
    EXPECT_FALSE(celdas.at({2, 8}).formula);
    EXPECT_TRUE(celdas.count({3, 17}) == 0 || celdas.at({3, 17}).valor.isEmpty()) << "Null goes in as an empty cell";
    EXPECT_EQ(v.pgbar->value(), 2);

    v.Command3->click();
    ASSERT_EQ(g.rows(), 2);
    ASSERT_EQ(g.cols(), 25);
    // Two students with two fees of 20000 each: 80.000 over 4 fees. The 30000 of 2024 is not in
    // this sum.
    EXPECT_EQ(g.textMatrix(1, 12), "80.000");
    EXPECT_EQ(g.textMatrix(1, 13), "4");

    // Nobody qualifies any more: the guardian list stays on screen.
    cn.execute("DELETE FROM fnza_detalle_mensualidad WHERE agno = 2025");
    // The 2024 fee is still in the table, but alone it does not put its student on the list.
    v.Command1->click();
    dialogs.verify();
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, 12), "80.000");
}

// The campus in UF without the day's value: told, nothing listed, the earlier rows kept.
TEST_F(FormComportamientoDeudaTest, SinValorUF)
{
    Form_comportamiento_deuda& v = abre();
    v.Command3->click();
    ASSERT_EQ(v.MSFlexGrid1->rows(), 2);
    // The setting changes with the window already open, and the next click goes by it. Two rows
    // afterwards are still the guardian list; the two students would have made three.
    ajuste("CODVQ", "QRA001");
    dialogs.expectMessageExact("No hay valor de la UF para el día 10/05/2025: ingréselo antes de listar el "
                               "comportamiento de deuda.");
    v.Command1->click();
    dialogs.verify();
    EXPECT_EQ(v.MSFlexGrid1->rows(), 2);
    EXPECT_TRUE(v.Command1->isEnabled());
}

// At the campus in UF the UF sums reach the workbook as numbers with their decimals, the pesos as
// whole numbers, the RUTs as text.
TEST_F(FormComportamientoDeudaTest, SumasEnUFComoNumerosEnLaPlanilla)
{
    ajuste("CODVQ", "QRA001");
    cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES ('2025-05-10', 38000.50)");
    cn.execute("UPDATE fnza_detalle_mensualidad SET monto_tot_cuota_UF = 0.4412");
    Form_comportamiento_deuda& v = abre();
    v.Command1->click();
    dialogs.verify();
    const platform::FlexGrid& g = *v.MSFlexGrid1;
    ASSERT_EQ(g.cols(), 31);
    ASSERT_EQ(g.textMatrix(0, 16), "Deuda 2025 UF");
    // Two 2025 fees of 0.4412 UF give 0.8824; the single 2024 fee stays 0.4412.
    EXPECT_EQ(g.textMatrix(1, 16), "0.8824");
    EXPECT_EQ(g.textMatrix(0, 19), "Deuda 2024 UF");
    EXPECT_EQ(g.textMatrix(1, 19), "0.4412");

    v.rutaExportacion = carpeta.filePath("uf.xlsx");
    v.Command2->click();
    dialogs.verify();
    const auto celdas = test::LeeHojaXlsx(v.rutaExportacion);
    EXPECT_EQ(celdas.at({2, 16}).tipo, "n");
    EXPECT_DOUBLE_EQ(celdas.at({2, 16}).valor.toDouble(), 0.8824);
    EXPECT_EQ(celdas.at({2, 15}).tipo, "n");
    // 0.8824 x 38000.50 = 33531.64, rounded to whole pesos.
    EXPECT_EQ(celdas.at({2, 15}).valor, "33532") << "0.8824 UF at 38,000.50";
    EXPECT_EQ(celdas.at({2, 19}).tipo, "n");
    EXPECT_NE(celdas.at({2, 5}).tipo, "n");
    EXPECT_EQ(celdas.at({1, 24}).borde, "FF0000");
}

}  // namespace
