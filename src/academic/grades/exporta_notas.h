#pragma once
// The outputs of the grade-entry window: the grid as a workbook, the period statistics of a subject,
// the averages export ("Exp. Prom.") and the ranking files.

#include "academic/grades/grilla_notas.h"
#include "academic/grades/seleccion_notas.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::academic {

// --- "Exportar Notas Excel" ---
// The grid with its headings in a new workbook: heading row 1 from the second column on (the student
// column has none), one grid row per sheet row below. Grades and averages are number cells, every
// other text a text cell; "Null" gives an empty cell. `paso` is told of each row. Throws FileError.
void EscribeLibroGrilla(const GrillaNotas& grilla, const QString& ruta, const std::function<void(int)>& paso = {});
// Where the workbook of a subject goes: the user's documents folder, a name made safe.
QString RutaLibroGrilla(const QString& curso, const QString& asignatura);

// --- Period statistics ---
// The lowest, highest and general average of the subject's stored period averages (nine characters,
// as MinMaxPromedio gives them) for the entry of the period list: its first character is the
// period's position, "S" for "Seleccione Periodo", which gives "0,0".
// The plain window counts the summative averages (`tipoEva` 0); the formative one both kinds.
QString EstadisticaPeriodo(const QString& entrada, const CursoElegido& curso, const QString& codSec, int codAsi,
                           platform::Connection& cn, std::optional<int> tipoEva = 0);

// --- "Exp. Prom." ---
// Every course and subject that the management lists offer for the year, averaged as a subject load
// does from its grades of the kind `tipoEva` read under lock, and its averages stored in `promedios`
// in the same transaction, one per subject, for the students the course has in that transaction
// (its class list read again there under the lock a change of course or a withdrawal takes) (periods beyond the third have no column and are not
// stored; a period average creates its row, the general and final ones only change an existing
// row). Averages above 7,0 are not stored and come back as texts.
struct ResultadoExportacion {
    int asignaturas = 0;
    QStringList rechazos;
};
ResultadoExportacion ExportaPromediosAnno(const QString& anno, const QString& campus, const QString& annoActual,
                                          const std::function<void(int hechas, int total)>& paso,
                                          platform::Connection& cn, int tipoEva = 0);

// --- "Ranking" ---
// The folder of the ranking files: the setting "CarpetaRanking" of section "Notas" of KALMEO.INI,
// "Ranking" in the user's documents folder when it is not set.
QString CarpetaRanking();
// One file per course ("110-1A.txt"): each student's average of p1 over the course's stored averages
// (every year and subject; 0.0 is no average), highest first, as "5,65000 - SURNAMES NAMES RUN".
// A course without rows gets no file. Returns the files written. Throws FileError.
QStringList EscribeRanking(const std::vector<CursoElegido>& cursos, const QString& carpeta,
                           const std::function<void(int)>& paso, platform::Connection& cn);
// The lines of one course's file.
QStringList LineasRanking(const CursoElegido& curso, platform::Connection& cn);

}  // namespace kalmeo::academic
