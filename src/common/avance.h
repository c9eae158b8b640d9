#pragma once
// The progress of a long search: a bar from 0 to 100 that the operation moves by whole units, and
// the one step rule of the listings: a count of n rows read in steps of k rows (the whole part of
// n/k, or n/k rounded half to even), each step one unit; a step of 0 moves nothing.

#include <QtGlobal>

#include <functional>

namespace kalmeo::common {

enum class RedondeoPaso {
    Entero,     // the whole part of n/k
    MitadPar,   // n/k to the nearest whole number, a half to the even one
};

// The rows per unit for n rows divided by k.
qint64 PasoAvance(qint64 n, int k, RedondeoPaso redondeo);
// The units a count of n rows adds in steps of PasoAvance(n, k, redondeo); 0 when the step is 0.
int UnidadesAvance(qint64 n, int k, RedondeoPaso redondeo);

// The bar an operation moves; a window gives its progress bar's value and setter. Unset members do
// nothing (a search run without a window).
struct Avance {
    std::function<int()> valor;
    std::function<void(int)> fija;
    // Adds units, never past 100.
    void suma(int unidades) const;
    // Sets the value (a stage of the search).
    void etapa(int valor) const;
};

}  // namespace kalmeo::common
