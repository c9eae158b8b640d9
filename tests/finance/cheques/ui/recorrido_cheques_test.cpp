// The cheque windows walked on the demo campus from their menus, at the workstation's 1366 by 768,
// as the finance office walks them: the collection flow and the cheque report listed and printed;
// two holders' cheques sold to a factoring company and a cheque's state changed; a user's rendition
// captured, the accounting rendition imported and the captured cheques listed, exported and marked
// for a company. With KALMEO_CAPTURAS naming a folder, each window is also kept there as a picture,
// and each print as its PDF.

#include "finance/cheques/factoring.h"
#include "finance/cheques/ui/form_captura_cheques.h"
#include "finance/cheques/ui/form_exportar_cheques.h"
#include "finance/cheques/ui/form_factoring.h"
#include "finance/cheques/ui/form_flujochequescobranza.h"
#include "finance/cheques/ui/form_importar_cheques.h"
#include "finance/cheques/ui/form_informecheques.h"
#include "finance/cheques/ui/form_listado_cheques_factoring.h"
#include "finance/cheques/ui/marco_cambio_estado.h"
#include "finance/cheques/ui/selectores_cheques_ui.h"

#include "common/ui/documentos.h"
#include "finance/cheques/ui/cheques_ventanas.h"
#include "platform/ui/grid.h"
#include "students/recorrido_demo.h"
#include "testkit/a_la_vista.h"
#include "testkit/capturas.h"
#include "testkit/env_scope.h"
#include "testkit/pdf_text.h"
#include "testkit/source_tree.h"
#include "testkit/xlsx_lectura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace kalmeo::finance {
namespace {

using platform::Answer;

class RecorridoCheques : public test::RecorridoDemo {
protected:
    RecorridoCheques()
    {
        common::setAbreDocumento([this](const QString& ruta) {
            abiertos << ruta;
            return true;
        });
        main.showMaximized();  // on the workstation's screen
        procesa();
    }
    ~RecorridoCheques() override { common::setAbreDocumento({}); }
    static void foto(QWidget* w, const char* nombre)
    {
        if (w)
            test::GuardaCapturaComoSeVe(*w, nombre);
    }
    // The data rows the grid shows without scrolling.
    static int filasALaVista(const platform::FlexGrid* g)
    {
        const int alto = g->rows() > 1 ? g->verticalHeader()->sectionSize(1) : 1;
        return g->viewport()->height() / std::max(1, alto);
    }
    static void mensajes(const test::ScriptedDialogs& d)
    {
        for (const auto& m : d.messages())
            std::cerr << "MENSAJE: " << m.text.toStdString() << "\n";
    }

    QTemporaryDir casa;
    test::EnvScope documentos{"HOME", casa.path()};
    QStringList abiertos;
};

TEST_F(RecorridoCheques, LosInformesDeChequesListanEImprimen)
{
    auto* flujo = qobject_cast<Form_FlujoChequesCobranza*>(desdeMenu("Abre_Form_FlujoChequesCobranza",
                                                                      "Form_FlujoChequesCobranza"));
    ASSERT_NE(flujo, nullptr);
    foto(flujo, "cheques-flujo-abierto");
    QTemporaryDir pdfs;
    test::InformesAPdf flujoPdf(flujo->cr_flujocheques, pdfs.path());
    flujo->opt_todos->click();
    flujo->dtp_FechaInicio->setDate(QDate::currentDate());
    flujo->dtp_FechaTermino->setDate(QDate::currentDate().addDays(90));
    flujo->cmd_ver_todos->click();
    procesa();
    foto(flujo, "cheques-flujo-todos");
    ASSERT_GT(flujo->grid_listado->rows(), 1);
    // The listing is in sight whole: the window took the room the work area gives it.
    EXPECT_EQ(test::FilasFuera(flujo->grid_listado), 0);
    EXPECT_EQ(test::ColumnasFuera(flujo->grid_listado), 0);
    // Amounts read with their thousands separators, as the printed report writes them.
    EXPECT_TRUE(flujo->grid_listado->textMatrix(1, 5).contains(QRegularExpression(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"))))
        << flujo->grid_listado->textMatrix(1, 5).toStdString();
    EXPECT_EQ(test::CeldasCortadas(flujo->grid_listado), QStringList());
    const QString alumno = flujo->grid_listado->textMatrix(1, 3);
    flujo->cmd_GenerarReporte->click();
    procesa();
    ASSERT_EQ(flujoPdf.archivos.size(), 1);
    test::GuardaPdfCaptura(flujoPdf.archivos.front(), "cheques-flujo-general");
    EXPECT_TRUE(test::pdfText(flujoPdf.archivos.front()).contains(alumno)) << alumno.toStdString();

    // To the printer, the user is told where the report went.
    flujo->opt_Impresora->click();
    dialogs->expectMessage("El informe se envió a la impresora");
    flujo->cmd_GenerarReporte->click();
    procesa();
    dialogs->verify();

    auto* informe = qobject_cast<Form_InformeCheques*>(desdeMenu("Abre_Form_InformeCheques", "Form_InformeCheques"));
    ASSERT_NE(informe, nullptr);
    test::InformesAPdf informePdf(informe->cr_InformeCheques, pdfs.path());
    foto(informe, "cheques-informe-abierto");
    informe->opt_General->click();
    informe->btn_ver_todos->click();
    procesa();
    foto(informe, "cheques-informe-todos");
    ASSERT_GT(informe->grid_listado_cheques->rows(), 1);
    // A year's cheques are more than the work area holds: the window gives the grid room for ten.
    EXPECT_GE(filasALaVista(informe->grid_listado_cheques), std::min(10, informe->grid_listado_cheques->rows() - 1));
    for (int c : {7, 8, 9})
        EXPECT_TRUE(informe->grid_listado_cheques->textMatrix(2, c).contains(
            QRegularExpression(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"))))
            << c << " " << informe->grid_listado_cheques->textMatrix(2, c).toStdString();
    const QString apoderado = informe->grid_listado_cheques->textMatrix(1, 2);
    informe->cmd_GenerarReporte->click();
    procesa();
    informe->cmd_sincheque->click();
    procesa();
    ASSERT_EQ(informePdf.archivos.size(), 2);
    test::GuardaPdfCaptura(informePdf.archivos[0], "cheques-informe-general");
    test::GuardaPdfCaptura(informePdf.archivos[1], "cheques-informe-sincheque");
    EXPECT_TRUE(test::pdfText(informePdf.archivos[0]).contains(apoderado)) << apoderado.toStdString();
    mensajes(*dialogs);
}

// Two holders' cheques sold to a company from the factoring window, the workbook read back and the
// books holding the sale; then a cheque returned through the state change, which asks for its reason
// before it asks "¿Esta seguro…?".
TEST_F(RecorridoCheques, ElFactoringVendeYCambiaElEstadoDeUnCheque)
{
    auto* v = qobject_cast<Form_Factoring*>(desdeMenu("facto", "Form_Factoring"));
    ASSERT_NE(v, nullptr);
    foto(v, "cheques-factoring-abierto");
    for (const char* run : {"16500011", "17600033"}) {
        v->cmd_limpiar->click();
        QTest::mouseClick(v->txt_rut_apo, Qt::LeftButton);
        QTest::keyClicks(v->txt_rut_apo, QString::fromLatin1(run));
        QTest::qWait(250);  // the search waits for a pause in the typing
        procesa();
        ASSERT_GE(v->lst_rut_apo->count(), 1) << run;
        emit v->lst_rut_apo->itemDoubleClicked(v->lst_rut_apo->item(0));
        v->Btn_Ver_Apoderado->click();
        procesa();
    }
    platform::FlexGrid* g = v->grid;
    ASSERT_EQ(g->rows(), 7) << "four cheques of the first holder and two of the second";
    foto(v, "cheques-factoring-listado");
    // Every row and every holder's name, bank and company in sight, at the window's size.
    EXPECT_EQ(test::FilasFuera(g), 0);
    EXPECT_EQ(test::CeldasCortadas(g), QStringList());
    EXPECT_EQ(v->empresas().size(), 5u);
    QStyleOptionComboBox op;
    op.initFrom(v->cb_factoring);
    const int sitio =
        v->cb_factoring->style()->subControlRect(QStyle::CC_ComboBox, &op, QStyle::SC_ComboBoxEditField, v->cb_factoring).width();
    for (int i = 0; i < v->cb_factoring->count(); ++i)
        EXPECT_LE(v->cb_factoring->fontMetrics().horizontalAdvance(v->cb_factoring->itemText(i)), sitio)
            << v->cb_factoring->itemText(i).toStdString();

    QStringList vendidos;
    for (int f = 1; f < g->rows(); ++f)
        if (g->textMatrix(f, kFactoringColEstado) == QLatin1String("Vigente")) {
            emit g->cellDoubleClicked(f, 2);
            vendidos << g->textMatrix(f, kFactoringColFolio);
        }
    ASSERT_EQ(vendidos.size(), 4);
    // The company is asked before anything is sold.
    dialogs->expectMessageExact("Antes debe seleccionar factoring para generar el excel");
    v->cmd_exportar->click();
    dialogs->verify();
    v->cb_factoring->setCurrentIndex(v->cb_factoring->findText(QStringLiteral("123 - INVERSIONES DEL SUR FACTORING")));
    ASSERT_GE(v->cb_factoring->currentIndex(), 0);
    dialogs->expectMessage("Se vendieron 4 cheques a 123 - INVERSIONES DEL SUR FACTORING.\nLa planilla quedó en ")
        .expectMessageExact("La busqueda no devolvio resultados");
    v->cmd_exportar->click();
    procesa();
    dialogs->verify();
    foto(v, "cheques-factoring-vendido");
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_TRUE(dialogs->messages().at(1).text.endsWith(abiertos.front())) << "the word names the workbook";
    const auto hoja = test::LeeHojaXlsx(abiertos.front());
    QStringList enLaPlanilla;
    for (int f = 2; hoja.count({f, 1}); ++f) {
        enLaPlanilla << hoja.at({f, 1}).valor;
        EXPECT_EQ(hoja.at({f, 12}).valor, "123 - INVERSIONES DEL SUR FACTORING");
    }
    EXPECT_EQ(enLaPlanilla, vendidos);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE FIND_IN_SET(folio_chq, ?) AND "
                          "cod_estado = 5 AND cod_factoring = 123",
                          {vendidos.join(QLatin1Char(','))})
                  .toInt(),
              4);

    // The 62-day cheque, now in state 3, returned for a reason.
    int fila = -1;
    for (int f = 1; f < g->rows(); ++f)
        if (g->textMatrix(f, 5) == QLatin1String("000809"))
            fila = f;
    ASSERT_GT(fila, 0);
    g->setRow(fila);
    v->cmd_cambiar_estado->click();
    MarcoCambioEstado* marco = v->frame_cheques;
    ASSERT_TRUE(marco->isVisible());
    marco->cb_estado->setCurrentIndex(marco->cb_estado->findText(QStringLiteral("Devuelto")));
    marco->cb_estado_Click();
    foto(v, "cheques-factoring-cambio-estado");
    EXPECT_EQ(test::FilasFuera(g), 0) << "the change frame leaves the grid its rows";
    dialogs->expectMessageExact("Antes debe seleccionar el motivo de la devolución");
    marco->cmd_CambiarEstado->click();
    dialogs->verify();
    ASSERT_TRUE(marco->isVisible());
    ASSERT_GT(marco->cb_datos->count(), 0);
    const QString motivo = marco->cb_datos->itemText(0);
    marco->cb_datos->setCurrentIndex(0);
    dialogs->expectMessage("Devuelto", platform::Answer::Yes);
    dialogs->expectMessage(QString::fromUtf8("quedó en estado Devuelto (") + motivo + QStringLiteral(")."));
    marco->cmd_CambiarEstado->click();
    dialogs->verify();
    EXPECT_FALSE(marco->isVisible());
    EXPECT_EQ(g->textMatrix(fila, kFactoringColEstado), "Devuelto");
    EXPECT_EQ(g->textMatrix(fila, kFactoringColDevuelto), motivo);
    EXPECT_EQ(cn().scalar("SELECT d.estado FROM fnza_cheques_recibidos c JOIN fnza_codigos_cheque_devuelto d ON "
                          "d.cod_est = c.cod_devuelto WHERE c.chq_numero = '000809'")
                  .toString(),
              motivo);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM fnza_chq_log l JOIN fnza_cheques_recibidos c ON c.folio_chq = "
                          "l.folio_chq WHERE c.chq_numero = '000809' AND l.proceso = 'cambio manual'")
                  .toInt(),
              1);
    mensajes(*dialogs);
}

// A user's rendition captured and the accounting rendition imported from their demo workbooks, the
// captured rendition listed, exported and marked for a company, and the cheques taken in exported
// by intake date: each ends in its rows in the books or its workbook read back, with a word saying
// how many and where.
TEST_F(RecorridoCheques, LasRendicionesSeCapturanImportanYListan)
{
    const QString muestras = test::sourceDir() + QStringLiteral("/db/demo/archivos_rendicion/");
    auto* captura = qobject_cast<Form_captura_cheques*>(desdeMenu("fnza_73", "Form_captura_cheques"));
    ASSERT_NE(captura, nullptr);
    foto(captura, "cheques-captura-abierta");
    dialogs->expectFile(muestras + QStringLiteral("rendicion_cheques.xls"))
        .expectInput(QStringLiteral("77"))
        .expectMessageExact("Carga fue realizada con exito. Se han insertado 4 cheques, con un monto de 355595");
    captura->Command1->click();
    procesa();
    dialogs->verify();
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM fnza_captura_cheques WHERE num_rendicion = 77 AND agno = YEAR(CURDATE())")
                  .toInt(),
              4);

    auto* importa =
        qobject_cast<Form_importar_cheques*>(desdeMenu("Herramienta_Form_importar_cheques", "Form_importar_cheques"));
    ASSERT_NE(importa, nullptr);
    foto(importa, "cheques-importar-abierta");
    const int antes = cn().scalar("SELECT COUNT(*) FROM fnza_cheques_recibidos").toInt();
    dialogs->expectFile(muestras + QStringLiteral("rendicion_contable_101.xlsx"))
        .expectMessage("La cantidad de cheques ingresados es 2 y el monto de los cheques es 240000", Answer::Yes)
        .expectMessageExact("¿Esta seguro que desea guardar los datos?", Answer::Yes)
        .expectMessage("Los datos fueron guardados satisfactoriamente");
    importa->Command1->click();
    procesa();
    dialogs->verify();
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM fnza_cheques_recibidos").toInt(), antes + 2)
        << "two new portfolio cheques; the third the campus already held";

    auto* listado = qobject_cast<Form_listado_cheques_factoring*>(desdeMenu("fnza_72", "Form_listado_cheques_factoring"));
    ASSERT_NE(listado, nullptr);
    listado->Option2->click();
    listado->Text1->setText(QStringLiteral("77"));
    listado->Command5->click();
    procesa();
    foto(listado, "cheques-listado-rendicion");
    platform::FlexGrid* g = listado->MSFlexGrid1;
    ASSERT_EQ(g->rows(), 5) << "the four cheques captured";
    EXPECT_EQ(test::FilasFuera(g), 0);
    EXPECT_EQ(test::CeldasCortadas(g), QStringList());
    dialogs->expectMessage("Se exportaron 4 cheques.\nLa planilla quedó en ");
    listado->Command2->click();
    procesa();
    dialogs->verify();
    ASSERT_EQ(abiertos.size(), 1);
    const auto hoja = test::LeeHojaXlsx(abiertos.back());
    int filas = 0;
    for (int f = 2; hoja.count({f, 1}); ++f)
        ++filas;
    EXPECT_EQ(filas, 4);

    ASSERT_GT(listado->cb_factoring_r->count(), 0);
    listado->cb_factoring_r->setCurrentIndex(0);
    const QString empresa = listado->cb_factoring_r->currentText();
    dialogs->expectMessage(QStringLiteral("Se marcaron 4 cheques para %1.\nLa planilla quedó en ").arg(empresa));
    listado->Command3->click();
    procesa();
    dialogs->verify();
    EXPECT_EQ(abiertos.size(), 2);
    EXPECT_EQ(cn().scalar("SELECT COUNT(*) FROM fnza_captura_cheques WHERE num_rendicion = 77 AND factoring = ?", {empresa})
                  .toInt(),
              4);

    auto* exporta = qobject_cast<Form_exportar_cheques*>(desdeMenu("fnza_86", "Form_exportar_cheques"));
    ASSERT_NE(exporta, nullptr);
    exporta->DTP_inicio->setDate(QDate(2018, 11, 5));
    exporta->DTP_hasta->setDate(QDate(2018, 11, 6));
    exporta->cb_encargado->setCurrentIndex(0);  // every user
    exporta->Command1->click();
    procesa();
    foto(exporta, "cheques-exportar-listado");
    ASSERT_GT(exporta->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(test::FilasFuera(exporta->MSFlexGrid1), 0);
    EXPECT_EQ(test::CeldasCortadas(exporta->MSFlexGrid1), QStringList());
    const int ingresados = exporta->MSFlexGrid1->rows() - 1;
    dialogs->expectMessage(QStringLiteral("Se exportaron %1 cheques.\nLa planilla quedó en ").arg(ingresados));
    exporta->Command2->click();
    procesa();
    dialogs->verify();
    ASSERT_EQ(abiertos.size(), 3);
    int enLaPlanilla = 0;
    const auto libro = test::LeeHojaXlsx(abiertos.back());
    for (int f = 2; libro.count({f, 1}); ++f)
        ++enLaPlanilla;
    EXPECT_EQ(enLaPlanilla, ingresados);
    mensajes(*dialogs);
}

}  // namespace
}  // namespace kalmeo::finance
