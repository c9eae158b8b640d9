#include "finance/cheques/ui/form_listado_cheques_factoring.h"

#include "finance/cheques/ui/cheques_ventanas.h"
#include "finance/cheques/ui/ventanas.h"
#include "platform/ui/grid.h"
#include "platform/workbook_reader.h"
#include "testkit/capturas.h"
#include "testkit/registro_ventanas.h"
#include "testkit/scripted_dialogs.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// Two companies, two users who entered received cheques, and rendition 15 of two cheques, one of
// them without its holder's RUT.
class FormListadoChequesFactoring : public ::testing::Test {
protected:
    FormListadoChequesFactoring()
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (1, 'FACTOR SUR'), (2, 'FACTOR NORTE')");
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                   "  run_titular, nom_titular, monto_chq, usuario_ingreso) VALUES "
                   "('1-9', '001', '1', 'A', '1', '2024-03-01', '2-7', 'X', 1000, 'ANA PEREZ'), "
                   "('1-9', '001', '2', 'A', '2', '2024-03-01', '2-7', 'X', 1000, 'BETO ROJAS'), "
                   "('1-9', '001', '3', 'A', '3', '2024-03-01', '2-7', 'X', 1000, '')");
        cn.execute("INSERT INTO fnza_captura_cheques (run_tit, nom_tit, banco, cta_cte, numero, monto, fec_venc, "
                   "  fec_ingreso, usuario_ingreso, num_rendicion, agno) VALUES "
                   "('9876543-2', 'PEDRO TITULAR', 'BANCO ESTADO', '00123', '100', '150.000', '30-04-2024', "
                   "  '05-03-2024', 'ANA PEREZ', 15, 2024), "
                   "(NULL, 'SIN RUT', 'BANCO ESTADO', '00124', '101', '90.000', '30-04-2024', '05-03-2024', "
                   "  'ANA PEREZ', 15, 2024)");
    }

    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
};

TEST_F(FormListadoChequesFactoring, AbreDesdeElMenuConSusListas)
{
    test::RegistroVentanas registro;
    registraVentanasCheques(registro);
    const auto w = registro.crea("Form_listado_cheques_factoring");
    ASSERT_NE(w, nullptr);
    auto& v = dynamic_cast<Form_listado_cheques_factoring&>(*w);
    v.show();
    EXPECT_EQ(v.windowTitle(), "Listado de cheques a factoring");
    EXPECT_FALSE(v.Option1->isChecked());
    EXPECT_FALSE(v.Option2->isChecked());
    EXPECT_FALSE(v.Frame_fecha->isVisible());
    EXPECT_FALSE(v.Frame_rendicion->isVisible());
    EXPECT_FALSE(v.Frame2->isVisible());
    EXPECT_EQ(v.DTP_inicio->date(), QDate::currentDate());
    for (QComboBox* c : {v.cb_factoring, v.cb_factoring_r}) {
        EXPECT_EQ(c->count(), 2);
        EXPECT_EQ(c->currentText(), "");
    }
    // The users after an empty entry; the date frame shows the last one, the rendition frame none.
    for (QComboBox* c : {v.cb_encargado, v.cb_encargado_r}) {
        ASSERT_EQ(c->count(), 3);
        EXPECT_EQ(c->itemText(0), "");
    }
    EXPECT_EQ(v.cb_encargado->currentText(), "BETO ROJAS");
    EXPECT_EQ(v.cb_encargado_r->currentText(), "");

    v.Option2->click();
    EXPECT_TRUE(v.Frame_rendicion->isVisible());
    EXPECT_FALSE(v.Frame_fecha->isVisible());
    v.Option1->click();
    EXPECT_TRUE(v.Frame_fecha->isVisible());
    EXPECT_FALSE(v.Frame_rendicion->isVisible());
    test::GuardaCaptura(v, "listado_cheques_factoring");
    v.cmd_salir->click();
    EXPECT_FALSE(v.isVisible());
}

// Desde is copied into Hasta; a bound that is missing, zero or not a number stops the listing; a
// paste longer than the box is refused naming it.
TEST_F(FormListadoChequesFactoring, LasCajasDeRendicion)
{
    Form_listado_cheques_factoring v;
    v.show();
    v.Option2->click();
    QTest::keyClicks(v.Text1, "15");
    EXPECT_EQ(v.Text2->text(), "15");
    v.Text2->setText("99");
    QTest::mouseClick(v.Text1, Qt::LeftButton);
    EXPECT_EQ(v.Text2->text(), "15");

    for (const auto& [desde, hasta] : {std::pair{"0", "0"}, std::pair{"", ""}, std::pair{"15", "a15"}}) {
        v.Text1->setText(desde);
        v.Text2->setText(hasta);
        dialogs.expectMessageExact(kSinRangoRendiciones);
        v.Command5->click();
        dialogs.verify();
    }

    v.Text1->setText("");
    v.Text1->setFocus();
    QGuiApplication::clipboard()->setText(QString(20, '1'));
    dialogs.expectMessage("Desde");
    QTest::keyClick(v.Text1, Qt::Key_V, Qt::ControlModifier);
    dialogs.verify();
    EXPECT_EQ(v.Text1->text(), "");
}

// A listing fills the grid with the company chosen; one that finds nothing keeps it; the list for
// the company marks the cheques by the route at the press and writes its workbook; the export
// writes the listing.
TEST_F(FormListadoChequesFactoring, ListaMarcaYExporta)
{
    auto& cn = db.connection();
    Form_listado_cheques_factoring v;
    v.show();
    dialogs.expectMessage("No hay cheques listados");
    v.Command3_Click(carpeta.filePath("antes.xlsx"));
    dialogs.verify();
    EXPECT_FALSE(QFile::exists(carpeta.filePath("antes.xlsx")));

    v.Option2->click();
    v.Text1->setText("15");
    v.cb_factoring_r->setCurrentText("FACTOR NORTE");
    v.Command5->click();
    const platform::FlexGrid& g = *v.MSFlexGrid1;
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(g.cols(), 11);
    EXPECT_EQ(g.textMatrix(0, 0), "Nº");
    EXPECT_EQ(g.textMatrix(0, 1), "RUT DEUDOR");
    EXPECT_EQ(g.textMatrix(0, 10), "FACTORING");
    EXPECT_EQ(g.textMatrix(1, 0), "1");
    EXPECT_EQ(g.textMatrix(1, 9), "$ 150.000");
    EXPECT_EQ(g.textMatrix(1, 10), "FACTOR NORTE");
    EXPECT_EQ(g.textMatrix(2, 1), "Null");
    EXPECT_FALSE(v.Frame2->isVisible());
    test::GuardaCaptura(v, "listado_cheques_factoring_rendicion");

    v.Text1->setText("16");
    dialogs.expectMessageExact(kSinChequesEnRango);
    v.Command5->click();
    dialogs.verify();
    EXPECT_EQ(g.rows(), 3) << "the grid keeps the earlier listing";

    // The company at the press; the cheque without a holder is named and left unmarked.
    v.Text1->setText("15");
    v.cb_factoring_r->setCurrentText("FACTOR SUR");
    dialogs.expectMessage("cheque 101 de la cuenta 00124");
    v.Command3_Click(carpeta.filePath("listado.xlsx"));
    dialogs.verify();
    EXPECT_EQ(cn.scalar("SELECT GROUP_CONCAT(COALESCE(factoring, 'NULL') ORDER BY numero) FROM fnza_captura_cheques")
                  .toString(),
              "FACTOR SUR,NULL");
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Impresion a Factoring'").toInt(), 2);
    const auto hoja = platform::readSheet(carpeta.filePath("listado.xlsx"), QStringLiteral("Sheet1"));
    ASSERT_TRUE(hoja.has_value());
    EXPECT_EQ(hoja->cell(2, 11).text, "FACTOR SUR");
    EXPECT_EQ(hoja->cell(3, 11).text, "FACTOR SUR");
    EXPECT_EQ(v.pgbar->value(), 2);

    // The route is the option at the press: "Fecha" with its empty company clears the marks and logs
    // nothing, over the cheques of the rendition listing.
    v.Option1->click();
    dialogs.expectMessage("cheque 101 de la cuenta 00124");
    v.Command3_Click(carpeta.filePath("por_fecha.xlsx"));
    dialogs.verify();
    EXPECT_EQ(cn.scalar("SELECT factoring FROM fnza_captura_cheques WHERE numero = '100'").toString(), "");
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Impresion a Factoring'").toInt(), 2);

    v.Command2_Click(carpeta.filePath("capturados.xlsx"));
    const auto exportada = platform::readSheet(carpeta.filePath("capturados.xlsx"), QStringLiteral("Sheet1"));
    ASSERT_TRUE(exportada.has_value());
    EXPECT_EQ(exportada->lastRow(), 3);
    EXPECT_EQ(exportada->cell(2, 9).text, "100");
}

}  // namespace
