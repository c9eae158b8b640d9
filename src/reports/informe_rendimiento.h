#pragma once
// The performance reports' staging: a grid's texts copied, as the templates read them, into the
// scratch tables of KalTemp.mdb (generic text columns C1...; an empty cell NULL, a blank kept). The
// windows then run the templates on the report control (reports/ui/informe_escalonado.h).

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::reports {

// A scratch table to create and fill: its name, its number of text columns and its rows.
struct TablaEscalonada {
    QString nombre;
    int columnas = 0;
    std::vector<QStringList> filas;
};

// The grids' limits: a teacher's totals stay in C24 and a course grid's general average in C60.
inline constexpr int kMaxCursosInformeProfesor = 22;
inline constexpr int kMaxAsignaturasInformeCursos = 56;

// The teacher grid (16 rows, k courses, the totals and two "Anterior" columns) as `Detalles` of 29
// columns: every row, the heading row included; C1..C(k+1) the labels and courses, C24..C26 the last
// three columns. Empty `falla` unless the grid has more than 22 courses.
struct Escalonado {
    std::vector<TablaEscalonada> tablas;
    QString falla;
};
Escalonado EscalonaProfesor(const std::vector<QStringList>& grilla);
// The course grid with n subject columns as `Pan_cur1` (70), `Pan_cur2` (60, the subject names; no
// row without subjects) and `Pan_cur3` (50). Refused past 56 subjects.
Escalonado EscalonaCursos(const std::vector<QStringList>& grilla, int numAsignaturas);
// The comparison grid as `Detalles` of 16 columns, every row below the headings.
Escalonado EscalonaComparativo(const std::vector<QStringList>& grilla);

// The level-test grid with n subject columns as `Pan_cur2` (25 columns: the subject headings) and
// `Pan_cur1` (30 columns, every data row: the subjects from C4, the eleven summary columns from C20, or
// right after the last subject past 16 subjects, dropping what passes C30). Refused past 25 subjects.
Escalonado EscalonaPruebaNivel(const std::vector<QStringList>& grilla, int numSubsectores);

// Creates the scratch file afresh (its path in the program folder, "\\KalTemp.mdb") and its tables,
// each filled in one transaction; returns the file's full path.
QString EscribeEscalonado(const QString& rutaRelativa, const std::vector<TablaEscalonada>& tablas);

}  // namespace kalmeo::reports
