#pragma once
// The second private server the test script starts (KALMEO_DB_PAR, "127.0.0.1:port"), standing for
// another campus's database server: the support consoles reach it as they reach any campus of the
// network, under the login's database name. A test puts a campus there for its own database's name
// and drops it when it ends.

#include "platform/database.h"
#include "testkit/test_database.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kalmeo::test {

// "127.0.0.1:port" of the second server; throws when the test script started none.
QString servidorPar();

class CampusPar {
public:
    // A database named as `base` on the second server, with the tables `tablas` made as `base` has
    // them (no rows).
    CampusPar(TestDatabase& base, const QStringList& tablas);
    ~CampusPar();
    CampusPar(const CampusPar&) = delete;
    CampusPar& operator=(const CampusPar&) = delete;

    const QString& servidor() const { return servidor_; }
    // The set-up account's connection, in the campus's database (fixtures).
    platform::Connection& connection() { return *setup_; }
    // The program's account, as a console's connection of its own would be.
    std::shared_ptr<platform::Connection> openAnother() const;

private:
    QString servidor_;
    QString nombre_;
    std::shared_ptr<platform::Connection> setup_;
};

}  // namespace kalmeo::test
