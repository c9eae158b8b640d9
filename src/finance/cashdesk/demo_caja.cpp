/*
 * Builds a family's year by calling the finance core step by step: plans for two children, three
 * receipts, a price change on a paid fee and the freezing of one child's remaining fees. The plans
 * are committed before the first receipt because each later step finds its fee by student, concept
 * and month through detalle. Each receipt commits by itself, so a failure half way leaves the
 * earlier steps in place.
 */
#include "finance/cashdesk/demo_caja.h"

#include "common/login_state.h"
#include "data/bitacoras.h"
#include "data/mensualidades.h"
#include "finance/cashdesk/boletas.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/plan_demo.h"

#include <QDate>

#include <stdexcept>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::Transaction;

using namespace demo;

namespace {

const QString kApoderadoCaja = QStringLiteral("11765432-K");

// The two amounts are the list price and the sibling exemption; the receipts below charge neto(),
// 185000 for Martina and 205000 - 20500 = 184500 for Diego.
const AlumnoDemo kMartina{QStringLiteral("23581470-6"), Pesos(185000), Pesos()};
const AlumnoDemo kDiego{QStringLiteral("21947036-3"), Pesos(205000), Pesos(20500)};

// February is the enrolment fee, held under ct00; the other months are esco, so the month alone
// picks the concept.
Folio detalle(const AlumnoDemo& a, int mes, Connection& cn)
{
    return FolioDetallePlan(a, mes == 2 ? QStringLiteral("ct00") : QStringLiteral("esco"), mes, cn);
}

// Books a receipt and its log entry in one transaction, so neither is stored without the other.
// Both name Martina as the student, also where some lines pay Diego's fees.
void boleta(qint64 folio, const QDate& fecha, Pesos monto, const QString& tipoPago, const std::vector<FilaBoleta>& filas,
            const QString& detalle, Connection& cn)
{
    Transaction tx(cn);
    crear_boleta(folio, kColegio, kApoderadoCaja, kMartina.run, fecha, fecha, monto, QStringLiteral("caja"), tipoPago, filas,
                 QString(), QString(), cn);
    data::BitacoraFinanzas(kMartina.run, kApoderadoCaja, QStringLiteral("Crear Boleta"), detalle, folio, folio, cn);
    tx.commit();
}

}  // namespace

void CargaDemoCaja(Connection& cn)
{
    common::LoginState& sesion = common::loginState();
    if (sesion.NombreUsuario.isEmpty())
        sesion.NombreUsuario = QStringLiteral("DEMOSTRACIÓN");

    {
        Transaction tx(cn);
        CreaPlan(kMartina, kApoderadoCaja, cn);
        CreaPlan(kDiego, kApoderadoCaja, cn);
        tx.commit();
    }

    // Enrolment fees and March of both children, in cash.
    boleta(1005, QDate(2026, 2, 25), (kMartina.neto() + kDiego.neto()) * 2, QStringLiteral("ctdo"),
           {{detalle(kMartina, 2, cn), kMartina.neto()},
            {detalle(kDiego, 2, cn), kDiego.neto()},
            {detalle(kMartina, 3, cn), kMartina.neto()},
            {detalle(kDiego, 3, cn), kDiego.neto()}},
           QStringLiteral("Se a AGREGADO AL LIBRO la boleta con folio 1005, con monto 739000 para los meses de Febrero "
                          "hasta Marzo"),
           cn);
    // April by transfer; then Martina's April lowered by 15,000 (a discount given after the payment):
    // it stays credited above its price, the family's money.
    boleta(1006, QDate(2026, 4, 9), kMartina.neto() + kDiego.neto(), QStringLiteral("tran"),
           {{detalle(kDiego, 4, cn), kDiego.neto()}, {detalle(kMartina, 4, cn), kMartina.neto()}},
           QStringLiteral("Se a AGREGADO AL LIBRO la boleta con folio 1006, con monto 369500 para los meses de Abril "
                          "hasta Abril"),
           cn);
    {
        // A fresh MontosDetalle starts without the plan's amounts, so the list price and the
        // sibling exemption are filled in again beside the new discount.
        MontosDetalle m;
        m.total = kMartina.arancel;
        m.exencionHermano = kMartina.exencionHermano;
        m.exencionDescuento = Pesos(15000);
        // 185000 - 15000 = 170000 pesos, against the 185000 already credited by receipt 1006.
        m.netoDecimal = common::UF::DesdeDiezmilesimas((kMartina.neto() - Pesos(15000)).valor() * common::UF::kEscala);
        m.codConvenio = QStringLiteral("none");
        fijar_montos_detalle(cn, detalle(kMartina, 4, cn), m);
    }
    // Part of Martina's May.
    boleta(1007, QDate(2026, 5, 8), Pesos(100000), QStringLiteral("ctdo"), {{detalle(kMartina, 5, cn), Pesos(100000)}},
           QStringLiteral("Se a AGREGADO AL LIBRO la boleta con folio 1007, con monto 100000 para los meses de Mayo "
                          "hasta Mayo"),
           cn);

    // Diego left in June: May renegotiated, June annulled, the rest of the year withdrawn.
    {
        // May, June and the six fees from July to December change state under one commit.
        Transaction tx(cn);
        data::CongelaDetalles({detalle(kDiego, 5, cn)}, QString::fromLatin1(data::estados::kRepactada), cn);
        data::CongelaDetalles({detalle(kDiego, 6, cn)}, QString::fromLatin1(data::estados::kNula), cn);
        QList<Folio> retirados;
        for (int mes = 7; mes <= 12; ++mes)
            retirados << detalle(kDiego, mes, cn);
        data::CongelaDetalles(retirados, QString::fromLatin1(data::estados::kRetirado), cn);
        tx.commit();
    }
}

}  // namespace kalmeo::finance
