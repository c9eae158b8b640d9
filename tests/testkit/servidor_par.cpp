/*
 * Builds a namesake of a test's database on the second server and removes it with the object. The
 * set-up account does the making and dropping, while openAnother() connects with the ordinary test
 * account.
 */
#include "testkit/servidor_par.h"

#include <stdexcept>

namespace kalmeo::test {

QString servidorPar()
{
    const QString servidor = qEnvironmentVariable("KALMEO_DB_PAR");
    if (servidor.isEmpty())
        throw std::runtime_error("No second test database server (KALMEO_DB_PAR): run the tests through scripts/test");
    return servidor;
}

CampusPar::CampusPar(TestDatabase& base, const QStringList& tablas) : servidor_(servidorPar()), nombre_(base.name())
{
    ServerAccount cuenta = setupServer();
    cuenta.server = servidor_;
    setup_ = std::make_shared<platform::Connection>();
    // Opened without a database, since the one named is only created below.
    setup_->open(mariadbConnectionString(cuenta, {}));
    setup_->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombre_));
    setup_->execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(nombre_));
    setup_->execute(QStringLiteral("USE `%1`").arg(nombre_));
    // Column 1 of the row is the CREATE statement. The tables are made in the order given, so one
    // with a foreign key must follow the table it refers to.
    for (const QString& tabla : tablas)
        setup_->execute(base.connection().query(QStringLiteral("SHOW CREATE TABLE `%1`").arg(tabla)).at(0, 1).toString());
}

CampusPar::~CampusPar()
{
    // An exception leaving a destructor would end the whole test program.
    try {
        setup_->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombre_));
    } catch (const platform::DbError&) {
    }
}

std::shared_ptr<platform::Connection> CampusPar::openAnother() const
{
    ServerAccount cuenta = testServer();
    cuenta.server = servidor_;
    auto cn = std::make_shared<platform::Connection>();
    cn->open(mariadbConnectionString(cuenta, nombre_));
    return cn;
}

}  // namespace kalmeo::test
