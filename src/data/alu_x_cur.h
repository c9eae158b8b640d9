#pragma once
// Class lists, `alu_x_cur`: a row per student, year and placement in a course. Every insert,
// update and delete of the table by the course-status windows is here.
//
// The open row of a student and year is the one with `activo_alu` 'SI' and `fec_cam` 1111-11-11:
// his current placement. A change of course closes it (the change's date, number and the course
// moved to) and opens the next; a withdrawal closes it without a date of change. A student never
// has two open rows in a year: whoever writes one locks the student's rows of the year first
// (BloqueaFilasAlumno, or after his enrolment in the same statement) and checks, under that lock,
// that none is open.

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kalmeo::data {

// The open-row rule as a condition, for the table under `alias` ("" for none): every reader and
// writer of the current placement uses it.
QString CondicionFilaAbierta(const QString& alias = {});
inline constexpr auto kSinFecha = "1111-11-11";

struct FilaCurso {
    qint64 id = 0;
    QString ciAlu;
    int agno = 0;
    QString codEns;
    int numGra = 0;
    QString letCur;
    QString activoAlu;
    QDate fecMat;       // invalid: none stored
    QDate fecIngCurso;
    QDate fecAlta;
    QDate fecCam;
    QString numCam;
    std::optional<int> numGraNew;  // the course a change led to
    QString letCurNew;
    // ind_ben_junaeb, ind_ben_chi_sol, ind_alu_int, ind_gru_dif, ind_rep
    std::array<QString, 5> indicadores{"2", "2", "2", "2", "2"};

    bool abierta() const;
};

// The student's rows of the year, read and locked until the caller's transaction ends, by key.
std::vector<FilaCurso> BloqueaFilasAlumno(const QString& ciAlu, int agno, platform::Connection& cn);
// The enrolment of that date and year locked, then the student's rows of the year, in one statement:
// the enrolment's state (activo_alu; empty when there is no such enrolment) and the rows by key.
struct MatriculaYFilas {
    QString estado;
    std::vector<FilaCurso> filas;
};
MatriculaYFilas BloqueaMatriculaYFilasAlumno(const QString& ciAlu, const QDate& fecMat, int agno,
                                             platform::Connection& cn);
// The student's active enrolments of the year locked, then his rows of the year, in one statement:
// the earliest enrolment's date (invalid when it has none) and whether it is confirmed, and the rows
// by key. `matriculada` false, and no row read, when he has
// no active enrolment that year.
struct MatriculaActivaYFilas {
    bool matriculada = false;
    QDate fecMat;
    bool confirmada = false;
    std::vector<FilaCurso> filas;
};
MatriculaActivaYFilas BloqueaMatriculaActivaYFilas(const QString& ciAlu, int agno, platform::Connection& cn);
// The open one among them, if any.
std::optional<FilaCurso> FilaAbiertaDe(const std::vector<FilaCurso>& filas);

// Closes the open row of that key by a change of course: rows changed (0 when it is no longer open).
qint64 CierraFilaPorCambio(qint64 id, const QDate& fecCam, int numGraNew, const QString& letCurNew,
                           const QString& numCam, platform::Connection& cn);

// A new open row; `cambio` "SI" when a change of course opens it. A NULL `numGraNew` and an empty
// `letCurNew`: the row leads nowhere yet.
void InsertaFilaCurso(const FilaCurso& fila, bool cambio, platform::Connection& cn);
// A new open row of a placement (no change of course) whose `ind_rep` the same statement takes from
// the repeaters' table: "1" when the student repeated that teaching type and grade the year before
// the row's, else "2" (the row's own `ind_rep` is not used).
void InsertaColocacion(const FilaCurso& fila, platform::Connection& cn);

// The student's rows of that course and year: rows deleted.
qint64 BorraFilasCurso(const QString& ciAlu, int agno, const QString& codEns, int numGra, const QString& letCur,
                       platform::Connection& cn);

// The open rows of a year whose enrolment (active, same year) has another date get that date.
// Runs in a short transaction of its own (retried when it meets another workstation's); only the
// rows that differ are locked and written. Returns the rows changed.
qint64 CopiaFechasMatricula(int agno, platform::Connection& cn);
// The same for every school year of the database (the report window's closing repair): only rows
// whose date differs are written, so a second run changes nothing and locks nothing.
qint64 CopiaFechasMatriculaTodas(platform::Connection& cn);

// The early end of the student's open row of the year: date and reason (1111-11-11 and "" cancel
// it). Rows changed.
qint64 FijaTerminoAnticipado(const QString& ciAlu, int agno, const QDate& fecha, const QString& razon,
                             platform::Connection& cn);

// The national registry's yes/no indicators of the course rows, over every year (1 yes, 2 no).
enum class IndicadorCurso { Junaeb, ChileSolidario, Integrado, GrupoDiferencial, Repitencia };
// Course rows whose student repeated: an enrolment of the year before in the same grade with
// situation "R". Rows changed.
qint64 MarcaRepitentesFaltantes(platform::Connection& cn);
// An indicator left empty or holding 0 becomes 2. Rows changed.
qint64 ReparaIndicadorCurso(IndicadorCurso indicador, platform::Connection& cn);
// The applicant's flag ("SI") copied as 1 to the course rows of the year's enrolments whose
// indicator is still 2 (not for Repitencia). Rows changed.
qint64 CopiaMarcaPostulante(IndicadorCurso indicador, int agno, platform::Connection& cn);

// The remarks of every row of the student and year. Rows changed.
qint64 FijaObservaciones(const QString& ciAlu, int agno, const QString& observaciones, platform::Connection& cn);

}  // namespace kalmeo::data
