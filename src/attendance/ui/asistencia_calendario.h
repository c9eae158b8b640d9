#pragma once
// Shared pieces of the attendance windows: the month picker and the month grid, filled from the
// reads of attendance/asistencia_calendario.h.

#include "attendance/asistencia_calendario.h"

#include <QString>

class QAbstractButton;
class QComboBox;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::attendance {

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
// column 1; Sundays get a red background. Cells outside the month are emptied, and every cell
// loses the looks a course's calendar gave it.
void LlenaCalendario(platform::FlexGrid& grilla, const QString& mes, int anno);

// Shows a course's day codes on the month grid, Monday to Saturday: an open day ("1") bold, a
// finished one ("2") bold on light grey, one with errors ("4") bold italic red on light grey, a day
// without classes plain. Sundays keep their shading; other codes leave the cell as it was.
void MarcaCalendarioCurso(platform::FlexGrid& grilla, const QString& dias);

// The months with course calendars in the year, in calendar order (the list is cleared first).
void LlenaComboMeses(QComboBox& lista, const QString& anno, platform::Connection& cn);
// The teaching types with calendars in the month.
void LlenaComboEnsenanzas(QComboBox& lista, const QString& mes, const QString& anno, platform::Connection& cn);
// The grades of the teaching type with calendars in the month.
void LlenaComboGrados(QComboBox& lista, const QString& codEns, const QString& mes, const QString& anno,
                      platform::Connection& cn);

}  // namespace kalmeo::attendance
