#pragma once
// Two campuses of a network for the support tickets: the login's (ALFA, "Colegio Alfa"), in the
// test's database on the shared private server, and BETA ("Colegio Beta") on the second private
// server under the same database name, as every campus of a network is named. Each holds a request
// of today assigned to the staff member "pedro" and its ticket, both numbered 10 on both campuses.
// The login's `cfg` lists the campuses the searches visit: ALFA, GAMMA (listed by the workstation
// but down), DELTA (BETA's server under an address the workstation does not list), ECO (no
// address), OMEGA (listed nowhere) and, sixth, BETA.

#include "common/conexion.h"
#include "common/login_state.h"
#include "support/soporte.h"
#include "testkit/servidor_par.h"
#include "testkit/test_database.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kalmeo::test {

class SoporteCampus : public ::testing::Test {
protected:
    static QStringList tablasSoporte()
    {
        return {"cfg", "usuarios", "establecimientos", "spte_ticket", "spte_solicitud", "spte_asignacion",
                "spte_personal", "spte_respuestas", "spte_respuesta"};
    }
    static QString servidorPropio() { return QStringLiteral("127.0.0.1:") + qEnvironmentVariable("KALMEO_DB_PORT"); }

    SoporteCampus() : beta(db, tablasSoporte())
    {
        anterior_ = common::loginState();
        common::loginState().NombreBD = db.name();
        common::loginState().ServidorBD = servidorPropio();
        common::loginState().UsuarioActual = QStringLiteral("pedro");
        colegios = {{QStringLiteral("Colegio Alfa"), QStringLiteral("ALFA"), servidorPropio()},
                    {QStringLiteral("Colegio Beta"), QStringLiteral("BETA"), beta.servidor()},
                    {QStringLiteral("Colegio Gamma"), QStringLiteral("GAMMA"), QStringLiteral("127.0.0.1:1")}};
        support::setColegiosSoporteParaPruebas(&colegios);
        siembra(db.connection(), "Colegio Alfa", "hNo enciende el equipo", "Abierto");
        siembra(beta.connection(), "Colegio Beta", "kError al imprimir la boleta", "Pendiente");
        const QString puertoPar = beta.servidor().section(QLatin1Char(':'), 1);
        db.connection().execute(
            "INSERT INTO cfg (param, valor, descripcion, agno) VALUES "
            "('IP_1', ?, 'Colegio Alfa', ''), ('IP_2', '127.0.0.1:1', 'Colegio Gamma', ''), "
            "('IP_3', ?, 'Colegio Delta', ''), ('IP_4', '', 'Colegio Eco', ''), "
            "('IP_5', '10.255.255.1', 'Colegio Omega', ''), ('IP_6', ?, 'Colegio Beta', '')",
            {servidorPropio(), QStringLiteral("localhost:") + puertoPar, beta.servidor()});
        principal = db.openAnother();
        common::ConexionBD = principal;
    }
    ~SoporteCampus() override
    {
        support::setColegiosSoporteParaPruebas(nullptr);
        common::ConexionBD.reset();
        common::loginState() = anterior_;
    }

    // A campus's establishment, the requesting user "ana", the staff member "pedro" and request 1
    // of today with its ticket 10 in the state given.
    static void siembra(platform::Connection& cn, const char* establecimiento, const char* solicitud, const char* estado)
    {
        cn.execute("INSERT INTO establecimientos (rdb, nom_est) VALUES ('1', ?)", {QString::fromUtf8(establecimiento)});
        cn.execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu) VALUES ('ana', 'Ana Pérez Soto'), "
                   "('pedro', 'Pedro Soporte')");
        cn.execute("INSERT INTO spte_personal (rut_personal, nombre_personal, usuario) VALUES "
                   "('11111111-1', 'Pedro Soporte', 'pedro'), ('22222222-2', 'Rosa Técnica', 'rosa')");
        cn.execute("INSERT INTO spte_solicitud (folio, login_usuario, solicitud, fecha) VALUES (1, 'ana', ?, CURDATE())",
                   {QString::fromUtf8(solicitud)});
        cn.execute("INSERT INTO spte_ticket (numero_ticket, folio_solicitud, estado_actual) VALUES (10, 1, ?)",
                   {QString::fromUtf8(estado)});
        cn.execute("INSERT INTO spte_asignacion (folio_solicitud, rut_personal_soporte) VALUES (1, '11111111-1')");
    }

    // The main connection is the one the test gave and stands on the login's database.
    void principalEnSuBase()
    {
        ASSERT_EQ(common::ConexionBD, principal);
        ASSERT_TRUE(principal->isOpen());
        EXPECT_EQ(principal->scalar("SELECT DATABASE()").toString(), db.name());
    }

    TestDatabase db;
    CampusPar beta;
    std::vector<support::ColegioSoporte> colegios;
    std::shared_ptr<platform::Connection> principal;

private:
    common::LoginState anterior_;
};

}  // namespace kalmeo::test
