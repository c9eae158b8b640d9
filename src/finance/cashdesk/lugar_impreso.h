#pragma once
// Values laid on the pre-printed forms of the receipt printer, which prints condensed (SI, 17.1
// characters an inch); columns count from 1. A value too long for its place goes on, wrapped at a
// blank, on the free line below it; when two lines are not enough, both lines take the printer's
// smaller pitch (ESC M, 20 characters an inch under condensed), padded so that what follows on the
// line keeps its column. A value that does not fit even so is refused: nothing is cut.
//
//   const Colocado n = ColocaEnLugar(LimpioImpresora(nombre), {26, 56, 26}, "El nombre del apoderado", origen);
//   linea = Blancos(25) + TramoDe(n, 0, 31, true).bytes + ...;

#include <QByteArray>
#include <QString>

#include <vector>

namespace kalmeo::finance {

inline const QByteArray kPasoChico("\x1bM");   // ESC M: elite, 20 cpi under condensed
inline const QByteArray kPasoNormal("\x1bP");  // ESC P: back to pica, 17.1 cpi under condensed

// A value as the printer gets it: Windows-1252, without control characters, so that no value (a
// name, a course) can send the printer a command.
QByteArray LimpioImpresora(const QString& valor);
QByteArray Blancos(int n);

// Where a value goes: its first and last column on its line, and the first column of the free line
// below it (its last column the same).
struct LugarImpreso {
    int columna;
    int ultima;
    int columnaSigue;
};

// A value laid on its place: one or two lines, in the normal or the smaller pitch.
struct Colocado {
    std::vector<QByteArray> lineas;
    bool chico = false;
};

// ErrorFinanzas kErrorArgumento ("<nombre> (n caracteres) no cabe en su lugar de la boleta
// impresa.", with `origen`) when the value does not fit.
Colocado ColocaEnLugar(const QByteArray& valor, const LugarImpreso& lugar, const QString& nombre, const QString& origen);

// The bytes of line `i` of a placed value, and the columns it takes: in the smaller pitch the
// whole place (`columnas`) when something follows it on the line (`relleno`), else what it needs.
struct Tramo {
    QByteArray bytes;
    int columnas = 0;
};
Tramo TramoDe(const Colocado& c, size_t i, int columnas, bool relleno);

}  // namespace kalmeo::finance
