/*
 * Drives the coupon book window through its widgets, found by object name, and checks the grids,
 * the messages and the stored states. The fixture points the global session and connection at a
 * test database holding one 2026 book with a paid and a pending coupon. Each test first looks up
 * the guardian, except the report test, which needs no selection. The books grid then feeds the
 * coupon grid, and orders on a book change its state. Expected messages must be queued before the
 * action that raises them.
 */
#include "finance/ui/form_gestioncuponeras.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "support/pdf_text.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using platform::Answer;

namespace {

// The window takes no connection or user as arguments, so the fixture sets the process-wide login
// state and connection before any window is built and undoes both afterwards.
class VentanaCuponerasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A full copy, taken before the first change, so that TearDown can put back every field,
        // including those that a single test alters.
        previo_ = common::loginState();
        common::loginState().UsuarioActual = "CAJA1";
        common::ConexionBD = db.shared();
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('16', 'BCI')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'Colegio Brisa')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('10987654-2', 'ROJAS', 'PIZARRO', 'PATRICIA')");
        cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno) VALUES ('10987654-2', 'QRA001', 3, 2026)");
        cn.execute("INSERT INTO fnza_cuponeras (colegio, rut_apo, agno, mes_1, banco, can_cupon, esta_fin, loginusuario, "
                   "concepto) VALUES ('QRA001', '10987654-2', 2026, 3, '16', 2, 'PE', 'CAJA1', 'esco')");
        // Read before the coupons are inserted, as both rows need the book's id.
        const qint64 libro = cn.lastInsertId();
        // Coupon 202601 (March) is paid and 202602 (April) is pending. The tests rely on this pair
        // to show that orders touch the pending one and leave the paid one alone.
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, "
                   "loginusuario) VALUES ('202601', 3, '2026-03-10', 185000, 'PA', 1, ?, 'CAJA1'), "
                   "('202602', 4, '2026-04-10', 185000, 'PE', 2, ?, 'CAJA1')",
                   {libro, libro});
    }
    // Runs after the test's window is gone but before the database member is destroyed, so the
    // global pointer doesn't keep the connection beyond the test.
    void TearDown() override
    {
        common::ConexionBD.reset();
        common::loginState() = previo_;
    }
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    common::LoginState previo_;
};

TEST_F(VentanaCuponerasTest, UnApoderadoSusLibrosYUnCuponPagadoQueNoSeCambia)
{
    finance::Form_GestionCuponeras v;
    auto* run = v.findChild<QLineEdit*>("Text4");
    // Four digits are enough: the list is filled from a partial number while typing.
    QTest::keyClicks(run, "1098");
    auto* lista = v.findChild<QListWidget*>("List4");
    ASSERT_EQ(lista->count(), 1);
    // Emitting the signal runs the same slots as a mouse click, without needing screen
    // coordinates. The count asserted above guarantees that there is an item to pass.
    emit lista->itemClicked(lista->item(0));
    EXPECT_EQ(v.lbl_Run->text(), "10987654-2");
    v.findChild<QPushButton*>("Btn_Ver_Apoderado")->click();
    auto* libros = v.findChild<platform::FlexGrid*>("mshflex_cuponeras");
    EXPECT_EQ(libros->textMatrix(1, 2), "Colegio Brisa");
    EXPECT_EQ(libros->textMatrix(1, 8), "Pendiente");

    // Clicking a book loads its coupons into the second grid: a header and two coupons make three
    // rows.
    emit libros->cellClicked(1, 2);
    // Saves a picture of the window to the path in this variable; without it the test runs the
    // same.
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURA"))
        v.grab().save(qEnvironmentVariable("KALMEO_CAPTURA"));
    auto* cupones = v.findChild<platform::FlexGrid*>("mshflex_detacuponera");
    ASSERT_EQ(cupones->rows(), 3);
    EXPECT_EQ(cupones->textMatrix(1, 7), "Pagado");

    // The paid coupon: a new value is refused, nothing changes.
    cupones->setRow(1);
    emit cupones->cellDoubleClicked(1, 3);
    v.findChild<QLineEdit*>("txt_NuevoValor")->setText("190.000");
    dialogs.expectMessage("está pagado");
    v.findChild<QPushButton*>("Btn_editar")->click();
    // Still two coupons: the refused edit neither added nor removed a row.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM fnza_deta_cupones").toLongLong(), 2);

    // A removal order of the book; on closing, the pending order is offered to the run.
    dialogs.expectMessage("La cuponera fue eliminada exitosamente");
    v.findChild<QPushButton*>("cmd_EliminarCuponera")->click();
    // Answering No leaves the order untransferred and lets the window close.
    dialogs.expectMessage("Hay Cambios en las cuponeras sin traspasar", Answer::No);
    v.close();
    dialogs.verify();
    // The removal order keeps the book's row and only marks it, so the state can still be read
    // after the window closes.
    EXPECT_EQ(db.connection().scalar("SELECT esta_fin FROM fnza_cuponeras").toString(), "DE");
}

// Stands in for the preview window: it counts each call, and the viewer it receives by unique_ptr
// is destroyed on return. Nothing appears on screen and nothing is printed.
class SinVista : public platform::report::ReportControl::Presenter {
public:
    void preview(std::unique_ptr<platform::report::ReportViewer>) override { ++vistas; }
    void print(const platform::report::ReportDocument&, const QString&) override {}
    int vistas = 0;
};

TEST_F(VentanaCuponerasTest, ElInformeDeCuponerasErroneas)
{
    auto& cn = db.connection();
    cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est) VALUES ('1-9', 'COLEGIO BRISA', 'LOS AROMOS 1450')");
    // Puts the monthly book's April coupon in the state the report lists; the March one stays
    // paid.
    cn.execute("UPDATE fnza_deta_cupones SET estado = 'ME' WHERE numero = '202602'");
    // The enrolment-fee book's coupon is no monthly coupon: not listed.
    cn.execute("INSERT INTO fnza_cuponeras (colegio, rut_apo, agno, mes_1, banco, esta_fin, concepto) VALUES "
               "('QRA001', '10987654-2', 2026, 2, '16', 'PE', 'ct00')");
    // LAST_INSERT_ID() is the book inserted just above, so no other insert may come between the
    // two statements. This coupon has the listed state too; only its book's concept keeps it out,
    // which is what the test is checking.
    cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) VALUES "
               "('202600', 2, '2026-03-05', 90000, 'ME', LAST_INSERT_ID())");
    common::LoginState& s = common::loginState();
    s.RutaApp = QStringLiteral(KALMEO_SOURCE_DIR);
    s.ServidorBD = db.account().server;
    s.BaseDatosConectada = db.name();
    // The data source used for reports is pointed at this test's database before the report is
    // requested.
    common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server.toUpper(), db.name(),
                         db.account().user, QString());

    finance::Form_GestionCuponeras v;
    SinVista vista;
    // Must be set before the click, so that the preview goes to the counter.
    v.cr_cupo.setPresenter(&vista);
    v.findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(vista.vistas, 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("erroneas.pdf");
    v.cr_cupo.exportPdf(pdf);
    const QString texto = test::pdfText(pdf);
    EXPECT_TRUE(texto.contains("COLEGIO BRISA")) << texto.toStdString();
    // The spaces in the pattern match any column width. The company must read just "Colegio",
    // since "Colegio Brisa" would not fit before the coupon number. Month 4 is printed as "Abril".
    EXPECT_TRUE(texto.contains(QRegularExpression("10987654-2 +ROJAS PIZARRO PATRICIA +Colegio +202602 +Abril")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("202600"));
    // With the enrolment-fee coupon let in, the total would be 2.
    EXPECT_TRUE(texto.contains("Cupones: 1"));
}

}  // namespace

namespace {

TEST_F(VentanaCuponerasTest, LaListaDeTareasYCancelarUnaOrden)
{
    auto& cn = db.connection();
    // The grid shows a state by its description, so this one must exist; an existing row is left
    // as it is.
    cn.execute("INSERT INTO fnza_cod_estadocupon (estado, desc_estado) VALUES ('RE', 'Reimpresión') "
               "ON DUPLICATE KEY UPDATE desc_estado = desc_estado");
    finance::Form_GestionCuponeras v;
    auto* run = v.findChild<QLineEdit*>("Text4");
    QTest::keyClicks(run, "10987654-2");
    auto* lista = v.findChild<QListWidget*>("List4");
    emit lista->itemClicked(lista->item(0));
    v.findChild<QPushButton*>("Btn_Ver_Apoderado")->click();

    // The reprint order puts the book and its pending coupon in RE.
    dialogs.expectMessage("la cuponera se encuentra en la lista de impresion");
    v.findChild<QPushButton*>("cmg_Reimprimir")->click();
    auto* libros = v.findChild<platform::FlexGrid*>("mshflex_cuponeras");
    EXPECT_EQ(libros->textMatrix(1, 8), "Reimpresión");

    // The task list shows it with the guardian's RUT, and locks the book buttons.
    auto* tareas = v.findChild<QPushButton*>("cmb_lista");
    // One button switches the list on and off, and its caption names the next action. While the
    // list is on, the same grid shows the guardian's number in column 2, where the normal view has
    // the campus name.
    tareas->click();
    EXPECT_EQ(tareas->text(), "Limpiar");
    EXPECT_EQ(libros->textMatrix(1, 2), "10987654-2");
    EXPECT_FALSE(v.findChild<QPushButton*>("btn_crear")->isEnabled());
    tareas->click();
    EXPECT_EQ(tareas->text(), "Listar Tareas");

    // Cancelled: back at the bank.
    QTest::keyClicks(run, "10987654-2");
    emit lista->itemClicked(lista->item(0));
    v.findChild<QPushButton*>("Btn_Ver_Apoderado")->click();
    // Selects the book that the cancellation applies to.
    libros->setRow(1);
    dialogs.expectMessage("Desea cancelar todas las operaciones", Answer::Yes);
    v.findChild<QPushButton*>("Cancelar")->click();
    // Before this the states were PA,RE. Cancelling returns only the reprinted coupon to pending,
    // and the ordering makes the joined text predictable.
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones").toString(), "PA,PE");
    EXPECT_EQ(libros->textMatrix(1, 8), "Pendiente");
    dialogs.verify();
}

}  // namespace

namespace {

TEST_F(VentanaCuponerasTest, CrearUnaCuponeraDesdeLaVentana)
{
    auto& cn = db.connection();
    // A book for 2025 needs its own background: an enrolled student, the link to the guardian, and
    // a monthly charge with its detail. The fixture covers only 2026.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, fec_mat_r, "
               "ind_cup) VALUES ('20111111-1', 2025, '110', 3, 'SI', 'SI', '2024-12-01', '2024-12-01', 1)");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('20111111-1', '10987654-2', 2025)");
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno) VALUES ('10987654-2', 'QRA001', 4, 2025)");
    // The year filter picks the charge inserted just above and not the fixture's 2026 one, so
    // exactly one detail row results.
    cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, "
               "monto_total, monto_tot_cuota) SELECT folio_mens, '20111111-1', 'QRA001', 'esco', 4, 2025, '2025-04-10', "
               "170000, 170000 FROM fnza_mensualidad WHERE agno = 2025");
    finance::Form_GestionCuponeras v;
    QTest::keyClicks(v.findChild<QLineEdit*>("Text4"), "10987654");
    auto* lista = v.findChild<QListWidget*>("List4");
    emit lista->itemClicked(lista->item(0));
    v.findChild<QPushButton*>("Btn_Ver_Apoderado")->click();
    v.findChild<QPushButton*>("Btn_Generar")->click();
    // Creating is locked while the form is being filled, and unlocked again once the book has been
    // made.
    EXPECT_FALSE(v.findChild<QPushButton*>("btn_crear")->isEnabled());
    v.findChild<QComboBox*>("Cb_Empresa")->setCurrentText("Colegio");
    v.findChild<QComboBox*>("cb_agnos")->setCurrentText("2025");
    dialogs.expectMessageExact("La cuponera fue creada con exito");
    v.findChild<QPushButton*>("cmdGenerarCuponera")->click();
    EXPECT_TRUE(v.findChild<QPushButton*>("btn_crear")->isEnabled());
    auto* libros = v.findChild<platform::FlexGrid*>("mshflex_cuponeras");
    // Header, the fixture's 2026 book and the new one, which comes last.
    ASSERT_EQ(libros->rows(), 3);
    EXPECT_EQ(libros->textMatrix(2, 3), "2025");
    EXPECT_EQ(libros->textMatrix(2, 8), "Generado");

    // The same again: the live book refuses a second one.
    v.findChild<QPushButton*>("Btn_Generar")->click();
    // Same company and year as before. The 2026 book did not stop the first creation, but the 2025
    // one stops this.
    v.findChild<QComboBox*>("Cb_Empresa")->setCurrentText("Colegio");
    v.findChild<QComboBox*>("cb_agnos")->setCurrentText("2025");
    dialogs.expectMessageExact("La cuponera No fue creada");
    v.findChild<QPushButton*>("cmdGenerarCuponera")->click();
    // The book just generated has not been transferred, so closing asks about it, as it does after
    // a removal order.
    dialogs.expectMessage("Hay Cambios en las cuponeras sin traspasar", Answer::No);
    v.close();
    dialogs.verify();
}

}  // namespace
