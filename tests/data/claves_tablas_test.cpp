#include "common/migraciones.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kalmeo;

namespace {

// The first column of a query's rows about the database `base`.
QStringList listaDe(platform::Connection& cn, const QString& sql, const QString& base)
{
    const platform::RecordSet rs = cn.query(sql, {base});
    QStringList r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

// Every table of a database the program writes is InnoDB with a primary key: a cluster of servers
// replicates InnoDB tables only, and a table without a key may differ between its nodes.
QStringList tablasSinClave(platform::Connection& cn, const QString& base)
{
    return listaDe(cn,
                   QStringLiteral("SELECT CONCAT(t.TABLE_NAME, ' ', t.ENGINE) FROM information_schema.TABLES t "
                                  "WHERE t.TABLE_SCHEMA = ? AND t.TABLE_TYPE = 'BASE TABLE' AND (t.ENGINE <> 'InnoDB' "
                                  "OR NOT EXISTS (SELECT 1 FROM information_schema.TABLE_CONSTRAINTS c "
                                  "WHERE c.TABLE_SCHEMA = t.TABLE_SCHEMA AND c.TABLE_NAME = t.TABLE_NAME "
                                  "AND c.CONSTRAINT_TYPE = 'PRIMARY KEY')) ORDER BY t.TABLE_NAME"),
                   base);
}

// A database of the test's own beside `db`, made from a folder's schema files and its demo rows, as
// scripts/run makes the network's shared database and the legacy ones.
QString baseDeArchivos(test::TestDatabase& db, const QString& sufijo, const QString& carpeta)
{
    platform::Connection& cn = db.connection();
    const QString base = db.name() + sufijo;
    cn.execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(base));
    cn.execute(QStringLiteral("USE `%1`").arg(base));
    QStringList archivos;
    QDir dir(test::sourceDir() + carpeta);
    for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        archivos << dir.filePath(f);
    QDir demo(dir.filePath(QStringLiteral("demo")));
    for (const QString& f : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        archivos << demo.filePath(f);
    for (const QString& archivo : archivos)
        test::runSqlFile(cn, archivo);
    cn.execute(QStringLiteral("USE `%1`").arg(db.name()));
    return base;
}

struct BaseDelPrograma {
    const char* nombre;
    const char* carpeta;  // schema files; none: a campus database made by the migrations
};

class ClavesTest : public ::testing::TestWithParam<BaseDelPrograma> {};

// `revisa` on the database the parameter names, made for the test and dropped after.
QStringList revisaBase(const BaseDelPrograma& b, QStringList (*revisa)(platform::Connection&, const QString&))
{
    test::TestDatabase db;
    QString base = db.name();
    if (b.carpeta)
        base = baseDeArchivos(db, QStringLiteral("_") + QString::fromLatin1(b.nombre), QString::fromLatin1(b.carpeta));
    const QStringList r = revisa(db.connection(), base);
    if (b.carpeta)
        db.connection().execute(QStringLiteral("DROP DATABASE `%1`").arg(base));
    return r;
}

// The columns computed when read that an index holds. On a node of a cluster the server's clean-up
// of a changed row of such a table (purge) could not open it and tried again without end, its
// memory growing until the machine killed it: such a column is stored instead.
QStringList virtualesIndexadas(platform::Connection& cn, const QString& base)
{
    return listaDe(cn,
                   QStringLiteral("SELECT DISTINCT CONCAT(s.TABLE_NAME, '.', s.COLUMN_NAME) "
                                  "FROM information_schema.STATISTICS s JOIN information_schema.COLUMNS c "
                                  "ON c.TABLE_SCHEMA = s.TABLE_SCHEMA AND c.TABLE_NAME = s.TABLE_NAME "
                                  "AND c.COLUMN_NAME = s.COLUMN_NAME "
                                  "WHERE s.TABLE_SCHEMA = ? AND c.EXTRA LIKE 'VIRTUAL%' ORDER BY 1"),
                   base);
}

// The indexes that hold the same columns, in the same order and lengths, as another index of their
// table (the unique one, or else the first by name, is the one kept): every write of a row keeps
// both, and no read gains from the second.
QStringList indicesRepetidos(platform::Connection& cn, const QString& base)
{
    return listaDe(cn,
                   QStringLiteral("WITH c AS (SELECT TABLE_NAME, INDEX_NAME, MIN(NON_UNIQUE) AS no_unico, "
                                  "GROUP_CONCAT(COLUMN_NAME, '(', COALESCE(SUB_PART, ''), ')' ORDER BY SEQ_IN_INDEX) "
                                  "AS cols FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = ? "
                                  "GROUP BY TABLE_NAME, INDEX_NAME) "
                                  "SELECT CONCAT(a.TABLE_NAME, '.', a.INDEX_NAME, ' = ', b.INDEX_NAME) FROM c a "
                                  "JOIN c b ON b.TABLE_NAME = a.TABLE_NAME AND b.cols = a.cols "
                                  "AND b.INDEX_NAME <> a.INDEX_NAME "
                                  "WHERE a.no_unico = 1 AND (b.no_unico = 0 OR b.INDEX_NAME < a.INDEX_NAME) ORDER BY 1"),
                   base);
}

TEST_P(ClavesTest, EveryTableIsInnoDbWithAPrimaryKey)
{
    const QStringList faltan = revisaBase(GetParam(), tablasSinClave);
    EXPECT_TRUE(faltan.isEmpty()) << faltan.join(QStringLiteral(", ")).toStdString();
}

TEST_P(ClavesTest, NoIndexHoldsAColumnComputedWhenRead)
{
    const QStringList virtuales = revisaBase(GetParam(), virtualesIndexadas);
    EXPECT_TRUE(virtuales.isEmpty()) << virtuales.join(QStringLiteral(", ")).toStdString();
}

TEST_P(ClavesTest, NoIndexRepeatsAnother)
{
    const QStringList repetidos = revisaBase(GetParam(), indicesRepetidos);
    EXPECT_TRUE(repetidos.isEmpty()) << repetidos.join(QStringLiteral(", ")).toStdString();
}

// A repeated index goes only where the index kept holds the very same columns: a campus whose own
// older index of the kept name holds others keeps the second.
TEST(IndicesRepetidos, GoOnlyWhereTheOneKeptHoldsTheSameColumns)
{
    test::TestDatabase db;
    platform::Connection& cn = db.connection();
    cn.execute(QStringLiteral("ALTER TABLE apoderados DROP INDEX apoderados_nombre, ADD INDEX apoderados_nombre (noms_apo), "
                              "ADD INDEX apoderados_nombre_caja (ape1_apo, ape2_apo, noms_apo)"));
    cn.execute(QStringLiteral("ALTER TABLE fnza_detalle_mensualidad ADD INDEX fnza_detalle_mes_caja (folio_mens)"));
    QFile f(test::sourceDir() + QStringLiteral("/db/migrations/7070_data_indices_repetidos.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (const QString& s : common::SeparaSentencias(QString::fromUtf8(f.readAll())))
        cn.execute(s);
    const auto hay = [&](const char* tabla, const char* indice) {
        return !cn.query(QStringLiteral("SELECT 1 FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                                        "AND TABLE_NAME = ? AND INDEX_NAME = ?"),
                         {QString::fromLatin1(tabla), QString::fromLatin1(indice)})
                    .isEmpty();
    };
    EXPECT_TRUE(hay("apoderados", "apoderados_nombre_caja"));
    EXPECT_FALSE(hay("fnza_detalle_mensualidad", "fnza_detalle_mes_caja"));
    EXPECT_TRUE(hay("fnza_detalle_mensualidad", "fnza_detalle_mensualidad_mes"));
}

INSTANTIATE_TEST_SUITE_P(Bases, ClavesTest,
                         ::testing::Values(BaseDelPrograma{"campus", nullptr},
                                           BaseDelPrograma{"comunes", "/db/comunes"},
                                           BaseDelPrograma{"legado2004", "/db/legado2004"}),
                         [](const ::testing::TestParamInfo<BaseDelPrograma>& info) {
                             return std::string(info.param.nombre);
                         });

}  // namespace
