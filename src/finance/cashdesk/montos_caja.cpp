/*
 * Orders the fee-detail rows and reduces the selected ones to the hidden amounts of two campus
 * windows, without touching the database. Both calculations walk the rows through
 * `porSeleccionada`, which pairs row and selection flag by position, so a selection made before
 * `OrdenaDetallesTol` reorders the rows no longer matches them.
 */
#include "finance/cashdesk/montos_caja.h"

#include <algorithm>
#include <numeric>

namespace kalmeo::finance {

namespace {

// The selected rows, top to bottom.
template <typename F>
void porSeleccionada(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& s, F&& f)
{
    // Stops at the shorter of the two vectors, so a row without a flag counts as not selected.
    for (size_t i = 0; i < filas.size() && i < s.seleccionado.size(); ++i)
        if (s.seleccionado[i])
            f(filas[i]);
}

}  // namespace

QString TextoOculto(qint64 valor)
{
    return QString::number(valor);
}

QString TextoTotalCaja(common::Pesos valor)
{
    return valor < common::Pesos() ? valor.texto() : QLatin1Char(' ') + valor.texto();
}

// With `ct00` third, the numbers are 5, 6, 4 and it comes first; with `ct00` fourth, they are 5,
// 6, 7, 5 and it ties with the first row.
std::vector<int> NumerosOrdenTol(const std::vector<FilaDetalleCaja>& filas)
{
    std::vector<int> numeros;
    numeros.reserve(filas.size());
    for (size_t i = 0; i < filas.size(); ++i)
        numeros.push_back(static_cast<int>(i) + 1 + 4 - (filas[i].concepto == QLatin1String("ct00") ? 3 : 0));
    return numeros;
}

void OrdenaDetallesTol(std::vector<FilaDetalleCaja>& filas)
{
    // The numbers depend on the incoming positions, so they are taken before any row moves;
    // indices are sorted, and the stable sort leaves a tied `ct00` after the row it ties with.
    const std::vector<int> numeros = NumerosOrdenTol(filas);
    std::vector<size_t> orden(filas.size());
    std::iota(orden.begin(), orden.end(), size_t{0});
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return numeros[a] < numeros[b]; });
    std::vector<FilaDetalleCaja> ordenadas;
    ordenadas.reserve(filas.size());
    for (size_t i : orden)
        ordenadas.push_back(std::move(filas[i]));
    filas = std::move(ordenadas);
}

MontosOcultosTol CalculaMontosTol(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion)
{
    MontosOcultosTol m;
    // Assigned values keep the last selected row, added ones accumulate; a concept outside these
    // branches changes nothing.
    porSeleccionada(filas, seleccion, [&](const FilaDetalleCaja& f) {
        const QString& c = f.concepto;
        if (c == QLatin1String("inco")) {
            m.incor = f.aPagar;
        } else if (c == QLatin1String("ct00")) {
            m.matric = f.cuota;
        } else if (c == QLatin1String("esco")) {
            m.cCo += f.cuota;
            ++m.tCu;
        } else if (c.startsWith(QLatin1String("aca"))) {
            m.taller += f.cuota;
            m.nombreTaller = f.textoTaller;
        } else if (c.startsWith(QLatin1String("gco"))) {
            m.gastosCobranza = f.aPagar;
        }
    });
    return m;
}

MontosQuenal CalculaMontosQuenal(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion)
{
    MontosQuenal m;
    porSeleccionada(filas, seleccion, [&](const FilaDetalleCaja& f) {
        if (f.concepto == QLatin1String("inco")) {
            m.incor = f.aPagar;
        } else if (f.concepto == QLatin1String("ct00")) {
            m.matric = f.cuota;
        } else if (f.concepto == QLatin1String("esco")) {
            // Monthly fees add up twice, by amount to pay and by full fee.
            m.escol += f.aPagar;
            m.cCo += f.cuota;
            ++m.tCu;
        }
    });
    return m;
}

}  // namespace kalmeo::finance
