#pragma once
// The change of course (`frm_cam_cur`): a student of a year moves from his course to a parallel
// one (same teaching type and grade, another letter). The change is one transaction with its
// audit row: the open class-list row closed with the change's date and number, the next one
// opened, the attendance and lateness records of the course left no longer active, and his year
// moved whole: grades, averages, development and pre-school sheets, workshop grades and ticks,
// elective subjects, and the final records' rows of an unlocked record. The student's rows are
// locked and read again first: when his open row is no longer the placement the window picked
// (another workstation changed or withdrew him meanwhile) nothing is written. A save of the course he left, from a window loaded before, finds him gone
// (data/alumnos_vigentes.h AlumnosFueraDelCurso) and writes nothing of his.

#include "data/alu_x_cur.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kalmeo::students {

// A search result: the student's names and his open placement of the year.
struct AlumnoCambio {
    QString ciAlu, apePat, apeMat, nombres;
    int numGra = 0;
    QString letCur, codEns;
    QDate fecMat;
    std::array<QString, 5> indicadores;

    QString nombreCompleto() const;
};

// The students of the year with an open placement whose paternal surname begins with the text as
// typed ("%" and "_" match themselves), by surnames and names.
std::vector<AlumnoCambio> BuscaAlumnosCambio(int agno, const QString& apellido, platform::Connection& cn);

struct CursoOfrecido {
    int numGra = 0;
    QString letCur;
    QString texto() const { return QString::number(numGra) + QLatin1Char(' ') + letCur; }
};
// The parallel courses of the year: the student's teaching type and grade, another letter.
std::vector<CursoOfrecido> CursosOfrecidos(const AlumnoCambio& alumno, int agno, platform::Connection& cn);

// The earliest date of the change: the day the student entered his course; without one, the
// enrolment date; invalid when neither is stored.
QDate FechaMinimaCambio(const AlumnoCambio& alumno, int agno, platform::Connection& cn);


// The audit text of a change from grade and letter to grade and letter.
QString TextoBitacoraCambio(int numGra, const QString& letCur, int numGraNuevo, const QString& letCurNuevo,
                            const QString& codEns);
// The number of the change out of a course: one more than the highest number of the closed rows
// of the year that led into it, two digits ("01" when none did).
QString NumeroCambio(const std::vector<data::FilaCurso>& filas, const QString& codEns, int numGra,
                     const QString& letCur);

struct SolicitudCambio {
    AlumnoCambio alumno;              // as picked
    int agno = 0;                     // the year box
    std::optional<CursoOfrecido> nuevo;
    QDate fecha;                      // the change's date
};

struct ResultadoCambioCurso {
    enum class Fin { Hecho, FaltanCampos, MismoDia, YaNoEsta };
    Fin fin = Fin::FaltanCampos;
    QString numCam;
    platform::MessageRequest mensaje;
};

ResultadoCambioCurso CambiaCurso(const SolicitudCambio& s, platform::Connection& cn);

}  // namespace kalmeo::students
