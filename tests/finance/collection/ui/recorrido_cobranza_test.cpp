// The collection windows walked on the demo campus from their menus as the finance office walks
// them, on the cashier's screen (1366 by 768): a guardian's current account and its statements
// (Cartola), ... Each walk ends in what the user came for, read back: the printed statement's
// text, the workbook's cells, the rows written. With KALMEO_CAPTURAS naming a folder, the screen as
// the user sees it is kept there at each step, and each print as its PDF.

#include "finance/collection/ui/form_captura_upago.h"
#include "finance/collection/ui/form_carga_upago.h"
#include "finance/collection/ui/form_cartacob_def.h"
#include "finance/collection/ui/form_cta_cte.h"
#include "finance/collection/ui/form_deuda.h"
#include "finance/collection/ui/form_deuda_bloqueos.h"
#include "finance/collection/ui/form_fnza_lista_negra.h"

#include "common/ajustes_protegidos.h"
#include "common/conexion.h"
#include "common/reloj.h"
#include "common/system_folder.h"
#include "students/comunes_prueba.h"
#include "finance/recorrido_en_pantalla.h"
#include "platform/ui/grid.h"
#include "testkit/a_la_vista.h"
#include "testkit/pasarela_upago.h"
#include "testkit/pdf_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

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

// The network's shared database as the demo makes it, beside the campus: its tables and its demo's
// blacklisted families; the campus's password of the list kept as a hash, as set-up keeps it.
class RecorridoListaNegra : public RecorridoCobranza {
protected:
    RecorridoListaNegra() : comunes(test::CreaComunesPrueba())
    {
        const QDir dir(test::sourceDir() + QStringLiteral("/db/comunes/demo"));
        for (const QString& archivo : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            test::runSqlFile(comunes->connection(), dir.filePath(archivo));
        cn().execute(QStringLiteral("DELETE FROM cfg WHERE param = 'password_lista_negra'"));
        cn().execute(QStringLiteral("INSERT INTO cfg (param, valor) VALUES ('password_lista_negra', ?)"),
                     {common::hashCodigoAcceso(kClave)});
    }
    static constexpr const char* kClave = "Lista-Negra-7";
    ~RecorridoListaNegra() override { common::ConexionComunes.reset(); }
    QString enComunes(const QString& sql) { return comunes->connection().scalar(sql).toString(); }

    test::SystemFolder sistema;
    std::unique_ptr<test::TestDatabase> comunes;
};

// Paula Cifuentes, who asks to bring her children back, blocked in the network's list for a cheque
// protested in April; her son's block lookup (the desk's "Bloqueo por deuda") then names the block
// and the campus that made it beside his old debts; the block released, the lookup no longer names it.
TEST_F(RecorridoListaNegra, UnaApoderadaSeBloqueaSeVeEnLaConsultaDeBloqueosYSeLibera)
{
    dialogs->expectInput(QString::fromLatin1(kClave));
    auto* v = qobject_cast<Form_fnza_lista_negra*>(desdeMenu("fnza_list_bloqueo", "form_fnza_lista_negra"));
    dialogs->verify();
    ASSERT_NE(v, nullptr);
    v->Option1[3]->click();  // "Ingresar Apoderado"
    procesa();
    escribe(v->txt_rut_apo, QStringLiteral("15400011"));
    escribe(v->txt_dig_apo, QStringLiteral("9"));
    procesa();
    if (v->txt_nom_apo->text().isEmpty()) {
        escribe(v->txt_nom_apo, QStringLiteral("PAULA ANDREA"));
        escribe(v->txt_ape_pat_apo, QStringLiteral("CIFUENTES"));
        escribe(v->txt_ape_mat_apo, QStringLiteral("BUSTAMANTE"));
    }
    v->IC1->setCurrentIndex(v->IC1->findData(QStringLiteral("QRB001")) >= 0 ? v->IC1->findData(QStringLiteral("QRB001"))
                                                                             : 0);
    v->cb_agno->setCurrentText(QStringLiteral("2026"));
    v->cb_mes->setCurrentIndex(v->cb_mes->findText(QStringLiteral("Abril"), Qt::MatchFixedString));
    escribe(v->txt_glosa, QStringLiteral("Cheque protestado por falta de fondos"));
    v->Check_blo->setChecked(true);
    escribe(v->txt_nro_cheque, QStringLiteral("0009911"));
    escribe(v->txt_monto, QStringLiteral("90.000"));
    pantalla("lista_negra_ingreso");
    for (const QWidget* marco : {static_cast<QWidget*>(v->frame_opciones), static_cast<QWidget*>(v->frame_ingreso_apoderado)})
        EXPECT_GE(marco->height(), marco->minimumSizeHint().height()) << qPrintable(marco->objectName()) << " squeezed";
    EXPECT_EQ(cortados(v), QStringList());
    dialogs->expectMessage(QStringLiteral("El apoderado fue ingresado exitosamente"));
    pulsa(v, "cmd_ingresar_apoderado");
    dialogs->verify();
    EXPECT_EQ(enComunes("SELECT GROUP_CONCAT(CONCAT_WS('|', colegio, agno, mes, bloqueado, monto_cheque)) "
                        "FROM fnza_lista_negra_apoderados WHERE ci_apo = '15400011-9'"),
              QStringLiteral("QRB001|2026|4|1|90000"));

    // The block lookup of her son.
    auto* b = qobject_cast<Form_deuda_bloqueos*>(desdeMenu("bloqueodeuda", "Form_deuda_bloqueos"));
    ASSERT_NE(b, nullptr);
    escribe(b->txt_ci_alu, QStringLiteral("25400011-6"));
    pulsa(b, "Command1");
    int fila = 0;
    for (int r = 1; r < b->MSFlexGrid1->rows(); ++r)
        if (b->MSFlexGrid1->textMatrix(r, 6) == QStringLiteral("Cheque protestado por falta de fondos"))
            fila = r;
    ASSERT_GT(fila, 0) << "the network's block named at the lookup";
    EXPECT_EQ(b->MSFlexGrid1->rows(), 7) << "his five reasons, the block and the headings";
    EXPECT_EQ(b->MSFlexGrid1->textMatrix(fila, 3), QStringLiteral("15400011-9"));
    EXPECT_EQ(b->MSFlexGrid1->textMatrix(fila, 5), QStringLiteral("ARDESSA BRISAL"));
    pantalla("lista_negra_consulta_bloqueos");
    EXPECT_EQ(test::CeldasCortadas(b->MSFlexGrid1), QStringList());

    // Released: found by her name, loaded and deleted from the list.
    v->Option1[1]->click();  // "Consultar Apoderado"
    procesa();
    escribe(v->txt_nombre, QStringLiteral("CIFUENTES"));
    QTest::qWait(400);
    procesa();
    QListWidgetItem* suya = nullptr;
    for (int i = 0; i < v->lst_nombre->count(); ++i)
        if (v->lst_nombre->item(i)->data(Qt::UserRole).toString() == QStringLiteral("15400011-9"))
            suya = v->lst_nombre->item(i);
    ASSERT_NE(suya, nullptr) << "her name among those found";
    emit v->lst_nombre->itemDoubleClicked(suya);
    procesa();
    EXPECT_EQ(v->txt_rut->text(), QStringLiteral("15400011-9"));
    v->cb_agnoss->setCurrentText(QStringLiteral("2026"));
    v->cb_messs->setCurrentText(QStringLiteral("4"));
    pulsa(v, "cmd_ver_apoderado");
    EXPECT_EQ(v->txt_glosa->text(), QStringLiteral("Cheque protestado por falta de fondos"));
    pantalla("lista_negra_consulta");
    dialogs->expectMessage(QStringLiteral("El apoderado fue eliminado exitosamente de la lista negra"));
    pulsa(v, "cmd_eliminar_apoderado");
    dialogs->verify();
    EXPECT_EQ(enComunes("SELECT COUNT(*) FROM fnza_lista_negra_apoderados WHERE ci_apo = '15400011-9'"), "0");
    EXPECT_EQ(enComunes("SELECT COUNT(*) FROM fnza_lista_negra_apoderados_eliminados WHERE ci_apo = '15400011-9'"), "1");

    // Her son's lookup no longer names the block, only his old debts and his conditions.
    pulsa(b, "Command1");
    EXPECT_EQ(b->MSFlexGrid1->rows(), 6) << "five reasons and the headings";
    pantalla("lista_negra_liberada");
    for (int r = 1; r < b->MSFlexGrid1->rows(); ++r)
        for (int c = 0; c < b->MSFlexGrid1->cols(); ++c)
            EXPECT_NE(b->MSFlexGrid1->textMatrix(r, c), QStringLiteral("Cheque protestado por falta de fondos")) << r;
}

// The gateway's month: the debtors listed (Patricia Morales's two children summed by month, Rodrigo
// Salas's first instalment of 2022) and their load workbook saved where the window says; the
// gateway collects every debt of it, and its workbook of payments captured from its menu, the rows
// of the campus's collection read back.
class RecorridoUpago : public RecorridoCobranza {
protected:
    RecorridoUpago() : pagosRed(db.name() + QStringLiteral("_pagos"))
    {
        test::CreaBasePagosRed(cn(), pagosRed, db.account().server);
    }
    ~RecorridoUpago() override { cn().execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(pagosRed)); }
    const QString pagosRed;
};

TEST_F(RecorridoUpago, LosDeudoresSeCarganEnUpagoYSusPagosSeCapturan)
{
    auto* v = qobject_cast<Form_carga_upago*>(desdeMenu("cargar_upago", "Form_carga_upago"));
    ASSERT_NE(v, nullptr);
    const int abierta = v->parentWidget()->width();
    pulsa(v, "Command1");
    const platform::FlexGrid& g = *v->MSFlexGrid1;
    ASSERT_GE(g.rows(), 4) << "Patricia Morales's March and April and Rodrigo Salas's instalment";
    int marzo = 0;
    for (int r = 1; r < g.rows(); ++r)
        if (g.textMatrix(r, 1) == QStringLiteral("15600011-6") && g.textMatrix(r, 8).contains(QStringLiteral("Marzo 2024")))
            marzo = r;
    ASSERT_GT(marzo, 0);
    EXPECT_EQ(g.textMatrix(marzo, 9), QStringLiteral("190000")) << "her two children's March, summed";
    pantalla("upago_carga");
    // The gateway's thirteen columns are wider than the screen: the window takes its width, the
    // last ones (the empty late-payment columns and the due date) a scroll away, the number, the
    // RUT and the name staying beside them.
    EXPECT_GT(v->parentWidget()->width(), abierta) << "the window widens to the list";
    EXPECT_EQ(test::CeldasCortadas(&g), QStringList());
    EXPECT_EQ(cortados(v), QStringList());
    int vencimiento = 0;
    for (int k = 0; k < g.cols(); ++k)
        if (g.textMatrix(0, k) == QStringLiteral("Vencimiento(*)"))
            vencimiento = k;
    ASSERT_GT(vencimiento, 0);
    const auto aLaVista = [&g](int fila, int col) {
        if (col < g.fixedCols())
            return g.verticalHeader()->isVisible();
        const QRect celda = g.visualRect(g.model()->index(fila - g.fixedRows(), col - g.fixedCols()));
        return !celda.isEmpty() && g.viewport()->rect().contains(celda);
    };
    EXPECT_TRUE(aLaVista(marzo, 1) && aLaVista(marzo, 2)) << "the RUT and the name as it opens";
    EXPECT_EQ(test::FilasFuera(&g), 0) << "every debt in sight above the sideways scroll bar";
    EXPECT_FALSE(aLaVista(marzo, vencimiento)) << "the due date a scroll away";
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    procesa();
    pantalla("upago_carga_al_final");
    EXPECT_TRUE(aLaVista(marzo, vencimiento));
    EXPECT_EQ(g.textMatrix(marzo, vencimiento), QStringLiteral("05-03-2024"));
    for (int k = 1; k <= 2; ++k)
        EXPECT_TRUE(aLaVista(marzo, k)) << "column " << k << " stays beside the due date, scrolled";

    // Saved in the documents folder, and said where.
    dialogs->expectMessage(QStringLiteral("filas) quedó en"));
    pulsa(v, "Command2");
    dialogs->verify();
    ASSERT_EQ(abiertos.size(), 1);
    const QString carga = abiertos.back();
    EXPECT_TRUE(dialogs->messages().back().text.contains(QDir::toNativeSeparators(carga)))
        << dialogs->messages().back().text.toStdString();
    const std::vector<test::DeudaCargaUpago> deudas = test::LeeCargaUpago(carga);
    ASSERT_EQ(static_cast<int>(deudas.size()), g.rows() - 1) << "every listed debt in the workbook";
    EXPECT_EQ(v->pgbar->value(), v->pgbar->maximum()) << "the bar ends full";

    // The gateway collects them all; its workbook is captured.
    QTemporaryDir pasarela;
    const QString pagados = pasarela.filePath(QStringLiteral("transactions.xlsx"));
    test::EscribePagosPasarela(pagados, test::CobraDeudasUpago(deudas, QDate(2026, 3, 2)));
    auto* c = qobject_cast<Form_captura_upago*>(desdeMenu("upago", "Form_captura_upago"));
    ASSERT_NE(c, nullptr);
    pantalla("upago_captura");
    EXPECT_EQ(cortados(c), QStringList());
    dialogs->expectFile(pagados);
    dialogs->expectMessage(QStringLiteral("Se han insertado %1 pagos").arg(deudas.size()));
    pulsa(c, "Command1");
    dialogs->verify();
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_upago_recaudado WHERE rut = '15600011-6'"), "2");
}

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
    EXPECT_EQ(v->findChild<QPushButton*>("Command3_0")->text(), QStringLiteral("&Vista Previa"));
    pulsa(v, "Command3_0");
    ASSERT_EQ(informes.archivos.size(), 1);
    guardaPdf(informes.archivos[0], QStringLiteral("cartas_curso"));
    const QString t = test::pdfText(informes.archivos[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("JORGE ANDRÉS PIZARRO MENA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL DEUDA"))) << t.toStdString();
}

}  // namespace
}  // namespace kalmeo::finance
