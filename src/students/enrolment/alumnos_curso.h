#pragma once
// Students by course (`Form_mant_alu_x_cur`): the confirmed enrolments of a year that have no
// course yet are placed in a course of their teaching type and grade, and taken out again.
// Before the year's initial registration ("CodRegistroINI" not "SI") "Agregar" places them with
// their enrolment date and "Quitar" takes them out; after it a placement is a late entry ("Alta")
// with a new enrolment number and the chosen date.
//
// Each student is one transaction, checked again inside: a student placed meanwhile by another
// workstation, or whose enrolment is gone, is skipped; a failure rolls that student back and ends
// the run. The numbers of "Alta" are drawn under a row of the locks table per year and series, so
// two workstations never share one. One message after the run names who was done and skipped.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

struct FiltroAlumnosCurso {
    int agno = 0;
    QString codEns;
    int numGra = 0;
    QString codJor;   // the shift of the students listed without a course
    QString letCur;   // the course
};

// The choice lists: teaching types in their order with their highest grade, shifts by name, and
// the letters of a grade in a year (every shift's).
struct TipoEnsenanza {
    QString codEns, desEns;
    int numGraMax = 0;
};
std::vector<TipoEnsenanza> TiposEnsenanza(platform::Connection& cn);
struct Jornada {
    QString codJor, desJor;
};
std::vector<Jornada> JornadasPorNombre(platform::Connection& cn);
QStringList LetrasCurso(const QString& codEns, int numGra, int agno, platform::Connection& cn);

struct AlumnoListado {
    QString apePat, apeMat, nombres, ciAlu;
    QString nombreCompleto() const;
};

// The year's active, confirmed and completed enrolments of the teaching type, grade and shift whose
// student has no open course place that year; by surnames, names and RUN. The class lists first
// take the enrolment dates that differ (data::CopiaFechasMatricula).
std::vector<AlumnoListado> AlumnosSinCurso(const FiltroAlumnosCurso& f, platform::Connection& cn);

// Free places and excess of a course.
struct Cupos {
    int libres = 0, excedentes = 0;
};
Cupos CuposDe(std::optional<int> capacidad, int inscritos);

struct DatosCurso {
    std::vector<AlumnoListado> alumnos;
    std::optional<int> capacidad;  // none: the course is not in `cursos`
    int inscritos = 0;
    QString codJor, desJor;        // the course's own shift
    Cupos cupos;
};
DatosCurso CargaCurso(const FiltroAlumnosCurso& f, platform::Connection& cn);

// The buttons for a year's initial registration, by the value of its `CodRegistroINI` (none: no row).
struct BotonesRegistro {
    bool agregar = false, quitar = false, alta = false, fechaAlta = false;
};
BotonesRegistro BotonesPorRegistro(const std::optional<QString>& codRegistroIni);
std::optional<QString> CodRegistroIni(int agno, platform::Connection& cn);
// `PerEscIni` of the year as a date; invalid when there is none.
QDate InicioPeriodo(int agno, platform::Connection& cn);

// The question asked when more students are selected than the course has free places.
std::optional<platform::MessageRequest> PreguntaVacantes(int seleccionados, int libres);
// The audit text of a placement.
QString TextoBitacoraAlta(int numGra, const QString& letCur, const QString& codEns);
// The teaching types that share a numbering series with the type: pre-kinder and kinder share one.
QStringList CodigosSerie(const QString& codEns);
// The next number of a series from the numbers it holds ("00041" gives "00042"; none "00001").
QString SiguienteNumeroMatricula(const QStringList& numeros);
// `ind_rep` of a placement: "1" when the student repeated that teaching type and grade the year
// before the one he is placed in, else "2".
struct Repitencia {
    QString codEns;
    QString numGra;
    int annoRep = 0;
};
QString IndRep(const std::vector<Repitencia>& repitencias, const QString& codEns, int numGra, int agno);

enum class ModoColocacion { Agregar, Alta };

struct ResultadoCurso {
    QStringList hechos;     // names of the students done
    QStringList omitidos;   // placed meanwhile, or whose enrolment (or course place) is gone
    bool rechazado = false; // nothing was tried
    std::optional<platform::MessageRequest> mensaje;  // to show after the run
};

// What refuses "Agregar" or "Alta" before anything is asked: a year already past (by the server's
// date), no letter, and for "Alta" a date on or before the working year's `PerEscIni` (or no such
// date at all).
std::optional<platform::MessageRequest> RechazoColocacion(const FiltroAlumnosCurso& f, ModoColocacion modo,
                                                          const QDate& fechaAlta, int annoActual,
                                                          platform::Connection& cn);
// What refuses "Quitar" before its question: the year's initial registration not exactly "NO", or
// a year already past.
std::optional<platform::MessageRequest> RechazoQuitar(const FiltroAlumnosCurso& f, platform::Connection& cn);

// "Agregar" (the server's date) or "Alta" (`fechaAlta`) of the students, in the order given (the
// window passes its selection bottom row first). The working year's `PerEscIni` floors "Alta".
ResultadoCurso ColocaAlumnos(const FiltroAlumnosCurso& f, ModoColocacion modo, const QDate& fechaAlta,
                             const std::vector<AlumnoListado>& alumnos, int annoActual, platform::Connection& cn);

// "Quitar": refused unless the year's `CodRegistroINI` is exactly "NO" and the course has a shift;
// each student's rows of the course and year are deleted and his shifts set to the course's.
ResultadoCurso QuitaAlumnos(const FiltroAlumnosCurso& f, const std::vector<AlumnoListado>& alumnos,
                            platform::Connection& cn);

// "Corregir Numgra" (data::CorrigeNumgraMatriculas): rows changed in all.
qint64 CorrigeNumgra(platform::Connection& cn);

}  // namespace kalmeo::students
