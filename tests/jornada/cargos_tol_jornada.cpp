/*
 * Picks a random student with a March fee of the year and adds one cash desk charge for him
 * through finance::AgregaCargoCaja. With no such student it returns false and writes nothing; a
 * refused charge throws, so a false result never hides a refusal.
 */
#include "jornada/cargos_tol_jornada.h"

#include "finance/cashdesk/cargos_caja.h"

#include <stdexcept>

namespace kalmeo::test {

using platform::Connection;

namespace {

// The day's own families (guardians "4…", students "3…"): the modules' families of their own
// ("2…"), whose plans their checks compare with what they seeded, are left out.
const QString kAlumnosConMarzo = QStringLiteral(
    "FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens WHERE d.agno = ? AND "
    "d.mes = 3 AND d.concepto = 'esco' AND d.run_alu LIKE '3%' AND m.run_apo LIKE '4%'");

}  // namespace

// The desk number is added after the multiplication, so desks given the same seed still get
// different streams: seed 10 gives 5712 for desk 2 and 5713 for desk 3.
CargosCajaJornada::CargosCajaJornada(int puesto, quint32 semilla) : azar_(semilla * 571u + static_cast<quint32>(puesto))
{
}

bool CargosCajaJornada::toca()
{
    return azar_.bounded(100) < 3;
}

bool CargosCajaJornada::agrega(int agno, Connection& cn)
{
    const qint64 alumnos = cn.scalar(QStringLiteral("SELECT COUNT(*) ") + kAlumnosConMarzo, {agno}).toLongLong();
    if (alumnos == 0)
        return false;
    // The count above bounds the offset, and the order by folio_dtll ties each offset to one row.
    // The rows can change between the two queries, hence the empty check.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT m.run_apo, d.run_alu ") + kAlumnosConMarzo +
                     QStringLiteral(" ORDER BY d.folio_dtll LIMIT 1 OFFSET ?"),
                 {agno, static_cast<qint64>(azar_.bounded(static_cast<quint32>(alumnos)))});
    if (rs.isEmpty())
        return false;
    static const char* const kTalleres[] = {"FUTBOL", "TENIS", "NATACION", "AJEDREZ"};
    finance::PedidoCargoCaja p;
    p.clase = azar_.bounded(4) == 0 ? finance::ClaseCargoCaja::Cobranza : finance::ClaseCargoCaja::Academia;
    p.runApo = rs.at(0, 0).toString();
    p.runAlu = rs.at(0, 1).toString();
    p.agno = agno;
    // Steps of 500, from 5000 (500 * 10) to 29500 (500 * 59).
    p.monto = QString::number(500 * (10 + azar_.bounded(50)));
    p.taller = QString::fromLatin1(kTalleres[azar_.bounded(4)]);
    p.tipoTaller = azar_.bounded(2) ? QStringLiteral("ACADEMIA") : QStringLiteral("SELECCION");
    p.tipoCliente = azar_.bounded(2) ? QStringLiteral("ALUMNO") : QStringLiteral("APODERADO");
    const finance::ResultadoCargoCaja r = finance::AgregaCargoCaja(p, cn);
    if (!r.agregado)
        throw std::runtime_error("the cash desk refused a charge: " + r.mensaje.text.toStdString());
    return true;
}

}  // namespace kalmeo::test
