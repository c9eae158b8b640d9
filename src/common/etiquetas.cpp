/*
 * Scans the template once from left to right, copying the stretches between labels as blocks and
 * appending each value straight to the result, so a value is never scanned for labels.
 */
#include "common/etiquetas.h"

namespace kalmeo::common {

QString LlenaEtiquetas(const QString& plantilla, const std::vector<EtiquetaValor>& etiquetas)
{
    QString primeras;  // where a label can begin
    // Empty labels are left out here and below: one would match everywhere and `i` would never
    // advance.
    for (const EtiquetaValor& e : etiquetas)
        if (!e.first.isEmpty() && !primeras.contains(e.first.front()))
            primeras += e.first.front();
    QString r;
    r.reserve(plantilla.size());
    const QStringView t(plantilla);
    // Everything before `copiado` is already in `r`: in "Sr. [rut]." it goes from 0 to 9 once the
    // label at 4 is replaced.
    qsizetype copiado = 0;
    for (qsizetype i = 0; i < t.size();) {
        const EtiquetaValor* hallada = nullptr;
        for (const EtiquetaValor& e : etiquetas) {
            if (!primeras.contains(t[i]))
                break;
            if (!e.first.isEmpty() && t.sliced(i).startsWith(e.first, Qt::CaseSensitive)) {
                hallada = &e;
                break;
            }
        }
        if (!hallada) {
            ++i;
            continue;
        }
        r += t.sliced(copiado, i - copiado);
        r += hallada->second;
        i += hallada->first.size();
        copiado = i;
    }
    r += t.sliced(copiado);
    return r;
}

}  // namespace kalmeo::common
