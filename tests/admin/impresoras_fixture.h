#pragma once
// A campus whose receipt printer is shared as "BOLETAS", a cashier without the right to set it up,
// support with it, and an lpstat that finds the queue.

#include "common/impresoras.h"
#include "common/system_folder.h"
#include "testkit/fake_program.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::test {

class Impresoras : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.connection().execute("INSERT INTO usuarios (aut_nombre_usuario, cfg_impresora) VALUES "
                                "('CAJERO', 0), ('SOPORTE', 1)");
        db.connection().execute("INSERT INTO cfg (param, valor) VALUES ('imp_usb', 'BOLETAS')");
        common::printTools().lpstat = lpstat.path();
    }
    void TearDown() override { common::printTools() = common::PrintTools{}; }

    QString shareName()
    {
        return db.connection().scalar("SELECT valor FROM cfg WHERE param = 'imp_usb'").toString();
    }

    kalmeo::test::SystemFolder system;
    kalmeo::test::TestDatabase db{{"common"}};
    kalmeo::test::FakeProgram lpstat{"lpstat", 0, "BOLETAS accepting requests since Wed 16 Dec 2026"};
};

}  // namespace kalmeo::test
