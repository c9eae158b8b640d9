// The program on a three-node Galera cluster (scripts/lib/mariadb.sh, kalmeo_db_cluster): a
// workstation whose settings list the nodes goes on at the next one when its node is lost or not
// ready, and a transaction that loses to another node's at its commit runs again, unseen by the
// user. Skipped where no cluster was started (scripts/test starts one for these tests).

#include "common/conexion.h"
#include "common/migraciones.h"
#include "data/bloqueos.h"
#include "platform/database.h"
#include "platform/retry.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <latch>
#include <optional>
#include <thread>

using kalmeo::platform::Connection;
using kalmeo::platform::DbError;
using kalmeo::platform::Transaction;

namespace {

QStringList puertosCluster()
{
    return qEnvironmentVariable("KALMEO_CLUSTER_PORTS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The nodes as a workstation's settings list them, from node `primero` (1-3) on.
QString listaNodos(int primero)
{
    const QStringList puertos = puertosCluster();
    QStringList nodos;
    for (qsizetype i = 0; i < puertos.size(); ++i)
        nodos << QStringLiteral("127.0.0.1:") + puertos.at((primero - 1 + i) % puertos.size());
    return nodos.join(QLatin1Char(','));
}

// Statements as the node's root, through its socket (the set-up account holds no server rights).
QString comoRootEnNodo(int nodo, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("mariadb"),
            {QStringLiteral("--no-defaults"),
             QStringLiteral("--socket=%1/r%2/s").arg(qEnvironmentVariable("KALMEO_CLUSTER_DIR")).arg(nodo),
             QStringLiteral("-uroot"), QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("-e"), sql});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

class ClusterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (puertosCluster().size() != 3)
            GTEST_SKIP() << "sin clúster (scripts/test lo arranca para estas pruebas)";
        base_ = QStringLiteral("kt_cluster_%1").arg(QCoreApplication::applicationPid());
        const auto admin = kalmeo::test::setupServer();
        preparacion_.open(kalmeo::common::mariadbConnectionString(listaNodos(1), {}, admin.user, admin.password));
        preparacion_.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base_));
        preparacion_.execute(QStringLiteral("CREATE DATABASE `%1`").arg(base_));
        preparacion_.execute(QStringLiteral("CREATE TABLE `%1`.saldo (id INT PRIMARY KEY, monto INT NOT NULL) ENGINE=InnoDB")
                                 .arg(base_));
        preparacion_.execute(QStringLiteral("INSERT INTO `%1`.saldo VALUES (1, 0)").arg(base_));
    }

    void TearDown() override
    {
        if (preparacion_.isUsable())
            preparacion_.execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base_));
    }

    // A workstation's connection, its nodes listed from `primero` on.
    std::unique_ptr<Connection> puesto(int primero)
    {
        const auto cuenta = kalmeo::test::testServer();
        auto cn = std::make_unique<Connection>();
        cn->open(kalmeo::common::mariadbConnectionString(listaNodos(primero), base_, cuenta.user, cuenta.password));
        // Its reads outside a transaction too wait for what the cluster committed, so a test reads
        // at once what another node wrote.
        cn->execute(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        return cn;
    }

    static int puertoDe(Connection& cn) { return cn.scalar(QStringLiteral("SELECT @@port")).toInt(); }
    static int puertoDeNodo(int nodo) { return puertosCluster().at(nodo - 1).toInt(); }

    QString base_;
    Connection preparacion_;
};

TEST_F(ClusterTest, ACommitThatLosesToAnotherNodeRunsAgainWithoutAWord)
{
    auto uno = puesto(1);
    auto dos = puesto(2);
    ASSERT_EQ(puertoDe(*uno), puertoDeNodo(1));
    ASSERT_EQ(puertoDe(*dos), puertoDeNodo(2));
    kalmeo::test::ScriptedDialogs dialogos;  // none expected: any message fails the test

    int corridas = 0;
    int fallasAlConfirmar = 0;
    kalmeo::platform::retryTransaction(*uno, [&] {
        ++corridas;
        Transaction tx(*uno);
        uno->execute(QStringLiteral("UPDATE saldo SET monto = monto + 1 WHERE id = 1"));
        if (corridas == 1) {
            // Another node changes the same row and commits first: this one meets it at its commit.
            dos->execute(QStringLiteral("UPDATE saldo SET monto = monto + 10 WHERE id = 1"));
        }
        try {
            tx.commit();
        } catch (const DbError& e) {
            fallasAlConfirmar += e.isDeadlock();
            throw;
        }
    });

    EXPECT_EQ(corridas, 2);
    EXPECT_EQ(fallasAlConfirmar, 1);
    EXPECT_EQ(dos->scalar(QStringLiteral("SELECT monto FROM saldo WHERE id = 1")).toInt(), 11);
}

// Another node's commit may abort a transaction without the deadlock ever reaching its session
// (seen under load); the server then runs the session's next statements in a new transaction of
// their own. Stood in for here by a ROLLBACK the program never sent: however the run notices (its
// commit, a savepoint of its own, or an error of its body's from the rows it no longer sees), the
// whole body runs again, nothing of the lost run is kept and nothing is shown.
TEST_F(ClusterTest, ATransactionTheServerEndedUnseenRunsAgainWhole)
{
    preparacion_.execute(QStringLiteral("CREATE TABLE `%1`.notas (id INT PRIMARY KEY) ENGINE=InnoDB").arg(base_));
    enum class Nota { AlConfirmar, EnUnPuntoDeGuardado, PorSuCuerpo };
    for (const Nota nota : {Nota::AlConfirmar, Nota::EnUnPuntoDeGuardado, Nota::PorSuCuerpo}) {
        SCOPED_TRACE(static_cast<int>(nota));
        preparacion_.execute(QStringLiteral("DELETE FROM `%1`.notas").arg(base_));
        auto uno = puesto(1);
        kalmeo::test::ScriptedDialogs dialogos;  // none expected
        int corridas = 0;
        kalmeo::platform::retryTransaction(*uno, [&] {
            ++corridas;
            Transaction tx(*uno);
            uno->execute(QStringLiteral("INSERT INTO notas VALUES (?)"), {corridas});
            std::optional<Transaction> paso;
            if (nota == Nota::EnUnPuntoDeGuardado)
                paso.emplace(*uno);
            if (corridas == 1)
                uno->execute(QStringLiteral("ROLLBACK"));
            uno->execute(QStringLiteral("INSERT INTO notas VALUES (?)"), {corridas * 10});
            if (paso)
                paso->commit();
            if (nota == Nota::PorSuCuerpo &&
                uno->scalar(QStringLiteral("SELECT COUNT(*) FROM notas WHERE id = ?"), {corridas}).toInt() == 0)
                throw std::runtime_error("la nota recién grabada no está");
            tx.commit();
        });
        EXPECT_EQ(corridas, 2);
        EXPECT_EQ(puesto(2)->scalar(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM notas")).toString(),
                  QStringLiteral("2,20"));
        EXPECT_EQ(kalmeo::platform::openTransactionCount(), 0);
    }
}

// The grade and sheet saves run their transactions again in loops of their own (a duplicate key also
// goes again there): a run whose transaction the server ended unseen, and which then fails with an
// error of the rows it no longer sees, a database's or another, runs again whole there too, instead
// of telling that error.
TEST_F(ClusterTest, ALoopOfItsOwnRunsATransactionEndedUnseenAgainWhole)
{
    preparacion_.execute(QStringLiteral("CREATE TABLE `%1`.notas (id INT PRIMARY KEY) ENGINE=InnoDB").arg(base_));
    for (const bool deLaBase : {true, false}) {
        SCOPED_TRACE(deLaBase);
        preparacion_.execute(QStringLiteral("DELETE FROM `%1`.notas").arg(base_));
        auto uno = puesto(1);
        kalmeo::test::ScriptedDialogs dialogos;  // none expected
        int corridas = 0;
        kalmeo::platform::RetryBudget intentos(*uno);
        for (bool hecho = false; !hecho;) {
            try {
                ++corridas;
                Transaction tx(*uno);
                uno->execute(QStringLiteral("INSERT INTO notas VALUES (?)"), {corridas});
                if (corridas == 1) {
                    uno->execute(QStringLiteral("ROLLBACK"));
                    if (deLaBase)
                        throw DbError(QStringLiteral("23000"), 1452, QStringLiteral("la fila madre no está"));
                    throw std::runtime_error("la nota recién grabada no está");
                }
                uno->execute(QStringLiteral("INSERT INTO notas VALUES (?)"), {corridas * 10});
                tx.commit();
                hecho = true;
            } catch (const DbError& e) {
                if (!intentos.again(e, true))
                    throw;
            } catch (...) {
                if (!intentos.againIfLost())
                    throw;
            }
        }
        EXPECT_EQ(corridas, 2);
        EXPECT_EQ(puesto(2)->scalar(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM notas")).toString(),
                  QStringLiteral("2,20"));
        EXPECT_EQ(kalmeo::platform::openTransactionCount(), 0);
    }
}

// A text new to the session, sent when another node's commit has already aborted the transaction,
// fails with the deadlock; the driver's clean-up of it then closes on the server the statement the
// session prepared last, one it keeps for its next use. At that use (here the run again) the
// statement is prepared again and runs: nothing is told, nothing is written twice.
TEST_F(ClusterTest, AStatementTheServerForgotUnderALostTransactionIsPreparedAgain)
{
    preparacion_.execute(QStringLiteral("INSERT INTO `%1`.saldo VALUES (2, 0), (3, 0)").arg(base_));
    auto uno = puesto(1);
    auto dos = puesto(2);
    const QString suma = QStringLiteral("UPDATE saldo SET monto = monto + ? WHERE id = ?");
    for (int vez = 0; vez < 2; ++vez)
        uno->execute(suma, {1, 2});  // kept prepared, the last statement the session prepared
    kalmeo::test::ScriptedDialogs dialogos;  // none expected

    int corridas = 0;
    int perdidas = 0;
    kalmeo::platform::retryTransaction(*uno, [&] {
        ++corridas;
        Transaction tx(*uno);
        uno->execute(suma, {1, 1});
        if (corridas == 1) {
            dos->execute(QStringLiteral("UPDATE saldo SET monto = monto + 10 WHERE id = 1"));
            // Read at node 1 once it has applied that commit, which aborts this transaction.
            puesto(1)->scalar(QStringLiteral("SELECT monto FROM saldo WHERE id = 1"));
        }
        try {
            uno->execute(QStringLiteral("UPDATE saldo SET monto = monto + 100 WHERE id = ?"), {3});
        } catch (const DbError& e) {
            perdidas += e.isDeadlock();
            throw;
        }
        uno->execute(suma, {1, 2});
        tx.commit();
    });

    EXPECT_EQ(corridas, 2);
    EXPECT_EQ(perdidas, 1) << "the new text met the lost transaction";
    EXPECT_EQ(dos->scalar(QStringLiteral("SELECT GROUP_CONCAT(monto ORDER BY id) FROM saldo")).toString(),
              QStringLiteral("11,3,100"));
}

// A session's first read, and each transaction at its start, wait once until the node has applied
// what the cluster committed (a transaction so sees another node's commit of just before); other
// reads outside a transaction read what their node has applied.
TEST_F(ClusterTest, ATransactionWaitsOnceForWhatTheClusterCommittedReadsAloneDoNot)
{
    // The waits node 1 made, counted by the node (the cluster's tests run one at a time).
    const auto esperasEn = [](Connection& cn) {
        return cn.query(QStringLiteral("SHOW GLOBAL STATUS LIKE 'wsrep_causal_reads'")).at(0, 1).toInt();
    };
    const int alAbrir = esperasEn(preparacion_);
    const auto cuenta = kalmeo::test::testServer();
    Connection uno;
    uno.open(kalmeo::common::mariadbConnectionString(listaNodos(1), base_, cuenta.user, cuenta.password));
    auto dos = puesto(2);
    const auto esperas = [&] { return esperasEn(uno); };
    const int antes = esperas();
    EXPECT_GT(antes, alAbrir) << "the session's own, at its start";
    for (int vez = 0; vez < 3; ++vez)
        uno.scalar(QStringLiteral("SELECT monto FROM saldo WHERE id = ?"), {1});
    EXPECT_EQ(esperas(), antes);

    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        dos->execute(QStringLiteral("UPDATE saldo SET monto = ? WHERE id = 1"), {vez});
        Transaction tx(uno);
        EXPECT_EQ(uno.scalar(QStringLiteral("SELECT monto FROM saldo WHERE id = ?"), {1}).toInt(), vez);
        uno.execute(QStringLiteral("UPDATE saldo SET monto = monto + 10 WHERE id = ?"), {1});
        EXPECT_EQ(uno.scalar(QStringLiteral("SELECT monto FROM saldo WHERE id = ? FOR UPDATE"), {1}).toInt(), vez + 10);
        tx.commit();
        EXPECT_EQ(esperas(), antes + vez);
    }
}

TEST_F(ClusterTest, ANodeNotReadyHandsItsWorkstationsToTheNext)
{
    auto cn = puesto(2);
    ASSERT_EQ(puertoDe(*cn), puertoDeNodo(2));
    comoRootEnNodo(2, QStringLiteral("SET GLOBAL wsrep_reject_queries = ALL"));
    struct Restaura {
        ~Restaura() { comoRootEnNodo(2, QStringLiteral("SET GLOBAL wsrep_reject_queries = NONE")); }
    } restaura;

    // A read goes on at the next node; a write is told with the reconnection message, never sent
    // twice, and the next one goes to the next node.
    EXPECT_EQ(cn->scalar(QStringLiteral("SELECT monto FROM saldo WHERE id = 1")).toInt(), 0);
    EXPECT_EQ(puertoDe(*cn), puertoDeNodo(3));
    auto otro = puesto(2);
    EXPECT_EQ(puertoDe(*otro), puertoDeNodo(3)) << "a new session skips the node that is not ready";
    EXPECT_EQ(otro->execute(QStringLiteral("UPDATE saldo SET monto = 5 WHERE id = 1")), 1);
}

// A migration on a node waits for a row the node holds longer than a workstation waits for one (as
// the node's appliers hold rows while a loaded cluster catches up): it gave up after the
// workstation's 5 s; it now completes once the row is let go.
TEST_F(ClusterTest, AMigrationOnANodeWaitsForWhatTheNodeHoldsAsLongAsItTakes)
{
    std::latch tomada(1);
    std::thread otra([&] {
        auto cn = puesto(1);
        Transaction tx(*cn);
        cn->execute(QStringLiteral("UPDATE saldo SET monto = 1 WHERE id = 1"));
        tomada.count_down();
        QThread::sleep(8);
        tx.commit();
    });
    tomada.wait();
    const auto admin = kalmeo::test::setupServer();
    Connection migracion;
    migracion.open(kalmeo::common::mariadbConnectionString(listaNodos(1), base_, admin.user, admin.password));
    ASSERT_EQ(migracion.limits().lockWaitSeconds, 5);
    kalmeo::common::Migracion m;
    m.version = 1;
    m.nombre = QStringLiteral("0001_cluster_espera.sql");
    m.texto = QStringLiteral("UPDATE saldo SET monto = monto + 10 WHERE id = 1;");
    try {
        EXPECT_EQ(kalmeo::common::AplicaMigraciones(migracion, {m}).versionFinal, 1);
    } catch (const kalmeo::common::ErrorMigracion& e) {
        ADD_FAILURE() << e.mensaje().toStdString();
    }
    otra.join();
    EXPECT_EQ(migracion.scalar(QStringLiteral("SELECT monto FROM saldo WHERE id = 1")).toInt(), 11);
}

// Two workstations on two nodes start the same run at the same moment, round after round: the
// claims meet (at commit, or the later one sees the earlier) and exactly one takes the run.
TEST_F(ClusterTest, TwoNodesRacingForOneRunLetExactlyOneTakeIt)
{
    preparacion_.execute(QStringLiteral("USE `%1`").arg(base_));
    for (const char* migracion : {"2510_bloqueos.sql", "5405_bloqueos_vez.sql", "5430_bloqueos_corridas.sql"})
        kalmeo::test::runSqlFile(preparacion_, kalmeo::test::sourceDir() + QStringLiteral("/db/migrations/") +
                                                   QLatin1String(migracion));
    auto uno = puesto(1);
    auto dos = puesto(2);
    ASSERT_EQ(puertoDe(*dos), puertoDeNodo(2));
    for (int vuelta = 0; vuelta < 12; ++vuelta) {
        const QString corrida = QStringLiteral("cobranza_%1").arg(vuelta % 3);
        std::latch partida(2), decididos(2);
        bool tomo[2] = {false, false};
        auto corre = [&](Connection& cn, bool& tomado) {
            partida.arrive_and_wait();
            kalmeo::data::CandadoCorrida candado(corrida, cn, 0, 30);
            tomado = candado.tomado();
            // Both have decided before the winner lets go.
            decididos.arrive_and_wait();
        };
        std::thread a(corre, std::ref(*uno), std::ref(tomo[0]));
        std::thread b(corre, std::ref(*dos), std::ref(tomo[1]));
        a.join();
        b.join();
        EXPECT_EQ(int(tomo[0]) + int(tomo[1]), 1) << "round " << vuelta;
    }
}

// Run after the others (scripts/test runs it alone, last): the node it kills stays down.
TEST_F(ClusterTest, NodoCaidoALostNodeHandsItsWorkstationsToTheNext)
{
    auto lector = puesto(2);
    auto cajero = puesto(2);
    ASSERT_EQ(puertoDe(*lector), puertoDeNodo(2));
    Transaction tx(*cajero);
    cajero->execute(QStringLiteral("UPDATE saldo SET monto = monto + 1 WHERE id = 1"));

    const QStringList pids = qEnvironmentVariable("KALMEO_CLUSTER_PIDS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const pid_t pid = static_cast<pid_t>(pids.value(1).toInt());
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    for (int i = 0; i < 200 && QFile::exists(QStringLiteral("/proc/%1/cmdline").arg(pid)); ++i) {
        QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
        if (estado.open(QIODevice::ReadOnly) && estado.readAll().split(' ').value(2) == "Z")
            break;
        QThread::msleep(50);
    }

    // The transaction caught by the loss is told, with nothing of it kept.
    try {
        cajero->execute(QStringLiteral("UPDATE saldo SET monto = monto + 1 WHERE id = 1"));
        ADD_FAILURE() << "the lost node answered";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.what();
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Se perdió la conexión con el servidor de base de datos.")))
            << qPrintable(e.message());
    }
    tx.rollback();

    // Reads go on at the next node unseen; the desk's next transaction commits there.
    EXPECT_EQ(lector->scalar(QStringLiteral("SELECT monto FROM saldo WHERE id = 1")).toInt(), 0);
    EXPECT_EQ(puertoDe(*lector), puertoDeNodo(3));
    {
        Transaction otra(*cajero);
        cajero->execute(QStringLiteral("UPDATE saldo SET monto = monto + 1 WHERE id = 1"));
        otra.commit();
    }
    EXPECT_EQ(puertoDe(*cajero), puertoDeNodo(3));
    auto nuevo = puesto(2);
    EXPECT_EQ(puertoDe(*nuevo), puertoDeNodo(3));
    EXPECT_EQ(puesto(1)->scalar(QStringLiteral("SELECT monto FROM saldo WHERE id = 1")).toInt(), 1);
}

}  // namespace
