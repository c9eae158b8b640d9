#pragma once
// The main window's database and program folder: a campus database of its own and a folder where
// Instal.pro lives, for the user "Ana Pérez" in 2026.

#include "common/conexion.h"
#include "common/login_state.h"
#include "platform/values.h"
#include "testkit/test_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kalmeo::test {

class BaseLifecycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        auto& s = common::loginState();
        s = common::LoginState{};
        s.RutaApp = carpeta.path() + '/';
        s.NombreUsuario = "Ana Pérez";
        s.AnnoActual = "2026";
        common::ConexionBD = db.shared();
    }
    void TearDown() override
    {
        common::ConexionBD.reset();
        platform::ConfiguraSeparadores();
    }

    platform::Connection& cn() { return db.connection(); }
    QString instalPro() const { return carpeta.path() + "/Instal.pro"; }
    void escribeInstalPro(const QByteArray& contenido)
    {
        QFile f(instalPro());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    QTemporaryDir carpeta;
    TestDatabase db{{"common"}};
};

}  // namespace kalmeo::test
