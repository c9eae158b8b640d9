#pragma once
// "Registro de estudiantes de Chile" (`Form_Rech`): the initial-enrolment return of a school year to
// the Ministry's national student registry, five TAB-separated files named after the school's RBD
// ("m12345_21.txt" to "m12345_25.txt"). The run first repairs the yes/no indicators the files carry
// (1 yes, 2 no) over every year, each repair a statement committed by itself, then writes the files
// in order and stops at the first that cannot be written; the files already written stay.
//
// The roll, the courses and the students by course (23 to 25) cover the pre-kinder students of the
// initial enrolment: enrolled by 30 April of the year, in their course row by then, neither
// withdrawn nor moved to another course before 1 May (whole dates: a December entrant counts).
//
// Nothing here shows a box: the run hands back what to tell, in order, for the window to show.

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kalmeo::students {

// The years offered, newest first: from the calendar year down to `cfg` RechPrimerAgno (2005); the
// first year alone when the calendar is before it.
int PrimerAgnoRech(platform::Connection& cn);
QStringList LlenaComboAnhos(int agnoCalendario, int primerAgno);

// The file of a code (21 to 25) in the folder: "m", the RBD's body, "_<code>.txt".
QString RutaArchivoRech(const QString& carpeta, const QString& rbdCuerpo, int codigo);

// AgregaResumen: one line of the run's summary, shown as it comes.
using ResumenRech = std::function<void(const QString&)>;

// What a writer tells when it fails: its summary lines are written already, the box is `aviso`.
struct SalidaArchivoRech {
    bool creado = false;
    platform::MessageRequest aviso;
};

SalidaArchivoRech CreaArchivoEstablecimiento(const QString& agno, const QString& carpeta, platform::Connection& cn,
                                             const ResumenRech& resumen);
SalidaArchivoRech CreaArchivoUnidadesEducativas(const QString& agno, const QString& carpeta, platform::Connection& cn,
                                                const ResumenRech& resumen);
SalidaArchivoRech CreaArchivoNominaEstudiantes(const QString& agno, const QString& carpeta, platform::Connection& cn,
                                               const ResumenRech& resumen);
SalidaArchivoRech CreaArchivoCursos(const QString& agno, const QString& carpeta, platform::Connection& cn,
                                    const ResumenRech& resumen);
SalidaArchivoRech CreaArchivoEstudiantesCursos(const QString& agno, const QString& carpeta, platform::Connection& cn,
                                               const ResumenRech& resumen);

// The nine repairs, each with its summary line (label and rows changed), then the four copies of
// the applicants' flags to the course rows of `cfg` RechAgnoMarcas (2008), whatever year is chosen.
void ReparaIndicadoresRech(platform::Connection& cn, const ResumenRech& resumen);
void CopiaMarcasRech(platform::Connection& cn);

struct ResultadoRech {
    int archivosCreados = 0;                      // the progress bar's value
    std::vector<platform::MessageRequest> avisos;  // in the order the window shows them
};
// The whole run for the year (the chosen year's text, trimmed) into the folder. An empty year is
// refused before anything runs. A database failure during the repairs ends the run with its message.
ResultadoRech CorreRegistroEstudiantes(const QString& agno, const QString& carpeta, platform::Connection& cn,
                                       const ResumenRech& resumen, const std::function<void(int)>& avance = {});

}  // namespace kalmeo::students
