/*
 * Creates and prices eleven fees, February to December, and books one receipt, all in a single
 * transaction. The loop keeps April's folio because the receipt is booked on that detail
 * afterwards.
 */
#include "finance/cashdesk/demo_correcciones.h"

#include "finance/cashdesk/boletas.h"
#include "finance/ledger/mensualidades.h"

#include <QDate>

namespace kalmeo::finance {

void CargaDemoCorrecciones(platform::Connection& cn)
{
    const QString apoderado = QStringLiteral("13579246-2");
    const QString alumna = QStringLiteral("24681357-4");
    const QString colegio = QStringLiteral("QRB001");
    const common::Pesos arancel(185000);
    platform::Transaction tx(cn);
    Folio abril = 0;
    for (int mes = 2; mes <= 12; ++mes) {
        // February is the enrolment concept ct00, the ten months after it esco.
        const Folio folio = crear_folio_dtll(alumna, apoderado, mes == 2 ? QStringLiteral("ct00") : QStringLiteral("esco"),
                                             colegio, mes, 2026, cn);
        MontosDetalle m;
        m.total = arancel;
        // No exemptions, so the net price is the list price, 185000 pesos scaled by kEscala.
        m.netoDecimal = common::UF::DesdeDiezmilesimas(arancel.valor() * common::UF::kEscala);
        fijar_montos_detalle(cn, folio, m);
        if (mes == 4)
            abril = folio;
    }
    // The cashier paid March's fee on April's detail.
    crear_boleta(1101, colegio, apoderado, alumna, QDate(2026, 3, 6), QDate(2026, 3, 6), arancel, QStringLiteral("caja"),
                 QStringLiteral("ctdo"), {{abril, arancel, 1}}, QString(), QString(), cn);
    tx.commit();
}

}  // namespace kalmeo::finance
