#pragma once
// LIKE patterns built around a typed text, so that "%", "_" and the escape character typed by the
// user match only themselves. Use with the escape the pattern names:
//   "... WHERE nom_titular LIKE ? ESCAPE '!'", {PatronLike(texto, Coincidencia::Prefijo)}

#include <QString>

namespace kalmeo::common {

enum class Coincidencia { Prefijo, Contiene };

// The text with "!", "%" and "_" escaped by "!", then "%" after it (prefix) or around it (contains).
QString PatronLike(const QString& texto, Coincidencia coincidencia);

// The name searches' pattern: the typed text from the start of the column, or anywhere in it when
// the text begins with "%" (the one wildcard a user types); nothing else typed is a wildcard.
QString PatronBusqueda(const QString& texto);

}  // namespace kalmeo::common
