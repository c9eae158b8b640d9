#pragma once
// Which teacher teaches which subject of a course in a year (`asi_x_cur_prof`), with the teacher's
// situation per subject (`sitprof_x_asi`): the reads of the assignment window and of the situation
// frame, and their writes, each one transaction with its audit row.
//
// A subject item keeps its sector and subject codes, so two subjects of one name in a grade are two
// items that act on their own rows. The course subject's key (course subject and year) decides who
// wins when two workstations assign at once: the loser is told who teaches it.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::academic {

// A teacher found by a name search: the list text and the RUT behind it.
struct ProfesorEncontrado {
    QString rutProf;
    QString texto;
};

// Teachers whose first surname begins with the text (a leading "%": contains it; nothing else typed
// is a wildcard), ordered by first and second surname and names; each listed first surname, second
// surname, names. An empty text finds nobody.
std::vector<ProfesorEncontrado> BuscaProfesoresApellido(const QString& texto, platform::Connection& cn);

// A subject of a grade as the lists show it: "(cod_asi) nom_asi".
struct AsignaturaItem {
    QString codSec;
    int codAsi = 0;
    QString nomAsi;
    QString texto() const;
};

// The course chosen in the window: year, teaching type code, grade and letter.
struct CursoProfesor {
    int agno = 0;
    QString codEns;
    int numGra = 0;
    QString letra;
};

// Every subject of the teaching type and grade, by name.
std::vector<AsignaturaItem> AsignaturasDelGrado(const QString& codEns, int numGra, platform::Connection& cn);
// The teacher's subjects in the course and year, in the order stored; one whose subject is missing
// from `subsectores` is listed with an empty name.
std::vector<AsignaturaItem> AsignaturasAsignadas(const QString& rutProf, const CursoProfesor& curso,
                                                 platform::Connection& cn);
// The grade's subjects less those whose list text (any case) is among the assigned.
std::vector<AsignaturaItem> AsignaturasDisponibles(const std::vector<AsignaturaItem>& delGrado,
                                                   const std::vector<AsignaturaItem>& asignadas);

// What an assignment or withdrawal did: `hecho` when it wrote; otherwise `mensaje` says why (empty
// when the subject no longer is in `subsectores`, which writes nothing and tells nothing).
struct ResultadoAsignacion {
    bool hecho = false;
    QString mensaje;
};

// The subject to the teacher in the course and year, its situation "TIT" when the teacher has none
// for the subject in the grade and year, and the audit row ("ASIGNAR ASIGNATURA"), in one
// transaction. A subject another teacher (or this one, from another workstation) already teaches
// there is refused with "La asignatura ya es impartida por " + names and surnames + CR LF +
// "en este curso". `nombreProfesor` is the name shown in the window, for the audit text.
ResultadoAsignacion AsignaAsignatura(const QString& rutProf, const QString& nombreProfesor,
                                     const CursoProfesor& curso, const AsignaturaItem& item,
                                     platform::Connection& cn);
// Takes the subject back ("DES-ASIGNAR ASIGNATURA"); the situation goes with the teacher's last
// letter of the grade and year.
ResultadoAsignacion DesasignaAsignatura(const QString& rutProf, const QString& nombreProfesor,
                                        const CursoProfesor& curso, const AsignaturaItem& item,
                                        platform::Connection& cn);

// ---- The situation per subject -----------------------------------------------------------------

// A row of the situation grid as loaded: the subject and the situation stored then.
struct FilaSituacion {
    QString codSec;
    int codAsi = 0;
    QString nomAsi;
    QString codSitProf;
};

// The load: first the default situation for every assignment of the teacher in the grade and year
// (any teaching type) that has none, in one statement; then the teacher's situations of the
// teaching type, grade and year whose subject exists. `asignado` is false when the teacher has no
// assignment in the grade and year (the window then keeps "Grabar" off).
struct CargaSituaciones {
    bool asignado = false;
    std::vector<FilaSituacion> filas;
};
CargaSituaciones CargaSituacionesProfesor(const QString& rutProf, const QString& codEns, int numGra, int agno,
                                          platform::Connection& cn);

// "Grabar": writes, in one transaction, the rows whose situation differs from the one loaded. A row
// another workstation changed (or removed) since the load is refused, naming its subject, and
// nothing is written.
struct ResultadoSituaciones {
    bool grabado = false;
    int escritas = 0;
    QString mensaje;
};
ResultadoSituaciones GrabaSituaciones(const QString& rutProf, const QString& codEns, int numGra, int agno,
                                      const std::vector<FilaSituacion>& cargadas,
                                      const std::vector<QString>& situaciones, platform::Connection& cn);

// The situations to choose from: (description, code) of `sit_prof` in the table's order.
struct SituacionCatalogo {
    QString descripcion;
    QString codigo;
};
std::vector<SituacionCatalogo> SituacionesProfesor(platform::Connection& cn);

// ---- The window's lists ------------------------------------------------------------------------

// The years with courses, newest first.
QStringList AgnosConCursos(platform::Connection& cn);
// A teaching type of the list: its description and its code.
struct EnsenanzaAsignacion {
    QString desEns;
    QString codEns;
};
// Every teaching type, by `ord_ens`.
std::vector<EnsenanzaAsignacion> EnsenanzasAsignacion(platform::Connection& cn);
// The grades 1 up to the type's `num_gra_max` (none when it is empty or 0).
std::vector<int> GradosAsignacion(const QString& codEns, platform::Connection& cn);
// The letters of the courses of the type, grade and year, as stored.
QStringList LetrasCursos(const QString& codEns, int numGra, int agno, platform::Connection& cn);
// The situation frame's lists: the teaching types (description and code) of the teacher's
// assignments in the year, and the grades of the teacher's assignments of a type in any year.
std::vector<EnsenanzaAsignacion> EnsenanzasDelProfesor(const QString& rutProf, int agno,
                                                              platform::Connection& cn);
std::vector<int> GradosDelProfesor(const QString& rutProf, const QString& codEns, platform::Connection& cn);
// The picked teacher's name as the situation frame shows it: given names, first and second surname,
// a missing part as empty text; nullopt when the teacher is no longer in `profesores`.
std::optional<QString> NombreProfesorSituacion(const QString& rutProf, platform::Connection& cn);

// Whether the logged-in user reaches the menu item that opens the window.
bool AccesoAsignacionProfesores();

}  // namespace kalmeo::academic
