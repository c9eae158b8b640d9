#pragma once
// A MariaDB server of one test's own, started as scripts/lib/mariadb.sh starts every private server
// (its own data folder, a free port), for tests that stop or restart a server: the server the other
// tests share is never touched. It holds one database, kt_propia, and the set-up account, which may
// do anything in it; root is reached through the server's socket by sql() alone. Its folder is in
// the test run's own (KALMEO_DB_WORK) when there is one, whose end stops a server a program that
// crashed left running.

#include <QString>
#include <QTemporaryDir>

namespace kalmeo::test {

class PrivateServer {
public:
    PrivateServer();
    // With the two accounts of the suite's servers instead (scripts/lib/mariadb.sh
    // kalmeo_db_throwaway: their passwords from the environment, their rights on the same
    // databases), for a program whose test databases are made there as on the suite's.
    struct SuiteAccounts {};
    explicit PrivateServer(SuiteAccounts);
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // The set-up account's connection string to kt_propia.
    QString connectionString() const;
    const QString& port() const { return port_; }
    // Stops the server and waits until it has gone; starts it again on the same data and port.
    void stop();
    void start();
    void restart();
    // Runs statements as root, through the server's socket.
    void sql(const QString& statements);

private:
    void launch();
    void prepare(const QString& script, const QString& input = {});
    QString shell(const QString& script, const QString& input = {}) const;

    QTemporaryDir dir_;
    QString port_;
    QString pid_;
    QString password_;
};

}  // namespace kalmeo::test
