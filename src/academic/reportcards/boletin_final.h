#pragma once
// The annual (final) report cards: the texts they print and the rules of their averages, in whole
// tenths and hundredths, never through a binary fraction.
//
//   TextoFraccion(625, 100, 1) -> "6,3";  TextoFraccion(87, 20, 1) -> "4,4"  (8,7 / 2, half away)
//   DecimasRanura(u" P") -> 0;  DecimasRanura(u"6 ") -> 6;  RecorreNotas("65  70") -> 6,5 at 1, 7,0 at 3
//   ValorPonderadoLinea(179, 3, 60) -> "3,54";  PromedioAnual(646, 10, Trunca) -> 64
//   TextoAsistenciaFinal({}) -> "100%";  TextoAsistenciaFinal({{20, 19}}) -> "95,0%"

#include "academic/reportcards/boletin_periodo.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::academic {

// numerador / denominador written with `decimales` decimals and a decimal comma, the last one
// rounded half away from zero ("0.0" and "0.00" of the cards).
QString TextoFraccion(qint64 numerador, qint64 denominador, int decimales);

// The grade in tenths of one slot of a grade string: blanks skipped, reading stops at the first
// character that is not a digit, so the pending mark " P" reads 0 and "6 " reads 6.
int DecimasRanura(QStringView ranura);

// The grade walk of a grade string: at most 13 slots, each non-zero grade at its slot (1 to 13),
// their sum and count.
inline constexpr int kRanurasFinal = 13;
struct NotaRecorrida {
    int ranura = 0;   // 1 to 13: printed at the period's base X plus 250 times it
    int decimas = 0;
};
struct RecorridoNotas {
    std::vector<NotaRecorrida> notas;
    int suma = 0;    // tenths
    int cuenta = 0;
};
RecorridoNotas RecorreNotas(const QString& nota);

// The weighted value of an evaluation line: the mean of its grades cut to the tenth, times the
// weight. Hundredths, as "0.00" prints them; nothing without grades.
std::optional<QString> ValorPonderadoLinea(int sumaDecimas, int cuenta, int porcentaje);

// The combined subject's final from its two period means (tenths): both: their mean; only the
// first: it; only the second, above 1,0: it; otherwise nothing.
std::optional<int> FinalCombinada(int p1, int p2);
// The trimester card's science grade from its three trimester means (tenths): all three: their mean;
// the first two: theirs; otherwise as the combined subject's final.
std::optional<int> FinalCiencias(int p1, int p2, int p3);

// The annual average of the counted finals (tenths). Nothing when none was counted.
enum class ReglaPromedioAnual {
    Redondea,  // "0.0" of the exact mean: half away from zero
    Trunca,    // cut to the tenth (the weighted card where the school's name holds the setting's text)
};
std::optional<int> PromedioAnual(qint64 sumaDecimas, int cuenta, ReglaPromedioAnual regla);

// Whether the school's name holds the text that chooses the network's rules (cfg BoletinTextoArdessa,
// "ARDESSA").
bool NombreConTexto(const QString& nombreEstablecimiento, const QString& texto);

// The footer's attendance: "100%" without rows, nothing when no school day was recorded, otherwise
// the share attended with one decimal and "%".
QString TextoAsistenciaFinal(const std::optional<SumaAsistencia>& suma);

}  // namespace kalmeo::academic
