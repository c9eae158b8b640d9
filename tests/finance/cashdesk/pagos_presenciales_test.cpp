/*
 * Drives in-person payments against a test database, from the bare validation through the insert
 * and the entry window to the listing exported as a workbook. The fixture seeds one guardian with
 * two students, and pago() supplies an acceptable payment that the tests then bend to their needs.
 * Free functions receive the connection cn as an argument, while the windows receive none, so
 * SetUp publishes the database in common::ConexionBD before a window is built. What the windows
 * save or export is checked by reading the table or the workbook back.
 */
#include "finance/cashdesk/pagos_presenciales.h"

#include "common/conexion.h"
#include "finance/cashdesk/ui/form_pagos_presenciales.h"
#include "finance/finanzas_fixture.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/xlsx_lectura.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;
using kalmeo::test::FinanzasTest;

namespace {

const QString kApoPresencial = QStringLiteral("12345678-5");

class PagosPresencialesTest : public FinanzasTest {
protected:
    // The base fixture goes first because db and cn are used right after it. The year comes from
    // today's date, since the entry window preselects the current year and the seeded enrolments
    // must fall in it.
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::ConexionBD = db.shared();
        anno = QDate::currentDate().year();
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'PEREZ', 'SOTO', 'JUAN')",
                   {kApoPresencial});
        // INSERT IGNORE leaves codes that already exist untouched. EB and PK come back later
        // inside the course text of the window's grid.
        cn.execute("INSERT IGNORE INTO codigos_ensenanza (cod_ens, cod_des) VALUES ('110', 'EB'), ('996', 'PK')");
        // The two students differ on purpose: ANA has a course letter and shows as "3º A EB", LUIS
        // has none and shows as plain "PK".
        alumno("22222222-2", "ANA", "110", 3, "A");
        alumno("33333333-3", "LUIS", "996", 1, "");
        cn.execute("INSERT IGNORE INTO meses (num_mes, mes) VALUES (1, 'enero'), (2, 'febrero'), (3, 'marzo'), "
                   "(4, 'abril'), (5, 'mayo'), (6, 'junio'), (7, 'julio'), (8, 'agosto'), (9, 'septiembre'), "
                   "(10, 'octubre'), (11, 'noviembre'), (12, 'diciembre')");
    }
    // The global lets go of the database before the base fixture takes its own things down, so no
    // reference to this test's database stays behind in it.
    void TearDown() override
    {
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }
    // Enrols a student for the fixture's year and ties them to the guardian. Of the rows written
    // here, only the fee detail carries both the student's and the guardian's RUT.
    void alumno(const QString& run, const QString& nombre, const QString& ens, int grado, const QString& letra)
    {
        cn.execute("INSERT INTO postulantes (ci_alu, nom_alu, ape_pat_alu, ape_mat_alu) VALUES (?, ?, 'PEREZ', 'ROJAS')",
                   {run, nombre});
        cn.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, fec_mat, fec_retiro) "
                   "VALUES (?, ?, ?, ?, 'SI', ?, '1111-11-11')",
                   {run, anno, ens, grado, QDate(anno, 1, 10)});
        // Without a letter no alu_x_cur row is written, which gives the window a student who is
        // enrolled but has no course assigned.
        if (!letra.isEmpty())
            cn.execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu) VALUES (?, ?, ?, ?, ?, 'SI')",
                       {run, anno, ens, grado, letra});
        detalle(run, kApoPresencial, "esco", 3, 100000, "QRB001", anno);
    }
    // Card fields are filled and transfer fields left empty, so switching the method to
    // Transferencia is refused until a test fills those too. The amount is text as typed:
    // "150.000" is stored as 150000, the dot being a thousands separator.
    PagoPresencial pago()
    {
        PagoPresencial p;
        p.nombreApoderado = "PEREZ SOTO JUAN";
        p.rutApo = kApoPresencial;
        p.alumno = "PEREZ ROJAS ANA";
        p.ciAlu = "22222222-2";
        p.monto = "150.000";
        p.metodo = MetodoPagoPresencial::Debito;
        p.operacionTarjeta = "111";
        p.autorizacionTarjeta = "222";
        p.glosa = "Marzo";
        p.agno = anno;
        return p;
    }
    int anno = 0;
};

// The first cases break two rules at once, and the message tells which check runs earlier: method
// before amount, amount before gloss, gloss before the card fields. The later cases break a single
// rule. "12,5" is refused as not valid, whereas "-5" and "0" are read as numbers and fail for not
// being above zero.
TEST_F(PagosPresencialesTest, LasRevisionesEnSuOrdenYElMonto)
{
    // An empty result from ValidaPagoPresencial means the payment is accepted; turning it into
    // "registra" lets the accepted case share the table with the refusals.
    const auto texto = [](const PagoPresencial& p) {
        const auto r = ValidaPagoPresencial(p);
        return r ? r->text : QStringLiteral("registra");
    };
    struct Caso {
        std::function<void(PagoPresencial&)> cambio;
        QString esperado;
    } casos[] = {
        {[](PagoPresencial& p) { p.metodo = MetodoPagoPresencial::Ninguno; p.monto.clear(); },
         "Debe seleccionar un medio de pago"},
        {[](PagoPresencial& p) { p.monto = "  "; p.glosa.clear(); }, "Debe ingresar un monto"},
        {[](PagoPresencial& p) { p.glosa = " "; p.autorizacionTarjeta.clear(); }, "Debe ingresar una Glosa de Pago"},
        {[](PagoPresencial& p) { p.autorizacionTarjeta.clear(); },
         "Debe rellenar los campos de Número Operación y Número Autorización"},
        {[](PagoPresencial& p) { p.metodo = MetodoPagoPresencial::Transferencia; p.cuentaTransferencia = "9"; },
         "Debe rellenar los campos de Número Cuenta y Número Operación"},
        {[](PagoPresencial& p) { p.monto = "abc"; }, "El monto de «Monto a Pagar» no es válido"},
        {[](PagoPresencial& p) { p.monto = "12,5"; }, "El monto de «Monto a Pagar» no es válido"},
        {[](PagoPresencial& p) { p.monto = "-5"; }, "El monto a pagar debe ser mayor que cero."},
        {[](PagoPresencial& p) { p.monto = "0"; }, "El monto a pagar debe ser mayor que cero."},
        {[](PagoPresencial& p) { p.ciAlu.clear(); }, "Seleccione un alumno de la lista."},
        {[](PagoPresencial&) {}, "registra"},
    };
    for (const Caso& c : casos) {
        // A fresh payment per case keeps one case's change from leaking into the next.
        PagoPresencial p = pago();
        c.cambio(p);
        // Only the start of the message is compared, so text after the expected part does not fail
        // the case.
        EXPECT_TRUE(texto(p).startsWith(c.esperado)) << texto(p).toStdString();
    }
}

// One payment object is saved three times, so the card numbers 111 and 222 are still in it when
// the method becomes Transferencia; the saved row must leave them out.
TEST_F(PagosPresencialesTest, CadaMedioGuardaSusColumnasYTextoVacioEnLasDelOtro)
{
    PagoPresencial p = pago();
    // The 700 milliseconds must be cut, not rounded: the row reads 16:05:09.
    RegistraPagoPresencial(p, QDateTime(QDate(2025, 3, 14), QTime(16, 5, 9, 700)), cn);
    p.metodo = MetodoPagoPresencial::Credito;
    RegistraPagoPresencial(p, QDateTime(QDate(2025, 3, 14), QTime(16, 6, 0)), cn);
    p.metodo = MetodoPagoPresencial::Transferencia;
    // The spaces around 333 are trimmed on saving.
    p.cuentaTransferencia = " 333 ";
    p.operacionTransferencia = "444";
    RegistraPagoPresencial(p, QDateTime(QDate(2025, 3, 14), QTime(16, 7, 0)), cn);
    // CONCAT_WS skips NULL but keeps empty strings, so "150000|||111" proves that the transfer
    // columns hold empty text; with NULL there it would read "150000|111". Payments a minute apart
    // give ORDER BY a fixed order.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('|', metodo_pago, monto_pagado, num_cta_transf, num_ope_transf, "
                    "num_cta_tarj, num_auto_tarj, fecha_pago) ORDER BY fecha_pago SEPARATOR ';') FROM fnza_pagos_manuales"),
              "Tarjeta Débito|150000|||111|222|2025-03-14 16:05:09;"
              "Tarjeta MasterCard/Visa|150000|||111|222|2025-03-14 16:06:00;"
              "Transferencia|150000|333|444|||2025-03-14 16:07:00");
    // Exactly the thirteen columns, in their order.
    const platform::RecordSet todo = cn.query("SELECT * FROM fnza_pagos_manuales LIMIT 1");
    QStringList columnas;
    for (int c = 0; c < todo.columnCount(); ++c)
        columnas << todo.columnName(c);
    EXPECT_EQ(columnas.join(','), "nombre_apoderado,rut_apo,alumno,ci_alu,monto_pagado,metodo_pago,num_cta_transf,"
                                  "num_ope_transf,num_cta_tarj,num_auto_tarj,agno,fecha_pago,glosa_de_pago");
}

// Follows a cashier's path: search, choose the guardian, double-click a student, choose the
// method, fill in, save. The window is never shown, so visibility is asked with isVisibleTo(&w);
// isVisible() would be false throughout.
TEST_F(PagosPresencialesTest, LaVentanaBuscaEligeYRegistra)
{
    test::ScriptedDialogs dialogos;
    Form_Pagos_PresencialesV2 w;
    // Years run downwards from next year to 2005, with the current one selected.
    EXPECT_EQ(w.Combo1->itemText(0), QString::number(anno + 1));
    EXPECT_EQ(w.Combo1->currentText(), QString::number(anno));
    EXPECT_EQ(w.Combo1->itemText(w.Combo1->count() - 1), "2005");
    EXPECT_FALSE(w.fraAlumnos->isEnabled());
    // The first four digits of the RUT are enough to find the guardian.
    w.Text2->setText("1234");
    w.buscador->buscaAhora();
    ASSERT_EQ(w.List2->count(), 1);
    w.buscador->eligeRut(0);
    EXPECT_EQ(w.Text1->text(), "PEREZ SOTO JUAN");
    // Row 0 is the heading, rows 1 and 2 the students, and row 3 stays empty.
    ASSERT_EQ(w.Grilla->rows(), 4);
    EXPECT_EQ(w.Grilla->textMatrix(1, 2), "3º A EB");
    EXPECT_EQ(w.Grilla->textMatrix(2, 2), "PK");
    w.Grilla->setRow(3);  // the empty row
    w.Grilla_DblClick();
    EXPECT_FALSE(w.fraPago->isVisibleTo(&w));
    w.Grilla->setRow(1);
    w.Grilla_DblClick();
    EXPECT_TRUE(w.fraPago->isVisibleTo(&w));
    // The year is locked while a payment is open, so it cannot drift from the one the student was
    // picked under.
    EXPECT_FALSE(w.Combo1->isEnabled());
    w.Text3->setText("5000");
    w.Option3->click();  // choosing the method empties what was typed
    EXPECT_TRUE(w.Text3->text().isEmpty());
    EXPECT_TRUE(w.Frame_Transferencia->isVisibleTo(&w));
    w.Text3->setText("25.000");
    w.Text6->setText("123");
    w.Text7->setText("456");
    w.Text8->setText("Abono marzo");
    dialogos.expectMessageExact("Pago registrado correctamente.");
    w.Btn_Guardar_Cambios_Click();
    EXPECT_TRUE(w.Text8->text().isEmpty());
    // Saving again stops at the amount, which is checked after the method: the form was emptied
    // but the chosen method stayed.
    dialogos.expectMessageExact("Debe ingresar un monto");
    w.Btn_Guardar_Cambios_Click();
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', nombre_apoderado, rut_apo, alumno, ci_alu, monto_pagado, agno, glosa_de_pago) "
                    "FROM fnza_pagos_manuales"),
              QString("PEREZ SOTO JUAN|12345678-5|PEREZ ROJAS ANA|22222222-2|25000|%1|Abono marzo").arg(anno));
}

// The month range goes by the payment's agno together with the month it was paid in, so a payment
// for 2025 made in January 2026 counts under January 2025 and not under 2026. A range from March
// back to January finds nothing, though a March payment exists. The accumulated list ignores agno
// and looks only at the date.
TEST_F(PagosPresencialesTest, ElListadoPorMesesYAcumuladoSeLeeDelLibro)
{
    PagoPresencial p = pago();
    p.glosa = "=SUMA(A1)";
    p.agno = 2025;
    RegistraPagoPresencial(p, QDateTime(QDate(2026, 1, 20), QTime(10, 0, 0)), cn);  // year 2025, paid in January 2026
    RegistraPagoPresencial(p, QDateTime(QDate(2025, 3, 13), QTime(18, 0, 0)), cn);
    p.agno = 2024;
    RegistraPagoPresencial(p, QDateTime(QDate(2025, 3, 14), QTime(9, 0, 0)), cn);
    EXPECT_EQ(PagosPresencialesPorMeses(2025, 1, 1, cn).recordCount(), 1);
    EXPECT_EQ(PagosPresencialesPorMeses(2026, 1, 1, cn).recordCount(), 0);
    EXPECT_EQ(PagosPresencialesPorMeses(2025, 3, 1, cn).recordCount(), 0);
    // The cut-off is the very start of the given day: 13 March at 18:00 is in, 14 March at 9:00 is
    // out.
    EXPECT_EQ(PagosPresencialesAcumulados(QDate(2025, 3, 14), cn).recordCount(), 1);  // the 9:00 one is after the cut-off
    EXPECT_EQ(PagosPresencialesAcumulados(QDate(2025, 3, 15), cn).recordCount(), 2);  // every school year

    QTemporaryDir dir;
    test::ScriptedDialogs dialogos;
    Form_Listado_Pagos_PresencialesV2 w;
    w.rutaPedida = dir.filePath("pagos.xlsx");
    EXPECT_EQ(w.cb_desde->count(), 12);
    dialogos.expectMessageExact("Debe seleccionar un tipo de generación (Rango o Acumulado)");
    w.cmd_generar_Click();
    w.opt_acumulado->click();
    // This cut-off takes in two payments, so the sheet has its heading in row 1, data in rows 2
    // and 3, and nothing in row 4.
    w.dtp_fecha->setDate(QDate(2025, 3, 15));
    w.cmd_generar_Click();
    const auto hoja = test::LeeHojaXlsx(w.rutaPedida);
    EXPECT_EQ(hoja.at({1, 1}).valor, "nombre_apoderado");
    EXPECT_EQ(hoja.at({1, 13}).valor, "glosa_de_pago");
    // Cells are addressed as row and column from 1. The amount must be a numeric cell for the
    // sheet to add it up.
    EXPECT_EQ(hoja.at({2, 5}).tipo, "n");
    EXPECT_EQ(hoja.at({2, 5}).valor, "150000");
    EXPECT_EQ(hoja.at({2, 12}).formato, "yyyy-mm-dd hh:mm:ss");
    EXPECT_NE(hoja.at({2, 13}).tipo, "n");
    // A gloss beginning with "=" has to arrive as plain text; as a formula the cell would be
    // calculated instead of showing what was typed.
    EXPECT_FALSE(hoja.at({2, 13}).formula);
    EXPECT_EQ(hoja.at({2, 13}).valor, "=SUMA(A1)");
    EXPECT_EQ(hoja.count({4, 1}), 0u);

    w.opt_rango->click();
    w.cb_agno->setCurrentText("2025");
    // Combo indices start at 0, so this asks for March to January, the reversed range that yields
    // no rows.
    w.cb_desde->setCurrentIndex(2);
    w.cb_hasta->setCurrentIndex(0);
    dialogos.expectMessageExact("No hay datos para exportar");
    w.cmd_generar_Click();
}

}  // namespace
