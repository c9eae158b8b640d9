/*
 * Checks the capture of a cheque rendition from an Excel sheet into the database, first cell by
 * cell and then end to end. The first group of tests needs no database: cells become text, text
 * becomes an amount, amounts are summed, and a sheet or file becomes a LecturaRendicion. The
 * fixture's tests pass such a reading to PreparaCapturaCheques, which fills the connection's work
 * table and looks for a reason to refuse, and then to GrabaCapturaCheques, which writes the rows
 * and the audit row. The preparation must come first, because saving takes its result. Later tests
 * cover overwriting, failure halfway, two connections at once and the number of statements sent.
 */
#include "finance/cheques/captura_cheques.h"

#include "finance/finanzas_fixture.h"
#include "platform/workbook.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/source_tree.h"

#include <QFile>
#include <QTemporaryDir>

#include <barrier>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::SheetCell;

namespace {

QString capturaChequesGolden(const char* archivo)
{
    return test::sourceDir() + QStringLiteral("/tests/golden/captura_cheques/") + QLatin1String(archivo);
}

// The moment matters for Date and DateTime cells; the other kinds leave it as a null QDateTime and
// are described by their text alone.
SheetCell celdaCaptura(SheetCell::Kind kind, const QString& text, const QDateTime& moment = {})
{
    SheetCell c;
    c.kind = kind;
    c.text = text;
    c.moment = moment;
    return c;
}

// Runs the two steps in the order the reader needs them: the cell becomes text, and the amount is
// then read from that text, not from the cell. A date therefore has an amount too: "05-03-2024"
// reads as 5, because the number ends at the first hyphen.
TEST(CapturaChequesLectura, CellTextsAndTheLeadingNumberOfTheAmount)
{
    using K = SheetCell::Kind;
    struct Caso {
        SheetCell celda;
        std::optional<QString> texto;  // nullopt: an error value
        double lectura;                // of that text as an amount
    };
    const QDateTime dia(QDate(2024, 3, 5), QTime(0, 0));
    // The point is a decimal mark and blanks are skipped, so "150.000" is 150 and " 1 500" is
    // 1500. A numeric cell is written with a decimal comma, where the amount reading stops:
    // 45000.5 becomes "45000,5" and counts as 45000. Text that does not begin with a number, such
    // as "$150.000" or "abc", gives 0 and not a failure.
    const Caso casos[] = {
        {celdaCaptura(K::Text, "$150.000"), QStringLiteral("$150.000"), 0},
        {celdaCaptura(K::Text, "150.000"), QStringLiteral("150.000"), 150},
        {celdaCaptura(K::Text, " 1 500"), QStringLiteral(" 1 500"), 1500},
        {celdaCaptura(K::Number, "150000"), QStringLiteral("150000"), 150000},
        {celdaCaptura(K::Number, "45000.5"), QStringLiteral("45000,5"), 45000},
        {celdaCaptura(K::Number, "1.5e+16"), QStringLiteral("15000000000000000"), 15000000000000000.0},
        {celdaCaptura(K::Date, "2024-03-05", dia), QStringLiteral("05-03-2024"), 5},
        {celdaCaptura(K::DateTime, "2024-03-05 10:31:00", QDateTime(QDate(2024, 3, 5), QTime(10, 31))),
         QStringLiteral("05-03-2024 10:31:00"), 5},
        {celdaCaptura(K::Empty, ""), QString(), 0},
        {celdaCaptura(K::Text, "-2.5"), QStringLiteral("-2.5"), -2.5},
        {celdaCaptura(K::Text, "0.4"), QStringLiteral("0.4"), 0.4},
        {celdaCaptura(K::Text, "1E3 pesos"), QStringLiteral("1E3 pesos"), 1000},
        {celdaCaptura(K::Text, "abc"), QStringLiteral("abc"), 0},
        {celdaCaptura(K::Text, "7.1234567890123456789012"), QStringLiteral("7.1234567890123456789012"),
         7.1234567890123456789012},
        {celdaCaptura(K::Error, "#DIV/0!"), std::nullopt, 0},
    };
    for (const Caso& c : casos) {
        const auto t = TextoCeldaRendicion(c.celda);
        // This has to be an ASSERT: the expected text is dereferenced below, which is valid only
        // when both sides agree that there is one.
        ASSERT_EQ(t.has_value(), c.texto.has_value()) << c.celda.text.toStdString();
        if (!t)
            continue;
        EXPECT_EQ(*t, *c.texto);
        const auto m = LeeMontoRendicion(*t);
        ASSERT_TRUE(m) << t->toStdString();
        // The amount is held as a fraction, so 0.4 stays exact until this point; it becomes a
        // double just for the comparison, which tolerates the last bits.
        EXPECT_DOUBLE_EQ(double(m->numerador) / double(m->denominador), c.lectura) << t->toStdString();
    }
    // Too long to hold exactly: the file is refused rather than read as some other amount.
    EXPECT_FALSE(LeeMontoRendicion("123456789012345678901"));
}

// The total is brought to a whole number after every addition, a half to the even neighbour.
TEST(CapturaChequesLectura, TheTotalRoundsHalfToEvenAfterEachAddition)
{
    struct Caso {
        std::vector<const char*> montos;
        qint64 total;
    };
    // The sum starts from 0 and is rounded at each step. For "-0.5" and "-1.5", -0.5 goes to 0 and
    // then -1.5 goes to -2. In the last case 150000 + 150 + 1500 gives 151650, since the point in
    // "150.000" is a decimal mark.
    const Caso casos[] = {
        {{"0.5"}, 0},
        {{"1.5"}, 2},
        {{"2.5"}, 2},
        {{"0.5", "0.5", "0.5"}, 0},  // 1.5 when rounded once at the end
        {{"2.5", "2.5"}, 4},         // 2, then 4.5 -> 4
        {{"1.5", "1.5"}, 4},         // 2, then 3.5 -> 4
        {{"-0.5", "-1.5"}, -2},
        {{"150000", "150.000", " 1 500"}, 151650},
    };
    for (const Caso& c : casos) {
        // The rounded result goes back in as the next starting total, which is what makes the
        // order and number of additions matter. A refused sum would make value() throw and fail
        // the test.
        qint64 total = 0;
        for (const char* m : c.montos)
            total = SumaTotalRendicion(total, *LeeMontoRendicion(QString::fromLatin1(m))).value();
        EXPECT_EQ(total, c.total) << c.montos.front();
    }
    // The total may reach the largest signed 32-bit value but not pass it: 2147483646 + 1 is
    // accepted, while 2147483647 + 1 returns no total instead of wrapping round.
    EXPECT_FALSE(SumaTotalRendicion(2147483647, *LeeMontoRendicion("1")));
    EXPECT_EQ(SumaTotalRendicion(2147483646, *LeeMontoRendicion("1")), 2147483647);
}

// The number must be whole and fit a signed 16-bit integer, so both ends of the range are tried
// together with the first value outside each. Blanks around the digits are ignored, while "1.5" is
// refused and not cut to 1.
TEST(CapturaChequesLectura, TheRenditionNumberTyped)
{
    struct Caso {
        // nullopt stands for a cancelled question, as opposed to an answer left empty; both yield
        // no number.
        std::optional<QString> respuesta;
        std::optional<int> numero;
    };
    const Caso casos[] = {
        {std::nullopt, std::nullopt}, {QString(""), std::nullopt},   {QString("abc"), std::nullopt},
        {QString("1.5"), std::nullopt}, {QString("15"), 15},          {QString(" 15 "), 15},
        {QString("-32768"), -32768},  {QString("32767"), 32767},      {QString("32768"), std::nullopt},
        {QString("-32769"), std::nullopt},
    };
    for (const Caso& c : casos) {
        const NumeroRendicion n = LeeNumeroRendicion(c.respuesta);
        EXPECT_EQ(n.numero, c.numero) << c.respuesta.value_or("(cancelado)").toStdString();
        // A refusal has to bring a text for the user, whichever reason caused it.
        if (!n.numero) {
            EXPECT_FALSE(n.mensaje.text.isEmpty());
        }
    }
}

// A sheet of cheque rows from row 6: column A and K of each, the rest filled alike.
platform::SheetData hojaCaptura(const std::vector<std::pair<QString, QString>>& filas, int desde = 6)
{
    // Rows and columns count from 1 here, so (6, 11) is cell K6. The workbook writer used further
    // down counts from 0, and the same cell is (5, 10) there.
    platform::SheetData h;
    h.set(2, 1, celdaCaptura(SheetCell::Kind::Text, "Rendición 15"));
    h.set(4, 1, celdaCaptura(SheetCell::Kind::Date, "2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
    int f = desde;
    for (const auto& [a, k] : filas) {
        // An empty string leaves the cell unset, which is how a case makes a gap in column A or K.
        if (!a.isEmpty())
            h.set(f, 1, celdaCaptura(SheetCell::Kind::Text, a));
        if (!k.isEmpty())
            h.set(f, 11, celdaCaptura(SheetCell::Kind::Text, k));
        // Column P is filled even when A and K are not, so a row that stops the reading still
        // holds something.
        h.set(f, 16, celdaCaptura(SheetCell::Kind::Text, "Cajera"));
        ++f;
    }
    return h;
}

// Reading goes down from row 6 and stops at the first row whose column A is empty or whose amount
// reads as zero. Rows after that one are not picked up again, even when they are complete: with a
// gap in row 7, the cheque in row 8 is left out.
TEST(CapturaChequesLectura, WhereTheDataEnds)
{
    struct Caso {
        const char* nombre;
        std::vector<std::pair<QString, QString>> filas;
        size_t cheques;
        // The row that stopped the reading, not the last one captured: two good cheques in rows 6
        // and 7 give 8.
        int filaFin;
        // True when the stopping row or one below it holds anything, so the user can be told that
        // something was left out.
        bool filasDebajo;
        qint64 total;
    };
    const Caso casos[] = {
        {"a block and nothing below", {{"1-9", "100"}, {"2-7", "200"}}, 2, 8, false, 300},
        {"an empty A with rows below", {{"1-9", "100"}, {"", "200"}, {"3-5", "300"}}, 1, 7, true, 100},
        {"a zero amount", {{"1-9", "100"}, {"2-7", "0"}, {"3-5", "300"}}, 1, 7, true, 100},
        {"an amount with a currency sign", {{"1-9", "$100"}, {"2-7", "200"}}, 0, 6, true, 0},
        // The row that stops the reading is said to be left out when it holds anything.
        {"the last row's amount with a currency sign", {{"1-9", "100"}, {"2-7", "$200"}}, 1, 7, true, 100},
        {"an amount without its guardian", {{"1-9", "100"}, {"", "200"}}, 1, 7, true, 100},
        {"an empty K", {{"1-9", ""}}, 0, 6, true, 0},
        {"thousands points count as a fraction", {{"1-9", "150.000"}}, 1, 7, false, 150},
    };
    for (const Caso& c : casos) {
        const LecturaRendicion l = LeeHojaRendicion(hojaCaptura(c.filas));
        EXPECT_FALSE(l.error) << c.nombre;
        EXPECT_EQ(l.cheques.size(), c.cheques) << c.nombre;
        EXPECT_EQ(l.filaFin, c.filaFin) << c.nombre;
        EXPECT_EQ(l.filasDebajo, c.filasDebajo) << c.nombre;
        EXPECT_EQ(l.total, c.total) << c.nombre;
        // No cheque: the label and the guardian of the audit row stay empty.
        EXPECT_EQ(l.rendicion.isEmpty(), c.cheques == 0) << c.nombre;
        // The guardian for the audit row is the one of the first cheque, "1-9" in the cases that
        // capture something.
        EXPECT_EQ(l.runApoderado, c.cheques ? QStringLiteral("1-9") : QString()) << c.nombre;
    }
}

TEST(CapturaChequesLectura, AnErrorValueOrACellTooLongRefusesTheSheetNamingIt)
{
    platform::SheetData conError = hojaCaptura({{"1-9", "100"}, {"2-7", "200"}});
    // Column E plays no part in deciding where the data ends, and the row's amount is valid. The
    // error value still refuses the whole sheet, and the message gives both the cell and the field
    // name.
    conError.set(7, 5, celdaCaptura(SheetCell::Kind::Error, "#N/A"));
    LecturaRendicion l = LeeHojaRendicion(conError);
    ASSERT_TRUE(l.error);
    EXPECT_TRUE(l.error->text.contains("E7 (tel_tit)")) << l.error->text.toStdString();

    platform::SheetData largo = hojaCaptura({{"1-9", "100"}});
    // Seventeen characters against a limit of 15: the sheet is refused and the text is not
    // shortened to fit.
    largo.set(6, 3, celdaCaptura(SheetCell::Kind::Text, "12345678901234567"));
    l = LeeHojaRendicion(largo);
    ASSERT_TRUE(l.error);
    EXPECT_TRUE(l.error->text.contains("C6 (run_tit) tiene más de 15 caracteres")) << l.error->text.toStdString();
}

// Reads real files, so that the choice of sheet and the refusals of unusable files are covered
// along with the rows.
TEST(CapturaChequesLectura, TheRenditionWorkbooks)
{
    LecturaRendicion l = LeeRendicionCheques(capturaChequesGolden("normal.xls"));
    ASSERT_FALSE(l.error) << l.error->text.toStdString();
    // The size is asserted because the lines below index the cheques directly.
    ASSERT_EQ(l.cheques.size(), 3u);
    EXPECT_EQ(l.total, 151650);
    EXPECT_EQ(l.rendicion, QStringLiteral("Rendición 15 Marzo"));
    EXPECT_EQ(l.fechaRendicion, QStringLiteral("05-03-2024"));
    EXPECT_EQ(l.runApoderado, QStringLiteral("12345671-1"));
    // A cheque is a sequence of sixteen texts in the order of columns A to P. Joining them
    // compares contents and order in one go.
    const QStringList primera(l.cheques[0].begin(), l.cheques[0].end());
    EXPECT_EQ(primera.join(u'|'), QStringLiteral("12345671-1|APODERADO 1|98765431-K|TITULAR 1|220000001|BANCO ESTADO|"
                                                 "00001001|A|501|02-03-2024|150000|V1|SANTIAGO|02-04-2024|"
                                                 "05-03-2024|Cajera Muñoz"));
    // The text is kept as typed although the total counted it as 150; the number read from it
    // serves the sum and the end-of-data test.
    EXPECT_EQ(l.cheques[1][10], QStringLiteral("150.000"));  // stored as written
    EXPECT_EQ(l.cheques[2][10], QStringLiteral(" 1 500"));

    l = LeeRendicionCheques(capturaChequesGolden("hueco.xls"));
    ASSERT_FALSE(l.error);
    EXPECT_EQ(l.cheques.size(), 2u);
    EXPECT_EQ(l.filaFin, 8);
    EXPECT_TRUE(l.filasDebajo);

    l = LeeRendicionCheques(capturaChequesGolden("pagina_web.xls"));
    ASSERT_TRUE(l.error);
    EXPECT_TRUE(l.error->text.contains("no es un libro de Excel")) << l.error->text.toStdString();

    QTemporaryDir carpeta;
    // A valid workbook without a sheet called "Hoja1" is refused, and the message names the sheet
    // that was expected. The inner block ends the writer's life before the file is read.
    const QString otraHoja = carpeta.filePath("otra.xlsx");
    {
        platform::Workbook libro(otraHoja, "Hoja2");
        libro.writeText(5, 0, "1-9");
        libro.close();
    }
    l = LeeRendicionCheques(otraHoja);
    ASSERT_TRUE(l.error);
    EXPECT_TRUE(l.error->text.contains("Hoja1")) << l.error->text.toStdString();

    // A workbook's first bytes and nothing readable after them.
    const QString danado = carpeta.filePath("danado.xls");
    {
        QFile f(danado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The QFile closes at the end of this block, which puts the bytes on disk before the
        // reader opens the file.
        f.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, 'x'));
    }
    l = LeeRendicionCheques(danado);
    ASSERT_TRUE(l.error);
    EXPECT_TRUE(l.error->text.startsWith("No se pudo leer el archivo")) << l.error->text.toStdString();
}

// One cheque row of a rendition: columns A to P.
struct ChequeRendicionPrueba {
    // Designated initialisers replace single fields, as in {.numero = "777"}. Two rows left at
    // their defaults are the same cheque, and the tests on duplicates rely on that.
    QString runApo = QStringLiteral("12345671-1");
    QString cuenta = QStringLiteral("00001001");
    QString serie = QStringLiteral("A");
    QString numero = QStringLiteral("501");
    QString monto = QStringLiteral("20000");
    QString usuario = QStringLiteral("Cajera Muñoz");
};

// Adds to the finance fixture a way to build rendition workbooks, run whole captures and count
// what they stored. Tests that need to act between preparing and saving call the two functions
// themselves instead of captura().
class CapturaChequesTest : public test::FinanzasTest {
protected:
    // A rendition workbook of those cheques.
    QString libro(const std::vector<ChequeRendicionPrueba>& cheques, const QString& rotulo = "Rendición de prueba")
    {
        // The counter gives each workbook of a test its own file name, so an earlier one is not
        // overwritten while its path is still in use.
        const QString ruta = carpeta.filePath(QStringLiteral("r%1.xlsx").arg(++libros));
        platform::Workbook l(ruta, "Hoja1");
        l.writeText(1, 0, rotulo);
        l.writeDate(3, 0, QDate(2024, 3, 5));
        int f = 5;
        for (const auto& c : cheques) {
            // The order is that of columns A to P: the amount must stay at index 10 (K) and the
            // user at index 15 (P), or the reader would take other fields for them.
            const QString celdas[] = {c.runApo, "APODERADO", "98765431-K", "TITULAR", "22000000", "BANCO ESTADO",
                                      c.cuenta, c.serie, c.numero, "02-03-2024", c.monto, "V1", "SANTIAGO",
                                      "02-04-2024", "05-03-2024", c.usuario};
            for (int col = 0; col < 16; ++col)
                l.writeText(f, col, celdas[col]);
            ++f;
        }
        l.close();
        return ruta;
    }
    // A capture as the window runs it, answering the overwrite question with `si`.
    ResultadoCapturaCheques captura(const QString& ruta, int numero, bool si = true)
    {
        return capturaEn(ruta, numero, cn, si);
    }
    // Goes through reading, preparing and saving on the connection given. When the preparation
    // refuses, or the answer to an existing rendition is No, it returns a default result; the work
    // table has been filled by then.
    static ResultadoCapturaCheques capturaEn(const QString& ruta, int numero, platform::Connection& c, bool si)
    {
        const LecturaRendicion l = LeeRendicionCheques(ruta);
        EXPECT_FALSE(l.error);
        const PreparacionCaptura p = PreparaCapturaCheques(l, numero, c);
        if (p.rechazo || (p.existe && !si))
            return {};
        ResultadoCapturaCheques r = GrabaCapturaCheques(l, p, p.existe, c);
        // The save can still ask, when the rendition appeared after the preparation had looked for
        // it. A Yes repeats the save with overwriting allowed.
        if (r.preguntar && si)
            r = GrabaCapturaCheques(l, p, true, c);
        return r;
    }
    // Puts a row straight into the store, with no reading and no audit row. Its fixed bank,
    // number, date and amount are those of a default ChequeRendicionPrueba, so with the same
    // guardian, account and series it is a copy of that cheque.
    void capturada(const QString& runApo, const QString& cuenta, const QString& serie, int numero, int agno)
    {
        // A null QString is stored as SQL NULL, which is different from an empty series and
        // compares equal to nothing.
        cn.execute("INSERT INTO fnza_captura_cheques (run_apo, banco, cta_cte, serie, numero, fecha, monto, "
                   "num_rendicion, agno) VALUES (?, 'BANCO ESTADO', ?, ?, '501', '02-03-2024', '20000', ?, ?)",
                   {runApo, cuenta, serie.isNull() ? QVariant() : QVariant(serie), numero, agno});
    }
    qint64 enRendicion(int numero, int agno)
    {
        return numero_("SELECT COUNT(*) FROM fnza_captura_cheques WHERE num_rendicion = ? AND agno = ?",
                       {numero, agno});
    }
    // The trailing underscore keeps this callable where a parameter called numero hides the
    // inherited function, as in enRendicion().
    qint64 numero_(const char* sql, const platform::Params& v = {}) { return numero(QString::fromUtf8(sql), v); }
    // Asks the server for the year and not the local clock, since captures are filed under the
    // server's year.
    int agno() { return int(numero_("SELECT YEAR(CURDATE())")); }

    QTemporaryDir carpeta;
    int libros = 0;
};

TEST_F(CapturaChequesTest, ACaptureStoresTheRowsAndOneAuditRow)
{
    const ResultadoCapturaCheques r = captura(capturaChequesGolden("normal.xls"), 15);
    ASSERT_TRUE(r.grabado);
    EXPECT_EQ(r.mensaje.text,
              QStringLiteral("Carga fue realizada con exito. Se han insertado 3 cheques, con un monto de 151650"));
    EXPECT_EQ(enRendicion(15, agno()), 3);
    // CONCAT_WS skips NULL arguments, so IFNULL is needed to make a missing factoring visible. The
    // WHERE also proves that the amount was stored as text, with its point.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', run_apo, numero, fecha, monto, fec_venc, fec_ingreso, usuario_ingreso, "
                    "fecha_rendicion, rendicion, IFNULL(factoring, 'NULL')) FROM fnza_captura_cheques "
                    "WHERE monto = '150.000'"),
              QStringLiteral("12345672-2|502|03-03-2024|150.000|03-04-2024|06-03-2024|Cajera Muñoz|05-03-2024|"
                             "Rendición 15 Marzo|NULL"));
    // The audit row carries the first cheque's guardian and the sheet's label, whatever the other
    // cheques hold.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', ci_alu, run_apo, accion, accion_detalle, folio_inicial, folio_final) "
                    "FROM fnza_historico_log"),
              QStringLiteral("11111111-1|12345671-1|Captura de cheques rendicion 15|"
                             "Se ha capturado rendicion Rendición 15 Marzo|0|0"));
    // The work table of this connection keeps the last capture's rows: the store's first twenty columns.
    EXPECT_EQ(numero_("SELECT COUNT(*) FROM temp_captura_cheques"), 3);
    const auto nombres = [&](const char* sql) {
        const platform::RecordSet rs = cn.query(QString::fromLatin1(sql));
        QStringList n;
        for (int c = 0; c < rs.columnCount(); ++c)
            n << rs.columnName(c);
        return n;
    };
    // Names are compared in order, because a copy by position would otherwise put values in the
    // wrong columns. The size check after it is needed too: mid(0, 20) returns fewer names without
    // complaint if the store has fewer.
    EXPECT_EQ(nombres("SELECT * FROM temp_captura_cheques"), nombres("SELECT * FROM fnza_captura_cheques").mid(0, 20));
    EXPECT_EQ(nombres("SELECT * FROM temp_captura_cheques").size(), 20);
}

TEST_F(CapturaChequesTest, OverwriteNoKeepsTheStoreAndYesReplacesTheRenditionAndItsChequesEarlierCopies)
{
    const int y = agno();
    ASSERT_TRUE(captura(libro({ChequeRendicionPrueba{}, ChequeRendicionPrueba{.numero = "777"}}), 15).grabado);
    // Elsewhere: the same cheque in rendition 7 of this year and of last year; one joining to the same
    // seven fields without separators; one with a NULL series.
    capturada("12345671-1", "00001001", "A", 7, y);
    capturada("12345671-1", "00001001", "A", 7, y - 1);
    // Joined without separators, "0000100" + "1A" and "00001001" + "A" are both "00001001A".
    // Comparing field by field keeps them apart, so this row must survive the overwrite.
    capturada("12345671-1", "0000100", "1A", 7, y);
    capturada("12345671-1", "00001001", QString(), 7, y);
    const qint64 log = filas("fnza_historico_log");

    // No: nothing changes but the work table.
    const ChequeRendicionPrueba nuevo{.numero = "888"};
    EXPECT_FALSE(captura(libro({ChequeRendicionPrueba{}, nuevo}), 15, false).grabado);
    EXPECT_EQ(enRendicion(15, y), 2);
    EXPECT_EQ(numero_("SELECT COUNT(*) FROM fnza_captura_cheques WHERE numero = '777'"), 1);
    EXPECT_EQ(filas("fnza_historico_log"), log);
    // The work table already holds the new file's rows, because the preparation loads it before
    // the question is answered.
    EXPECT_EQ(numero_("SELECT COUNT(*) FROM temp_captura_cheques WHERE numero = '888'"), 1);

    // Yes: the rendition's rows go, and the copy of cheque 501 in rendition 7 of this year.
    const ResultadoCapturaCheques r = captura(libro({ChequeRendicionPrueba{}, nuevo}), 15, true);
    ASSERT_TRUE(r.grabado);
    // Two again, but now cheques 501 and 888; 777 was not in the new file and is gone.
    EXPECT_EQ(enRendicion(15, y), 2);
    EXPECT_EQ(numero_("SELECT COUNT(*) FROM fnza_captura_cheques WHERE numero = '777'"), 0);
    EXPECT_EQ(numero_("SELECT COUNT(*) FROM fnza_captura_cheques WHERE numero = '888'"), 1);
    EXPECT_EQ(enRendicion(7, y), 2);  // the "0000100"+"1A" row and the NULL series stay
    EXPECT_EQ(numero_("SELECT COUNT(*) FROM fnza_captura_cheques WHERE num_rendicion = 7 AND cta_cte = '00001001' "
                      "AND serie = 'A' AND agno = ?",
                      {y}),
              0);
    EXPECT_EQ(enRendicion(7, y - 1), 1);
    EXPECT_EQ(filas("fnza_historico_log"), log + 1);

    // Under a new number the same cheque is stored twice, without a question.
    ASSERT_TRUE(captura(libro({ChequeRendicionPrueba{}}), 16, false).grabado);
    EXPECT_EQ(numero_("SELECT COUNT(*) FROM fnza_captura_cheques WHERE numero = '501' AND serie = 'A' AND agno = ?",
                      {y}),
              2);
}

// A sheet whose row 6 ends the data captures nothing, and still writes its audit row; over an
// existing rendition, answered Yes, its rows go and none take their place.
TEST_F(CapturaChequesTest, AnEmptyRenditionOverwritesWithNothing)
{
    ASSERT_TRUE(captura(libro({ChequeRendicionPrueba{}}), 15).grabado);
    // "$20.000" reads as zero, so the reading stops at row 6, the very first one.
    const ResultadoCapturaCheques r = captura(libro({ChequeRendicionPrueba{.monto = "$20.000"}}), 15, true);
    ASSERT_TRUE(r.grabado);
    // The cheque whose amount begins with "$" stopped the reading at its row: the message says so.
    EXPECT_EQ(r.mensaje.text,
              QStringLiteral("Carga fue realizada con exito. Se han insertado 0 cheques, con un monto de 0\n\n"
                             "La lectura se detuvo en la fila 6 (columna A vacía o monto en cero): ni esa fila ni "
                             "las de más abajo se capturaron."));
    EXPECT_EQ(filas("fnza_captura_cheques"), 0);
    // The leading separator shows that run_apo is an empty string: CONCAT_WS would have dropped a
    // NULL together with its separator. The newest id is taken because the first capture left an
    // audit row as well.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', run_apo, accion, accion_detalle) FROM fnza_historico_log "
                    "ORDER BY id DESC LIMIT 1"),
              QStringLiteral("|Captura de cheques rendicion 15|Se ha capturado rendicion "));
}

TEST_F(CapturaChequesTest, TwoUsersAreRefusedTouchingOnlyTheWorkTable)
{
    const LecturaRendicion l = LeeRendicionCheques(capturaChequesGolden("dos_usuarios.xls"));
    ASSERT_FALSE(l.error);
    // The check on users runs after the rows are in the work table, so a refused file leaves its
    // two rows there and nothing in the store or the log.
    const PreparacionCaptura p = PreparaCapturaCheques(l, 15, cn);
    ASSERT_TRUE(p.rechazo);
    EXPECT_EQ(p.rechazo->text, QStringLiteral("Formato no corresponde, el archivo no ha sido capturado"));
    EXPECT_EQ(filas("fnza_captura_cheques"), 0);
    EXPECT_EQ(filas("fnza_historico_log"), 0);
    EXPECT_EQ(numero_("SELECT COUNT(*) FROM temp_captura_cheques"), 2);
    // One empty user among others is a second user too.
    EXPECT_TRUE(PreparaCapturaCheques(LeeRendicionCheques(libro({ChequeRendicionPrueba{},
                                                                 ChequeRendicionPrueba{.usuario = ""}})),
                                      15, cn)
                    .rechazo);
}

TEST_F(CapturaChequesTest, AFailureAfterTheDeletesKeepsTheOldRows)
{
    ASSERT_TRUE(captura(libro({ChequeRendicionPrueba{}, ChequeRendicionPrueba{.numero = "777"}}), 15).grabado);
    capturada("12345671-1", "00001001", "A", 7, agno());
    const LecturaRendicion l = LeeRendicionCheques(libro({ChequeRendicionPrueba{.numero = "888"}}));
    const PreparacionCaptura p = PreparaCapturaCheques(l, 15, cn);
    ASSERT_TRUE(p.existe);
    // The audit row, written after the deletes and the copy, cannot be written.
    cn.execute("RENAME TABLE fnza_historico_log TO fnza_historico_log_fuera");
    // The exception must leave the function with its deletes and inserts undone together. EXPECT
    // is used and not ASSERT, so that the table gets its name back even when nothing is thrown.
    EXPECT_THROW(GrabaCapturaCheques(l, p, true, cn), platform::DbError);
    cn.execute("RENAME TABLE fnza_historico_log_fuera TO fnza_historico_log");
    // The two rows of rendition 15 and the one of rendition 7 are back as they were, and the new
    // cheque 888 is not stored.
    EXPECT_EQ(enRendicion(15, agno()), 2);
    EXPECT_EQ(enRendicion(7, agno()), 1);
    EXPECT_EQ(numero_("SELECT COUNT(*) FROM fnza_captura_cheques WHERE numero = '888'"), 0);
}

// Two workstations capturing one number at once: the second to take the rendition's lock finds the
// first's rows, and is asked before it replaces them.
TEST_F(CapturaChequesTest, TwoCapturesOfOneNumberAtOnce)
{
    auto otro = db.openAnother();
    // The files hold one and two cheques, so the number of rows stored tells which capture won.
    const QString rutas[] = {libro({ChequeRendicionPrueba{.numero = "111"}}),
                             libro({ChequeRendicionPrueba{.numero = "222"}, ChequeRendicionPrueba{.numero = "333"}})};
    platform::Connection* conexiones[] = {&cn, otro.get()};
    ResultadoCapturaCheques resultados[2];
    PreparacionCaptura preparadas[2];
    LecturaRendicion lecturas[2];
    // Both preparations finish before either save starts. Each therefore finds no rendition 20,
    // and the clash can come to light only while saving.
    for (int i = 0; i < 2; ++i) {
        lecturas[i] = LeeRendicionCheques(rutas[i]);
        preparadas[i] = PreparaCapturaCheques(lecturas[i], 20, *conexiones[i]);
        EXPECT_FALSE(preparadas[i].existe);
    }
    // Releases both threads at the same moment. Each works on its own connection and its own array
    // elements, so they share no other state, and the results are read after the joins.
    std::barrier juntos(2);
    const auto graba = [&](int i) {
        juntos.arrive_and_wait();
        resultados[i] = GrabaCapturaCheques(lecturas[i], preparadas[i], false, *conexiones[i]);
    };
    std::thread a(graba, 0), b(graba, 1);
    a.join();
    b.join();
    // Exactly one may succeed. Which one is left open, so the checks below work from the loser's
    // index: if that is 0, the winner stored two rows.
    ASSERT_NE(resultados[0].grabado, resultados[1].grabado);
    const int segundo = resultados[0].grabado ? 1 : 0;
    EXPECT_TRUE(resultados[segundo].preguntar);
    EXPECT_EQ(enRendicion(20, agno()), segundo == 0 ? 2 : 1);
    EXPECT_EQ(filas("fnza_historico_log"), 1);
    // Answered Yes, the second replaces the first's rows.
    ASSERT_TRUE(GrabaCapturaCheques(lecturas[segundo], preparadas[segundo], true, *conexiones[segundo]).grabado);
    EXPECT_EQ(enRendicion(20, agno()), segundo == 0 ? 1 : 2);
    EXPECT_EQ(filas("fnza_historico_log"), 2);
}

// The server's year decides the look-up, the overwrite and the new rows, whatever the workstation's
// clock says (here the session's clock is set back to New Year's Eve).
TEST_F(CapturaChequesTest, TheServersYearThroughout)
{
    // MySQL takes CURDATE() and NOW() from this session variable until it is set back to DEFAULT,
    // so the preparation and the save both see 2025.
    cn.execute("SET timestamp = UNIX_TIMESTAMP('2025-12-31 23:59:30')");
    capturada("99999999-9", "1", "A", 9, 2025);
    capturada("88888888-8", "1", "A", 9, 2024);
    const LecturaRendicion l = LeeRendicionCheques(libro({ChequeRendicionPrueba{}}));
    const PreparacionCaptura p = PreparaCapturaCheques(l, 9, cn);
    EXPECT_EQ(p.agno, 2025);
    EXPECT_TRUE(p.existe);
    ASSERT_TRUE(GrabaCapturaCheques(l, p, true, cn).grabado);
    // The real clock returns before the checks, which name their years outright and so do not
    // depend on it.
    cn.execute("SET timestamp = DEFAULT");
    EXPECT_EQ(enRendicion(9, 2025), 1);
    EXPECT_EQ(numero_("SELECT COUNT(*) FROM fnza_captura_cheques WHERE run_apo = '99999999-9'"), 0);
    EXPECT_EQ(enRendicion(9, 2024), 1);
    EXPECT_EQ(numero_("SELECT COUNT(*) FROM fnza_captura_cheques WHERE agno = 2025 AND run_apo = '12345671-1'"), 1);
}

// A capture sends the same statements for 10 cheques as for 200: none per row.
TEST_F(CapturaChequesTest, NoStatementPerRow)
{
    // Captures a rendition of that many cheques under number n and returns the statements sent.
    // Distinct cheque numbers keep the rows from being copies of each other, and the counter is
    // created after the workbook so that it covers the capture alone.
    const auto sentencias = [&](int cheques, int n) {
        std::vector<ChequeRendicionPrueba> v(static_cast<size_t>(cheques), ChequeRendicionPrueba{});
        for (int i = 0; i < cheques; ++i)
            v[size_t(i)].numero = QString::number(1000 + i);
        const QString ruta = libro(v);
        test::CuentaSentencias cuenta(&cn);
        EXPECT_TRUE(captura(ruta, n).grabado);
        return cuenta.cuantas();
    };
    sentencias(1, 1);  // the work table made once per connection
    // Unused rendition numbers make both runs take the same path, without a question or an
    // overwrite.
    EXPECT_EQ(sentencias(10, 2), sentencias(200, 3));
}

// The demo's renditions share a cheque marked for company 12 on both; its sample captures.
TEST_F(CapturaChequesTest, TheDemoRenditionsAndItsSample)
{
    // The company goes in before the demo data is loaded, whose marked cheques are expected to
    // show its name.
    cn.execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (12, 'FACTORING DOCE')");
    db.loadDemoData({"finanzas_captura_cheques", "finanzas_marca_captura_cheques"});
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(num_rendicion, ':', usuario_ingreso, ':', IFNULL(factoring, '-')) "
                    "ORDER BY num_rendicion, numero) FROM fnza_captura_cheques WHERE agno = YEAR(CURDATE())"),
              QStringLiteral("101:MARIA SOTO:FACTORING DOCE,101:MARIA SOTO:-,101:MARIA SOTO:-,"
                             "102:PEDRO ROJAS:FACTORING DOCE,102:PEDRO ROJAS:-"));
    EXPECT_EQ(numero_("SELECT COUNT(*) FROM fnza_historico_log WHERE accion LIKE 'Captura de cheques rendicion %'"), 2);
    // Number 103 is free, since the demo uses 101 and 102, so the sample is stored without a
    // question.
    const ResultadoCapturaCheques r =
        captura(test::sourceDir() + "/db/demo/archivos_rendicion/rendicion_cheques.xls", 103);
    ASSERT_TRUE(r.grabado);
    EXPECT_EQ(r.mensaje.text,
              QStringLiteral("Carga fue realizada con exito. Se han insertado 4 cheques, con un monto de 355595"));
}

}  // namespace
