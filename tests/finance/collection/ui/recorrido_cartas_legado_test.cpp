// The older collection-letter run walked on the demo campus from "Herramientas" as the finance
// office walks it, on the cashier's screen (1366 by 768): June's debtors of basic education listed
// with their automatic letters, the letters and the list of debtors read on screen, the list sent to
// the printer; then kinder's. With KALMEO_CAPTURAS naming a folder, the screen is kept there at each
// step, and each print as its PDF.

#include "finance/collection/ui/form_informes2fnza.h"

#include "common/ui/informes.h"
#include "finance/recorrido_en_pantalla.h"
#include "platform/ui/grid.h"
#include "testkit/a_la_vista.h"
#include "testkit/pdf_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace kalmeo::finance {
namespace {

class RecorridoCartasLegado : public test::RecorridoEnPantalla {
protected:
    // A teaching type chosen from its list, every course of it, and the reference month.
    void eligeCursosYMes(Form_Informes2Fnza& v, const QString& tipo, const QString& mes)
    {
        const int i = v.cmb_mod_cob->findText(tipo);
        ASSERT_GE(i, 0) << tipo.toStdString();
        v.cmb_mod_cob->setCurrentIndex(i);
        emit v.cmb_mod_cob->activated(i);
        procesa();
        v.chk_todos_cob->click();
        const int m = v.Cmb_mes_ref->findText(mes);
        ASSERT_GE(m, 0) << mes.toStdString();
        v.Cmb_mes_ref->setCurrentIndex(m);
        procesa();
    }
    static void alFinalDeLaGrilla(Form_Informes2Fnza& v)
    {
        v.Grd_Apod_Cob->horizontalScrollBar()->setValue(v.Grd_Apod_Cob->horizontalScrollBar()->maximum());
    }
    static QStringList fila(const platform::FlexGrid& g, int r, int hasta)
    {
        QStringList t;
        for (int c = 0; c < hasta; ++c)
            t << g.textMatrix(r, c);
        return t;
    }
};

// June of basic education, June included: the Carrasco family (its elder in 4ºA) owes three
// instalments and gets the third notice, the Fuentes family one and the first; the scholarship
// Herrera child's family is never listed. The letters and the list read on screen, the list sent to
// the printer with a word of where it went; kinder lists the González family with two.
TEST_F(RecorridoCartasLegado, LasCartasDeJunioSeGeneranLeenEImprimen)
{
    auto* v = qobject_cast<Form_Informes2Fnza*>(desdeMenu("Herramienta_Form_Informes2Fnza_ccobranza", "Form_Informes2Fnza"));
    ASSERT_NE(v, nullptr);
    pantalla("cartas_legado_abierta");
    EXPECT_EQ(cortados(v), QStringList());

    eligeCursosYMes(*v, QString::fromUtf8("ENSEÑANZA BÁSICA"), QStringLiteral("Junio"));
    ASSERT_GT(v->lst_cursosinf->count(), 0);
    EXPECT_EQ(v->lst_cursosinf->selectedItems().size(), v->lst_cursosinf->count()) << "every course chosen";
    pulsa(v, "Btn_Generar_Cartas");
    const platform::FlexGrid& g = *v->Grd_Apod_Cob;
    ASSERT_EQ(v->filasListadas(), 2);
    EXPECT_EQ(v->Txt_NCartas->text(), QStringLiteral("2"));
    EXPECT_EQ(fila(g, 1, 9), (QStringList{"1", QString::fromUtf8("3ºA EB"), "16500202-4", "FUENTES ARAYA PEDRO", "384.000",
                                          "192.000", "192.000", "1", "PRIMER AVISO"}));
    EXPECT_EQ(fila(g, 2, 9), (QStringList{"2", QString::fromUtf8("4ºA EB"), "16500101-K", "CARRASCO VIDAL MARTA ELENA",
                                          "740.000", "285.000", "455.000", "3", "TERCER AVISO"}));
    EXPECT_EQ(v->Prgbar_Cob->value(), v->Prgbar_Cob->maximum()) << "the bar ends full";
    EXPECT_TRUE(v->btn_impri_cartas->isEnabled());
    pantalla("cartas_legado_junio");
    // The window widens within the work area towards the letters: each family's letter type and
    // title beside its debt, without scrolling.
    const QRect area = main.mdiArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(v->parentWidget()->geometry()));
    for (int r = 1; r <= 2; ++r)
        for (int c : {3, 8, 9}) {
            const QRect celda = g.visualRect(g.model()->index(r - g.fixedRows(), c));
            EXPECT_TRUE(g.viewport()->rect().contains(celda)) << "row " << r << ", column " << c;
        }
    // Scrolled to the letters' texts: each body whole in its row.
    alFinalDeLaGrilla(*v);
    pantalla("cartas_legado_junio_textos");
    EXPECT_EQ(columnasCortadas(v), QStringList());
    EXPECT_EQ(cortados(v), QStringList());

    // The letters on screen.
    pulsa(v, "btn_impri_cartas");
    ASSERT_EQ(informes.archivos.size(), 1);
    guardaPdf(informes.archivos[0], QStringLiteral("cartas_legado_cartas"));
    QString t = test::pdfText(informes.archivos[0]);
    for (const char* s : {"CARRASCO VIDAL MARTA ELENA", "FUENTES ARAYA PEDRO", "ÚLTIMO AVISO ANTES DE COBRANZA",
                          "RECORDATORIO DE PAGO", "Junio", "455.000", "192.000"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();

    // The list of debtors on screen.
    pulsa(v, "Btn_impri_list");
    ASSERT_EQ(informes.archivos.size(), 2);
    guardaPdf(informes.archivos[1], QStringLiteral("cartas_legado_listado"));
    t = test::pdfText(informes.archivos[1]);
    for (const char* s : {"LISTADO DE APODERADOS MOROSOS", "ENSEÑANZA BÁSICA", "Junio", "16500101-K", "16500202-4"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();

    // To the printer: where it went is said.
    v->Opt_Impresora->click();
    dialogs->expectMessage(QStringLiteral("a la impresora"));
    pulsa(v, "Btn_impri_list");
    dialogs->verify();
    ASSERT_FALSE(dialogs->messages().empty());
    EXPECT_TRUE(dialogs->messages().back().text.contains(QStringLiteral("«Listado de Apoderados Morosos» (2 apoderados)")))
        << dialogs->messages().back().text.toStdString();
    v->Opt_Pantalla->click();

    // Kinder: the González family, two instalments.
    eligeCursosYMes(*v, QStringLiteral("KINDER"), QStringLiteral("Junio"));
    pulsa(v, "Btn_Generar_Cartas");
    ASSERT_EQ(v->filasListadas(), 1);
    EXPECT_EQ(fila(g, 1, 9), (QStringList{"1", QString::fromUtf8("KºA"), "16500303-9", "GONZALEZ PINTO CLARA", "300.000", "0",
                                          "300.000", "2", "SEGUNDO AVISO"}));
    pantalla("cartas_legado_kinder");
    EXPECT_EQ(columnasCortadas(v), QStringList());
}

}  // namespace
}  // namespace kalmeo::finance
