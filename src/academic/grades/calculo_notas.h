#pragma once
// The grade arithmetic of the program, in whole numbers: grades and averages in tenths (65 is 6,5),
// weighted averages in hundredths (324 is 3,24). Every average the program shows, stores or prints
// comes from here, with the campus rounding rules named once; no average passes through a float.
//
// The stored grade string of `notas` holds two characters per grade slot: the units and the tenths
// digit ("65"), two blanks for an empty slot, or the pending mark " P" ("P " and "PP" in older rows).
//
//   DecodificaRanura(u"65")            -> {"6,5", red = false}
//   CodificaCelda("6,5")               -> "65"
//   PromedioEvaluacion(109, 2, Redondeo::Trunca)     -> 54   (5,0 and 5,9: 5,4)
//   Ponderacion(54, 60)                -> 324  (3,24)
//   PromedioPeriodo(324 + 180)         -> 50
//   PromedioGeneral(109, 2, ReglaGeneral::Nueva)      -> 55   (5,3 and 5,6: 5,5)

#include "common/notas_texto.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace kalmeo::academic {

// --- Grades in the grid and in the stored string ----------------------------------------------------

inline constexpr int kNotaMinima = 10;  // 1,0
inline constexpr int kNotaMaxima = 70;  // 7,0
inline constexpr int kNotaAprobacion = 40;

// "6,5" for 65 (common/notas_texto.h, which the windows outside this area share).
using common::TextoDecimas;
// "3,24" for 324.
QString TextoCentesimas(int centesimas);
// The number for the `promedios` columns, "6.5" for 65, as exact text.
QString DecimalDeDecimas(int decimas);

// Whether a slot text is the pending mark as grade entry writes or reads it: " P", "P " or "PP".
bool EsMarca(QStringView texto);

// One slot of a stored string as the grid shows it: two blanks give nothing; otherwise the two
// characters read as digits (any other character counts 0): below 1,0 nothing, unless the slot is
// the pending mark, which shows as stored; above 7,0 shows 7,0. Red below 4,0 (the mark included),
// blue otherwise.
struct CeldaNota {
    QString texto;
    bool roja = false;
};
CeldaNota DecodificaRanura(QStringView ranura);

// The slots of a stored string: `cuantas` views of its two characters each, shorter (or empty) where
// the string is short, which DecodificaRanura reads as blanks. They live as long as `nota`.
std::vector<QStringView> RanurasDeNota(QStringView nota, int cuantas);

// The grade a grid cell holds, in tenths; nullopt for a cell that is no grade (empty, the mark, "EX").
// The shown form "6,5" and the forms of a cell still being typed ("6", "65", "650", "6,") read as
// they will be shown once the cell is left (6,0; 6,5; 6,5; 6,0).
std::optional<int> DecimasDeCelda(const QString& celda);

// The two characters a grid cell is stored as: a grade as its two digits ("65"), the mark as its
// first and last characters (" P"), anything else as two blanks.
QString CodificaCelda(const QString& celda);
// The stored string of a block of cells.
QString CodificaNota(const QStringList& celdas);

// --- Averages ---------------------------------------------------------------------------------------

// How a campus rounds the average of an evaluation type, t being the exact average in tenths (5,45
// is t = 54.5):
//   Trunca               t rounded to one decimal (halves to even), then its whole part: in effect
//                        the average cut to tenths, except that from 54.95 on it reaches 55
//   MasCuatroCentesimas  t + 0.04 rounded to a whole number, halves to even (QRA001, QRK001, QRH001)
//   MasCincoCentesimas   t + 0.05 rounded the same way (QRG001)
enum class Redondeo { Trunca, MasCuatroCentesimas, MasCincoCentesimas };

// The average of `cuenta` grades (cuenta > 0) whose sum is `sumaDecimas`, in tenths.
int PromedioEvaluacion(int sumaDecimas, int cuenta, Redondeo redondeo);

// The weighted average ("P") of an evaluation average: average x percentage / 100, in hundredths,
// halves away from zero.
int Ponderacion(int promedioDecimas, int porcentaje);

// The exam blend of one campus: the mark is a share of the evaluation average plus a share of the
// exam. The average's share is shown to tenths ("0.0", halves up), the exam's to hundredths, and
// their sum rounded to tenths (halves to even; the hundredths of the sum are always even):
//   ParteDePromedio(58, 60) -> 35 (3,48 shown 3,5); ParteDeExamen(60, 40) -> 240; MarcaConExamen(35, 240) -> 59
int ParteDePromedio(int promedioDecimas, int peso);
int ParteDeExamen(int examenDecimas, int peso);
int MarcaConExamen(int parteDecimas, int parteCentesimas);

// The period average from the sum of its weighted averages, in tenths: cut to tenths (the sum is not
// divided: types without grades count 0).
int PromedioPeriodo(int sumaCentesimas);

// Which rule the general average follows. The old one keeps the averages just below 4,0 at 4,0 and
// cuts the rest to tenths unless the hundredths reach .90.
enum class ReglaGeneral { Nueva, Antigua };
// The new rule from 2005 on, except at the one school whose RBD the setting names; an empty setting
// names no school.
ReglaGeneral EligeReglaGeneral(int annoActual, const QString& rbdColegio, const QString& rbdReglaAntigua);

// The general average of `cuenta` period averages (cuenta > 0) whose sum is `sumaDecimas`, in tenths.
//   Nueva    the average rounded to tenths, halves up
//   Antigua  a sum strictly between 7,6 and 8,0 gives 4,0; otherwise the average rounded to
//            hundredths (halves up) goes to the next whole number from .90, else is cut to tenths
int PromedioGeneral(int sumaDecimas, int cuenta, ReglaGeneral regla);

// --- The grade reports --------------------------------------------------------------------------------
// The course overview holds each value in single precision, sums them in double precision and
// rounds the average: a value such as 5,6 is held just under 5,6, which decides a half. The kernel
// keeps each value exactly as that single holds it, as whole units of 2^-30 of a grade, so every
// rounding below is exact arithmetic on the same number the window rounded.

inline constexpr long long kUnidadesPorNota = 1LL << 30;

// The value of `decimas` tenths as single precision holds it, in units of 2^-30 of a grade
// (0 for 0; the grades 0,1 to 12,7 are held exactly).
long long UnidadesSimple(int decimas);

// How the course overview rounds a student's average a (the sum over the count):
//   CortaPeriodo    the first or second period: a x 10 rounded to one decimal (halves to even),
//                   then cut to its whole part
//   RedondeaFinal   the third period or the final grade: a x 10 rounded, halves to even
//   MasCincoQRH     the campus QRH001, any period: a x 10 + 0.05 rounded, halves to even
enum class RedondeoPanorama { CortaPeriodo, RedondeaFinal, MasCincoQRH };
// The average in tenths of `cuenta` values (cuenta > 0) whose sum, in units, is `sumaUnidades`.
int PromedioPanorama(long long sumaUnidades, int cuenta, RedondeoPanorama redondeo);
// Whether the average is below 4 (red).
bool PromedioPanoramaRojo(long long sumaUnidades, int cuenta);

// The quotient numerador / denominador (denominador > 0, numerador >= 0) in whole tenths by the
// three rules the reports name: cut, halves to the even neighbour, halves away from zero.
int CocienteCortado(long long numerador, long long denominador);
int CocientePar(long long numerador, long long denominador);
int CocienteMitadArriba(long long numerador, long long denominador);

// --- The final records ------------------------------------------------------------------------------
// Written here, inline, so that the final records (a students' sub-area, below this area) use the
// same arithmetic without linking the grade area.

// The concept of religion and orientation: "I" below 4,0, "S" below 5,0, "B" below 6,0, else "MB".
inline QString ConceptoDeNota(int decimas)
{
    if (decimas < 40)
        return QStringLiteral("I");
    if (decimas < 50)
        return QStringLiteral("S");
    if (decimas < 60)
        return QStringLiteral("B");
    return QStringLiteral("MB");
}

// How a final record rounds the average of `cuenta` grades (in tenths) to tenths:
//   MitadArriba  halves up: the general average (6,2 and 6,3 give 6,3)
//   Corta        cut to tenths: the general average at the campuses whose RBD the setting names
//   MitadPar     halves to the even tenth: the combined natural sciences
enum class RedondeoActa { MitadArriba, Corta, MitadPar };

// 0 when there is nothing to average.
inline int PromedioActa(long long sumaDecimas, long long cuenta, RedondeoActa redondeo)
{
    if (cuenta <= 0 || sumaDecimas <= 0)
        return 0;
    const long long entero = sumaDecimas / cuenta;
    const long long resto = sumaDecimas % cuenta;
    switch (redondeo) {
    case RedondeoActa::Corta:
        return static_cast<int>(entero);
    case RedondeoActa::MitadArriba:
        return static_cast<int>(2 * resto >= cuenta ? entero + 1 : entero);
    case RedondeoActa::MitadPar:
        if (2 * resto > cuenta || (2 * resto == cuenta && entero % 2 == 1))
            return static_cast<int>(entero + 1);
        return static_cast<int>(entero);
    }
    return static_cast<int>(entero);
}

// --- The performance statistics' grade texts ----------------------------------------------------------
// An average the server computed (AVG of a DECIMAL(3,1) column comes as "4.96000") is read exactly from
// its text and cut, never through a float: 4.96 shows 4,9, and a mean of texts is a mean of tenths, so
// (1,1 + 5,1) / 2 shows 3,1.
//
//   MillonesimasDeDecimal("4.96000") -> 4960000     TextoNotaCortada(4960000) -> "4,9"
//   TextoMediaDecimas(99, 2, false)  -> "4,9"       TextoMediaDecimas(175, 3, true) -> "5,83"

// The server's decimal text in millionths (further digits cut); nullopt for an empty text or one that
// is not a plain decimal.
std::optional<long long> MillonesimasDeDecimal(const QString& texto);
// The grade text of a figure: "-" for none, otherwise the value cut to tenths ("5,0" for 5).
QString TextoNotaCortada(std::optional<long long> millonesimas);
// The mean of `cuenta` grade texts whose tenths add up to `sumaDecimas`, cut: tenths ("4,9"), or, with
// `cuatro`, hundredths when the mean has more than one decimal ("5,83"; 5,5 stays "5,5"). "-" when
// there is nothing to average or the sum is not above 0.
QString TextoMediaDecimas(long long sumaDecimas, long long cuenta, bool cuatro);
// The same over texts read in hundredths (a mean of means that kept two decimals).
QString TextoMediaCentesimas(long long sumaCentesimas, long long cuenta, bool cuatro);
// A grade text ("4,9", "5,83", "6") in hundredths; nullopt for "-" or anything else.
std::optional<int> CentesimasDeTextoNota(const QString& texto);
// Red below 4,0; "-" (no grade) is never red.
bool TextoNotaRoja(const QString& texto);

}  // namespace kalmeo::academic
