#pragma once
// The workshops' tables: the catalogue (`talleres`), each workshop's teacher per course and year
// (`tall_x_cur_prof`), the free-choice assignments (`alumnos_talleres`), the workshop grades and
// averages (`notas_talleres`, `promedios_talleres`) and the elective subjects of each student
// (`asignaturas_electivas`). Every write of these tables is here; each call runs on the caller's
// connection, in its transaction, and returns the rows it matched where that tells something.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace kalmeo::data {

// A workshop by its four identifying values.
struct ClaveTaller {
    int codTall = 0;
    QString codEns;
    int numGra = 0;
    int tipoTall = 0;
    bool operator==(const ClaveTaller&) const = default;
};

// A duplicate of the four values throws platform::DbError with isDuplicateKey().
void InsertaTaller(const ClaveTaller& t, const QString& nomTall, platform::Connection& cn);
qint64 ActualizaTaller(const ClaveTaller& anterior, int codTall, int tipoTall, const QString& nomTall,
                       platform::Connection& cn);
qint64 EliminaTaller(const ClaveTaller& t, platform::Connection& cn);

// A course of a year, as the assignment tables key it.
struct CursoTaller {
    int agno = 0;
    QString codEns;
    int numGra = 0;
    QString letra;
};

// The workshop's teacher in the course; the table holds one per workshop, course and year, so a
// second throws platform::DbError with isDuplicateKey().
void InsertaTallerProfesor(const CursoTaller& c, int codTall, int tipoTall, const QString& rutProf,
                           platform::Connection& cn);
// Only this teacher's row of that workshop.
qint64 QuitaTallerProfesor(const CursoTaller& c, int codTall, int tipoTall, const QString& rutProf,
                           platform::Connection& cn);
// The row of a teacher who is no longer in `profesores`.
qint64 EliminaTallerProfesorHuerfano(const CursoTaller& c, int codTall, int tipoTall, platform::Connection& cn);

// Ticks of an assignment grid: (student, column code) pairs; for the electives the column code is
// the sector's code and the subject's.
struct MarcaAlumno {
    QString ciAlu;
    QString codSec;   // electives only
    int codigo = 0;   // `cod_tall` or `cod_asi`
};
// In one statement each, however many.
qint64 InsertaAlumnosTaller(const CursoTaller& c, int tipoTall, const std::vector<MarcaAlumno>& marcas,
                            platform::Connection& cn);
qint64 EliminaAlumnosTaller(const CursoTaller& c, int tipoTall, const std::vector<MarcaAlumno>& marcas,
                            platform::Connection& cn);
qint64 InsertaElectivas(const CursoTaller& c, const std::vector<MarcaAlumno>& marcas, platform::Connection& cn);
qint64 EliminaElectivas(const CursoTaller& c, const std::vector<MarcaAlumno>& marcas, platform::Connection& cn);
// Every elective row of the course whose student is not among `listados` (all of them when none is)
// and holds no active place in the course: one who came into it since the list was made keeps his.
qint64 EliminaElectivasNoListadas(const CursoTaller& c, const QStringList& listados, platform::Connection& cn);

// Students' grades of a workshop, one row per student and period, and their averages, written or
// overwritten (only the grade text, or only the three averages, change on a row that exists), as
// many rows a statement as the server takes. Inside the caller's transaction: a refused row fails
// the statement and the caller's transaction undoes the rest.
qint64 GuardaNotasTaller(const std::vector<platform::Params>& filas, platform::Connection& cn);
// Values for one row: course, code, type, student, period, text.
platform::Params ValoresNotaTaller(const CursoTaller& c, int codTall, int tipoTall, const QString& ciAlu, int numPer,
                                   const QString& nota);
qint64 GuardaPromediosTaller(const std::vector<platform::Params>& filas, platform::Connection& cn);
platform::Params ValoresPromedioTaller(const CursoTaller& c, int codTall, int tipoTall, const QString& ciAlu, int p1,
                                       int p2, int nf);

// A change of course: the student's workshop grades, averages, free-choice ticks and elective
// subjects of the year follow him from the course he leaves to the parallel course of grade
// `numGraNuevo` and letter `letraNueva`. A row of the new course with the key of a moving one, left
// there by an earlier stay, gives way to it. Locks the student's rows of both courses first. Returns
// the rows moved.
qint64 MueveTalleresAlumno(const QString& ciAlu, int agno, const QString& codEns, int numGra, const QString& letra,
                           int numGraNuevo, const QString& letraNueva, platform::Connection& cn);

}  // namespace kalmeo::data
