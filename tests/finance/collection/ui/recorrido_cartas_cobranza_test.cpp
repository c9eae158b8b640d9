// "Cartas de Cobranza" walked on the demo campus from its menu entry: the month's letters of the
// second format (two months overdue) generated, a second run refused, the printed letters found by
// month and course and one printed, the statistics recalculated. With KALMEO_CAPTURAS naming a
// folder, the window and the letter are also kept there.

#include "common/reloj.h"
#include "common/ui/informes.h"
#include "finance/collection/ui/form_cartacob_def.h"
#include "platform/ui/grid.h"
#include "students/recorrido_demo.h"
#include "testkit/informe_en_pdf.h"
#include "testkit/pdf_text.h"

#include <QTemporaryDir>

namespace kalmeo::finance {
namespace {

using platform::Answer;

class RecorridoCartasCobranza : public test::RecorridoDemo {};

TEST_F(RecorridoCartasCobranza, ElMesDeCartasDeDosMensualidadesSeGeneraYSeImprime)
{
    common::RelojFijo dia(QDate(2026, 12, 15));  // reference month 13: every month counts
    QTemporaryDir carpeta;
    test::InformeEnPdf pdf(common::CrystalReport(), carpeta.path(), QStringLiteral("carta"));
    auto* v = qobject_cast<Form_cartacob_def*>(desdeMenu("Fnza_22", "Form_cartacob_def"));
    ASSERT_NE(v, nullptr);
    ASSERT_GE(v->MSFGcartas->rows(), 5);
    EXPECT_EQ(v->MSFGcartas->textMatrix(2, 1), "Segundo aviso de atraso");
    v->MSFGcartas->setRow(2);
    dialogs->expectMessage("Se generaron");
    pulsa(v, "cmb_generar");
    dialogs->verify();
    // Carmen Fuentes owes three months and Luis Araya four: no letter of two for them; Patricio Soto's
    // son pays by cheque, so nothing is left to collect from him: no letter, the log says why.
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT_WS('|', rut_apo, nformato, total_deuda, cursoentrega) ORDER BY rut_apo) "
                  "FROM hist_cobcartacab WHERE rut_apo LIKE '1657%' AND fec_gen >= '2026-12-01'"),
              "16570022-8|2|196000|1106K");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM hist_cartaimpre WHERE accion LIKE 'Deuda anomala%16570055-4%'"), "1");
    captura(v, QStringLiteral("cartas_cobranza_lista"));

    dialogs->expectMessage("Existen Carta ya creadas", Answer::Yes);
    dialogs->expectMessageExact("No esta permitida tal accion");
    v->MSFGcartas->setRow(3);  // the other format of condition 2
    pulsa(v, "cmb_generar");
    dialogs->verify();

    pulsa(v, "cmb_administrar");
    EXPECT_TRUE(v->FrameFilro->isVisible());
    int fila = 0;
    for (int r = 1; r < v->mgcur->rows(); ++r)
        if (v->mgcur->textMatrix(r, 0) == "110" && v->mgcur->textMatrix(r, 2) == QStringLiteral("6ºK"))
            fila = r;
    ASSERT_GT(fila, 0);
    EXPECT_EQ(v->mgcur->textMatrix(fila, 1), "Basica");
    v->mgcur_Click(fila);
    ASSERT_GE(v->msfgcobra->rows(), 2);
    captura(v, QStringLiteral("cartas_cobranza_administrador"));
    int carta = 0;
    for (int r = 1; r < v->msfgcobra->rows(); ++r)
        if (v->msfgcobra->textMatrix(r, 2) == "16570022-8")
            carta = r;
    ASSERT_GT(carta, 0);
    v->msfgcobra_DblClick(carta);
    ASSERT_EQ(pdf.archivos.size(), 1);
    guardaPdf(pdf.archivos[0], QStringLiteral("carta_cobranza"));
    const QString t = test::pdfText(pdf.archivos[0]);
    EXPECT_TRUE(t.contains("JORGE ANDRÉS PIZARRO MENA")) << t.toStdString();
    EXPECT_TRUE(t.contains("CONCHA Y TORO")) << t.toStdString();
    EXPECT_TRUE(t.contains("16.570.022-8")) << t.toStdString();
    EXPECT_TRUE(t.contains("TOTAL DEUDA")) << t.toStdString();
}

}  // namespace
}  // namespace kalmeo::finance
