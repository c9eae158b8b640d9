/*
 * Checks the import of a rendition workbook from a single cell up to the rows it leaves in the
 * database. The first tests call the reading rules directly, with no file or connection: amounts,
 * due dates and the row where the data ends. The later ones follow the two steps of an import:
 * LeeRendicionContable turns a file into a reading that is either refused with a message or holds
 * lines and a question, and GuardaRendicionContable stores that reading. Reading consults the
 * database but writes nothing, so a reading can be out of date by the time it is saved, and
 * several tests work in that gap. The fixture's stored cheques are chosen to collide with lines of
 * the workbooks, so its data and the expected counts must change together.
 */
#include "finance/cheques/importar_rendicion.h"

#include "finance/cheques/rendicion_libros.h"
#include "finance/finanzas_fixture.h"
#include "jornada/revision_libros.h"
#include "testkit/falla_sentencia.h"
#include "testkit/source_tree.h"

#include <QFile>
#include <QTemporaryDir>

#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;
using platform::SheetCell;

namespace {

SheetCell celdaRendicion(SheetCell::Kind kind, const QString& text)
{
    SheetCell c;
    c.kind = kind;
    c.text = text;
    return c;
}

// The cell's kind decides what a point means: in the text "45.000" it groups thousands and gives
// 45000, while in the number "45000.5" it is the decimal point and gives 45000 pesos with the
// exact value kept apart.
TEST(ImportarRendicionLectura, ColumnOAndTheOtherNumberColumns)
{
    using K = SheetCell::Kind;
    struct Caso {
        K kind;
        const char* texto;
        // The three flags are independent of pesos. 0.5 is positive although its pesos are 0, so
        // positivo cannot be worked out from pesos, and "abc" is neither empty nor whole though
        // its pesos are 0 as well.
        bool vacio, positivo, entero;
        qint64 pesos;
        const char* exacto;
    };
    const Caso casos[] = {
        {K::Text, "$45.000", false, true, true, 45000, "45000"},
        {K::Text, "45.000", false, true, true, 45000, "45000"},
        {K::Number, "45000", false, true, true, 45000, "45000"},
        {K::Number, "45000.5", false, true, false, 45000, "45000.5"},
        {K::Number, "4.5E4", false, true, true, 45000, "45000"},
        {K::Number, "0.5", false, true, false, 0, "0.5"},
        {K::Empty, "", true, false, false, 0, ""},
        {K::Text, "  ", true, false, false, 0, ""},
        {K::Text, "$0", false, false, true, 0, "0"},
        {K::Text, "45000,5", false, true, false, 45000, "45000"},  // leading digits; not whole
        {K::Text, "abc", false, false, false, 0, "0"},
        {K::Text, "-45000", false, false, false, 0, "0"},
    };
    for (const Caso& c : casos) {
        const NumeroRendicionContable n = LeeNumeroRendicionContable(celdaRendicion(c.kind, QString::fromUtf8(c.texto)));
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(n.vacio, c.vacio);
        EXPECT_EQ(n.positivo, c.positivo);
        EXPECT_EQ(n.entero, c.entero);
        EXPECT_EQ(n.pesos, c.pesos);
        EXPECT_EQ(n.exacto, QString::fromLatin1(c.exacto));
    }
    // Both amounts are about 1E20, beyond the 9.2E18 or so that a qint64 holds. The other fields
    // are not checked here, since pesos cannot represent the value.
    EXPECT_FALSE(LeeNumeroRendicionContable(celdaRendicion(K::Text, "99999999999999999999")).cabe);
    EXPECT_FALSE(LeeNumeroRendicionContable(celdaRendicion(K::Number, "1E20")).cabe);
}

// Being a cheque line and having a real date are separate questions. "31/02/2024" has the ten
// characters of a line but no date, which lets the import refuse the row by name, whereas
// "5/3/2024", with eight, is no cheque line at all and is skipped.
TEST(ImportarRendicionLectura, DueDatesByTheirPositions)
{
    struct Caso {
        const char* texto;
        bool linea;    // long enough for a cheque line
        QDate fecha;   // invalid: no real date
    };
    const Caso casos[] = {
        {"05/03/2024", true, {2024, 3, 5}},
        {"05-03-2024", true, {2024, 3, 5}},
        {"5/3/2024", false, {}},
        {"31/02/2024", true, {}},
        {"29/02/2024", true, {2024, 2, 29}},
        {"2024-03-05", true, {}},
        {"05/03/24 x", true, {}},
    };
    // A positive amount held fixed, so that the text of the due date alone decides each case.
    const NumeroRendicionContable monto = LeeNumeroRendicionContable(celdaRendicion(SheetCell::Kind::Number, "1000"));
    for (const Caso& c : casos) {
        const QString t = QString::fromLatin1(c.texto);
        EXPECT_EQ(EsLineaChequeRendicion(monto, t), c.linea) << c.texto;
        // A missing date becomes an invalid QDate, which equals the {} of the table; the expected
        // column therefore needs no optional.
        EXPECT_EQ(VencimientoRendicion(t).value_or(QDate()), c.fecha) << c.texto;
    }
    // A default cell carries no amount, so even a well-formed due date does not make the row a
    // cheque line.
    EXPECT_FALSE(EsLineaChequeRendicion(LeeNumeroRendicionContable({}), "05/03/2024"));
}

// The result may be an empty row, and an empty row does not by itself end the data. With 5, 6, 12
// and 13 filled, row 7 is empty, but row 12 falls among rows 8 to 12, so reading goes on and ends
// at 13.
TEST(ImportarRendicionLectura, TheEndOfData)
{
    struct Caso {
        std::vector<int> llenas;  // rows whose due date is filled
        int ultima;
    };
    const Caso casos[] = {
        {{}, 5},                       // row 5 always counts
        {{5, 6, 7}, 7},
        {{5, 6, 8}, 8},                // a gap that does not end the data
        {{5, 16}, 6},                  // 10 rows below row 6 keeps row 6, empty as it is
        {{5, 6, 7, 8, 40}, 8},         // a block of empty rows ends it, whatever lies further down
        {{5, 6, 12, 13}, 13},          // row 12 is one of the five after row 7
        {{5, 26}, 6},                  // so do 20 rows below; row 7's window is empty
    };
    for (const Caso& c : casos) {
        // The callback answers whether a row is empty, the opposite of what the table lists, so it
        // returns true when the row is not found in llenas.
        const int ultima = UltimaFilaRendicion([&](int fila) {
            return std::find(c.llenas.begin(), c.llenas.end(), fila) == c.llenas.end();
        });
        EXPECT_EQ(ultima, c.ultima) << ::testing::PrintToString(c.llenas);
    }
}

// The committed workbooks hold what their recipes write (the files' own bytes carry the moment they
// were made); KALMEO_GOLDEN_WRITE makes them again.
void rendicionComoSuReceta(const QString& guardado, const std::function<void(const QString&)>& receta)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("libro.xlsx");
    receta(ruta);
    // The comparison below still runs after a rewrite, so the new golden file is read back and
    // checked as well.
    if (qEnvironmentVariableIsSet("KALMEO_GOLDEN_WRITE")) {
        // QFile::copy does not overwrite an existing file, so the old golden has to go first.
        QFile::remove(guardado);
        ASSERT_TRUE(QFile::copy(ruta, guardado));
    }
    const auto hecho = platform::readSheet(ruta, QString());
    const auto dorado = platform::readSheet(guardado, QString());
    // A failed ASSERT leaves this helper but not the test that called it, so the remaining
    // workbooks are still compared.
    ASSERT_TRUE(hecho && dorado) << guardado.toStdString();
    ASSERT_EQ(hecho->lastRow(), dorado->lastRow()) << guardado.toStdString();
    // Rows start at 1 so that the heading rows are compared too. Columns 1 to 24 are A to X; a
    // recipe that writes further right needs a higher limit.
    for (int fila = 1; fila <= hecho->lastRow(); ++fila)
        for (int col = 1; col <= 24; ++col) {
            EXPECT_EQ(hecho->cell(fila, col).text, dorado->cell(fila, col).text) << guardado.toStdString() << fila;
            // Equal text is not enough: "45.000" is forty-five thousand as text and forty-five as
            // a number.
            EXPECT_EQ(hecho->cell(fila, col).kind, dorado->cell(fila, col).kind) << guardado.toStdString() << fila;
        }
}

TEST(ImportarRendicionLibros, TheGoldenWorkbooksAreTheirRecipes)
{
    for (const auto& [nombre, receta] : test::recetasRendicion())
        rendicionComoSuReceta(test::doradoRendicion(nombre), receta);
    rendicionComoSuReceta(test::sourceDir() + "/db/demo/archivos_rendicion/rendicion_contable_101.xlsx",
                          test::libroDemoRendicion);
}

// The demo campus: its sample workbook imports once, making two cheques; folio 100 is already held.
TEST(ImportarRendicionDemo, TheSampleWorkbookImportsOnce)
{
    test::TestDatabase db;
    db.loadDemoData();
    auto& cn = db.connection();
    const QString muestra = test::sourceDir() + "/db/demo/archivos_rendicion/rendicion_contable_101.xlsx";
    const LecturaRendicionContable l = LeeRendicionContable(muestra, cn);
    ASSERT_FALSE(l.rechazo) << l.rechazo->text.toStdString();
    EXPECT_EQ(l.lineas.size(), 3u);
    // The sum takes in all three lines, including the one the save will not turn into a new
    // cheque.
    EXPECT_EQ(l.suma.valor(), 425000);
    const auto r = GuardaRendicionContable(l, cn);
    EXPECT_EQ(r.creados, 2);
    EXPECT_EQ(r.omitidos, 1);
    // After the save the same file is refused while being read, before any question could be
    // asked.
    EXPECT_EQ(LeeRendicionContable(muestra, cn).rechazo->text, "La rendición con folio 101 ya fue ingresada");
    for (const auto& revision : {test::RevisaRendicionesUnaVez(cn), test::RevisaRendicionesConCheque(cn)}) {
        EXPECT_TRUE(revision.ok()) << revision.nombre.toStdString() << ": " << revision.fallas.join("; ").toStdString();
        // A check that found no rows to look at would also pass, so the count must be above zero
        // for the result to mean anything.
        EXPECT_GT(revision.revisadas, 0) << revision.nombre.toStdString();
    }
}

// Each test starts with two banks and three stored cheques, and with no rendition lines or log
// entries, which is why lines and log entries are compared with absolute counts and cheques mostly
// with a count taken beforehand.
class ImportarRendicionTest : public test::FinanzasTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts go through its connection.
        FinanzasTest::SetUp();
        cn.execute("INSERT INTO fnza_cod_banco (banco, descripcion) VALUES ('001', 'BANCO DE CHILE'), ('016', 'BCI')");
        // Each cheque sets a trap. Account 123 with number 45 and account 12 with number 345 both
        // join to 12345 for the same 1000 pesos, so a comparison of joined texts would take the
        // workbook's line for this cheque. The cheque 88 of account 777 already has the series
        // that imported cheques receive, and its holder and amount serve the test of conflicting
        // amounts.
        cn.execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                   "run_titular, nom_titular, monto_chq, estado_chq, cod_estado) VALUES "
                   "('1-9', '001', '123', 'A', '45', '2024-01-01', '1-9', 'X', 1000, 'cart', 1), "
                   "('1-9', '001', '555', 'B', '77', '2024-01-01', '1-9', 'X', 50000, 'cart', 1), "
                   "('1-9', '001', '777', 'SIN-SERIE', '88', '2024-01-01', '22222222-2', 'X', 20000, 'cart', 1)");
    }
    qint64 cheques() { return numero("SELECT COUNT(*) FROM fnza_cheques_recibidos"); }
    qint64 lineas() { return numero("SELECT COUNT(*) FROM fnza_rendicion_contables"); }
    qint64 bitacoras() { return numero("SELECT COUNT(*) FROM fnza_historico_log"); }

    // The result depends on what the database holds at the moment of the call: the same workbook
    // that reads well before a save is refused after it.
    LecturaRendicionContable lee(const QString& nombre) { return LeeRendicionContable(test::doradoRendicion(nombre), cn); }
};

TEST_F(ImportarRendicionTest, TheFolioAndTheHeaderAreChecked)
{
    struct Caso {
        const char* archivo;
        const char* mensaje;  // empty: read, folio 123
    };
    const Caso casos[] = {
        {"folio_cero.xlsx", "Error en formato de archivo, documento NO contiene folio"},
        {"folio_palabra.xlsx", "Error en formato de archivo, documento NO contiene folio"},
        {"vencimiento_mayusculas.xlsx", "Error en formato de archivo"},
        {"folio_numero.xlsx", ""},
        {"cheques.xlsx", ""},
    };
    for (const Caso& c : casos) {
        const LecturaRendicionContable l = lee(QString::fromLatin1(c.archivo));
        SCOPED_TRACE(c.archivo);
        // An empty message starts with the terminating zero, so this is false for the files that
        // must be read.
        if (*c.mensaje) {
            ASSERT_TRUE(l.rechazo);
            EXPECT_EQ(l.rechazo->text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(l.rechazo->icon, platform::Icon::Information);
        } else {
            EXPECT_FALSE(l.rechazo);
            EXPECT_EQ(l.folio, 123);
        }
    }
    QTemporaryDir carpeta;
    // The name ends in .xlsx but the content is a web page, so the refusal has to come from the
    // content.
    const QString html = carpeta.filePath("rendicion.xlsx");
    QFile f(html);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><table><tr><td>1</td></tr></table></body></html>");
    // Closing flushes the buffered bytes; without it the reader could find an incomplete file.
    f.close();
    const auto l = LeeRendicionContable(html, cn);
    ASSERT_TRUE(l.rechazo);
    EXPECT_TRUE(l.rechazo->text.contains("no es un libro de Excel")) << l.rechazo->text.toStdString();
    // Neither count can be negative, so a sum of 0 proves that both tables are empty.
    EXPECT_EQ(lineas() + bitacoras(), 0);
}

TEST_F(ImportarRendicionTest, TheLinesAreReadAndTheBadOnesRefuseTheFileNamingTheirRows)
{
    const LecturaRendicionContable l = lee("cheques.xlsx");
    ASSERT_FALSE(l.rechazo);
    EXPECT_EQ(l.lineas.size(), 6u);  // rows 5, 6, 9, 10, 11 and 13
    // The sum covers repeated rows too: the new cheques of 45000, 30000 and 1000 make the 76000 of
    // the question, and the repeats of 50000, 45000 and 20000 bring it to 191000.
    EXPECT_EQ(l.suma.valor(), 191000);
    EXPECT_EQ(l.ultimaFila, 13);
    EXPECT_FALSE(l.filaConDatosDebajo);
    // The question counts the cheques the save makes; the rows that repeat one are said apart.
    EXPECT_EQ(l.pregunta().text, "La cantidad de cheques ingresados es 3 y el monto de los cheques es 76000, ¿Desea "
                                 "guardar los datos?\n\nLas filas 10, 11, 13 repiten un cheque ya registrado o una fila "
                                 "anterior (cuenta, número y monto): se guardan en la rendición sin crear otro cheque.");
    EXPECT_EQ(l.pregunta().buttons, platform::Buttons::YesNo);

    // One message gathers the faults of all the bad rows, so the user can correct the workbook in
    // one pass. Cash may have up to two decimals, unlike a cheque's amount, which must be whole
    // pesos.
    const LecturaRendicionContable e = lee("errores.xlsx");
    ASSERT_TRUE(e.rechazo);
    const QString t = e.rechazo->text;
    EXPECT_TRUE(t.contains("Fila 5: el vencimiento \"31/02/2024\" no es una fecha")) << t.toStdString();
    EXPECT_TRUE(t.contains("Fila 6: el monto del cheque \"45000.5\" no es un monto en pesos enteros")) << t.toStdString();
    EXPECT_TRUE(t.contains("Fila 7: el código de banco \"999\" no existe")) << t.toStdString();
    EXPECT_TRUE(t.contains("Fila 8: el código de estado \"99\" no existe")) << t.toStdString();
    EXPECT_TRUE(t.contains("Fila 9: el efectivo \"1.005\" tiene más de dos decimales")) << t.toStdString();
    EXPECT_FALSE(t.contains("Fila 10")) << t.toStdString();

    const LecturaRendicionContable d = lee("fin_de_datos.xlsx");
    ASSERT_FALSE(d.rechazo);
    EXPECT_EQ(d.lineas.size(), 3u);
    EXPECT_EQ(d.ultimaFila, 8);
    // The first filled row below the stopping point. It is 0 when there is none, and otherwise the
    // question warns that those rows were not read.
    EXPECT_EQ(d.filaConDatosDebajo, 40);
    EXPECT_TRUE(d.pregunta().text.contains("se detuvo en la fila 8: las filas con datos desde la fila 40 no se leyeron"));
    EXPECT_EQ(lineas(), 0);
}

TEST_F(ImportarRendicionTest, TheImportStoresTheLinesAndCreatesTheCheques)
{
    const qint64 antes = cheques();
    const auto r = GuardaRendicionContable(lee("cheques.xlsx"), cn);
    ASSERT_TRUE(r.guardado);
    EXPECT_EQ(r.creados, 3);   // rows 5, 6 and "12"+"345"
    EXPECT_EQ(r.omitidos, 3);  // a stored cheque, a repeat of row 5, a stored key
    EXPECT_TRUE(r.mensaje.text.startsWith("Los datos fueron guardados satisfactoriamente"));
    EXPECT_TRUE(r.mensaje.text.contains("Cheques creados en cartera: 3")) << r.mensaje.text.toStdString();
    EXPECT_EQ(cheques(), antes + 3);
    // All six lines are stored, although three of them made no cheque.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_rendicion_contables WHERE folio_rendicion = 123"), 6);
    // The holder in the filter keeps out the fixture's own SIN-SERIE cheque, which belongs to
    // 22222222-2. Sorting by folio_chq shows the new cheques in order of creation, with the
    // workbook's due date turned into a database date.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', chq_serie, cta_cte, chq_numero, chq_fecha, monto_chq, "
                    "estado_chq, cod_estado, banco, run_titular) ORDER BY folio_chq SEPARATOR ' | ') "
                    "FROM fnza_cheques_recibidos WHERE chq_serie = 'SIN-SERIE' AND run_titular = '11111111-1'"),
              "SIN-SERIE 63001 1001 2024-03-05 45000 cart 1 001 11111111-1 | "
              "SIN-SERIE 63001 1002 2024-04-10 30000 cart 3 016 11111111-1 | "
              "SIN-SERIE 12 345 2024-03-05 1000 cart 1 001 11111111-1");
    // The line as the workbook gives it: a cash line left out, the texts and the NULLs kept.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', fecha, desde, monto, efectivo IS NULL, monto_dcto, nombre_titular, "
                    "vencimiento, estado, cod_estado IS NULL) FROM fnza_rendicion_contables "
                    "WHERE numero_cheque = '1001' LIMIT 1"),
              "04/03/2024|1001.00|45000.00|1|45000|=PÉREZ SOTO ANA|05/03/2024|VIGENTE|1");
    // There is no WHERE because the import must have written a single log entry; a second one
    // would make the query return more than one row.
    EXPECT_EQ(texto("SELECT CONCAT_WS('|', accion, folio_inicial, login_usuario) FROM fnza_historico_log"),
              "Importacion rendicion contable 123|123|CAJA1");

    const LecturaRendicionContable otra = lee("cheques.xlsx");
    ASSERT_TRUE(otra.rechazo);
    EXPECT_EQ(otra.rechazo->text, "La rendición con folio 123 ya fue ingresada");
}

// What cannot become the cheque the question counts refuses the file, naming its row: a second
// amount for one holder's account and number (in the file or in the register), an amount that is
// negative or words beside a due date, a holder's RUT that names nobody. Two holders may share an
// account and number: each gets its cheque.
TEST_F(ImportarRendicionTest, WhatCannotBeSavedRefusesTheFileNamingItsRow)
{
    QTemporaryDir carpeta;
    // Hides the fixture's method of the same name: this one writes a workbook from the given rows
    // and then reads it. The map must not be empty, since the file name comes from its first row
    // and its size; rows 5 and 6 give r502.xlsx. Cases with the same shape share a name, each
    // replacing the file before it.
    const auto lee = [&](const std::map<int, test::FilaRendicion>& filas) {
        const QString ruta = carpeta.filePath(QStringLiteral("r%1.xlsx").arg(filas.begin()->first * 100 + int(filas.size())));
        // Every case can use folio 900 because reading does not take the folio; the one save comes
        // at the end of the test.
        test::escribeLibroRendicion(ruta, 900, filas);
        return LeeRendicionContable(ruta, cn);
    };
    struct Caso {
        std::map<int, test::FilaRendicion> filas;
        const char* falla;
    };
    // The check digit of a RUT weighs the digits from the right by 2, 3, 4, 5, 6, 7, 2, 3. For
    // 11111111 that adds up to 32, which leaves 10 when divided by 11, and 11 - 10 = 1, so
    // "11111111-2" is refused. A negative amount must be caught both as a number and as text with
    // a thousands point.
    const Caso casos[] = {
        {{{5, test::lineaRendicion("6301", "900", 45000)}, {6, test::lineaRendicion("6301", "900", 80000)}},
         "Fila 6: la cuenta 6301 y el cheque nº 900 del titular 11111111-1 ya están en la fila 5 por $45000, y un "
         "cheque no tiene dos montos"},
        {{{7, test::lineaRendicion("777", "88", 21000, "05/03/2024", "001", {}, "22222222-2")}},
         "Fila 7: el cheque nº 88 de la cuenta 777 del titular 22222222-2 ya está registrado por $20000, y un cheque "
         "no tiene dos montos"},
        {{{5, test::lineaRendicion("6301", "901", -50000)}}, "Fila 5: el monto del cheque \"-50000\" es negativo"},
        {{{6, test::lineaRendicion("6301", "902", QStringLiteral("-50.000"))}},
         "Fila 6: el monto del cheque \"-50.000\" es negativo"},
        {{{8, test::lineaRendicion("6301", "903", QStringLiteral("cincuenta mil"))}},
         "Fila 8: el monto del cheque \"cincuenta mil\" no es un monto en pesos"},
        {{{5, test::lineaRendicion("6301", "904", 1000, "05/03/2024", "001", {}, "11111111-2")}},
         "Fila 5: el RUT del titular \"11111111-2\" tiene dígito verificador 2; el de 11111111 es 1"},
        {{{5, test::lineaRendicion("6301", "905", 1000, "05/03/2024", "001", {}, "")}},
         "Fila 5: el RUT del titular \"\" está vacío"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falla);
        const LecturaRendicionContable l = lee(c.filas);
        ASSERT_TRUE(l.rechazo);
        EXPECT_TRUE(l.rechazo->text.contains(QString::fromUtf8(c.falla))) << l.rechazo->text.toStdString();
        // A refused reading carries no lines, not even the good ones, so there is nothing in it to
        // save by mistake.
        EXPECT_TRUE(l.lineas.empty());
    }
    // A zero beside a due date, or an amount without one, is no cheque line: skipped as before.
    const LecturaRendicionContable ceros = lee({{5, test::lineaRendicion("6301", "906", 0)},
                                                {6, test::lineaRendicion("6301", "907", -1, "5/3/2024")}});
    // The negative amount in row 6 is not reported because "5/3/2024" is too short for a due date;
    // the refusal of negatives applies to rows that pass that length.
    ASSERT_FALSE(ceros.rechazo) << ceros.rechazo->text.toStdString();
    EXPECT_TRUE(ceros.lineas.empty());

    // Two holders of one account and number: two cheques, both counted.
    const LecturaRendicionContable dos =
        lee({{5, test::lineaRendicion("6301", "908", 45000)},
             {6, test::lineaRendicion("6301", "908", 80000, "05/03/2024", "001", {}, "22222222-2")}});
    // The first case of the table also gives one account and number two amounts and is refused;
    // here the holders differ, so both stand and add up to 125000.
    ASSERT_FALSE(dos.rechazo) << dos.rechazo->text.toStdString();
    EXPECT_EQ(dos.pregunta().text, "La cantidad de cheques ingresados es 2 y el monto de los cheques es 125000, ¿Desea "
                                   "guardar los datos?");
    const auto r = GuardaRendicionContable(dos, cn);
    EXPECT_EQ(r.creados, 2);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT_WS(' ', run_titular, monto_chq) ORDER BY folio_chq) FROM "
                    "fnza_cheques_recibidos WHERE chq_numero = '908'"),
              "11111111-1 45000,22222222-2 80000");
    // Two lines in total also shows that none of the readings before this save stored anything.
    EXPECT_EQ(lineas(), 2);
}

// The question was asked on what the register held at reading; a cheque another workstation
// registers before the save changes what the save would make, and nothing is stored.
TEST_F(ImportarRendicionTest, ACheckRegisteredMeanwhileRefusesTheSave)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("r.xlsx");
    test::escribeLibroRendicion(ruta, 901, {{5, test::lineaRendicion("6301", "910", 45000)},
                                            {6, test::lineaRendicion("6301", "911", 30000)}});
    const LecturaRendicionContable l = LeeRendicionContable(ruta, cn);
    ASSERT_FALSE(l.rechazo);
    EXPECT_TRUE(l.pregunta().text.startsWith("La cantidad de cheques ingresados es 2 y el monto de los cheques es 75000"));
    auto otra = db.openAnother();
    // This cheque has another series and another holder than the line in row 6, yet it counts as
    // the same one, because account, number and amount agree.
    otra->execute("INSERT INTO fnza_cheques_recibidos (run_apo, banco, cta_cte, chq_serie, chq_numero, chq_fecha, "
                  "run_titular, nom_titular, monto_chq, estado_chq, cod_estado) VALUES "
                  "('1-9', '001', '6301', 'C', '911', '2024-03-05', '1-9', 'X', 30000, 'cart', 1)");
    // Counted after the other workstation's insert, so the comparison below concerns the save
    // alone.
    const qint64 antes = cheques();
    const auto r = GuardaRendicionContable(l, cn);
    EXPECT_FALSE(r.guardado);
    EXPECT_TRUE(r.mensaje.text.contains("Fila 6: su cheque quedó registrado por otro equipo")) << r.mensaje.text.toStdString();
    // Row 5 had no conflict, but its cheque is not created either: the save is all or nothing.
    EXPECT_EQ(cheques(), antes);
    EXPECT_EQ(lineas() + bitacoras(), 0);
}

TEST_F(ImportarRendicionTest, TwoWorkstationsOnOneFolioStoreItOnce)
{
    auto otro = db.openAnother();
    // Both readings happen before either save, so neither can see the folio as taken. The refusal
    // must therefore come from the save itself.
    const LecturaRendicionContable a = lee("cheques.xlsx");
    const LecturaRendicionContable b = LeeRendicionContable(test::doradoRendicion("cheques.xlsx"), *otro);
    ASSERT_FALSE(a.rechazo);
    ASSERT_FALSE(b.rechazo);
    ResultadoImportacionRendicion ra, rb;
    // The second save needs its own connection and its own result, since it runs at the same time
    // as the one on this thread.
    std::thread t([&] { rb = GuardaRendicionContable(b, *otro); });
    ra = GuardaRendicionContable(a, cn);
    // rb is written by the other thread and may be read only after this join.
    t.join();
    // Exactly one save must win, whichever it is; two successes or two refusals both fail here.
    EXPECT_NE(ra.guardado, rb.guardado);
    const auto& perdio = ra.guardado ? rb : ra;
    EXPECT_EQ(perdio.mensaje.text, "La rendición con folio 123 ya fue ingresada");
    EXPECT_EQ(lineas(), 6);
    // The three cheques created once, plus the fixture's own SIN-SERIE cheque.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM fnza_cheques_recibidos WHERE chq_serie = 'SIN-SERIE'"), 4);
    EXPECT_EQ(bitacoras(), 1);
}

TEST_F(ImportarRendicionTest, AFailureAnywhereLeavesNothingAndTheFolioFree)
{
    const LecturaRendicionContable l = lee("cheques.xlsx");
    ASSERT_FALSE(l.rechazo);
    const qint64 antes = cheques();
    // Repeats the save with a failure placed at one statement after another. The same reading
    // serves every run, because the register is as it was at reading whenever a run starts.
    const int enviadas = test::enCadaSentencia(
        cn, [&] { GuardaRendicionContable(l, cn); },
        [&](int cual) {
            EXPECT_EQ(lineas(), 0) << cual;
            EXPECT_EQ(cheques(), antes) << cual;
            EXPECT_EQ(bitacoras(), 0) << cual;
        },
        [&] {
            // Removes what a completed save stores, which frees the folio again. The holder in the
            // second DELETE spares the fixture's cheque of 22222222-2, so the count of cheques
            // returns to antes.
            cn.execute("DELETE FROM fnza_rendicion_contables");
            cn.execute("DELETE FROM fnza_cheques_recibidos WHERE chq_serie = 'SIN-SERIE' AND run_titular = '11111111-1'");
            cn.execute("DELETE FROM fnza_historico_log");
        });
    // A floor on the number of statements, so the test cannot pass by having interrupted almost
    // nothing.
    EXPECT_GE(enviadas, 5);
    // The last run, failed nowhere, stored it.
    EXPECT_EQ(lineas(), 6);
    EXPECT_EQ(bitacoras(), 1);
}

TEST_F(ImportarRendicionTest, ARenditionWithoutChequeLinesKeepsNothing)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("sin_cheques.xlsx");
    // The row has a date, 5000 in cash and a due date, but no cheque amount, so the due date alone
    // must not make it a cheque line.
    test::FilaRendicion efectivo{{1, QStringLiteral("04/03/2024")}, {11, 5000}, {22, QStringLiteral("05/03/2024")}};
    test::escribeLibroRendicion(ruta, 500, {{5, efectivo}});
    const LecturaRendicionContable l = LeeRendicionContable(ruta, cn);
    ASSERT_FALSE(l.rechazo);
    EXPECT_EQ(l.pregunta().text, "La cantidad de cheques ingresados es 0 y el monto de los cheques es 0, ¿Desea "
                                 "guardar los datos?");
    const auto r = GuardaRendicionContable(l, cn);
    EXPECT_TRUE(r.mensaje.text.startsWith("Los datos fueron guardados satisfactoriamente"));
    // The save reports success but writes neither a line nor a log entry, so nothing in those two
    // tables carries folio 500.
    EXPECT_EQ(lineas() + bitacoras(), 0);
}

}  // namespace
