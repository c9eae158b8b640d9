#pragma once
// Month names and abbreviations, the fee-plan month of a date, month lengths and weekdays, the two
// date texts of the program.

#include <QDate>
#include <QString>

namespace kalmeo::common {

// The school years the program works with: the span its date pickers offer.
inline constexpr int kPrimerAnnoEscolar = 1976;
inline constexpr int kUltimoAnnoEscolar = 2100;

// "Enero" .. "Diciembre"; empty for a number outside 1 to 12.
QString NombreMes(int mes);
// As NombreMes, but an invalid number reads "<number> no es un mes.".
QString MesEnLetras(int mes);
// "MAR" gives "Marzo"; the abbreviation must match exactly (capitals, no blanks).
QString NombreMesAbrev(const QString& abreviatura);
// Month number of a name or an abbreviation in any letter case ("marzo", "Mar"); 0 for no month.
int NumeroMes(const QString& texto);
// A month's whole Spanish name in any case ("Marzo", "MARZO"), its number; 0 for any other text.
int MesANumero(const QString& mes);

// Month of the fee plan a payment date belongs to: 0 in January; from the 16th on, the next month
// (so late December gives 13).
int MesCuota(const QDate& fecha);

// Days of the month in the given year; 0 for a month outside 1 to 12.
int DiasDelMes(int mes, int anno);
// Weekday of the month's first day, Monday 1 to Sunday 7.
int PrimerDiaSemana(int mes, int anno);

// modo "D" (any case): "dd/mm/yyyy" for windows and printed texts; "R": "yyyy-mm-dd" for
// statements and logs. Any other mode, or an invalid date, gives the empty text.
QString FormatoFecha(const QDate& fecha, const QString& modo);

}  // namespace kalmeo::common
