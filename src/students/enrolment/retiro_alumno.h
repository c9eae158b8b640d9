#pragma once
// Withdrawing a student enrolled in the working year, and annulling a withdrawal: the frame
// "Retiros de Alumnos" of the results window. Each is one transaction with its log rows, run only
// while the enrolment is still as the window listed it (active to withdraw, withdrawn to annul);
// the withdrawal cuts the student's fee plan inside the same transaction. Messages come back for
// after the commit.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::students {

// One row of either list, with the shift code the list does not show; the withdrawal fields only
// in the list of withdrawn students.
struct AlumnoRetiro {
    QString ciAlu, apePat, apeMat, nombres;
    QString numGra, letCur, codEns;
    QString numMat;
    QDate fecMat;
    QString codJor;
    QDate fecRetiro;
    QString causa, destino;

    QString nombreCompleto() const;
};

// The working year's active enrolments (withdrawn ones, left by no change of course) whose
// paternal surname starts with the text (a leading "%": contains it), by surnames and names.
std::vector<AlumnoRetiro> BuscaAlumnosDelColegio(const QString& texto, int anno, platform::Connection& cn);
std::vector<AlumnoRetiro> BuscaAlumnosRetirados(const QString& texto, int anno, platform::Connection& cn);

// "PK", "K", "EB", "EM" for the teaching types 996, 010, 110, 310; empty for any other.
QString SiglaEnsenanza(const QString& codEns);

// What the frame shows of a loaded student besides the row, and the lowest withdrawal date: the
// day the student entered the active course of the year, or the enrolment date without one.
struct FichaRetiro {
    QString desEns, desJor;
    QDate piso;
};
FichaRetiro LeeFichaRetiro(const AlumnoRetiro& alumno, int anno, platform::Connection& cn);

struct SolicitudRetiro {
    AlumnoRetiro alumno;
    int anno = 0;
    QDate fecha;
    QString causa, destino;  // as typed
};

// A refusal before anything is asked or written, with the box that takes the focus.
struct RechazoRetiro {
    platform::MessageRequest mensaje;
    QString control;
};
// Cause or destination typed, each within its column, and the date between the floor and the end
// of the working year.
std::optional<RechazoRetiro> RevisaRetiro(const SolicitudRetiro& s, const FichaRetiro& ficha, platform::Connection& cn);

// The confirmations ("Retirar alumno(a)", "Anular Retiro de alumno(a)").
platform::MessageRequest PreguntaRetiro(const AlumnoRetiro& a, const FichaRetiro& ficha);
platform::MessageRequest PreguntaAnulacion(const AlumnoRetiro& a, const FichaRetiro& ficha);

struct ResultadoRetiro {
    // CursoCambiado: the student is no longer in the course the window showed (moved to another or
    // taken out of it meanwhile); nothing is written, since the withdrawal records that course.
    enum class Fin { Hecho, YaNoExiste, CursoCambiado, Fallo };
    Fin fin = Fin::Fallo;
    std::vector<platform::MessageRequest> mensajes;  // in order, after the commit or the rollback
};

// The withdrawal: enrolment, course place, attendance (when there is any), the applicant's mark,
// the vacancy, the audit and student log rows and the fee plan cut from the withdrawal month (a
// date of an earlier calendar year cuts the working year's plan from its second month). Under the
// enrolment's lock the student's course rows are locked and read again: when his active place is
// not the loaded course any more, the withdrawal is refused, naming where he is now.
ResultadoRetiro RetiraAlumno(const SolicitudRetiro& s, platform::Connection& cn);

// The annulment: enrolment, course place, the applicant's mark and the vacancy back, and the student
// log row naming `fechaMostrada`. Attendance and the fee plan stay as the withdrawal left them.
ResultadoRetiro AnulaRetiro(const AlumnoRetiro& a, int anno, const QDate& fechaMostrada, platform::Connection& cn);

}  // namespace kalmeo::students
