#pragma once
// What every table module does before a row reaches the server: the server runs in strict mode and
// refuses text longer than its column, so text the program composes is cut here, to the column's
// width in characters. What a user typed is never cut: its area refuses a value that does not fit
// before anything is written (common/anchos.h), and the table module passes it on as it is.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The text cut to `ancho` characters as the server counts them (code points): a character made of
// two UTF-16 units is kept or dropped whole, never split.
QString cortaAColumna(const QString& texto, int ancho);

// Runs a statement and returns the rows it matched; `texto`, when given, receives the statement with
// its values written in (texts quoted), as the logs that list what was run show it.
qint64 EjecutaRegistrando(const QString& sql, const platform::Params& valores, platform::Connection& cn,
                          QString* texto);

// A text column that is NULL or reads as the number 0 ("", "0", "-", "x"): the server's own
// comparison with 0 converts the text, which strict mode refuses inside an UPDATE.
QString CondicionTextoCero(const QString& columna);

}  // namespace kalmeo::data
