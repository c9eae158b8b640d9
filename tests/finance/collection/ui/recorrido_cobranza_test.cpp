// The collection windows walked on the demo campus from their menus as the finance office walks
// them, on the cashier's screen (1366 by 768): a guardian's current account and its statements
// (Cartola), ... Each walk ends in what the user came for, read back: the printed statement's
// text, the workbook's cells, the rows written. With KALMEO_CAPTURAS naming a folder, the screen as
// the user sees it is kept there at each step, and each print as its PDF.

#include "finance/collection/ui/form_cartacob_def.h"
#include "finance/collection/ui/form_cta_cte.h"
#include "finance/collection/ui/form_deuda.h"

#include "common/reloj.h"
#include "finance/recorrido_en_pantalla.h"
#include "platform/ui/grid.h"
#include "testkit/a_la_vista.h"
#include "testkit/pdf_text.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

namespace kalmeo::finance {
namespace {

using platform::Answer;

class RecorridoCobranza : public test::RecorridoEnPantalla {
protected:
    static void vista(QWidget* w, const char* nombre)
    {
        const QString carpeta = qEnvironmentVariable("KALMEO_CAPTURAS");
        if (!carpeta.isEmpty() && w)
            w->grab().save(QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png")));
    }
    static QRect enPantalla(const QWidget* w) { return {w->mapToGlobal(QPoint(0, 0)), w->size()}; }
};

// Carolina Valenzuela's 2026 account found by her name: her two children and every movement in
// sight, the window as it opened (nothing moves under the mouse), the detailed and the summary
// statements read, then her debt statement from its first month, printed to the screen.
TEST_F(RecorridoCobranza, LaCartolaDeUnaApoderadaYSuDeudaSeLeenYSeImprimen)
{
    auto* v = qobject_cast<Form_cta_cte*>(desdeMenu("Herramienta_Form_cta_cte", "Form_cta_cte"));
    ASSERT_NE(v, nullptr);
    auto* marco = qobject_cast<QMdiSubWindow*>(v->parentWidget());
    ASSERT_NE(marco, nullptr);
    const QRect abierta = marco->geometry();
    const QRect botones = enPantalla(v->Command3);
    pantalla("cartola_abierta");

    escribe(v->Text15, QStringLiteral("VALENZUELA MU"));
    QTest::qWait(400);  // the search waits for a pause in the typing
    procesa();
    eligeEnLista(v, "List1", QStringLiteral("VALENZUELA MUÑOZ CAROLINA ANDREA"), true);
    ASSERT_EQ(v->Text1->text(), QStringLiteral("15850011-6"));
    ASSERT_EQ(v->FlexGrid1->rows(), 4) << "two students and the empty row";
    EXPECT_EQ(v->FlexGrid1->textMatrix(1, 1), QStringLiteral("MATIAS BENJAMIN VALENZUELA MUÑOZ"));
    EXPECT_EQ(v->FlexGrid1->textMatrix(1, 4), QStringLiteral("960.000"));
    EXPECT_EQ(v->Text5->text(), QStringLiteral("1.680.000"));
    EXPECT_EQ(v->Text13->text(), QStringLiteral("650.000"));
    pantalla("cartola_valenzuela");
    EXPECT_EQ(marco->geometry(), abierta) << "the look-up leaves the window as it opened";
    EXPECT_EQ(enPantalla(v->Command3), botones) << "the buttons stay under the mouse";
    EXPECT_EQ(test::ColumnasFuera(v->FlexGrid2), 0) << "every column of the movements in sight";
    EXPECT_EQ(test::CeldasCortadas(v->FlexGrid2), QStringList());
    EXPECT_EQ(test::CeldasCortadas(v->FlexGrid1), QStringList());
    EXPECT_EQ(cortados(v), QStringList());

    // The detailed statement, to the screen.
    v->pideOpciones = [] { return EleccionImpresionCartola{true, true}; };
    pulsa(v, "Command3");
    ASSERT_EQ(informes.archivos.size(), 1);
    guardaPdf(informes.archivos[0], QStringLiteral("cartola_detalle"));
    QString t = test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("15850011-6"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("120.000"))) << t.toStdString();

    // To the printer: where it went is said.
    v->pideOpciones = [] { return EleccionImpresionCartola{false, true}; };
    dialogs->expectMessage(QStringLiteral("La cartola se envió a la impresora"));
    pulsa(v, "Command3");
    dialogs->verify();

    // The summary statement.
    v->pideOpciones = [] { return EleccionImpresionCartola{true, false}; };
    pulsa(v, "Command3");
    ASSERT_EQ(informes.archivos.size(), 2);
    guardaPdf(informes.archivos[1], QStringLiteral("cartola_resumen"));
    t = test::pdfText(informes.archivos[1]);
    EXPECT_TRUE(t.contains(QStringLiteral("CARTOLA RESUMIDA DE MOVIMIENTOS AÑO 2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("EMILIA JOSEFA VALENZUELA MUÑOZ"))) << t.toStdString();

    // Her debt statement: every month row from the first, the oldest unpaid ones in sight.
    bool vista_ = false;
    v->muestraDeuda = [&](Form_Deuda& deuda) {
        deuda.show();
        procesa();
        vista_ = true;
        vista(&deuda, "cartola_deuda");
        platform::FlexGrid& g = *deuda.FlexGrid;
        ASSERT_EQ(g.rows(), 14) << "twelve month rows and the empty row";
        EXPECT_EQ(g.verticalScrollBar()->value(), 0) << "the statement opens at its first month";
        // May, the oldest month unpaid, in sight.
        const QRect mayo = g.visualRect(g.model()->index(5 - g.fixedRows(), 0));
        EXPECT_TRUE(g.viewport()->rect().contains(mayo)) << "May's row out of sight";
        EXPECT_EQ(g.textMatrix(5, 4), QStringLiteral("Impaga"));
        EXPECT_EQ(g.textMatrix(5, 2), QStringLiteral("210.000"));
        EXPECT_EQ(g.textMatrix(5, 5), QString()) << "no payment date, no date shown";
        EXPECT_EQ(test::CeldasCortadas(&g), QStringList());
        EXPECT_EQ(cortados(&deuda), QStringList());
        deuda.pideDestino = [] { return EleccionImpresionCartola{true, true}; };
        deuda.Command1->click();
        deuda.close();
    };
    pulsa(v, "Command2");
    ASSERT_TRUE(vista_);
    ASSERT_EQ(informes.archivos.size(), 3);
    guardaPdf(informes.archivos[2], QStringLiteral("cartola_deuda"));
    t = test::pdfText(informes.archivos[2]);
    EXPECT_TRUE(t.contains(QStringLiteral("CARTOLA DE DEUDA AÑO 2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("VALENZUELA MUÑOZ CAROLINA ANDREA"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("00-00-0000"))) << t.toStdString();
}

// December's letters, all formats at once ("Generar Todas"): one report at the end says what each
// format gave, a letter asking for nothing is not written (Patricio Soto's son pays by cheque), the
// second format of a condition is not asked about; then a course's letters printed and read.
TEST_F(RecorridoCobranza, LasCartasDelMesSeGeneranTodasDeUnaVezYSeImprimenPorCurso)
{
    common::RelojFijo dia(QDate(2026, 12, 15));  // reference month 13: every month counts
    auto* v = qobject_cast<Form_cartacob_def*>(desdeMenu("Fnza_22", "Form_cartacob_def"));
    ASSERT_NE(v, nullptr);
    pantalla("cartas_formatos");
    EXPECT_EQ(test::ColumnasFuera(v->MSFGcartas), 0) << "every column of the formats in sight";
    EXPECT_EQ(cortados(v), QStringList());

    dialogs->expectMessage("Desea Crear Todas las cartas para este mes", Answer::Yes);
    dialogs->expectMessage(QString());
    pulsa(v, "Command6");
    dialogs->verify();
    const QString informe = dialogs->messages().back().text;
    EXPECT_EQ(informe.count(QStringLiteral("Formato ")), 4) << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Formato 2 «Segundo aviso de atraso»: Se generaron 3 cartas, folios")))
        << informe.toStdString();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM hist_cobcartacab WHERE fec_gen >= '2026-12-01' AND total_deuda <= 0"), "0")
        << "no letter asks for nothing";
    EXPECT_TRUE(informe.contains(QStringLiteral("Sin carta, porque lo que deben suma cero o menos")) &&
                informe.contains(QStringLiteral("16570055-4")))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Formato 3 «Segundo aviso (citación)»: ya hay cartas de esta condición")))
        << informe.toStdString();
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT_WS('|', rut_apo, nformato, total_deuda) ORDER BY rut_apo) "
                  "FROM hist_cobcartacab WHERE fec_gen >= '2026-12-01' AND rut_apo LIKE '1657%'"),
              QStringLiteral("16570011-2|1|98000,16570022-8|2|196000,16570033-3|4|588000"))
        << "no letter for 0";
    EXPECT_EQ(uno("SELECT COUNT(*) FROM hist_cartaimpre WHERE accion LIKE 'Deuda anomala%16570055-4%'"), "1");

    // The letters of Jorge Pizarro's daughter's course, printed to the printer and on screen.
    pulsa(v, "cmb_administrar");
    int fila = 0;
    for (int r = 1; r < v->mgcur->rows(); ++r)
        if (v->mgcur->textMatrix(r, 2) == QStringLiteral("6ºK") && v->mgcur->textMatrix(r, 3) == "12")
            fila = r;
    ASSERT_GT(fila, 0);
    pulsaCelda(v->mgcur, fila, 1);
    ASSERT_EQ(v->msfgcobra->rows(), 2) << "one letter in the course";
    pantalla("cartas_administrador");
    EXPECT_EQ(test::CeldasCortadas(v->msfgcobra), QStringList());
    EXPECT_EQ(test::ColumnasFuera(v->msfgcobra), 0) << "every column of the letters in sight";
    EXPECT_EQ(test::ColumnasFuera(v->mgcur), 0) << "every column of the courses in sight";
    EXPECT_GE(v->parentWidget()->contentsRect().width(), v->minimumSizeHint().width()) << "the window shows the frame whole";
    EXPECT_EQ(v->msfgcobra->textMatrix(1, 4), QStringLiteral("196.000"));
    dialogs->expectMessage("Se envió 1 carta a la impresora");
    pulsa(v, "Command3_1");
    dialogs->verify();
    pulsa(v, "Command3_0");
    ASSERT_EQ(informes.archivos.size(), 1);
    guardaPdf(informes.archivos[0], QStringLiteral("cartas_curso"));
    const QString t = test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("JORGE ANDRÉS PIZARRO MENA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL DEUDA"))) << t.toStdString();
}

}  // namespace
}  // namespace kalmeo::finance
