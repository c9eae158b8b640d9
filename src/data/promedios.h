#pragma once
// `promedios`: a student's averages in a subject of a course and year: the period averages p1 to p3,
// the average of the periods pg, the exam ne and the final grade nf. Every insert, update and delete
// of the table is here. Values are whole tenths (65 is 6.5); 0 is "no average", as every reader takes
// it. Rows are written many at a time, on the caller's connection (and in its transaction).

#include "data/notas.h"
#include "platform/database.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kalmeo::data {

struct FilaPromedio {
    QString ciAlu;
    std::array<int, 3> periodos{};
    int pg = 0;
    int ne = 0;
    int nf = 0;
};

// Every column of the rows, inserting those missing.
void GuardaPromedios(const CursoAsignatura& curso, const std::vector<FilaPromedio>& filas, platform::Connection& cn);
// Inserts the rows that do not exist; a row that exists is left as it is.
void InsertaPromediosFaltantes(const CursoAsignatura& curso, const std::vector<FilaPromedio>& filas,
                               platform::Connection& cn);

// What the averages export stores of a student: each value given is written (a general average
// also sets the exam to 0), each one not given stays as it is. With `crea` a missing row is created
// (its other columns 0); without it only an existing row changes.
struct PromedioExportado {
    QString ciAlu;
    std::array<std::optional<int>, 3> periodos;
    std::optional<int> pg;
    std::optional<int> nf;
    bool crea = false;
};
void ExportaPromedios(const CursoAsignatura& curso, const std::vector<PromedioExportado>& filas,
                      platform::Connection& cn);

// Every student's row of a subject of the course and year, as the course validation removes a subject;
// the rows matched. `texto`, when given, receives the statement with its values written in.
qint64 EliminaPromediosAsignatura(const QString& codEns, int numGra, const QString& letra, const QString& codSec,
                                  int codAsi, int agno, platform::Connection& cn, QString* texto = nullptr);

// A change of course: the student's averages of the year follow him to the parallel course of grade
// `numGraNuevo` and letter `letraNueva`, as his grades do (data/notas.h MueveNotasAlumno), so each
// average stays beside the grades it was computed from. Returns the rows moved.
qint64 MuevePromediosAlumno(const QString& ciAlu, int agno, const QString& codEns, int numGra, const QString& letra,
                            int numGraNuevo, const QString& letraNueva, platform::Connection& cn);

}  // namespace kalmeo::data
