#include "finance/cheques/ui/form_consultas_cheques.h"

#include "finance/cheques/ui/cheques_ventanas.h"
#include "platform/ui/grid.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/xlsx_lectura.h"

#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

test::CeldaXlsx en(const std::map<std::pair<int, int>, test::CeldaXlsx>& hoja, int fila, int col)
{
    const auto it = hoja.find({fila, col});
    return it == hoja.end() ? test::CeldaXlsx{} : it->second;
}

// Cheques of three holders: PATRICIA ROJAS (two cheques on one account, one named "=1+1" by a
// careless typist), a namesake with another RUT, and a holder whose guardian has no row; one cheque
// of an unknown bank and one of an unknown follow-up state.
class ConsultasCheques : public ::testing::Test {
protected:
    ConsultasCheques()
    {
        auto& cn = db.connection();
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('016', 'BCI')");
        cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (3, 'FACTOR SUR')");
        cn.execute("INSERT IGNORE INTO fnza_estados_cheques (cod_est, estado) VALUES (5, 'Factoring')");
        cn.execute("INSERT INTO establecimientos (nom_est) VALUES ('COLEGIO BRISA')");
        cn.execute("INSERT INTO apoderados (rut_apo, ape1_apo, ape2_apo, noms_apo) VALUES "
                   "('10987654-2', 'ROJAS', 'PIZARRO', 'PATRICIA'), ('07654321-6', 'VERA', 'DIAZ', 'LUIS')");
        cn.execute(
            "INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, run_titular, "
            "nom_titular, tel_titular, monto_chq, fec_ingreso, usuario_ingreso, cod_estado, cod_factoring, "
            "fecha_factoring) VALUES "
            "('10987654-2', '016', '63%01', 'A', '1', '2026-04-30', '10987654-2', 'PATRICIA ROJAS', '2', 5000, "
            "'2026-05-02 23:59:59', NULL, 1, NULL, NULL), "
            "('10987654-2', '016', '63%01', 'A', '2', '2026-05-30', '10987654-2', '=1+1', '2', 7000, "
            "'2026-05-03 00:00:00', 'ana', 5, 3, '2026-06-01 15:30:00'), "
            "('07654321-6', '016', '6300', 'B', '3', '2026-05-30', '07654321-6', 'PATRICIA ROJAS', '3', 8000, "
            "'2026-05-01 08:00:00', 'ana', 1, NULL, NULL), "
            "('99999999-9', '016', '777', 'C', '4', '2026-05-30', '11111111-1', 'SIN APODERADO', '4', 9000, "
            "'2026-05-01 09:00:00', 'ana', 1, NULL, NULL), "
            "('10987654-2', '999', '63%01', 'D', '5', '2026-05-30', '10987654-2', 'PATRICIA ROJAS', '2', 1000, "
            "'2026-05-01 10:00:00', 'ana', 1, NULL, NULL), "
            "('10987654-2', '016', '63%01', 'E', '6', '2026-05-30', '10987654-2', 'PATRICIA ROJAS', '2', 1000, "
            "'2026-05-01 11:00:00', 'ana', 42, NULL, NULL)");
    }

    test::TestDatabase db;
    test::SesionCheques sesion{db};
    test::ScriptedDialogs dialogs;
    QTemporaryDir carpeta;
};

TEST_F(ConsultasCheques, TheChequeSearchFindsByAccountOrHolderAndExportsTextAsText)
{
    Form_busqueda_cheques b;
    b.show();
    EXPECT_FALSE(b.Btn_Ver_Apoderado->isEnabled());
    // Typing in a box the user has not clicked into searches nothing.
    QTest::keyClicks(b.txt_ctacte, "63");
    QTest::qWait(250);
    EXPECT_TRUE(b.lst_ctacte->isHidden());
    b.txt_ctacte->clear();

    // A typed "%" matches only itself; the account is listed once per cheque.
    QTest::mouseClick(b.txt_ctacte, Qt::LeftButton);
    QTest::keyClicks(b.txt_ctacte, "%");
    QTRY_VERIFY(b.lst_ctacte->isVisible());
    ASSERT_EQ(b.lst_ctacte->count(), 4);
    EXPECT_EQ(b.lst_ctacte->item(0)->text(), "63%01");
    b.lst_ctacte_Click("63%01");
    EXPECT_TRUE(b.lst_ctacte->isHidden());
    ASSERT_TRUE(b.Btn_Ver_Apoderado->isEnabled());
    b.Btn_Ver_Apoderado->click();
    // Cheques 1 and 2 of the account; the unknown bank and the unknown state are not listed.
    ASSERT_EQ(b.grid->rows(), 3);
    EXPECT_EQ(b.grid->textMatrix(0, 4), "TITULAR");
    EXPECT_EQ(b.grid->textMatrix(0, 12), "FECHA VENC.");
    EXPECT_EQ(b.grid->textMatrix(1, 12), "30-04-2026");
    EXPECT_EQ(b.grid->textMatrix(1, 15), "") << "no company, nothing shown";
    EXPECT_EQ(b.grid->textMatrix(2, 14), "Factoring");
    EXPECT_EQ(b.grid->textMatrix(2, 15), "FACTOR SUR");
    EXPECT_EQ(b.grid->textMatrix(0, 17), "FECHA FACTORING");
    EXPECT_EQ(b.grid->textMatrix(2, 17), "01-06-2026 15:30");
    EXPECT_EQ(b.grid->colWidth(1), 0);
    EXPECT_GE(b.grid->colWidth(4), 1500);
    // The first cheque marked from the first column to its number, also after the user moved away.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(b.grid->row(), 1);
        EXPECT_EQ(b.grid->col(), 1);
        EXPECT_EQ(b.grid->colSel(), 8);
        const auto marcadas = b.grid->selectionModel()->selectedIndexes();
        EXPECT_EQ(marcadas.size(), 8);
        for (const QModelIndex& i : marcadas)
            EXPECT_EQ(i.row(), 0) << "column " << i.column();
        b.grid->setCurrentIndex(b.grid->model()->index(1, 4));
        b.Btn_Ver_Apoderado->click();
    }

    const QString r1 = carpeta.filePath("busqueda.xlsx");
    b.Command2_Click(r1);
    auto h1 = test::LeeHojaXlsx(r1);
    // The hidden folio is the sheet's first column; every column headed as the list heads it, in words.
    EXPECT_EQ(en(h1, 1, 1).valor, "FOLIO CHEQUE");
    for (int c = 1; c < b.grid->cols(); ++c) {
        EXPECT_EQ(en(h1, 1, c).valor, b.grid->textMatrix(0, c)) << "column " << c;
        EXPECT_FALSE(en(h1, 1, c).valor.contains(QLatin1Char('_'))) << en(h1, 1, c).valor.toStdString();
    }
    EXPECT_EQ(en(h1, 1, 4).valor, "TITULAR");
    EXPECT_EQ(en(h1, 3, 4).valor, "=1+1");
    // The amount the list shows with its thousands is a number in the sheet.
    EXPECT_EQ(b.grid->textMatrix(2, 13), "7.000");
    EXPECT_EQ(en(h1, 3, 13).valor, "7000");
    EXPECT_EQ(en(h1, 3, 13).tipo, "n");
    EXPECT_NE(en(h1, 3, 4).tipo, "n");
    EXPECT_FALSE(en(h1, 3, 4).formula);
    EXPECT_EQ(en(h1, 2, 13).valor, "5000");
    EXPECT_EQ(en(h1, 2, 13).tipo, "n");
    EXPECT_FALSE(h1.count(std::pair(2, 15)));  // no company: an empty cell
    EXPECT_FALSE(h1.count(std::pair(1, 18)));

    // A namesake: the name list offers the name once; choosing it takes the first cheque's RUN and
    // only that holder's cheques are listed. A holder whose guardian has no row is not offered.
    b.limpiar();
    EXPECT_TRUE(b.Btn_Ver_Apoderado->isEnabled());
    QTest::mouseClick(b.txt_nom_apo, Qt::LeftButton);
    QTest::keyClicks(b.txt_nom_apo, "patricia");
    EXPECT_EQ(b.txt_nom_apo->text(), "PATRICIA");
    QTRY_VERIFY(b.lst_nom_apo->isVisible());
    EXPECT_FALSE(b.Btn_Ver_Apoderado->isEnabled());
    ASSERT_EQ(b.lst_nom_apo->count(), 1);
    b.busca(b.txt_nom_apo, "SIN");
    EXPECT_EQ(b.lst_nom_apo->count(), 0);
    b.lst_nom_apo_Click("PATRICIA ROJAS");
    EXPECT_EQ(b.txt_rut_apo->text(), "10987654-2");
    EXPECT_TRUE(b.txt_nom_apo->isReadOnly());
    EXPECT_TRUE(b.txt_rut_apo->isReadOnly());
    b.Btn_Ver_Apoderado->click();
    ASSERT_EQ(b.grid->rows(), 3);  // the RUN decides, not the name: "=1+1" is the same holder
    EXPECT_EQ(b.grid->textMatrix(2, 3), "10987654-2");

    // After "Limpiar" the export writes the headings only.
    b.limpiar();
    const QString r2 = carpeta.filePath("vacia.xlsx");
    b.Command2_Click(r2);
    auto h2 = test::LeeHojaXlsx(r2);
    EXPECT_EQ(en(h2, 1, 4).valor, "TITULAR");
    EXPECT_FALSE(h2.count(std::pair(2, 1)));

    dialogs.expectMessageExact("Para realizar la busqueda primero debe seleccionar un criterio");
    b.Btn_Ver_Apoderado->click();
    dialogs.verify();
    dialogs.expectMessageExact("La busqueda no devolvio resultados");
    b.txt_ctacte->setText("NOEXISTE");
    b.Btn_Ver_Apoderado->click();
}

TEST_F(ConsultasCheques, TheHolderEnquiryListsARangeOfIntakeDatesAndExportsTheDateAsText)
{
    Form_Consulta_Titular t;
    t.show();
    EXPECT_EQ(t.DTP_inicio->date(), QDate::currentDate());
    t.DTP_inicio->setDate(QDate(2026, 5, 2));
    t.DTP_hasta->setDate(QDate(2026, 5, 2));
    t.Command1->click();
    ASSERT_EQ(t.MSFlexGrid1->rows(), 2);  // 23:59:59 of the last day in, the next midnight out
    EXPECT_EQ(t.MSFlexGrid1->textMatrix(0, 1), "COLEGIO");
    EXPECT_EQ(t.MSFlexGrid1->textMatrix(1, 3), "ROJAS PIZARRO PATRICIA");
    EXPECT_EQ(t.MSFlexGrid1->textMatrix(1, 6), "5.000") << "the amount with its thousands";
    // The dates as the date boxes write them, the intake with its time.
    EXPECT_EQ(t.MSFlexGrid1->textMatrix(1, 7), "30/04/2026");
    EXPECT_EQ(t.MSFlexGrid1->textMatrix(1, 8), "02/05/2026 23:59:59");
    EXPECT_EQ(t.MSFlexGrid1->textMatrix(1, 9), "Null");
    EXPECT_TRUE(t.Frame_Proceso->isHidden());

    const QString r = carpeta.filePath("titular.xlsx");
    t.Command2_Click(r);
    auto h = test::LeeHojaXlsx(r);
    EXPECT_EQ(en(h, 1, 1).valor, "COLEGIO");
    EXPECT_EQ(en(h, 2, 6).tipo, "n");
    EXPECT_EQ(en(h, 2, 6).valor, "5000") << "the amount a number in the sheet";
    EXPECT_NE(en(h, 2, 7).tipo, "n");  // the cheque's date, column G, as text
    EXPECT_EQ(en(h, 2, 7).formato, "@");
    const auto columnas = test::LeeColumnasXlsx(r);
    ASSERT_TRUE(columnas.count(7));
    EXPECT_DOUBLE_EQ(columnas.at(7).ancho, 20);
    EXPECT_EQ(columnas.at(7).formato, "@");
    EXPECT_EQ(columnas.size(), 1u) << "only column G is shaped";
    EXPECT_FALSE(h.count(std::pair(2, 9)));   // a NULL user is an empty cell

    // A holder chosen by name: a seven-digit body gets its leading "0", and only that RUT is listed.
    QTest::keyClicks(t.txt_NombreCompleto, "patricia");
    QTRY_VERIFY(t.lst_Nombre->isVisible());
    ASSERT_EQ(t.lst_Nombre->count(), 2);  // a name held by two RUTs is listed twice
    int vera = t.lst_Nombre->item(0)->data(Qt::UserRole).toLongLong() == 7654321 ? 0 : 1;
    t.lst_Nombre_Click(vera);
    EXPECT_EQ(t.txt_RutBusqueda->text(), "07654321-6");
    EXPECT_TRUE(t.txt_RutBusqueda->isReadOnly());
    EXPECT_TRUE(t.lst_Nombre->isHidden());
    t.DTP_inicio->setDate(QDate(2026, 5, 1));
    t.DTP_hasta->setDate(QDate(2026, 5, 31));
    t.Command1->click();
    ASSERT_EQ(t.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(t.MSFlexGrid1->textMatrix(1, 4), "07654321-6");

    t.Command3_Click();
    EXPECT_FALSE(t.txt_RutBusqueda->isReadOnly());
    EXPECT_EQ(t.txt_NombreCompleto->text(), "");
    t.Command1->click();
    EXPECT_EQ(t.MSFlexGrid1->rows(), 6);  // every holder in the range, whatever the name box held

    // "Desde" after "Hasta": the message and an empty grid.
    t.DTP_inicio->setDate(QDate(2026, 6, 1));
    dialogs.expectMessageExact("No hay titulares en el rango seleccionado");
    t.Command1->click();
    dialogs.verify();
    EXPECT_EQ(t.MSFlexGrid1->rows(), 2);
    EXPECT_EQ(t.MSFlexGrid1->textMatrix(1, 0), "");
}

}  // namespace
