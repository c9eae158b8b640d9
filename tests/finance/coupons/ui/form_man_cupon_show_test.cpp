/*
 * Drives the coupon maintenance windows the way a user does and then checks what reached the
 * screen, the coupon table and the written files. The windows take no connection or user as
 * arguments: they are built after the fixture has filled the global connection and login state,
 * and both are put back afterwards. The coupon tests start in the book window, which opens the
 * maintenance window as a separate top-level widget that has to be searched for. Message boxes and
 * file choosers are answered from a script that must be loaded before the click that raises them.
 */
#include "finance/coupons/ui/form_man_cupon_show.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "finance/coupons/ui/form_cupon00_postulantes.h"
#include "finance/coupons/ui/form_cuponeras_pdtes.h"
#include "finance/coupons/ui/form_gestioncuponeras.h"
#include "platform/cp1252.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/pdf_text.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using platform::Answer;

namespace {

// An administrator at the coupon-book window; a book of three coupons, the second annulled.
class VentanaManCuponTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied before the fields below are overwritten, so that TearDown can hand the next test
        // the login state it found.
        previo_ = common::loginState();
        common::loginState().UsuarioActual = "ADMIN";
        common::loginState().CargoUsuario = "#ADM#";
        common::ConexionBD = db.shared();
        auto& cn = db.connection();
        // Only the first pair spells out its type; the braces after it take theirs from it. The
        // agreement 7301 comes back in the school label, and the account 63000123 in the bank
        // file.
        for (auto [param, valor] : {std::pair{"CODVQ", "QRA001"}, {"CODPK", "PKA001"}, {"CodConvBCIVQ", "7301"},
                                    {"CtaCteVQ", "63000123"}})
            cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES (?, ?, '', '')", {param, valor});
        cn.execute("INSERT INTO fnza_descuento (colegio, curso, agno, arancel_base) VALUES ('QRA001', '1101', 2026, 185000)");
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('16', 'BCI')");
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRA001', 'Colegio Brisa')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('10987654-K', 'ROJAS', 'PIZARRO', 'PATRICIA')");
        // March still owed: its coupons may be replaced.
        cn.execute("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, monto_mens, estado_mens) "
                   "VALUES ('10987654-K', 'QRA001', 3, 2026, 185000, 'impg')");
        cn.execute("INSERT INTO fnza_cuponeras (colegio, rut_apo, agno, mes_1, banco, can_cupon, esta_fin, loginusuario, "
                   "concepto) VALUES ('QRA001', '10987654-K', 2026, 3, '16', 3, 'PE', 'CAJA1', 'esco')");
        // Read straight after the book's insert, because the coupon insert that follows would
        // replace the last id.
        const qint64 libro = cn.lastInsertId();
        // The annulled coupon sits between two pending ones, so a selection of rows 1 to 3 has to
        // skip it rather than merely stop early.
        cn.execute("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, "
                   "loginusuario) VALUES ('7301202601', 3, '2026-03-10', 185000, 'PE', 1, ?, 'CAJA1'), "
                   "('7301202602', 4, '2026-04-10', 185000, 'NU', 2, ?, 'CAJA1'), "
                   "('7301202603', 5, '2026-05-10', 185000, 'PE', 3, ?, 'CAJA1')",
                   {libro, libro, libro});
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // A maintenance window still alive here would be found by mantencion() in the next test.
        // topLevelWidgets() returns its own list, so deleting widgets while walking it does not
        // disturb the loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Form_man_cupon_show")
                delete w;
        // The global share of the connection is dropped here, before the fixture's database member
        // is destroyed.
        common::ConexionBD.reset();
        common::loginState() = previo_;
    }
    // The book window with the guardian's book loaded and every coupon chosen.
    platform::FlexGrid* cargaLibro(finance::Form_GestionCuponeras& v)
    {
        // These are the first four digits of the guardian's RUT, 10987654-K, enough to bring up
        // the list that is clicked next.
        QTest::keyClicks(v.findChild<QLineEdit*>("Text4"), "1098");
        auto* lista = v.findChild<QListWidget*>("List4");
        emit lista->itemClicked(lista->item(0));
        v.findChild<QPushButton*>("Btn_Ver_Apoderado")->click();
        emit v.findChild<platform::FlexGrid*>("mshflex_cuponeras")->cellClicked(1, 2);
        auto* cupones = v.findChild<platform::FlexGrid*>("mshflex_detacuponera");
        // The selection runs from row 1 to row 3, one row for each seeded coupon.
        cupones->setRow(1);
        cupones->setRowSel(3);
        return cupones;
    }
    // Finds the maintenance window by type and visibility, since the book window gives out no
    // pointer to it. Hidden instances are passed over, so a second call can return a newer window.
    // The result is null when none is showing, and callers assert on it before use.
    finance::Form_man_cupon_show* mantencion()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<finance::Form_man_cupon_show*>(w); m && m->isVisible())
                return m;
        return nullptr;
    }
    // Joins the coupon states in folio order, so one string shows both what changed and what was
    // added: "PE NU PE" at the start, and replacements appear at the end.
    QString estados()
    {
        return db.connection()
            .scalar("SELECT GROUP_CONCAT(estado ORDER BY folio_cupon SEPARATOR ' ') FROM fnza_deta_cupones")
            .toString();
    }

    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    common::LoginState previo_;
    // Deleted with its contents when the fixture goes, so the bank files and PDFs written by a
    // test do not remain.
    QTemporaryDir dir;
};

TEST_F(VentanaManCuponTest, ElAdministradorEliminaLosCuponesElegidosDesdeLaVentanaDeCuponeras)
{
    finance::Form_GestionCuponeras v;
    auto* cupones = cargaLibro(v);
    v.findChild<QPushButton*>("Btn_EliminaCupon")->click();
    finance::Form_man_cupon_show* m = mantencion();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->windowTitle(), "ELIMINACIÓN DE CUPÓN");
    EXPECT_FALSE(v.isEnabled()) << "the book window waits";
    ASSERT_EQ(m->Lst_Cupones->count(), 2) << "the annulled coupon is not listed";
    EXPECT_EQ(m->Lst_Cupones->item(0)->text(), "7301202601 - MARZO");
    EXPECT_EQ(m->Lbl_Rut_Cliente->text(), "10987654K");
    EXPECT_EQ(m->Lbl_Colegio->text().trimmed(), "CONV BCI 7301 COLEGIO BRISA");

    // No file yet: the path is asked for first.
    const QString ruta = dir.filePath("elimina_cupones_" + QDate::currentDate().toString("yyyyMMdd") + ".bci");
    dialogs.expectMessage("Falta Ruta para generación de Archivos").expectFile(ruta);
    // This first click only obtains the path. The deletion question is scripted afterwards, for
    // the second click.
    m->Btn_Accion->click();
    EXPECT_EQ(m->txtRuta->text(), ruta);
    dialogs.expectMessage("¿ Está seguro de Eliminar él o los Cupones en detalle ? ", Answer::Yes);
    m->Btn_Accion->click();
    dialogs.verify();
    // The two pending coupons become EL, while the annulled one keeps NU.
    EXPECT_EQ(estados(), "EL NU EL");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Both coupons share one record. The RUT is padded to ten digits with its check digit apart,
    // and each coupon number loses its first digit: 7301202601 is written as 301202601. The first
    // part takes 37 characters and the second is padded to 42, which makes 79 before the CR LF.
    EXPECT_EQ(platform::fromCp1252(f.readAll()),
              QString("000963000123 0010987654 K 301202601  ") + QString("301202603 ").leftJustified(42, ' ') + "\r\n");
    // Lets queued events run before the book window is examined, as its return to use and its
    // reload are checked next.
    QApplication::processEvents();
    EXPECT_TRUE(v.isEnabled());
    EXPECT_EQ(cupones->textMatrix(1, 7), "Eliminado") << "the book is shown again";
}

TEST_F(VentanaManCuponTest, ModificarPideDatosValidosYSinCuponesElBotonNoSePuedePresionar)
{
    finance::Form_GestionCuponeras v;
    cargaLibro(v);
    v.findChild<QPushButton*>("Btn_ModificaCupon")->click();
    finance::Form_man_cupon_show* m = mantencion();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->Frame_NuevosDatos->isVisibleTo(m));
    // With the path already filled in, the click goes straight to checking the new data.
    m->txtRuta->setText(dir.filePath("modifica.bci"));
    m->Txt_New_Monto->setText("45 000");
    // 13 is refused and 12 accepted with all the other fields unchanged, which pins the upper
    // limit of the interval.
    m->Txt_meses_entrecuotas->setText("13");
    m->Cmb_New_Day->setCurrentIndex(4);
    dialogs.expectMessageExact("Error en los nuevos datos para él o los cupones");
    m->Btn_Accion->click();
    m->Txt_meses_entrecuotas->setText("12");
    dialogs.expectMessage("¿ Está seguro de Modificar", Answer::Yes);
    m->Btn_Accion->click();
    dialogs.verify();
    // Modifying does not edit coupons in place: the two old ones turn EL and two new PE ones are
    // added after them.
    EXPECT_EQ(estados(), "EL NU EL PE PE");
    // "45 000" is read as 45000, so the two replacements add up to 90000; the old 185000 coupons
    // are no longer PE and stay out of the sum.
    EXPECT_EQ(db.connection().scalar("SELECT SUM(valor) FROM fnza_deta_cupones WHERE estado = 'PE'").toLongLong(), 90000);

    // Every coupon chosen is removed or annulled now: nothing to list, nothing to press.
    QApplication::processEvents();
    auto* cupones = v.findChild<platform::FlexGrid*>("mshflex_detacuponera");
    // These rows are the original coupons, now EL, NU and EL. The two replacements are not part of
    // the selection.
    cupones->setRow(1);
    cupones->setRowSel(3);
    v.findChild<QPushButton*>("Btn_AnulaCupon")->click();
    m = mantencion();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Lst_Cupones->count(), 0);
    EXPECT_FALSE(m->Btn_Accion->isEnabled());
}

// Both sides count from today's date, so the test needs no yearly update: during 2026 the choices
// are 2027 and 2028, with the nearer one preselected.
TEST_F(VentanaManCuponTest, LaVentanaDelCupon00OfreceLosDosAnosSiguientes)
{
    finance::Form_cupon00_postulantes w;
    ASSERT_EQ(w.cb_agno->count(), 2);
    EXPECT_EQ(w.cb_agno->currentText(), QString::number(QDate::currentDate().year() + 1));
    EXPECT_EQ(w.cb_agno->itemText(1), QString::number(QDate::currentDate().year() + 2));
}

}  // namespace

namespace {

// The preview as the user would get it, written to a PDF.
class VistaPendientesEnPdf : public platform::report::ReportControl::Presenter {
public:
    explicit VistaPendientesEnPdf(QString ruta) : ruta_(std::move(ruta)) {}
    // Takes ownership of the viewer, which is destroyed on return once the PDF has been written.
    void preview(std::unique_ptr<platform::report::ReportViewer> v) override
    {
        ++vistas;
        v->writePdf(ruta_);
    }
    // Does nothing, so a report sent to print instead of preview leaves the counter at 0 and the
    // test fails.
    void print(const platform::report::ReportDocument&, const QString&) override {}
    int vistas = 0;

private:
    QString ruta_;
};

TEST_F(VentanaManCuponTest, LasCuponerasPendientesSeListanYSeImprimenConSuFilaVacia)
{
    auto& cn = db.connection();
    cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est) VALUES ('1-9', 'COLEGIO BRISA', 'LOS AROMOS 1450')");
    const qint64 folioMens =
        db.connection().scalar("SELECT folio_mens FROM fnza_mensualidad WHERE run_apo = '10987654-K'").toLongLong();
    // The instalment rises to 190000 while the March coupon stays at 185000; the list is then
    // expected to ask for MODIFICAR.
    cn.execute("UPDATE fnza_mensualidad SET monto_mens = 190000 WHERE folio_mens = ?", {folioMens});
    cn.execute("INSERT INTO fnza_apoderado_revisar (run_apo, folio_mens, forma_pago, fech_modificacion) "
               "VALUES ('10987654-K', ?, 'Cuponera', '2026-02-20')",
               {folioMens});
    // The report works from the login state too, so it is pointed at this test's database and at
    // the source tree. TearDown restores the earlier values.
    common::LoginState& s = common::loginState();
    s.RutaApp = kalmeo::test::sourceDir();
    s.ServidorBD = db.account().server;
    s.BaseDatosConectada = db.name();

    finance::Form_Cuponeras_Pdtes w;
    w.Btn_Act_Pendientes->click();
    ASSERT_EQ(w.Grd_Cup_Pendientes->rows(), 3) << "the header, the guardian and the empty row";
    EXPECT_EQ(w.Grd_Cup_Pendientes->textMatrix(1, 3), "MODIFICAR");
    EXPECT_EQ(w.Grd_Cup_Pendientes->textMatrix(1, 8), "185000");

    const QString pdf = dir.filePath("pendientes.pdf");
    VistaPendientesEnPdf vista(pdf);
    auto& cr = common::CrystalReport();
    cr.setPresenter(&vista);
    cr.setDestination(1);
    w.Btn_Imprimir->click();
    // The report object is reached by reference and outlives this test, so it must let go of the
    // presenter before the local one is destroyed.
    cr.setPresenter(nullptr);
    EXPECT_EQ(vista.vistas, 1) << "the list is previewed";
    const QString texto = test::pdfText(pdf);
    EXPECT_TRUE(texto.contains("ALERTAS SEGÚN MOVIMIENTOS DE MATRÍCULA")) << texto.toStdString();
    // Columns are matched with one or more spaces between them, because the gaps in extracted PDF
    // text depend on the layout. The stored date 2026-02-20 must appear as 20/02/2026.
    EXPECT_TRUE(texto.contains(QRegularExpression("1 +Colegio Brisa +20/02/2026 +MODIFICAR +3 +Marzo +10987654-K")))
        << texto.toStdString();
    // The temporary file belongs in a folder named after the current user, which SetUp made ADMIN.
    EXPECT_TRUE(QFileInfo(finance::Form_Cuponeras_Pdtes::ArchivoTemporalPendientes()).path().endsWith("/ADMIN"));
}

}  // namespace
