/*
 * Builds the payment label from its parts and takes one apart again by character position. Arma
 * and LeeEtiquetaUpago share the REPAC mark and the fixed layout, so a change to one must be
 * matched in the other.
 */
#include "finance/collection/etiquetas_upago.h"

#include <array>
#include <utility>

namespace kalmeo::finance {

namespace {

constexpr const char* kEtiquetaUpagoRepac = "REPAC";

}  // namespace

QString EtiquetaUpago::Arma(const EtiquetaUpago& e)
{
    const QString mesTexto = e.unaDeOnce ? QString::fromLatin1(kUnaDeOnceUpago) : e.mes;
    // Three campus characters and " Cuota " (7) put the month at index 10, where the reader looks
    // for it.
    const QString estandar = e.colegio.left(3) + QStringLiteral(" Cuota ") + mesTexto + QLatin1Char(' ')
                             + QString::number(e.agno);
    switch (e.marca) {
    case MarcaEtiquetaUpago::Ninguna: return estandar;
    case MarcaEtiquetaUpago::RepacAlFinal:
        return estandar + QLatin1Char(' ') + QLatin1String(kEtiquetaUpagoRepac);
    case MarcaEtiquetaUpago::RepacAlInicio:
        return QLatin1String(kEtiquetaUpagoRepac) + QLatin1Char(' ') + estandar;
    case MarcaEtiquetaUpago::Guion: return estandar + QLatin1Char('_');
    }
    // Reached only with a value outside the enum.
    return estandar;
}

int NumCupUpago(const QString& cuatroLetras)
{
    static const std::array<std::pair<const char*, int>, 11> meses{{
        {"1 de", 0}, {"Marz", 1}, {"Abri", 2}, {"Mayo", 3}, {"Juni", 4}, {"Juli", 5},
        {"Agos", 6}, {"Sept", 7}, {"Octu", 8}, {"Novi", 9}, {"Dici", 10},
    }};
    // The match is exact, letter case included.
    for (const auto& [letras, numero] : meses)
        if (cuatroLetras == QLatin1String(letras)) return numero;
    return 11;
}

LecturaEtiquetaUpago LeeEtiquetaUpago(const QString& deuda)
{
    LecturaEtiquetaUpago l;
    QString t = deuda;
    // The underscore goes first, otherwise right(4) would read "024_" as the year.
    if (t.endsWith(QLatin1Char('_'))) t.chop(1);
    const QString repacInicio = QLatin1String(kEtiquetaUpagoRepac) + QLatin1Char(' ');
    const QString repacFinal = QLatin1Char(' ') + QLatin1String(kEtiquetaUpagoRepac);
    if (t.startsWith(repacInicio)) {
        l.repactacion = true;
        t = t.mid(repacInicio.size());
    } else if (t.endsWith(repacFinal)) {
        l.repactacion = true;
        t.chop(repacFinal.size());
    }
    l.prefijoCampus = t.left(3);
    l.cabBol = t.right(4);
    // "QRA Cuota Marzo 2024" has "Marz" at index 10 and gives 1.
    l.numCup = l.repactacion ? 11 : NumCupUpago(t.mid(10, 4));
    return l;
}

bool EtiquetaUpagoEsDelCampus(const QString& deuda, const QString& prefijoCampus)
{
    return deuda.left(3) == prefijoCampus || deuda.mid(6, 3) == prefijoCampus;
}

}  // namespace kalmeo::finance
