#pragma once
// Boxes whose letters go in upper case however they are typed or pasted, as the finance windows
// keep codes, names and series.

class QLineEdit;
class QWidget;

namespace kalmeo::common {

// Turns what the user types or pastes into the box to upper case, keeping the cursor where it was.
// Text the program writes into the box is left as it is.
void EscribeEnMayusculas(QLineEdit* caja);

// The same for every text box of the window, except those inside a date or number editor and any
// box already read-only.
void EscribeEnMayusculasTodas(QWidget* ventana);

}  // namespace kalmeo::common
