/*
 * Writes receipts into the test database, lists them with ListaRendicionExcel and checks the
 * lines, labels and totals that come back. The listing takes a range of printed receipt numbers,
 * such as 500 to 504, while pago needs the internal folio that boleta returns, so the two kinds of
 * number must not be mixed. LeeListadoRendicionExcel reads again what a connection listed last,
 * which lets the last test show that two connections keep their lines apart.
 */
#include "finance/accounting/rendicion_excel.h"

#include "data/trabajo_rendicion_excel.h"
#include "finance/accounting/rendicion_excel_fixture.h"

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

class RendicionExcelCoreTest : public kalmeo::test::RendicionExcelTest {
protected:
    // Each line's 24 columns joined by "|", "Null" for a null value.
    static QStringList lineas(const platform::RecordSet& rs)
    {
        QStringList r;
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            QStringList campos;
            // Null is written out as a word because toString gives an empty text for it, and an
            // expected line could not tell a missing value from a blank one.
            for (int c = 0; c < rs.columnCount(); ++c)
                campos << (rs.at(i, c).isNull() ? QStringLiteral("Null") : rs.at(i, c).toString());
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }
    // The same day's receipts of two families: two siblings' March fees on one receipt, an enrolment
    // fee paid part in cash and part by a cheque of two, the incorporation fee by card and July's
    // fee through the gateway; a void receipt, one of another type and one past the range.
    void rango()
    {
        familia("11111111-1", "PEÑA", "30000001-1", "LUIS");
        familia("11111111-1", "PEÑA", "30000002-2", "EVA");
        familia("22222222-2", "SOTO", "30000003-3", "TOMÁS");
        const qint64 a = boleta(500, "2026-03-05", "11111111-1", "30000001-1");
        pago(a, detalle("30000001-1", "esco", 3), 50000, "ctdo");
        pago(a, detalle("30000002-2", "esco", 3), 50000, "ctdo");
        const qint64 b = boleta(501, "2026-03-06", "22222222-2", "30000003-3");
        const qint64 matricula = detalle("30000003-3", "ct00", 2);
        pago(b, matricula, 20000, "ctdo");
        const qint64 conCheque = pago(b, matricula, 30000, "chqe");
        // Folio 8 is written before folio 5, so a listing that took the first cheque inserted
        // would show 900008. The links, 10000 and 20000, add up to the movement's 30000.
        cheque(8, conCheque, "900008", 40000, 10000);
        cheque(5, conCheque, "900005", 20000, 20000);
        const qint64 c = boleta(502, "2026-03-06", "22222222-2", "30000003-3");
        // This fee is due after the one written next, and the expected lines have the other first:
        // they do not follow the order of insertion.
        pago(c, detalle("30000003-3", "esco", 7), 45000, "upag", "2026-08-05");
        pago(c, detalle("30000003-3", "inco", 1), 10000, "tcre", "2026-03-01");
        // The receipts to be left out carry 1, 2 and 3, so one that slipped in would show as the
        // last digit of the total.
        pago(boleta(503, "2026-03-06", "22222222-2", "30000003-3", "nula"), detalle("30000003-3", "esco", 4), 1, "ctdo");
        pago(boleta(504, "2026-03-06", "22222222-2", "30000003-3", "aprb", 5), detalle("30000003-3", "esco", 5), 2,
             "ctdo");
        pago(boleta(505, "2026-03-07", "22222222-2", "30000003-3"), detalle("30000003-3", "esco", 6), 3, "ctdo");
    }
};

TEST_F(RendicionExcelCoreTest, OneLinePerMovementWithItsFormItsLowestChequeAndTheTotalsOfTheLines)
{
    rango();
    const ListadoRendicionExcel l = ListaRendicionExcel({500, 504}, cn);
    ASSERT_EQ(l.lineas.columnCount(), 24);
    EXPECT_EQ(l.lineas.columnName(0), "colegio");
    EXPECT_EQ(l.lineas.columnName(23), "CtaCte");
    // The eight cheque columns of a line without a cheque are null, not empty or zero.
    const QString sin = QStringLiteral("Null|Null|Null|Null|Null|Null|Null|Null");
    // Each sibling's fee under that child.
    const QString pena = QStringLiteral("Colegio Brisa|05-marzo-2026|500|50000|PEÑA ROJAS ANA|11111111-1|PEÑA ROJAS %1|");
    const QString soto = QStringLiteral("Colegio Brisa|06-marzo-2026|%1|%2|SOTO ROJAS ANA|22222222-2|SOTO ROJAS TOMÁS|");
    // Two payments of one fee give two lines under receipt 501. The cheque line has the movement's
    // 30000 in its payment-form column, followed by the 20000 of cheque 5 alone; 95-K is the
    // fixture's pattern filled with that folio.
    EXPECT_EQ(lineas(l.lineas),
              QStringList({pena.arg("LUIS") + "2 de 11|50000|0|0|0|0|0|0|0|" + sin,
                           pena.arg("EVA") + "2 de 11|50000|0|0|0|0|0|0|0|" + sin,
                           soto.arg(501).arg(20000) + "1 de 11|20000|0|0|0|0|0|0|0|" + sin,
                           soto.arg(501).arg(30000) +
                               "1 de 11|0|0|0|0|0|0|0|30000|20000|A|900005|BCI|2026-04-10|ANA ROJAS|95-K|0123456",
                           soto.arg(502).arg(10000) + "incorporacion|0|0|10000|0|0|0|0|0|" + sin,
                           soto.arg(502).arg(45000) + "6 de 11|0|0|0|0|0|0|0|0|" + sin}));
    const TotalesRendicionExcel& t = l.totales;
    // The six lines add up to 205000, but the payment forms below to 160000. The difference is the
    // 45000 paid as upag, which has no column of its own and still counts in the total.
    EXPECT_EQ(t.boletas.valor(), 205000);
    EXPECT_EQ(t.efectivo.valor(), 120000);
    EXPECT_EQ(t.cheque.valor(), 30000);
    EXPECT_EQ(t.tarjetaCredito.valor(), 10000);
    for (const common::Pesos cero : {t.pat, t.bci, t.cobranza, t.tarjetaDebito, t.transferencia})
        EXPECT_EQ(cero.valor(), 0);

    // The same bounds list that receipt alone; a run over the same rows gives the same lines.
    EXPECT_EQ(ListaRendicionExcel({505, 505}, cn).lineas.recordCount(), 1);
    EXPECT_EQ(lineas(ListaRendicionExcel({500, 504}, cn).lineas), lineas(l.lineas));
}

TEST_F(RendicionExcelCoreTest, EachConceptAndPaymentFormFindsItsLabelAndColumn)
{
    familia("11111111-1", "PEÑA", "30000001-1", "LUIS");
    struct Caso {
        const char* concepto;
        int mes;
        const char* tipo;
        const char* cuota;
        const char* columna;  // the one payment-form column holding the amount; none for nullptr
    };
    const Caso casos[] = {
        {"ct00", 2, "ctdo", "1 de 11", "Efectivo"},     {"esco", 3, "pat", "2 de 11", "Pat"},
        {"esco", 7, "tcre", "6 de 11", "T/C"},          {"esco", 12, "depo", "11 de 11", "BCI"},
        {"inco", 1, "cobr", "incorporacion", "ZUR"},    {"matr", 4, "tdeb", "incorporacion", "T/D"},
        {"esco", 8, "tran", "7 de 11", "Transferencia"}, {"esco", 9, "chqe", "8 de 11", "Cheque"},
        {"esco", 10, "upag", "9 de 11", nullptr},       {"esco", 11, "cup", "10 de 11", nullptr},
    };
    qint64 fisico = 700;
    // Receipts are numbered from 701 in table order, so line i of the listing belongs to casos[i],
    // which the checks below rely on.
    for (const Caso& c : casos) {
        const qint64 b = boleta(++fisico, "2026-03-05", "11111111-1", "30000001-1");
        pago(b, detalle("30000001-1", QString::fromLatin1(c.concepto), c.mes), 1000, QString::fromLatin1(c.tipo));
    }
    const ListadoRendicionExcel l = ListaRendicionExcel({701, fisico}, cn);
    ASSERT_EQ(l.lineas.recordCount(), std::size(casos));
    const int cuota = l.lineas.columnIndex(u"Cuota");
    const int efectivo = l.lineas.columnIndex(u"Efectivo");
    for (qsizetype i = 0; i < l.lineas.recordCount(); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(l.lineas.at(i, cuota).toString(), QString::fromUtf8(c.cuota));
        EXPECT_EQ(l.lineas.at(i, cuota).toString(), CuotaRendicion(QString::fromLatin1(c.concepto), c.mes));
        EXPECT_EQ(l.lineas.at(i, l.lineas.columnIndex(u"Monto")).toLongLong(), 1000);
        // The payment-form columns are eight neighbours starting at Efectivo, and checking them
        // together also catches an amount repeated in a second one. For upag and cup the null
        // columna stops the condition before it is read as text, and zero is expected throughout.
        for (int k = efectivo; k < efectivo + 8; ++k)
            EXPECT_EQ(l.lineas.at(i, k).toLongLong(), c.columna && l.lineas.columnName(k) == QLatin1String(c.columna) ? 1000 : 0)
                << l.lineas.columnName(k).toStdString();
    }
    EXPECT_EQ(l.totales.boletas.valor(), 10000);
    EXPECT_EQ(l.totales.cheque.valor(), 1000);
    EXPECT_EQ(l.totales.efectivo.valor(), 1000);
}

TEST_F(RendicionExcelCoreTest, AChequeOfABankWithoutANameKeepsItsColumnsWithTheBankEmpty)
{
    familia("11111111-1", "PEÑA", "30000001-1", "LUIS");
    const qint64 mvto = pago(boleta(600, "2026-03-05", "11111111-1", "30000001-1"), detalle("30000001-1", "esco", 3),
                             50000, "chqe");
    cheque(7, mvto, "900007", 50000, 50000);
    // The helper gives its cheques bank 016, so the code is changed afterwards to one the
    // fixture's bank list lacks.
    cn.execute("UPDATE fnza_cheques_recibidos SET banco = '999' WHERE folio_chq = 7");
    const ListadoRendicionExcel l = ListaRendicionExcel({600, 600}, cn);
    ASSERT_EQ(l.lineas.recordCount(), 1);
    EXPECT_EQ(l.lineas.at(0, l.lineas.columnIndex(u"NumeroCheque")).toString(), "900007");
    // A missing bank name may empty this column, but must not drop the line or the cheque's other
    // data.
    EXPECT_TRUE(l.lineas.at(0, l.lineas.columnIndex(u"BancoCheque")).isNull());
    EXPECT_EQ(l.lineas.at(0, l.lineas.columnIndex(u"CtaCte")).toString(), "0123456");
}

TEST_F(RendicionExcelCoreTest, AnotherConnectionsListingLeavesThisOnesLines)
{
    rango();
    // Receipts 500 and 501 have two movements each, hence the 4 lines read back after the other
    // connection has made its own listing.
    ListaRendicionExcel({500, 501}, cn);
    auto otra = db.openAnother();
    EXPECT_EQ(ListaRendicionExcel({505, 505}, *otra).lineas.recordCount(), 1);
    EXPECT_EQ(data::LeeListadoRendicionExcel(cn).recordCount(), 4);
    // The same check the other way round: an empty listing here must leave the other connection's
    // single line in place.
    EXPECT_EQ(ListaRendicionExcel({400, 450}, cn).lineas.recordCount(), 0);
    EXPECT_EQ(data::LeeListadoRendicionExcel(*otra).recordCount(), 1);
}

}  // namespace
