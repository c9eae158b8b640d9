#pragma once
// How a window reports a failure it caught: the description and where it happened on two lines,
// the critical icon, the error number as the title. What the user typed stays in the window.

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace kalmeo::common {

void AvisaError(const QString& descripcion, const QString& origen, const QString& numero,
                platform::MessageKind tipo = platform::MessageKind::Ordinary);
void AvisaErrorBD(const platform::DbError& error, const QString& origen);
// Any failure the program raises, told the same way: the database's with its native code, a
// conversion's with its number (6, 13), a file's with its path, anything else with its text.
void AvisaExcepcion(const std::exception& error, const QString& origen);

// Runs a window's action; a failure it raises is told with the window's name (NombreVentana) under
// its text and its native code (a database's) or "Error" as the title, and the window goes on.
void AtrapaEnVentana(QWidget* ventana, const std::function<void()>& accion);

// How a window names itself under a failure: its caption; for a window that has none and shows its
// function in the caption of a frame (the corrections window's "Corrección de R.U.N"), that frame's;
// else the name it was opened by (its accessible name, which the main window gives it from the
// menu's captions), else its name in the program.
QString NombreVentana(const QWidget* ventana);

// DigitoVerificador of common/rut.h as the windows call it: with avisar set, an empty body is also
// reported to the user ("El RUT ingresado no es válido.").
QString DigitoVerificador(const QString& cuerpo, bool avisar);

}  // namespace kalmeo::common
