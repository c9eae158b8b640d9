// The test databases the tests of a server pass on to each other: whatever a test did to its
// database, the next test to take it finds it as a fresh copy of the template would be.
#include "testkit/test_database.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace kalmeo;

namespace {

// What a test could tell apart in a database: every table's definition (its next AUTO_INCREMENT
// value too) and rows, and its triggers.
QStringList estado(platform::Connection& cn, const QString& base)
{
    QStringList partes;
    const platform::RecordSet tablas = cn.query(
        QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ? ORDER BY table_name"),
        {base});
    QStringList nombres;
    for (qsizetype i = 0; i < tablas.recordCount(); ++i) {
        const QString t = tablas.at(i, 0).toString();
        nombres << QStringLiteral("`%1`.`%2`").arg(base, t);
        partes << cn.query(QStringLiteral("SHOW CREATE TABLE `%1`.`%2`").arg(base, t)).at(0, 1).toString();
    }
    if (!nombres.isEmpty()) {
        const platform::RecordSet sumas = cn.query(QStringLiteral("CHECKSUM TABLE ") + nombres.join(QStringLiteral(", ")));
        for (qsizetype i = 0; i < sumas.recordCount(); ++i)
            partes << sumas.at(i, 0).toString().section(QLatin1Char('.'), 1) + QStringLiteral(" filas ") +
                          sumas.at(i, 1).toString();
    }
    const platform::RecordSet disparadores = cn.query(
        QStringLiteral("SELECT CONCAT_WS(' ', trigger_name, action_timing, event_manipulation, event_object_table, "
                       "action_statement) FROM information_schema.triggers WHERE trigger_schema = ? "
                       "ORDER BY trigger_name"),
        {base});
    for (qsizetype i = 0; i < disparadores.recordCount(); ++i)
        partes << disparadores.at(i, 0).toString();
    return partes;
}

// What one holds and the other does not, a few lines each way.
QString diferencias(const QStringList& tiene, const QStringList& esperado)
{
    QStringList sobran, faltan;
    for (const QString& p : tiene)
        if (!esperado.contains(p) && sobran.size() < 3)
            sobran << p.left(300);
    for (const QString& p : esperado)
        if (!tiene.contains(p) && faltan.size() < 3)
            faltan << p.left(300);
    if (sobran.isEmpty() && faltan.isEmpty())
        return {};
    return QStringLiteral("de más: %1\nde menos: %2").arg(sobran.join(QStringLiteral(" | ")), faltan.join(QStringLiteral(" | ")));
}

qint64 sesion(platform::Connection& cn, const char* variable)
{
    return cn.query(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(QLatin1String(variable))).at(0, 1).toLongLong();
}

bool seReusan(platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT @@GLOBAL.userstat")).toInt() == 1;
}

// Whatever the test before did, the next one finds what a fresh copy holds: rows written by the
// program's account or the set-up one, template rows changed, deleted or emptied at once, a table
// made again empty, the next id moved without a row, columns, options, tables and triggers added or
// dropped, the whole database gone.
TEST(BaseDePrueba, TheNextTestFindsWhatAFreshCopyHoldsWhateverTheOneBeforeDid)
{
    struct Caso {
        const char* que;
        std::function<void(test::TestDatabase&)> hace;
    };
    const auto ejecuta = [](test::TestDatabase& db, std::initializer_list<const char*> sentencias) {
        for (const char* s : sentencias)
            db.connection().execute(QString::fromUtf8(s));
    };
    const Caso casos[] = {
        {"rows by the program's account",
         [](test::TestDatabase& db) {
             db.openAnother()->execute(QStringLiteral("INSERT INTO fnza_pagos_por_devolver (origen, monto) VALUES ('a', 1)"));
         }},
        {"template rows changed and deleted",
         [&](test::TestDatabase& db) {
             ejecuta(db, {"UPDATE fnza_cod_tipo_pago SET descripcion = 'Otra' WHERE tipo_pago = 'ctdo'",
                          "DELETE FROM fnza_cod_tipo_pago WHERE tipo_pago = 'upag'"});
         }},
        {"a template table emptied at once",
         [&](test::TestDatabase& db) { ejecuta(db, {"TRUNCATE TABLE fnza_cod_tipo_pago"}); }},
        {"a template table made again empty",
         [&](test::TestDatabase& db) {
             ejecuta(db, {"CREATE TABLE kt_vacia LIKE fnza_cod_tipo_pago", "DROP TABLE fnza_cod_tipo_pago",
                          "RENAME TABLE kt_vacia TO fnza_cod_tipo_pago"});
         }},
        {"the next id moved without a row",
         [&](test::TestDatabase& db) { ejecuta(db, {"ALTER TABLE fnza_pagos_por_devolver AUTO_INCREMENT = 500"}); }},
        {"a column and frozen statistics",
         [&](test::TestDatabase& db) {
             ejecuta(db, {"ALTER TABLE fnza_cod_tipo_pago ADD COLUMN extra INT NULL",
                          "ALTER TABLE fnza_pagos_por_devolver STATS_AUTO_RECALC = 0"});
         }},
        {"a table and a trigger added, a table dropped",
         [&](test::TestDatabase& db) {
             ejecuta(db, {"CREATE TABLE kt_ajena (id INT NOT NULL PRIMARY KEY)",
                          "CREATE TRIGGER kt_ajena_alta BEFORE INSERT ON fnza_pagos_por_devolver FOR EACH ROW "
                          "SET NEW.monto = 7",
                          "DROP TABLE fnza_cod_estado_chq"});
         }},
        {"the database dropped",
         [&](test::TestDatabase& db) {
             db.connection().execute(QStringLiteral("DROP DATABASE `%1`").arg(db.name()));
         }},
    };
    test::TestDatabase fresca({}, QStringLiteral("kt_fresca_%1").arg(QCoreApplication::applicationPid()));
    auto& cn = fresca.connection();
    const QStringList esperado = estado(cn, fresca.name());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        test::TestDatabase antes;
        ASSERT_TRUE(diferencias(estado(cn, antes.name()), esperado).isEmpty());
        c.hace(antes);
        const QString nombre = antes.name();
        test::TestDatabase despues(test::TestDatabase::Siguiente{antes});
        if (seReusan(cn))
            EXPECT_EQ(despues.name(), nombre);
        EXPECT_EQ(diferencias(estado(cn, despues.name()), esperado), QString());
        // Taken as the program's account takes it.
        EXPECT_EQ(despues.openAnother()->scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_pagos_por_devolver")).toInt(), 0);
    }
}

// Passed on, a database is put back by emptying the tables the test before wrote and giving back
// the template's rows to those that had some, not by copying the template's tables again; one whose
// tables changed is copied again whole. The databases a test made beside it under its name go.
TEST(BaseDePrueba, OnlyTheTablesWrittenAreEmptiedAndADatabaseWhoseTablesChangedIsCopiedAgain)
{
    test::TestDatabase primera;
    if (!seReusan(primera.connection()))
        GTEST_SKIP() << "the server does not count changed rows: each test copies the template";
    primera.openAnother()->execute(QStringLiteral("INSERT INTO fnza_pagos_por_devolver (origen) VALUES ('a')"));
    primera.connection().execute(QStringLiteral("UPDATE fnza_cod_tipo_pago SET descripcion = 'Otra' WHERE tipo_pago = 'ctdo'"));

    test::TestDatabase segunda(test::TestDatabase::Siguiente{primera});
    EXPECT_EQ(sesion(segunda.connection(), "Com_truncate"), 2);
    EXPECT_EQ(sesion(segunda.connection(), "Com_create_table"), 0);
    EXPECT_EQ(sesion(segunda.connection(), "Com_drop_db"), 0);
    EXPECT_EQ(segunda.connection().scalar(QStringLiteral("SELECT descripcion FROM fnza_cod_tipo_pago WHERE tipo_pago = 'ctdo'"))
                  .toString(),
              QStringLiteral("Contado"));
    // The check of what was handed on leaves the test's session as the server sets it: a benchmark
    // compares its GROUP_CONCAT fingerprints with a bare connection's.
    EXPECT_EQ(segunda.connection()
                  .scalar(QStringLiteral("SELECT @@SESSION.group_concat_max_len = @@GLOBAL.group_concat_max_len"))
                  .toInt(),
              1);

    // A database made beside it under its name, left by a test that failed half way.
    const QString junto = segunda.name() + QStringLiteral("_pagos");
    segunda.connection().execute(QStringLiteral("CREATE DATABASE `%1`").arg(junto));

    test::TestDatabase tercera(test::TestDatabase::Siguiente{segunda});
    EXPECT_EQ(sesion(tercera.connection(), "Com_truncate"), 0) << "nothing written, nothing emptied";
    EXPECT_EQ(tercera.connection()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = ?"), {junto})
                  .toInt(),
              0);
    tercera.connection().execute(QStringLiteral("ALTER TABLE fnza_cod_tipo_pago ADD COLUMN extra INT NULL"));

    test::TestDatabase cuarta(test::TestDatabase::Siguiente{tercera});
    EXPECT_EQ(sesion(cuarta.connection(), "Com_drop_db"), 1);
    EXPECT_GT(sesion(cuarta.connection(), "Com_create_table"), 100);
}

}  // namespace
