/*
 * Prices four April fees through the ledger and then books one of them as a receipt. The order
 * matters: the booking takes its row from ConsultaBecas100, so the fees have to be priced first.
 * The session's user name is filled in only when blank, and a refused price or receipt ends the
 * load with an exception.
 */
#include "finance/cashdesk/demo_becas100.h"

#include "common/login_state.h"
#include "finance/cashdesk/becas100.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/plan_demo.h"

#include <stdexcept>

namespace kalmeo::finance {

using common::Pesos;

void CargaDemoBecas100(platform::Connection& cn)
{
    common::LoginState& sesion = common::loginState();
    if (sesion.NombreUsuario.isEmpty())
        sesion.NombreUsuario = QStringLiteral("DEMOSTRACIÓN");
    constexpr int kMes = 4;
    const struct {
        const char* alumno;
        const char* apoderado;
        qint64 arancel, beca;
    } cuotas[] = {{"24100111-3", "12400511-6", 185000, 185000},
                  {"24100122-9", "12400522-1", 185000, 185000},
                  {"24100133-4", "12400511-6", 160000, 160000},
                  {"24100144-K", "12400522-1", 205000, 102500}};
    {
        // One transaction holds the four fees; the commit comes after the last price, so a throw
        // in the loop never reaches it.
        platform::Transaction tx(cn);
        for (const auto& c : cuotas) {
            const Folio folio = crear_folio_dtll(QString::fromLatin1(c.alumno), QString::fromLatin1(c.apoderado),
                                                 QStringLiteral("esco"), demo::kColegio, kMes, demo::kAnno, cn);
            MontosDetalle m;
            m.total = Pesos(c.arancel);
            m.exencionBeca = Pesos(c.beca);
            // Whole pesos scaled by kEscala: the half scholarship leaves 205000 - 102500 = 102500
            // to pay, the full ones 0.
            m.netoDecimal = common::UF::DesdeDiezmilesimas((c.arancel - c.beca) * common::UF::kEscala);
            if (!fijar_montos_detalle(cn, folio, m).valor)
                throw std::runtime_error("demo: a scholarship fee could not be priced");
        }
        tx.commit();
    }
    // Benjamín's April was printed on form 4001 and booked.
    for (const FilaBeca100& f : ConsultaBecas100(demo::kAnno, kMes, 4000, cn)) {
        if (f.rutAlu != QLatin1String("24100122-9"))
            continue;
        // Copied because the folio is replaced before booking.
        FilaBeca100 fila = f;
        fila.folio = 4001;
        if (AgregaBoletaBeca100(fila, QDate(2026, 4, 6), cn).estado != EstadoLineaLibro::Agregada)
            throw std::runtime_error("demo: the full-scholarship receipt was not booked");
    }
}

}  // namespace kalmeo::finance
