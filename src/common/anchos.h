#pragma once
// How much the text columns of a table take, as the server describes them, so that what a user
// typed is never cut (what the program composes is cut in src/data instead): a box takes no more
// than its column holds (common/ui/anchos.h), and a value that still does not fit, pasted,
// imported or composed from typed parts, is refused before anything is written, naming the field:
//
//     if (auto largo = BuscaTextoLargo(QStringLiteral("postulantes"),
//                                      {{"ape_pat_alu", f.apellidoPaterno, "Apellido Paterno", "ape_pat"}}, cn))
//         return *largo;   // its message names the field; its control takes the focus
//
// A table's widths are read from information_schema once and kept for the process: every campus
// database carries the program's schema, so one reading serves them all.

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::common {

// What a text column takes: characters for CHAR and VARCHAR; for the TEXT types the server counts
// bytes (UTF-8), and `caracteres` is then that many, what it takes of plain letters.
struct AnchoTexto {
    qint64 caracteres = 0;  // 0: no text column of that name
    qint64 bytes = 0;       // above 0 for the TEXT types
    qint64 digitos = 0;     // an integer or DECIMAL column: the digits it holds (`caracteres` stays 0)
};
AnchoTexto AnchoColumna(const QString& tabla, const QString& columna, platform::Connection& cn);
// The same, read from the connection's own database every time and not kept: for the tables that
// each campus made its own way outside the program (one campus's widths are not another's).
AnchoTexto AnchoColumnaDeSuBase(const QString& tabla, const QString& columna, platform::Connection& cn);

// Characters as the server counts them: a character made of two UTF-16 units counts once.
qsizetype CaracteresDe(const QString& texto);
// Whether the text fits the column (a column unknown to the table takes anything).
bool CabeEnColumna(const QString& texto, const AnchoTexto& ancho);

// A value a user typed, on its way to a column.
struct TextoTipeado {
    QString columna;
    QString valor;    // as it will be written (trimmed, upper-cased, with its prefix...)
    QString campo;    // the field as the window names it: "Apellido Paterno"
    QString control;  // the box that takes the focus
};
struct TextoLargo {
    platform::MessageRequest mensaje;
    QString control;
};
// The first value, in the order given, that does not fit its column of the table.
std::optional<TextoLargo> BuscaTextoLargo(const QString& tabla, const std::vector<TextoTipeado>& textos,
                                          platform::Connection& cn);
platform::MessageRequest MensajeTextoLargo(const QString& campo, const AnchoTexto& ancho, const QString& texto);

}  // namespace kalmeo::common
