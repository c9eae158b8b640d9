/*
 * Exercises the search window that lists why a student is blocked, from a typed RUT to the grid
 * and its Excel export. The fixture fills a campus database and a shared one, points the
 * process-wide login state and connection at the campus, and puts them back afterwards. A test
 * opens the window through the window registry, types a RUT with key events and clicks the search
 * button. It then compares whole grid rows, and reads the exported workbook back from a temporary
 * folder. Dialogs are scripted, so an expected message has to be queued before the click that
 * raises it.
 */
#include "finance/collection/ui/form_deuda_bloqueos.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "common/system_folder.h"
#include "finance/collection/ui/ventanas_cobranza.h"
#include "platform/ui/grid.h"
#include "platform/workbook_reader.h"
#include "students/comunes_prueba.h"
#include "testkit/capturas.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/xlsx_lectura.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// A student (10000001-6) whose 2015 guardian owes two earlier years, one of them through a brother,
// who is on the network's debtor list, blacklisted on two campuses, a repeater and conditional in
// 2016; and a student (20000001-3) found on a shared list only.
class FormDeudaBloqueos : public ::testing::Test {
protected:
    // guardado_ is the first member declared, so it copies the process-wide state before the body
    // overwrites it; the destructor depends on that copy.
    FormDeudaBloqueos() : guardado_(common::loginState())
    {
        common::LoginState& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = QStringLiteral("COBRANZA");
        s.ServidorBD = db.account().server;
        s.NombreBD = s.BaseDatosConectada = db.name();
        // The window reads this global rather than receiving a connection, so it has to be set
        // before abre() is called.
        common::ConexionBD = db.shared();

        auto& cn = db.connection();
        cn.execute("INSERT INTO apoderados (rut_apo) VALUES ('15000001-7')");
        cn.execute("INSERT INTO postulantes (ci_alu) VALUES ('10000001-6'), ('10000002-4')");
        // The guardian is linked to the student in 2013 and 2015 and to the brother in 2014. That
        // second link is the only path from the searched student to the brother's debt.
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('10000001-6', '15000001-7', 2013), "
                   "('10000001-6', '15000001-7', 2015), ('10000002-4', '15000001-7', 2014)");
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, activo_alu) VALUES ('10000001-6', 2013, 'SI'), "
                   "('10000002-4', 2014, 'SI')");
        // The grid shows what is left to pay: 90000 - 30000 gives 60.000 for 2013, and 1350000 - 0
        // gives 1.350.000 for 2014.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_total, monto_tot_cuota, "
                   "monto_abono) VALUES ('10000001-6', 'esco', 4, 2013, 90000, 90000, 30000), "
                   "('10000002-4', 'esco', 5, 2014, 1350000, 1350000, 0)");
        cn.execute("INSERT INTO fnza_repitentes (ci_alu, agno) VALUES ('10000001-6', 2016)");
        // The NULL condition is deliberate: it produces the text "Null" in the last grid row,
        // which the export must turn into an empty cell.
        cn.execute("INSERT INTO fnza_bloqueados_condicionales (rut, agno, condicional, caducidad) VALUES "
                   "('10000001-6', 2016, NULL, '')");
        auto& sc = comunes_->connection();
        sc.execute("INSERT INTO colegios (colegio, nombre) VALUES ('QRA001', 'COLEGIO ARDESSA BRISAL'), "
                   "('QRG001', 'COLEGIO GALVARINO SUR PONIENTE DE LA CORDILLERA')");
        // This table holds the campus by name, while the blacklist below holds its code. The grid
        // shows names for both, so the blacklist rows also need the colegios rows above.
        sc.execute("INSERT INTO alumnos_deudores (ci_alu, colegio) VALUES ('10000001-6', 'COLEGIO ARDESSA BRISAL'), "
                   "('20000001-3', 'COLEGIO ARDESSA BRISAL')");
        sc.execute("INSERT INTO fnza_lista_negra_alumnos (ci_alu, colegio, motivo, bloqueado) VALUES "
                   "('10000001-6', 'QRA001', 'Deuda 2014', 1), ('10000001-6', 'QRG001', 'Cheque protestado', 1)");
    }
    // The body runs before the members are destroyed, so the global connection is dropped while
    // the test database still exists.
    ~FormDeudaBloqueos() override
    {
        common::ConexionBD.reset();
        common::loginState() = guardado_;
    }

    // Creating the window by its registered name covers the registration too. release() hands the
    // window to ventana_, which outlives the local registry and is destroyed before the databases,
    // being declared last.
    Form_deuda_bloqueos& abre()
    {
        test::RegistroVentanas registro;
        registraVentanasCobranza(registro);
        ventana_.reset(dynamic_cast<Form_deuda_bloqueos*>(registro.crea("Form_deuda_bloqueos").release()));
        EXPECT_NE(ventana_, nullptr);
        ventana_->show();
        return *ventana_;
    }
    // Key events go through the box's own input handling, which setText would bypass. An empty rut
    // sends no key and leaves the cleared box empty.
    void busca(Form_deuda_bloqueos& v, const QString& rut)
    {
        v.txt_ci_alu->setFocus();
        v.txt_ci_alu->clear();
        QTest::keyClicks(v.txt_ci_alu, rut);
        v.Command1->click();
    }
    // Returns the texts of row r across the grid's columns, so one comparison covers the row and a
    // wrong column count fails as well.
    static QStringList fila(const platform::FlexGrid& g, int r)
    {
        QStringList t;
        for (int c = 0; c < g.cols(); ++c)
            t << g.textMatrix(r, c);
        return t;
    }

    common::LoginState guardado_;
    test::SystemFolder sistema_;
    test::TestDatabase db;
    std::unique_ptr<test::TestDatabase> comunes_ = test::CreaComunesPrueba();
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
    std::unique_ptr<Form_deuda_bloqueos> ventana_;
};

TEST_F(FormDeudaBloqueos, MuestraCadaMotivoEnUnaFilaYLoExporta)
{
    Form_deuda_bloqueos& v = abre();
    EXPECT_EQ(v.windowTitle(), "Deuda bloqueos");
    EXPECT_EQ(v.Frame1->title(), "Listado de alumnos");
    EXPECT_EQ(v.Frame3->title(), "Ingrese rut alumno");
    EXPECT_EQ(v.Label3->text(), "Rut.");
    EXPECT_EQ(v.Command1->text(), "Mostrar deuda");
    EXPECT_EQ(v.Label2->text(), "En proceso");
    EXPECT_EQ(v.Command2->text(), "Exportar Excel");
    EXPECT_EQ(v.cmd_salir->text(), "Salir");
    for (const char* nombre : {"Frame1", "Frame2", "Frame3", "Label2", "Label3", "txt_ci_alu", "Command1",
                               "MSFlexGrid1", "Command2", "cmd_salir", "pgbar"})
        EXPECT_NE(v.findChild<QWidget*>(nombre), nullptr) << nombre;
    EXPECT_FALSE(v.Frame2->isVisible());

    // Typed with dots, read as stored.
    busca(v, "10.000.001-6");
    dialogs.verify();
    const platform::FlexGrid& g = *v.MSFlexGrid1;
    // One heading and eight reasons: the student's own debt, two debts of the guardian, one shared
    // debtor entry, two blacklist entries, the repeated year and the conditional.
    ASSERT_EQ(g.rows(), 9);
    ASSERT_EQ(g.cols(), 7);
    EXPECT_EQ(fila(g, 0), (QStringList{"Nº", "Año", "RUN Alumno", "RUT Apoderado", "Deuda", "Colegio", "Observación"}));
    EXPECT_EQ(fila(g, 1), (QStringList{"1", "2013", "10000001-6", "15000001-7", "60.000", "", "Deuda del alumno"}));
    // The 2013 debt appears twice on purpose, once as the student's and once as the guardian's.
    EXPECT_EQ(fila(g, 2), (QStringList{"2", "2013", "10000001-6", "15000001-7", "60.000", "", "Deuda del apoderado"}));
    EXPECT_EQ(fila(g, 3), (QStringList{"3", "2014", "10000002-4", "15000001-7", "1.350.000", "", "Deuda del apoderado"}));
    EXPECT_EQ(fila(g, 4),
              (QStringList{"4", "", "10000001-6", "", "", "COLEGIO ARDESSA BRISAL", "Colegio de la deuda por alumno"}));
    EXPECT_EQ(fila(g, 5), (QStringList{"5", "", "10000001-6", "", "", "COLEGIO ARDESSA BRISAL", "Deuda 2014"}));
    EXPECT_EQ(fila(g, 6), (QStringList{"6", "", "10000001-6", "", "", "COLEGIO GALVARINO SUR PONIENTE DE LA CORDILLERA",
                                       "Cheque protestado"}));
    EXPECT_EQ(fila(g, 7), (QStringList{"7", "2016", "10000001-6", "", "", "", "Repitente"}));
    EXPECT_EQ(fila(g, 8), (QStringList{"8", "2016", "10000001-6", "", "", "", "Null"}));
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.colWidth(5), 2500);
    EXPECT_EQ(g.colWidth(6), 5000);
    EXPECT_FALSE(v.Frame2->isVisible());
    test::GuardaCaptura(v, "deuda_bloqueos");

    // The columns are as wide as the first reason's texts: the brother's wider debt, listed later,
    // changes no width.
    Form_deuda_bloqueos sola;
    db.connection().execute("DELETE FROM fnza_detalle_mensualidad WHERE run_alu = '10000002-4'");
    // This second window runs the same search without the brother's 1.350.000, while g still
    // belongs to the first window and keeps its widths for comparison.
    busca(sola, "10000001-6");
    for (int c = 0; c <= 4; ++c)
        EXPECT_EQ(sola.MSFlexGrid1->colWidth(c), g.colWidth(c)) << c;

    // The export leaves "Nº" out and "Null" empty; numbers are numbers; A1:X1 framed in red.
    v.rutaExportacion = carpeta.filePath("bloqueos.xlsx");
    v.Command2->click();
    dialogs.verify();
    const auto hoja = platform::readSheet(v.rutaExportacion, QString());
    ASSERT_TRUE(hoja.has_value());
    // Sheet cells count from 1 and the "Nº" column is dropped, so grid cell (r, c) lands in sheet
    // cell (r + 1, c). The debt at grid (1, 4) is read at (2, 4), and the "Null" at grid (8, 6) at
    // (9, 6).
    EXPECT_EQ(hoja->lastRow(), 9);
    EXPECT_EQ(hoja->cell(1, 1).text, "Año");
    EXPECT_EQ(hoja->cell(1, 6).text, "Observación");
    EXPECT_EQ(hoja->cell(2, 1).kind, platform::SheetCell::Kind::Number);
    EXPECT_EQ(hoja->cell(2, 4).text, "60000");
    EXPECT_EQ(hoja->cell(2, 4).kind, platform::SheetCell::Kind::Number) << "the debt the grid groups is a number";
    EXPECT_EQ(hoja->cell(2, 2).text, "10000001-6");
    EXPECT_EQ(hoja->cell(7, 5).text, "COLEGIO GALVARINO SUR PONIENTE DE LA CORDILLERA");
    EXPECT_TRUE(hoja->cell(9, 6).isEmpty()) << "Null goes in as an empty cell";
    EXPECT_EQ(v.pgbar->value(), 8);
    const auto celdas = test::LeeHojaXlsx(v.rutaExportacion);
    EXPECT_TRUE(celdas.at({1, 1}).negrita);
    EXPECT_EQ(celdas.at({1, 1}).tamano, 12);
    // Column 24 is X, the last framed one. Column 25 must have no entry at all, which shows that
    // the frame stops there.
    EXPECT_EQ(celdas.at({1, 24}).borde, "FF0000");
    EXPECT_EQ(celdas.count({1, 25}), 0u);

    // A student found on a shared list only: the later reasons' headings.
    busca(v, "20000001-3");
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(fila(g, 0), (QStringList{"Nº", "Año", "RUN Alumno", "RUT Apoderado", "Deuda", "Colegio", "Observación"}));

    v.cmd_salir->click();
    EXPECT_FALSE(v.isVisible());
}

// A wrong check digit or nothing typed: "Rut invalido", nothing looked up, the box ready for the
// correction. A RUT with no reason: the grid cleared, no message; its export the red frame only.
TEST_F(FormDeudaBloqueos, RutInvalidoYAlumnoSinMotivos)
{
    Form_deuda_bloqueos& v = abre();
    busca(v, "10000001-6");
    ASSERT_EQ(v.MSFlexGrid1->rows(), 9);
    // The check digit is modulo 11: for 10000001 the weighted sum is 1 x 2 + 1 x 3 = 5, and 11 - 5
    // = 6, so the ending -5 is refused. The empty text and the lone hyphen take the same path.
    for (const char* tecleado : {"10000001-5", "", "-"}) {
        SCOPED_TRACE(tecleado);
        dialogs.expectMessageExact("Rut invalido");
        busca(v, tecleado);
        dialogs.verify();
        EXPECT_EQ(v.MSFlexGrid1->rows(), 9) << "the last list stays";
    }

    // This RUT is well formed, so the search does run. It ends with a message naming the RUT, and
    // the nine earlier rows give way to a blank grid of two by two.
    dialogs.expectMessageExact("No se encontraron motivos de bloqueo para el alumno 22222222-2.");
    busca(v, "22222222-2");
    dialogs.verify();
    EXPECT_EQ(v.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(v.MSFlexGrid1->cols(), 2);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(0, 1), "");
    v.rutaExportacion = carpeta.filePath("vacia.xlsx");
    v.Command2->click();
    const auto celdas = test::LeeHojaXlsx(v.rutaExportacion);
    for (int c = 1; c <= 24; ++c) {
        EXPECT_EQ(celdas.at({1, c}).borde, "FF0000") << c;
        EXPECT_EQ(celdas.at({1, c}).valor, "") << c;
    }
    // Walks every cell the file holds, so a stray value or format below the first row fails the
    // test.
    for (const auto& [donde, celda] : celdas)
        EXPECT_EQ(donde.first, 1) << "row " << donde.first << " holds " << celda.valor.toStdString();
}

// The shared server out of reach: the campus's reasons found before stay, and the message names the
// server and the database and what was not looked up.
TEST_F(FormDeudaBloqueos, SinServidorCompartidoQuedanLosMotivosDelColegio)
{
    Form_deuda_bloqueos& v = abre();
    // The setting is changed after the window is open and still takes effect, so the shared
    // database's name must be read no earlier than the search.
    common::EscribeIni("KALMEO.INI", "Comunes", "Base de Datos", "comunes_apagada");
    dialogs.expectMessage(QStringLiteral("No se pudo conectar con la base de datos compartida comunes_apagada del "
                                         "servidor %1.\nNo se buscaron: alumnos deudores de la red")
                              .arg(db.account().server));
    busca(v, "10000001-6");
    dialogs.verify();
    // The heading, the student's own debt and the guardian's two debts: the reasons that come from
    // the campus database alone.
    ASSERT_EQ(v.MSFlexGrid1->rows(), 4);
    EXPECT_EQ(v.MSFlexGrid1->textMatrix(3, 6), "Deuda del apoderado");
    EXPECT_EQ(v.MSFlexGrid1->colWidth(6), 5000);
    EXPECT_FALSE(v.Frame2->isVisible());
    // The failed attempt must leave no connection object behind in the global.
    EXPECT_FALSE(common::ConexionComunes);
}

}  // namespace
