#pragma once
// Templates with bracketed labels ("[NOM_APODERADO]", "[rut]"): contracts, notice and collection
// letters. Each caller works out the values; this fills the template.

#include <QString>

#include <utility>
#include <vector>

namespace kalmeo::common {

// A label and the text that takes its place.
using EtiquetaValor = std::pair<QString, QString>;

// Every occurrence of every label in `plantilla` replaced by its value, exactly as written
// (case-sensitive), in one pass: where two labels begin at the same place the earlier in the list
// wins, and what a value brings in stays as it is (a guardian called "ANA [NOM_COL]" is printed so).
QString LlenaEtiquetas(const QString& plantilla, const std::vector<EtiquetaValor>& etiquetas);

}  // namespace kalmeo::common
