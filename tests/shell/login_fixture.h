#pragma once
// An INI database that places the campus "Ardessa Tolvena" in a database of its own, and that
// campus with its settings, an administrator, an account with an old plain-text password, a
// profile and two cheques.

#include "common/claves.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::test {

inline const QStringList kSchema = {"common", "students", "finance"};

inline void seedCampus(platform::Connection& c, const QString& password)
{
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('ANNO', '2026', ''), ('CODVQ', 'QRB001', ''), "
              "('CODPK', 'PKB001', ''), ('CODCO', 'COR001', '')");
    c.execute("INSERT INTO instalacion (NUM_INSTAL) VALUES ('')");
    c.execute("INSERT INTO instalacion (NUM_INSTAL) VALUES ('57')");
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, priv_usu, Finanzas) "
              "VALUES ('ADMIN', ?, 'Ana Pérez', 'DIRECTORA-#ADM#', '111', 1), "
              "('VIEJO', 'CLAVE1', 'Usuario Antiguo', 'DOCENTE-#PRO#', '0', 0), "
              "('0000000001', '#P#', 'Perfil Docente', '', '1', 0)",
              {common::hashPassword(password)});
    c.execute("INSERT INTO fnza_cheques_recibidos (estado_chq, chq_fecha) VALUES ('cart', '2020-01-01'), "
              "('cart', '2999-01-01')");
}

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& s = common::loginState();
        s = common::LoginState{};
        s.NombreBDIni = s.NombreBD = "brisa_01";
        // The INI database tells where each campus really lives: here, in a database of its own.
        ini.connection().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES "
                                 "('IP_01', ?, 'Ardessa Tolvena', ?)",
                                 {ini.account().server, campus.name()});
        seedCampus(campus.connection(), "secreto");
    }
    void TearDown() override { common::ConexionBD.reset(); }

    kalmeo::test::TestDatabase ini{kSchema, "brisa_01"};
    kalmeo::test::TestDatabase campus{kSchema};
    QString server = ini.account().server;
};

}  // namespace kalmeo::test
