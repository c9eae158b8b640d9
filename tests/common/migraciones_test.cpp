/*
 * Exercises schema migrations from end to end: reading numbered script files, splitting their text
 * into statements, applying what is pending and recording the version reached. Some tests run
 * AplicaMigraciones on a real database that TestDatabase opens at a chosen version, then judge the
 * result by VersionEsquema, by the returned ResultadoMigracion and by what the server itself
 * reports. Others hand plain text or a temporary folder to SeparaSentencias, TablaQueEscribe and
 * LeeMigraciones and need no server. Two helpers turn a database into a list of text lines, so two
 * databases, or one before and after a run, compare with a single EXPECT_EQ that prints the lines
 * that differ.
 */
#include "common/estadisticas.h"
#include "common/migraciones.h"
#include "platform/database_trace.h"
#include "testkit/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kalmeo::common;
using kalmeo::platform::Connection;
using kalmeo::platform::DbError;
using kalmeo::test::TestDatabase;

namespace {

// Everything about the tables that a migration can change, one line per column, index and table.
QStringList esquema(Connection& c)
{
    QStringList lineas;
    // Runs one query and adds a line per row, its columns joined by a bar. NULL is spelled out
    // because toString() would turn it into an empty string, and a column without a default would
    // then look the same as one whose default is ''.
    auto agrega = [&](const QString& sql) {
        const auto rs = c.query(sql);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            QStringList campos;
            for (int k = 0; k < rs.columnCount(); ++k)
                campos << (rs.at(i, k).isNull() ? QStringLiteral("NULL") : rs.at(i, k).toString());
            lineas << campos.join(QLatin1Char('|'));
        }
    };
    // The table that records the migrations is left out of these three queries, so just what the
    // scripts build is compared. The ORDER BY matters: the lists are compared position by
    // position, and the server promises no order without it.
    agrega("SELECT TABLE_NAME, ENGINE, TABLE_COLLATION FROM information_schema.TABLES "
           "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME <> 'kalmeo_migraciones' ORDER BY TABLE_NAME");
    agrega("SELECT TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA, "
           "COLLATION_NAME, GENERATION_EXPRESSION FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
           "AND TABLE_NAME <> 'kalmeo_migraciones' ORDER BY TABLE_NAME, ORDINAL_POSITION");
    // CARDINALITY is not selected: it is an estimate that moves with the rows, and two equal
    // schemas could differ in it.
    agrega("SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE, SUB_PART FROM "
           "information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME <> 'kalmeo_migraciones' "
           "ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX");
    return lineas;
}

// The rest a copy of a database must keep: each table's whole definition (with its next
// AUTO_INCREMENT value), its rows and the triggers.
QStringList definicionYFilas(Connection& c)
{
    QStringList lineas;
    const auto tablas = c.query("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                "ORDER BY TABLE_NAME");
    for (qsizetype i = 0; i < tablas.recordCount(); ++i) {
        const QString tabla = tablas.at(i, 0).toString();
        // Both SHOW CREATE TABLE and CHECKSUM TABLE answer with one row, the table name in column
        // 0 and the useful value in column 1. A table name cannot be a bound parameter, so it goes
        // into the text between backticks.
        lineas << c.query(QStringLiteral("SHOW CREATE TABLE `%1`").arg(tabla)).at(0, 1).toString();
        // When each script ran differs from one database to another.
        lineas << (tabla == "kalmeo_migraciones"
                       ? c.scalar("SELECT GROUP_CONCAT(version, nombre, suma ORDER BY version) FROM kalmeo_migraciones")
                             .toString()
                       : c.query(QStringLiteral("CHECKSUM TABLE `%1`").arg(tabla)).at(0, 1).toString());
    }
    // The creation time of a trigger is not among these columns, since it would differ between a
    // database and its copy.
    const auto disparadores =
        c.query("SELECT TRIGGER_NAME, EVENT_MANIPULATION, EVENT_OBJECT_TABLE, ACTION_ORDER, ACTION_TIMING, "
                "ACTION_STATEMENT, SQL_MODE, DEFINER FROM information_schema.TRIGGERS "
                "WHERE TRIGGER_SCHEMA = DATABASE() ORDER BY TRIGGER_NAME");
    // Two databases that had both lost their triggers would compare equal, so an empty list fails
    // here.
    EXPECT_FALSE(disparadores.isEmpty());
    for (qsizetype i = 0; i < disparadores.recordCount(); ++i) {
        QStringList campos;
        for (int k = 0; k < disparadores.columnCount(); ++k)
            campos << disparadores.at(i, k).toString();
        lineas << campos.join(QLatin1Char('|'));
    }
    return lineas;
}

// Builds a script in memory, so a test can give its own numbered list to AplicaMigraciones without
// files. Just these three fields are set.
Migracion migracion(int version, const QString& nombre, const QString& texto)
{
    Migracion m;
    m.version = version;
    m.nombre = nombre;
    m.texto = texto;
    return m;
}

}  // namespace

// Takes two roads to the last version, created there directly or upgraded from version 1, and
// requires the same schema from both. A script that edits the first version's tables without a
// matching later migration would show up as a difference.
TEST(Migraciones, ADatabaseAtTheFirstVersionUpgradesToTheSameSchemaAsAFreshOne)
{
    const QList<Migracion> programa = MigracionesDelPrograma();
    ASSERT_FALSE(programa.isEmpty());
    EXPECT_EQ(programa.first().version, 1);

    TestDatabase nueva;
    EXPECT_EQ(VersionEsquema(nueva.connection()), programa.last().version);

    TestDatabase antigua{TestDatabase::Version{1}};
    EXPECT_EQ(VersionEsquema(antigua.connection()), 1);
    const ResultadoMigracion r = AplicaMigraciones(antigua.connection(), programa);
    EXPECT_EQ(r.versionInicial, 1);
    EXPECT_EQ(r.versionFinal, programa.last().version);
    // The first script is already recorded, so with 10 scripts in the program this run applies 9.
    EXPECT_EQ(r.aplicadas.size(), programa.size() - 1);

    EXPECT_EQ(esquema(antigua.connection()), esquema(nueva.connection()));

    // Nothing is pending any more: a second run changes nothing.
    EXPECT_TRUE(AplicaMigraciones(antigua.connection(), programa).aplicadas.isEmpty());
}

// A test database is a copy of a template the migrations made once: the same as one they make
// from empty, generated columns, rows the scripts insert and triggers included.
TEST(Migraciones, ATestDatabaseIsWhatTheMigrationsMakeFromEmpty)
{
    // No version number is above the largest int, so this limit leaves out none of the program's
    // scripts. The plain constructor below gives the copy instead.
    TestDatabase migrada{TestDatabase::Version{std::numeric_limits<int>::max()}};
    TestDatabase copia;
    const QStringList esperada = definicionYFilas(migrada.connection());
    EXPECT_EQ(definicionYFilas(copia.connection()), esperada);
    EXPECT_EQ(esquema(copia.connection()), esquema(migrada.connection()));
    // A second copy of the same template.
    TestDatabase otra;
    // Compared with the same expected list, so using the first copy must not have altered what
    // later copies are made from.
    EXPECT_EQ(definicionYFilas(otra.connection()), esperada);
}

// Dropping the record table leaves the tables of version 1 with nothing that says so.
// AplicaMigraciones must recognise them, report adoptada, and go on from the second script.
TEST(Migraciones, ACampusDatabaseFromBeforeVersionsIsTakenAsTheFirstOne)
{
    const QList<Migracion> programa = MigracionesDelPrograma();
    TestDatabase db{TestDatabase::Version{1}};
    Connection& c = db.connection();
    c.execute("DROP TABLE kalmeo_migraciones");
    // A marker row: if the tables were created anew instead of adopted, it would be gone at the
    // end.
    c.execute("INSERT INTO cfg (param, valor) VALUES ('ANNO', '2026')");

    const ResultadoMigracion r = AplicaMigraciones(c, programa);
    EXPECT_TRUE(r.adoptada);
    EXPECT_EQ(r.aplicadas.size(), programa.size() - 1) << "the first script is not run again";
    EXPECT_EQ(c.scalar("SELECT valor FROM cfg WHERE param = 'ANNO'").toString(), "2026");
    EXPECT_EQ(VersionEsquema(c), programa.last().version);
}

TEST(Migraciones, RefusesARecordedScriptThatChangedOrThatItDoesNotKnow)
{
    // Starting at version 0 runs none of the program's scripts, so the test's own list can begin
    // at 1.
    TestDatabase db{TestDatabase::Version{0}};
    Connection& c = db.connection();
    const QList<Migracion> uno{migracion(1, "0001_prueba_tabla.sql", "CREATE TABLE t1 (a INT);")};
    AplicaMigraciones(c, uno);

    // Version and name stay the same and just the text changes, INT to BIGINT, so the refusal can
    // come from nothing but the content.
    QList<Migracion> editada{migracion(1, "0001_prueba_tabla.sql", "CREATE TABLE t1 (a BIGINT);")};
    EXPECT_THROW(AplicaMigraciones(c, editada), ErrorMigracion);

    // The program's list ends at 1, so the name 0007_x.sql expected in the message can come only
    // from this row.
    c.execute("INSERT INTO kalmeo_migraciones (version, nombre, suma, aplicada) VALUES (7, '0007_x.sql', '', NOW())");
    try {
        AplicaMigraciones(c, uno);
        // Reached when the call returns without throwing. The try block is used in place of
        // EXPECT_THROW because the message is checked too.
        ADD_FAILURE() << "a newer database was upgraded by an older program";
    } catch (const ErrorMigracion& e) {
        EXPECT_TRUE(e.mensaje().contains("0007_x.sql")) << e.mensaje().toStdString();
    }
}

TEST(Migraciones, AFailingStatementStopsWithItsVersionAndRecordsNothingForIt)
{
    TestDatabase db{TestDatabase::Version{0}};
    Connection& c = db.connection();
    // The second script fails halfway: its CREATE TABLE succeeds and its ALTER names a table that
    // does not exist. The message must give both the script and the server's reason.
    const QList<Migracion> scripts{
        migracion(1, "0001_prueba_uno.sql", "CREATE TABLE t1 (a INT);"),
        migracion(2, "0002_prueba_dos.sql", "CREATE TABLE t2 (a INT);\nALTER TABLE no_existe ADD b INT;"),
        migracion(3, "0003_prueba_tres.sql", "CREATE TABLE t3 (a INT);"),
    };
    try {
        AplicaMigraciones(c, scripts);
        ADD_FAILURE() << "no error";
    } catch (const ErrorMigracion& e) {
        EXPECT_TRUE(e.mensaje().contains("0002_prueba_dos.sql")) << e.mensaje().toStdString();
        EXPECT_TRUE(e.mensaje().contains("no_existe")) << e.mensaje().toStdString();
    }
    // Version 2 is not recorded although its first statement ran, and the missing t3 shows that
    // the run stopped there instead of skipping to the third script.
    EXPECT_EQ(VersionEsquema(c), 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                       "AND TABLE_NAME = 't3'").toInt(), 0);
}

// A statement a cluster's node refused because it was not ready (it had lost the other nodes for a
// while) was not run: it runs again once the node takes statements, and the migration completes.
TEST(Migraciones, AStatementANodeNotReadyRefusedRunsAgainWhenItIsReady)
{
    TestDatabase db{TestDatabase::Version{0}};
    Connection& c = db.connection();
    const QList<Migracion> scripts{
        migracion(1, "0001_prueba_uno.sql", "CREATE TABLE t1 (a INT);\nINSERT INTO t1 VALUES (1);"),
        migracion(2, "0002_prueba_dos.sql", "CREATE TABLE t2 (a INT);"),
    };
    int rechazos = 0;
    kalmeo::platform::setStatementFault([&](const Connection& cn, const QString& sql) -> std::optional<DbError> {
        // The tests go from left to right, so the counter grows just for this INSERT on this
        // connection. Tries 1 and 2 get the error, try 3 makes it 3 > 2 and goes through to the
        // server, which is why the count ends at 3 and not 2.
        if (&cn != &c || !sql.startsWith("INSERT INTO t1") || ++rechazos > 2)
            return std::nullopt;
        return DbError::fromDriver("08S01", 1047, "WSREP has not yet prepared node for application use", sql);
    });
    const ResultadoMigracion r = AplicaMigraciones(c, scripts);
    // The hook holds references to this test's locals, so it is removed before they go out of
    // scope.
    kalmeo::platform::setStatementFault({});
    EXPECT_EQ(rechazos, 3);
    EXPECT_EQ(r.versionFinal, 2);
    EXPECT_EQ(VersionEsquema(c), 2);
    // One row, not three: the refused tries left nothing behind.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM t1").toInt(), 1);
}

// The server does not refresh these tables' statistics on its own: what the run leaves is its own doing.
TEST(Migraciones, TheTablesTheScriptsWroteRowsOfHaveFreshStatisticsAfterTheRun)
{
    TestDatabase db{TestDatabase::Version{0}};
    Connection& c = db.connection();
    QStringList filas;
    // Sixty rows whose v is i % 7, that is 0 to 6: seven distinct values in the index.
    for (int i = 1; i <= 60; ++i)
        filas << QStringLiteral("(%1, %2)").arg(i).arg(i % 7);
    const QString valores = filas.join(',');
    // STATS_AUTO_RECALC = 0 turns off the server's own refresh for the table. The %1 gives each
    // table its own index name, t_v or u_v, which distintos looks up.
    const QString tabla = QStringLiteral("(id INT PRIMARY KEY, v INT, KEY %1_v (v)) STATS_AUTO_RECALC = 0;\n");
    const QList<Migracion> scripts{
        migracion(1, "0001_prueba_tablas.sql",
                  "CREATE TABLE t " + tabla.arg("t") + "CREATE TABLE u " + tabla.arg("u") +
                      "INSERT INTO u (id, v) VALUES " + valores + ";"),
        migracion(2, "0002_prueba_llena.sql", "-- the rows of t\nINSERT IGNORE INTO `t` (id, v) VALUES " + valores + ";"),
        migracion(3, "0003_prueba_cambia.sql", "UPDATE u SET v = id % 3;"),
    };
    // Reads the stored estimate of distinct values in the index on v. It changes when the
    // statistics are recalculated, not when rows are written.
    const auto distintos = [&](const QString& t) {
        return c.scalar("SELECT CARDINALITY FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                        "AND TABLE_NAME = ? AND INDEX_NAME = ?",
                        {t, t + "_v"})
            .toInt();
    };
    // The third argument is the last version to apply, so script 3 waits for the next call.
    AplicaMigraciones(c, scripts, 2);
    const int antes = distintos("u");
    // Without this, a table whose statistics were never gathered could make the later comparison
    // meaningless.
    ASSERT_GT(antes, 1);
    // A later run whose script only changes rows: seven values become three.
    AplicaMigraciones(c, scripts);
    // After v = id % 3 the values are 0, 1 and 2. The figure is an estimate, so the test asks for
    // fewer than before and not for exactly 3.
    EXPECT_LT(distintos("u"), antes);
}

// The name comes back without backticks, whatever the case of the keywords and after any leading
// comments. With a join it is the first table, and a statement that writes no rows, such as ALTER,
// CREATE or SELECT, gives an empty name.
TEST(Migraciones, TheTableAStatementWritesRowsOf)
{
    const std::pair<const char*, const char*> casos[] = {
        {"INSERT INTO cfg (param) VALUES ('A')", "cfg"},
        {"insert ignore into `notas` SELECT * FROM x", "notas"},
        {"REPLACE INTO promedios VALUES (1)", "promedios"},
        {"  -- a comment\n/* and another */ UPDATE matriculas m JOIN alu_x_cur a ON 1 SET m.x = 1", "matriculas"},
        {"DELETE FROM asistencia WHERE agno = 2026", "asistencia"},
        {"ALTER TABLE notas ADD INDEX i (a)", ""},
        {"CREATE TABLE x (a INT)", ""},
        {"SELECT * FROM notas", ""},
    };
    for (const auto& [sentencia, tabla] : casos)
        EXPECT_EQ(TablaQueEscribe(sentencia), tabla) << sentencia;
}

TEST(Migraciones, StatementsSplitOutsideQuotesAndComments)
{
    // After C++ unescaping the last literal reads 'back\\' in SQL: the backslash is itself
    // escaped, so the quote that follows does close the string. A splitter that took that quote as
    // escaped would swallow the semicolon.
    const QStringList s = SeparaSentencias(
        "-- a comment; with a semicolon\n"
        "CREATE TABLE a (x VARCHAR(5) DEFAULT ';');\n"
        "INSERT INTO a VALUES ('it''s; fine'), (\"b;\");\n"
        "INSERT INTO a VALUES ('back\\\\'); -- trailing\n"
        "  \n");
    // The final semicolon, the comments around statements and the blank tail produce no statement
    // of their own. ASSERT stops the test here, so the indexes below stay in range.
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], "CREATE TABLE a (x VARCHAR(5) DEFAULT ';')");
    EXPECT_EQ(s[1], "INSERT INTO a VALUES ('it''s; fine'), (\"b;\")");
    EXPECT_EQ(s[2], "INSERT INTO a VALUES ('back\\\\')");
}

// A check that stops a script is an IF block of its own, inner statements and all.
TEST(Migraciones, AnIfBlockStaysOneStatement)
{
    // Counting open blocks: IF @n > 0 makes 1, IF @n > 9 makes 2, and the IF after ELSE makes 3,
    // since ELSE IF in two words opens a block with its own END IF. Two END IF bring it back to 1
    // and the last one to 0, where the statement ends. The END IF inside the string must not
    // count, nor must the IF of DROP TABLE IF EXISTS open a block.
    const QStringList s = SeparaSentencias(
        "SET @n = (SELECT COUNT(*) FROM t);\n"
        "IF @n > 0 THEN\n"
        "  SET @m = CONCAT('hay; ', @n, ' END IF');\n"
        "  IF @n > 9 THEN SET @m = 'muchos'; ELSE IF @n > 5 THEN SET @m = 'varios'; END IF; END IF;\n"
        "  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = @m;\n"
        "END IF;\n"
        "DROP TABLE IF EXISTS t;\n"
        "if @n = 0 then select 1; end if;\n");
    ASSERT_EQ(s.size(), 4) << s.join("\n---\n").toStdString();
    EXPECT_EQ(s[0], "SET @n = (SELECT COUNT(*) FROM t)");
    EXPECT_TRUE(s[1].startsWith("IF @n > 0 THEN")) << s[1].toStdString();
    EXPECT_TRUE(s[1].endsWith("SET MESSAGE_TEXT = @m;\nEND IF")) << s[1].toStdString();
    EXPECT_EQ(s[2], "DROP TABLE IF EXISTS t");
    EXPECT_EQ(s[3], "if @n = 0 then select 1; end if");
}

// A trigger whose body is an IF block is one statement too; one of a single statement is split as
// any other.
TEST(Migraciones, ATriggerWhoseBodyIsAnIfBlockStaysOneStatement)
{
    // Three uses of IF that must be told apart: IF NOT EXISTS in the header, the IF that opens the
    // body after FOR EACH ROW, and the IF() function in the second trigger. Only the middle one
    // keeps the statement open past a semicolon.
    const QStringList s = SeparaSentencias(
        "CREATE TRIGGER IF NOT EXISTS t_a AFTER UPDATE ON t FOR EACH ROW\n"
        "  IF NOT (OLD.x <=> NEW.x) THEN UPDATE u SET y = 1 WHERE z = NEW.z; END IF;\n"
        "CREATE TRIGGER IF NOT EXISTS t_b BEFORE INSERT ON t FOR EACH ROW SET NEW.x = IF(NEW.x > 0, 1, 0);\n"
        "SELECT 1;\n");
    ASSERT_EQ(s.size(), 3) << s.join("\n---\n").toStdString();
    EXPECT_TRUE(s[0].endsWith("WHERE z = NEW.z; END IF")) << s[0].toStdString();
    EXPECT_TRUE(s[1].startsWith("CREATE TRIGGER IF NOT EXISTS t_b")) << s[1].toStdString();
    EXPECT_EQ(s[2], "SELECT 1");
}

// The one application per student: a campus database that holds a student twice stops the upgrade
// at the key, naming the student, with its rows and its keys as they were.
TEST(Migraciones, TheKeyOfOneApplicationPerStudentStopsOnARepeatedStudent)
{
    const QList<Migracion> programa = MigracionesDelPrograma();
    // The version just before the script that adds the key, so the table still accepts repeated
    // students.
    TestDatabase db{TestDatabase::Version{5650}};
    Connection& c = db.connection();
    // Two students appear twice and one appears once, so the message must count 2 and leave the
    // third out. The rows go in with the higher identifier first, while the message is expected to
    // list them in ascending order.
    c.execute("INSERT INTO becas_fichas (ci_alumno, agno, asignada) VALUES ('21111222-3', 2025, 50), "
              "('21111222-3', 2026, 0), ('22333444-5', 2026, 100), ('09876543-K', 2024, 0), ('09876543-K', 2026, 0)");
    const QStringList antes = esquema(c);
    try {
        AplicaMigraciones(c, programa, 5651);
        ADD_FAILURE() << "the key was added over a repeated student";
    } catch (const ErrorMigracion& e) {
        EXPECT_TRUE(e.mensaje().contains("5651")) << e.mensaje().toStdString();
        EXPECT_TRUE(e.mensaje().contains("2 alumno(s)")) << e.mensaje().toStdString();
        EXPECT_TRUE(e.mensaje().contains("09876543-K, 21111222-3")) << e.mensaje().toStdString();
        EXPECT_FALSE(e.mensaje().contains("22333444-5")) << e.mensaje().toStdString();
    }
    // The failed script leaves neither its version nor a trace in columns, indexes or rows, so the
    // same upgrade can be tried again once the data is put right.
    EXPECT_EQ(VersionEsquema(c), 5650);
    EXPECT_EQ(esquema(c), antes);
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(ci_alumno, ':', agno, ':', asignada ORDER BY ci_alumno, agno) "
                       "FROM becas_fichas").toString(),
              "09876543-K:2024:0,09876543-K:2026:0,21111222-3:2025:50,21111222-3:2026:0,22333444-5:2026:100");

    // Once the office keeps one row of each, the upgrade goes on and the key refuses a second row.
    c.execute("DELETE FROM becas_fichas WHERE agno < 2026 AND ci_alumno <> '22333444-5'");
    // The DELETE removed the 2025 and 2024 rows of the two repeated students, and each keeps the
    // one of 2026. As 5651 was not recorded, the same call now runs it from the start.
    AplicaMigraciones(c, programa, 5651);
    EXPECT_EQ(VersionEsquema(c), 5651);
    try {
        // The year 2027 is not in the table, so a refusal shows that the key covers the student
        // alone and not the student with the year.
        c.execute("INSERT INTO becas_fichas (ci_alumno, agno) VALUES ('21111222-3', 2027)");
        ADD_FAILURE() << "a second row of the student";
    } catch (const kalmeo::platform::DbError& e) {
        EXPECT_TRUE(e.isDuplicateKey()) << e.message().toStdString();
    }
}

TEST(Migraciones, FileNamesCarryOneVersionEach)
{
    QTemporaryDir dir;
    // The file is closed when f goes out of scope, so its content is on disk before LeeMigraciones
    // reads the folder. A failed ASSERT inside a lambda leaves just the lambda, not the test.
    auto escribe = [&](const QString& nombre) {
        QFile f(QDir(dir.path()).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SELECT 1;");
    };
    // Written with the higher number first, while the list must come back ordered by version.
    escribe("0002_finanzas_boletas.sql");
    escribe("0001_base_esquema.sql");
    const QList<Migracion> leidas = LeeMigraciones(dir.path());
    ASSERT_EQ(leidas.size(), 2);
    EXPECT_EQ(leidas[0].version, 1);
    EXPECT_EQ(leidas[1].nombre, "0002_finanzas_boletas.sql");

    // A second file numbered 2: the order between the two would be undefined, so the whole folder
    // is refused.
    escribe("0002_otra_cosa.sql");
    EXPECT_THROW(LeeMigraciones(dir.path()), ErrorMigracion);
    // Removed so that the next error can come only from the file without a number.
    QFile::remove(QDir(dir.path()).filePath("0002_otra_cosa.sql"));
    escribe("sin_numero.sql");
    EXPECT_THROW(LeeMigraciones(dir.path()), ErrorMigracion);
}
