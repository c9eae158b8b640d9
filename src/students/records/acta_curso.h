#pragma once
// The final record of a course: its build from the live tables (students, grades, attendance,
// plans, teachers) into the record tables, the head teacher, the subjects-and-teachers rewrite
// ("Profes y sub sec") and the record's printing and locking marks.
//
// A course is built in one transaction on the write connection W, its lock (`ACT_OK`) re-read
// inside under a row lock; the live tables are read on R, and the students read are then held on W by
// their master rows, as a RUN correction takes them (a course read while one was corrected is read
// again, so no row is written under a RUN that no longer exists). A transaction that loses to another
// workstation runs again whole. Any failure rolls the course back, so the previous build stays as
// it was; the window then asks whether to try again. A course without subjects, plans or teacher
// situations commits its students and counts and ends with FaltaInformacion, without header rows.
// A course with a student whose saved final situation grades or attendance changed since contradict
// (data/promocion.h) is not built: PorRevisar names them, and the previous build stays.
//
//   ResultadoActa r = GeneraActaCurso({{"110", "3", "A", "2026"}, enc, obs}, ajustes, *R, *W);

#include "data/actas.h"
#include "platform/database.h"
#include "students/records/reglas_acta.h"

#include <QString>

#include <array>
#include <stdexcept>
#include <vector>

namespace kalmeo::students {

struct CursoActa {
    QString codEns;
    QString numGra;
    QString letra;
    QString agno;
};

// A failure of the build the user is told in words of the program.
class ErrorActa : public std::runtime_error {
public:
    explicit ErrorActa(const QString& mensaje) : std::runtime_error(mensaje.toStdString()) {}
    QString mensaje() const { return QString::fromStdString(what()); }
};

struct EntradaActa {
    CursoActa curso;
    QString encActa;  // box 10 as shown
    QString obsActa;  // box 13 as shown
};

struct ResultadoActa {
    enum class Fin { Construida, Cerrada, FaltaInformacion, PorRevisar };
    Fin fin = Fin::Construida;
    QString mensaje;  // PorRevisar: the students and what to do
    QString rbd;
    QString nomEst;
    // Boxes 2 to 9: April, entries, withdrawals, November, promoted, failed for attendance, for
    // grades, total failed.
    std::array<int, 8> totales{};
    QString encActa;
    QString obsActa;
};

// The school's row (`establecimientos`, its first row).
struct Establecimiento {
    QString rbd, nomEst, localidad, numRes;
    QDate fecRes;
    QString nomDir, apePatDir, apeMatDir, nomDirSub, apePatDirSub, apeMatDirSub;
};
// Throws ErrorActa when the table has no row.
Establecimiento LeeEstablecimiento(platform::Connection& cn);

ResultadoActa GeneraActaCurso(const EntradaActa& entrada, const AjustesActa& ajustes, platform::Connection& R,
                              platform::Connection& W);

// The book check of a built record: the course's student rows worked out again from the live
// tables and compared with the stored ones (grades, concepts, exemption marks, averages,
// attendance, observations, situations). Each difference as a line, and each student whose saved
// situation is contradicted since; none when the record is what a rebuild would write. Meant to run
// where nothing changes the live tables meanwhile (the load run's checks, in one snapshot).
QStringList RevisaActaCurso(const CursoActa& curso, const AjustesActa& ajustes, platform::Connection& cn);

// The students of a built record whose situation it prints (neither withdrawn nor without
// enrolment) and whose saved final situation is contradicted since: none may be printed.
std::vector<data::SituacionPorRevisar> PorRevisarDelActa(const data::ClaveActa& clave, platform::Connection& cn);
// "No se generó el acta del 3º A EB".
QString DocumentoActa(const QString& accion, const QString& codEns, const QString& numGra, const QString& letra);

// The course's head teacher (`cursos`.`rut_prof` in `profesores`): mode "N" (either case) his given
// names, first and second surname, or "Sin Profesor Informado"; any other mode his RUT, or
// "xxxxxxxx-x".
QString TraeProfesorJefe(platform::Connection& cn, const QString& modo, const QString& codEns, const QString& numGra,
                         const QString& letra, int agno);

// The messages of the window, as the program words them.
QString MensajeFaltaInformacion();

// "Profes y sub sec": the subject and teacher rows of each course of the list, in order, each in a
// transaction of its own, from the assignments and situations of the course's year. Stops at the
// first course without them (the courses before it stay written) and returns its position, or -1.
int ProfesYSubSec(const std::vector<CursoActa>& cursos, platform::Connection& R, platform::Connection& W);

// "&Imprimir Acta" on an open record and "Bloquear Acta": the date, the person responsible and
// the observations; locking also closes the record. False when the course has no header row.
bool MarcaActa(const data::ClaveActa& clave, const QString& encActa, const QString& obsActa, bool bloquea,
               platform::Connection& cn);

}  // namespace kalmeo::students
