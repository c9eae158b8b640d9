#pragma once
// A fresh campus database with every table the school structure reads, writes or guards, for the
// rules and reads of catalogs/ that need no window.

#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::test {

class BaseCatalogos : public ::testing::Test {
protected:
    platform::Connection& cn() { return db.connection(); }
    QString uno(const QString& sql, const platform::Params& p = {}) { return cn().scalar(sql, p).toString(); }
    void ejecuta(const QString& sql, const platform::Params& p = {}) { cn().execute(sql, p); }

    TestDatabase db{{"common", "catalogs", "students", "attendance", "academic", "finance"}};
};

}  // namespace kalmeo::test
