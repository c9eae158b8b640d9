// The three campus payment windows walked on the demo as scripts/run makes it under the campus
// switch (KALMEO_CAMPUS=QRA001, QRK001 or QRG001): "Emisión Boletas  por Caja" opens the campus's
// window, and a cashier finds the campus's family, changes year and campus, picks a student, marks
// and unmarks fees and reads the totals, the month information and the discounts. With
// KALMEO_CAPTURAS naming a folder, each window is also kept there as a picture.

#include "finance/cashdesk/ui/form_pagar_mensualidad_tol.h"
#include "finance/cashdesk/ui/ventana_pago.h"
#include "finance/ledger/ui/buscador_apoderado.h"
#include "finance/shared/contabilidad.h"
#include "jornada/revision_libros.h"
#include "platform/ui/grid.h"
#include "students/recorrido_demo.h"
#include "testkit/capturas.h"
#include "testkit/scripted_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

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

// The book's rules on the campuses' rows.
void revisaLibro(platform::Connection& cn)
{
    using namespace test;
    for (const Revision& r : {RevisaAbonosContraMovimientos(cn), RevisaMesesContraDetalles(cn), RevisaDetallesConSuMes(cn),
                              RevisaBoletasCompletas(cn), RevisaFoliosUnicos(cn), RevisaNotasCredito(cn),
                              RevisaDevueltoUnaVez(cn), RevisaChequesVinculados(cn), RevisaCargosCajaConBitacora(cn)})
        EXPECT_TRUE(r.ok()) << r.nombre.toStdString() << ": " << r.fallas.join("; ").toStdString();
}

class RecorridoVentanasPago : public test::RecorridoDemo {
protected:
    RecorridoVentanasPago()
    {
        setAjustesCajaParaPruebas(&ajustes);
        // The demo's administrator logs in with the finance access his account was made with.
        common::loginState().AccesoFinanzas = true;
    }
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
    // The student of the students grid with RUN `run`, clicked.
    static void eligeAlumno(VentanaPago& w, const QString& run)
    {
        for (int f = 1; f < w.Grilla->rows() - 1; ++f)
            if (w.Grilla->textMatrix(f, 0) == run) {
                w.Grilla->setRow(f);
                w.Grilla_Click(f);
                return;
            }
        ADD_FAILURE() << "no student " << run.toStdString();
    }
    // The RUN of the students grid's current row.
    static QString runDe(const VentanaPago& w) { return w.Grilla->textMatrix(w.Grilla->row(), 0); }
    // The fee-detail row of month `mes` (its name); 0 when there is none.
    static int filaDeMes(const VentanaPago& w, const char* mes)
    {
        for (int f = 1; f < w.GrillaDtll->rows() - 1; ++f)
            if (w.GrillaDtll->textMatrix(f, 1).trimmed() == QLatin1String(mes))
                return f;
        return 0;
    }
    // The fee-detail row whose concept code is `concepto`, made current; 0 when there is none.
    static int filaDeConcepto(VentanaPago& w, const QString& concepto)
    {
        for (int f = 1; f < w.GrillaDtll->rows() - 1; ++f)
            if (w.GrillaDtll->textMatrix(f, 15).trimmed() == concepto) {
                w.GrillaDtll->setRow(f);
                return f;
            }
        return 0;
    }
    // One month row's total and state, "amount state".
    QString mesDe(const char* rutApo, int mes)
    {
        return uno("SELECT GROUP_CONCAT(CONCAT(monto_mens, ' ', estado_mens)) FROM fnza_mensualidad WHERE run_apo = ? "
                   "AND agno = 2026 AND mes = ?",
                   {QString::fromLatin1(rutApo), mes});
    }
    // The audit rows of one action for a guardian.
    int bitacoras(const char* rutApo, const char* accion)
    {
        return uno("SELECT COUNT(*) FROM fnza_historico_log WHERE run_apo = ? AND accion = ?",
                   {QString::fromLatin1(rutApo), QString::fromUtf8(accion)})
            .toInt();
    }
    // The 2009 early-enrolment guardian's plan rebuilt: the 2009 discount goes with it, and the
    // enrolment fee paid in December 2008 stays paid (`matricula`: "RUN state credited").
    void recalcula2009(VentanaPago& w, const char* tecleado, const char* nombre, const char* rut, const char* matricula)
    {
        eligeAnno(w, 2009);
        buscaApoderado(w, tecleado, QString::fromUtf8(nombre), QString::fromLatin1(rut));
        {
            test::ScriptedDialogs d;
            d.expectMessageExact("¿Esta seguro que desea recalcular la mensualidad del apoderado?", platform::Answer::Ok);
            w.Btn_Recalcula->click();
        }
        EXPECT_EQ(bitacoras(rut, "Recalcular Mensualidad"), 1);
        EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(x.ci_alu, ' ', d.estado_dtll, ' ', d.monto_abono)) "
                      "FROM fnza_detalle_mensualidad d JOIN apo_x_alu x ON x.ci_alu = d.run_alu AND x.agno = d.agno "
                      "WHERE x.rut_apo = ? AND d.agno = 2009 AND d.concepto = 'ct00'",
                      {QString::fromLatin1(rut)}),
                  QString::fromLatin1(matricula));
        EXPECT_GT(w.GrillaDtll->rows(), 2) << "the rebuilt plan shown again";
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

    revisaLibro(cn);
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
    // Repriced at today's UF; February, partly paid, in what it still owes only.
    EXPECT_EQ(filas(*w->GrillaDtll, {1, 11, 12}).section(", ", 0, 2),
              "Febrero|68416|abon, Marzo|0|clda, Abril|169337|impg");
    EXPECT_EQ(documentos(*w, 1), "Boleta|0004001|100000|Contado|");
    w->GrillaDtll_DblClick(3);
    EXPECT_EQ(marcadas(*w), "Febrero,Abril");
    EXPECT_EQ(montos(*w), "337753/0/100000/237753");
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

// The plan changes a cashier makes at the three campus switches: at QRA001 an academy and a fine
// for Sofía Pino, typed as cashiers type amounts, and Martín's fine deleted with "b"; at QRK001 and
// QRG001 the cheque payers documented with ten cheques and a plan rebuilt. After each step the
// window shows the new plan with its frames usable, and at the end every month row is the sum of its
// details and each change has its audit row.
TEST_F(RecorridoVentanasPago, EnLasTresSedesLosCambiosDelPlanCuadranConElLibro)
{
    using test::ScriptedDialogs;
    using platform::Answer;
    const char* const pino = "15777888-9";
    auto* tol = qobject_cast<Form_Pagar_Mensualidad_tol*>(abreCaja("QRA001", "Form_Pagar_Mensualidad_tol"));
    ASSERT_NE(tol, nullptr);
    tol->resize(1090, 706);
    tol->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tol));
    eligeAnno(*tol, 2026);
    buscaApoderado(*tol, "vergara s", "VERGARA SOTO PAULA ANDREA", pino);
    EXPECT_EQ(mesDe(pino, 1), "33000 impg");
    {
        // The empty last row of the students grid is no student.
        tol->Grilla->setRow(tol->Grilla->rows() - 1);
        ScriptedDialogs d;
        d.expectMessageExact("Debe seleccionar un alumno antes de ingresar el taller");
        tol->cmd_taller->click();
    }
    EXPECT_TRUE(tol->Frame_taller->isHidden());

    eligeAlumno(*tol, "24555777-9");
    tol->cmd_taller->click();
    ASSERT_TRUE(tol->Frame_taller->isVisible());
    EXPECT_FALSE(tol->Frame_Info->isVisible()) << "the academy takes the month information's place";
    QTest::keyClicks(tol->txt_taller, "ajedrez");
    EXPECT_EQ(tol->txt_taller->text(), "AJEDREZ");
    QTest::keyClicks(tol->txt_monto, "15.000");
    tol->cb_tipo_taller->setCurrentIndex(0);
    tol->cb_tipo_cliente->setCurrentIndex(0);
    captura(tol, QStringLiteral("cambios-tol-taller"));
    {
        ScriptedDialogs d;
        d.expectMessageExact("Academia ha sido creada satisfactoriamente");
        tol->cmd_agregar->click();
    }
    EXPECT_TRUE(tol->Frame_taller->isHidden());
    EXPECT_TRUE(tol->Frame_Info->isVisible());
    EXPECT_EQ(mesDe(pino, 1), "48000 impg");
    EXPECT_TRUE(tol->Frame_Alumnos->isEnabled());

    eligeAlumno(*tol, "24555777-9");
    EXPECT_EQ(filaDeConcepto(*tol, "aca0") > 0, true) << "Sofía's academy among her fees";
    tol->cmd_gastos_cobranza->click();
    ASSERT_TRUE(tol->frame_gastos_cobranza->isVisible());
    EXPECT_EQ(tol->txt_monto_cobranza->text(), "0");
    tol->txt_monto_cobranza->clear();
    QTest::keyClicks(tol->txt_monto_cobranza, "1500 pesos");
    captura(tol, QStringLiteral("cambios-tol-multa"));
    {
        ScriptedDialogs d;
        d.expectMessageExact("Gastos de cobranza han sido creado satisfactoriamente");
        tol->cmd_agregar_cobranza->click();
    }
    EXPECT_TRUE(tol->frame_gastos_cobranza->isHidden());
    EXPECT_EQ(mesDe(pino, 1), "49500 impg");
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(concepto, ' ', monto_tot_cuota, ' ', taller) ORDER BY concepto) "
                  "FROM fnza_detalle_mensualidad WHERE run_alu = '24555777-9' AND mes = 1"),
              "aca0 15000 AJEDREZ,gco0 1500 ");

    // Martín's fine, unpaid, goes with "b"; January keeps his academy and Sofía's charges.
    eligeAlumno(*tol, "24555666-7");
    ASSERT_GT(filaDeConcepto(*tol, "gco0"), 0);
    {
        ScriptedDialogs d;
        d.expectMessageExact("Mensualidad fue eliminada satisfactoriamente");
        QTest::keyClick(tol->GrillaDtll, Qt::Key_B);
    }
    EXPECT_EQ(filaDeConcepto(*tol, "gco0"), 0);
    EXPECT_GT(filaDeConcepto(*tol, "aca0"), 0) << "the reload shows Martín's plan again";
    EXPECT_EQ(mesDe(pino, 1), "41500 impg");
    EXPECT_TRUE(tol->Frame_Detalle->isEnabled());
    captura(tol, QStringLiteral("cambios-tol-borrado"));
    EXPECT_EQ(bitacoras(pino, "Agregar Taller"), 2);
    EXPECT_EQ(bitacoras(pino, "Multas"), 2);
    EXPECT_EQ(bitacoras(pino, "Eliminar Mensualidad"), 1);

    // Paula Fuentes's UF fees: loaded at today's UF (40,318.27) each child's 5 UF is 201,591 and the
    // family's 10 UF 403,183, the peso on Josefa, the last by RUN; at the UF of 1 April (40,000.50)
    // each is 200,003 and the family's 400,005, the peso off Josefa's fees.
    const char* const fuentes = "15888999-4";
    const auto cuotas = [&](const char* alu) {
        return uno("SELECT GROUP_CONCAT(DISTINCT monto_tot_cuota) FROM fnza_detalle_mensualidad WHERE run_alu = ? "
                   "AND agno = 2026",
                   {QString::fromLatin1(alu)});
    };
    buscaApoderado(*tol, "fuentes s", "FUENTES SOTO PAULA ANDREA", fuentes);
    EXPECT_EQ(cuotas("24919101-9") + "/" + cuotas("24929202-8"), "201591/201592");
    EXPECT_EQ(mesDe(fuentes, 3), "403183 impg");
    tol->dtp_fecha_uf->setDate(QDate(2026, 4, 1));
    EXPECT_EQ(tol->txt_uf->text().remove(QLatin1Char('.')).remove(QLatin1Char(',')), "4000050");
    EXPECT_EQ(cuotas("24919101-9") + "/" + cuotas("24929202-8"), "200003/200002");
    EXPECT_EQ(mesDe(fuentes, 12), "400005 impg");
    EXPECT_EQ(tol->Text2->text(), fuentes) << "the plan reloaded for the same guardian";
    ASSERT_EQ(tol->GrillaMens->rows(), 10 + 2);
    EXPECT_EQ(tol->GrillaMens->textMatrix(1, 1).trimmed(), "400005") << "the months shown as repriced";
    EXPECT_EQ(bitacoras(fuentes, "Cuotas UF"), 2);
    QApplication::processEvents();  // the hit list's place given back
    captura(tol, QStringLiteral("cambios-tol-uf"));
    tol->close();

    // Ten cheques at both printed-receipt campuses: Cancel writes nothing; OK documents the cheque
    // payers and names the others after the run.
    const QString largo = QStringLiteral(" no cuenta con tipo de pago cheques o tiene cancelado febrero o algun mes del arancel");
    struct Caso {
        const char* campus;
        const char* ventana;
        const char* tecleado;
        const char* nombre;
        const char* rut;
        QStringList rechazos;
        const char* alumno;
        const char* marzo;
        const char* tecleado2009;
        const char* nombre2009;
        const char* rut2009;
        const char* matricula2009;
    };
    const Caso casos[] = {
        {"QRK001", "Form_Pagar_Mensualidad_quenal", "alvear s", "ALVEAR SOTO MARCELA ANDREA", "17333444-3",
         {"El alumno RIQUELME ALVEAR CATALINA PAZ" + largo, "El alumno RIQUELME ALVEAR DIEGO ALONSO" + largo},
         "24555001-4", "161000", "ibaceta l", "IBACETA LEIVA RODRIGO ANTONIO", "16444555-0", "23555666-9 clda 120000"},
        {"QRG001", "Form_Pagar_Mensualidad", "barraza f", "BARRAZA FUENTES LORENA BEATRIZ", "17555666-4",
         {"El alumno SOLAR BARRAZA ISIDORA BELÉN no cuenta con tipo de pago cheques"}, "24777003-8", "81500",
         nullptr, nullptr, nullptr, nullptr},
    };
    const char* const pregunta = "¿Esta seguro que desea documentar con 10 cheques?";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campus);
        VentanaPago* w = abreCaja(QString::fromLatin1(c.campus), c.ventana);
        ASSERT_NE(w, nullptr);
        w->resize(1090, 706);
        w->show();
        eligeAnno(*w, 2026);
        buscaApoderado(*w, c.tecleado, QString::fromUtf8(c.nombre), QString::fromLatin1(c.rut));
        eligeAlumno(*w, QString::fromLatin1(c.alumno));
        const QString antes = uno("SELECT SUM(monto_tot_cuota) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = 2",
                                  {QString::fromLatin1(c.alumno)});
        {
            ScriptedDialogs d;
            d.expectMessageExact(QString::fromUtf8(pregunta), Answer::Cancel);
            w->Command9->click();
        }
        EXPECT_EQ(uno("SELECT SUM(monto_tot_cuota) FROM fnza_detalle_mensualidad WHERE run_alu = ? AND mes = 2",
                      {QString::fromLatin1(c.alumno)}),
                  antes);
        {
            ScriptedDialogs d;
            d.expectMessageExact(QString::fromUtf8(pregunta), Answer::Ok);
            for (const QString& r : c.rechazos)
                d.expectMessageExact(r);
            w->Command9->click();
        }
        EXPECT_EQ(bitacoras(c.rut, "Recalcular 10 cuotas"), 2);
        // The same student shown with his March of the ten cheques.
        EXPECT_EQ(runDe(*w), QString::fromLatin1(c.alumno));
        ASSERT_GT(filaDeMes(*w, "Marzo"), 0);
        EXPECT_EQ(w->GrillaDtll->textMatrix(filaDeMes(*w, "Marzo"), 11).trimmed(), QString::fromLatin1(c.marzo));
        EXPECT_TRUE(w->Frame_Detalle->isEnabled() && w->Frame_Alumnos->isEnabled() && w->Command9->isEnabled());
        EXPECT_LE(w->minimumSizeHint().height(), 706) << "the window fits the cashiers' work area";
        QWidget* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w;
        marco->resize(1090, 706);
        QApplication::processEvents();
        captura(marco, QStringLiteral("cambios-diez-") + QString::fromLatin1(c.campus));
        if (w->objectName() == QLatin1String("Form_Pagar_Mensualidad")) {
            // Lorena Barraza's plan rebuilt from the campus's fee values.
            ASSERT_TRUE(w->Btn_Recalcula->isEnabled());
            {
                ScriptedDialogs d;
                d.expectMessageExact("¿Esta seguro que desea recalcular la mensualidad del apoderado?", Answer::Ok);
                w->Btn_Recalcula->click();
            }
            EXPECT_EQ(bitacoras(c.rut, "Recalcular Mensualidad"), 1);
            EXPECT_GT(w->GrillaDtll->rows(), 2) << "the rebuilt plan shown again";
            EXPECT_TRUE(w->Frame_Detalle->isEnabled() && w->Frame_Alumnos->isEnabled() && w->Btn_Recalcula->isEnabled());
            captura(marco, QStringLiteral("cambios-recalcula"));
        }
        if (c.rut2009)
            recalcula2009(*w, c.tecleado2009, c.nombre2009, c.rut2009, c.matricula2009);
        w->close();
    }
    // Each month row of the families changed is the sum of its details, and every detail has its month.
    const platform::Params familias{QStringLiteral("15777888-9"), QStringLiteral("15888999-4"),
                                    QStringLiteral("17333444-3"), QStringLiteral("17555666-4"),
                                    QStringLiteral("16444555-0")};
    EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(m.folio_mens, ' ', m.monto_mens, '<>', COALESCE(d.neto, 0))) "
                  "FROM fnza_mensualidad m LEFT JOIN (SELECT folio_mens, SUM(monto_tot_cuota) AS neto "
                  "FROM fnza_detalle_mensualidad GROUP BY folio_mens) d ON d.folio_mens = m.folio_mens "
                  "WHERE m.run_apo IN (?, ?, ?, ?, ?) AND m.monto_mens <> COALESCE(d.neto, 0)",
                  familias),
              "");
    EXPECT_EQ(uno("SELECT COUNT(*) FROM fnza_detalle_mensualidad d JOIN apo_x_alu x ON x.ci_alu = d.run_alu "
                  "AND x.agno = d.agno LEFT JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                  "WHERE x.rut_apo IN (?, ?, ?, ?, ?) AND m.folio_mens IS NULL",
                  familias),
              "0");
}

// QRG001 alone, as scripts/run switches the demo to it: its 2009 early-enrolment guardian's plan is
// rebuilt from the campus's 2009 fee values.
TEST_F(RecorridoVentanasPago, EnLaVentanaBaseSeRecalculaElPlanDe2009)
{
    VentanaPago* w = abreCaja("QRG001", "Form_Pagar_Mensualidad");
    ASSERT_NE(w, nullptr);
    recalcula2009(*w, "carrasco p", "CARRASCO PINO HUGO ESTEBAN", "16999000-K", "23777888-K clda 110000");
}

}  // namespace
}  // namespace kalmeo::finance
