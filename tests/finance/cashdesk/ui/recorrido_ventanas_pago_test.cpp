// The three campus payment windows walked on the demo as scripts/run makes it under the campus
// switch (KALMEO_CAMPUS=QRA001, QRK001 or QRG001): "Emisión Boletas  por Caja" opens the campus's
// window, and a cashier finds the campus's family, changes year and campus, picks a student, marks
// and unmarks fees and reads the totals, the month information and the discounts. With
// KALMEO_CAPTURAS naming a folder, each window is also kept there as a picture.

#include "finance/cashdesk/ui/ventana_pago.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "jornada/revision_libros.h"
#include "platform/ui/grid.h"
#include "students/recorrido_demo.h"
#include "support/capturas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace kalmeo::finance {
namespace {

using platform::FlexGrid;

// The marking colour of a fee detail chosen for the receipt.
const QColor kMarcada(255, 224, 192);

// The campus switch as scripts/run applies it, then the campus's own rows of db/demo/<campus>/.
void cambiaCampus(const QString& campus, platform::Connection& cn)
{
    cn.execute("SET @campus = ?", {campus});
    test::runSqlFile(cn, test::sourceDir() + QStringLiteral("/db/demo/campus/cambio.sql"));
    const QDir dir(test::sourceDir() + QStringLiteral("/db/demo/") + campus.toLower());
    for (const QString& archivo : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        test::runSqlFile(cn, dir.filePath(archivo));
}

class RecorridoVentanasPago : public test::RecorridoDemo {
protected:
    RecorridoVentanasPago() { setAjustesCajaParaPruebas(&ajustes); }
    ~RecorridoVentanasPago() override { setAjustesCajaParaPruebas(nullptr); }

    void cambiaCampus(const QString& campus) { finance::cambiaCampus(campus, cn()); }
    // "Emisión Boletas  por Caja" on the demo switched to `campus`: the window it opens.
    VentanaPago* abreCaja(const QString& campus, const char* nombre)
    {
        cambiaCampus(campus);
        QWidget* w = desdeMenu("Fnza_9", nombre);
        auto* v = qobject_cast<VentanaPago*>(w);
        if (!v)
            ADD_FAILURE() << nombre << (w ? " opens as a placeholder" : " does not open");
        return v;
    }

    // The year chosen in the year list, as the cashier clicks it.
    static void eligeAnno(VentanaPago& w, int anno)
    {
        const int i = w.Combo1->findText(QString::number(anno));
        ASSERT_GE(i, 0) << anno;
        w.Combo1->setCurrentIndex(i);
        w.Combo1_Click();
    }
    // The guardian found by typing the start of the name and picked from the list with a double click.
    static void buscaApoderado(VentanaPago& w, const char* tecleado, const QString& nombre, const QString& rut)
    {
        w.Text1->clear();
        QTest::keyClicks(w.Text1, QString::fromLatin1(tecleado));
        w.buscador()->buscaAhora();
        const QList<QListWidgetItem*> hallados = w.List1->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(hallados.size(), 1) << nombre.toStdString();
        w.buscador()->eligeNombre(w.List1->row(hallados.front()));
        ASSERT_EQ(w.Text2->text(), rut);
    }
    static void eligeColegio(VentanaPago& w, const QString& colegio)
    {
        const int i = w.ImageCombo2->findData(colegio);
        ASSERT_GE(i, 0) << colegio.toStdString();
        w.ImageCombo2->setCurrentIndex(i);
        w.ImageCombo2_Click();
    }
    // The campus codes of the campus list, and whether it can be opened.
    static QString colegios(const VentanaPago& w)
    {
        QStringList c;
        for (int i = 0; i < w.ImageCombo2->count(); ++i)
            c << w.ImageCombo2->itemData(i).toString();
        return c.join(QLatin1Char(',')) + (w.ImageCombo2->isEnabled() ? QStringLiteral(" abierta") : QStringLiteral(" fija"));
    }
    // A grid's data rows (the trailing empty one left out), `columnas` joined by "|", rows by ", ".
    static QString filas(const FlexGrid& g, std::initializer_list<int> columnas, bool filaVacia = true)
    {
        QStringList r;
        for (int f = 1; f < g.rows() - (filaVacia ? 1 : 0); ++f) {
            QStringList c;
            for (int k : columnas)
                c << g.textMatrix(f, k).trimmed();
            r << c.join(QLatin1Char('|'));
        }
        return r.join(QStringLiteral(", "));
    }
    // The discount breakdown: name and share of each row (the grid keeps no empty row).
    static QString descuentos(const VentanaPago& w) { return filas(*w.GrillaDescuentos, {0, 1}, false); }
    // The fee-detail grid's month names and state codes.
    static QString estados(const VentanaPago& w) { return filas(*w.GrillaDtll, {1, 12}); }
    // The four amount boxes: fees, exemptions, credits, to pay.
    static QString montos(const VentanaPago& w)
    {
        return QStringList{w.Text5->text().trimmed(), w.Text4->text().trimmed(), w.Text6->text().trimmed(),
                           w.Text3->text().trimmed()}
            .join(QLatin1Char('/'));
    }
    // The fee-detail rows painted in the marking colour.
    static QString marcadas(const VentanaPago& w)
    {
        QStringList m;
        for (int f = 1; f < w.GrillaDtll->rows() - 1; ++f)
            if (w.GrillaDtll->cellBackColor(f, 1) == kMarcada)
                m << w.GrillaDtll->textMatrix(f, 1);
        return m.join(QLatin1Char(','));
    }
    // The documents of the fee detail in `fila`: type, folio, amount, payment form, cheque state.
    static QString documentos(VentanaPago& w, int fila)
    {
        w.GrillaDtll->setRow(fila);
        w.GrillaDtll_SelChange(fila);
        return filas(*w.GrillaBlta, {0, 1, 3, 4, 7});
    }
    // The shown cells of a grid whose text is wider than its column, as "row,column text".
    static QString celdasCortadas(const FlexGrid& g)
    {
        const QFontMetrics m(g.font());
        QStringList cortadas;
        for (int f = g.fixedRows(); f < g.rows(); ++f)
            for (int c = 0; c < g.cols(); ++c)
                if (const int ancho = FlexGrid::twipsToPixels(g.colWidth(c), g.logicalDpiX());
                    ancho > 0 && m.horizontalAdvance(g.textMatrix(f, c)) + 6 > ancho)
                    cortadas << QStringLiteral("%1,%2 %3").arg(f).arg(c).arg(g.textMatrix(f, c));
        return cortadas.join(QStringLiteral(", "));
    }
    void foto(QWidget* w, const char* nombre)
    {
        if (w)
            test::GuardaCaptura(*w, nombre, QSize(1090, 706));
    }

    AjustesCaja ajustes;
};

// Each campus's demo rows keep the book's rules: a month row is the sum of its fees, a fee's credit
// what its receipts paid less what was given back, every receipt whole with its audit row. The three
// campuses' rows side by side, on the demo's school alone, so that the checks read them only.
TEST(DemoVentanasPago, LasFamiliasDeLasTresSedesCuadranConElLibro)
{
    test::TestDatabase db;
    db.loadDemoData({"common", "catalogs"});
    platform::Connection& cn = db.connection();
    for (const char* campus : {"QRA001", "QRK001", "QRG001"})
        cambiaCampus(QString::fromLatin1(campus), cn);
    const auto uno = [&](const QString& sql, const platform::Params& valores = {}) {
        return cn.scalar(sql, valores).toString();
    };
    const QString estadosDe = "SELECT GROUP_CONCAT(CONCAT(mes, estado_dtll) ORDER BY mes) FROM fnza_detalle_mensualidad "
                              "WHERE run_alu = ? AND agno = ?";
    EXPECT_EQ(uno(estadosDe, {"23444555-3", 2026}),
              "1clda,2clda,3clda,4clda,5cred,6abon,7impg,8rpto,9nula,10impg,11reti,12reti");
    EXPECT_EQ(uno(estadosDe, {"23444555-3", 2016}), "3clda,4clda,5clda,6clda,7impg,8impg,9impg,10impg,11impg,12impg");
    EXPECT_EQ(uno(estadosDe, {"23888999-5", 2026}), "1clda,3clda,4cred,5abon,6rpto,7nula,8impg,9impg,10impg,11reti,12reti");
    EXPECT_EQ(uno(estadosDe, {"24111222-5", 2026}), "2abon,3clda,4impg,5impg,6impg,7impg,8impg,9impg,10impg,11impg,12impg");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(DISTINCT CONCAT(colegio, ' ', monto_total_UF, ' ', monto_tot_cuota) ORDER BY colegio) "
                  "FROM fnza_detalle_mensualidad WHERE run_alu IN ('24111222-5', '24333444-6')"),
              "QRA001 4.2000 167792,QRT001 3.5000 139826");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_valor_uf WHERE fecha IN (CURDATE(), '2026-03-01')"), "2");

    using namespace test;
    for (const Revision& r : {RevisaAbonosContraMovimientos(cn), RevisaMesesContraDetalles(cn), RevisaDetallesConSuMes(cn),
                              RevisaBoletasCompletas(cn), RevisaFoliosUnicos(cn), RevisaNotasCredito(cn),
                              RevisaDevueltoUnaVez(cn), RevisaChequesVinculados(cn), RevisaCargosCajaConBitacora(cn)})
        EXPECT_TRUE(r.ok()) << r.nombre.toStdString() << ": " << r.fallas.join("; ").toStdString();
}

// QRK001: Paula Fuenzalida's two campuses of this year, Ignacio's fees in every state, the
// protested cheque of 2016 and a year without fees.
TEST_F(RecorridoVentanasPago, EnQuenalUnaCajeraRecorreLaCuentaDeUnaFamilia)
{
    VentanaPago* w = abreCaja("QRK001", "Form_Pagar_Mensualidad_quenal");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Combo1->currentText(), QString::number(QDate::currentDate().year()));
    eligeAnno(*w, 2026);  // nothing happens before a guardian is picked
    EXPECT_EQ(w->ImageCombo2->count(), 0);

    buscaApoderado(*w, "fuenz", "FUENZALIDA ORTIZ PAULA ANDREA", "15222333-1");
    EXPECT_EQ(colegios(*w), "QRK001,QRM001 abierta");
    EXPECT_EQ(w->ImageCombo2->currentData().toString(), "QRK001");
    EXPECT_EQ(filas(*w->Grilla, {0, 1}), "23444555-3|LAGOS FUENZALIDA IGNACIO TOMÁS");
    // The annulled, renegotiated and withdrawn months are not listed.
    EXPECT_EQ(w->GrillaMens->rows(), 8 + 2);

    w->Grilla_Click(1);
    EXPECT_EQ(estados(*w), "Enero|clda, Febrero|clda, Marzo|clda, Abril|clda, Mayo|cred, Junio|abon, Julio|impg, "
                           "Agosto|rpto, Septiembre|nula, Octubre|impg, Noviembre|reti, Diciembre|reti");
    EXPECT_EQ(filas(*w->GrillaBlta, {0, 1, 3}), "Boleta|0003001|210000") << "the first row's documents";
    foto(w, "quenal-alumno");

    // October marks the fees owed before it, over the renegotiated and annulled months.
    w->GrillaDtll_DblClick(10);
    EXPECT_EQ(marcadas(*w), "Junio,Julio,Octubre");
    EXPECT_EQ(montos(*w), "450000/0/75000/375000");
    w->GrillaDtll_DblClick(9);  // annulled: nothing
    w->GrillaDtll_DblClick(2);  // paid: nothing
    EXPECT_EQ(montos(*w), "450000/0/75000/375000");
    w->GrillaDtll_DblClick(7);  // unmarking July unmarks October too
    EXPECT_EQ(marcadas(*w), "Junio");
    EXPECT_EQ(montos(*w), "150000/0/75000/75000");
    foto(w, "quenal-marcadas");

    // April, paid over by transfer and given back by a credit note after its receipt.
    EXPECT_EQ(documentos(*w, 4), "Boleta|0003003|165000|Transferencia|, N. Crédito|0000401|15000|Contado|");
    EXPECT_EQ(w->Frame_Info->title(), "Información Adicional Mes de Abril");
    EXPECT_EQ(w->Label10->text(), "");

    // The last folio is the campus database's, whichever campus is chosen.
    const QString ultimo = uno("SELECT MAX(folio_blta_fisico) FROM fnza_boletas WHERE tipo_doc = 'blta'");
    EXPECT_EQ(w->Label7->text(), ultimo);

    // Josefa's campus: the selection goes, her fees come with a click.
    eligeColegio(*w, "QRM001");
    EXPECT_EQ(w->Label7->text(), ultimo);
    EXPECT_EQ(montos(*w), "0/0/0/0");
    EXPECT_EQ(marcadas(*w), "");
    EXPECT_EQ(filas(*w->Grilla, {0}), "24666777-2");
    w->Grilla_Click(1);
    EXPECT_EQ(w->GrillaDtll->rows(), 10 + 2);
    // Her March, paid by her grandmother.
    EXPECT_EQ(filas(*w->GrillaBlta, {0, 1, 3, 6}), "Boleta|0003101|105000|7654321-6");
    EXPECT_EQ(w->Label10->text(), "El alumno tiene otro apoderado en la(s) boleta(s) de este mes.");
    w->GrillaDtll_DblClick(2);
    EXPECT_EQ(montos(*w), "140000/35000/0/105000");
    EXPECT_EQ(documentos(*w, 2), "");
    EXPECT_EQ(w->Label10->text(), "");

    // 2016: one campus; June and July, paid by the cheque the bank protested, are on the blacklist.
    eligeAnno(*w, 2016);
    EXPECT_EQ(montos(*w), "0/0/0/0");
    EXPECT_EQ(colegios(*w), "QRK001 fija");
    w->Grilla_Click(1);
    EXPECT_EQ(estados(*w), "Marzo|clda, Abril|clda, Mayo|clda, Junio|prot, Julio|prot, Agosto|impg, Septiembre|impg, "
                           "Octubre|impg, Noviembre|impg, Diciembre|impg");
    EXPECT_EQ(documentos(*w, 4), "Boleta|0001202|120000|Cheques|Protestado, Boleta|0001203|120000|Contado|");
    EXPECT_EQ(w->GrillaBlta->cellForeColor(1, 7), QColor(255, 0, 0));
    EXPECT_EQ(celdasCortadas(*w->GrillaBlta), "") << "the protested receipt and cheque read whole";
    // July, still owed, can be paid; June, paid again in cash, cannot.
    w->GrillaDtll_DblClick(4);
    EXPECT_EQ(marcadas(*w), "");
    w->GrillaDtll_DblClick(5);
    EXPECT_EQ(marcadas(*w), "Julio");
    EXPECT_EQ(montos(*w), "120000/0/0/120000");
    foto(w, "quenal-2016");

    eligeAnno(*w, 2025);
    EXPECT_EQ(w->ImageCombo2->currentText(), "Sin Alumnos para el año 2025");
    EXPECT_EQ(colegios(*w), "none fija");
    EXPECT_EQ(w->Grilla->rows(), 2);

    // Asked for again from the menu, the same window comes forward as the cashier left it.
    EXPECT_EQ(desdeMenu("Fnza_9", "Form_Pagar_Mensualidad_quenal"), w);
    EXPECT_EQ(w->Text2->text(), "15222333-1");
}

// QRG001, a campus of printed receipts: Roberto Valdés's discounts, his campuses and the
// protested May of 2017.
TEST_F(RecorridoVentanasPago, EnLaVentanaBaseUnaCajeraLeeLosDescuentos)
{
    VentanaPago* w = abreCaja("QRG001", "Form_Pagar_Mensualidad");
    ASSERT_NE(w, nullptr);
    eligeAnno(*w, 2026);
    buscaApoderado(*w, "vald", "VALDÉS ARAYA ROBERTO CARLOS", "14777888-0");
    EXPECT_EQ(colegios(*w), "QRG001,QRT001 abierta");
    w->Grilla_Click(1);
    EXPECT_EQ(estados(*w), "Enero|clda, Marzo|clda, Abril|cred, Mayo|abon, Junio|rpto, Julio|nula, Agosto|impg, "
                           "Septiembre|impg, Octubre|impg, Noviembre|reti, Diciembre|reti");
    EXPECT_EQ(descuentos(*w), "HERMANO|25%, CONVENIO MUNICIPALIDAD|20%");
    ASSERT_EQ(w->GrillaDescuentos->fixedRows(), 1);
    EXPECT_EQ(QStringList({w->GrillaDescuentos->textMatrix(0, 0), w->GrillaDescuentos->textMatrix(0, 1),
                           w->GrillaDescuentos->textMatrix(0, 2)}),
              QStringList({"Descuento", "Porcentaje", "Observación"}));

    w->GrillaDtll_DblClick(9);
    EXPECT_EQ(marcadas(*w), "Mayo,Agosto,Septiembre,Octubre");
    EXPECT_EQ(montos(*w), "720000/216000/60000/444000");
    w->GrillaDtll_DblClick(8);
    EXPECT_EQ(marcadas(*w), "Mayo,Agosto");
    EXPECT_EQ(montos(*w), "360000/108000/60000/192000");
    EXPECT_EQ(documentos(*w, 2), "Boleta|0002102|136000|Contado|, N. Crédito|0000211|10000|Contado|");
    // April's cheque was never entered at the cheque intake.
    EXPECT_EQ(documentos(*w, 3), "Boleta|0002103|140000|Cheques|Sin Reg.");
    EXPECT_EQ(w->GrillaBlta->cellForeColor(1, 7), QColor(255, 0, 255));
    foto(w, "base-descuentos");

    eligeColegio(*w, "QRT001");
    EXPECT_EQ(montos(*w), "0/0/0/0");
    EXPECT_EQ(marcadas(*w), "");
    w->Grilla_Click(1);
    EXPECT_EQ(filas(*w->Grilla, {0}), "24222111-7");
    EXPECT_EQ(descuentos(*w), "BECA|50%");
    w->GrillaDtll_DblClick(1);
    EXPECT_EQ(montos(*w), "160000/80000/0/80000");

    // 2017: the base window marks that year's blacklisted May.
    eligeAnno(*w, 2017);
    EXPECT_EQ(colegios(*w), "QRG001 fija");
    w->Grilla_Click(1);
    EXPECT_EQ(filas(*w->GrillaDtll, {1, 12}).section(", ", 2, 2), "Mayo|prot");
    EXPECT_EQ(documentos(*w, 3), "Boleta|0001502|110000|Cheques|Protestado, Boleta|0001503|110000|Contado|");
    w->GrillaDtll_DblClick(3);  // paid again in cash: nothing to pay
    EXPECT_EQ(marcadas(*w), "");

    eligeAnno(*w, 2025);
    EXPECT_EQ(colegios(*w), "none fija");
}

// QRA001: the UF of today, Carolina Salazar's UF fees on two campuses with February partly paid, the
// IOU the gateway collected settled at the opening, and the Castro family on one campus.
TEST_F(RecorridoVentanasPago, EnTolvenaUnaCajeraCobraCuotasEnUF)
{
    VentanaPago* w = abreCaja("QRA001", "Form_Pagar_Mensualidad_tol");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow()) << "a window of its own, beside the main window";
    auto* uf = w->findChild<QLineEdit*>(QStringLiteral("txt_uf"));
    ASSERT_NE(uf, nullptr);
    EXPECT_EQ(uf->text().remove(QLatin1Char('.')).remove(QLatin1Char(',')).left(7), "4031827");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(fech_venc, ' ', monto_pagare, ' ', pagare_pagado) ORDER BY fech_venc) "
                  "FROM fnza_mensualidad_pagare WHERE run_apo = '16234567-2'"),
              "2025-03-05 0 SI,2025-04-05 180000 NO");
    EXPECT_EQ(uno("SELECT CONCAT(monto_pagare, ' ', pagare_pagado) FROM fnza_mensualidad_pagare_2023 "
                  "WHERE run_apo = '16234567-2'"),
              "0 SI");

    eligeAnno(*w, 2026);
    buscaApoderado(*w, "salazar m", "SALAZAR MUÑOZ CAROLINA ANDREA", "16234567-2");
    EXPECT_EQ(colegios(*w), "QRA001,QRT001 abierta");
    // On the cashiers' work area the guardian's name reads whole.
    w->resize(1090, 706);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_LE(w->Text1->fontMetrics().horizontalAdvance(w->Text1->text()) + 8, w->Text1->width());
    EXPECT_GE(w->GrillaMens->width(), w->GrillaMens->widthShowingAllColumns()) << "the months' states read whole";
    w->Grilla_Click(1);
    ASSERT_EQ(w->GrillaDtll->rows(), 11 + 2);
    EXPECT_EQ(filas(*w->GrillaDtll, {1, 11, 12}).section(", ", 0, 2),
              "Febrero|69337|abon, Marzo|0|clda, Abril|169337|impg");  // repriced at today's UF
    EXPECT_EQ(documentos(*w, 1), "Boleta|0004001|100000|Contado|");
    w->GrillaDtll_DblClick(3);
    EXPECT_EQ(marcadas(*w), "Febrero,Abril");
    EXPECT_EQ(montos(*w), "338674/0/100000/238674");
    foto(w, "tol-uf");

    eligeColegio(*w, "QRT001");
    EXPECT_EQ(montos(*w), "0/0/0/0");
    w->Grilla_Click(1);
    EXPECT_EQ(filas(*w->Grilla, {0}), "24333444-6");
    w->GrillaDtll_DblClick(2);
    EXPECT_EQ(montos(*w), "282228/0/0/282228");  // 3.5 UF at 40,318.27: 141,114

    // The Castro family pays at this campus alone.
    buscaApoderado(*w, "castro l", "CASTRO LEIVA MARCELA ANDREA", "14555666-K");
    EXPECT_EQ(montos(*w), "0/0/0/0");
    EXPECT_EQ(colegios(*w), "QRA001 fija");
    eligeAnno(*w, 2025);
    EXPECT_EQ(colegios(*w), "none fija");
}

}  // namespace
}  // namespace kalmeo::finance
