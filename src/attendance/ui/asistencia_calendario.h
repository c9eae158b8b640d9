#pragma once
// Shared pieces of the attendance windows: the statements behind their lists, the month picker and
// the month grid, and a student's attendance percentage for a year.

#include "platform/database.h"

#include <QString>

class QAbstractButton;
class QComboBox;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::common {

using platform::Params;

// A statement with the values bound to its markers; empty when there is nothing to run.
struct ConsultaSql {
    QString sql;
    Params valores;
    bool isEmpty() const { return sql.isEmpty(); }
};

// The statement of an attendance window's list, by kind:
//   1 course roll of the course (requires teaching type, grade, letter)
//   2 the course's calendar row of the month (requires teaching type, grade, letter, month)
//   4 grades of a teaching type with calendars in the month
//   5 letters of a grade with calendars in the month
//   6 teaching types (code, name) with calendars in the month
//   7 months with calendars in the year
// Any other kind gives the empty statement. A required value with no characters shows the
// "Error de Seleccion" message and gives the empty statement. The year is compared as a number.
ConsultaSql ConsultaAsistencia(int tipo, const QString& anno, const QString& codEns, const QString& numGra,
                               const QString& letCur, const QString& mes);

// The controls of an attendance window that the month picker and grid work on.
struct ControlesCalendario {
    QComboBox* cmbListaMeses = nullptr;
    QComboBox* cmbModalidad = nullptr;
    QComboBox* cmbListaNiveles = nullptr;
    QComboBox* cmbListaLetras = nullptr;
    QAbstractButton* optFormaGrilla0 = nullptr;  // first option of the grid-form group
    platform::FlexGrid* gridCalend = nullptr;
};

// Empties the selectors, selects the first grid form, lists the year's months and lays out the
// month grid: a heading row and six week rows, a narrow fixed column and the days Monday to Sunday.
void PreparaCalendario(const ControlesCalendario& ventana, const QString& anno, platform::Connection& cn);

// Writes the day numbers of the month (name or abbreviation) into week rows 1 to 6, Monday in
// column 1; Sundays get a red background. Cells outside the month are emptied.
void LlenaCalendario(platform::FlexGrid& grilla, const QString& mes, int anno);

// The names of the months with course calendars in the year, in calendar order (the list is
// cleared first). Month values that are no abbreviation are passed over.
void LlenaComboMeses(QComboBox& lista, const QString& anno, platform::Connection& cn);
// "<code> <name>" of the teaching types with calendars in the month, as the database lists them.
void LlenaComboEnsenanzas(QComboBox& lista, const QString& mes, const QString& anno, platform::Connection& cn);
// The grades of the teaching type with calendars in the month.
void LlenaComboGrados(QComboBox& lista, const QString& codEns, const QString& mes, const QString& anno,
                      platform::Connection& cn);

// 100 × days attended / school days over the student's attendance rows of the teaching type, grade
// and year (any letter: months in another letter of the grade count); 100 without rows or days.
double PorcentajeAsistencia(const QString& ciAlu, const QString& codEns, const QString& numGra,
                            const QString& letCur, const QString& anno, platform::Connection& cn);

}  // namespace kalmeo::common
