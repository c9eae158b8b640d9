/*
 * Turns the window's variant into an ordered list of book steps and runs them one after another on
 * a single connection. Each step chooses its rows first and writes them in its own transaction, so
 * steps already committed outlast a later failure. What was written and passed over is read back
 * once at the end and becomes the row total and the anomaly lines.
 */
#include "finance/cashdesk/arreglos_caja.h"

#include "data/arreglos_libro.h"
#include "platform/retry.h"

#include <vector>

namespace kalmeo::finance {

namespace {

// The list's order is the order of execution, and a step's position gives it its number. A value
// outside the enum yields no steps.
std::vector<data::PasoArregloLibro> pasosDeCaja(VarianteCaja variante, const AjustesCaja& a)
{
    using data::CreditoDetalle;
    switch (variante) {
    case VarianteCaja::Electronica:
        return {data::DerivaEstadosDetalles(a.annoArregloEstados, CreditoDetalle::ConTotal, false),
                data::DerivaEstadosMensualidades(a.annoArregloEstados),
                data::MueveExencionesDescuento(a.annoArregloExenciones)};
    case VarianteCaja::Tol:
        return {data::CierraMensualidadesAbonadas(a.annoArregloTol),
                data::DerivaEstadosDetalles(a.annoArregloTol, CreditoDetalle::ConTotal, false),
                data::DerivaEstadosMensualidades(a.annoArregloTol), data::SaldaPagares(), data::SaldaPagares2023()};
    case VarianteCaja::Base:
    case VarianteCaja::Quenal: {
        // The derivation passes over what the marks mark, so that the two never undo each other.
        const bool base = variante == VarianteCaja::Base;
        const QList<int>& marcas = base ? a.annosListaNegraBase : a.annosListaNegraQuenal;
        std::vector<data::PasoArregloLibro> pasos{
            data::DerivaEstadosDetalles(a.annoArregloImpresas, CreditoDetalle::SinTotal, true, marcas),
            data::DerivaEstadosMensualidades(a.annoArregloImpresas, marcas), data::MarcaDetallesListaNegra(marcas),
            data::MarcaMensualidadesListaNegra(marcas)};
        // Added last, so Base runs five steps and Quenal four.
        if (base)
            pasos.push_back(data::MueveExencionesDescuento(a.annoArregloExenciones));
        return pasos;
    }
    }
    return {};
}

}  // namespace

ResultadoArreglos ArreglaLibroAlAbrir(VarianteCaja variante, const AjustesCaja& ajustes, platform::Connection& cn,
                                      const GanchoArreglo& gancho)
{
    const std::vector<data::PasoArregloLibro> pasos = pasosDeCaja(variante, ajustes);
    ResultadoArreglos r;
    std::vector<data::ResumenPasoArreglo> resumen;
    try {
        // Inside: a work table that cannot be made must still give the session its own level back.
        data::AbreArreglosLibro(cn);
        r.sentencias += 2;
        for (size_t i = 0; i < pasos.size(); ++i) {
            // Numbered from 1; the summary carries this number back, and the lookup below
            // subtracts 1 to find the step.
            const int numero = static_cast<int>(i) + 1;
            data::EligeFilasArreglo(pasos[i], numero, cn);
            ++r.sentencias;
            // Runs outside the write's transaction; an exception from it ends the run like a
            // failed step.
            if (gancho)
                gancho(pasos[i].nombre);
            platform::retryTransaction(cn, [&] {
                // Counted inside the retried block, so a repeated write counts again. Without
                // retries, Electronica's three steps give 2 + 3 * 2 + 1 + 2 = 11.
                ++r.sentencias;
                platform::Transaction tx(cn);
                data::EscribeFilasArreglo(pasos[i], numero, cn);
                tx.commit();
            });
        }
        resumen = data::LeeResumenArreglos(cn);
        ++r.sentencias;
    } catch (...) {
        try {
            data::CierraArreglosLibro(cn);
        } catch (const platform::DbError&) {
            // The first failure is the one to tell.
        }
        throw;
    }
    // Outside the try, so a failing close reaches the caller without a second attempt, the steps'
    // writes already committed.
    data::CierraArreglosLibro(cn);
    r.sentencias += 2;
    for (const data::ResumenPasoArreglo& p : resumen) {
        const data::PasoArregloLibro& paso = pasos.at(static_cast<size_t>(p.numero - 1));
        r.filas += p.escritas;
        for (qint64 folio : p.pasadas)
            r.anomalias << QStringLiteral("%1: %2 %3 cambió en otra caja mientras se arreglaba; "
                                          "quedó como allí se dejó.")
                               .arg(paso.nombre, paso.fila)
                               .arg(folio);
    }
    return r;
}

}  // namespace kalmeo::finance
