#pragma once
// A connection whose server went away under it, as a campus server that stopped while the
// workstations sat idle: every statement on it fails, and so does connecting again. The server is a
// private one of the test's own (the shared one is never stopped).

#include "platform/database.h"
#include "testkit/private_server.h"

#include <QString>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace kalmeo::test {

class ServidorCaido {
public:
    ServidorCaido() : cn_(std::make_shared<platform::Connection>(platform::Dialect::MariaDB))
    {
        cn_->open(server_.connectionString());
        server_.stop();
    }
    platform::Connection& connection() { return *cn_; }
    std::shared_ptr<platform::Connection> shared() { return cn_; }

    // Whether a failure is told as the program tells a lost server (the session gone, or gone and
    // not to be had again), and not, say, as a missing right.
    static bool diceConexionPerdida(const platform::DbError& e)
    {
        return e.message().startsWith(QStringLiteral("Se perdió la conexión con el servidor de base de datos")) ||
               e.message().startsWith(QStringLiteral("No se pudo volver a conectar con el servidor de base de datos"));
    }
    // Runs an action that must not answer (what it answers, when it does, is its text) but fail as
    // a lost server fails.
    static void exigeConexionPerdida(const std::function<QString()>& accion)
    {
        try {
            ADD_FAILURE() << "answered " << accion().toStdString();
        } catch (const platform::DbError& e) {
            EXPECT_TRUE(diceConexionPerdida(e)) << e.message().toStdString();
        }
    }

private:
    PrivateServer server_;
    std::shared_ptr<platform::Connection> cn_;
};

}  // namespace kalmeo::test
