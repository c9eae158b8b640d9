#pragma once
// A campus whose server statistics are out of date, as right after a migration, a bulk import or a
// new year's opening: the tables' statistics are taken while they are empty and kept so, whatever is
// written to them afterwards. And the rows a connection's statements make the server read, to show
// a statement's plan reads what it returns and not a whole year.

#include "platform/database.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace kalmeo::test {

// Statistics of the (still empty) tables taken now and never refreshed by the server on its own.
inline void CongelaEstadisticasVacias(platform::Connection& cn, const QStringList& tablas)
{
    for (const QString& t : tablas) {
        cn.execute(QStringLiteral("ALTER TABLE `%1` STATS_AUTO_RECALC = 0").arg(t));
        cn.execute(QStringLiteral("ANALYZE TABLE `%1`").arg(t));
    }
}

// The rows the server's handlers have read for this connection so far (by key, next, previous,
// first, last and the scans).
inline quint64 FilasLeidas(platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SHOW SESSION STATUS LIKE 'Handler_read%'"));
    quint64 suma = 0;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        suma += static_cast<quint64>(rs.at(i, 1).toLongLong());
    return suma;
}

// A test on a fresh campus database whose `tablas` have their statistics frozen empty.
class EstadisticasViejasTest : public ::testing::Test {
protected:
    explicit EstadisticasViejasTest(const QStringList& tablas) { CongelaEstadisticasVacias(db.connection(), tablas); }

    TestDatabase db;
};

}  // namespace kalmeo::test
