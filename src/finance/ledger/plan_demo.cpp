/*
 * Builds a demo student's plan through the ledger's own calls and finds its details again.
 * CreaPlan makes eleven details, months 2 to 12, in the year given, while FolioDetallePlan
 * searches kAnno only, so it finds what a CreaPlan of that year made.
 */
#include "finance/ledger/plan_demo.h"

#include <stdexcept>

namespace kalmeo::finance::demo {

void CreaPlan(const AlumnoDemo& a, const QString& rutApo, platform::Connection& cn, int anno)
{
    for (int mes = 2; mes <= 12; ++mes) {
        const Folio folio = crear_folio_dtll(a.run, rutApo, mes == 2 ? QStringLiteral("ct00") : QStringLiteral("esco"),
                                             kColegio, mes, anno, cn);
        MontosDetalle m;
        m.total = a.arancel;
        m.exencionHermano = a.exencionHermano;
        // DesdeDiezmilesimas counts in ten-thousandths, so the whole pesos are scaled up first.
        m.netoDecimal = common::UF::DesdeDiezmilesimas(a.neto().valor() * common::UF::kEscala);
        m.codConvenio = QStringLiteral("none");
        fijar_montos_detalle(cn, folio, m);
    }
}

Folio FolioDetallePlan(const AlumnoDemo& a, const QString& concepto, int mes, platform::Connection& cn)
{
    const Folio folio = num_folio_dtll(a.run, concepto, kColegio, mes, kAnno, cn).valor;
    if (folio == 0)
        throw std::runtime_error("demo: falta un detalle del plan");
    return folio;
}

}  // namespace kalmeo::finance::demo
