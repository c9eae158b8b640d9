/*
 * Enters two demo cheques through ValidaCheque, GrabaCheque and VinculaCheque, and makes the
 * campus passwords kept in cfg. Both cheques come from one edited record, of which the second
 * changes only number, amount and date. The order matters: the link needs the folio that the
 * saving returns, and a step that fails throws and ends the load.
 */
#include "finance/cheques/demo_cheques.h"

#include "common/claves.h"
#include "data/cfg.h"
#include "finance/cheques/estados_cheques.h"
#include "finance/cheques/ingreso_cheques.h"

#include <stdexcept>

namespace kalmeo::finance {

void CargaDemoCheques(platform::Connection& cn)
{
    const QString alumno = QStringLiteral("22334455-0");
    const QString apoderado = QStringLiteral("10987654-2");
    ChequeEditado c;
    c.nomTitular = QStringLiteral("ROJAS PIZARRO PATRICIA");
    c.runTitular = apoderado;
    c.telTitular = QStringLiteral("225550101");
    c.monto = QStringLiteral("120000");
    c.ctaCte = QStringLiteral("63001234");
    c.serie = QStringLiteral("AB");
    c.numero = QStringLiteral("4512");
    c.banco = QStringLiteral("016");
    c.nombreBanco = QStringLiteral("BCI");
    c.fecha = QDate(2026, 1, 30);
    c.fechaInicio = QDate(2026, 1, 12);
    c.verificacion = QStringLiteral("VERIFICADO");
    c.bancoPlaza = QStringLiteral("BCI SANTIAGO");
    c.runApoderado = apoderado;
    if (ValidaCheque(c, PerfilIngreso::Principal, CampusActual(cn)))
        throw std::runtime_error("demo: el cheque no pasa la validación");
    const ResultadoCheque r = GrabaCheque(ModoCheque::Nuevo, c, alumno, 2026, PerfilIngreso::Principal, cn);
    if (!r.grabado)
        throw std::runtime_error("demo: el cheque no se grabó");
    // The cheque is linked to the first movement listed, so an empty list has to stop here, before
    // front() is called on it.
    const auto movimientos = MovimientosSinCheques(alumno, 2026, PerfilIngreso::Principal, cn);
    if (movimientos.empty())
        throw std::runtime_error("demo: no hay movimientos pagados con cheque");
    // The enrolment fee's cheque part (85000) takes part of the cheque: 35000 stay unassigned.
    if (VinculaCheque(r.folio, movimientos.front().folioMvto, alumno, apoderado, cn).vinculos != 1)
        throw std::runtime_error("demo: el cheque no se vinculó");

    // Sofía's enrolment fee by a cheque dated three weeks after set-up: in portfolio, so the
    // collection flow of the coming weeks ("Protestar Cheques") lists it.
    const QString sofia = QStringLiteral("22334466-6");
    const auto deSofia = MovimientosSinCheques(sofia, 2026, PerfilIngreso::Principal, cn);
    if (deSofia.empty())
        throw std::runtime_error("demo: Sofía no tiene movimientos pagados con cheque");
    c.numero = QStringLiteral("4513");
    c.monto = QString::number(deSofia.front().monto);
    // Counted from the day of the load, so this cheque is still to fall due whenever the demo is
    // set up; the first cheque has fixed dates.
    c.fecha = QDate::currentDate().addDays(21);
    if (ValidaCheque(c, PerfilIngreso::Principal, CampusActual(cn)))
        throw std::runtime_error("demo: el cheque a fecha no pasa la validación");
    const ResultadoCheque aFecha = GrabaCheque(ModoCheque::Nuevo, c, sofia, 2026, PerfilIngreso::Principal, cn);
    if (!aFecha.grabado || VinculaCheque(aFecha.folio, deSofia.front().folioMvto, sofia, apoderado, cn).vinculos != 1)
        throw std::runtime_error("demo: el cheque a fecha no se grabó o no se vinculó");
}

QString CreaClaveCampus(const QString& param, const QString& descripcion, platform::Connection& cn)
{
    // A row whose value is empty counts as no password, so a new one is made for it.
    if (!cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = ? AND valor <> '' LIMIT 1"), {param}).isNull())
        return {};
    const QString clave = common::randomPassword(10);
    // The plain text leaves only by the return value: once the caller drops it, it cannot be read
    // back from cfg.
    data::GuardaValorCfgAnno(param, common::hashSecret(clave), descripcion, QString(), cn);
    return clave;
}

QString CreaClaveCheques(platform::Connection& cn)
{
    // VerificaClaveCheques reads this same parameter and refuses the protected changes while it
    // has no value.
    return CreaClaveCampus(QString::fromLatin1(kParamClaveCheques),
                           QStringLiteral("Clave de autorización de cambios de estado de cheques"), cn);
}

}  // namespace kalmeo::finance
