/*
 * Books one receipt for the first instalment of a fixed guardian's first student whose scholarship
 * mark is 50. It goes through reservation, validation and booking in turn, and returns quietly
 * when the legacy schema does not exist, no student qualifies or the plan has no months.
 */
#include "finance/cashdesk/demo_caja_2004.h"

#include "common/login_state.h"
#include "finance/cashdesk/caja_2004.h"
#include "finance/shared/ajustes_finanzas.h"

namespace kalmeo::finance {

void CargaDemoCaja2004(platform::Connection& cn)
{
    const QString base = BaseDatosLegado2004(cn);
    if (!cn.scalar(QStringLiteral("SELECT 1 FROM information_schema.schemata WHERE schema_name = ?"), {base}).isValid())
        return;
    common::LoginState& sesion = common::loginState();
    if (sesion.NombreUsuario.isEmpty())
        sesion.NombreUsuario = QStringLiteral("DEMOSTRACIÓN");

    const QString rutApo = QStringLiteral("11223345-8");
    const InicioCaja2004 inicio = LeeInicioCaja2004(cn);
    for (const AlumnoCaja2004& a : AlumnosCaja2004(rutApo, inicio, cn)) {
        if (a.beca != QLatin1String("50"))
            continue;
        const CuotasAlumno2004 plan = TraeCuotasAlumno2004(a, cn);
        if (plan.meses.empty())
            return;
        ReservaCaja2004 r = ReservaDeAlumno2004(QStringLiteral("MARCELA ISABEL SOTO FUENTES"), rutApo, a, plan);
        // Only the first month is paid, with its outstanding balance as the amount, so the receipt
        // settles it whole.
        r.meses = {plan.meses.front()};
        r.monto = QString::number(plan.meses.front().saldo());
        r.folio = QStringLiteral("1201");
        r.emision = QDate(2004, 3, 8);
        // A value returned here is a refusal, so booking runs only without one.
        if (!ValidaReserva2004(r))
            AgregaAlLibro2004(r, cn);  // a folio already booked is refused, writing nothing
        return;
    }
}

}  // namespace kalmeo::finance
