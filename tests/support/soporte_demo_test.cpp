// The demo campus's support tickets as the demo's workstation reaches them: its campus table as
// scripts/run writes it, every ticket of the campus listed, a ticket moved by the support head and
// an assigned one by a staff member, and a request read.

#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "support/soporte.h"
#include "testkit/test_database.h"

#include <gtest/gtest.h>

namespace kalmeo::support {
namespace {

TEST(SoporteDemo, ElJefeYUnFuncionarioMuevenTicketsDelCampusDeDemostracion)
{
    test::TestDatabase db;
    db.loadDemoData({"common", "catalogs", "disciplina", "talleres", "soporte"});
    // The demo's cfg row names its server as the demo's workstation has it; here, the test's server.
    const QString servidor = QStringLiteral("127.0.0.1:") + qEnvironmentVariable("KALMEO_DB_PORT");
    db.connection().execute("UPDATE cfg SET valor = ?, agno = ? WHERE param = 'IP_01'", {servidor, db.name()});
    common::EscribeIni("KALMEO.INI", "ColegiosSoporte", "Colegio1", "COLEGIO ARDESSA BRISAL|BRISAL|" + servidor);
    const common::LoginState anterior = common::loginState();
    common::loginState().NombreBD = db.name();
    const auto principal = db.openAnother();

    QStringList avisos;
    const BusquedaTickets b =
        BuscaEnTodos(TextoConsultaTickets(AliasJefe()), *principal, [&](const QString& c, const QString&) { avisos << c; });
    EXPECT_TRUE(avisos.isEmpty());
    ASSERT_EQ(b.listas.size(), 1u);
    const platform::RecordSet& rs = b.listas.front();
    // Seven tickets, the one assigned to both staff members twice; every state, both spellings.
    EXPECT_EQ(rs.recordCount(), 8);
    QSet<QString> estados, tipos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        estados << EstadoNormalizado(rs.at(i, 5).toString());
        tipos << NombreTipoSoporte(rs.at(i, 4).toString());
        EXPECT_EQ(NombreCortoColegio(rs.at(i, 0).toString(), ColegiosSoporte()), "BRISAL");
    }
    EXPECT_EQ(estados.size(), 5);
    EXPECT_EQ(tipos.size(), 6);

    CambioEstado jefe{"BRISAL", 101, "1", "Abierto", "Pendiente", "Se pidió el equipo a convivencia.", {}};
    EXPECT_EQ(CambiaEstadoTicket(jefe).estado, ResultadoCambio::Estado::Hecho);
    // The second staff member's own ticket, and one that is not his.
    CambioEstado suyo{"BRISAL", 102, "2", "Pendiente", "Atendido Solucionado", "Instalado.", "15678901-1"};
    EXPECT_EQ(CambiaEstadoTicket(suyo).estado, ResultadoCambio::Estado::Hecho);
    CambioEstado ajeno{"BRISAL", 103, "3", "Atendido Solucionado", "Cerrado", "Cerrado.", "15678901-1"};
    EXPECT_EQ(CambiaEstadoTicket(ajeno).estado, ResultadoCambio::Estado::NoAsignado);

    const auto s = LeeSolicitud("BRISAL", "2").solicitud;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tipo, "Software");
    EXPECT_EQ(s->estado, "Atendido Solucionado");
    EXPECT_EQ(s->respuestas.size(), 2u);
    common::loginState() = anterior;
}

}  // namespace
}  // namespace kalmeo::support
