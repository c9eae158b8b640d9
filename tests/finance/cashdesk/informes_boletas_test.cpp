/*
 * Checks two receipt reports by running their forms and reading back the workbooks they write. The
 * fixture seeds receipts, a spoiled folio and credit notes, and publishes its connection in the
 * global common::ConexionBD, because the forms are handed none. Each test sets rutaPedida and the
 * range boxes, calls Command1_Click and compares sheet rows flattened by fila. Both tests read the
 * same seed, so changing an amount, date or state in SetUp can move expected rows and totals in
 * both.
 */
#include "finance/cashdesk/informes_boletas.h"

#include "common/conexion.h"
#include "finance/cashdesk/anulacion.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/ui/form_informes_boletas.h"
#include "finance/finanzas_fixture.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/xlsx_lectura.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;
using kalmeo::test::FinanzasTest;

namespace {

const QString kApoInforme = QStringLiteral("12345678-5");
const QString kAluInforme = QStringLiteral("22222222-2");

// Receipts of March 2024 and a few of December 2023: a two-line receipt of two payment forms, an
// annulled one, a refunded one, a spoiled folio, the same folio in another campus, credit notes
// valid, annulled and pending.
class InformesBoletasTest : public FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::ConexionBD = db.shared();
        cn.execute("INSERT INTO fnza_cod_forma_pago (forma_pago, descripcion) VALUES ('ctdo', 'Efectivo'), ('chqe', 'Cheques')");
        cn.execute("INSERT IGNORE INTO fnza_cod_concepto_dtll (concepto, descripcion) VALUES ('esco', 'Mensualidad')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES (?, 'PEREZ', 'SOTO', 'JUAN')",
                   {kApoInforme});
        cn.execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) VALUES (?, 'PEREZ', 'ROJAS', 'ANA')",
                   {kAluInforme});
        // 100: December 2023 and March 2024 paid on the first of March, cash and cheque.
        boleta(100, QDate(2024, 3, 1), {{12, 2023, 50000}, {3, 2024, 70000}}, "QRA001");
        // The newest movement is the March 2024 quota of receipt 100, the last one boleta has just
        // written. This has to stay directly after that call, or the cheque would land on another
        // receipt's payment; December stays in cash.
        cn.execute("UPDATE fnza_movimientos_mensualidad SET tipo_pago = 'chqe' WHERE folio_mvto = (SELECT MAX(folio_mvto) "
                   "FROM fnza_movimientos_mensualidad)");
        boleta(101, QDate(2024, 3, 15), {{4, 2024, 80000}}, "QRA001");
        AnulaFolio({101, "QRA001", "01", QDate(2024, 3, 20), "SI"}, cn);
        const Folio devuelta = boleta(102, QDate(2024, 3, 31), {{5, 2024, 90000}}, "QRA001");
        // Matches on the internal folio that boleta returned, not on the printed number 102, which
        // lives in another column.
        cn.execute("UPDATE fnza_boletas SET estado_blta = 'devo' WHERE folio_blta = ?", {devuelta});
        CrearBoletaNula(103, "QRA001", "01", cn, QDate(2024, 3, 10));
        boleta(100, QDate(2024, 3, 2), {{6, 2024, 10000}}, "QRB001");  // another campus, same folio
        boleta(104, QDate(2024, 2, 29), {{7, 2024, 1000}}, "QRA001");  // the day before the range
        // Dated on the last day of the tested range, so it also proves that the end date is
        // inclusive.
        nota(500, QDate(2024, 3, 31), "aprb", {10000, 5000});
        nota(501, QDate(2024, 3, 5), "nula", {3000});
        nota(0, QDate(2024, 3, 5), "pend", {3000});
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }
    struct Cuota {
        int mes, agno;
        qint64 monto;
    };
    // Creates one fee detail per quota, due on the 10th of its month, and pays them all with a
    // single receipt for their sum. Returns the internal folio, since a printed one can repeat
    // between campuses.
    Folio boleta(qint64 folio, const QDate& fecha, const std::vector<Cuota>& cuotas, const QString& colegio)
    {
        std::vector<FilaBoleta> filas;
        qint64 total = 0;
        for (const Cuota& c : cuotas) {
            const Folio d = detalle(kAluInforme, kApoInforme, "esco", c.mes, c.monto, colegio, c.agno);
            cn.execute("UPDATE fnza_detalle_mensualidad SET fech_venc = ? WHERE folio_dtll = ?", {QDate(c.agno, c.mes, 10), d});
            filas.push_back({d, Pesos(c.monto)});
            total += c.monto;
        }
        const BoletaRegistrada b = crear_boleta(folio, colegio, kApoInforme, kAluInforme, fecha, fecha, Pesos(total), "caja",
                                                "ctdo", filas, {}, {}, cn);
        // Copies each quota's due date to its movement. The pairing is by index, so it relies on
        // crear_boleta returning movements in the order of `filas`.
        for (size_t i = 0; i < cuotas.size(); ++i)
            cn.execute("UPDATE fnza_movimientos_mensualidad SET fech_venc_cptos = ? WHERE folio_mvto = ?",
                       {QDate(cuotas[i].agno, cuotas[i].mes, 10), b.movimientos[i]});
        return b.folioBlta;
    }
    void nota(qint64 fisico, const QDate& fecha, const char* estado, const std::vector<qint64>& lineas)
    {
        cn.execute("INSERT INTO fnza_ntcr (fecha_ntcr, folio_fisico_ntcr, estado_ntcr) VALUES (?, ?, ?)",
                   {fecha, fisico, QString::fromLatin1(estado)});
        // Read before the loop, whose own inserts would change the connection's last id.
        const qint64 folio = cn.lastInsertId();
        for (qint64 m : lineas)
            cn.execute("INSERT INTO fnza_detalle_ntcr (folio_ntcr, monto_pago) VALUES (?, ?)", {folio, m});
    }
    // Row r of the sheet as "A|B|…" up to column `hasta`.
    static QString fila(const std::map<std::pair<int, int>, test::CeldaXlsx>& hoja, int r, int hasta)
    {
        QStringList c;
        // Cells are numbered from 1, and an absent one becomes an empty string, so later values
        // keep their column position.
        for (int k = 1; k <= hasta; ++k)
            c << (hoja.count({r, k}) ? hoja.at({r, k}).valor : QString());
        return c.join('|');
    }
};

TEST_F(InformesBoletasTest, BoletasEmitidasConSusTiposFormatosYTotales)
{
    // The spoiled folio 103 in the other campus too, the same day: one line, as one document.
    CrearBoletaNula(103, "QRB001", "01", cn, QDate(2024, 3, 10));
    QTemporaryDir dir;
    test::ScriptedDialogs dialogos;
    Form_informe_boletas_emitidas w;
    w.rutaPedida = dir.filePath("emitidas.xlsx");
    w.dtp_inicio->setDate(QDate(2024, 3, 1));
    w.dtp_fin->setDate(QDate(2024, 3, 31));
    w.Command1_Click();
    const auto hoja = test::LeeHojaXlsx(w.rutaPedida);
    EXPECT_EQ(fila(hoja, 1, 6), "Folio|Tipo Documento|Fecha|Monto|Estado|Forma Pago");
    // Dates are serial numbers: 45352 is 2024-03-01.
    EXPECT_EQ(fila(hoja, 2, 6), "100|boleta|45352|130000|vigente|Efectivo");  // both campuses, the lowest folio's form
    // The annulled note shows 0 instead of its 3000, while the pending note of the same day gets
    // no row at all.
    EXPECT_EQ(fila(hoja, 3, 6), "501|nota credito|45356|0|nula|");
    EXPECT_EQ(fila(hoja, 4, 6), "103|boleta|45361|0|nula|");
    EXPECT_EQ(fila(hoja, 5, 6), "101|boleta|45366|0|nula|Efectivo");
    // A refunded receipt is reported like an annulled one: its 90000 becomes 0 and its state reads
    // nula.
    EXPECT_EQ(fila(hoja, 6, 6), "102|boleta|45382|0|nula|Efectivo");
    EXPECT_EQ(fila(hoja, 7, 6), "500|nota credito|45382|-15000|vigente|");
    // The count takes the four receipt rows and leaves out the credit notes, but the amount nets
    // them: 130000 - 15000 = 115000.
    EXPECT_EQ(fila(hoja, 8, 6), "Tot. boletas|4|Tot. monto|115000||");
    EXPECT_EQ(hoja.count({9, 1}), 0u);
    EXPECT_EQ(hoja.at({2, 1}).tipo, "n");
    EXPECT_EQ(hoja.at({2, 3}).formato, "yyyy/mm/dd");
    EXPECT_EQ(hoja.at({2, 4}).formato, "#,##0");
    EXPECT_EQ(hoja.at({8, 4}).formato, "#,##0");
    EXPECT_EQ(w.pgBar->maximum(), 7);
    EXPECT_EQ(w.pgBar->value(), 7);

    // An empty range, or one upside down: the headings and the totals row.
    w.dtp_inicio->setDate(QDate(2024, 4, 1));
    // The end date is still 31 March, so the range is upside down. The form writes to the same
    // path again, and row 2 now holds the totals.
    w.Command1_Click();
    EXPECT_EQ(fila(test::LeeHojaXlsx(w.rutaPedida), 2, 4), "Tot. boletas|0|Tot. monto|0");
}

// This report selects by folio alone: receipt 104, dated 29 February, comes in although the dated
// report leaves it out.
TEST_F(InformesBoletasTest, BoletasPorRangoConMesesYTotales)
{
    QTemporaryDir dir;
    test::ScriptedDialogs dialogos;
    Form_boletas_por_rango w;
    w.rutaPedida = dir.filePath("rango.xlsx");
    w.txt_folio_inicial->setText("100");
    w.txt_folio_final->setText("104");
    w.Command1_Click();
    const auto hoja = test::LeeHojaXlsx(w.rutaPedida);
    EXPECT_EQ(hoja.at({1, 8}).valor, "Año Cancelado");
    // Folio 100: two campuses' receipts in one line, months compared without their years.
    EXPECT_EQ(fila(hoja, 2, 13), "12345678-5|PEREZ SOTO JUAN|22222222-2|PEREZ ROJAS ANA|45352|100|Mensualidad|2023|Marzo|"
                                 "Diciembre|130000|vigente|Efectivo");
    // section counts from 0, so fields 5 to 11 are sheet columns 6 to 12. The annulled receipt
    // keeps its 80000 here, where the dated report shows 0.
    EXPECT_EQ(fila(hoja, 3, 12).section('|', 5, 11), "101|Mensualidad|2024|Abril|Abril|80000|nula");
    EXPECT_EQ(fila(hoja, 4, 12).section('|', 5, 11), "102|Mensualidad|2024|Mayo|Mayo|90000|nula");
    EXPECT_EQ(fila(hoja, 5, 6).section('|', 5, 5), "104");  // the spoiled 103 is not listed
    // Annulled and refunded amounts count in this total: 130000 + 80000 + 90000 + 1000 = 301000.
    EXPECT_EQ(fila(hoja, 6, 11).section('|', 7, 10), "Tot. boletas|4|Tot. monto|301000");
    EXPECT_EQ(hoja.at({2, 14}).formato, "yyyy/mm/dd hh:mm:ss");
    EXPECT_EQ(hoja.at({2, 11}).formato, "#,##0");

    w.txt_folio_inicial->setText("1x");
    // The expected message is registered before the click that raises it.
    dialogos.expectMessageExact("Los folios deben ser números enteros.");
    w.Command1_Click();
}

}  // namespace
