// The demo campus as scripts/run makes it, at QRA001 and at QRK001: the campus's printing window
// prints the Fuentes family's 2026 contract, with its promissory note, mandate and annex at QRA001
// and alone at QRK001, each read back from the PDF it renders.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "finance/contracts/contrato_campus.h"
#include "finance/contracts/ui/form_imprimir_contrato_apoderado.h"
#include "platform/ui/dialogs.h"
#include "testkit/pdf_text.h"

#include "finance/contracts/contratos_fixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Every report the window launches, exported to a PDF of its own.
class PdfsContratoDemo final : public platform::report::ReportControl::Presenter {
public:
    explicit PdfsContratoDemo(QString carpeta) : carpeta_(std::move(carpeta)) {}
    void preview(std::unique_ptr<platform::report::ReportViewer>) override { exporta(); }
    void print(const platform::report::ReportDocument&, const QString&) override { exporta(); }
    QStringList archivos, titulos, plantillas;

private:
    void exporta()
    {
        const auto& cr = common::CrystalReport();
        archivos << carpeta_ + QStringLiteral("/demo%1.pdf").arg(archivos.size() + 1);
        cr.exportPdf(archivos.back());
        titulos << cr.windowTitle();
        plantillas << QString(cr.reportFileName()).replace(u'\\', u'/').section(u'/', -1);
    }
    QString carpeta_;
};

// The desk's user: reads every message and takes each proposed course.
class UsuarioContratoDemo final : public platform::Dialogs {
public:
    platform::Answer message(const platform::MessageRequest& m) override
    {
        mensajes << m.text;
        return platform::Answer::Ok;
    }
    std::optional<QString> input(const platform::InputRequest& q) override { return q.preset; }
    std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }
    QStringList mensajes;
};

class ContratosDemoCampus : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.loadDemoData();
        kalmeo::test::AbreSesionVentanasContrato(db, &pdfs);
        previo = platform::setDialogs(&usuario);
        RegistraContratoCampus();
    }
    void TearDown() override
    {
        RegistraWorkerVarianteContrato({});
        platform::setDialogs(previo);
        kalmeo::test::CierraSesionVentanasContrato();
    }

    // "Imprimir Contrato" of the campus's window for the Fuentes family's 2026 contract.
    void imprimeFuentes(const char* campus)
    {
        db.connection().execute("INSERT INTO cfg (param, valor, agno) VALUES ('CODVQ', ?, '') "
                                "ON DUPLICATE KEY UPDATE valor = VALUES(valor)",
                                {QString::fromLatin1(campus)});
        Form_Imprimir_Contrato_Apoderado w(PerfilImpresionContratoCampus());
        w.show();
        w.findChild<QLineEdit*>("Text2")->setText(QStringLiteral("19250101-6"));
        w.findChild<QComboBox*>("Combo1")->setCurrentText(QStringLiteral("2026"));
        w.Command3_Click();
    }

    kalmeo::test::TestDatabase db;
    QTemporaryDir carpeta;
    PdfsContratoDemo pdfs{carpeta.path()};
    UsuarioContratoDemo usuario;
    platform::Dialogs* previo = nullptr;
};

TEST_F(ContratosDemoCampus, QRA001PrintsTheContractWithItsNoteMandateAndAnnexAndQRK001ItsContract)
{
    imprimeFuentes("QRA001");
    ASSERT_EQ(pdfs.archivos.size(), 4) << qPrintable(usuario.mensajes.join(" | "));
    EXPECT_EQ(pdfs.titulos, (QStringList{"Contrato de Pago", "Pagare", "Mandato Especial", "Anexo Contrato"}));
    EXPECT_EQ(pdfs.plantillas, (QStringList{"contratofinal_tolvena_uf_2026.rpt", "pagare_tol_uf.rpt",
                                            "mandato_especial_tolvena_2023.rpt", "anexo_tolvena_2026.rpt"}));
    // The unconfirmed sister is left out, and said so.
    EXPECT_TRUE(usuario.mensajes.join(" ").contains("no esta confirmado para matricula"))
        << qPrintable(usuario.mensajes.join(" | "));
    const QString contrato = kalmeo::test::pdfText(pdfs.archivos[0]);
    EXPECT_TRUE(contrato.contains("0001 - 2026")) << qPrintable(contrato);
    EXPECT_TRUE(contrato.contains("UF 48")) << qPrintable(contrato);
    EXPECT_TRUE(contrato.contains("Colegiatura anual año 2026")) << qPrintable(contrato);
    // Clause 3's yearly total is the campus's peso sum of the confirmed student's fees.
    EXPECT_TRUE(contrato.contains("la suma total de $2.085.000")) << qPrintable(contrato);
    EXPECT_FALSE(contrato.contains("UF 2.085.000")) << qPrintable(contrato);
    const QString pagare = kalmeo::test::pdfText(pdfs.archivos[1]);
    EXPECT_TRUE(pagare.contains("CAROLINA ANDREA FUENTES VERA")) << qPrintable(pagare);
    EXPECT_TRUE(pagare.contains("SANTIAGO")) << qPrintable(pagare);
    // Ten instalments, March to December, each with its due date, its UF amount and its pesos.
    for (int mes = 3; mes <= 12; ++mes) {
        const QString linea = QStringLiteral("Cuota mes %1 Vence 10/%2/2026 UF 4,80 ($ 190.000)").arg(mes).arg(mes, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(pagare.simplified().contains(linea)) << qPrintable(linea) << "\n" << qPrintable(pagare);
    }
    EXPECT_FALSE(pagare.contains("$ 190000")) << qPrintable(pagare);
    EXPECT_TRUE(kalmeo::test::pdfText(pdfs.archivos[2]).contains("0001 - 2026"));
    EXPECT_TRUE(kalmeo::test::pdfText(pdfs.archivos[3]).contains("ANEXO DE CONTRATO"));

    imprimeFuentes("QRK001");
    ASSERT_EQ(pdfs.archivos.size(), 5) << qPrintable(usuario.mensajes.join(" | "));
    EXPECT_EQ(pdfs.plantillas.back(), "contratofinal_quenal.rpt");
    const QString quenal = kalmeo::test::pdfText(pdfs.archivos.back());
    EXPECT_TRUE(quenal.contains("FUENTES")) << qPrintable(quenal);

    // KALMEO_CONTRATOS_DEMO_PNG=<folder> keeps each document's first page for a look.
    const QString png = QString::fromLocal8Bit(qgetenv("KALMEO_CONTRATOS_DEMO_PNG"));
    for (qsizetype i = 0; !png.isEmpty() && i < pdfs.archivos.size(); ++i)
        kalmeo::test::pdfPageImage(pdfs.archivos[i], 1, 60).save(png + QStringLiteral("/demo%1.png").arg(i + 1));
}

}  // namespace
