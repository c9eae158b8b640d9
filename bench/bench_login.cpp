// The login from "Aceptar" to the main window being ready, against as many bare "SELECT 1" round
// trips as the login sends statements, on the private MariaDB server.

#include "bench_support.h"
#include "common/claves.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "shell/ui/form_main.h"
#include "shell/login.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<kalmeo::test::TestDatabase> campus;
std::unique_ptr<kalmeo::test::TestDatabase> ini;
quint64 statementsPerLogin = 0;

void setUp()
{
    using kalmeo::platform::Connection;
    ini = std::make_unique<kalmeo::test::TestDatabase>(QStringList{"common", "students", "finance"}, "brisa_01");
    campus = std::make_unique<kalmeo::test::TestDatabase>(QStringList{"common", "students", "finance"});
    ini->connection().execute("INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('IP_01', ?, 'Ardessa Brisal', ?)",
                              {ini->account().server, campus->name()});
    Connection& c = campus->connection();
    c.execute("INSERT INTO cfg (param, valor, agno) VALUES ('ANNO', '2026', ''), ('CODVQ', 'QRB001', '')");
    c.execute("INSERT INTO instalacion (NUM_INSTAL) VALUES ('57')");
    c.execute("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, priv_usu, Finanzas) "
              "VALUES ('ADMIN', ?, 'Ana Pérez', 'DIRECTORA-#ADM#', '1', 1)",
              {kalmeo::common::hashPassword("SECRETO")});
}

void Login(benchmark::State& state)
{
    auto& s = kalmeo::common::loginState();
    for (auto _ : state) {
        s = kalmeo::common::LoginState{};
        s.NombreBDIni = s.NombreBD = "brisa_01";
        const quint64 before = kalmeo::platform::statementsExecuted();
        auto out = kalmeo::shell::IntentaLogin(ini->account().server, "Ardessa Brisal", "ADMIN", "SECRETO");
        kalmeo::shell::Form_main window;
        window.cargar();
        window.setWindowTitle(out.caption);
        window.AplicaPrivilegios(s.PrivilegiosUsuario);
        statementsPerLogin = kalmeo::platform::statementsExecuted() - before;
        if (out.result != kalmeo::shell::LoginOutcome::Result::Accepted)
            state.SkipWithError("login refused");
    }
    state.counters["statements"] = static_cast<double>(statementsPerLogin);
}

void SelectOneRoundTrips(benchmark::State& state)
{
    auto& c = campus->connection();
    for (auto _ : state) {
        for (quint64 i = 0; i < statementsPerLogin; ++i)
            benchmark::DoNotOptimize(c.scalar("SELECT 1"));
    }
    state.counters["statements"] = static_cast<double>(statementsPerLogin);
}

}  // namespace

BENCHMARK(Login)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SelectOneRoundTrips)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUp();
    kalmeo::test::ScriptedDialogs dialogs;
    kalmeo::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The login verifies an Argon2 hash on purpose (tens of milliseconds), so it is far above the
    // round trips alone; the figure shows how much of it is the database.
    reporter.printRatios({{"Login", "SelectOneRoundTrips"}}, 1000.0);
    kalmeo::common::ConexionBD.reset();
    campus.reset();
    ini.reset();
    benchmark::Shutdown();
    return 0;
}
