// The cheque management and follow-up windows walked on the demo campus as the finance office walks
// them, on the cashier's screen (1366 by 768): a guardian's cheques listed and a cheque's collection
// state changed and shown in the list; a holder's cheques followed up and one handed to a factoring
// company, shown in the list. With KALMEO_CAPTURAS naming a folder, the screen is kept there at
// each step.

#include "finance/cheques/ui/form_consultas_cheques.h"
#include "finance/cheques/ui/form_gestion_cheques.h"
#include "finance/cheques/ui/form_seguimiento_cheques.h"
#include "finance/cheques/ui/marco_cambio_estado.h"

#include "common/claves.h"
#include "finance/recorrido_en_pantalla.h"
#include "platform/ui/grid.h"
#include "testkit/a_la_vista.h"
#include "testkit/xlsx_lectura.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QDate>
#include <QTest>

namespace kalmeo::finance {
namespace {

// The campus's password of the protected state changes kept as a hash, as set-up keeps it.
class RecorridoGestionCheques : public test::RecorridoEnPantalla {
protected:
    RecorridoGestionCheques()
    {
        cn().execute(QStringLiteral("DELETE FROM cfg WHERE param = 'password_cheques'"));
        cn().execute(QStringLiteral("INSERT INTO cfg (param, valor) VALUES ('password_cheques', ?)"),
                     {common::hashSecret(QString::fromLatin1(kClave))});
    }
    static constexpr const char* kClave = "Cheques-7";

    // A RUN typed in the window's RUN box and the first one found picked, as the user picks it.
    template <typename V>
    static bool eligeRun(V& v, const QString& run)
    {
        QTest::mouseClick(v.txt_rut_apo, Qt::LeftButton);
        QTest::keyClicks(v.txt_rut_apo, run);
        QTest::qWait(300);  // the search waits for a pause in the typing
        procesa();
        if (v.lst_rut_apo->count() < 1)
            return false;
        emit v.lst_rut_apo->itemDoubleClicked(v.lst_rut_apo->item(0));
        procesa();
        return true;
    }
    // The cheques of this year listed, and the grid row of the cheque `numero` (0 when absent).
    template <typename V>
    static int listaYBusca(V& v, const QString& numero)
    {
        v.cb_agno_apo->setCurrentText(QString::number(QDate::currentDate().year()));
        v.Btn_Ver_Apoderado->click();
        procesa();
        for (int r = 1; r < v.grid->rows(); ++r)
            if (v.grid->textMatrix(r, 3) == numero)
                return r;
        return 0;
    }
    // Every column of the listed cheques in sight, and nothing of the window cut.
    static void todoALaVista(const QWidget* v, const platform::FlexGrid* g)
    {
        EXPECT_EQ(test::ColumnasFuera(g), 0) << "every column of the cheques in sight";
        EXPECT_EQ(columnasCortadas(v), QStringList());
        EXPECT_EQ(cortados(v), QStringList());
    }
    // The change frame opened on the row by its double click, the state `estado` chosen.
    static bool eligeEstado(platform::FlexGrid* g, MarcoCambioEstado* marco, int fila, const QString& estado)
    {
        emit g->cellDoubleClicked(fila, 2);
        procesa();
        if (!marco->isVisible())
            return false;
        marco->cb_estado->setCurrentIndex(marco->cb_estado->findText(estado));
        marco->cb_estado_Click();
        procesa();
        return marco->cb_estado->currentText() == estado;
    }
};

// Carolina Muñoz's cheques of the year found by her RUN, the guardian's row and every column of the
// cheques in sight; the cheque 000809, already cleared, put "En Garantía" under the campus's
// password: the list shows its new state, and so does the cheque's row.
TEST_F(RecorridoGestionCheques, UnChequeDeUnaApoderadaCambiaDeEstadoYLaListaLoMuestra)
{
    auto* v = qobject_cast<Form_Gestion_Cheques*>(desdeMenu("Herramienta_Form_Gestion_Cheques", "Form_Gestion_Cheques"));
    ASSERT_NE(v, nullptr);
    pantalla("gestion_abierta");
    EXPECT_EQ(cortados(v), QStringList());
    v->opt_apoderado->click();
    procesa();
    ASSERT_TRUE(eligeRun(*v, QStringLiteral("15111111")));
    EXPECT_EQ(v->txt_nom_apo->text(), QString::fromUtf8("MUÑOZ SOTO CAROLINA ANDREA"));
    pantalla("gestion_apoderado");
    // The guardian's row shows whole: name, RUN, year and button side by side.
    EXPECT_EQ(cortados(v), QStringList());
    const int fila = listaYBusca(*v, QStringLiteral("FA 000809"));
    platform::FlexGrid* g = v->grid;
    ASSERT_GT(fila, 0) << "her cheque 000809 listed";
    EXPECT_EQ(g->textMatrix(fila, 8), QStringLiteral("Cobrado"));
    pantalla("gestion_listado");
    todoALaVista(v, g);

    MarcoCambioEstado* marco = v->frame_cheques;
    ASSERT_TRUE(eligeEstado(g, marco, fila, QString::fromUtf8("En Garantía")));
    pantalla("gestion_cambio_estado");
    EXPECT_EQ(cortados(v), QStringList());
    dialogs->expectMessage(QString::fromUtf8("En Garantía"), platform::Answer::Yes);
    dialogs->expectInput(QString::fromLatin1(kClave));
    dialogs->expectMessage(QString::fromUtf8("El cheque FA 000809 de la cuenta 00123 quedó en estado En Garantía."));
    marco->cmd_CambiarEstado->click();
    procesa();
    dialogs->verify();
    EXPECT_FALSE(marco->isVisible());
    EXPECT_EQ(g->textMatrix(fila, 8), QString::fromUtf8("En Garantía"));
    pantalla("gestion_en_garantia");
    EXPECT_EQ(uno(QStringLiteral("SELECT estado_chq FROM fnza_cheques_recibidos WHERE chq_numero = '000809'")),
              QStringLiteral("gtia"));
}

// Andrea Salas's cheques of the year followed up by her RUN as their holder, every column in
// sight; the cheque 000809, overdue, handed to a factoring company (the company asked first): the
// list shows the state and the company, and so does the cheque's row.
TEST_F(RecorridoGestionCheques, UnChequeSeSigueHastaElFactoringYLaListaLoMuestra)
{
    auto* v = qobject_cast<Form_Seguimiento_Cheques*>(desdeMenu("seguimiento_chueques", "Form_Seguimiento_Cheques"));
    ASSERT_NE(v, nullptr);
    pantalla("seguimiento_abierta");
    EXPECT_EQ(cortados(v), QStringList());
    v->opt_titular->click();
    procesa();
    ASSERT_TRUE(eligeRun(*v, QStringLiteral("16500011")));
    EXPECT_EQ(v->txt_nom_apo->text(), QStringLiteral("SALAS VIDAL ANDREA"));
    const int fila = listaYBusca(*v, QStringLiteral("FA 000809"));
    platform::FlexGrid* g = v->grid;
    ASSERT_GT(fila, 0) << "her cheque 000809 listed";
    EXPECT_EQ(g->textMatrix(fila, 8), QStringLiteral("Vencido"));
    pantalla("seguimiento_listado");
    todoALaVista(v, g);

    MarcoCambioEstado* marco = v->frame_cheques;
    ASSERT_TRUE(eligeEstado(g, marco, fila, QStringLiteral("Factoring")));
    ASSERT_TRUE(marco->cb_datos->isVisible()) << "the companies offered";
    const int empresa = marco->cb_datos->findText(QStringLiteral("INVERSIONES DEL SUR FACTORING"), Qt::MatchContains);
    ASSERT_GE(empresa, 0);
    marco->cb_datos->setCurrentIndex(empresa);
    const QString nombre = marco->cb_datos->currentText();
    pantalla("seguimiento_cambio_estado");
    EXPECT_EQ(cortados(v), QStringList());
    dialogs->expectMessage(QStringLiteral("Factoring"), platform::Answer::Yes);
    dialogs->expectMessage(QString::fromUtf8("El cheque FA 000809 de la cuenta 00123 quedó en estado Factoring (") + nombre +
                           QStringLiteral(")."));
    marco->cmd_CambiarEstado->click();
    procesa();
    dialogs->verify();
    EXPECT_FALSE(marco->isVisible());
    EXPECT_EQ(g->textMatrix(fila, 8), QStringLiteral("Factoring"));
    EXPECT_TRUE(nombre.contains(g->textMatrix(fila, 9)) && !g->textMatrix(fila, 9).isEmpty())
        << g->textMatrix(fila, 9).toStdString();
    pantalla("seguimiento_factoring");
    EXPECT_EQ(columnasCortadas(v), QStringList());
    EXPECT_EQ(uno(QStringLiteral("SELECT CONCAT_WS('|', cod_estado, cod_factoring) FROM fnza_cheques_recibidos "
                                 "WHERE chq_numero = '000809'")),
              QStringLiteral("5|123"));
}

// Andrea Salas's cheques found by her RUN as their holder: their due dates read as day, month and
// year, and what a cheque lacks (a company, a reason) shows empty, never "Null"; the list exported,
// the word names the workbook, which holds the same rows.
TEST_F(RecorridoGestionCheques, LosChequesDeUnaTitularSeBuscanYSeExportan)
{
    auto* v = qobject_cast<Form_busqueda_cheques*>(desdeMenu("fnza_38", "Form_busqueda_cheques"));
    ASSERT_NE(v, nullptr);
    pantalla("busqueda_abierta");
    EXPECT_EQ(cortados(v), QStringList());
    ASSERT_TRUE(eligeRun(*v, QStringLiteral("16500011")));
    v->Btn_Ver_Apoderado->click();
    procesa();
    platform::FlexGrid* g = v->grid;
    ASSERT_EQ(g->rows(), 6) << "her five cheques";
    int fila = 0;
    for (int r = 1; r < g->rows(); ++r)
        if (g->textMatrix(r, 8) == QStringLiteral("000805"))
            fila = r;
    ASSERT_GT(fila, 0);
    EXPECT_EQ(g->textMatrix(fila, 14), QStringLiteral("Vencido"));
    EXPECT_EQ(g->textMatrix(fila, 16), QStringLiteral("Falta de fondos"));
    EXPECT_EQ(g->textMatrix(fila, 12), QDate::currentDate().addDays(-95).toString(QStringLiteral("dd-MM-yyyy")));
    pantalla("busqueda_listado");
    // The window takes the screen's width for the list, the last columns a short scroll away.
    EXPECT_GE(v->parentWidget()->frameGeometry().right(), main.mdiArea()->viewport()->width() - 40)
        << "the window widens to the list";
    for (int r = 0; r < g->rows(); ++r)
        for (int c = 1; c < g->cols(); ++c) {
            if (g->colWidth(c) == 0)
                continue;  // the folio, hidden
            EXPECT_NE(g->textMatrix(r, c), QStringLiteral("Null")) << r << "," << c;
            EXPECT_FALSE(g->textMatrix(r, c).contains(QLatin1Char('_'))) << g->textMatrix(r, c).toStdString();
        }
    EXPECT_EQ(columnasCortadas(v), QStringList());
    EXPECT_EQ(cortados(v), QStringList());

    dialogs->expectMessage(QStringLiteral("Se exportaron 5 cheques."));
    v->Command2->click();
    procesa();
    dialogs->verify();
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(dialogs->messages().back().text.contains(abiertos.front())) << "the word names the workbook";
    const auto hoja = test::LeeHojaXlsx(abiertos.front());
    ASSERT_TRUE(hoja.count({fila + 1, 8}) && hoja.count({fila + 1, 16}));
    EXPECT_EQ(hoja.at({fila + 1, 8}).valor, QStringLiteral("000805"));
    EXPECT_EQ(hoja.at({fila + 1, 16}).valor, QStringLiteral("Falta de fondos"));
}

// The year's cheques followed up by their date, from January to December: every column in sight
// with the state among them, the dates as the date boxes write them, nothing reading "Null"; Carolina
// Valenzuela's cheque CH 1001 of the account 71002001 returned for want of funds, the change panel
// whole, and once confirmed a word says what the cheque is now, and the list shows it.
TEST_F(RecorridoGestionCheques, LosChequesDelAnnoSeSiguenPorFechaYUnCambioDiceLoQueQueda)
{
    auto* v = qobject_cast<Form_Seguimiento_Cheques*>(desdeMenu("seguimiento_chueques", "Form_Seguimiento_Cheques"));
    ASSERT_NE(v, nullptr);
    v->dtp_inicio->setDate(QDate(2026, 1, 1));
    v->dtp_fin->setDate(QDate(2026, 12, 31));
    v->Btn_Ver_Lista->click();
    procesa();
    platform::FlexGrid* g = v->grid;
    ASSERT_GT(g->rows(), 5);
    EXPECT_EQ(g->textMatrix(0, 8), QStringLiteral("ESTADO"));
    int fila = 0;
    for (int r = 1; r < g->rows(); ++r) {
        if (g->textMatrix(r, 2) == QStringLiteral("71002001") && g->textMatrix(r, 3) == QStringLiteral("CH 1001"))
            fila = r;
        for (int c = 2; c < g->cols(); ++c)
            EXPECT_NE(g->textMatrix(r, c), QStringLiteral("Null")) << r << "," << c;
    }
    ASSERT_GT(fila, 0) << "her cheque CH 1001 listed";
    EXPECT_EQ(g->textMatrix(fila, 5), QStringLiteral("10/05/2026")) << "the date as the date boxes write it";
    pantalla("seguimiento_por_fecha");
    todoALaVista(v, g);

    MarcoCambioEstado* marco = v->frame_cheques;
    ASSERT_TRUE(eligeEstado(g, marco, fila, QStringLiteral("Devuelto")));
    ASSERT_TRUE(marco->cb_datos->isVisible()) << "the reasons offered";
    const int motivo = marco->cb_datos->findText(QStringLiteral("Falta de fondos"));
    ASSERT_GE(motivo, 0);
    marco->cb_datos->setCurrentIndex(motivo);
    procesa();
    pantalla("seguimiento_devuelto");
    EXPECT_EQ(cortados(v), QStringList()) << "the change panel whole";
    EXPECT_EQ(marco->lbl_cta_cte->text(), QStringLiteral("71002001"));
    dialogs->expectMessage(QStringLiteral("Devuelto"), platform::Answer::Yes);
    dialogs->expectMessage(QStringLiteral("El cheque CH 1001 de la cuenta 71002001 quedó en estado Devuelto (Falta de fondos)."));
    marco->cmd_CambiarEstado->click();
    procesa();
    dialogs->verify();
    EXPECT_FALSE(marco->isVisible());
    EXPECT_EQ(g->textMatrix(fila, 8), QStringLiteral("Devuelto"));
    EXPECT_EQ(g->textMatrix(fila, 10), QStringLiteral("Falta de fondos"));
}

// "Por Apoderado" of the cheque management opens on this year, as the course search does; the RUN
// list offers only guardians it can search (each picked fills the name, none is refused), and "Ver"
// lists the chosen guardian's cheques of the year.
TEST_F(RecorridoGestionCheques, PorApoderadoAbreEnElAnnoYOfreceSoloApoderadosQueBusca)
{
    auto* v = qobject_cast<Form_Gestion_Cheques*>(desdeMenu("Herramienta_Form_Gestion_Cheques", "Form_Gestion_Cheques"));
    ASSERT_NE(v, nullptr);
    v->opt_apoderado->click();
    procesa();
    const QString anno = QString::number(QDate::currentDate().year());
    EXPECT_EQ(v->cb_agno_apo->currentText(), anno);
    EXPECT_EQ(v->cb_agno_alu->currentText(), anno);
    QTest::mouseClick(v->txt_rut_apo, Qt::LeftButton);
    QTest::keyClicks(v->txt_rut_apo, QStringLiteral("1"));
    QTest::qWait(300);  // the search waits for a pause in the typing
    procesa();
    ASSERT_GT(v->lst_rut_apo->count(), 3);
    QStringList sinNombre;
    for (int i = 0; i < v->lst_rut_apo->count(); ++i)
        if (uno(QStringLiteral("SELECT COUNT(*) FROM apoderados WHERE rut_apo = ?"), {v->lst_rut_apo->item(i)->text()}) != "1")
            sinNombre << v->lst_rut_apo->item(i)->text();
    EXPECT_EQ(sinNombre, QStringList()) << "RUNs offered that no guardian has";
    const QList<QListWidgetItem*> suyo = v->lst_rut_apo->findItems(QStringLiteral("15111111-4"), Qt::MatchExactly);
    ASSERT_EQ(suyo.size(), 1);
    emit v->lst_rut_apo->itemDoubleClicked(suyo.front());
    procesa();
    EXPECT_EQ(v->txt_nom_apo->text(), QString::fromUtf8("MUÑOZ SOTO CAROLINA ANDREA"));
    v->Btn_Ver_Apoderado->click();
    procesa();
    dialogs->verify();
    EXPECT_GT(v->grid->rows(), 2) << "her cheques of the year";
    pantalla("gestion_por_apoderado");
}

}  // namespace
}  // namespace kalmeo::finance
