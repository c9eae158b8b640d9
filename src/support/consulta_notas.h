#pragma once
// The three views of "Consulta Alumno" beyond its summary: the grades of a year (subjects of the
// student's course with the grades of each semester, the averages and one general average), the
// attendance of a year month by month with its totals, and the student's academic or finance
// audit history. Reads only. The grade arithmetic is in whole tenths (no floating point).

#include "platform/database.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kalmeo::support {

// --- Grades -------------------------------------------------------------------------------------

// A stored grade string read two characters at a time: "6558" gives "6,5 - 5,8".
QStringList EntradasNota(const QString& nota);
// The cell after one more grade row lands in it: an empty string empties it, otherwise its entries
// follow what the cell held, separated by " - ".
QString AcumulaNota(const QString& celda, const QString& nota);
// An average as the grid shows it: "6,5", a whole number with ",0" ("6,0", "0,0"); empty without
// a value. `decimal` is the server's text of the exact decimal ("6.5").
QString FormatoPromedio(const std::optional<QString>& decimal);
// The general-average line's number: the quotient of the tenths cut after its first decimal, shown
// as its first three characters would ("6,1" for 6,15; "6,0" for 6,05; "6" for exactly 6).
QString PromedioGeneralTexto(qint64 sumaDecimas, int cuenta);

// The width of a grade column (twips) for its longest text of `largo` characters over `piso`.
int AnchoColumnaNota(int largo, int piso);

inline constexpr int kNotasColumnas = 9;
struct FilaNotas {
    std::array<QString, kNotasColumnas> celdas;  // number, subject, grades and averages
    QString codSec;
    int codAsi = 0;
};
struct GrillaNotas {
    QString mensaje;  // not empty: "Alumno no posee asignaturas..." and nothing else changes
    QString titulo;   // the frame's caption: "Notas 2019"
    std::array<QString, kNotasColumnas> encabezados;
    std::vector<FilaNotas> filas;
    std::array<int, kNotasColumnas> anchos{};  // twips
    QString promedioGeneral;  // the label's line, empty when no row counts
};

// One subject row of the course and one grade row of the student, as read.
struct AsignaturaCurso {
    QString codSec;
    int codAsi = 0;
    QString nombre;
};
struct FilaNotaLeida {
    QString codSec;
    int codAsi = 0;
    int numPer = 0;
    int codEva = 0;
    QString nota;
    std::optional<QString> p1, p2, pg;
};
// The grid from what was read, the grade rows in the order read (period, evaluation, key).
// `aprendizajeCompleto`: the campuses whose learning evaluation is 100% (process columns hidden).
GrillaNotas ArmaGrillaNotas(const QString& agno, const std::vector<AsignaturaCurso>& asignaturas,
                            const std::vector<FilaNotaLeida>& notas, bool aprendizajeCompleto);
// Reads the course of the year (confirmed enrolment, latest date and course entry), its subjects and
// the student's grades, in a fixed number of statements.
GrillaNotas MuestraNotasAlumno(const QString& rut, const QString& agnoTexto, platform::Connection& cn);

// --- Attendance ---------------------------------------------------------------------------------

// Rounded to whole units, halves to the even neighbour (62.5 gives 62, 63.5 gives 64).
qint64 RedondeoPar(qint64 numerador, qint64 denominador);
struct TotalesAsistencia {
    qint64 clases = 0, asistidos = 0, inasistencias = 0;
    qint64 porcAsistencia = 0, porcInasistencia = 0;
};
TotalesAsistencia CalculaTotalesAsistencia(qint64 clases, qint64 asistidos, qint64 inasistencias);
// "orden", "mes", "Dias de clases", "Asistencia", "Inasistencias", one row per month code, March to
// November, then every other code as December.
platform::RecordSet AsistenciaAlumno(const QString& rut, const QString& agnoTexto, platform::Connection& cn);

// --- History ------------------------------------------------------------------------------------

enum class TipoHistorial { Academica, Financiera };
// The six columns of the history grid, one row per log row of the student.
struct FilaHistorial {
    std::array<QString, 6> celdas;
};
std::vector<FilaHistorial> HistorialAlumno(const QString& rut, TipoHistorial tipo, platform::Connection& cn);
// A log row's action as the history shows it: "Se a impreso" read "Se ha impreso", "AGREGADO AL
// LIBRO" and "NOOOO AGREGO" in plain words, and a refund's reason code ("glosa 2") by the reason's
// name (`glosas`, code to name) when it is known.
QString AccionLegible(const QString& accion, const QMap<QString, QString>& glosas);

}  // namespace kalmeo::support
