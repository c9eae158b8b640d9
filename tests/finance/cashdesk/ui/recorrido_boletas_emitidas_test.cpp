// "Informe de boletas emitidas" walked on the demo campus at the workstation's 1366 by 768, as the
// finance office runs it for the year: the workbook lists every receipt and credit note of the
// range, and its totals are the database's for the same range, over all the demo's campuses. With
// KALMEO_CAPTURAS naming a folder, the screen is kept there at each step.

#include "finance/cashdesk/ui/form_informes_boletas.h"

#include "finance/recorrido_en_pantalla.h"
#include "testkit/xlsx_lectura.h"

#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>

namespace kalmeo::finance {
namespace {

class RecorridoBoletasEmitidas : public test::RecorridoEnPantalla {
protected:
    // The valid receipts' money of the range (movements of a known payment form), less the valid
    // credit notes', as the book holds it.
    QString totalDelLibro(const QDate& desde, const QDate& hasta)
    {
        return uno("SELECT (SELECT COALESCE(SUM(m.monto_pago), 0) FROM fnza_boletas b "
                   "JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
                   "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                   "JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago "
                   "WHERE b.estado_blta = 'aprb' AND b.fecha_blta BETWEEN ? AND ?) - "
                   "(SELECT COALESCE(SUM(d.monto_pago), 0) FROM fnza_ntcr n JOIN fnza_detalle_ntcr d "
                   "ON d.folio_ntcr = n.folio_ntcr WHERE n.estado_ntcr = 'aprb' AND n.folio_fisico_ntcr > 0 "
                   "AND n.fecha_ntcr BETWEEN ? AND ?)",
                   {desde, hasta, desde, hasta});
    }
    // The receipts of the range the book holds, one per physical folio (a paper the school and its
    // pre-kinder company share is one receipt): those with a payment, and the spoiled ones.
    QString boletasDelLibro(const QDate& desde, const QDate& hasta)
    {
        return uno("SELECT COUNT(*) FROM (SELECT DISTINCT b.folio_blta_fisico FROM fnza_boletas b "
                   "WHERE b.fecha_blta BETWEEN ? AND ? AND (EXISTS (SELECT 1 FROM fnza_dtll_mvto l "
                   "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                   "JOIN fnza_cod_forma_pago f ON f.forma_pago = m.tipo_pago WHERE l.folio_blta = b.folio_blta) "
                   "OR (b.estado_blta = 'nula' AND COALESCE(b.run_apo, '') = '' AND NOT EXISTS "
                   "(SELECT 1 FROM fnza_dtll_mvto l WHERE l.folio_blta = b.folio_blta)))) t",
                   {desde, hasta});
    }
};

// The year's list and a month's: the sheet's "Tot. boletas" and "Tot. monto" are the book's, each
// document listed once, and the sheet's amounts add up to its total.
TEST_F(RecorridoBoletasEmitidas, LosTotalesDelInformeSonLosDelLibro)
{
    auto* w = qobject_cast<Form_informe_boletas_emitidas*>(desdeMenu("Fnza_40", "Form_informe_boletas_emitidas"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dtp_inicio->date(), QDate::currentDate());
    EXPECT_EQ(w->dtp_fin->date(), QDate::currentDate());
    pantalla("emitidas-abierta");
    EXPECT_EQ(cortados(w), QStringList());

    const int anno = QDate::currentDate().year();
    struct Caso {
        QDate desde, hasta;
        const char* archivo;
    };
    const Caso casos[] = {
        {QDate(anno, 1, 1), QDate(anno, 12, 31), "emitidas-anno"},
        {QDate(anno, 4, 1), QDate(anno, 4, 30), "emitidas-abril"},
        {QDate(2000, 1, 1), QDate(anno + 1, 12, 31), "emitidas-todo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        w->rutaPedida = casa.filePath(QString::fromLatin1(c.archivo) + QStringLiteral(".xlsx"));
        w->dtp_inicio->setDate(c.desde);
        w->dtp_fin->setDate(c.hasta);
        w->Command1->click();
        procesa();
        pantalla(c.archivo);
        EXPECT_EQ(w->pgBar->value(), w->pgBar->maximum()) << "every row written";
        const auto hoja = test::LeeHojaXlsx(w->rutaPedida);
        int r = 2;
        qint64 suma = 0;
        int boletas = 0;
        QStringList repetidas, vistas;
        while (hoja.count({r, 1}) && hoja.at({r, 1}).valor != QLatin1String("Tot. boletas")) {
            const QString tipo = hoja.count({r, 2}) ? hoja.at({r, 2}).valor : QString();
            const QString clave = tipo + QLatin1Char(' ') + hoja.at({r, 1}).valor + QLatin1Char(' ') +
                                  (hoja.count({r, 3}) ? hoja.at({r, 3}).valor : QString());
            if (vistas.contains(clave))
                repetidas << clave;
            vistas << clave;
            suma += hoja.count({r, 4}) ? hoja.at({r, 4}).valor.toLongLong() : 0;
            boletas += tipo == QLatin1String("boleta");
            ++r;
        }
        ASSERT_TRUE(hoja.count({r, 1})) << "the totals row";
        EXPECT_GT(r, 2) << "the demo has documents in the range";
        EXPECT_EQ(repetidas, QStringList()) << "each document once";
        EXPECT_EQ(hoja.at({r, 2}).valor.toInt(), boletas);
        EXPECT_EQ(hoja.at({r, 4}).valor.toLongLong(), suma) << "the sheet's amounts add up to its total";
        EXPECT_EQ(hoja.at({r, 4}).valor, totalDelLibro(c.desde, c.hasta)) << "the sheet's total is the book's";
        EXPECT_EQ(hoja.at({r, 2}).valor, boletasDelLibro(c.desde, c.hasta)) << "every receipt of the book";
    }
}

}  // namespace
}  // namespace kalmeo::finance
