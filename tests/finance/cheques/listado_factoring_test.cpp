/*
 * Runs the listing, export and factoring pass for captured cheques against a test database and
 * checks what each leaves in the rows, the audit log and the workbooks. A test stores cheques,
 * lists them by intake date or by rendition number, and hands the listed cheques to
 * ListadoChequesFactoring, which marks them, logs them and writes a workbook.
 * ExportaChequesCapturados takes no cheques: it depends on the listing made earlier on the same
 * connection, so the connection passed matters as much as the order of calls. Workbooks go to a
 * temporary folder and are read back from disk.
 */
#include "finance/cheques/listado_factoring.h"

#include "finance/cheques/ui/cheques_ventanas.h"
#include "platform/workbook_reader.h"
#include "testkit/falla_sentencia.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"
#include "testkit/xlsx_lectura.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace kalmeo;
using namespace kalmeo::finance;

namespace {

// One captured cheque; a null holder is a QVariant().
struct CapturaLF {
    // The one member without a default, so each test names its cheques by number and overrides
    // only the fields its case turns on.
    QString numero;
    int rendicion = 15;
    int agno = 2024;
    QString fecIngreso = QStringLiteral("05-03-2024");
    // A QVariant rather than a QString so that a test can store SQL NULL here. The holder's RUN is
    // part of what the mark needs, and a null one leaves the cheque unmarked.
    QVariant runTit = QStringLiteral("9876543-2");
    // The zeros in front matter: the account has to come back as the text 00123, not as the number
    // 123.
    QString ctaCte = QStringLiteral("00123");
    QString usuario = QStringLiteral("CAJA1");
    QString nomTit = QStringLiteral("PEDRO TITULAR");
};

// Stores one row with the fields that no test varies written as literals. The factoring column is
// not in the insert, so a new row starts with a NULL mark, which later checks read as "not
// marked".
void capturaLF(platform::Connection& cn, const CapturaLF& c)
{
    cn.execute("INSERT INTO fnza_captura_cheques (run_apo, apoderado, run_tit, nom_tit, tel_tit, banco, cta_cte, serie, "
               "  numero, fecha, monto, verificacion, banco_plaza, fec_venc, fec_ingreso, usuario_ingreso, num_rendicion, "
               "  fecha_rendicion, agno, rendicion) "
               "VALUES ('10987654-2', 'PATRICIA ROJAS', ?, ?, '2222222', 'BANCO ESTADO', ?, 'A', ?, '01-04-2024', "
               "  '150.000', 'V1', 'SANTIAGO', '30-04-2024', ?, ?, ?, '05-03-2024', ?, 'Rendicion marzo')",
               {c.runTit, c.nomTit, c.ctaCte, c.numero, c.fecIngreso, c.usuario, c.rendicion, c.agno});
}

// Gives the cheque numbers in text order, so comparisons do not depend on the order of the
// listing. Expected lists must be written in text order as well.
QStringList numerosLF(const ListadoCapturados& l)
{
    QStringList n;
    for (const ChequeListado& c : l.cheques)
        n << c.texto(ColListado::NumeroCheque);
    n.sort();
    return n;
}

// Each test gets its own fixture object, and with it new db, sesion and carpeta members. The
// constructor body runs once those members exist, so the company can be inserted there.
class ListadoCapturadosFactoring : public ::testing::Test {
protected:
    ListadoCapturadosFactoring() { db.connection().execute("INSERT INTO fnza_factoring (cod_fac, factoring) VALUES (1, 'FACTOR SUR')"); }

    // The "numero" column of each exported row, in order.
    QStringList exportados(platform::Connection& cn)
    {
        // The counter gives each export a new name (e1.xlsx, e2.xlsx), so a read cannot pick up
        // the workbook of an earlier export in the same test.
        const QString ruta = carpeta.filePath(QStringLiteral("e%1.xlsx").arg(++n_));
        ExportaChequesCapturados(ruta, {}, cn);
        const auto hoja = platform::readSheet(ruta, QStringLiteral("Sheet1"));
        EXPECT_TRUE(hoja.has_value());
        EXPECT_EQ(hoja->cell(1, 9).text, "NUMERO");
        QStringList n;
        // Row 1 holds the headings, so data starts at row 2. A workbook with headings alone gives
        // an empty list.
        for (int f = 2; f <= hoja->lastRow(); ++f)
            n << hoja->cell(f, 9).text;
        return n;
    }
    // Joins the marks of the rows that have this number, ordered by year and then rendition.
    // GROUP_CONCAT skips NULL, so an unmarked row is turned into the word NULL to keep its place:
    // two rows, one marked, read "FACTOR SUR,NULL". For a stored cheque, an empty result means the
    // mark was written as empty text.
    QString marca(const QString& numero)
    {
        return db.connection()
            .scalar("SELECT COALESCE(GROUP_CONCAT(COALESCE(factoring, 'NULL') ORDER BY agno, num_rendicion), '') "
                    "FROM fnza_captura_cheques WHERE numero = ?",
                    {numero})
            .toString();
    }
    // Counts the per-cheque rows and the summary row of a rendition pass together, since both
    // carry the same accion. Two cheques passed by rendition with a company give 3.
    qint64 auditorias()
    {
        return db.connection().scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion = 'Impresion a Factoring'").toLongLong();
    }
    QString ruta(const char* nombre) { return carpeta.filePath(QString::fromLatin1(nombre)); }

    // Must stay declared before sesion, which is built from it; members are built in this order
    // and destroyed in reverse.
    test::TestDatabase db;
    test::SesionCheques sesion{db};
    QTemporaryDir carpeta;

private:
    int n_ = 0;
};

// The intake date is read by its character positions, whatever layout it was stored in; the user
// is compared as exact text.
TEST_F(ListadoCapturadosFactoring, LasClavesDeFechaDeIngreso)
{
    auto& cn = db.connection();
    // Slashes make no difference, because only the digits' positions count: year from characters 7
    // to 10, month from 4 and 5, day from 1 and 2, giving 20240305. The same cuts on the next row
    // give "3-05", "4-" and "20", which sorts after 20240331 as text.
    capturaLF(cn, {.numero = "1", .fecIngreso = "05/03/2024"});
    capturaLF(cn, {.numero = "2", .fecIngreso = "2024-03-05"});  // key "3-054-20": outside March
    capturaLF(cn, {.numero = "3", .fecIngreso = "31-03-2024"});
    capturaLF(cn, {.numero = "4", .fecIngreso = "01-04-2024"});
    capturaLF(cn, {.numero = "5", .fecIngreso = "29-02-2024"});
    // This row and the next differ from CAJA1 only in case and in a trailing space, which a
    // collation that ignores case and pads spaces would treat as equal. The search for CAJA1 must
    // return cheque 1 alone.
    capturaLF(cn, {.numero = "6", .fecIngreso = "05-03-2024", .usuario = "caja1"});
    capturaLF(cn, {.numero = "7", .fecIngreso = "05-03-2024", .usuario = "CAJA1 "});
    struct Caso {
        QDate desde, hasta;
        const char* encargado;
        QStringList numeros;
    };
    const QDate m1(2024, 3, 1), m5(2024, 3, 5), m31(2024, 3, 31);
    // Both ends of the range are included, and an empty user means no filter by user. A range
    // given backwards finds nothing; its ends are not swapped.
    const Caso casos[] = {
        {m1, m31, "", {"1", "3", "6", "7"}},
        {m5, m5, "", {"1", "6", "7"}},
        {m5, m5, "CAJA1", {"1"}},
        {QDate(2024, 2, 29), QDate(2024, 2, 29), "", {"5"}},
        {m31, m1, "", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(numerosLF(ListaChequesPorFecha(c.desde, c.hasta, c.encargado, "FACTOR SUR", cn)), c.numeros)
            << c.desde.toString(Qt::ISODate).toStdString() << " " << c.hasta.toString(Qt::ISODate).toStdString() << " '"
            << c.encargado << "'";

    const ListadoCapturados l = ListaChequesPorFecha(m5, m5, "CAJA1", "FACTOR SUR", cn);
    const QStringList titulos = {"Rut Deudor", "Nombre Deudor", "BANCO", "# Cheque", "VERIFICACION", "Banco y Plaza",
                                 "Cuenta Cte.", "Vencimiento", "Monto Docto.", "FACTORING"};
    for (int col = 0; col < kColumnasListado; ++col)
        EXPECT_EQ(l.grilla.columnName(col), titulos[col]);
    EXPECT_EQ(l.cheques.at(0).texto(ColListado::MontoDocto), "$ 150.000");
    // The company shown is the one passed to the listing, not the stored mark, which is still NULL
    // for this row.
    EXPECT_EQ(l.cheques.at(0).texto(ColListado::Factoring), "FACTOR SUR");
    EXPECT_EQ(LimiteFechaIngreso(m5), "20240305");
}

// Rendition numbers of every year; the boxes read by their leading number.
TEST_F(ListadoCapturadosFactoring, LasRendicionesDeTodosLosAnnos)
{
    auto& cn = db.connection();
    // Cheques 10 and 11 share rendition 15 in different years. The search takes no year, so 15 to
    // 15 must return both.
    capturaLF(cn, {.numero = "10", .rendicion = 15, .agno = 2023});
    capturaLF(cn, {.numero = "11", .rendicion = 15, .agno = 2024});
    capturaLF(cn, {.numero = "12", .rendicion = 16});
    capturaLF(cn, {.numero = "13", .rendicion = 14, .usuario = "OTRO"});
    EXPECT_EQ(numerosLF(ListaChequesPorRendicion(15, 15, "", "", cn)), QStringList({"10", "11"}));
    EXPECT_EQ(numerosLF(ListaChequesPorRendicion(14, 16, "", "", cn)), QStringList({"10", "11", "12", "13"}));
    EXPECT_EQ(numerosLF(ListaChequesPorRendicion(14, 16, "OTRO", "", cn)), QStringList({"13"}));
    EXPECT_TRUE(ListaChequesPorRendicion(16, 14, "", "", cn).cheques.empty());

    // Spaces are dropped, then the number is read up to the first character that does not fit:
    // "15abc" gives 15. Text that does not start with a number gives 0, and sign and fraction are
    // kept, hence the double.
    const std::pair<const char*, double> lecturas[] = {{"15", 15}, {" 1 5", 15}, {"15abc", 15}, {"0", 0}, {"", 0},
                                                       {"a15", 0}, {"-3", -3},   {"1.5", 1.5},  {"$15", 0}};
    for (const auto& [texto, numero] : lecturas)
        EXPECT_EQ(NumeroRendicionListado(texto), numero) << texto;
}

// Each workstation exports its own last listing that found cheques; one that finds none keeps it;
// before any listing, the headings alone.
TEST_F(ListadoCapturadosFactoring, CadaEstacionExportaLoSuyo)
{
    auto& cn = db.connection();
    capturaLF(cn, {.numero = "20", .rendicion = 15});
    capturaLF(cn, {.numero = "21", .rendicion = 15});
    capturaLF(cn, {.numero = "30", .rendicion = 16});
    // Further connections to the same database, standing for other workstations. The third one
    // never lists, so its exports must stay empty whatever the other two do.
    auto otra = db.openAnother();
    auto tercera = db.openAnother();
    EXPECT_EQ(exportados(*tercera), QStringList());

    ASSERT_EQ(ListaChequesPorRendicion(15, 15, "", "", cn).cheques.size(), 2u);
    ASSERT_EQ(ListaChequesPorRendicion(16, 16, "", "", *otra).cheques.size(), 1u);
    EXPECT_EQ(exportados(cn), QStringList({"20", "21"}));
    EXPECT_EQ(exportados(*otra), QStringList({"30"}));

    EXPECT_TRUE(ListaChequesPorRendicion(99, 99, "", "", cn).cheques.empty());
    EXPECT_EQ(exportados(cn), QStringList({"20", "21"})) << "a listing that found nothing keeps the earlier one";
    EXPECT_EQ(exportados(*tercera), QStringList());
}

// The session ends under the window after a listing (a server restart, a timeout): the export
// does not write the listing's headings alone as if it were the listing; before any listing it
// still writes them.
TEST_F(ListadoCapturadosFactoring, UnaSesionPerdidaNoExportaUnListadoVacio)
{
    auto& cn = db.connection();
    capturaLF(cn, {.numero = "20", .rendicion = 15});
    // Ends the server session under cn while the Connection object stays in use. Whatever the old
    // session held is gone afterwards, and the calls that follow run on a new one.
    const auto termina = [&] {
        const QString id = cn.scalar("SELECT CONNECTION_ID()").toString();
        // The KILL comes from a connection of its own, so cn learns of the loss only at its next
        // statement.
        platform::Connection verdugo;
        verdugo.open(test::mariadbConnectionString(test::setupServer(), db.name()));
        verdugo.execute("KILL " + id);
        // A read that needs nothing of the lost session goes to a new one.
        cn.scalar("SELECT 1");
        // Shows that cn really is on another session; without this the export could still be
        // reading the old one. A failed ASSERT here returns from the lambda, not from the test.
        ASSERT_NE(cn.scalar("SELECT CONNECTION_ID()").toString(), id);
    };
    ASSERT_EQ(ListaChequesPorRendicion(15, 15, "", "", cn).cheques.size(), 1u);
    termina();
    const QString planilla = ruta("perdida.xlsx");
    // The last argument says whether the window had already made a listing. With true, a session
    // without one means the listing was lost: the result is nullopt and no file is written.
    EXPECT_EQ(ExportaChequesCapturados(planilla, {}, cn, true), std::nullopt);
    EXPECT_FALSE(QFile::exists(planilla));

    termina();
    // The same lost session, but with no earlier listing to lose: the result is 0 instead of
    // nullopt. The first export left no file at this path, so the one found now comes from this
    // call.
    EXPECT_EQ(ExportaChequesCapturados(planilla, {}, cn, false), std::optional<qint64>(0));
    EXPECT_TRUE(QFile::exists(planilla));
}

// The route by the option at the press: the company, the marks and the audit rows.
TEST_F(ListadoCapturadosFactoring, LasRutasDelListado)
{
    auto& cn = db.connection();
    capturaLF(cn, {.numero = "100"});
    capturaLF(cn, {.numero = "101"});
    struct Caso {
        RutaFactoring ruta;
        const char* empresa;
        const char* marca;
        int porCheque, resumen;
        const char* columnaK;
    };
    // A company is marked, logged per cheque and written in column K. Without one, or with
    // Ninguna, the mark becomes empty text, no per-cheque row is logged and K keeps the listing's
    // own LISTADA. The Rendicion route adds its summary row in both cases.
    const Caso casos[] = {
        {RutaFactoring::Fecha, "FACTOR SUR", "FACTOR SUR", 2, 0, "FACTOR SUR"},
        {RutaFactoring::Fecha, "", "", 0, 0, "LISTADA"},
        {RutaFactoring::Rendicion, "FACTOR SUR", "FACTOR SUR", 2, 1, "FACTOR SUR"},
        {RutaFactoring::Rendicion, "", "", 0, 1, "LISTADA"},
        {RutaFactoring::Ninguna, "FACTOR SUR", "", 0, 0, "LISTADA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.ruta));
        SCOPED_TRACE(c.empresa);
        // The old mark shows that a pass without a company overwrites it with empty text and does
        // not merely leave the row alone. Clearing the log makes the counts below belong to this
        // case only.
        cn.execute("UPDATE fnza_captura_cheques SET factoring = 'VIEJA'");
        cn.execute("DELETE FROM fnza_historico_log");
        const ListadoCapturados l = ListaChequesPorRendicion(15, 15, "", "LISTADA", cn);
        const QString libro = ruta("rutas.xlsx");
        const ResultadoListadoFactoring r = ListadoChequesFactoring(l.cheques, {c.ruta, c.empresa, "15", "15"}, libro, {}, cn);
        EXPECT_EQ(r.marcados, 2);
        EXPECT_TRUE(r.mensaje().isEmpty());
        EXPECT_EQ(marca("100"), c.marca);
        EXPECT_EQ(marca("101"), c.marca);
        // Per-cheque details begin "al factoring" and the summary "a factoring", so this pattern
        // does not count the summary row.
        EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion_detalle LIKE 'Se han impreso al factoring %'")
                      .toInt(),
                  c.porCheque);
        EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion_detalle = "
                            "'Se han impreso a factoring las rendiciones desde la 15 a la 15' "
                            "AND ci_alu = '11111111-1' AND run_apo = '11111111-1'")
                      .toInt(),
                  c.resumen);
        const auto hoja = platform::readSheet(libro, QStringLiteral("Sheet1"));
        ASSERT_TRUE(hoja.has_value());
        // The headings and the two listed cheques.
        EXPECT_EQ(hoja->lastRow(), 3);
        EXPECT_EQ(hoja->cell(2, 11).text, c.columnaK);
        EXPECT_EQ(hoja->cell(3, 11).text, c.columnaK);
    }
    cn.execute("DELETE FROM fnza_historico_log");
    ListadoChequesFactoring(ListaChequesPorFecha(QDate(2024, 3, 5), QDate(2024, 3, 5), "", "", cn).cheques,
                            {RutaFactoring::Fecha, "FACTOR SUR"}, ruta("uno.xlsx"), {}, cn);
    // The pass logs cheques 100 and 101; ordering by the detail text makes 100 the row read. Its
    // two RUN columns hold the cheque's holder, unlike the summary row checked above.
    EXPECT_EQ(cn.scalar("SELECT CONCAT_WS('|', ci_alu, run_apo, accion, accion_detalle, folio_inicial, folio_final) "
                        "FROM fnza_historico_log ORDER BY accion_detalle LIMIT 1")
                  .toString(),
              "9876543-2|9876543-2|Impresion a Factoring|Se han impreso al factoring FACTOR SUR el cheque numero 100, "
              "con Cta Cte 00123, con Banco BANCO ESTADO y fecha vencimiento 30-04-2024.|0|0");
}

// One cheque captured in two renditions (its number once with zeros in front) is marked in both
// from one listed; a number that is no number neither fails the mark nor matches by its digits;
// a cheque listed with an empty key is left unmarked and named.
TEST_F(ListadoCapturadosFactoring, LasClavesDeLaMarca)
{
    auto& cn = db.connection();
    // The rows are near matches of one another: 00123 and 123 share holder, bank and account and
    // count as one cheque; 123A differs in its number, the later 123 in its account, and 555 has
    // no holder.
    capturaLF(cn, {.numero = "00123", .rendicion = 15});
    capturaLF(cn, {.numero = "123", .rendicion = 16, .agno = 2023});
    capturaLF(cn, {.numero = "123A", .rendicion = 17});
    capturaLF(cn, {.numero = "123", .rendicion = 17, .ctaCte = "99999"});
    capturaLF(cn, {.numero = "555", .rendicion = 18, .runTit = QVariant()});
    // In strict mode MariaDB turns a bad text-to-number conversion inside an UPDATE into an error
    // instead of a warning. Comparing 123A as a number would therefore make the pass fail here.
    cn.execute("SET SESSION sql_mode = CONCAT(@@sql_mode, ',STRICT_ALL_TABLES')");

    ResultadoListadoFactoring r = ListadoChequesFactoring(ListaChequesPorRendicion(15, 15, "", "", cn).cheques,
                                                          {RutaFactoring::Rendicion, "FACTOR SUR", "15", "15"},
                                                          ruta("a.xlsx"), {}, cn);
    // Counts listed cheques, not rows: one cheque was listed, yet two rows received the mark.
    EXPECT_EQ(r.marcados, 1);
    EXPECT_EQ(marca("00123"), "FACTOR SUR");
    EXPECT_EQ(marca("123"), "FACTOR SUR,NULL") << "the 2023 rendition marked; another account not";
    EXPECT_EQ(marca("123A"), "NULL");

    r = ListadoChequesFactoring(ListaChequesPorRendicion(17, 18, "", "", cn).cheques,
                                {RutaFactoring::Rendicion, "OTRA", "17", "18"}, ruta("b.xlsx"), {}, cn);
    // Three cheques are listed: 123A and the 123 of account 99999 are marked, and 555 is not.
    // Cheque 00123 keeps its earlier company, so neither of those two reached it.
    EXPECT_EQ(r.marcados, 2);
    EXPECT_EQ(marca("123A"), "OTRA") << "a number that is no number is matched as its text";
    EXPECT_EQ(marca("00123"), "FACTOR SUR");
    EXPECT_EQ(marca("555"), "NULL");
    EXPECT_EQ(r.sinClave, QStringList({"cheque 555 de la cuenta 00123 del banco BANCO ESTADO (rendición 18 de 2024)"}));
    EXPECT_TRUE(r.mensaje().contains(r.sinClave.front()));
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_historico_log WHERE accion_detalle LIKE '%cheque numero 555%'").toInt(), 0);
    const auto hoja = platform::readSheet(ruta("b.xlsx"), QStringLiteral("Sheet1"));
    ASSERT_TRUE(hoja.has_value());
    // Headings plus three cheques: the one left unmarked for its empty key is still written to the
    // workbook.
    ASSERT_EQ(hoja->lastRow(), 4);
    // Finds the row of cheque 555 by its number in column 5, so the test does not rely on the
    // order of the rows. The check that follows confirms the row when the search falls through to
    // 4.
    const int filaNula = hoja->cell(2, 5).text == "555" ? 2 : hoja->cell(3, 5).text == "555" ? 3 : 4;
    EXPECT_EQ(hoja->cell(filaNula, 5).text, "555");
    EXPECT_TRUE(hoja->cell(filaNula, 2).isEmpty()) << "a \"Null\" of the grid is written empty";
}

// Nothing listed: nothing marked or logged, no workbook.
TEST_F(ListadoCapturadosFactoring, SinChequesListadosNadaCambia)
{
    // Even the Rendicion route, which otherwise writes a summary row with or without a company,
    // logs nothing for an empty list.
    const ResultadoListadoFactoring r =
        ListadoChequesFactoring({}, {RutaFactoring::Rendicion, "FACTOR SUR", "1", "1"}, ruta("nada.xlsx"), {}, db.connection());
    EXPECT_TRUE(r.sinCheques);
    EXPECT_EQ(auditorias(), 0);
    EXPECT_FALSE(QFile::exists(ruta("nada.xlsx")));
}

// A failure at any statement of the pass leaves no mark and no audit row, and no workbook.
TEST_F(ListadoCapturadosFactoring, UnaFallaEnLaPasadaNoMarcaNada)
{
    auto& cn = db.connection();
    capturaLF(cn, {.numero = "100"});
    capturaLF(cn, {.numero = "101"});
    // Not in the listing of rendition 15, but the same cheque as the listed 101, so a complete
    // pass marks it too. That is why 3 rows end up marked from 2 listed cheques.
    capturaLF(cn, {.numero = "101", .rendicion = 16});
    // Listed once, outside the action under test, so only the statements of the pass itself are
    // made to fail.
    const std::vector<ChequeListado> listados = ListaChequesPorRendicion(15, 15, "", "", cn).cheques;
    const int sentencias = test::enCadaSentencia(
        cn,
        [&] {
            ListadoChequesFactoring(listados, {RutaFactoring::Rendicion, "FACTOR SUR", "15", "15"}, ruta("f.xlsx"), {}, cn);
        },
        [&](int cual) {
            SCOPED_TRACE(cual);
            EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_captura_cheques WHERE factoring IS NOT NULL").toInt(), 0);
            EXPECT_EQ(auditorias(), 0);
            EXPECT_FALSE(QFile::exists(ruta("f.xlsx")));
        });
    // The lower bound guards against a run in which hardly any statement was tried. The counts
    // after it describe a pass that completed: 3 marked rows, and 3 audit rows made of 2 cheques
    // and the summary.
    EXPECT_GE(sentencias, 5);
    EXPECT_EQ(cn.scalar("SELECT COUNT(*) FROM fnza_captura_cheques WHERE factoring = 'FACTOR SUR'").toInt(), 3);
    EXPECT_EQ(auditorias(), 3);
}

// Another workstation recaptures a listed rendition (its rows deleted and stored again) between the
// listing and the press: those cheques are skipped and named, the others marked.
TEST_F(ListadoCapturadosFactoring, UnaRendicionCapturadaDeNuevoSeOmite)
{
    auto& cn = db.connection();
    capturaLF(cn, {.numero = "200", .rendicion = 15});
    capturaLF(cn, {.numero = "201", .rendicion = 15});
    capturaLF(cn, {.numero = "300", .rendicion = 16});
    const std::vector<ChequeListado> listados = ListaChequesPorRendicion(15, 16, "", "", cn).cheques;
    ASSERT_EQ(listados.size(), 3u);

    auto otra = db.openAnother();
    {
        platform::Transaction tx(*otra);
        otra->execute("DELETE FROM fnza_captura_cheques WHERE num_rendicion = 15");
        // The new rows hold the same values as the deleted ones. Comparing the visible fields
        // would find no change, so the pass has to tell a stored-again row from the listed one by
        // something else.
        capturaLF(*otra, {.numero = "200", .rendicion = 15});
        capturaLF(*otra, {.numero = "201", .rendicion = 15});
        tx.commit();
    }
    const ResultadoListadoFactoring r = ListadoChequesFactoring(
        listados, {RutaFactoring::Rendicion, "FACTOR SUR", "15", "16"}, ruta("r.xlsx"), {}, cn);
    // Only cheque 300 is still the row that was listed. The pass goes on without the other two
    // instead of failing as a whole.
    EXPECT_EQ(r.marcados, 1);
    EXPECT_EQ(r.omitidos, QStringList({"cheque 200 de la cuenta 00123 del banco BANCO ESTADO (rendición 15 de 2024)",
                                       "cheque 201 de la cuenta 00123 del banco BANCO ESTADO (rendición 15 de 2024)"}));
    EXPECT_TRUE(r.mensaje().contains("se capturó de nuevo"));
    EXPECT_EQ(marca("200"), "NULL");
    EXPECT_EQ(marca("300"), "FACTOR SUR");
    EXPECT_EQ(auditorias(), 2) << "the summary row and the one cheque marked";
    const auto hoja = platform::readSheet(ruta("r.xlsx"), QStringLiteral("Sheet1"));
    ASSERT_TRUE(hoja.has_value());
    // Skipped cheques are left out of the workbook, unlike those with an empty key, which are
    // written.
    EXPECT_EQ(hoja->lastRow(), 2);
    EXPECT_EQ(hoja->cell(2, 5).text, "300");
    EXPECT_EQ(hoja->cell(2, 1).text, "3") << "the cheque keeps its number of the listing";
}

// A recapture still open when the press starts: the press waits for its locks and then reads the
// rows as the recapture committed them, never as the listing saw them.
TEST_F(ListadoCapturadosFactoring, LaPasadaEsperaUnaCapturaEnCurso)
{
    auto& cn = db.connection();
    capturaLF(cn, {.numero = "200", .rendicion = 15});
    capturaLF(cn, {.numero = "300", .rendicion = 16});
    const std::vector<ChequeListado> listados = ListaChequesPorRendicion(15, 16, "", "", cn).cheques;

    auto otra = db.openAnother();
    // Declared after otra, so it is destroyed before the connection it works on. The DELETE below
    // runs before the thread starts, which means its locks are already held when the pass begins.
    auto tx = std::make_unique<platform::Transaction>(*otra);
    otra->execute("DELETE FROM fnza_captura_cheques WHERE num_rendicion = 15");
    capturaLF(*otra, {.numero = "200", .rendicion = 15});
    ResultadoListadoFactoring r;
    // The thread is the only user of cn until the join, while the main thread works on otra. The
    // result r is read only after the join, so it needs no lock.
    std::thread pasada([&] {
        r = ListadoChequesFactoring(listados, {RutaFactoring::Fecha, "FACTOR SUR"}, ruta("w.xlsx"), {}, cn);
    });
    // Gives the pass time to reach the locked rows while the recapture is still uncommitted.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    tx->commit();
    pasada.join();
    // Cheque 300 is marked; 200 is skipped because the pass saw the row stored again, not the one
    // that was listed.
    EXPECT_EQ(r.marcados, 1);
    EXPECT_EQ(r.omitidos.size(), 1);
    EXPECT_EQ(marca("200"), "NULL");
    EXPECT_EQ(marca("300"), "FACTOR SUR");
}

// Both workbooks as the spreadsheet reads them: headings in bold 12, the widths, the text column G,
// and a name beginning with "=" as text.
TEST_F(ListadoCapturadosFactoring, LosLibrosLeidosDeVuelta)
{
    auto& cn = db.connection();
    capturaLF(cn, {.numero = "100", .nomTit = "=1+1"});
    const ListadoCapturados l = ListaChequesPorRendicion(15, 15, "", "", cn);

    const QString planilla = ruta("capturados.xlsx");
    ExportaChequesCapturados(planilla, {}, cn);
    const auto hojaP = platform::readSheet(planilla, QStringLiteral("Sheet1"));
    ASSERT_TRUE(hojaP.has_value());
    const QStringList titulosP = {"RUN_APO", "APODERADO", "RUT", "TITULAR", "TELEFONO", "BANCO", "CTA_CTE",
                                  "SERIE", "NUMERO", "FECHA", "MONTO", "VERIFICACION", "BANCO PLAZA",
                                  "FECHA VENC.", "FECHA INGRESO", "USUARIO_INGRESO", "N° RENDICION",
                                  "FECHA RENDICION", "AÑO", "RENDICION"};
    for (int col = 1; col <= 20; ++col)
        EXPECT_EQ(hojaP->cell(1, col).text, titulosP[col - 1]) << col;
    EXPECT_TRUE(hojaP->cell(1, 21).isEmpty()) << "the mark is not exported";
    EXPECT_EQ(hojaP->cell(2, 4).text, "=1+1");
    // The account keeps its zeros because column G has the text format "@"; as a number it would
    // read 123.
    EXPECT_EQ(hojaP->cell(2, 7).text, "00123");
    EXPECT_EQ(hojaP->cell(2, 17).kind, platform::SheetCell::Kind::Number);
    EXPECT_EQ(hojaP->cell(2, 19).text, "2024");
    // Cells are keyed by row and then column, both from 1. This reader also gives font, format and
    // whether the cell is a formula, which the checks on cell text alone cannot show.
    const auto celdasP = test::LeeHojaXlsx(planilla);
    EXPECT_TRUE(celdasP.at({1, 1}).negrita);
    EXPECT_EQ(celdasP.at({1, 1}).tamano, 12);
    EXPECT_FALSE(celdasP.at({2, 4}).formula);
    EXPECT_EQ(test::LeeColumnasXlsx(planilla)[7].formato, "@");

    const QString listado = ruta("listado.xlsx");
    ListadoChequesFactoring(l.cheques, {RutaFactoring::Rendicion, "FACTOR SUR", "15", "15"}, listado, {}, cn);
    const auto hojaL = platform::readSheet(listado, QStringLiteral("Sheet1"));
    ASSERT_TRUE(hojaL.has_value());
    const QStringList titulosL = {"Nº", "RUT DEUDOR", "NOMBRE DEUDOR", "BANCO", "# CHEQUE", "VERIFICACION",
                                  "BANCO Y PLAZA", "CUENTA CTE.", "VENCIMIENTO", "MONTO DOCTO.", "FACTORING"};
    for (int col = 1; col <= 11; ++col)
        EXPECT_EQ(hojaL->cell(1, col).text, titulosL[col - 1]) << col;
    EXPECT_EQ(hojaL->cell(2, 1).text, "1");
    EXPECT_EQ(hojaL->cell(2, 3).text, "=1+1");
    EXPECT_EQ(hojaL->cell(2, 7).text, "SANTIAGO");
    // The amount is written as the listing shows it, with the peso sign, while the stored value is
    // 150.000.
    EXPECT_EQ(hojaL->cell(2, 10).text, "$ 150.000");
    EXPECT_EQ(hojaL->cell(2, 11).text, "FACTOR SUR");
    const auto celdasL = test::LeeHojaXlsx(listado);
    EXPECT_TRUE(celdasL.at({1, 11}).negrita);
    EXPECT_EQ(celdasL.at({1, 11}).tamano, 12);
    EXPECT_FALSE(celdasL.at({2, 3}).formula);
    EXPECT_EQ(celdasL.at({2, 7}).formato, "@");
    const auto columnas = test::LeeColumnasXlsx(listado);
    // Widths by column number, from 1. Column 11 is left out because it must have no width of its
    // own, and column 12 has one although the headings end at 11.
    const std::map<int, double> anchos = {{1, 5},  {2, 14}, {3, 38}, {4, 38}, {5, 10}, {6, 15},
                                          {7, 15}, {8, 15}, {9, 15}, {10, 15}, {12, 15}};
    for (const auto& [col, ancho] : anchos) {
        // Stops the test with the column number if the width is missing; at() on the next line
        // would otherwise throw.
        ASSERT_TRUE(columnas.count(col)) << col;
        EXPECT_NEAR(columnas.at(col).ancho, ancho, 0.01) << col;
    }
    EXPECT_FALSE(columnas.count(11)) << "K keeps the default width";
    EXPECT_EQ(columnas.at(7).formato, "@");
}

}  // namespace
