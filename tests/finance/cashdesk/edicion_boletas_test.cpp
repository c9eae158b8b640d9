/*
 * Drives the search of a receipt by its printed folio and the change of its payment form or date,
 * first by direct calls and then through the window. boleta() builds paid receipts, and a search
 * turns a folio text into the BoletaEditada that the date change needs; the payment form change
 * takes the folio text itself. Stored rows are read back as one joined string, so a single
 * comparison covers several movements, tables or databases. Several refusals and failures are
 * followed by the same reading, to show that the rows did not move.
 */
#include "finance/cashdesk/edicion_boletas.h"

#include "common/conexion.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/masivas_fixture.h"
#include "finance/cashdesk/ui/form_edicion_boletas.h"
#include "finance/shared/contabilidad.h"
#include "testkit/scripted_dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::MasivasTest;

namespace {

const QString kApoEdicion = QStringLiteral("12345678-5");
// Student of the first receipt in a test; later receipts get a generated RUT, while the guardian
// stays the same.
const QString kAluEdicion = QStringLiteral("22222222-2");

class EdicionBoletasTest : public MasivasTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because db and cn are used right after it. The shared
        // connection is then published globally, as the window test builds its form without
        // passing one.
        MasivasTest::SetUp();
        common::ConexionBD = db.shared();
        // The campus code decides which accounting database a date change writes to: QRB001 leads
        // to the corporation's, and the date test later switches this row to QRA001.
        cn.execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('CODVQ', 'QRB001', '', '')");
        // The descriptions are what a user picks and what CambiaFormaPago receives; the codes are
        // what the movements store. "Transferencia" is thus saved as tran.
        cn.execute("INSERT INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES ('ctdo', 'Efectivo'), "
                   "('chqe', 'Cheques'), ('tran', 'Transferencia')");
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, edicion_boletas) VALUES ('CAJA1', '1')");
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp, so the global does not keep the connection
        // beyond the base's TearDown.
        common::ConexionBD.reset();
        MasivasTest::TearDown();
    }
    // A receipt of March and April fees; April's movement paid by cheque. Each receipt pays the fees
    // of a child of its own: a fee is paid once.
    Folio boleta(qint64 folio, const QString& colegio = QStringLiteral("QRB001"))
    {
        // The counter is raised before the second branch is evaluated, so the second receipt of a
        // test gets 33333332-3 and the third 33333333-3.
        const QString alu = boletas_++ == 0 ? kAluEdicion : QStringLiteral("3333333%1-3").arg(boletas_);
        const Folio marzo = detalle(alu, kApoEdicion, "esco", 3, 100000, colegio);
        const Folio abril = detalle(alu, kApoEdicion, "esco", 4, 100000, colegio);
        // The two due dates must differ, since the search chooses a movement by the latest one.
        cn.execute("UPDATE fnza_detalle_mensualidad SET fech_venc = IF(folio_dtll = ?, '2024-03-10', '2024-04-10') "
                   "WHERE folio_dtll IN (?, ?)",
                   {marzo, marzo, abril});
        const BoletaRegistrada b = crear_boleta(folio, colegio, kApoEdicion, alu, QDate(2024, 3, 8),
                                                QDate(2024, 3, 8), Pesos(200000), "caja", "ctdo",
                                                {{marzo, Pesos(100000)}, {abril, Pesos(100000)}}, {}, {}, cn);
        // Both movements start as ctdo. Index 1 is April's, following the order of the fees passed
        // above, so a fresh receipt reads "ctdo,chqe" in formas().
        cn.execute("UPDATE fnza_movimientos_mensualidad SET tipo_pago = 'chqe' WHERE folio_mvto = ?", {b.movimientos.at(1)});
        return b.folioBlta;
    }
    // Payment codes of all movements under a printed folio, in order of creation. It does not
    // filter by campus, so two receipts sharing folio 100 give four codes.
    QString formas(qint64 fisico)
    {
        return texto("SELECT GROUP_CONCAT(m.tipo_pago ORDER BY m.folio_mvto) FROM fnza_movimientos_mensualidad m "
                     "JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
                     "WHERE b.folio_blta_fisico = ?",
                     {fisico});
    }
    // Starts at 0 in each test, because the framework builds a new fixture object for every one.
    int boletas_ = 0;
};

// April falls due after March, so its cheque is the form shown although March was paid with ctdo.
// A number without a receipt and a text that is no number are refused with different messages.
TEST_F(EdicionBoletasTest, LaBusquedaTomaElMovimientoDelUltimoVencimiento)
{
    const Folio f = boleta(100);
    const BusquedaBoleta r = BuscaBoletaEdicion("100", cn);
    ASSERT_TRUE(r.boleta);
    EXPECT_EQ(r.boleta->folioBlta, f);
    EXPECT_EQ(r.boleta->tipoPago, "chqe");
    EXPECT_EQ(r.boleta->formaPago, "Cheques");
    EXPECT_EQ(r.boleta->fecha, QDate(2024, 3, 8));
    EXPECT_EQ(BuscaBoletaEdicion("101", cn).rechazo->text, "El folio ingresado en la base de datos no existe");
    EXPECT_EQ(BuscaBoletaEdicion("abc", cn).rechazo->text, "Ingrese un número de folio válido.");
    // A spoiled folio's receipt has no movement: not found.
    CrearBoletaNula(102, "QRB001", "01", cn, QDate(2024, 3, 8));
    EXPECT_TRUE(BuscaBoletaEdicion("102", cn).rechazo);
}

TEST_F(EdicionBoletasTest, LaFormaDePagoCambiaEnLasBoletasDelFolioConSuBitacoraYSoloConDerecho)
{
    boleta(100);
    // Same printed folio at another campus: the change goes by folio alone and must reach this
    // receipt too. Folio 101 is the one that must stay untouched.
    boleta(100, "QRC001");
    boleta(101);
    // Only '1' is shown to grant the right; a zero, an empty value and a missing user row are
    // refused alike.
    struct Caso {
        const char* derecho;  // nullptr: no row
    } sinDerecho[] = {{"0"}, {""}, {nullptr}};
    for (const Caso& c : sinDerecho) {
        // The row from SetUp has to go first, or the user would still hold the right in each case.
        cn.execute("DELETE FROM usuarios");
        if (c.derecho)
            cn.execute("INSERT INTO usuarios (aut_nombre_usuario, edicion_boletas) VALUES ('CAJA1', ?)",
                       {QString::fromLatin1(c.derecho)});
        const ResultadoEdicion r = CambiaFormaPago("100", "Transferencia", cn);
        EXPECT_FALSE(r.guardado);
        EXPECT_EQ(r.mensaje.text, "Ud. no tiene privilegios para realizar cambios en este modulo");
    }
    cn.execute("INSERT INTO usuarios (aut_nombre_usuario, edicion_boletas) VALUES ('CAJA1', '1')");
    EXPECT_EQ(CambiaFormaPago("100", "Vale vista", cn).mensaje.text, "La forma de pago \"Vale vista\" no existe.");
    // Three refusals for lack of the right and one for an unknown form have left all four
    // movements as created.
    EXPECT_EQ(formas(100), "ctdo,chqe,ctdo,chqe");
    const ResultadoEdicion r = CambiaFormaPago("100", "Transferencia", cn);
    EXPECT_TRUE(r.guardado);
    EXPECT_EQ(r.mensaje.text, "La forma de pago fue cambiada exitosamente");
    EXPECT_EQ(formas(100), "tran,tran,tran,tran");  // both campuses' receipts of that folio
    EXPECT_EQ(formas(101), "ctdo,chqe");
    // The log names the new form by its description, not by the stored code tran.
    EXPECT_EQ(texto("SELECT CONCAT_WS(' ', accion, accion_detalle, folio_inicial) FROM fnza_historico_log "
                    "WHERE accion = 'Edición de boletas'"),
              "Edición de boletas Se a modificado la forma de pago de la boleta del folio 100 a Transferencia 100");

    // A failure of the audit row leaves the movements as they were.
    cn.execute("CREATE TRIGGER falla_edicion BEFORE INSERT ON fnza_historico_log FOR EACH ROW "
               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    // The trigger's SIGNAL reaches the caller as an exception, not as a result with a message, so
    // the update and its log row stand or fall together.
    EXPECT_THROW(CambiaFormaPago("101", "Transferencia", cn), platform::DbError);
    EXPECT_EQ(formas(101), "ctdo,chqe");
}

// The date reaches the campus's accounting company (TOLVENA's for QRA001, the corporation's otherwise) by
// the found receipt's folio; a failure there leaves the campus as it was.
TEST_F(EdicionBoletasTest, LaFechaSeCambiaEnLaContabilidadDelColegioAntesQueEnElColegio)
{
    AjustesCaja ajustes;
    ajustes.baseContableTolvena = db.name() + "_tol";
    ajustes.baseContableCorporacion = db.name() + "_corp";
    // The list of accounting databases that may be written to; a database named in the settings
    // but absent here is refused further down.
    ajustes.basesContables = {ajustes.baseContableTolvena, ajustes.baseContableCorporacion};
    for (const QString& base : ajustes.basesContables) {
        cargaEsquema(base, QStringLiteral("/db/contabilidad/softland_iw_gsaen.sql"));
        for (const char* tabla : {"iw_gsaen", "dte_doccab"})
            cn.execute(QStringLiteral("INSERT INTO `%1`.%2 (tipo, folio) VALUES ('B', 100), ('B', 200)").arg(base, tabla));
    }
    const QString tolvena = ajustes.baseContableTolvena, corporacion = ajustes.baseContableCorporacion;
    // CONCAT_WS skips Null values, so a document without dates shows only its folio. Untouched, a
    // database reads "100,200/100,200": iw_gsaen before the slash, dte_doccab after it.
    const auto fechas = [&](const QString& base) {
        return texto(QStringLiteral("SELECT CONCAT_WS('/', (SELECT GROUP_CONCAT(CONCAT_WS(' ', folio, fecha, fechavenc) "
                                    "ORDER BY folio) FROM `%1`.iw_gsaen), (SELECT GROUP_CONCAT(CONCAT_WS(' ', folio, "
                                    "fchemis, FchVenc) ORDER BY folio) FROM `%1`.dte_doccab))")
                         .arg(base));
    };
    // The number after the slash counts the edit log rows, so comparing this string also detects a
    // log entry left behind by a failed change.
    const auto campus = [&] {
        return texto("SELECT CONCAT_WS('/', (SELECT GROUP_CONCAT(CONCAT_WS(' ', folio_blta_fisico, fecha_blta, fecha_pago) "
                     "ORDER BY folio_blta) FROM fnza_boletas), (SELECT COUNT(*) FROM fnza_historico_log "
                     "WHERE accion = 'Edición de boletas'))");
    };
    boleta(100);
    boleta(200);
    const std::unique_ptr<AlmacenContable> almacen = AlmacenSustituto(cn);

    // No search yet: nothing to save.
    EXPECT_EQ(CambiaFechaBoletaEditada(std::nullopt, QDate(2024, 3, 20), *almacen, ajustes, cn).mensaje.text,
              "Busque primero la boleta cuya fecha desea cambiar.");

    // This one search result serves all the later changes; its own date stays at 8 March even
    // after the stored one has moved.
    const std::optional<BoletaEditada> cien = BuscaBoletaEdicion("100", cn).boleta;
    const ResultadoEdicion r = CambiaFechaBoletaEditada(cien, QDate(2024, 3, 20), *almacen, ajustes, cn);
    EXPECT_TRUE(r.guardado);
    EXPECT_EQ(r.mensaje.text, "La fecha fue cambiada exitosamente en Kalmeo y Softland");
    // Date and due date change together in both tables, and folio 200 stays without dates.
    EXPECT_EQ(fechas(corporacion), "100 2024-03-20 2024-03-20,200/100 2024-03-20 2024-03-20,200");
    EXPECT_EQ(fechas(tolvena), "100,200/100,200");
    EXPECT_EQ(campus(), "100 2024-03-20 2024-03-20,200 2024-03-08 2024-03-08/1");
    EXPECT_EQ(texto("SELECT accion_detalle FROM fnza_historico_log WHERE accion = 'Edición de boletas'"),
              "Se a modificado la fecha de la boleta de 08/03/2024 a 20/03/2024 del folio 100");

    // Only the configured campus changes; the same found receipt now goes to the other accounting
    // database.
    cn.execute("UPDATE cfg SET valor = 'QRA001' WHERE param = 'CODVQ'");
    EXPECT_TRUE(CambiaFechaBoletaEditada(cien, QDate(2024, 3, 21), *almacen, ajustes, cn).guardado);
    EXPECT_EQ(fechas(tolvena), "100 2024-03-21 2024-03-21,200/100 2024-03-21 2024-03-21,200");

    // Not on the settings' list: refused before anything is written.
    AjustesCaja sinTolvena = ajustes;
    // The campus is still QRA001, so the database it needs is the one left out. This ends in an
    // exception, not in a message for the user.
    sinTolvena.basesContables = {corporacion};
    EXPECT_THROW(CambiaFechaBoletaEditada(cien, QDate(2024, 3, 22), *almacen, sinTolvena, cn), ErrorFinanzas);
    // The accounting side fails (its electronic documents are missing): the campus stays as it was.
    const QString antes = campus();
    cn.execute(QStringLiteral("DROP TABLE `%1`.dte_doccab").arg(tolvena));
    EXPECT_THROW(CambiaFechaBoletaEditada(cien, QDate(2024, 3, 23), *almacen, ajustes, cn), platform::DbError);
    EXPECT_EQ(campus(), antes);
    // Its first update rolled back too.
    EXPECT_EQ(texto(QStringLiteral("SELECT fecha FROM `%1`.iw_gsaen WHERE folio = 100").arg(tolvena)), "2024-03-21");
}

// Calls the button handlers directly, without showing the window. Each expected message is queued
// before the click that raises it.
TEST_F(EdicionBoletasTest, LaVentanaUsaLaBoletaEncontradaAunqueLaCajaCambie)
{
    boleta(100);
    test::ScriptedDialogs dialogos;
    Form_edicion_boletas w;
    EXPECT_EQ(w.cb_fp->count(), 3);
    // The date cannot be edited until a search has found a receipt.
    EXPECT_FALSE(w.dtp_fecha->isEnabled());
    w.txt_folio_buscar->setText("100");
    w.Command1_Click();
    EXPECT_TRUE(w.dtp_fecha->isEnabled());
    EXPECT_EQ(w.cb_fp->currentText(), "Cheques");
    EXPECT_EQ(w.dtp_fecha->date(), QDate(2024, 3, 8));
    w.cb_fp->setCurrentText("Efectivo");
    dialogos.expectMessageExact("La forma de pago fue cambiada exitosamente");
    w.Command2_Click();
    // The change covers both movements of the receipt, not just the cheque that the search
    // displayed.
    EXPECT_EQ(formas(100), "ctdo,ctdo");
    EXPECT_TRUE(w.Command1->isEnabled());
    w.txt_folio_buscar->setText("999");
    dialogos.expectMessageExact("El folio ingresado en la base de datos no existe");
    w.Command1_Click();
}

}  // namespace
