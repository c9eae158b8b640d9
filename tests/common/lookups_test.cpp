/*
 * Runs the lookup, counting and code-drawing helpers against a test database that each fixture
 * object holds for itself. Most calls are handed the connection c, while those called without one
 * work through the global ConexionBD, which the fixture points at the same database.
 * SiguienteCodigo and CodigoLibre choose a code, and insertaConCodigo joins such a draw to an
 * insert and repeats both when another session gets in first. Further connections to the same
 * database play the other workstations, so the order of statements across connections is what
 * makes up the concurrency tests. The last part ranks siblings, first one student at a time and
 * then as a set.
 */
#include "common/conexion.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "common/sql_partes.h"
#include "platform/ui/dialogs.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include "testkit/qt_printers.h"

#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <optional>
#include <stdexcept>

using namespace kalmeo::common;
using kalmeo::platform::Connection;
using kalmeo::platform::DbError;
using kalmeo::platform::SessionLimits;
using kalmeo::platform::Transaction;
using kalmeo::test::TestDatabase;

namespace {

class LookupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ConexionBD is global and outlives the test, so the earlier value is kept and put back.
        // That holds also for the test that resets it halfway.
        previous_ = ConexionBD;
        ConexionBD = db.shared();
    }
    void TearDown() override { ConexionBD = previous_; }

    TestDatabase db{{"common", "students", "catalogs"}};
    // Has to stay below db: members are initialised in the order they are declared, and this
    // reference is bound to the connection db gives.
    Connection& c = db.connection();

private:
    ConnectionPtr previous_;
};

TEST(SqlPartes, NamesAndPiecesThatCouldInjectAreRefused)
{
    // Letters, digits, underscores, a dot between two names and backquotes pass. An empty name, a
    // blank, a semicolon, a bracket, a hyphen or a letter such as ñ does not.
    for (const char* ok : {"cfg", "m.anno_mat", "`REG_OPE`", "usuarios2"})
        EXPECT_NO_THROW(requireIdentifier(ok)) << ok;
    for (const char* bad : {"", "cfg c", "cfg;", "t)", "a-b", "ñandu"})
        EXPECT_THROW(requireIdentifier(bad), std::invalid_argument) << bad;

    // A fragment may hold commas, calls, ORDER BY and constants. Semicolons and comment marks are
    // accepted inside closed quotes, where they are mere text, and a doubled quote keeps the
    // constant open: 'O''Higgins' is one value.
    for (const char* ok : {"", "param = ?", "postulantes p, apo_x_alu aa", "count(*)", "agno = ? order by cod_ens",
                           "hist_cod_colegio where length(colegio)=6", "nom_est <> ''", "param = 'CODVQ'",
                           "a = 'x;y -- #' and b = \"/*\"", "ape = 'O''Higgins'"})
        EXPECT_NO_THROW(requireFragment(ok)) << ok;
    // The first has three quotes, so the last one opens a constant that has no end. In the case
    // with a backslash, the backslash takes the closing quote as text, which leaves that constant
    // open as well.
    for (const char* bad : {"ape = 'O'Higgins'", "nom = \"x", "1=1; DROP TABLE cfg", "1=1 -- x", "1=1 /* x",
                            "a = 1 # x", "a = '\\'", "a = 'x'; DELETE FROM cfg"})
        EXPECT_THROW(requireFragment(bad), std::invalid_argument) << bad;
}

TEST_F(LookupsTest, TraeDatoTellsNoRowAndNullApartFromAFailure)
{
    c.execute("CREATE TABLE prueba_notas (id INT PRIMARY KEY, nota DECIMAL(3,1) NULL, nombre VARCHAR(40))");
    // One row with a note, one with NULL and a third to count and sort. The name with a quote in
    // it goes in as a parameter, and is looked up the same way below.
    c.execute("INSERT INTO prueba_notas VALUES (1, 4.5, ?), (2, NULL, 'b'), (3, 6.0, 'c')", {"O'Higgins"});

    EXPECT_EQ(TraeDato("prueba_notas", "nota", "id = ?", {1}, c), "4,5") << "a decimal as the workstation writes it";
    EXPECT_EQ(TraeDato("prueba_notas", "nombre", "nombre = ?", {"O'Higgins"}, c), "O'Higgins");
    EXPECT_EQ(TraeDato("prueba_notas", "count(*)", "id > ?", {0}, c), "3");
    EXPECT_EQ(TraeDato("prueba_notas", "nota", "id = ?", {2}, c), "") << "NULL";
    EXPECT_EQ(TraeDato("prueba_notas", "nota", "id = ?", {99}, c), "") << "no row";
    // Several rows match, and the order in the condition decides which one is read: id 3 comes
    // first, so the answer is "c".
    EXPECT_EQ(TraeValorCampo("prueba_notas", "nombre", "id > ? order by id desc", {0}, c), "c");

    // A misspelt column or a lost connection is an error, never an empty answer.
    EXPECT_THROW(TraeDato("prueba_notas", "notta", "id = ?", {1}, c), DbError);
    EXPECT_THROW(TraeValorCampo("no_existe", "x", "1 = 1", {}, c), DbError);
    // Never opened: asking through it must throw, as an empty answer would look like a missing
    // row.
    Connection cerrada;
    EXPECT_THROW(TraeDato("prueba_notas", "nota", "id = ?", {1}, cerrada), DbError);
    // A name spliced into the condition by mistake never reaches the server.
    EXPECT_THROW(TraeDato("prueba_notas", "nota", "nombre = 'O'Higgins'", {}, c), std::invalid_argument);
    EXPECT_EQ(TraeDato("prueba_notas", "count(*)", "nombre <> ''", {}, c), "3") << "a constant of the code is fine";
}

TEST_F(LookupsTest, CountsAndExistenceTests)
{
    c.execute("INSERT INTO cfg (param, valor) VALUES ('CODVQ', 'QRA001'), ('ANNO', '2025'), ('IP_1', 'srv')");
    // An empty condition means the whole table.
    EXPECT_EQ(CuentaRegistros("cfg", "", {}, c), 3);
    // The backslash makes the underscore a literal one instead of a wildcard for one character, so
    // IP_1 is the row counted.
    EXPECT_EQ(CuentaRegistros("cfg", "param like ?", {"IP\\_%"}, c), 1);
    EXPECT_EQ(CuentaRegistros("cfg", "param = ?", {"nada"}, c), 0);
    EXPECT_TRUE(ExisteRegistro("cfg", "param = ?", {"ANNO"}, c));
    EXPECT_FALSE(ExisteRegistro("cfg", "param = ?", {"anno2"}, c));
    EXPECT_FALSE(TablaVacia("cfg", c));
    // The table exists and has no rows. One that does not exist throws further down, so a misspelt
    // name cannot pass for an empty table.
    EXPECT_TRUE(TablaVacia("alerta", c));

    EXPECT_THROW(CuentaRegistros("no_existe", "", {}, c), DbError);
    EXPECT_THROW(ExisteRegistro("cfg", "paramm = ?", {"ANNO"}, c), DbError);
    EXPECT_THROW(TablaVacia("no_existe", c), DbError);
}

TEST_F(LookupsTest, SiguienteCodigoComparesCodesAsNumbers)
{
    c.execute("CREATE TABLE codigos (grupo INT, cod VARCHAR(5))");
    struct Case {
        const char* nombre;
        QStringList codigos;
        int largo;
        QString esperado;
    };
    // The answer is the highest number plus one, filled with zeros up to largo. Among 9, 10 and 2
    // text order would put 9 on top and give 10, which is taken; by number it is 11. Codes that
    // are no number do not count, and 99 at width 2 gives "100", uncut.
    const Case cases[] = {
        {"empty table", {}, 3, "001"},
        {"carry", {"009", "001"}, 3, "010"},
        {"leading zero kept", {"07", "3"}, 2, "08"},
        {"10 beats 9", {"9", "10", "2"}, 2, "11"},
        {"only zeros", {"00"}, 2, "01"},
        {"non-numeric ignored", {"AB", "4"}, 2, "05"},
        {"too wide comes back whole", {"99"}, 2, "100"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nombre);
        c.execute("DELETE FROM codigos");
        for (const QString& cod : k.codigos)
            c.execute("INSERT INTO codigos VALUES (1, ?)", {cod});
        EXPECT_EQ(SiguienteCodigo("codigos", "cod", "", {}, k.largo, c), k.esperado);
    }
    // The last case left 99 in group 1, so that group still gives 100 with a 50 beside it in group
    // 2. Group 7 has no rows, so the OR comes down to 50 plus one.
    c.execute("INSERT INTO codigos VALUES (2, '50')");
    EXPECT_EQ(SiguienteCodigo("codigos", "cod", "grupo = ?", {1}, 2, c), "100");
    EXPECT_EQ(SiguienteCodigo("codigos", "cod", "grupo = ? or grupo = ?", {2, 7}, 3, c), "051")
        << "the condition keeps its own precedence";
    c.execute("CREATE TABLE numeros (n INT)");
    c.execute("INSERT INTO numeros VALUES (9), (10)");
    EXPECT_EQ(SiguienteCodigo("numeros", "n", "", {}, 3, c), "011") << "a numeric column";
}

// Codes kept as text as wide as their column are read from the top of its index; the codes that
// would sort out of the numbers' order there send the draw back to reading the column whole.
TEST_F(LookupsTest, SiguienteCodigoOnCodesAsWideAsTheirColumn)
{
    // The column is as wide as the codes asked for below, four characters, and has an index.
    c.execute("CREATE TABLE anchos (grupo INT, cod VARCHAR(4), KEY (cod))");
    struct Case {
        const char* nombre;
        QStringList codigos;
        QString esperado;
    };
    // The index sorts by text and the answer goes by number, and these rows set the two against
    // each other. "99" sorts above "0012" and " 99" below it, yet both are 99 and give "0100".
    // "9ZZZ" sorts above "0012" but is no number, so 12 stays the highest. 9999 gives "10000",
    // which is wider than the column.
    const Case cases[] = {
        {"zeros on the left", {"0007", "0012"}, "0013"},
        {"empty table", {}, "0001"},
        {"only zeros", {"0000"}, "0001"},
        {"carry past the width", {"9999", "0005"}, "10000"},
        {"a narrower code sorts above", {"0012", "99"}, "0100"},
        {"the same number narrower", {"0012", "12"}, "0013"},
        {"a code after blanks sorts below", {"0012", " 99"}, "0100"},
        {"blanks after a code", {"0012", "99 "}, "0100"},
        {"letters and signs ignored", {"0012", "9ZZZ", "ABCD", "-123", "12A"}, "0013"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nombre);
        c.execute("DELETE FROM anchos");
        for (const QString& cod : k.codigos)
            c.execute("INSERT INTO anchos VALUES (1, ?)", {cod});
        EXPECT_EQ(SiguienteCodigo("anchos", "cod", "", {}, 4, c), k.esperado);
        {
            // The answer must be the same with a transaction open. The block ends it before the
            // next case empties the table.
            Transaction tx(c);
            EXPECT_EQ(SiguienteCodigo("anchos", "cod", "", {}, 4, c), k.esperado) << "inside a transaction";
        }
    }
    c.execute("DELETE FROM anchos");
    // For group 1 the higher codes of the other groups must be passed over. In group 2 "77" sorts
    // above "0500" as text, but 500 is the higher number, so the next is 0501.
    c.execute("INSERT INTO anchos VALUES (1, '0012'), (2, '0500'), (2, '77'), (3, '0040')");
    EXPECT_EQ(SiguienteCodigo("anchos", "cod", "grupo = ?", {1}, 4, c), "0013") << "above it, other groups' codes";
    EXPECT_EQ(SiguienteCodigo("anchos", "cod", "grupo = ?", {2}, 4, c), "0501");
    EXPECT_EQ(SiguienteCodigo("anchos", "cod", "grupo = ? or grupo = ?", {3, 9}, 4, c), "0041");
}

TEST_F(LookupsTest, CodigoLibreFindsTheLowestUnusedNumber)
{
    c.execute("CREATE TABLE codigos_prueba (cod_conv VARCHAR(12) PRIMARY KEY)");
    struct Case {
        QStringList codigos;
        qint64 esperado;
    };
    // The answer is the smallest number from 1 up that is not in use, so 2 and 3 alone leave 1
    // free. In the last case the zeros on the left do not matter and the login names are skipped:
    // 1, 2 and 4 are taken, which leaves 3.
    const Case cases[] = {
        {{"1", "2", "4"}, 3},
        {{}, 1},
        {{"2", "3"}, 1},
        {{"1", "2", "3"}, 4},
        // Text order would walk 1, 10, 2 and stop at 10.
        {{"1", "10", "2", "3", "4", "5", "6", "7", "8", "9"}, 11},
        // Profile codes beside login names.
        {{"0000000001", "0000000002", "JPEREZ", "12345678-9", "0000000004"}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.codigos.join(",").toStdString());
        c.execute("DELETE FROM codigos_prueba");
        for (const QString& cod : k.codigos)
            c.execute("INSERT INTO codigos_prueba VALUES (?)", {cod});
        EXPECT_EQ(CodigoLibre("codigos_prueba", "cod_conv", c), k.esperado);
    }
    // A blank in the column name is refused as a bad argument, not reported as a database error.
    EXPECT_THROW(CodigoLibre("codigos_prueba", "cod conv", c), std::invalid_argument);
}

// Two workstations drawing a profile code at the same moment: the second insert hits the key and
// draws again, also inside a transaction that read the table before the other one committed.
TEST_F(LookupsTest, TwoWorkstationsNeverGetTheSameCode)
{
    auto otra = db.openAnother();
    // The user name is what collides: a second insert of the same code hits the key, and that is
    // the error insertaConCodigo answers with another draw.
    auto perfil = [](Connection& cn, const QString& codigo) {
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu) VALUES (?, '#P#', ?)",
                   {codigo, "Perfil " + codigo});
    };
    perfil(c, "0000000001");

    int sorteos = 0;
    // The first function draws, the second inserts, and the code that got in is returned. Here 1
    // is taken and the first draw gives 2; otra inserts 2, our insert fails on the key, and the
    // second draw gives 3.
    const QString codigo = insertaConCodigo<QString>(
        [&] {
            const QString cod = RellenaCeros(QString::number(CodigoLibre("usuarios", "aut_nombre_usuario", c)), 10);
            if (++sorteos == 1)
                perfil(*otra, cod);  // the other desk takes it between our draw and our insert
            return cod;
        },
        [&](const QString& cod) { perfil(c, cod); });
    EXPECT_EQ(sorteos, 2);
    EXPECT_EQ(codigo, "0000000003");

    {
        Transaction tx(c);
        EXPECT_EQ(CuentaRegistros("usuarios", "", {}, c), 3);  // fixes this transaction's snapshot
        perfil(*otra, "0000000004");
        // The 4 was committed after the snapshot was fixed. A draw that read from the snapshot
        // would find 4 free on each attempt and hit the key each time; the right answer is 5, so
        // the draw has to see what is committed by now.
        const qint64 libre = insertaConCodigo<qint64>([&] { return CodigoLibre("usuarios", "aut_nombre_usuario", c); },
                                                      [&](const qint64& n) { perfil(c, RellenaCeros(QString::number(n), 10)); });
        EXPECT_EQ(libre, 5);
        tx.commit();
    }
    EXPECT_EQ(CuentaRegistros("usuarios", "", {}, c), 5);

    // A failure other than the key is not retried.
    int intentos = 0;
    // The missing table fails the insert with an error that another code could not cure, so the
    // draw runs once and the error reaches the caller.
    EXPECT_THROW(insertaConCodigo<QString>([&] { ++intentos; return QString("x"); },
                                           [&](const QString&) { c.execute("INSERT INTO no_existe VALUES (1)"); }),
                 DbError);
    EXPECT_EQ(intentos, 1);
}

TEST_F(LookupsTest, SiguienteCodigoInsideATransactionSeesCommittedCodes)
{
    c.execute("CREATE TABLE cambios (ci_alu VARCHAR(15), num_cam VARCHAR(2), UNIQUE KEY (ci_alu, num_cam))");
    c.execute("INSERT INTO cambios VALUES ('1-9', '01')");
    auto otra = db.openAnother();
    Transaction tx(c);
    EXPECT_EQ(SiguienteCodigo("cambios", "num_cam", "ci_alu = ?", {"1-9"}, 2, c), "02");
    tx.commit();
    otra->execute("INSERT INTO cambios VALUES ('1-9', '02')");
    Transaction tx2(c);
    // This count has to come before the next insert. It fixes the snapshot at 01 and 02, and the
    // 03 that otra then commits lies outside it. A draw from the snapshot would give 03; the right
    // one is 04.
    EXPECT_EQ(CuentaRegistros("cambios", "", {}, c), 2);
    otra->execute("INSERT INTO cambios VALUES ('1-9', '03')");
    EXPECT_EQ(SiguienteCodigo("cambios", "num_cam", "ci_alu = ?", {"1-9"}, 2, c), "04");
}

TEST_F(LookupsTest, DrawsOnWholeNumberColumnsKeepTheirResults)
{
    c.execute("CREATE TABLE enteros (cod INT PRIMARY KEY, grupo INT, KEY (grupo, cod))");
    struct Case {
        QList<int> codigos;
        qint64 libre;
        QString siguiente;
    };
    // CodigoLibre counts from 1, so -5 and 0 neither fill a gap nor make one. SiguienteCodigo
    // looks at the highest code alone: 1, 2 and 4 give "005" although 3 is free, and 999 gives
    // "1000" at width 3.
    const Case cases[] = {
        {{1, 2, 4}, 3, "005"},
        {{}, 1, "001"},
        {{2, 3}, 1, "004"},
        {{-5, 0, 1, 2}, 3, "003"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11, "011"},
        {{999}, 1, "1000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(k.codigos.begin(), k.codigos.end())));
        c.execute("DELETE FROM enteros");
        for (int cod : k.codigos)
            c.execute("INSERT INTO enteros VALUES (?, ?)", {cod, cod % 2});
        EXPECT_EQ(CodigoLibre("enteros", "cod", c), k.libre);
        EXPECT_EQ(SiguienteCodigo("enteros", "cod", "", {}, 3, c), k.siguiente);
    }
    // The last case left 999 by itself, in group 1 because it is odd. Group 1 therefore gives
    // 1000, and group 0 has no rows and starts at "01".
    EXPECT_EQ(SiguienteCodigo("enteros", "cod", "grupo = ?", {1}, 2, c), "1000") << "under the condition";
    EXPECT_EQ(SiguienteCodigo("enteros", "cod", "grupo = ?", {0}, 2, c), "01");
}

// A column's type is read by the first draw on it only: later draws send just their own reads.
TEST_F(LookupsTest, CodeDrawsReadTheColumnTypeOnce)
{
    c.execute("CREATE TABLE una_vez (serie INT, numero INT, cod VARCHAR(4), PRIMARY KEY (serie, numero), KEY (cod))");
    c.execute("INSERT INTO una_vez VALUES (1, 1, '0001'), (1, 2, '0002'), (1, 4, '0004'), (2, 9, '0009')");
    struct Case {
        const char* draw;
        std::function<void()> una;
        int sentencias;  // each draw after the first
    };
    const Case cases[] = {
        {"SiguienteCodigo, whole numbers", [&] { SiguienteCodigo("una_vez", "numero", "serie = ?", {1}, 3, c); }, 1},
        {"SiguienteCodigo, text as wide as its column", [&] { SiguienteCodigo("una_vez", "cod", "", {}, 4, c); }, 2},
        {"CodigoLibre, whole numbers", [&] { CodigoLibre("una_vez", "numero", c); }, 1},
        {"CodigoLibre, whole numbers, inside a transaction",
         [&] {
             Transaction tx(c);
             CodigoLibre("una_vez", "numero", c);
             tx.commit();
         },
         2},
    };
    for (const Case& k : cases) {
        // This first run is left out of the count, as it may have to read the column's type. The
        // counter is made after it, and the two runs that follow must cost exactly twice the
        // statements given in the case.
        k.una();
        kalmeo::test::CuentaSentencias cuenta(&c);
        k.una();
        k.una();
        EXPECT_EQ(cuenta.cuantas(), 2 * k.sentencias) << k.draw << "\n" << cuenta.textos().join("\n").toStdString();
    }
}

// The same table made anew with another type (as another database of the same names holds it):
// each draw reads the column as it is now.
TEST_F(LookupsTest, CodeDrawsFollowATableMadeAnewWithAnotherType)
{
    struct Case {
        const char* tipo;
        const char* codigos;
        qint64 libre;
        QString siguiente;
    };
    // The type changes from case to case under the same table and column names, so a type
    // remembered from the case before would be wrong. VARCHAR(5) is wider than the three
    // characters asked for, and the last case goes back to VARCHAR(3) after two other types.
    const Case cases[] = {
        {"INT", "(1), (2), (4)", 3, "005"},
        {"VARCHAR(3)", "('001'), ('002'), ('004'), ('010')", 3, "011"},
        {"VARCHAR(5)", "('00001'), ('00007')", 2, "008"},
        {"BIGINT", "(1), (3)", 2, "004"},
        {"VARCHAR(3)", "('001'), ('003'), ('099')", 2, "100"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tipo);
        c.execute("DROP TABLE IF EXISTS rehecha");
        c.execute(QString("CREATE TABLE rehecha (cod %1, KEY (cod))").arg(k.tipo));
        c.execute(QString("INSERT INTO rehecha VALUES %1").arg(k.codigos));
        for (bool enTransaccion : {false, true}) {
            // Holds a transaction on the second pass alone. It ends with the pass, before the next
            // case drops the table, since the server commits an open transaction by itself on DROP
            // TABLE.
            std::optional<Transaction> tx;
            if (enTransaccion)
                tx.emplace(c);
            EXPECT_EQ(CodigoLibre("rehecha", "cod", c), k.libre) << enTransaccion;
            EXPECT_EQ(SiguienteCodigo("rehecha", "cod", "", {}, 3, c), k.siguiente) << enTransaccion;
        }
    }
}

// Free codes past the first thousands, where the index is counted a window at a time: gaps at and
// around the windows' edges, and a column without a unique key, whose repeated codes must not fill
// a window's count.
TEST_F(LookupsTest, CodigoLibreFindsGapsFarIntoTheKey)
{
    // Both tables get the same rows in turn. The primary key of this one rules out repeated codes;
    // the plain index of the other does not.
    c.execute("CREATE TABLE llaves (cod INT PRIMARY KEY)");
    c.execute("CREATE TABLE repetidos (cod INT, KEY (cod))");
    struct Case {
        const char* nombre;
        const char* filas;  // the codes, as a query over seq_1_to_20000
        qint64 libre;
    };
    // The first window covers the codes 1 to 1024, so the cases sit on both sides of that edge:
    // with 1024 codes the free one is 1025, with 1025 it is 1026. The last case holds 1, 2000,
    // 3000 and so on, and its gap is right at the start.
    const Case cases[] = {
        {"no gap", "SELECT seq FROM seq_1_to_20000", 20001},
        {"a first window full", "SELECT seq FROM seq_1_to_20000 WHERE seq <= 1024", 1025},
        {"one past the first window", "SELECT seq FROM seq_1_to_20000 WHERE seq <= 1025", 1026},
        {"the gap at a window's first code", "SELECT seq FROM seq_1_to_20000 WHERE seq <> 1025", 1025},
        {"the gap at a window's last code", "SELECT seq FROM seq_1_to_20000 WHERE seq <> 9216", 9216},
        {"a gap deep in the key", "SELECT seq FROM seq_1_to_20000 WHERE seq <> 15000", 15000},
        {"several gaps", "SELECT seq FROM seq_1_to_20000 WHERE seq NOT IN (12000, 3000, 19999)", 3000},
        {"codes far apart", "SELECT IF(seq = 1, 1, seq * 1000) FROM seq_1_to_20000", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nombre);
        for (const char* tabla : {"llaves", "repetidos"}) {
            c.execute(QString("DELETE FROM %1").arg(tabla));
            c.execute(QString("INSERT INTO %1 ").arg(tabla) + k.filas);
            EXPECT_EQ(CodigoLibre(tabla, "cod", c), k.libre) << tabla;
        }
    }
    // A repeated code where one is missing: the first window holds 1,024 rows but 1,023 codes.
    c.execute("DELETE FROM repetidos");
    c.execute("INSERT INTO repetidos SELECT seq FROM seq_1_to_20000 WHERE seq <= 1024 AND seq <> 700");
    c.execute("INSERT INTO repetidos VALUES (5)");
    // Counting rows would find 1,024, take the window for full and go past the gap; counting
    // different codes gives 1,023 and leads to 700.
    EXPECT_EQ(CodigoLibre("repetidos", "cod", c), 700);
}

TEST_F(LookupsTest, ACodeBeyond64BitsIsAnErrorNotAWrappedNumber)
{
    c.execute("CREATE TABLE largos (cod VARCHAR(30))");
    c.execute("INSERT INTO largos VALUES ('7'), ('12345678901234567890123')");
    // Caught by hand to look at the SQLSTATE: 22003 is the standard's "numeric value out of
    // range". The 7 beside the long code must not be taken as the highest in its place.
    try {
        SiguienteCodigo("largos", "cod", "", {}, 2, c);
        FAIL() << "a 23-digit code gave a next one";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqlState(), "22003");
    }
    c.execute("CREATE TABLE grandes (cod BIGINT UNSIGNED, n BIGINT)");
    // The highest values of the two types. The first does not fit a signed 64-bit number at all;
    // the second fits, but adding one goes past the end.
    c.execute("INSERT INTO grandes VALUES (18446744073709551615, 9223372036854775807)");
    EXPECT_THROW(SiguienteCodigo("grandes", "cod", "", {}, 2, c), DbError);
    EXPECT_THROW(SiguienteCodigo("grandes", "n", "", {}, 2, c), DbError) << "the highest plus one";
}

// Two workstations draw codes inside their transactions while a third edits rows of the same
// tables that no draw decides on: with every lock wait cut to one second, any wait would fail.
TEST_F(LookupsTest, DrawsInsideTransactionsLockOnlyWhatTheyReadSoNobodyWaits)
{
    // Two series of fifty numbers in one table, so that two transactions can each draw from a
    // series of their own.
    c.execute("CREATE TABLE folios (serie INT, numero INT, obs VARCHAR(20), PRIMARY KEY (serie, numero))");
    c.execute("INSERT INTO folios SELECT s.seq, n.seq, '' FROM seq_1_to_2 s, seq_1_to_50 n");
    c.execute("CREATE TABLE cambios (ci_alu VARCHAR(15), num_cam VARCHAR(2), obs VARCHAR(20), "
              "PRIMARY KEY (ci_alu, num_cam))");
    c.execute("INSERT INTO cambios SELECT r, LPAD(n.seq, 2, '0'), '' FROM (SELECT '1-9' AS r UNION SELECT '2-7') x, "
              "seq_1_to_20 n");
    for (const char* t : {"tabla_a", "tabla_b"}) {
        // Codes 1 to 30 without 12, so 12 is the free one in both tables.
        c.execute(QString("CREATE TABLE %1 (cod INT PRIMARY KEY, des VARCHAR(20))").arg(t));
        c.execute(QString("INSERT INTO %1 SELECT seq, '' FROM seq_1_to_30 WHERE seq <> 12").arg(t));
    }
    c.execute("CREATE TABLE perfiles_prueba (cod VARCHAR(10) PRIMARY KEY, des VARCHAR(20))");
    c.execute("INSERT INTO perfiles_prueba SELECT LPAD(seq, 10, '0'), '' FROM seq_1_to_30 WHERE seq <> 7");

    SessionLimits limits;
    // A wait of more than a second becomes an error and fails the test, where a longer limit could
    // hide it as mere slowness.
    limits.lockWaitSeconds = 1;
    auto abre = [&] {
        auto cn = std::make_shared<Connection>();
        cn->open(kalmeo::test::mariadbConnectionString(db.account(), db.name()), limits);
        return cn;
    };
    auto a = abre(), b = abre(), tercera = abre();
    // The three transactions stay open together until the commits at the end, so a row lock taken
    // in one of them is still there while the others work.
    Transaction ta(*a), tb(*b), tc(*tercera);
    // Picks rows close to those the draws decide on but not the same: 49 beside the highest number
    // 50, 11 just below the free 12, and 6 just below the free 7.
    auto edita = [&](int ronda) {
        const QString obs = QString("ronda %1").arg(ronda);
        tercera->execute("UPDATE folios SET obs = ? WHERE serie = 1 AND numero = 5", {obs});
        tercera->execute("UPDATE folios SET obs = ? WHERE serie = 2 AND numero = 49", {obs});
        tercera->execute("UPDATE cambios SET obs = ? WHERE ci_alu = '1-9' AND num_cam = '03'", {obs});
        tercera->execute("UPDATE tabla_a SET des = ? WHERE cod IN (2, 11, 30)", {obs});
        tercera->execute("UPDATE perfiles_prueba SET des = ? WHERE cod IN ('0000000001', '0000000006')", {obs});
    };
    // From here on tercera holds these rows, and it commits after the draws and the inserts. A
    // draw that asked for one of them would run into the one-second limit.
    edita(1);
    EXPECT_EQ(SiguienteCodigo("folios", "numero", "serie = ?", {1}, 3, *a), "051");
    EXPECT_EQ(SiguienteCodigo("cambios", "num_cam", "ci_alu = ?", {"1-9"}, 2, *a), "21");
    EXPECT_EQ(CodigoLibre("tabla_a", "cod", *a), 12);
    EXPECT_EQ(CodigoLibre("perfiles_prueba", "cod", *a), 7);
    // b draws while a's transaction is still open. It shares folios and cambios with a, but reads
    // another series and another student.
    EXPECT_EQ(SiguienteCodigo("folios", "numero", "serie = ?", {2}, 3, *b), "051");
    EXPECT_EQ(SiguienteCodigo("cambios", "num_cam", "ci_alu = ?", {"2-7"}, 2, *b), "21");
    EXPECT_EQ(CodigoLibre("tabla_b", "cod", *b), 12);
    edita(2);
    // Inserts codes drawn above, with the other transactions still open. A draw that had locked
    // more than its own part of the key would hold up the other side here.
    a->execute("INSERT INTO folios VALUES (1, 51, 'a')");
    a->execute("INSERT INTO tabla_a VALUES (12, 'a')");
    a->execute("INSERT INTO perfiles_prueba VALUES ('0000000007', 'a')");
    b->execute("INSERT INTO folios VALUES (2, 51, 'b')");
    b->execute("INSERT INTO cambios VALUES ('2-7', '21', 'b')");
    b->execute("INSERT INTO tabla_b VALUES (12, 'b')");
    tc.commit();
    ta.commit();
    tb.commit();
    // One row numbered 51 in each series: neither transaction got in the other's way.
    EXPECT_EQ(CuentaRegistros("folios", "numero = ?", {51}, c), 2);
}

TEST_F(LookupsTest, ALockHeldTooLongIsWaitedForOnceMoreThenTold)
{
    c.execute("CREATE TABLE bloqueada (cod INT PRIMARY KEY)");
    SessionLimits limits;
    limits.lockWaitSeconds = 1;
    // The wait limit belongs to a session, so the short one goes on a connection of its own.
    Connection corta;
    corta.open(kalmeo::test::mariadbConnectionString(db.account(), db.name()), limits);
    auto otra = db.openAnother();
    Transaction tx(*otra);
    otra->execute("INSERT INTO bloqueada VALUES (1)");  // not committed: the key stays locked
    int intentos = 0;
    try {
        // This form is also given the connection and runs the attempt in a transaction. The insert
        // waits one second for the key otra holds, times out, is tried once more and then fails
        // for good; hence the two draws counted below.
        insertaConCodigo<qint64>(
            corta, [&] { ++intentos; return qint64(1); },
            [&](const qint64& n) { corta.execute("INSERT INTO bloqueada VALUES (?)", {n}); });
        FAIL() << "the lock did not hold";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockWaitTimeout());
        EXPECT_TRUE(e.message().startsWith("Otro usuario tiene en uso")) << e.message().toStdString();
    }
    EXPECT_EQ(intentos, 2);
    // The failed attempts leave no transaction open behind them.
    EXPECT_EQ(corta.transactionDepth(), 0);
}

// A code that another workstation always takes first is drawn again a few times, with pauses, and
// then told in the program's words; the driver's stay for the log.
TEST_F(LookupsTest, ACodeAlwaysTakenFirstIsToldInTheProgramsWords)
{
    c.execute("CREATE TABLE tomados (cod INT PRIMARY KEY)");
    c.execute("INSERT INTO tomados VALUES (1)");
    int sorteos = 0;
    try {
        // The draw gives 1 each time and 1 is in the table, so no attempt can get in and the
        // retries run out.
        insertaConCodigo<qint64>([&] { ++sorteos; return qint64(1); },
                                 [&](const qint64& n) { c.execute("INSERT INTO tomados VALUES (?)", {n}); });
        FAIL() << "the key let a taken code in";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isDuplicateKey());
        EXPECT_TRUE(e.message().startsWith("Otro usuario tomó al mismo tiempo el código")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("Duplicate")) << e.message().toStdString();
        EXPECT_TRUE(e.driverMessage().contains("Duplicate")) << e.driverMessage().toStdString();
    }
    // The runs count the draws in all, the first one included.
    EXPECT_EQ(sorteos, kReintentosCodigo.runs);
}

// A deadlock ends the transaction it happens in: insertaConCodigo draws again when that
// transaction was its own, and gives up at once inside the caller's, which is over.
class DeadlockTest : public LookupsTest {
protected:
    void SetUp() override
    {
        // The base comes first: it points ConexionBD at this test's database.
        LookupsTest::SetUp();
        c.execute("CREATE TABLE d (id INT PRIMARY KEY, n INT)");
        c.execute("INSERT INTO d VALUES (1, 0), (2, 0)");
        c.execute("CREATE TABLE relleno (id INT PRIMARY KEY, n INT)");
        c.execute("INSERT INTO relleno SELECT seq, 0 FROM seq_1_to_300");
        otra = db.openAnother();
        // The other workstation has done more work, so the server makes ours the deadlock's victim.
        otra->execute("START TRANSACTION");
        // The 300 rows changed here are the extra work: InnoDB prefers to roll back the
        // transaction that has changed fewer rows.
        otra->execute("UPDATE relleno SET n = n + 1");
        // Row 2 is now held by the other workstation, which is one half of the deadlock.
        otra->execute("UPDATE d SET n = 1 WHERE id = 2");
    }
    // Once ours holds row 1, the other asks for it and waits; ours then asks for row 2.
    std::future<void> otraEspera()
    {
        auto f = std::async(std::launch::async, [this] {
            otra->execute("UPDATE d SET n = 2 WHERE id = 1");
            otra->execute("COMMIT");
        });
        // Gives the other thread time to be waiting for row 1 before the caller goes on to row 2.
        // From here until the future is done, otra is in use by that thread and must be left
        // alone.
        QThread::msleep(300);
        return f;
    }
    std::shared_ptr<Connection> otra;
};

TEST_F(DeadlockTest, InsertaConCodigoDrawsAgainWhenTheTransactionWasItsOwn)
{
    int intentos = 0;
    std::future<void> espera;
    const qint64 codigo = insertaConCodigo<qint64>(
        c, [&] { return qint64(++intentos); },
        [&](const qint64&) {
            // First attempt: ours takes row 1, the other waits for it, and our request for row 2
            // closes the circle. The server rolls ours back, and the other finishes with 2 and 1.
            // The second attempt finds both rows released and writes 3 and 3.
            c.execute("UPDATE d SET n = 3 WHERE id = 1");
            // The other side's part happens once; the repeated attempt must not start it again.
            if (intentos == 1)
                espera = otraEspera();
            c.execute("UPDATE d SET n = 3 WHERE id = 2");
        });
    // Waits for the other thread, and would throw here whatever went wrong in it.
    espera.get();
    EXPECT_EQ(codigo, 2);
    EXPECT_EQ(c.transactionDepth(), 0);
    EXPECT_EQ(c.scalar("SELECT SUM(n) FROM d").toInt(), 6) << "the second attempt's writes, after the other's";
}

TEST_F(DeadlockTest, InsideTheCallersTransactionADeadlockIsNotTriedAgain)
{
    int intentos = 0;
    std::future<void> espera;
    {
        Transaction tx(c);
        // The lock on row 1 belongs to the caller's transaction, taken before insertaConCodigo is
        // called. Repeating just the insert could not bring this update back, which is why the
        // deadlock is passed on at once.
        c.execute("UPDATE d SET n = 3 WHERE id = 1");
        espera = otraEspera();
        try {
            insertaConCodigo<qint64>(
                c, [&] { return qint64(++intentos); },
                [&](const qint64&) { c.execute("UPDATE d SET n = 3 WHERE id = 2"); });
            FAIL() << "no deadlock";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isDeadlock());
            EXPECT_TRUE(e.endedTransaction());
        }
        // The server has already rolled everything back. Were this statement let through, it would
        // run outside the transaction the caller believes is still open.
        EXPECT_THROW(c.execute("UPDATE d SET n = 4 WHERE id = 1"), DbError) << "the caller's transaction is over";
    }
    espera.get();
    EXPECT_EQ(intentos, 1);
    // The other workstation's value, which it could write once our 3 was undone.
    EXPECT_EQ(c.scalar("SELECT n FROM d WHERE id = 1").toInt(), 2) << "the other workstation's, not ours";
}

TEST_F(LookupsTest, MinMaxPromedio)
{
    c.execute("CREATE TABLE PRUEBA_PROMEDIOS (cod_asi INT, P1 DECIMAL(3,1), PS DECIMAL(3,1))");
    c.execute("INSERT INTO PRUEBA_PROMEDIOS VALUES (1, 4.0, 1), (1, 5.5, 1), (1, 6.9, 1), (1, 0, 1), (2, 7.0, 1)");
    // Three figures with one decimal run together: 4,0 lowest, 6,9 highest and 5,4 average. With a
    // condition the 0 is left out, and 16.4 / 3 = 5.466 is cut to 5.4.
    EXPECT_EQ(MinMaxPromedio("PRUEBA_PROMEDIOS", "P1", "cod_asi = ?", {1}, c), "4,06,95,4")
        << "zeros left out, average 5.466 cut";
    // Without a condition the 0 counts as the lowest, and 23.4 / 5 = 4.68 is rounded up to 4.7.
    EXPECT_EQ(MinMaxPromedio("PRUEBA_PROMEDIOS", "P1", "", {}, c), "0,07,04,7") << "every row, average 4.68 rounded";
    EXPECT_EQ(MinMaxPromedio("PRUEBA_PROMEDIOS", "P1", "  ", {}, c), "0,07,04,7") << "a blank condition is none";
    // For this column the answer is a single 0,0, although its rows hold 1.
    EXPECT_EQ(MinMaxPromedio("PRUEBA_PROMEDIOS", "PS", "cod_asi = ?", {1}, c), "0,0");
    EXPECT_EQ(MinMaxPromedio("PRUEBA_PROMEDIOS", "P1", "cod_asi = ?", {9}, c), "0,00,00,0") << "three parts to split";
    EXPECT_THROW(MinMaxPromedio("PRUEBA_PROMEDIOS", "P9", "cod_asi = ?", {1}, c), DbError);
}

// A guardian with three children active in 2025: one in secondary school and two in the same
// basic grade born on different days.
class HermanosTest : public LookupsTest {
protected:
    void SetUp() override
    {
        LookupsTest::SetUp();
        // ord_ens ranks the teaching types: 310, with 3, stands above 110, with 2.
        c.execute("INSERT INTO codigos_ensenanza (cod_ens, des_ens, ord_ens) VALUES ('110', 'Basica', 2), "
                  "('310', 'Media', 3)");
        alumno("1-1", "2012-05-01", "310", 1);  // secondary
        alumno("2-2", "2016-03-10", "110", 4);  // basic, born earlier
        alumno("3-3", "2016-09-20", "110", 4);  // basic, born later
    }
    // Writes the three rows that make a child count for 2025: the person with the birth date, the
    // link to the guardian and the active enrolment. Children given the same rutApo are siblings.
    void alumno(const QString& run, const QString& nacimiento, const QString& ens, int grado, const QString& rutApo = "9-9")
    {
        c.execute("INSERT INTO postulantes (ci_alu, fec_nacalu) VALUES (?, ?)", {run, nacimiento});
        c.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES (?, ?, 2025)", {run, rutApo});
        c.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu) VALUES (?, 2025, ?, ?, 'si')",
                  {run, ens, grado});
    }
    // The placement is dated 2024, while the tests ask about 2025: the course looked at is that of
    // the year before.
    void placement(const QString& run) { c.execute("INSERT INTO alu_x_cur (ci_alu, agno, let_cur) VALUES (?, 2024, 'A')", {run}); }
};

TEST_F(HermanosTest, EsHermanoMayorRanksHighestTeachingTypeThenGradeThenLatestBirth)
{
    EXPECT_TRUE(EsHermanoMayor("1-1", "2025"));
    EXPECT_FALSE(EsHermanoMayor("2-2", "2025"));
    // With the secondary child out, the two of grade 4 are left, and the later birth wins: 3-3
    // over 2-2.
    c.execute("UPDATE matriculas SET activo_alu = 'NO' WHERE ci_alu = '1-1'");
    EXPECT_TRUE(EsHermanoMayor("3-3", "2025")) << "same grade: the one born later";
    EXPECT_FALSE(EsHermanoMayor("2-2", "2025"));
    EXPECT_FALSE(EsHermanoMayor("4-4", "2025")) << "no guardian that year";
}

TEST_F(HermanosTest, EsHermanoMayorEnCursoCountsOnlyPlacedChildrenAndTheEarliestBirth)
{
    QString aviso;
    EXPECT_FALSE(EsHermanoMayorEnCurso("2-2", "2025", &aviso)) << "nobody placed in a course";
    EXPECT_EQ(aviso, "No encontro datos para el rut del alumno 2-2");
    placement("2-2");
    placement("3-3");
    placement("3-3");  // placed twice: still one candidate
    aviso.clear();
    // For the same two children this test decides the other way round from EsHermanoMayor: the
    // earlier birth wins, so 2-2 comes before 3-3.
    EXPECT_TRUE(EsHermanoMayorEnCurso("2-2", "2025", &aviso)) << "the secondary child has no placement";
    EXPECT_EQ(aviso, "");
    EXPECT_FALSE(EsHermanoMayorEnCurso("3-3", "2025"));
    // Once the secondary child has a placement too, the higher teaching type outranks the birth
    // dates, and 2-2 loses its place.
    placement("1-1");
    EXPECT_TRUE(EsHermanoMayorEnCurso("1-1", "2025"));
    EXPECT_FALSE(EsHermanoMayorEnCurso("2-2", "2025"));
}

// Families of every shape the eldest test meets; the set-based read must answer each student as the
// single test does, messages included.
TEST_F(HermanosTest, HermanosMayoresEnCursoAnswersEveryStudentAsTheSingleTestDoes)
{
    for (const char* run : {"1-1", "2-2", "3-3"})
        placement(run);
    // Two of one course and grade: the earlier birth; twins: the lower RUN, whichever is asked first.
    alumno("5-5", "2014-02-01", "110", 6, "8-8");
    alumno("6-6", "2013-12-01", "110", 6, "8-8");
    alumno("7-2", "2015-05-05", "110", 5, "7-0");
    alumno("7-1", "2015-05-05", "110", 5, "7-0");
    // Another course, higher type, but never placed: not counted; a placement without a letter neither.
    alumno("9-1", "2010-01-01", "310", 3, "8-8");
    c.execute("INSERT INTO alu_x_cur (ci_alu, agno, let_cur) VALUES ('9-1', 2024, NULL)");
    // A child without a birth date ranks before the others of the grade, as ORDER BY puts NULL first.
    alumno("8-1", "2016-01-01", "110", 2, "6-0");
    c.execute("INSERT INTO postulantes (ci_alu, fec_nacalu) VALUES ('8-2', NULL)");
    c.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('8-2', '6-0', 2025)");
    c.execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu) VALUES ('8-2', 2025, '110', 2, 'SI')");
    // Withdrawn from the year's enrolment: asked, not eldest, yet the family has data.
    alumno("5-9", "2009-01-01", "310", 4, "8-8");
    c.execute("UPDATE matriculas SET activo_alu = 'NO' WHERE ci_alu = '5-9'");
    // A teaching type the codes do not know.
    alumno("5-8", "2008-01-01", "999", 4, "8-8");
    // Two guardians in the year: the first link in key order counts (the lower RUT, "1-0").
    alumno("4-1", "2012-01-01", "110", 1, "8-8");
    c.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('4-1', '1-0', 2025)");
    // A guardian link of another year only; a guardian with an empty RUT; nobody placed in the family.
    c.execute("INSERT INTO postulantes (ci_alu, fec_nacalu) VALUES ('4-4', '2012-01-01')");
    c.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) VALUES ('4-4', '9-9', 2024)");
    alumno("4-5", "2012-01-01", "110", 3, "");
    alumno("4-6", "2012-01-01", "110", 3, "5-0");
    for (const char* run : {"5-5", "6-6", "7-1", "7-2", "8-1", "8-2", "5-9", "5-8", "4-1", "4-5", "4-6"})
        placement(run);
    // The loop above placed 4-6 as well; taking the placement away again leaves guardian 5-0 with
    // no placed child.
    c.execute("DELETE FROM alu_x_cur WHERE ci_alu = '4-6'");

    // Beyond the families there are a student asked about twice, a RUN that does not exist and one
    // with a blank at the end. The set must give one answer per entry, in this order, and report
    // the last one with its blank as it was asked.
    const QStringList alumnos{"1-1", "2-2", "3-3", "5-5", "6-6", "7-2", "7-1", "9-1", "8-1", "8-2",  "5-9",
                              "5-8", "4-1", "4-4", "4-5", "4-6", "1-1", "0-0", "6-6 "};
    std::vector<bool> esperados;
    QStringList avisosEsperados;
    for (const QString& run : alumnos) {
        QString aviso;
        esperados.push_back(EsHermanoMayorEnCurso(run, "2025", &aviso));
        // Just the students without data leave a message, so this list is shorter than the list of
        // answers.
        if (!aviso.isEmpty())
            avisosEsperados << aviso;
    }
    QStringList avisos;
    int sentencias = 0;
    std::vector<bool> mayores;
    // All nineteen entries have to be answered by a single statement, as checked below.
    sentencias = kalmeo::test::sentenciasDe([&] { mayores = HermanosMayoresEnCurso(alumnos, "2025", c, &avisos); });
    // Stops the test when the sizes differ, because the loops below index both vectors by
    // position.
    ASSERT_EQ(mayores.size(), esperados.size());
    for (qsizetype i = 0; i < alumnos.size(); ++i)
        EXPECT_EQ(mayores[static_cast<size_t>(i)], esperados[static_cast<size_t>(i)]) << alumnos[i].toStdString();
    EXPECT_EQ(avisos, avisosEsperados);
    EXPECT_EQ(sentencias, 1);
    // What the families say, so that both agreeing on a wrong rule fails too.
    const QStringList mayoresEsperados{"1-1", "6-6", "7-1", "8-2", "4-1", "1-1", "6-6 "};
    QStringList vistos;
    for (qsizetype i = 0; i < alumnos.size(); ++i)
        if (mayores[static_cast<size_t>(i)])
            vistos << alumnos[i];
    EXPECT_EQ(vistos, mayoresEsperados);
    // One message for each way of having no data: a link of another year, an empty guardian RUT, a
    // family with nobody placed and an unknown RUN. 5-9 and 5-8 give none, since their guardian
    // has other children placed.
    EXPECT_EQ(avisos, (QStringList{"No encontro datos para el rut del alumno 4-4",
                                   "No encontro datos para el rut del alumno 4-5",
                                   "No encontro datos para el rut del alumno 4-6",
                                   "No encontro datos para el rut del alumno 0-0"}));
    // An empty list gives an empty answer.
    EXPECT_TRUE(HermanosMayoresEnCurso({}, "2025", c).empty());
}

TEST_F(LookupsTest, TieneProtestos)
{
    c.execute("INSERT INTO fnza_protestados_alumno (rut) VALUES ('12345678-9')");
    EXPECT_TRUE(TieneProtestos("12345678-9"));
    EXPECT_FALSE(TieneProtestos("1-9"));
    // Must be taken as a plain value, which matches no row. As part of the SQL text it would make
    // the condition true for the row that is there.
    EXPECT_FALSE(TieneProtestos("' OR '1'='1"));
    // Without a connection the question cannot be answered, so it throws; false would read as "no
    // protests".
    ConexionBD.reset();
    EXPECT_THROW(TieneProtestos("12345678-9"), DbError);
}

}  // namespace
