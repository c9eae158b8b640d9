// The missing-folios frame: the runs written for a campus's receipt folios, its two refusals and
// its report on screen or on the printer.
#include "finance/cashdesk/ui/form_informesfnza.h"

#include "../consulta_boletas_fixture.h"
#include "common/conexion.h"
#include "common/reloj.h"
#include "common/ui/informes.h"
#include "data/folios_faltantes.h"
#include "finance/cashdesk/folios_faltantes.h"
#include "finance/cashdesk/ui/ventanas.h"
#include "platform/ui/report/report_viewer.h"
#include "testkit/capturas.h"
#include "testkit/falla_sentencia.h"
#include "testkit/pdf_text.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Saves a previewed report as a PDF and counts the printed ones.
class FoliosFaltantesPresentador final : public platform::report::ReportControl::Presenter {
public:
    FoliosFaltantesPresentador(platform::report::ReportControl& control, QString carpeta)
        : control_(control), carpeta_(std::move(carpeta))
    {
        control_.setPresenter(this);
    }
    ~FoliosFaltantesPresentador() override { control_.setPresenter(nullptr); }
    void preview(std::unique_ptr<platform::report::ReportViewer>) override
    {
        vistos << carpeta_ + QStringLiteral("/folios%1.pdf").arg(vistos.size() + 1);
        control_.exportPdf(vistos.back());
    }
    void print(const platform::report::ReportDocument&, const QString& titulo) override { impresos << titulo; }
    QStringList vistos, impresos;

private:
    platform::report::ReportControl& control_;
    QString carpeta_;
};

class FoliosFaltantesTest : public test::ConsultaBoletasTest {
protected:
    void SetUp() override
    {
        ConsultaBoletasTest::SetUp();
        common::LoginState& s = common::loginState();
        s.CargoUsuario = "#ADM#";
        s.AccesoFinanzas = true;
        s.RutaApp = test::sourceDir() + QLatin1Char('/');
        s.ServidorBD = db.account().server;
        s.BaseDatosConectada = db.name();
        common::ConexionBD = db.shared();
        // The template reads this connection's work table: the data source names its database.
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server, db.name(),
                             db.account().user, QString());
        registraVentanasCaja(registro);
    }
    void TearDown() override
    {
        ventana_.reset();
        common::clearReportDataSources();
        common::ConexionBD.reset();
        ConsultaBoletasTest::TearDown();
    }
    Form_InformesFnza* abre()
    {
        ventana_.reset(dynamic_cast<Form_InformesFnza*>(registro.fabricas.value("Form_InformesFnza")(
            common::OpenContext{"Form_InformesFnza", "foliosnotrat", "foliosnotrat"})));
        if (ventana_)
            ventana_->show();
        return ventana_.get();
    }
    // A document of the campus with that physical folio; `tipoBlta` tells apart two rows that
    // repeat a folio (the key allows it across kinds).
    void documento(qint64 fisico, const char* colegio = "QRA001", const char* tipoDoc = "blta",
                   const char* estado = "aprb", int tipoBlta = 3)
    {
        cn.execute("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, tipo_doc, tipo_blta, estado_blta, fecha_blta) "
                   "VALUES (?, ?, ?, ?, ?, '2024-03-05')",
                   {fisico, QString::fromLatin1(colegio), QString::fromLatin1(tipoDoc), tipoBlta, QString::fromLatin1(estado)});
    }
    QStringList tramos()
    {
        QStringList t;
        for (platform::RecordSet rs = cn.query("SELECT colegio, intervalo FROM fnza_libro_folios_faltantes ORDER BY num");
             !rs.eof(); rs.moveNext())
            t << rs.field(0).toString() + ":" + rs.field(1).toString();
        return t;
    }

    QTemporaryDir carpeta;
    test::ScriptedDialogs dialogs;
    test::RegistroVentanas registro;
    std::unique_ptr<Form_InformesFnza> ventana_;
    common::RelojFijo reloj_{QDate(2024, 3, 15)};
};

TEST_F(FoliosFaltantesTest, LosTramosSalenDeLosFoliosDistintos)
{
    struct Caso {
        const char* nombre;
        std::vector<qint64> folios;
        QStringList esperado;
    };
    std::vector<qint64> seguidos;
    for (qint64 f = 100; f <= 150; ++f)
        seguidos.push_back(f);
    const Caso casos[] = {
        {"dos huecos", {100, 101, 103, 104, 108}, {"QRA001:102 a 102", "QRA001:105 a 107"}},
        {"sin huecos", seguidos, {}},
        {"un folio", {57}, {}},
        // A folio on two receipts counts once; it does not put the later folios out of step.
        {"repetido", {100, 100, 101, 104}, {"QRA001:102 a 103"}},
        // A receipt without folio (0) is no folio of the range.
        {"sin folio", {0, 100, 102}, {"QRA001:101 a 101"}},
        // A stray high folio is one long run, not millions of steps.
        {"folio suelto", {100, 101, 10000000}, {"QRA001:102 a 9999999"}},
    };
    for (const Caso& c : casos) {
        cn.execute("DELETE FROM fnza_boletas");
        int kind = 3;
        for (qint64 f : c.folios)
            documento(f, "QRA001", "blta", "aprb", kind++);
        EXPECT_EQ(data::ArmaFoliosFaltantes("QRA001", cn).tramos, c.esperado.size()) << c.nombre;
        EXPECT_EQ(tramos(), c.esperado) << c.nombre;
    }
}

TEST_F(FoliosFaltantesTest, CuentanLasBoletasDelColegioEnCualquierEstado)
{
    documento(100);
    documento(101, "QRA001", "blta", "nula");   // annulled: present
    documento(102, "QRA001", "ntcr");           // a credit note's folio: missing
    documento(103, "QRA001PK");                 // the annex's receipts are the annex's
    documento(104, "QRA001", "blta", "2004");   // legacy: present
    documento(106);
    EXPECT_EQ(GeneraFoliosFaltantes("QRA001", cn).aviso, std::nullopt);
    EXPECT_EQ(tramos(), (QStringList{"QRA001:102 a 103", "QRA001:105 a 105"}));

    // No receipt at all, or receipts without a folio: a notice and an empty table.
    EXPECT_EQ(GeneraFoliosFaltantes("QRB001", cn).aviso, "No hay folios de boletas registradas en este colegio");
    EXPECT_TRUE(tramos().isEmpty());
    documento(0, "QRB001");
    EXPECT_EQ(GeneraFoliosFaltantes("QRB001", cn).aviso, "No existen Boletas registradas en este Colegio.");

    // Each workstation reads the runs it built: another connection's build leaves this one's alone.
    GeneraFoliosFaltantes("QRA001", cn);
    documento(200, "QRB001");
    documento(203, "QRB001");
    const auto otra = db.openAnother();
    EXPECT_EQ(GeneraFoliosFaltantes("QRB001", *otra).tramos, 1);
    EXPECT_EQ(tramos(), (QStringList{"QRA001:102 a 103", "QRA001:105 a 105"}));
    EXPECT_EQ(otra->scalar("SELECT GROUP_CONCAT(intervalo) FROM fnza_libro_folios_faltantes").toString(), "201 a 202");
}

TEST_F(FoliosFaltantesTest, GenerarMuestraOImprimeElInforme)
{
    for (qint64 f : {100, 101, 103, 104, 108})
        documento(f);
    documento(500, "QRB001");
    // The longest campus name the table holds wraps inside its column.
    const QString largo = QStringLiteral("Sede Alameda del Colegio Libertador General Bernardo O'Higgins, de la "
                                         "Región Metropolitana, Santiago");
    ASSERT_EQ(largo.size(), 100);
    cn.execute("UPDATE hist_cod_colegio SET nombre = ? WHERE colegio = 'QRA001'", {largo});
    Form_InformesFnza* v = abre();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->Frame_Folios_Notrat->isVisible());
    EXPECT_EQ(v->BTN_Genera_Reporte_Folios_faltantes->text(), "Generar");
    FoliosFaltantesPresentador informe(common::CrystalReport(), carpeta.path());
    test::GuardaCaptura(*v, "informesfnza_folios");

    v->IC4->setCurrentIndex(v->IC4->findData("QRA001"));
    v->BTN_Genera_Reporte_Folios_faltantes->click();
    ASSERT_EQ(informe.vistos.size(), 1);
    const QString t = test::pdfText(informe.vistos.front());
    EXPECT_TRUE(t.contains("Libro de Folios Faltantes"));
    EXPECT_TRUE(t.contains("102 a 102"));
    EXPECT_TRUE(t.contains("105 a 107"));
    EXPECT_TRUE(QString(t).simplified().contains("Región Metropolitana, Santiago"));
    test::GuardaPdfCaptura(informe.vistos.front(), "informesfnza_folios_faltantes");

    // "Impresora" sends it to the printer, not to the screen.
    v->Opt_Destino_FoliosNotrat[1]->setChecked(true);
    v->BTN_Genera_Reporte_Folios_faltantes->click();
    EXPECT_EQ(informe.vistos.size(), 1);
    EXPECT_EQ(informe.impresos, QStringList{"Libro de Folios Faltantes"});

    // A single receipt: no run, the report shows none.
    v->Opt_Destino_FoliosNotrat[0]->setChecked(true);
    v->IC4->setCurrentIndex(v->IC4->findData("QRB001"));
    v->BTN_Genera_Reporte_Folios_faltantes->click();
    ASSERT_EQ(informe.vistos.size(), 2);
    EXPECT_FALSE(test::pdfText(informe.vistos.back()).contains(" a "));

    // A failing statement: one message with its number, no report, the frame still there to use.
    {
        test::FallaSentencia falla(cn, 1, [](const QString& sql) { return sql.contains("fnza_libro_folios_faltantes"); });
        dialogs.expectMessage("Disk full");
        v->BTN_Genera_Reporte_Folios_faltantes->click();
        dialogs.verify();
    }
    EXPECT_TRUE(dialogs.messages().back().title.contains("1021") ||
                dialogs.messages().back().text.contains("1021"));
    EXPECT_EQ(informe.vistos.size(), 2);
    EXPECT_TRUE(v->Frame_Folios_Notrat->isEnabled());

    // A campus without receipts: the notice, no report.
    v->IC4->setCurrentIndex(v->IC4->findData("QRZ001"));
    dialogs.expectMessage("No hay folios de boletas registradas en este colegio");
    v->BTN_Genera_Reporte_Folios_faltantes->click();
    dialogs.verify();
    EXPECT_EQ(dialogs.messages().back().title, "ALERTA DE SISTEMA");
    EXPECT_EQ(informe.vistos.size(), 2);
    EXPECT_EQ(informe.impresos.size(), 1);
}

}  // namespace
