// The income window: the monthly totals of the movements booked on approved receipts, its grid and
// its report.
#include "finance/cashdesk/ui/form_ingresos_consulta.h"

#include "../../finanzas_fixture.h"
#include "common/conexion.h"
#include "common/reloj.h"
#include "finance/cashdesk/ingresos_consulta.h"
#include "finance/cashdesk/ui/ventanas.h"
#include "platform/ui/grid.h"
#include "testkit/capturas.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/textos_cortados.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

class IngresosConsultaTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        FinanzasTest::SetUp();
        common::LoginState& s = common::loginState();
        s.CargoUsuario = "#ADM#";
        s.AccesoFinanzas = true;
        s.RutaApp = test::sourceDir() + QLatin1Char('/');
        common::ConexionBD = db.shared();
        registraVentanasCaja(registro);
    }
    void TearDown() override
    {
        ventana_.reset();
        common::ConexionBD.reset();
        FinanzasTest::TearDown();
    }
    Form_Ingresos_Consulta* abre()
    {
        ventana_.reset(dynamic_cast<Form_Ingresos_Consulta*>(
            registro.fabricas.value("Form_Ingresos_Consulta")(common::OpenContext{"Form_Ingresos_Consulta", {}, {}})));
        if (ventana_)
            ventana_->show();
        return ventana_.get();
    }
    // A receipt of that date and state whose movements pay fee details of the months given; a
    // movement with detail 0 pays a detail that is gone. Movements of any state.
    void boleta(qint64 fisico, const QDate& fecha, const char* estado, const std::vector<std::pair<int, qint64>>& pagos,
                qint64 totalBoleta = 0, const char* estadoPago = "aprb")
    {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, fecha_blta, monto_blta, estado_blta) "
                   "VALUES (?, 'QRA001', ?, ?, ?)",
                   {fisico, fecha, totalBoleta, QString::fromLatin1(estado)});
        const qint64 folio = cn.lastInsertId();
        for (const auto& [mes, monto] : pagos) {
            qint64 dtll = 0;
            if (mes > 0) {
                cn.execute("INSERT INTO fnza_detalle_mensualidad (run_alu, colegio, concepto, mes, agno, monto_abono) "
                           "VALUES (?, 'QRA001', 'men', ?, 2024, ?)",
                           {QStringLiteral("ALU-%1").arg(++alumnos_), mes, monto});
                dtll = cn.lastInsertId();
            }
            cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, monto_pago, estado_pago) "
                       "VALUES (?, ?, ?, ?)",
                       {dtll, fecha, monto, QString::fromLatin1(estadoPago)});
            cn.execute("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, LAST_INSERT_ID())",
                       {folio, dtll});
        }
    }
    static QStringList filas(const platform::FlexGrid& g)
    {
        QStringList t;
        for (int r = 0; r < g.rows(); ++r) {
            QStringList f;
            for (int c = 0; c < g.cols(); ++c)
                f << g.textMatrix(r, c);
            t << f.join('|');
        }
        return t;
    }
    void periodo(const QDate& desde, const QDate& hasta)
    {
        ventana_->dtp_inicio->setDate(desde);
        ventana_->dtp_termino->setDate(hasta);
    }

    int alumnos_ = 0;
    QTemporaryDir carpeta;
    test::ScriptedDialogs dialogs;
    test::RegistroVentanas registro;
    std::unique_ptr<Form_Ingresos_Consulta> ventana_;
    common::RelojFijo reloj_{QDate(2024, 3, 15)};
};

TEST_F(IngresosConsultaTest, LosTotalesSonLosMovimientosDeLasBoletasAprobadas)
{
    // December: the receipt total (999999) is not what is counted, its movements are, whatever
    // their state; a movement of a detail that is gone is left out.
    boleta(1, QDate(2023, 12, 30), "aprb", {{12, 1500000}, {11, 2000}, {0, 700}}, 999999);
    boleta(2, QDate(2023, 12, 31), "aprb", {{12, 500}}, 0, "nula");
    // January: one approved receipt; a refunded and an annulled one do not count.
    boleta(3, QDate(2024, 1, 2), "aprb", {{3, 1000}});
    boleta(4, QDate(2024, 1, 2), "devo", {{3, 50000}});
    boleta(5, QDate(2024, 1, 3), "nula", {{3, 60000}});
    // March 15: the last day of the period.
    boleta(6, QDate(2024, 3, 15), "aprb", {{3, 2500}});
    boleta(7, QDate(2024, 3, 16), "aprb", {{3, 9999}});

    Form_Ingresos_Consulta* v = abre();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), "Ingresos");
    EXPECT_EQ(v->dtp_inicio->date(), QDate(2024, 3, 15));
    EXPECT_EQ(v->dtp_termino->date(), QDate(2024, 3, 15));

    // Start and end on the same day: only that day.
    v->cmd_consultar->click();
    EXPECT_EQ(filas(*v->grid), (QStringList{"Nº|AÑO|MES|MONTO", "1|2024|Marzo|2,500"}));

    // Across a year end, a row for each year and month, in order.
    periodo(QDate(2023, 12, 1), QDate(2024, 3, 15));
    v->cmd_consultar->click();
    const QStringList esperado{"Nº|AÑO|MES|MONTO", "1|2023|Diciembre|1,502,500", "2|2024|Enero|1,000",
                               "3|2024|Marzo|2,500"};
    EXPECT_EQ(filas(*v->grid), esperado);
    EXPECT_EQ(v->grid->fixedRows(), 1);
    EXPECT_EQ(v->grid->fixedCols(), 1);
    // Every column is wider than its widest text.
    const QFontMetrics medida(v->font());
    EXPECT_GT(platform::FlexGrid::twipsToPixels(v->grid->colWidth(3), v->logicalDpiX()),
              medida.horizontalAdvance("1,502,500"));

    // Reversed dates, and a period without approved receipts: the grid keeps what it showed.
    periodo(QDate(2024, 3, 15), QDate(2024, 1, 1));
    v->cmd_consultar->click();
    EXPECT_EQ(filas(*v->grid), esperado);
    periodo(QDate(2024, 2, 1), QDate(2024, 2, 28));
    v->cmd_consultar->click();
    EXPECT_EQ(filas(*v->grid), esperado);
    test::GuardaCaptura(*v, "ingresos_consulta");
    for (const test::Recorte& r : test::TextosCortados(*v))
        ADD_FAILURE() << r.control.toStdString() << ": " << r.detalle.toStdString();

    // The report's work table holds the movements with both month names.
    PreparaInformeIngresos(QDate(2023, 12, 1), QDate(2023, 12, 31), cn);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS('/', mes_boleta, mm_boleta, anno_boleta, folio_blta_fisico, "
                    "monto_blta, monto_pago, mes, mes_palabra) ORDER BY monto_pago) FROM temp_convenios"),
              "12/Diciembre/2023/2/0/500/12/Diciembre,12/Diciembre/2023/1/999999/2000/11/Noviembre,"
              "12/Diciembre/2023/1/999999/1500000/12/Diciembre");
}

TEST_F(IngresosConsultaTest, ImprimirMuestraElPeriodoConElColegio)
{
    // The longest name and address the table holds.
    const QString nombre = QStringLiteral("Colegio Libertador Bernardo O'Higgins Rq");
    const QString direccion =
        QStringLiteral("Avenida Libertador General Bernardo O'Higgins 12345, Departamento 1201, Torre Norte, Estación");
    ASSERT_EQ(nombre.size(), 40);
    cn.execute("INSERT INTO establecimientos (rdb, nom_est, dir_est) VALUES ('1111-1', ?, ?)", {nombre, direccion});
    boleta(1, QDate(2024, 1, 10), "aprb", {{3, 125000}, {4, 5000}});
    boleta(2, QDate(2024, 2, 10), "aprb", {{3, 7000}});
    Form_Ingresos_Consulta* v = abre();
    test::InformeEnPdf pdf(v->cr_ingresos, carpeta.path(), "ingresos");
    periodo(QDate(2024, 1, 1), QDate(2024, 2, 29));
    v->cmd_imprimir->click();
    ASSERT_EQ(pdf.archivos.size(), 1);
    const QString t = test::pdfText(pdf.archivos.front());
    const QString plano = QString(t).simplified();
    for (const char* e : {"Rq", "Estación", "Enero", "Febrero", "130.000", "7.000", "137.000"})
        EXPECT_TRUE(plano.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    EXPECT_EQ(v->cr_ingresos.formula(3), "col = '" + nombre + "'");
    test::GuardaPdfCaptura(pdf.archivos.front(), "ingresos");

    // Without an establishment both texts are empty between their quotes.
    cn.execute("DELETE FROM establecimientos");
    v->cmd_imprimir->click();
    EXPECT_EQ(v->cr_ingresos.formula(3), "col = ''");
    EXPECT_EQ(v->cr_ingresos.formula(4), "dir = ''");
    EXPECT_EQ(pdf.archivos.size(), 2);
}

TEST_F(IngresosConsultaTest, SinElItemDelMenuNoAbre)
{
    common::LoginState& s = common::loginState();
    s.CargoUsuario = "#FIN#";
    s.AccesoFinanzas = false;
    s.PrivilegiosUsuario.clear();
    dialogs.expectMessage("privilegios");
    EXPECT_EQ(abre(), nullptr);
    dialogs.verify();
}

}  // namespace
