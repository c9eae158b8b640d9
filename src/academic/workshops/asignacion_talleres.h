#pragma once
// The tick grids of a course: free-choice workshops (`alumnos_talleres`, type 2) and elective
// subjects (`asignaturas_electivas`). One grid, two policies: what a save may delete, how students are
// ordered, the fixed and spare columns and the closing message.
//
// Each column keeps its codes, so two workshops of one name are two columns that store their own
// rows. A save is one transaction that writes only the ticks changed since the grid was built,
// checked against the stored rows read under lock: a tick someone else changed meanwhile is refused,
// naming the student, and nothing is written.

#include "data/talleres.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::academic {

enum class PoliticaAsignacion { Talleres, Electivas };

struct ColumnaAsignacion {
    QString titulo;   // `nom_tall` or `nom_asi`
    QString codSec;   // electives only
    int codigo = 0;   // `cod_tall` or `cod_asi`
};
struct AlumnoAsignacion {
    QString ciAlu;
    QString texto;    // RUT, " - " and the name, cut to 50 characters
};
struct GrillaAsignacion {
    PoliticaAsignacion politica = PoliticaAsignacion::Talleres;
    data::CursoTaller curso;
    std::vector<AlumnoAsignacion> alumnos;
    std::vector<ColumnaAsignacion> columnas;
    // marcas[alumno][columna]: as stored when the grid was built, and as the user left them.
    std::vector<std::vector<bool>> cargadas;
    std::vector<std::vector<bool>> marcas;
};

// The course's active students against its grade's free-choice workshops or elective subjects, and
// the stored ticks, read in one query. `desEns` finds the students and columns as the window always
// did; the course's code keys the ticks.
GrillaAsignacion ConstruyeAsignacion(PoliticaAsignacion politica, const data::CursoTaller& curso,
                                     const QString& desEns, platform::Connection& cn);

// The double click on a cell: a third tick of a student is refused with the message returned.
std::optional<QString> AlternaMarca(GrillaAsignacion& g, int alumno, int columna);

struct ResultadoAsignacionCurso {
    bool hecho = false;
    QString mensaje;  // the refusal, or what to tell once saved (empty: nothing)
};
ResultadoAsignacionCurso GuardaAsignacion(GrillaAsignacion& g, platform::Connection& cn);

// The electives' workbook: row 1 the headers one column to the right ("ALUMNOS" in column 2), each
// student a row (RUT, names, "OK" per tick; "Null" written empty), the ticks counted in the spare
// column, headed "TOTAL ASIGNACIONES". Written to `ruta`.
void ExportaAsignacion(const GrillaAsignacion& g, const QString& ruta);

}  // namespace kalmeo::academic
