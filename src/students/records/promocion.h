#pragma once
// The promotion run (`Form_PromALu`): the review of every student of a teaching type's chosen grades
// whose course is validated, with a proposal from the criteria, and the save of the situations,
// observations and criteria the user settles on.
//
// The review reads the grades' students, enrolments, averages, exemptions, excuses and criteria in a
// few statements, examines each student, then in one transaction removes the zero averages (never an
// exempted subject's, nor religion's or orientation's) and marks the students who repeat by grades.
// The save is one transaction: the students' averages of the year (by key), their enrolments of the
// year and of the next (by RUN) and their attendance are locked and compared with what the review
// read; a student whose enrolment, averages or attendance another workstation changed meanwhile
// refuses the whole save, naming him, since his proposal may rest on grades that are no longer
// there; so does a student whose RUN was corrected since the review (his master row is read under
// a lock first). Only what changed since the review is written; what every saved situation rests on is
// written beside it (data/promocion.h), so that a grade or attendance changed afterwards marks it
// contradicted until it is saved again, and no document prints it meanwhile. After the commit the
// save names the next year's enrolments its situations contradict (a repeater enrolled in the grade
// above, a promoted student enrolled to repeat). A lost deadlock runs it again.
//
//   Revision r = RevisaPromocion({"110", "EB", {"3"}, "2026"}, cn);
//   ... the user adjusts r.filas ...
//   ResultadoGrabacion g = GrabaPromocion(filasAGrabar, 2026, cn);   // g.mensaje after the commit

#include "platform/database.h"
#include "students/records/criterios_promocion.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

// Every stored criterion with its lines, by code.
std::vector<CriterioGuardado> LeeCriterios(platform::Connection& cn);

// The teaching types of the combo (distinct `des_ens`) with their codes and short codes.
struct TiposEnsenanza {
    QStringList descripciones;
    QStringList codigos;
    QStringList codDes;
};
TiposEnsenanza LeeTiposEnsenanza(platform::Connection& cn);
// The levels of a teaching type: distinct `num_gra` of its subjects, ascending.
QStringList NivelesEnsenanza(const QString& codEns, platform::Connection& cn);

// The code tables of final situations and observations, in their order.
struct CodigoDescripcion {
    QString codigo;
    QString descripcion;
    QString interno;  // situations: "PA", "RE"
};
struct TablasPromocion {
    std::vector<CodigoDescripcion> situaciones;
    std::vector<CodigoDescripcion> observaciones;
    QString codigoInterno(const QString& interno) const;  // the first situation with it, or empty
    // The observation cell's text: code, "-", description; empty for no code.
    QString celdaObservacion(const QString& codigo) const;
    // The code of a cell's description (the text after the first "-"); empty when none has it.
    QString codigoObservacion(const QString& celda) const;
};
TablasPromocion LeeTablasPromocion(platform::Connection& cn);

// What the enrolment held when it was read.
struct FinalGuardado {
    QString codSit;
    QString codObsFin;
    QString codCrit;
    bool operator==(const FinalGuardado&) const = default;
};

struct FilaRevision {
    QString curso;   // "3A-EB"
    QString codEns, numGra, letCur;
    QString run;
    QString nombre;
    ResultadoPromocion resultado = ResultadoPromocion::Ninguno;
    bool conCriterios = false;  // examined (its grade has criteria)
    QString situacion;          // proposed `cod_sit`, for a decided student
    QString criterio;           // the promoting criterion
    int deficientes = 0;
    bool repruebaNota = false;
    FinalGuardado guardado;     // the enrolment as read
    QString promedios;          // the averages the proposal rests on, as read (compared by the save)
    QString asistencia;         // the year's attendance sums as read (compared by the save)
    bool porRevisar = false;    // its saved situation is contradicted by grades or attendance changed since
};

struct EntradaRevision {
    QString codEns;
    QString codDes;
    QStringList grados;
    QString anno;  // the working year
};
struct Revision {
    std::vector<FilaRevision> filas;
    QStringList cursosFuera;  // "3 B EB"
    // The message of the courses left out, or empty when there is none.
    QString mensajeCursosFuera() const;
    // The message of the students whose saved situation waits for this review's save, or empty.
    QString mensajePorRevisar() const;
};
// Throws std::invalid_argument naming a criterion whose numbers cannot be read.
Revision RevisaPromocion(const EntradaRevision& entrada, platform::Connection& cn);

// The student's figures when a cell of his row is selected: attendance as a plain number (without
// the excuse) and his general average of every year with two decimals, "0" without one.
struct FigurasAlumno {
    QString asistencia;
    QString promedio;
};
FigurasAlumno LeeFigurasAlumno(const QString& run, const QString& codEns, const QString& numGra,
                               const QString& letCur, const QString& anno, platform::Connection& cn);
// The failing subjects of the picker: "pg-nom_asi" of his averages below 4,0 of the type and grade,
// religion and orientation and exempted subjects left out, in the curriculum's order.
QStringList SubsectoresDeficientes(const QString& run, const QString& codEns, const QString& numGra,
                                   platform::Connection& cn);

// What the save writes of a row.
struct FilaGrabar {
    QString run;
    QString nombre;
    QString curso;
    QString codSit;     // empty: none
    QString codObsFin;
    QString codCrit;
    FinalGuardado leido;  // as the review read it
    QString promedios;    // FilaRevision::promedios of the review the row comes from
    QString asistencia;   // FilaRevision::asistencia of that review
};
struct ResultadoGrabacion {
    bool grabado = false;
    int escritos = 0;    // students with something written
    QString mensaje;     // the refusal or the failure, to show after the rollback
    // Saved: the next year's enrolments the situations saved contradict, named; empty when none.
    QString avisoProximo;
};
ResultadoGrabacion GrabaPromocion(const std::vector<FilaGrabar>& filas, int anno, platform::Connection& cn);

}  // namespace kalmeo::students
