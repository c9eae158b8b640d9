/*
 * Checks the re-enrolment panel's decisions as pure values: readings are filled in by hand and
 * today's date is passed in, so neither a database nor the clock affects the result. The first
 * test flattens each decided panel into one string and compares it with a table, then checks the
 * date limits of loaded panels with an enrolment. The second calls the date proposal directly,
 * with no enrolment date set.
 */
#include "students/enrolment/reinscripcion_busqueda.h"

#include <gtest/gtest.h>

namespace kalmeo::students {
namespace {

// The panel's lock-out for each role and next-year enrolment, as one table: which frames open, what
// the options show, and that nothing of a previous student is carried (each case starts from a
// reading of its own).
TEST(ReinsPanel, TheLockOutFollowsRoleEnrolmentAndFee)
{
    const QDate hoy(2025, 11, 20);
    LecturaPanelReins sinMatricula;
    LecturaPanelReins noConfirmada;
    noConfirmada.cuenta = 1;
    noConfirmada.beca = 100;
    noConfirmada.pago = "cuponera";
    noConfirmada.cuotaMatriculaImpaga = true;
    noConfirmada.fecMat = QDate(2025, 12, 1);
    noConfirmada.perEscIni = QDate(2025, 3, 1);
    noConfirmada.perEscFin = QDate(2026, 12, 15);
    // The readings build on one another by copy, so the count, enrolment date and school periods
    // set above carry into this one and into excepcion. A change to noConfirmada therefore reaches
    // five of the cases.
    LecturaPanelReins confirmadaContado = noConfirmada;
    confirmadaContado.beca = 0;
    confirmadaContado.pago = "contado";
    confirmadaContado.confirmado = true;
    confirmadaContado.contadoTransferencia = true;
    confirmadaContado.cuotaMatriculaImpaga = false;
    confirmadaContado.repite = true;
    LecturaPanelReins excepcion = confirmadaContado;
    excepcion.colegioExcepcion = true;

    struct Caso {
        const char* nombre;
        const char* rol;
        bool vacia;
        int agno;
        LecturaPanelReins lectura;
        // cargado beca formaPago matricular guardar confirma checkMat checkMatHabilitado repite opcionBeca opcionPago
        // noPaga contado(visible/tran)
        const char* esperado;
    };
    // Reading "10001001021100": cargado, guardar and checkMatHabilitado are on among the first
    // nine flags, then opcionBeca is 2 (beca 100), opcionPago is 1 (cuponera), noPagaHabilitado is
    // on and both contado flags are off.
    const std::vector<Caso> casos = {
        {"teacher loads nothing", "#PRO#", false, 2025, sinMatricula, "000000000-1-1000"},
        {"empty row", "#ADM#", true, 2025, sinMatricula, "000000000-1-1000"},
        {"a passed year", "#ADM#", false, 2023, sinMatricula, "000000000-1-1000"},
        {"no next-year enrolment", "#BCA#", false, 2025, sinMatricula, "1111100100-1000"},
        {"unconfirmed full scholarship, cashier", "#BCA#", false, 2025, noConfirmada, "10001001021100"},
        {"unconfirmed full scholarship, administrator", "#ADM#", false, 2025, noConfirmada, "11011001021100"},
        {"confirmed cash by transfer, cashier", "#BCA#", false, 2025, confirmadaContado, "10001110102011"},
        {"confirmed cash by transfer, bursar", "#BEC#", false, 2025, confirmadaContado, "10011110102011"},
        {"the exception school enables the charges", "#BCA#", false, 2025, excepcion, "10001111102011"},
    };
    auto b = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const Caso& c : casos) {
        const PanelReinscripcion p =
            DecidePanelReinscripcion(VarianteReinscripcion::General, c.rol, c.vacia, c.agno, c.lectura, hoy);
        // The order must match the expected strings. An option with nothing chosen prints as "-1",
        // two characters, so the strings run from 14 to 16 characters and can't be indexed by
        // position past the ninth flag.
        const QString visto = b(p.cargado) + b(p.beca) + b(p.formaPago) + b(p.matricular) + b(p.guardar) + b(p.confirma) +
                              b(p.checkMat) + b(p.checkMatHabilitado) + b(p.repite) + QString::number(p.opcionBeca) +
                              QString::number(p.opcionPago) + b(p.noPagaHabilitado) + b(p.contadoVisible) +
                              b(p.contadoTransferencia);
        EXPECT_EQ(visto, c.esperado) << c.nombre;
        if (c.lectura.cuenta > 0 && p.cargado) {
            // An existing enrolment cannot move earlier than its date.
            EXPECT_EQ(p.fechaMinima, QDate(2025, 12, 1)) << c.nombre;
            // Today is 20 November, before the enrolment's 1 December, so the proposal is raised
            // to that date.
            EXPECT_EQ(p.fecha, QDate(2025, 12, 1)) << c.nombre;
            EXPECT_EQ(p.fechaMaxima, QDate(2026, 12, 15)) << c.nombre;
        }
    }
}

TEST(ReinsPanel, TheDateProposalRunsFromTheSchoolPeriods)
{
    LecturaPanelReins l;
    l.perEscIni = QDate(2025, 3, 1);
    l.perEscFin = QDate(2026, 12, 15);
    PanelReinscripcion p;
    PropuestaFechaReins(l, QDate(2025, 11, 20), p);
    EXPECT_EQ(p.fechaMinima, QDate(2025, 3, 1));
    EXPECT_EQ(p.fechaMaxima, QDate(2026, 12, 15));
    // Today lies between the two limits here, so it is proposed unchanged.
    EXPECT_EQ(p.fecha, QDate(2025, 11, 20));
}

}  // namespace
}  // namespace kalmeo::students
