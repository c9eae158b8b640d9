/*
 * Drives the electronic-receipt desk, the fee editor and the payment mover through key presses,
 * clicks and direct handler calls against a test database, then checks the grids, the stored fee
 * details and the audit log. The fixture seeds one guardian with a plan and sets the shared
 * connection, login state and desk settings, because the windows are built with no arguments. The
 * usual path is to open the window, pick the guardian, load the student's details and act on a
 * row. Scripted dialogs answer as the user would, and a box that a test did not announce fails it.
 */
#include "common/conexion.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/ui/form_pagar_mensualidad_elec.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/ledger/ui/form_edicion_mensualidad.h"
#include "finance/ledger/ui/form_mover_pago.h"
#include "finance/shared/contabilidad.h"
#include "platform/ui/grid.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::Answer;

namespace {

// With KALMEO_CAPTURAS set, the window as the user sees it goes to that folder.
void captura(QWidget& w, const char* nombre)
{
    if (qEnvironmentVariableIsSet("KALMEO_CAPTURAS"))
        w.grab().save(qEnvironmentVariable("KALMEO_CAPTURAS") + QLatin1Char('/') + QLatin1String(nombre) + ".png");
}

// The searches type pieces of this guardian, "1234" or "12345" in the RUT box and "perez s" in the
// name box, so changing the number or the name breaks them.
const QString kApoCorreccionesVentanas = QStringLiteral("12345678-5");

// One guardian with a cheque-paying student whose plan of the year is eleven instalments, at the
// electronic-receipt campus; the cashier may delete and adjust fee details.
class VentanasCorreccionTest : public test::FinanzasTest {
protected:
    // The base runs first because `db` and `cn`, used below, come from it.
    void SetUp() override
    {
        FinanzasTest::SetUp();
        agno = QDate::currentDate().year();
        common::loginState().AccesoFinanzas = true;
        // This passes the address of a fixture member, so TearDown has to withdraw it before the
        // fixture is destroyed.
        setAjustesCajaParaPruebas(&ajustes);
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRB001')");
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, borrar_mensualidades, ajustes) VALUES ('CAJA1', '1', '1')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'PEREZ', 'SOTO', 'JUAN')",
                   {kApoCorreccionesVentanas});
        // The campus gets no cod_rbd and no establecimientos row. The rebuild test at the end
        // needs that gap to reach "No se encontró el establecimiento."
        cn.execute("INSERT INTO hist_cod_colegio (colegio, nombre) VALUES ('QRB001', 'COLEGIO BRISA')");
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES ('A1', 'PEREZ', 'ROJAS', 'ANA')");
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat, confirmado, ind_cheq) "
                   "VALUES ('A1', ?, 'SI', ?, 'SI', 1)",
                   {agno, QDate(agno, 1, 10)});
        cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('A1', ?, ?)", {kApoCorreccionesVentanas, agno});
        // The plan adds up to 134567 + 10 x 110000 = 1234567, which ten does not divide evenly.
        // The ten-cheque test checks where the remainder goes, so a change here changes its
        // figures.
        folios.push_back(detalle("A1", kApoCorreccionesVentanas, "ct00", 2, 134567, "QRB001", agno));
        for (int mes = 3; mes <= 12; ++mes)
            folios.push_back(detalle("A1", kApoCorreccionesVentanas, "esco", mes, 110000, "QRB001", agno));
    }
    // Undoes SetUp in reverse: the shared connection and the pointer to `ajustes` are dropped
    // while the base's database and this fixture still exist.
    void TearDown() override
    {
        common::ConexionBD.reset();
        setAjustesCajaParaPruebas(nullptr);
        FinanzasTest::TearDown();
    }
    // Picks the guardian as a cashier would, but calls the search directly instead of waiting for
    // the typing pause. The list must hold exactly one name before Enter, so that the pick is
    // unambiguous. A failed ASSERT leaves only this helper and the calling test carries on, which
    // is why callers check the grid again before using its rows.
    template <typename W>
    void eligeApoderado(W& w)
    {
        QTest::keyClicks(w.Text1, "perez s");
        w.buscador()->buscaAhora();
        ASSERT_EQ(w.List1->count(), 1);
        QTest::keyClick(w.Text1, Qt::Key_Return);
        ASSERT_EQ(w.Text2->text(), kApoCorreccionesVentanas);
    }
    // Gives the fee, its discount and the resulting instalment as one string, such as "110000 2000
    // 108000". CONCAT_WS skips NULLs, so a NULL column shows up as a missing number, not as 0.
    QString monto(Folio f)
    {
        return texto("SELECT CONCAT_WS(' ', monto_total, monto_exen_desc, monto_tot_cuota) FROM fnza_detalle_mensualidad "
                     "WHERE folio_dtll = ?",
                     {f});
    }

    int agno = 0;
    AjustesCaja ajustes;
    // In plan order: index 0 is the February ct00, and index i from 1 to 10 is the esco of month i
    // + 2, so folios[1] is March and folios[10] December. Grid row 0 is the header, so in a
    // freshly loaded grid index i sits on row i + 1.
    std::vector<Folio> folios;
};

}  // namespace

// The three windows share the guardian search: what is typed shows its list once the pause is over,
// with nobody pressing anything, and Enter straight after the last key searches and picks at once.
TEST_F(VentanasCorreccionTest, LaBusquedaDeApoderadoMuestraSuListaTrasLaPausaYEnterEligeAlInstante)
{
    auto prueba = [this](auto& w, const char* ventana) {
        SCOPED_TRACE(ventana);
        w.abre();
        // isVisible() is true only when the parents are shown too, so the window must really be on
        // screen for the list checks below.
        w.show();
        QTest::keyClicks(w.Text1, "perez");
        EXPECT_TRUE(w.List1->isHidden());  // not while typing
        // The retry keeps the event loop running, which lets the search's pause end by itself; a
        // plain comparison here would run too early.
        QTRY_COMPARE_WITH_TIMEOUT(w.List1->count(), 1, 3000);
        EXPECT_TRUE(w.List1->isVisible());
        EXPECT_EQ(w.List1->item(0)->text(), "PEREZ SOTO JUAN");
        QTest::keyClicks(w.Text2, "1234");
        QTRY_COMPARE_WITH_TIMEOUT(w.List2->count(), 1, 3000);
        EXPECT_TRUE(w.List2->isVisible());
        // Searching by RUT closes the list of names: the two lists are not open together.
        EXPECT_TRUE(w.List1->isHidden());
        captura(w, (QByteArray("busqueda_") + ventana).constData());

        // Enter at once in the RUT box, and in the name box after emptying it: each searches and picks.
        w.buscador()->escribe({}, {});
        // Rows left from the timed searches would let Enter pick without searching. With both
        // lists emptied, a right pick proves that the key ran the search itself.
        w.List1->clear();
        w.List2->clear();
        QTest::keyClicks(w.Text2, "12345");
        QTest::keyClick(w.Text2, Qt::Key_Return);
        EXPECT_EQ(w.Text2->text(), kApoCorreccionesVentanas);
        EXPECT_EQ(w.Text1->text(), "PEREZ SOTO JUAN");
        w.buscador()->escribe({}, {});
        w.List1->clear();
        QTest::keyClicks(w.Text1, "perez so");
        QTest::keyClick(w.Text1, Qt::Key_Return);
        EXPECT_EQ(w.Text2->text(), kApoCorreccionesVentanas);
        EXPECT_TRUE(w.List1->isHidden());
        // The pick writes the boxes without searching again.
        QTest::qWait(400);
        // The wait before this runs the event loop, so a search started by the pick's own change
        // of text has a chance to open a list and be caught.
        EXPECT_TRUE(w.List1->isHidden());
        EXPECT_TRUE(w.List2->isHidden());
    };
    {
        Form_Pagar_Mensualidad_elec w;
        prueba(w, "caja");
    }
    {
        Form_Edicion_Mensualidad w;
        prueba(w, "edicion");
    }
    {
        Form_Mover_Pago w;
        prueba(w, "mover");
    }
}

// Enter on the students grid loads the student's details as a click does, in the desk and in both
// corrections; Enter on a detail does what a double-click does there: the desk selects the fees up
// to it, the editor opens it, the move marks it (unpaid: the target).
TEST_F(VentanasCorreccionTest, EnterEnUnAlumnoCargaSusDetallesYEnUnDetalleHaceLoDelDobleClic)
{
    // Leaves the window with Enter already pressed on row 2, the March detail; each caller then
    // checks what that key means in its own window.
    auto carga = [this](auto& w, const char* ventana) {
        SCOPED_TRACE(ventana);
        w.abre();
        w.Combo1->setCurrentIndex(w.Combo1->findText(QString::number(agno)));
        eligeApoderado(w);
        // Only moves the current row; the details are loaded by the key press that follows.
        w.Grilla->setRow(1);
        QTest::keyClick(w.Grilla, Qt::Key_Return);
        // Thirteen rows are the header, the eleven details and the empty last row.
        ASSERT_EQ(w.GrillaDtll->rows(), 13);
        // A cell spoilt by hand comes back as stored: the key read the details again.
        const QString celda = w.GrillaDtll->textMatrix(2, 0);
        w.GrillaDtll->setTextMatrix(2, 0, QStringLiteral("borrada"));
        QTest::keyClick(w.Grilla, Qt::Key_Return);
        ASSERT_EQ(w.GrillaDtll->textMatrix(2, 0), celda);
        w.GrillaDtll->setRow(2);
        // Key_Enter is the keypad's key and Key_Return the main one, so between them the two grids
        // cover both.
        QTest::keyClick(w.GrillaDtll, Qt::Key_Enter);
    };
    {
        Form_Pagar_Mensualidad_elec w;
        carga(w, "caja");
        // The size is asserted first because the next lines index the vector. It counts from 0
        // without the header: grid row 2 is index 1, the last fee selected, and index 2 stays out.
        ASSERT_EQ(w.seleccion().seleccionado.size(), 11u);
        EXPECT_TRUE(w.seleccion().seleccionado[1]);
        EXPECT_FALSE(w.seleccion().seleccionado[2]);
    }
    {
        Form_Edicion_Mensualidad w;
        carga(w, "edicion");
        EXPECT_FALSE(w.Frame_Edicion->isHidden());
        EXPECT_EQ(w.Text3->text(), "110000");
    }
    {
        Form_Mover_Pago w;
        carga(w, "mover");
        // Both values are grid rows, and 0, the header's row, means that nothing is marked.
        EXPECT_EQ(w.destino(), 2);
        EXPECT_EQ(w.origen(), 0);
    }
}

// Follows one plan through the ten cheques and then a deletion, so the later steps work on the
// amounts and rows that the earlier ones left.
TEST_F(VentanasCorreccionTest, LaCajaDocumentaConDiezChequesYBorraConLaTeclaB)
{
    Form_Pagar_Mensualidad_elec w;
    w.abre();
    eligeApoderado(w);
    w.Grilla_Click(1);
    ASSERT_EQ(w.GrillaDtll->rows(), 13);
    EXPECT_TRUE(w.Command9->isEnabled());
    // This window is never shown, so isVisible() would be false for anybody; isVisibleTo() tells
    // whether the button would appear along with its window.
    EXPECT_FALSE(w.findChild<QWidget*>("Btn_CincoPorCiento")->isVisibleTo(&w));  // administrators only

    {
        test::ScriptedDialogs d;
        d.expectMessage("¿Esta seguro que desea documentar con 10 cheques?", Answer::Cancel);
        w.Command9->click();
    }
    // Cancel must leave the plan as it was seeded.
    EXPECT_EQ(monto(folios[1]), "110000 0 110000");
    {
        test::ScriptedDialogs d;
        d.expectMessage("¿Esta seguro que desea documentar con 10 cheques?", Answer::Ok);
        w.Command9->click();
    }
    // The February fee is spread over the ten later instalments and stays in the plan at zero,
    // which is why the grid still has 13 rows below.
    EXPECT_EQ(monto(folios[0]), "0 0 0");
    captura(w, "caja_diez_cheques");
    // The last instalment takes the remainder: 1234567 / 10 gives 123456 for each of the first
    // nine, 1111104 in all, and 1234567 - 1111104 = 123463 for December.
    EXPECT_EQ(monto(folios[10]), "123463 0 123463");
    // The reload shows the new plan of the same student.
    ASSERT_EQ(w.GrillaDtll->rows(), 13);
    EXPECT_EQ(w.Grilla->textMatrix(w.Grilla->row(), 0), "A1");

    // "b" on the March detail: deleted without a question, then reloaded.
    int marzo = 0;
    // Looks the row up by folio since the grid was reloaded, skipping the header and the empty
    // last row. `marzo` stays 0 when the folio is absent, and the ASSERT below stops the test
    // before it presses the key on the header.
    for (int fila = 1; fila < w.GrillaDtll->rows() - 1; ++fila)
        if (w.GrillaDtll->textMatrix(fila, 0).toLongLong() == folios[1])
            marzo = fila;
    ASSERT_GT(marzo, 0);
    w.GrillaDtll->setRow(marzo);
    {
        test::ScriptedDialogs d;
        d.expectMessageExact("Mensualidad fue eliminada satisfactoriamente");
        QTest::keyClick(w.GrillaDtll, Qt::Key_B);
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_detalle_mensualidad WHERE folio_dtll = ?", {folios[1]}), 0);
    EXPECT_EQ(w.GrillaDtll->rows(), 12);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Eliminar Mensualidad'"), 1);

    // Without the right, the refusal comes even on the empty last row.
    cn.execute("UPDATE usuarios SET borrar_mensualidades = '0'");
    w.GrillaDtll->setRow(w.GrillaDtll->rows() - 1);
    {
        test::ScriptedDialogs d;
        // The right was taken away with the window already open, so the refusal shows that the key
        // looks it up again and does so before looking at the row.
        d.expectMessageExact("Ud. no tiene privilegios para borrar las mensualidades");
        QTest::keyClick(w.GrillaDtll, Qt::Key_B);
    }
}

// Covers a refused save and then a good one on the same detail, so the single audit row at the end
// also shows that the refused one recorded nothing.
TEST_F(VentanasCorreccionTest, ElAjustadorEditaUnDetalle)
{
    Form_Edicion_Mensualidad w;
    w.abre();
    eligeApoderado(w);
    EXPECT_EQ(w.ImageCombo2->currentData().toString(), "QRB001");
    w.Grilla_Click(1);
    ASSERT_EQ(w.GrillaDtll->rows(), 13);
    EXPECT_TRUE(w.Frame_Edicion->isHidden());
    w.AbreEdicion(w.GrillaDtll->rows() - 1);  // the empty last row opens nothing
    EXPECT_TRUE(w.Frame_Edicion->isHidden());

    w.AbreEdicion(2);
    ASSERT_FALSE(w.Frame_Edicion->isHidden());
    // The grid is locked while a detail is being edited, so another row cannot be chosen under the
    // open frame.
    EXPECT_FALSE(w.Frame_Detalle->isEnabled());
    EXPECT_TRUE(w.Command5->isEnabled());
    EXPECT_EQ(w.Text3->text(), "110000");
    EXPECT_EQ(w.ImageCombo1->currentData().toString(), "none");
    captura(w, "edicion_mensualidad");
    QTest::keyClicks(w.Text3, "x");  // the fee value takes digits only
    EXPECT_EQ(w.Text3->text(), "110000");

    // Unlike the fee value, this box accepts letters when set from code, so the check happens on
    // saving. The alert names the field, and the frame stays open for the user to correct it.
    w.Text6->setText("dos mil");
    {
        test::ScriptedDialogs d;
        d.expectMessage("«Descuento de Ajuste» no es válido");
        w.Command2->click();
    }
    EXPECT_FALSE(w.Frame_Edicion->isHidden());
    w.Text6->setText("2.000");
    w.Text9->setText("Error de digitación");
    {
        // No box is announced: a good save is silent.
        test::ScriptedDialogs d;
        w.Command2->click();
    }
    EXPECT_TRUE(w.Frame_Edicion->isHidden());
    // "2.000" is read with the dot as thousands separator, giving 110000 - 2000 = 108000.
    EXPECT_EQ(monto(folios[1]), "110000 2000 108000");
    EXPECT_EQ(w.GrillaDtll->textMatrix(2, 9), "2000");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Edición de Mensualidad'"), 1);
}

// The receipt pays April while March is still owed. A double-click on a paid detail marks the
// origin and one on an unpaid detail marks the target.
TEST_F(VentanasCorreccionTest, SeMueveUnPagoMalImputado)
{
    const Folio marzo = folios[1], abril = folios[2];
    crear_boleta(501, "QRB001", kApoCorreccionesVentanas, "A1", QDate(agno, 3, 2), QDate(agno, 3, 2), Pesos(110000), "caja", "ctdo",
                 {{abril, Pesos(110000), 1}}, "", "", cn);

    Form_Mover_Pago w;
    w.abre();
    w.Combo1->setCurrentIndex(w.Combo1->findText(QString::number(agno)));
    eligeApoderado(w);
    w.Grilla_Click(1);
    ASSERT_EQ(w.GrillaDtll->rows(), 13);
    auto fila = [&](Folio f) {
        for (int i = 1; i < w.GrillaDtll->rows() - 1; ++i)
            if (w.GrillaDtll->textMatrix(i, 0).toLongLong() == f)
                return i;
        return 0;
    };
    EXPECT_FALSE(w.Btn_MoverBoleta->isEnabled());
    w.GrillaDtll_DblClick(w.GrillaDtll->rows() - 1);  // the empty row marks nothing
    w.GrillaDtll_DblClick(fila(abril));
    EXPECT_EQ(w.origen(), fila(abril));
    // Three rows: the header, receipt 501 and the empty last row.
    EXPECT_EQ(w.GrillaBlta->rows(), 3);
    EXPECT_EQ(w.GrillaBlta->textMatrix(1, 0), "501");
    w.GrillaDtll_DblClick(fila(marzo));
    // The button needs both marks; it was disabled before there were any.
    ASSERT_TRUE(w.Btn_MoverBoleta->isEnabled());
    captura(w, "mover_pago");
    {
        test::ScriptedDialogs d;
        w.Btn_MoverBoleta->click();
    }
    // The payment changes place whole: March becomes clda with 110000 and April goes back to impg
    // with 0, while the last figure, 110000, is the same in both.
    EXPECT_EQ(filaDetalle(marzo), "clda 110000 110000");
    EXPECT_EQ(filaDetalle(abril), "impg 0 110000");
    // The marks are cleared after the move, so a second click cannot repeat it on the same rows.
    EXPECT_EQ(w.origen(), 0);
    EXPECT_FALSE(w.Btn_MoverBoleta->isEnabled());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Mover pagos'"), 1);
}

TEST_F(VentanasCorreccionTest, MoverPagoMuestraElCursoDeCadaAlumnoSinUnaLecturaPorAlumno)
{
    // The course is the enrolment's with the letter of the course row never changed, read for all the
    // guardian's students at once.
    cn.execute("INSERT INTO codigos_ensenanza (cod_ens, cod_des) VALUES ('110', 'EB')");
    cn.execute("UPDATE matriculas SET cod_ens = '110', num_gra = 3 WHERE ci_alu = 'A1'");
    cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
               "VALUES ('A1', ?, '110', 3, 'C', ?, '1111-11-11', 'NO')",
               {agno, QDate(agno, 1, 10)});
    // Opens a new window on each call, so the second reading owes nothing to the first. The
    // counter starts after the window is open and the year chosen, which leaves only the
    // statements of picking the guardian.
    const auto alumnos = [&] {
        Form_Mover_Pago w;
        w.abre();
        w.Combo1->setCurrentIndex(w.Combo1->findText(QString::number(agno)));
        test::CuentaSentencias cuenta;
        eligeApoderado(w);
        QStringList filas;
        for (int i = 1; i < w.Grilla->rows() - 1; ++i)  // the last row is the empty one
            filas << w.Grilla->textMatrix(i, 0) + QLatin1Char(':') + w.Grilla->textMatrix(i, 2);
        return std::pair{filas.join(QLatin1Char(' ')), cuenta.cuantas()};
    };
    const auto [uno, sentenciasUno] = alumnos();
    EXPECT_EQ(uno, "A1:3º C EB") << qPrintable(uno);
    for (const char* run : {"A2", "A3"}) {
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, confirmado) "
                   "VALUES (?, ?, '110', 4, 'SI', ?, 'SI')",
                   {run, agno, QDate(agno, 1, 10)});
        cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, fec_mat, fec_cam, activo_alu) "
                   "VALUES (?, ?, '110', 4, 'D', ?, ?, 'SI')",
                   {run, agno, QDate(agno, 1, 10), QDate(agno, 2, 1)});
        // The test writes no apo_x_alu row for A2 and A3; this fee detail is what names the
        // guardian for them.
        detalle(run, kApoCorreccionesVentanas, "esco", 3, 110000, "QRB001", agno);
    }
    const auto [tres, sentenciasTres] = alumnos();
    // A1's course row has the date 1111-11-11, which stands for never changed, so its letter C
    // appears even though the row is inactive. A2 and A3 have a real change date, 1 February, so
    // their letter D is left out.
    EXPECT_EQ(tres, "A1:3º C EB A2:4 EB A3:4 EB") << qPrintable(tres);
    // Three students must cost as many statements as one; a query inside the loop over students
    // would make this count grow.
    EXPECT_EQ(sentenciasTres, sentenciasUno);
}

TEST_F(VentanasCorreccionTest, RecalcularSinArancelNoDejaNadaYLasHerramientasDel2009SonDelAdministrador)
{
    // The role is set before the window is built, so that the administrator's tools are offered in
    // it.
    common::loginState().CargoUsuario = QStringLiteral("#ADM#");
    Form_Pagar_Mensualidad_elec w;
    w.abre();
    eligeApoderado(w);
    w.Grilla_Click(1);
    w.show();
    captura(w, "caja_administrador");
    // A campus name whole in its list, and the administrator's tool as wide as its text and arrow.
    auto* colegio = w.ImageCombo2;
    EXPECT_GE(colegio->width(), colegio->fontMetrics().horizontalAdvance("ARDESSA BRISAL ANEXO PARVULARIO") + 20);
    auto* cinco = w.findChild<QWidget*>("Btn_CincoPorCiento");
    EXPECT_GE(cinco->width(), cinco->sizeHint().width());
    EXPECT_EQ(cinco->width(), w.Command9->width());
    // Taken over the whole table, so a partial rebuild of any detail would show in the comparison
    // after the failure.
    const QString antes = texto("SELECT GROUP_CONCAT(CONCAT_WS(',', monto_total, monto_tot_cuota, estado_dtll)) "
                                "FROM fnza_detalle_mensualidad");
    {
        // The campus has no school row: the rebuild fails, nothing of it stays, and the alert says so.
        test::ScriptedDialogs d;
        d.expectMessage("¿Esta seguro que desea recalcular la mensualidad del apoderado?", Answer::Ok);
        d.expectMessage("No se encontró el establecimiento.");
        w.Btn_Recalcula->click();
    }
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(',', monto_total, monto_tot_cuota, estado_dtll)) "
                    "FROM fnza_detalle_mensualidad"),
              antes);
    EXPECT_TRUE(w.Frame_Detalle->isEnabled());

    auto* herramientas = w.findChild<QWidget*>("Btn_CincoPorCiento");
    ASSERT_NE(herramientas, nullptr);
    EXPECT_TRUE(herramientas->isVisibleTo(&w));
    {
        test::ScriptedDialogs d;
        // The seeded plan belongs to the current year only, so 2009 has no guardians. The run
        // still asks, finishes with its usual message and leaves the progress frame open with a
        // count of 0.
        d.expectMessage("Se aplicará el 5% del año 2009 a 0 apoderado(s)", Answer::Ok);
        d.expectMessageExact("Proceso a finalizado exitosamente");
        w.GeneraMasivoCincoPorCiento();
    }
    EXPECT_FALSE(w.Frame_Actualizacion_Masivo->isHidden());
    EXPECT_EQ(w.Frame_Actualizacion_Masivo->title(), "Generación de Masivo de 5%");
    EXPECT_EQ(w.Label4->text(), "Descuento 5%");
    EXPECT_EQ(w.Label12->text(), "0");

    // Without the finance right the tools refuse before asking anything.
    common::loginState().AccesoFinanzas = false;
    {
        // The refusal is the only box announced, so a confirmation question before it would fail
        // the test.
        test::ScriptedDialogs d;
        d.expectMessageExact("Ud. no tiene privilegios para realizar cambios en este modulo");
        w.RevierteMasivoCincoPorCiento();
    }
}
