/*
 * Opens the annual debt window on a database with a single paid instalment and follows it from the
 * refused attempts to the finished workbook. The fixture replaces the global login state and
 * connection for the length of a test and puts the login state back afterwards. Year lists and the
 * default date follow a clock fixed at 15 June 2026. The one test runs in sequence on the same
 * window: no option chosen, a range without its year, then an accumulated report that is written
 * and read back.
 */
#include "finance/collection/ui/form_deuda_anual.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "finance/collection/ui/ventanas_cobranza.h"
#include "platform/workbook_reader.h"
#include "testkit/capturas.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"
#include "testkit/xlsx_lectura.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// One student enrolled for 2026 whose receipt of 20 January paid March.
class FormDeudaAnual : public ::testing::Test {
protected:
    // The member initialiser copies the login state before the body overwrites it. The body can
    // already use db, since members are built before it runs.
    FormDeudaAnual() : guardado_(common::loginState())
    {
        common::LoginState& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = QStringLiteral("COBRANZA");
        common::ConexionBD = db.shared();
        auto& cn = db.connection();
        // Stored in mixed case, while the range lists are expected to show the names in upper
        // case.
        cn.execute("INSERT INTO meses (num_mes, mes) VALUES (1, 'Enero'), (2, 'Febrero'), (3, 'Marzo'), (4, 'Abril'), "
                   "(5, 'Mayo'), (6, 'Junio'), (7, 'Julio'), (8, 'Agosto'), (9, 'Septiembre'), (10, 'Octubre'), "
                   "(11, 'Noviembre'), (12, 'Diciembre')");
        cn.execute("INSERT INTO apoderados (rut_apo, noms_apo, ape1_apo, ape2_apo) VALUES ('G1', 'Ana', 'Soto', 'Rojas')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('A1', 'Pérez', 'Lagos', 'Eva')");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, fec_mat_r) VALUES ('A1', 2026, '2026-01-15')");
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('A1', 'G1', 2026)");
        // Paid in full, 100000 of 100000, and the student is still expected to get a row in the
        // report.
        cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, concepto, mes, agno, monto_tot_cuota, monto_abono) "
                   "VALUES ('A1', 'esco', 3, 2026, 100000, 100000)");
        // Each id is read right after its insert, because the next insert on the connection
        // replaces it.
        const qint64 dtll = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, run_alu, fecha_blta) VALUES (501, 'A1', '2026-01-20')");
        const qint64 blta = cn.lastInsertId();
        cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, tipo_pago, monto_pago, cod_concepto, "
                   "fech_venc_cptos) VALUES (?, 'ctdo', 100000, 'esco', '2026-03-10')",
                   {dtll});
        // Ties receipt, instalment and movement together. The last argument is evaluated before
        // this insert runs, so it is still the movement's id.
        cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, ?)",
                   {blta, dtll, cn.lastInsertId()});
    }
    ~FormDeudaAnual() override
    {
        common::ConexionBD.reset();
        common::loginState() = guardado_;
    }

    // Creates the window by name through the registry. The fixture owns it, and a second call
    // would destroy the first window.
    Form_deuda_anual& abre()
    {
        test::RegistroVentanas registro;
        registraVentanasCobranza(registro);
        ventana_.reset(dynamic_cast<Form_deuda_anual*>(registro.crea("Form_deuda_anual").release()));
        EXPECT_NE(ventana_, nullptr);
        ventana_->show();
        return *ventana_;
    }

    // Declared first, so that the copy is taken before anything else in the fixture is built.
    common::LoginState guardado_;
    common::RelojFijo reloj_{QDate(2026, 6, 15)};
    test::TestDatabase db;
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
    // Declared last and therefore destroyed first of the members, while the clock, the database
    // and the dialogs still exist.
    std::unique_ptr<Form_deuda_anual> ventana_;
};

TEST_F(FormDeudaAnual, AbreEligeYGenera)
{
    Form_deuda_anual& v = abre();
    EXPECT_EQ(v.windowTitle(), "Deuda anual");
    EXPECT_EQ(v.Frame1->title(), "Seleccione una opción");
    EXPECT_EQ(v.Frame2->title(), "Seleccione anualidad");
    EXPECT_EQ(v.frame_acumulado->title(), "Acumulado al");
    EXPECT_EQ(v.frame_rango->title(), "Rango de meses");
    EXPECT_EQ(v.cmd_generar->text(), "Generar");
    for (const char* nombre : {"Frame1", "opt_acumulado", "opt_rango", "Frame2", "Label1", "cb_agno", "frame_acumulado",
                               "Label2", "dtp_fecha", "frame_rango", "Label3", "cb_agno_rango", "Label4", "cb_desde",
                               "Label5", "cb_hasta", "pgbar", "pgbar2", "cmd_generar"})
        EXPECT_NE(v.findChild<QWidget*>(nombre), nullptr) << nombre;
    // Years 2023 to next year, this year shown; the range's year empty; the months in upper case.
    ASSERT_EQ(v.cb_agno->count(), 5);
    EXPECT_EQ(v.cb_agno->itemText(0), "2023");
    EXPECT_EQ(v.cb_agno->itemText(4), "2027");
    EXPECT_EQ(v.cb_agno->currentText(), "2026");
    EXPECT_EQ(v.cb_agno_rango->currentText(), "");
    EXPECT_EQ(v.dtp_fecha->date(), QDate(2026, 6, 15));
    ASSERT_EQ(v.cb_desde->count(), 12);
    EXPECT_EQ(v.cb_desde->itemText(1), "FEBRERO");
    EXPECT_EQ(v.cb_hasta->itemText(11), "DICIEMBRE");
    // Both frames stay hidden until an option is chosen; each option then shows its own frame and
    // hides the other.
    EXPECT_FALSE(v.frame_acumulado->isVisible());
    EXPECT_FALSE(v.frame_rango->isVisible());

    // Neither option: refused, nothing written.
    dialogs.expectMessage("Seleccione una opción");
    v.cmd_generar->click();
    dialogs.verify();
    // An empty log table shows that the refused click left no trace there.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM fnza_historico_log").toInt(), 0);

    // A range without its year: refused, the year's box to fill.
    v.opt_rango->click();
    EXPECT_TRUE(v.frame_rango->isVisible());
    EXPECT_FALSE(v.frame_acumulado->isVisible());
    // Both months are filled in, so the year is the one thing missing from the range and the
    // refusal must be about it.
    v.cb_desde->setCurrentText("MARZO");
    v.cb_hasta->setCurrentText("JUNIO");
    dialogs.expectMessage("año del rango");
    v.cmd_generar->click();
    dialogs.verify();

    // Leaves the incomplete range behind: its empty year must not block the accumulated report.
    v.opt_acumulado->click();
    EXPECT_TRUE(v.frame_acumulado->isVisible());
    EXPECT_FALSE(v.frame_rango->isVisible());
    test::GuardaCaptura(v, "deuda_anual");
    // Must be set before the click that generates the file.
    v.rutaPlanilla = carpeta.filePath("deuda.xlsx");
    dialogs.expectMessageExact("Informe generado");
    v.cmd_generar->click();
    dialogs.verify();
    const auto hoja = platform::readSheet(v.rutaPlanilla, QString());
    ASSERT_TRUE(hoja.has_value());
    // One heading row and one row for the instalment.
    EXPECT_EQ(hoja->lastRow(), 2);
    EXPECT_EQ(hoja->cell(1, 21).text, "Saldo por pagar");
    // This is the date of the receipt, not the due date of 10 March.
    EXPECT_EQ(hoja->cell(2, 16).text, "2026-01-20");
    EXPECT_EQ(hoja->cell(2, 19).kind, platform::SheetCell::Kind::Number);
    // The same file is read a second time because this reader also gives the font weight and size.
    const auto celdas = test::LeeHojaXlsx(v.rutaPlanilla);
    EXPECT_TRUE(celdas.at({1, 1}).negrita);
    EXPECT_EQ(celdas.at({1, 1}).tamano, 12);
    EXPECT_EQ(v.pgbar->value(), 1);
    EXPECT_EQ(v.pgbar2->value(), 1);
    // The second bar finishes at 1 of 2, so a completed report does not leave it full.
    EXPECT_EQ(v.pgbar2->maximum(), 2);
}

}  // namespace
