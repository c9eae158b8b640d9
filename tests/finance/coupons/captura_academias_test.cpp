/*
 * Checks the capture of the payment gateway's workbook, from the text of a cell to the rows in the
 * database. Two tests run tables of cases through the amount reader and the due date corrections,
 * without a database. The others give CapturaAcademias a workbook, mostly one that libroUpago
 * writes from LineaUpago values, and compare the summary it returns with what the tables hold
 * afterwards. Where a workbook is captured twice, the first result is kept, because
 * revisaRecaptura measures the second against it. The rows stay in the fixture's database between
 * captures of one test, so the order of the captures matters.
 */
#include "finance/coupons/captura_academias.h"

#include "finance/finanzas_fixture.h"
#include "platform/workbook.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/source_tree.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace kalmeo;
using namespace kalmeo::finance;
using common::Pesos;

namespace {

// Dots and commas count as thousands marks only when three digits follow: "25,000" gives 25000,
// while "25.00" gives no amount. Mixing both marks, as in "1.234,567", gives none either, and so
// does a decimal part, even one of zeros ("$25.000,00"). A zero is a valid amount here; it is the
// capture that later refuses to store it.
TEST(CapturaAcademiasMontos, OnlyWholePesos)
{
    struct Caso {
        const char* texto;
        std::optional<qint64> pesos;
    };
    const Caso casos[] = {
        {"$25.000", 25000},       {"$1.234.567", 1234567}, {"25000", 25000},          {"25,000", 25000},
        {"0", 0},                 {"$ 500", 500},          {"2,00UF", std::nullopt},  {"$25.000,00", std::nullopt},
        {"", std::nullopt},       {"25.00", std::nullopt}, {"1.234,567", std::nullopt}, {"12a", std::nullopt},
        {"$", std::nullopt},      {"2 UF", std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto m = MontoPasarelaAcademia(QString::fromUtf8(c.texto));
        // Presence is compared before the value, and the value only when both sides have one, so a
        // wrong case is reported by its text and an empty optional is never dereferenced.
        EXPECT_EQ(m.has_value(), c.pesos.has_value()) << c.texto;
        if (m && c.pesos) {
            EXPECT_EQ(m->valor(), *c.pesos) << c.texto;
        }
    }
}

// The table maps exact dates, it does not apply a formula: 2020-10-03 becomes 2020-03-10, which
// looks like day and month swapped, but 2020-12-30 becomes 2021-03-05. A date without an entry
// comes back unchanged, as 2026-04-30 does.
TEST(CapturaAcademiasVencimientos, TheCorrectionsOf2020)
{
    const CorreccionesVencimiento t = CorreccionesVencimientoPorDefecto();
    struct Caso {
        QDate antes, despues;
    };
    const Caso casos[] = {
        {{2020, 12, 30}, {2021, 3, 5}}, {{2020, 10, 30}, {2021, 3, 5}}, {{2020, 12, 9}, {2021, 3, 5}},
        {{2020, 11, 9}, {2021, 3, 5}},  {{2020, 10, 3}, {2020, 3, 10}}, {{2020, 10, 9}, {2020, 9, 10}},
        {{2020, 10, 11}, {2020, 11, 10}}, {{2020, 10, 12}, {2020, 12, 10}},
        {{2020, 10, 10}, {2020, 10, 10}},  // stays
        {{2026, 4, 30}, {2026, 4, 30}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(VencimientoCorregido(c.antes, t), c.despues) << c.antes.toString(Qt::ISODate).toStdString();
    // Pins the size of the default table, since the cases above go through only some of its
    // entries. A correction whose right side is not a date must throw and not be skipped.
    EXPECT_EQ(t.size(), 13u);
    EXPECT_THROW(LeeCorreccionesVencimiento("2020-10-03=marzo"), ErrorFinanzas);
}

// One payment line of the gateway's workbook, columns A to T.
struct LineaUpago {
    // The defaults make a line that is stored as it stands, so a test changes just the field it is
    // about. An empty client name is also the mark that ends the lines of a sheet.
    QString cliente = QStringLiteral("JUAN PEÑA");
    QString rut = QStringLiteral("12345678-5");
    QString deuda = QStringLiteral("22333444 - BÁSQUETBOL");
    // Goes to column K, while monto goes to column P. The amount stored and added up is monto; an
    // empty cobrado does not stop the line and is stored as NULL.
    QString cobrado = QStringLiteral("$25.000");
    QString monto = QStringLiteral("$25.000");
    QString estado = QStringLiteral("PAGADO");
    // An invalid QDate leaves the cell of column J unwritten.
    QDate vence{2026, 4, 30};
    // Written twice: with a time of day in column Q and as a plain date in column T.
    QDate pago{2026, 4, 2};
};

// Writes the headings in row 0 and one row per line below them. Rows count from 0 here and from 1
// in the capture's messages, so the first line (f = 1) is "Fila 2" and the fourth is "Fila 5". The
// sheet name is a parameter so that a test can write a workbook without the sheet the capture
// looks for.
void libroUpago(const QString& ruta, const std::vector<LineaUpago>& lineas, const QString& hoja = "transactions")
{
    platform::Workbook libro(ruta, hoja);
    const char* cab[] = {"Id", "Cliente Id", "Cliente", "Rut", "Email", "Consumo", "Concepto", "Deuda Id", "Deuda",
                         "Vencimiento", "Cobrado", "L", "M", "N", "O", "Pagado", "Pago cliente", "Pasarela", "Estado",
                         "Fecha pago"};
    for (int c = 0; c < 20; ++c)
        libro.writeText(0, c, cab[c]);
    int f = 1;
    for (const LineaUpago& l : lineas) {
        // The id follows the row, 1001 for the first line, so two lines with equal fields still
        // differ in column A.
        libro.writeText(f, 0, QString::number(1000 + f));
        libro.writeText(f, 1, "C1");
        libro.writeText(f, 2, l.cliente);
        libro.writeText(f, 3, l.rut);
        libro.writeText(f, 4, "juan@correo.cl");
        libro.writeText(f, 5, "77");
        libro.writeText(f, 6, "ACADEMIAS 2026");
        libro.writeText(f, 7, "D1");
        libro.writeText(f, 8, l.deuda);
        if (l.vence.isValid())
            libro.writeDate(f, 9, l.vence);
        // Columns L to O get a heading and no value, which is why the index jumps from 10 to 15.
        libro.writeText(f, 10, l.cobrado);
        libro.writeText(f, 15, l.monto);
        // The 45 seconds are there on purpose: the stored time is expected as 10:31:00, cut to the
        // minute.
        libro.writeDateTime(f, 16, QDateTime(l.pago, QTime(10, 31, 45)));
        libro.writeText(f, 17, "WEBPAY");
        libro.writeText(f, 18, l.estado);
        libro.writeDate(f, 19, l.pago);
        ++f;
    }
    // Callers hand the same path to the capture right after this, so the workbook has to be
    // finished here.
    libro.close();
}

class CapturaAcademiasTest : public test::FinanzasTest {
protected:
    QString texto1(const char* sql) { return texto(QString::fromLatin1(sql)); }
    // The same workbook captured again: nothing stored and told so, the lines `cargadas` before
    // counted, the lines not stored named as the first time.
    static void revisaRecaptura(const ResultadoCaptura& otra, const ResultadoCaptura& primera, int cargadas)
    {
        // Only the start of the message is compared, because the list of lines not stored may
        // follow it. That list is what comes after "No se cargaron", and it must be equal in both
        // captures: a rejected line is rejected again, not counted as already loaded.
        EXPECT_TRUE(otra.mensaje.text.startsWith(
            QStringLiteral("Carga fue realizada con exito. Se han insertado 0 pagos, con un monto de 0\n\n%1 líneas del "
                           "archivo ya estaban cargadas")
                .arg(cargadas)))
            << otra.mensaje.text.toStdString();
        EXPECT_EQ(otra.mensaje.text.section("No se cargaron", 1), primera.mensaje.text.section("No se cargaron", 1));
        EXPECT_EQ(otra.pagados, 0);
        EXPECT_EQ(otra.total, Pesos());
        EXPECT_EQ(otra.nuevos, 0);
    }

    QTemporaryDir carpeta;
};

// The summary tells what was stored: the count and total of the new lines, the lines already
// stored by a capture before, and every line not stored named (one that does not read, one paid
// nothing or less).
TEST_F(CapturaAcademiasTest, TheSameWorkbookTwiceIsStoredOnceAndEachSummaryTellsWhatItStored)
{
    // This RUT has nine characters; it is expected in the table with a zero in front, as
    // 09876543-2.
    LineaUpago padded;
    padded.rut = QStringLiteral("9876543-2");
    LineaUpago cero;
    cero.monto = QStringLiteral("$0");
    LineaUpago uf;
    uf.monto = QStringLiteral("2,00UF");
    LineaUpago otroEstado;
    otroEstado.estado = QStringLiteral("CONCILIADO");
    LineaUpago vence2020;
    vence2020.vence = QDate(2020, 10, 3);
    LineaUpago sinCobro;
    sinCobro.cobrado.clear();
    LineaUpago fin;  // an empty C ends the lines
    fin.cliente.clear();
    const QString ruta = carpeta.filePath("upago.xlsx");
    // The order fixes the row numbers the messages are checked for: cero is the fourth line, so
    // row 5, and uf is row 6. The full line after fin must not be read. Of the eight lines before
    // fin, cero and uf are left out and six are stored, 6 x 25000 = 150000.
    libroUpago(ruta, {LineaUpago{}, LineaUpago{}, padded, cero, uf, otroEstado, vence2020, sinCobro, fin, LineaUpago{}});

    const ResultadoCaptura r = CapturaAcademias(ruta, cn);
    ASSERT_TRUE(r.capturado) << r.mensaje.text.toStdString();
    EXPECT_EQ(r.pagados, 6);
    EXPECT_EQ(r.total, Pesos(6 * 25000));
    EXPECT_TRUE(r.mensaje.text.startsWith("Carga fue realizada con exito. Se han insertado 6 pagos, con un monto de "
                                          "150000"))
        << r.mensaje.text.toStdString();
    EXPECT_TRUE(r.mensaje.text.contains("Fila 6")) << r.mensaje.text.toStdString();  // the UF line, named
    EXPECT_TRUE(r.mensaje.text.contains("Fila 5 (JUAN PEÑA): el monto pagado \"$0\" no es mayor que cero"))
        << r.mensaje.text.toStdString();
    EXPECT_FALSE(r.mensaje.text.contains("ya estaban cargadas")) << r.mensaje.text.toStdString();
    // Two equal lines both stored; the zero line and the UF line in neither table.
    EXPECT_EQ(filas("fnza_upago_recaudado_academias"), 6);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM temp_upago_recaudado_academias"), 7);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_upago_recaudado_academias WHERE rut = '09876543-2'"), 1);
    // The due date of vence2020, 2020-10-03, is stored already corrected.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_upago_recaudado_academias WHERE vencimiento = '2020-03-10'"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_upago_recaudado_academias WHERE cobrado IS NULL"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_upago_recaudado_academias WHERE concepto <> cuenta"), 0);
    EXPECT_EQ(texto1("SELECT DATE_FORMAT(MIN(pago_cliente), '%Y-%m-%d %H:%i:%s') FROM fnza_upago_recaudado_academias"),
              "2026-04-02 10:31:00");
    // The whole audit text is compared, with the first and last payment dates of the file; both
    // are the same day here because every line has the default payment date.
    EXPECT_EQ(texto1("SELECT CONCAT_WS('|', ci_alu, run_apo, accion, accion_detalle) FROM fnza_historico_log"),
              "11111111-1|1005|Captura de Upago0|Se ha cargado archivo de pagos de Upago desde el 02-04-2026 hasta el "
              "02-04-2026");

    // Again: nothing stored, and told so; the same lines named.
    const ResultadoCaptura otra = CapturaAcademias(ruta, cn);
    revisaRecaptura(otra, r, 6);
    EXPECT_EQ(filas("fnza_upago_recaudado_academias"), 6);
    // A capture that stores nothing still leaves its own audit row, so there are two after the
    // second run.
    EXPECT_EQ(filas("fnza_historico_log"), 2);

    // A stored nine-character RUT the run padded is still the same line.
    cn.execute("UPDATE fnza_upago_recaudado_academias SET rut = CONCAT('0', rut) WHERE CHAR_LENGTH(rut) = 9");
    EXPECT_EQ(CapturaAcademias(ruta, cn).nuevos, 0);
}

// The gateway's older binary workbook (tests/finance/coupons/datos, made by the script beside it):
// text, number, date and date-and-time cells read through the .xls reader, stored as the .xlsx's are.
// A capture sends as many statements for one line as for ten: the lines go to the work table
// together, and one statement copies the new ones.
TEST_F(CapturaAcademiasTest, ItsStatementsDoNotGrowWithTheLines)
{
    int sentencias[2] = {};
    const int lineas[2] = {1, 10};
    // Without this call the first round would carry one statement more than the second, and the
    // comparison at the end would not be about the lines.
    cn.maxPacketBytes();  // asked of the server once a connection, by its first batch
    for (int t = 0; t < 2; ++t) {
        std::vector<LineaUpago> libro(static_cast<size_t>(lineas[t]));
        // Both the round and the line go into the debt text, "22333441 - BÁSQUETBOL 3" for
        // instance, so no line of the second workbook is taken for one stored by the first.
        for (int i = 0; i < lineas[t]; ++i)
            libro[static_cast<size_t>(i)].deuda = QStringLiteral("2233344%1 - BÁSQUETBOL %2").arg(t).arg(i);
        const QString ruta = carpeta.filePath(QStringLiteral("upago_%1.xlsx").arg(t));
        libroUpago(ruta, libro);
        // Made anew in each round, after the workbook is written, so it counts the statements of a
        // single capture.
        test::CuentaSentencias cuenta(&cn);
        const ResultadoCaptura r = CapturaAcademias(ruta, cn);
        sentencias[t] = cuenta.cuantas();
        EXPECT_EQ(r.nuevos, lineas[t]) << cuenta.textos().join("\n").toStdString();
    }
    EXPECT_EQ(sentencias[1], sentencias[0]);
}

TEST_F(CapturaAcademiasTest, AnXlsWorkbookIsCapturedWithItsTypedCells)
{
    const QString ruta = test::sourceDir() + QStringLiteral("/tests/finance/coupons/datos/upago_academias.xls");
    const ResultadoCaptura r = CapturaAcademias(ruta, cn);
    ASSERT_TRUE(r.capturado) << r.mensaje.text.toStdString();
    EXPECT_EQ(r.nuevos, 3);
    // The line in UF adds nothing to the total: three amounts are stored, 1289567 pesos in all.
    EXPECT_EQ(r.total, Pesos(25000 + 30000 + 1234567));
    EXPECT_EQ(r.rechazadas.size(), 1);
    EXPECT_TRUE(r.mensaje.text.contains("Fila 4")) << r.mensaje.text.toStdString();  // the UF line, named
    // Ordered by id so that the rows match the expected list by position. The id 1003 is absent
    // from that list: it belongs to the rejected line, row 4.
    const platform::RecordSet filasXls =
        cn.query("SELECT rut, cliente, deuda, monto, cobrado, vencimiento, estado, fecha_pago, "
                 "DATE_FORMAT(pago_cliente, '%Y-%m-%d %H:%i:%s'), id FROM fnza_upago_recaudado_academias ORDER BY id");
    ASSERT_EQ(filasXls.recordCount(), 3);
    struct Esperada {
        const char* rut;
        const char* cliente;
        const char* deuda;
        qint64 monto;
        const char* estado;
        const char* id;
    };
    const Esperada esperadas[] = {
        {"12345678-5", "JUAN PEÑA", "22333444 - BÁSQUETBOL", 25000, "PAGADO", "1001"},
        {"09876543-2", "ANA MUÑOZ", "11222333 - FÚTBOL", 30000, "PAGADO", "1002"},  // a number cell
        {"16222333-4", "MARÍA SOTO", "16222333 - TENIS", 1234567, "CONCILIADO", "1004"},
    };
    for (int i = 0; i < 3; ++i) {
        const Esperada& e = esperadas[i];
        EXPECT_EQ(filasXls.at(i, 0).toString(), QString::fromUtf8(e.rut)) << i;
        EXPECT_EQ(filasXls.at(i, 1).toString(), QString::fromUtf8(e.cliente)) << i;
        EXPECT_EQ(filasXls.at(i, 2).toString(), QString::fromUtf8(e.deuda)) << i;
        EXPECT_EQ(filasXls.at(i, 3).toLongLong(), e.monto) << i;
        EXPECT_EQ(filasXls.at(i, 4).toLongLong(), e.monto) << i;
        EXPECT_EQ(filasXls.at(i, 5).toDate(), QDate(2026, 4, 30)) << i;
        EXPECT_EQ(filasXls.at(i, 6).toString(), QString::fromUtf8(e.estado)) << i;
        EXPECT_EQ(filasXls.at(i, 7).toDate(), QDate(2026, 4, 2)) << i;
        EXPECT_EQ(filasXls.at(i, 8).toString(), "2026-04-02 10:31:00") << i;
        EXPECT_EQ(filasXls.at(i, 9).toString(), QString::fromUtf8(e.id)) << i;
    }

    // Again: nothing stored, and told so; the same lines named.
    const ResultadoCaptura otra = CapturaAcademias(ruta, cn);
    revisaRecaptura(otra, r, 3);
    EXPECT_EQ(filas("fnza_upago_recaudado_academias"), 3);
    EXPECT_EQ(filas("fnza_historico_log"), 2);
}

// A long workbook tells where the capture is, stage by stage and now and then, never once per line.
TEST_F(CapturaAcademiasTest, ALongWorkbookTellsItsProgressByStage)
{
    const QString ruta = carpeta.filePath("largo.xlsx");
    // The 3000 lines are alike except for their id, and all of them must be stored: equal lines
    // within one workbook are not merged.
    libroUpago(ruta, std::vector<LineaUpago>(3000));
    struct Aviso {
        QString etapa;
        qint64 hecho, total;
    };
    std::vector<Aviso> avisos;
    const ResultadoCaptura r = CapturaAcademias(ruta, cn, [&](const QString& etapa, qint64 hecho, qint64 total) {
        avisos.push_back({etapa, hecho, total});
    });
    ASSERT_TRUE(r.capturado) << r.mensaje.text.toStdString();
    EXPECT_EQ(r.pagados, 3000);
    ASSERT_FALSE(avisos.empty());
    EXPECT_LT(avisos.size(), 100u) << "now and then, not once per line";
    QStringList etapas;
    // A stage is added to the list when its name differs from the last one, so a stage that came
    // back later would appear twice and fail the comparison of the list. Within a stage the count
    // may repeat but not go down. The else branch is reached only from the second notice on, so i
    // - 1 is valid.
    for (size_t i = 0; i < avisos.size(); ++i) {
        const Aviso& a = avisos[i];
        if (etapas.isEmpty() || etapas.last() != a.etapa)
            etapas << a.etapa;
        else
            EXPECT_GE(a.hecho, avisos[i - 1].hecho) << a.etapa.toStdString();
        EXPECT_GE(a.hecho, 0);
        EXPECT_LE(a.hecho, a.total) << a.etapa.toStdString();
    }
    EXPECT_EQ(etapas, QStringList({kEtapaLectura, kEtapaRevision, kEtapaGrabacion}));
    EXPECT_GT(std::count_if(avisos.begin(), avisos.end(), [](const Aviso& a) { return a.etapa == kEtapaLectura; }), 2)
        << "the reading of the sheet moves too";
    // The last notice comes before the last step is done: 3000 of 3001, the total being the lines
    // plus one.
    EXPECT_EQ(avisos.back().hecho, 3000);
    EXPECT_EQ(avisos.back().total, 3001) << "the copy and the audit row are the last step";
}

TEST_F(CapturaAcademiasTest, AWorkbookWithoutTheSheetOrLinesWritesNothing)
{
    const QString otraHoja = carpeta.filePath("hoja.xlsx");
    libroUpago(otraHoja, {LineaUpago{}}, "Hoja1");
    const QString vacio = carpeta.filePath("vacio.xlsx");
    LineaUpago sinRut;
    sinRut.rut.clear();
    // The first line has no RUT, and the complete line below it must not be captured either.
    libroUpago(vacio, {sinRut, LineaUpago{}});
    const QString html = carpeta.filePath("pagina.xls");
    {
        // The inner scope closes the file, so its content is on disk before the capture opens it.
        // It holds HTML under an .xls name, so the extension alone must not decide.
        QFile f(html);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><table><tr><td>1</td></tr></table></body></html>");
    }
    const QString largo = carpeta.filePath("largo.xlsx");
    LineaUpago nombreLargo;
    nombreLargo.cliente = QString(151, QLatin1Char('N'));
    libroUpago(largo, {nombreLargo});
    // Each of these ends in a result with a message, without an exception, and leaves neither
    // payments nor an audit row, unlike a repeated capture, which does write one.
    for (const QString& ruta : {otraHoja, vacio, html, largo, carpeta.filePath("no_existe.xlsx")}) {
        const ResultadoCaptura r = CapturaAcademias(ruta, cn);
        EXPECT_FALSE(r.capturado) << ruta.toStdString();
        EXPECT_FALSE(r.mensaje.text.isEmpty());
    }
    EXPECT_EQ(filas("fnza_upago_recaudado_academias"), 0);
    EXPECT_EQ(filas("fnza_historico_log"), 0);
}

}  // namespace
