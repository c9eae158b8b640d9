// The two consoles' rules without a database: the staff's transitions over every listed state
// (both spellings of "Atendido Sin Solucion") and every target, the head's freedom, and where a
// search runs for each set of ticked boxes.

#include "support/perfiles_soporte.h"

#include <gtest/gtest.h>

namespace kalmeo::support {
namespace {

TEST(PerfilesSoporte, StaffTransitionsOverEveryListedStateAndTarget)
{
    const PerfilConsolaSoporte& p = PerfilFuncionarioSoporte();
    ASSERT_EQ(p.opcionesCambio,
              (QStringList{"Atendido Sin Solucion", "Atendido Solucionado", "Abierto", "Pendiente", "Cerrado"}));
    // One letter per target, in the options' order: P allowed, R refused with the row's message,
    // - nothing at all.
    struct Caso {
        QString actual;
        const char* esperado;
        QString mensaje;
    };
    const QString dePendiente = "Del estado Pendiente solo puede pasar a Atendido Solucionado o Atendido Sin Solucion";
    const QString deSinSolucion = "Del estado Atendido Sin Solucion solo puede pasar a Atendido Solucionado";
    const Caso casos[] = {
            {"Pendiente", "PPRRR", dePendiente},
            {"Atendido Solucionado", "PRRRP",
             "Del estado Atendido Solucionado solo puede pasar a Atendido Sin Solucion o Cerrado"},
            {"Atendido Sin Solucion", "RPRRR", deSinSolucion},
            // The accented rows the head's console used to write move as the plain ones do.
            {QString::fromUtf8("Atendido Sin Solución"), "RPRRR", deSinSolucion},
            {"Cerrado", "RRRRR", "Del estado Cerrado no se puede pasar a ningun otro estado"},
            {"Abierto", "-----", {}},
            {"pendiente", "-----", {}},
            {"Pendiente ", "-----", {}},
            {"ESTADO_ACTUAL", "-----", {}},
    };
    for (const Caso& c : casos) {
        for (int i = 0; i < 5; ++i) {
            const DecisionCambio d = DecideCambio(p, c.actual, p.opcionesCambio[i]);
            const char esperado = c.esperado[i];
            SCOPED_TRACE(QString("%1 -> %2").arg(c.actual, p.opcionesCambio[i]).toStdString());
            EXPECT_EQ(d.resultado, esperado == 'P'   ? DecisionCambio::Permitido
                                   : esperado == 'R' ? DecisionCambio::Rechazado
                                                     : DecisionCambio::Ignorado);
            EXPECT_EQ(d.mensaje, esperado == 'R' ? c.mensaje : QString());
        }
    }
    // A target given with the accent is the same target.
    EXPECT_EQ(DecideCambio(p, "Pendiente", QString::fromUtf8("Atendido Sin Solución")).resultado,
              DecisionCambio::Permitido);
}

TEST(PerfilesSoporte, HeadMovesAnyStateToAnyTargetItsOwnIncluded)
{
    const PerfilConsolaSoporte& p = PerfilJefeSoporte();
    EXPECT_EQ(p.opcionesCambio.value(0), QString::fromUtf8("Atendido Sin Solución"));
    for (const QString& actual : {QString("Abierto"), QString("Cerrado"), QString::fromUtf8("Atendido Sin Solución"),
                                  QString("Pendiente"), QString("cualquier cosa")})
        for (const QString& destino : p.opcionesCambio)
            EXPECT_EQ(DecideCambio(p, actual, destino).resultado, DecisionCambio::Permitido)
                    << actual.toStdString() << " -> " << destino.toStdString();
}

TEST(PerfilesSoporte, StateFilterMatchesBothSpellings)
{
    EXPECT_EQ(EstadosDelFiltro("Atendido Sin Solucion"),
              (QStringList{"Atendido Sin Solucion", QString::fromUtf8("Atendido Sin Solución")}));
    EXPECT_EQ(EstadosDelFiltro("Cerrado"), QStringList{"Cerrado"});
}

TEST(PerfilesSoporte, WhereASearchRunsByTheTickedBoxes)
{
    struct Caso {
        const char* nombre;
        bool todo, especifico, estado, funcionario;
        QString colegio;
        LugarBusqueda jefe, staff;
    };
    using L = LugarBusqueda;
    const Caso casos[] = {
            {"nothing ticked", false, false, false, false, "QRA", L::Ninguno, L::Ninguno},
            {"Todo, no campus", true, false, false, false, "", L::TodosCampus, L::TodosCampus},
            {"Todo and a campus", true, true, false, false, "  Colegio A ", L::Campus, L::Campus},
            {"number only: the login's database", false, true, false, false, "Colegio A", L::Principal, L::Principal},
            {"state only", false, false, true, false, "", L::Principal, L::Principal},
            // The staff's console has no staff box: ticked alone it is nothing ticked.
            {"staff member only", false, false, false, true, "", L::Principal, L::Ninguno},
    };
    for (const Caso& c : casos) {
        FiltrosConsola f;
        f.todo = c.todo;
        f.ticketEspecifico = c.especifico;
        f.ticketEstado = c.estado;
        f.funcionario = c.funcionario;
        f.colegio = c.colegio;
        f.fecha = QDate(2026, 5, 4);
        EXPECT_EQ(ArmaBusqueda(PerfilJefeSoporte(), f, {}, {}).lugar, c.jefe) << c.nombre;
        const BusquedaConsola staff = ArmaBusqueda(PerfilFuncionarioSoporte(), f, {}, "9876543-2");
        EXPECT_EQ(staff.lugar, c.staff) << c.nombre;
        if (staff.lugar == L::Campus)
            EXPECT_EQ(staff.colegio, "Colegio A");
        // The staff's search is its member's, whatever else is ticked.
        const qsizetype propios = TextoConsultaTickets(AliasFuncionario()).params.size();
        ASSERT_GT(staff.consulta.params.size(), propios) << c.nombre;
        EXPECT_EQ(staff.consulta.params.at(propios).toString(), "9876543-2") << c.nombre;
    }
}

}  // namespace
}  // namespace kalmeo::support
