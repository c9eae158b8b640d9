/*
 * Exercises the coupon book management window, the tool entries that update coupons in bulk and
 * the filling of the year and month lists. The window tests share one guardian with one 2026 book,
 * holding a paid and a pending coupon, and a fixture that swaps the login state, global connection
 * and access codes for its own. They usually type a RUT, choose the list entry, load the books and
 * then compare grids with tables. Each message is queued in dialogs before the click that raises
 * it; a window closed with book orders pending asks one more question.
 */
#include "finance/coupons/ui/form_gestioncuponeras.h"

#include "common/ajustes_protegidos.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/window_opener.h"
#include "finance/coupons/ui/herramientas_cuponeras.h"
#include "finance/coupons/ui/listas_cuponeras.h"
#include "platform/ui/grid.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QRadioButton>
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

class VentanaCuponerasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A copy of the whole state, since the tests change the user's role, year and paths;
        // TearDown writes it back.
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
        // Kept in a variable because both coupons below are bound to the same book.
        const qint64 libro = cn.lastInsertId();
        // Coupon 202601 is written first and gets the lower folio_cupon, so queries ordered by
        // that column show the paid coupon before the pending one, as in "PA,PE".
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, "
                   "loginusuario) VALUES ('202601', 3, '2026-03-10', 185000, 'PA', 1, ?, 'CAJA1'), "
                   "('202602', 4, '2026-04-10', 185000, 'PE', 2, ?, 'CAJA1')",
                   {libro, libro});
        // The workstation's codes of the mass runs and the collection files, as its set-up wrote them.
        codigos_.ClaveCuponerasMasivo = "plomar";
        codigos_.ClaveVerificaCuponeras = "tornavela";
        codigos_.ClaveCuota00 = "mirtalosa.fendu47";
        codigos_.ClaveCobranza = "la cometa blanca";
        common::setAjustesAccesosParaPruebas(&codigos_);
    }
    void TearDown() override
    {
        // codigos_ is a member of the fixture, so the override that points at it is withdrawn
        // before the fixture is destroyed.
        common::setAjustesAccesosParaPruebas(nullptr);
        common::ConexionBD.reset();
        common::loginState() = previo_;
    }
    common::AjustesAccesos codigos_;
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    common::LoginState previo_;
};

TEST_F(VentanaCuponerasTest, UnApoderadoSusLibrosYUnCuponPagadoQueNoSeCambia)
{
    finance::Form_GestionCuponeras v;
    auto* run = v.findChild<QLineEdit*>("Text4");
    // Part of the RUT is enough: the list is filled while typing, and one guardian matches.
    QTest::keyClicks(run, "1098");
    auto* lista = v.findChild<QListWidget*>("List4");
    ASSERT_EQ(lista->count(), 1);
    // No real mouse click takes place; the test emits the list's signal, and that loads the
    // guardian into the labels.
    emit lista->itemClicked(lista->item(0));
    EXPECT_EQ(v.lbl_Run->text(), "10987654-2");
    v.findChild<QPushButton*>("Btn_Ver_Apoderado")->click();
    auto* libros = v.findChild<platform::FlexGrid*>("mshflex_cuponeras");
    // Row 0 holds the headings, so the first book is in row 1.
    EXPECT_EQ(libros->textMatrix(1, 2), "Colegio Brisa");
    EXPECT_EQ(libros->textMatrix(1, 8), "Pendiente");

    emit libros->cellClicked(1, 2);
    // An optional screenshot, saved only when the variable names a path; it has no part in the
    // checks.
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURA"))
        v.grab().save(qEnvironmentVariable("KALMEO_CAPTURA"));
    auto* cupones = v.findChild<platform::FlexGrid*>("mshflex_detacuponera");
    // One heading row plus the book's two coupons.
    ASSERT_EQ(cupones->rows(), 3);
    EXPECT_EQ(cupones->textMatrix(1, 7), "Pagado");

    // The paid coupon: a new value is refused, nothing changes.
    cupones->setRow(1);
    emit cupones->cellDoubleClicked(1, 3);
    v.findChild<QLineEdit*>("txt_NuevoValor")->setText("190.000");
    dialogs.expectMessage("está pagado");
    v.findChild<QPushButton*>("Btn_editar")->click();
    // An accepted edit adds a coupon row, so a count still at 2 shows that the refusal wrote
    // nothing.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM fnza_deta_cupones").toLongLong(), 2);

    // A removal order of the book; on closing, the pending order is offered to the run.
    dialogs.expectMessage("La cuponera fue eliminada exitosamente");
    v.findChild<QPushButton*>("cmd_EliminarCuponera")->click();
    // Answering No closes the window without starting the run, and the book keeps its removal
    // order DE, as the last check reads.
    dialogs.expectMessage("Hay Cambios en las cuponeras sin traspasar", Answer::No);
    v.close();
    dialogs.verify();
    EXPECT_EQ(db.connection().scalar("SELECT esta_fin FROM fnza_cuponeras").toString(), "DE");
}

// Only counts the previews and lets each viewer go; the test then reads the report's content
// through exportPdf on the same control.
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
    // ME is the state the report looks for. The fixture's coupon 202601 stays PA and so isn't
    // listed.
    cn.execute("UPDATE fnza_deta_cupones SET estado = 'ME' WHERE numero = '202602'");
    // The enrolment-fee book's coupon is no monthly coupon: not listed.
    cn.execute("INSERT INTO fnza_cuponeras (colegio, rut_apo, agno, mes_1, banco, esta_fin, concepto) VALUES "
               "('QRA001', '10987654-2', 2026, 2, '16', 'PE', 'ct00')");
    // LAST_INSERT_ID() belongs to the connection and still holds the book inserted just above, so
    // the coupon is tied to the ct00 book.
    cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, folio_cuponera) VALUES "
               "('202600', 2, '2026-03-05', 90000, 'ME', LAST_INSERT_ID())");
    common::LoginState& s = common::loginState();
    s.RutaApp = kalmeo::test::sourceDir();
    s.ServidorBD = db.account().server;
    s.BaseDatosConectada = db.name();
    // The report reads through its own data source, which has to point at the test database before
    // the button is pressed.
    common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server.toUpper(), db.name(),
                         db.account().user, QString());

    finance::Form_GestionCuponeras v;
    SinVista vista;
    v.cr_cupo.setPresenter(&vista);
    v.findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(vista.vistas, 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("erroneas.pdf");
    v.cr_cupo.exportPdf(pdf);
    const QString texto = test::pdfText(pdf);
    EXPECT_TRUE(texto.contains("COLEGIO BRISA")) << texto.toStdString();
    // The row must show guardian, company, coupon and month together; month 4 of coupon 202602 is
    // printed as Abril.
    EXPECT_TRUE(texto.contains(QRegularExpression("10987654-2 +ROJAS PIZARRO PATRICIA +Colegio +202602 +Abril")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("202600"));
    // Coupon 202600 is also in ME, so a total of 1 shows that the concept, too, decides what is
    // listed.
    EXPECT_TRUE(texto.contains("Cupones: 1"));
}

}  // namespace

namespace {

TEST_F(VentanaCuponerasTest, LaListaDeTareasYCancelarUnaOrden)
{
    auto& cn = db.connection();
    // Setting desc_estado to itself turns the insert into a no-op when the row exists, so a
    // description already in the table is kept.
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
    tareas->click();
    EXPECT_EQ(tareas->text(), "Limpiar");
    // Column 2 showed the company's name while the guardian's books were listed; in the task list
    // the same column holds the RUT.
    EXPECT_EQ(libros->textMatrix(1, 2), "10987654-2");
    EXPECT_FALSE(v.findChild<QPushButton*>("btn_crear")->isEnabled());
    // The same button leaves the list again, and its caption tells which mode the window is in.
    // The guardian then has to be searched for anew.
    tareas->click();
    EXPECT_EQ(tareas->text(), "Listar Tareas");

    // Cancelled: back at the bank.
    QTest::keyClicks(run, "10987654-2");
    emit lista->itemClicked(lista->item(0));
    v.findChild<QPushButton*>("Btn_Ver_Apoderado")->click();
    libros->setRow(1);
    dialogs.expectMessage("Desea cancelar todas las operaciones", Answer::Yes);
    v.findChild<QPushButton*>("Cancelar")->click();
    // The pending coupon went from PE to RE with the reprint order and is PE again, while the paid
    // one reads PA.
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones").toString(), "PA,PE");
    EXPECT_EQ(libros->textMatrix(1, 8), "Pendiente");
    dialogs.verify();
}

}  // namespace

namespace {

TEST_F(VentanaCuponerasTest, CrearUnaCuponeraDesdeLaVentana)
{
    auto& cn = db.connection();
    // The year 2025 gets its own active enrolment, guardian link and fee, because the fixture's
    // book and fee are for 2026.
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, fec_mat_r, "
               "ind_cup) VALUES ('20111111-1', 2025, '110', 3, 'SI', 'SI', '2024-12-01', '2024-12-01', 1)");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('20111111-1', '10987654-2', 2025)");
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno) VALUES ('10987654-2', 'QRA001', 4, 2025)");
    // The select takes folio_mens from the fee inserted just above. The condition on 2025 matches
    // that row only, as the fixture's own fee is for 2026.
    cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, "
               "monto_total, monto_tot_cuota) SELECT folio_mens, '20111111-1', 'QRA001', 'esco', 4, 2025, '2025-04-10', "
               "170000, 170000 FROM fnza_mensualidad WHERE agno = 2025");
    finance::Form_GestionCuponeras v;
    QTest::keyClicks(v.findChild<QLineEdit*>("Text4"), "10987654");
    auto* lista = v.findChild<QListWidget*>("List4");
    emit lista->itemClicked(lista->item(0));
    v.findChild<QPushButton*>("Btn_Ver_Apoderado")->click();
    v.findChild<QPushButton*>("Btn_Generar")->click();
    // While the creation form is open no second one can be started; the button comes back once the
    // book has been created.
    EXPECT_FALSE(v.findChild<QPushButton*>("btn_crear")->isEnabled());
    v.findChild<QComboBox*>("Cb_Empresa")->setCurrentText("Colegio");
    // The year list starts with nothing selected, so it has to be set each time the form is
    // opened.
    v.findChild<QComboBox*>("cb_agnos")->setCurrentText("2025");
    dialogs.expectMessageExact("La cuponera fue creada con exito");
    v.findChild<QPushButton*>("cmdGenerarCuponera")->click();
    EXPECT_TRUE(v.findChild<QPushButton*>("btn_crear")->isEnabled());
    auto* libros = v.findChild<platform::FlexGrid*>("mshflex_cuponeras");
    // The heading, the fixture's 2026 book and the new one, which comes last.
    ASSERT_EQ(libros->rows(), 3);
    EXPECT_EQ(libros->textMatrix(2, 3), "2025");
    EXPECT_EQ(libros->textMatrix(2, 8), "Generado");

    // The same again: the live book refuses a second one.
    v.findChild<QPushButton*>("Btn_Generar")->click();
    v.findChild<QComboBox*>("Cb_Empresa")->setCurrentText("Colegio");
    v.findChild<QComboBox*>("cb_agnos")->setCurrentText("2025");
    dialogs.expectMessageExact("La cuponera No fue creada");
    v.findChild<QPushButton*>("cmdGenerarCuponera")->click();
    // The book just created is still waiting to be passed on, so closing asks, although the second
    // attempt created nothing.
    dialogs.expectMessage("Hay Cambios en las cuponeras sin traspasar", Answer::No);
    v.close();
    dialogs.verify();
}

}  // namespace

namespace {

// The fixture guardian's student, enrolled in 3º A of 2026, with the book's two months in the fee plan.
void alumnoDelLibro(platform::Connection& cn, qint64 abonoMarzo = 0, qint64 abonoAbril = 0)
{
    // Unlike a plain insert, this also sets cod_des on an existing row, because a test expects the
    // course to read "3º A Básico".
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, cod_des) VALUES ('110', 'Enseñanza Básica', 'Básico') "
               "ON DUPLICATE KEY UPDATE cod_des = 'Básico'");
    cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES "
               "('20111111-1', 'ROJAS', 'SOTO', 'MATEO')");
    cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, confirmado, fec_mat, fec_mat_r, "
               "ind_cup) VALUES ('20111111-1', 2026, '110', 3, 'SI', 'SI', '2025-12-01', '2025-12-01', 1)");
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('20111111-1', '10987654-2', 2026)");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
               "VALUES ('20111111-1', 2026, '110', 3, 'A', '2025-12-01', '1111-11-11', 'SI')");
    // Only April is added, since the fixture has already written the fee for March.
    cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno) VALUES ('10987654-2', 'QRA001', 4, 2026)");
    // Each pass hangs one detail line on the fee of its month. An abono of 185000 equals the
    // month's total and so pays it in full; the default 0 leaves it unpaid.
    for (const auto& [mes, abono] : {std::pair{3, abonoMarzo}, std::pair{4, abonoAbril}})
        cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, "
                   "monto_total, monto_tot_cuota, monto_abono) SELECT folio_mens, '20111111-1', 'QRA001', 'esco', ?, "
                   "2026, ?, 185000, 185000, ? FROM fnza_mensualidad WHERE agno = 2026 AND mes = ?",
                   {mes, QDate(2026, mes, 10), abono, mes});
}

TEST_F(VentanaCuponerasTest, PorAlumnoSeVenLosLibrosDeSuApoderadoSinCrearNiBorrar)
{
    alumnoDelLibro(db.connection());
    finance::Form_GestionCuponeras v;
    v.findChild<QRadioButton*>("Option1_2")->click();
    // isHidden() reads the widget's own flag. isVisible() would be false for every widget here,
    // because the window itself is never shown.
    EXPECT_FALSE(v.findChild<QGroupBox*>("Frame4")->isHidden());
    EXPECT_TRUE(v.findChild<QGroupBox*>("Frame5")->isHidden());

    QTest::keyClicks(v.findChild<QLineEdit*>("Text2"), "2011");
    auto* lista = v.findChild<QListWidget*>("List2");
    ASSERT_EQ(lista->count(), 1);
    emit lista->itemClicked(lista->item(0));
    EXPECT_EQ(v.findChild<QLineEdit*>("Text1")->text(), "ROJAS SOTO MATEO");
    EXPECT_EQ(v.lbl_Run->text(), "10987654-2");
    EXPECT_EQ(v.lbl_Apoderado->text(), "ROJAS PIZARRO PATRICIA");

    v.findChild<QPushButton*>("Btn_Ver_Alumno")->click();
    auto* libros = v.findChild<platform::FlexGrid*>("mshflex_cuponeras");
    EXPECT_EQ(libros->textMatrix(1, 2), "Colegio Brisa");
    // Reached through a student, the books can be looked at, but creating, reprinting and removing
    // are closed.
    for (const char* b : {"Btn_Generar", "cmg_Reimprimir", "cmd_EliminarCuponera"})
        EXPECT_FALSE(v.findChild<QPushButton*>(b)->isEnabled()) << b;

    // The book's students: one row above the blank one, with course and the year's fees of the campus.
    emit libros->cellClicked(1, 2);
    auto* grilla = v.findChild<platform::FlexGrid*>("Grilla");
    // The heading, the one student and the blank last row.
    ASSERT_EQ(grilla->rows(), 3);
    EXPECT_EQ(grilla->textMatrix(0, 3), "Monto Total");
    EXPECT_EQ(grilla->textMatrix(1, 0), "20111111-1");
    EXPECT_EQ(grilla->textMatrix(1, 1), "ROJAS SOTO MATEO");
    EXPECT_EQ(grilla->textMatrix(1, 2), "3º A Básico");
    // March and April at 185000 each make 370000.
    EXPECT_EQ(grilla->textMatrix(1, 3), "370000");
    EXPECT_TRUE(grilla->textMatrix(2, 0).isEmpty());
    // Nothing was changed, so no question about pending orders is scripted for the close.
    v.close();
    dialogs.verify();
}

// The pending April coupon is edited each time in its newest row.
TEST_F(VentanaCuponerasTest, ProcesarLeeElValorALaChilenaYRechazaLoQueNoEsUnMonto)
{
    auto& cn = db.connection();
    finance::Form_GestionCuponeras v;
    QTest::keyClicks(v.findChild<QLineEdit*>("Text4"), "10987654-2");
    auto* lista = v.findChild<QListWidget*>("List4");
    emit lista->itemClicked(lista->item(0));
    v.findChild<QPushButton*>("Btn_Ver_Apoderado")->click();
    auto* libros = v.findChild<platform::FlexGrid*>("mshflex_cuponeras");
    emit libros->cellClicked(1, 2);
    auto* cupones = v.findChild<platform::FlexGrid*>("mshflex_detacuponera");
    auto* marco = v.findChild<QGroupBox*>("Frame_editar_cupon");
    auto* nuevo = v.findChild<QLineEdit*>("txt_NuevoValor");
    auto* procesar = v.findChild<QPushButton*>("Btn_editar");
    // Opens the editor on the last grid row. Each accepted edit appends a row, so this is the
    // coupon's current version and the same one that ultimo() reads by the highest folio_cupon.
    auto edita = [&] {
        const int fila = cupones->rows() - 1;
        cupones->setRow(fila);
        emit cupones->cellDoubleClicked(fila, 3);
        EXPECT_FALSE(marco->isHidden());
    };
    auto ultimo = [&] {
        return cn.scalar("SELECT CONCAT(valor, ' ', estado) FROM fnza_deta_cupones ORDER BY folio_cupon DESC LIMIT 1")
            .toString();
    };

    // The same amount, however written, is a reprint question; No changes nothing.
    edita();
    // The editor opens with the stored amount and no thousands marks.
    EXPECT_EQ(nuevo->text(), "185000");
    nuevo->setText("185.000");
    dialogs.expectMessageExact("Desea Reimprimir el cupon?", Answer::No);
    procesar->click();
    EXPECT_TRUE(marco->isHidden());
    EXPECT_EQ(ultimo(), "185000 PE");

    struct Caso {
        const char* tecleado;
        const char* escrito;
    };
    // Every amount differs from the one stored just before it, 185000, 12500, 12501, 12500 and
    // then 1250000, so the change is carried out and the reprint question never comes up.
    for (const Caso& c : {Caso{"12.500", "12500 GE"}, Caso{"12.501", "12501 GE"}, Caso{"12500", "12500 GE"},
                          Caso{"1.250.000", "1250000 GE"}}) {
        edita();
        nuevo->setText(c.tecleado);
        dialogs.expectMessage("La Modificacion del Cupon ha sido Realizado sin problemas");
        procesar->click();
        EXPECT_EQ(ultimo(), c.escrito) << c.tecleado;
        EXPECT_TRUE(marco->isHidden()) << c.tecleado;
    }
    const qint64 escritos = cn.scalar("SELECT COUNT(*) FROM fnza_deta_cupones").toLongLong();
    // An edit doesn't overwrite: the replaced row goes to DE and a new one is written in GE. Four
    // edits therefore leave four rows in DE, the original coupon among them.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_deta_cupones WHERE estado = 'DE'").toLongLong(), 4);

    // Refused: the box keeps the text and the frame stays open for a correction.
    // A fraction of a peso too: never rounded to a value nobody typed.
    for (const char* malo : {"0", "-5.000", "doce mil", "12.50", "1.2345", "12500.5", "", "12,500,5", "12501,5",
                             "12500,5"}) {
        edita();
        nuevo->setText(malo);
        dialogs.expectMessage("El nuevo valor no es válido");
        procesar->click();
        EXPECT_FALSE(marco->isHidden()) << malo;
        EXPECT_EQ(nuevo->text(), malo);
        // The refusal keeps the frame open, so it is closed here to let the next case start from
        // the grid.
        v.findChild<QPushButton*>("Btn_CancelarEdicion")->click();
    }
    // None of the refused texts added a row.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_deta_cupones").toLongLong(), escritos);
    dialogs.expectMessage("Hay Cambios en las cuponeras sin traspasar", Answer::No);
    v.close();
    dialogs.verify();
}

TEST_F(VentanaCuponerasTest, ElMarcoMasivosSoloCorreConSuContrasenaYUnaVezPorAgno)
{
    auto& cn = db.connection();
    finance::Form_GestionCuponeras v;
    v.findChild<QRadioButton*>("Option1_0")->click();
    EXPECT_FALSE(v.findChild<QGroupBox*>("Frame1")->isHidden());
    EXPECT_TRUE(v.findChild<QGroupBox*>("Frame5")->isHidden());
    EXPECT_FALSE(v.findChild<QPushButton*>("Btn_Generar")->isEnabled());
    auto* empresa = v.findChild<QComboBox*>("cb_institucion");
    EXPECT_EQ(empresa->currentText(), "Colegio");
    auto* agno = v.findChild<QComboBox*>("Combo_agno_general");
    // No year is preselected for a mass run; the user has to choose it.
    EXPECT_EQ(agno->currentIndex(), -1);
    agno->setCurrentText("2026");
    auto* clave = v.findChild<QLineEdit*>("text_passwd");
    auto* procesar = v.findChild<QPushButton*>("Btn_General");
    // The run records itself as a GENVQ_READY row for the year, and that row is what later blocks
    // a repetition.
    auto bloqueado = [&] {
        return cn.scalar("SELECT COUNT(*) FROM cfg WHERE param = 'GENVQ_READY' AND agno = 2026").toLongLong();
    };

    // A wrong code, or another run's code, does nothing and says nothing; the box keeps it.
    v.findChild<QRadioButton*>("opt_tipo_1")->click();
    // Differs from the configured code only in its capital letter, so the comparison must respect
    // case.
    clave->setText("Plomar");
    procesar->click();
    v.findChild<QRadioButton*>("opt_tipo_0")->click();
    clave->setText("tornavela");
    procesar->click();
    EXPECT_EQ(clave->text(), "tornavela");
    EXPECT_EQ(bloqueado(), 0);

    // The right code with nobody to serve: no message, no lock.
    v.findChild<QRadioButton*>("opt_tipo_1")->click();
    clave->setText("plomar");
    procesar->click();
    EXPECT_EQ(bloqueado(), 0);

    // A guardian whose book was removed gets a new one; the run is then locked for the company and year.
    alumnoDelLibro(cn);
    // The guardian's only book is taken out of use, as a live one would keep a new book from being
    // created.
    cn.execute("UPDATE fnza_cuponeras SET esta_fin = 'EL'");
    dialogs.expectMessage("fue creado exitosamente");
    // The box still holds the right code from the press before, so it isn't typed again.
    procesar->click();
    EXPECT_EQ(bloqueado(), 1);
    // One guardian needed a book and one was generated; the second press below adds none because
    // the lock is found first.
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_cuponeras WHERE esta_fin = 'GE' AND agno = 2026").toLongLong(), 1);
    dialogs.expectMessageExact("Este proceso ya fue generado");
    procesar->click();
    dialogs.expectMessage("Hay Cambios en las cuponeras sin traspasar", Answer::No);
    v.close();
    dialogs.verify();
}

// A workstation whose set-up wrote no codes: the program holds none of its own, so no code the user
// types opens a run (the ones the program once held included); each run says what is missing, and
// nothing is generated or written.
TEST_F(VentanaCuponerasTest, SinLasClavesDeLaEstacionNingunaCorridaMasivaSeAbreYSeDiceQueFaltan)
{
    auto& cn = db.connection();
    alumnoDelLibro(cn);
    // The same preparation that lets the mass run succeed in the test above, so that the missing
    // codes are the only thing in its way.
    cn.execute("UPDATE fnza_cuponeras SET esta_fin = 'EL'");
    common::AjustesAccesos ninguna;
    // Replaces the fixture's codes with an object in which none has been set.
    common::setAjustesAccesosParaPruebas(&ninguna);
    finance::Form_GestionCuponeras v;
    v.findChild<QRadioButton*>("Option1_0")->click();
    v.findChild<QComboBox*>("Combo_agno_general")->setCurrentText("2026");
    auto* clave = v.findChild<QLineEdit*>("text_passwd");
    auto* procesar = v.findChild<QPushButton*>("Btn_General");
    struct Caso {
        const char* tipo;
        const char* codigo;
        const char* falta;
    };
    // The message names the setting the chosen run needs, whichever code is typed: opt_tipo_1
    // reports ClaveCuponerasMasivo in both of its cases.
    for (const Caso& c : {Caso{"opt_tipo_1", "plomar", "([Accesos] ClaveCuponerasMasivo)"},
                          Caso{"opt_tipo_1", "tornavela", "([Accesos] ClaveCuponerasMasivo)"},
                          Caso{"opt_tipo_0", "mirtalosa.fendu47", "([Accesos] ClaveCuota00)"}}) {
        SCOPED_TRACE(c.codigo);
        v.findChild<QRadioButton*>(c.tipo)->click();
        clave->setText(c.codigo);
        dialogs.expectMessage(QString::fromUtf8(c.falta));
        procesar->click();
        // Verified in each pass, so that a message that never came is reported under the code
        // being tried.
        dialogs.verify();
    }
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM cfg WHERE param IN ('GENVQ_READY', 'GENPK_READY')").toLongLong(), 0);
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_cuponeras WHERE esta_fin = 'GE'").toLongLong(), 0);

    v.findChild<QRadioButton*>("Option1_3")->click();
    v.findChild<QComboBox*>("cb_agno_masivos")->setCurrentText("2026");
    v.findChild<QLineEdit*>("txt_password")->setText("la cometa blanca");
    dialogs.expectMessage("Este equipo no tiene configurada la clave de los archivos de cobranza ([Accesos] ClaveCobranza)");
    v.findChild<QPushButton*>("Command1")->click();
    dialogs.verify();
    // A refused attempt leaves the frame enabled; only an accepted code spends it, as the next
    // test shows.
    EXPECT_TRUE(v.findChild<QGroupBox*>("Frame_EliminacionMasivos")->isEnabled());
    v.close();
    dialogs.verify();
}

TEST_F(VentanaCuponerasTest, ElMarcoDeCobranzaPideSuContrasenaYMarcaLosVencidosSinPreguntar)
{
    auto& cn = db.connection();
    alumnoDelLibro(cn);
    finance::Form_GestionCuponeras v;
    v.findChild<QRadioButton*>("Option1_3")->click();
    auto* marco = v.findChild<QGroupBox*>("Frame_EliminacionMasivos");
    EXPECT_FALSE(marco->isHidden());
    EXPECT_TRUE(marco->isEnabled());
    EXPECT_EQ(v.findChild<QComboBox*>("cb_mes_masivos")->currentText(), "03");
    v.findChild<QComboBox*>("cb_agno_masivos")->setCurrentText("2026");

    // The April coupon is long overdue on the database's date: ordered out of the bank, silently.
    v.findChild<QPushButton*>("cmd_")->click();
    // Only the pending coupon moves, from PE to MC; the paid one stays PA although its due date is
    // earlier.
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones").toString(), "PA,MC");

    auto* clave = v.findChild<QLineEdit*>("txt_password");
    clave->setText("la cometa");
    dialogs.expectMessageExact("Contraseña Incorrecta");
    v.findChild<QPushButton*>("Command1")->click();
    // After a wrong code the frame stays enabled and the text is kept, so the user can correct it.
    EXPECT_TRUE(marco->isEnabled());
    EXPECT_EQ(clave->text(), "la cometa");

    // With the right code the frame is spent until the mode is chosen again.
    clave->setText("la cometa blanca");
    dialogs.expectMessage("cfg CCVQ");
    v.findChild<QPushButton*>("Command1")->click();
    EXPECT_FALSE(marco->isEnabled());
    v.findChild<QRadioButton*>("Option1_3")->click();
    EXPECT_TRUE(marco->isEnabled());
    v.close();
    dialogs.verify();
}

TEST_F(VentanaCuponerasTest, ElBotonDeAdministradorActualizaLosEstadosDelApoderadoTrasPreguntar)
{
    auto& cn = db.connection();
    // Both months are paid in full in the fee plan, while the April coupon still says PE. That
    // difference is what the button settles.
    alumnoDelLibro(cn, 185000, 185000);
    {
        // The role is set before each window is built, and the block ends the cashier's window
        // before the administrator's is created.
        common::loginState().CargoUsuario = "#CAJ#";
        finance::Form_GestionCuponeras v;
        EXPECT_TRUE(v.findChild<QPushButton*>("cmd_ActualizarEstados")->isHidden());
    }
    common::loginState().CargoUsuario = "#ADM#";
    finance::Form_GestionCuponeras v;
    auto* boton = v.findChild<QPushButton*>("cmd_ActualizarEstados");
    EXPECT_FALSE(boton->isHidden());
    QTest::keyClicks(v.findChild<QLineEdit*>("Text4"), "10987654-2");
    auto* lista = v.findChild<QListWidget*>("List4");
    emit lista->itemClicked(lista->item(0));
    v.findChild<QPushButton*>("Btn_Ver_Apoderado")->click();
    auto estados = [&] {
        return cn.scalar("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones").toString();
    };

    // The question names the guardian's RUT, and the first answer is No to show that nothing
    // changes without consent.
    dialogs.expectMessage("10987654-2", Answer::No);
    boton->click();
    EXPECT_EQ(estados(), "PA,PE");
    dialogs.expectMessage("10987654-2", Answer::Yes);
    boton->click();
    EXPECT_EQ(estados(), "PA,PA");
    auto* libros = v.findChild<platform::FlexGrid*>("mshflex_cuponeras");
    // The grid shows the new state without another search, and with both coupons paid the book
    // itself reads Pagado.
    EXPECT_EQ(libros->textMatrix(1, 8), "Pagado");
    v.close();
    dialogs.verify();
}

}  // namespace

namespace {

// Collects the factories and menu captions that registration hands over, so the test can run an
// entry directly. Opening or finding a window gives null, since no window is wanted here.
class Herramientas : public common::WindowOpener {
public:
    void registerWindow(const QString& name, common::WindowFactory factory) override { fabricas.insert(name, factory); }
    QWidget* openWindow(const QString&, const common::OpenOptions&) override { return nullptr; }
    QWidget* findWindow(const QString&) const override { return nullptr; }
    void registerToolWindow(const common::ToolWindow& tool) override { entradas << tool.group + "/" + tool.caption; }
    // QHash::value returns a default-made factory for an unknown name, so nombre must be one that
    // has been registered.
    QWidget* abre(const QString& nombre) { return fabricas.value(nombre)(common::OpenContext{nombre, {}, {}}); }

    QHash<QString, common::WindowFactory> fabricas;
    QStringList entradas;
};

// Each entry asks who opens it, then Yes/No, and runs only on Yes.
TEST_F(VentanaCuponerasTest, LasEntradasDeHerramientasVuelvenAMirarElAccesoYPreguntan)
{
    auto& cn = db.connection();
    alumnoDelLibro(cn, 185000, 185000);
    // An existing AGNO_TRABAJO keeps its value; the row is only added when there is none.
    cn.execute("INSERT INTO cfg (param, valor) VALUES ('AGNO_TRABAJO', '2026') ON DUPLICATE KEY UPDATE valor = valor");
    common::loginState().AnnoActual = "2026";
    Herramientas h;
    finance::registraHerramientasCuponeras(h);
    EXPECT_EQ(h.entradas, (QStringList{"Finanzas/Actualizar estados de cuponeras (masivo)",
                                       "Finanzas/Cuponeras vencidas a cobranza externa"}));
    auto estados = [&] {
        return cn.scalar("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon) FROM fnza_deta_cupones").toString();
    };
    for (const char* nombre : {"actualiza_cuponeras_masivo", "actualiza_cuponeras_vencidas"}) {
        // The role changes after the entries were registered, so the refusal has to come from a
        // check made on opening. Both the refusal and the answer No return null and leave the
        // coupons at PA,PE.
        common::loginState().CargoUsuario = "#CAJ#";
        dialogs.expectMessageExact("Usted no posee los privilegios necesarios para esta opción");
        EXPECT_EQ(h.abre(nombre), nullptr);
        common::loginState().CargoUsuario = "#ADM#";
        dialogs.expectMessage("¿Continuar?", Answer::No);
        EXPECT_EQ(h.abre(nombre), nullptr);
        dialogs.verify();
        EXPECT_EQ(estados(), "PA,PE") << nombre;
    }
    dialogs.expectMessage("¿Continuar?", Answer::Yes);
    dialogs.expectMessageExact("Los estados de los cupones fueron actualizados.");
    h.abre("actualiza_cuponeras_masivo");
    EXPECT_EQ(estados(), "PA,PA");
    // The run before left both coupons paid, so the external collection entry has none to add and
    // reports 0.
    dialogs.expectMessage("¿Continuar?", Answer::Yes);
    dialogs.expectMessage("Cupones en cobranza externa agregados: 0.");
    h.abre("actualiza_cuponeras_vencidas");
    dialogs.verify();
}

}  // namespace

namespace {

// In January the mass run already offers next year; a new book's year is never preselected.
TEST(ListasCuponeras, LosAgnosDeCadaListaSegunLaFecha)
{
    QComboBox generacion, cobranza, general, meses;
    // The old entry shows that this list is emptied before filling: 2005 to 2027 makes exactly 23
    // years, with no room for "viejo".
    generacion.addItem("viejo");
    cobranza.addItem("2004");
    finance::CargaAgnos(generacion, cobranza, "2026", QDate(2027, 1, 5));
    finance::CargaAgnosGeneral(general, QDate(2027, 1, 5));
    finance::CargaMesesMasivos(meses);
    EXPECT_EQ(generacion.count(), 2027 - 2005 + 1);
    EXPECT_EQ(generacion.itemText(generacion.count() - 1), "2027");
    EXPECT_EQ(generacion.currentIndex(), -1);
    EXPECT_EQ(cobranza.itemText(0), "2004");  // not emptied first
    // The selection follows the year passed in, 2026, and not that of the date, which is 2027.
    EXPECT_EQ(cobranza.currentText(), "2026");
    // The general list runs one year past the date's: 5 January 2027 gives 2028 as its last entry.
    EXPECT_EQ(general.itemText(general.count() - 1), "2028");
    EXPECT_EQ(general.currentIndex(), -1);
    EXPECT_EQ(meses.count(), 10);
    // Joining the first and last entries checks both ends at once: "03" and "12", which are ten
    // months.
    EXPECT_EQ(meses.itemText(0) + meses.itemText(9), "0312");
    EXPECT_EQ(meses.currentText(), "03");
}

}  // namespace
