#pragma once
// The long letter texts take what the user types in upper case, as the windows' one-line boxes do.

class QPlainTextEdit;

namespace kalmeo::finance {

void EscribeTextoEnMayusculas(QPlainTextEdit* caja);

}  // namespace kalmeo::finance
