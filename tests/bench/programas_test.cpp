// The benchmark programs as the suite runs them: the server a program takes and how it ends when
// that server is gone.
#include "testkit/source_tree.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A port of 127.0.0.1 on which nothing listens, as the suite's scripts find one.
QString puertoSinServidor()
{
    QProcess bash;
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("source \"$1\"; kalmeo_free_port"),
                                        QStringLiteral("bash"),
                                        kalmeo::test::sourceDir() + QStringLiteral("/scripts/lib/mariadb.sh")});
    bash.waitForFinished(30000);
    return QString::fromLatin1(bash.readAllStandardOutput()).trimmed();
}

// A program takes its server from those the suite lists (KALMEO_DB_PORTS), as a test program does,
// never all of them the first (KALMEO_DB_PORT, which answers here): here the list holds a port on
// which nothing listens. Whatever the shape of its main, the program then ends with the database's
// message and a failed status, never in std::terminate (which ctest shows as "Subprocess aborted",
// the program's databases left on the server).
TEST(BenchPrograms, TakeTheirServerFromTheSuitesListAndEndWithItsMessageWhenItIsGone)
{
    const QString puerto = puertoSinServidor();
    ASSERT_FALSE(puerto.isEmpty());
    struct Caso {
        const char* programa;
        QStringList argumentos;
    };
    const Caso casos[] = {
        {"bench_becados", {}},            // its comparisons in main, no catch of its own
        {"bench_database", {}},           // a class that runs them
        {"bench_resultados", {}},         // a catch of its own
        {"bench_jornada", {"--corto"}},   // the campus day, which starts workstations of its own
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.programa);
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("KALMEO_DB_PORTS"), puerto + QLatin1Char(' ') + puerto);
        entorno.insert(QStringLiteral("KALMEO_BENCH_GUARDIA"), QStringLiteral("1"));
        QProcess programa;
        programa.setProcessEnvironment(entorno);
        programa.start(kalmeo::test::buildDir() + QStringLiteral("/bench/") + QLatin1String(caso.programa),
                       caso.argumentos);
        ASSERT_TRUE(programa.waitForFinished(300000));
        const QString errores = QString::fromUtf8(programa.readAllStandardError());
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit) << errores.toStdString();
        EXPECT_NE(programa.exitCode(), 0);
        // The driver's words, which name the server.
        EXPECT_TRUE(errores.contains(QLatin1String(caso.programa) + QStringLiteral(": "))) << errores.toStdString();
        EXPECT_TRUE(errores.contains(QStringLiteral("'127.0.0.1'"))) << errores.toStdString();
        EXPECT_FALSE(errores.contains(QStringLiteral("terminate called"))) << errores.toStdString();
    }
}

}  // namespace
