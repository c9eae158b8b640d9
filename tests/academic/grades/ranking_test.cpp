#include "academic/grades/exporta_notas.h"

#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::academic {
namespace {

QByteArray contenido(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Ranking, TheFileOfACourseMatchesItsGoldenCopy)
{
    test::TestDatabase db;
    const QString carpetaOro = kalmeo::test::sourceDir() + QStringLiteral("/tests/golden/ranking");
    QFile entrada(carpetaOro + "/entrada.sql");
    ASSERT_TRUE(entrada.open(QIODevice::ReadOnly));
    for (const QString& sentencia : test::splitStatements(QString::fromUtf8(entrada.readAll())))
        db.connection().execute(sentencia);

    QTemporaryDir carpeta;
    const QString destino = carpeta.filePath("Ranking");
    const std::vector<CursoElegido> cursos = {{"110", "1", "A", "2026"}, {"110", "3", "B", "2026"}};
    const QStringList escritos = EscribeRanking(cursos, destino, {}, db.connection());
    ASSERT_EQ(escritos, QStringList{QDir(destino).filePath("110-1A.txt")});
    EXPECT_EQ(contenido(escritos[0]), contenido(carpetaOro + "/110-1A.txt"));

    // A second run writes the same file; a course without rows keeps an older file of its own.
    QFile viejo(QDir(destino).filePath("110-3B.txt"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("anterior\r\n");
    viejo.close();
    EscribeRanking(cursos, destino, {}, db.connection());
    EXPECT_EQ(contenido(escritos[0]), contenido(carpetaOro + "/110-1A.txt"));
    EXPECT_EQ(contenido(QDir(destino).filePath("110-3B.txt")), "anterior\r\n");
}

}  // namespace
}  // namespace kalmeo::academic
