#pragma once
// Grades and averages as the windows show them: whole tenths written with a decimal comma. Here,
// below every area, so that a window outside the grade area (the scholarship application) shows an
// average as the grade windows do.
//
//   TextoDecimas(65)               -> "6,5"
//   TextoPromedioCortado(170, 3)   -> "5,6"   (5,667 cut to tenths)
//   TextoPromedioCortado(0, 0)     -> "0,0"   (nothing to average)

#include <QString>

namespace kalmeo::common {

// "6,5" for 65: the units digit, the decimal comma and the tenths digit.
QString TextoDecimas(int decimas);

// The mean of `cuenta` averages whose tenths add up to `sumaDecimas` (neither below 0), cut to
// tenths: "6,0" for 6, "5,6" for 5,667; "0,0" when there is nothing to average.
QString TextoPromedioCortado(long long sumaDecimas, long long cuenta);

}  // namespace kalmeo::common
