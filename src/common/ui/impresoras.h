#pragma once
// What the printer windows tell the user about the workstation's printers: the host look-up, the
// default printer and the test page. The port and the tools are in common/impresoras.h.

#include "common/impresoras.h"

#include <QString>

namespace kalmeo::common {

// The IPv4 address of a host name, dotted; the empty text, after the message "Error", when the
// name does not resolve.
QString IPDeEquipo(const QString& nombre);

// --- Form_cambiar_impresora_predeterminada ---------------------------------------------------------
// Makes the printer the user's default (lpoptions -d) and the program's current printer. Shows
// "La impresora se cambió correctamente" and answers true; on failure shows "error: <number>",
// a line break and "Description: <description>", and answers false.
bool EstablecePredeterminada(const QString& impresora);

// The text of the test page, four lines ended by CR LF.
QString textoPaginaPrueba();
// Prints the text on the program's current printer and ends the document, so the page comes out
// at once. False, after a message, when it could not be printed.
bool imprimePaginaPrueba(const QString& texto);

}  // namespace kalmeo::common
