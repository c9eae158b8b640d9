/*
 * Finds enrolled students by surname, lists the courses each could move to, and moves a student
 * from one course to another within the same year. The searches only read; `CambiaCurso` does the
 * writing, in one transaction that locks the student's rows of the year, closes the open one,
 * inserts its successor and then carries the dependent records over. The `AlumnoCambio` picked
 * from the search travels back in the request and is compared with the locked row, so a stale
 * selection ends in a message instead of a change.
 */
#include "students/enrolment/cambio_curso.h"

#include "common/cursos.h"
#include "common/patron_like.h"
#include "data/actas.h"
#include "data/asistencia.h"
#include "data/bitacoras.h"
#include "data/evaluaciones.h"
#include "data/notas.h"
#include "data/promedios.h"
#include "data/talleres.h"
#include "platform/retry.h"
#include "students/enrolment/panel_matricula.h"

namespace kalmeo::students {

using platform::Connection;
using platform::MessageRequest;

QString AlumnoCambio::nombreCompleto() const
{
    return apePat + QLatin1Char(' ') + apeMat + QLatin1Char(' ') + nombres;
}

std::vector<AlumnoCambio> BuscaAlumnosCambio(int agno, const QString& apellido, Connection& cn)
{
    // The `!` in the ESCAPE clause has to agree with the escape character `PatronLike` puts in the
    // pattern. The row id at the end keeps the order stable between students with the same full
    // name.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, a.num_gra, a.let_cur, a.cod_ens, "
                       "a.fec_mat, a.ind_ben_junaeb, a.ind_ben_chi_sol, a.ind_alu_int, a.ind_gru_dif, a.ind_rep "
                       "FROM postulantes p JOIN alu_x_cur a ON a.ci_alu = p.ci_alu WHERE a.agno = ? AND ") +
            data::CondicionFilaAbierta(QStringLiteral("a")) +
            QStringLiteral(" AND p.ape_pat_alu LIKE ? ESCAPE '!' ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, a.id"),
        {agno, common::PatronLike(apellido, common::Coincidencia::Prefijo)});
    std::vector<AlumnoCambio> alumnos;
    for (; !rs.eof(); rs.moveNext()) {
        AlumnoCambio a;
        a.ciAlu = rs.field(0).toString();
        a.apePat = rs.field(1).toString();
        a.apeMat = rs.field(2).toString();
        a.nombres = rs.field(3).toString();
        a.numGra = rs.field(4).toInt();
        a.letCur = rs.field(5).toString();
        a.codEns = rs.field(6).toString();
        a.fecMat = rs.field(7).toDate();
        // Columns 8 to 12 are the five `ind_` columns in SELECT order; a column added before them
        // shifts every index here.
        for (int i = 0; i < 5; ++i)
            a.indicadores[i] = rs.field(8 + i).toString();
        alumnos.push_back(std::move(a));
    }
    return alumnos;
}

// Offers only the other letters of the student's own grade and teaching code: someone in 3 A may
// get 3 B and 3 C, never 4 A. Empty when the grade has a single course.
std::vector<CursoOfrecido> CursosOfrecidos(const AlumnoCambio& alumno, int agno, Connection& cn)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT num_gra, let_cur FROM cursos WHERE cod_ens = ? AND num_gra = ? "
                                                     "AND let_cur <> ? AND agno = ? ORDER BY num_gra, let_cur"),
                                      {alumno.codEns, alumno.numGra, alumno.letCur, agno});
    std::vector<CursoOfrecido> cursos;
    for (; !rs.eof(); rs.moveNext())
        cursos.push_back({rs.field(0).toInt(), rs.field(1).toString()});
    return cursos;
}

// Takes the date of entry into the present course, so a second change cannot be dated before the
// first. Without a valid entry date it uses the row's enrolment date, and without an open row the
// one the search loaded.
QDate FechaMinimaCambio(const AlumnoCambio& alumno, int agno, Connection& cn)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT fec_ing_curso, fec_mat FROM alu_x_cur WHERE ci_alu = ? "
                                                     "AND agno = ? AND ") +
                                          data::CondicionFilaAbierta() + QStringLiteral(" ORDER BY id LIMIT 1"),
                                      {alumno.ciAlu, agno});
    if (rs.isEmpty())
        return alumno.fecMat;
    const QDate ingreso = rs.field(0).toDate();
    return ingreso.isValid() ? ingreso : rs.field(1).toDate();
}

QString TextoBitacoraCambio(int numGra, const QString& letCur, int numGraNuevo, const QString& letCurNuevo,
                            const QString& codEns)
{
    return QStringLiteral("Se realizo un cambio de curso, desde ") +
           common::TextoCurso(QString::number(numGra), letCur, codEns) + QStringLiteral(" al ") +
           common::TextoCurso(QString::number(numGraNuevo), letCurNuevo, codEns);
}

// Takes the highest number among the closed rows that led into the given course, plus one, padded
// to two digits: "01" and "03" give "04", no such row gives "01", and 99 gives "100". Numbers that
// don't parse are skipped.
QString NumeroCambio(const std::vector<data::FilaCurso>& filas, const QString& codEns, int numGra,
                     const QString& letCur)
{
    int mayor = 0;
    for (const data::FilaCurso& f : filas) {
        if (f.activoAlu.compare(QLatin1String("NO"), Qt::CaseInsensitive) != 0 || f.codEns != codEns ||
            f.numGraNew != numGra || f.letCurNew != letCur)
            continue;
        bool ok = false;
        const int n = f.numCam.trimmed().toInt(&ok);
        if (ok)
            mayor = std::max(mayor, n);
    }
    return QStringLiteral("%1").arg(mayor + 1, 2, 10, QLatin1Char('0'));
}

ResultadoCambioCurso CambiaCurso(const SolicitudCambio& s, Connection& cn)
{
    ResultadoCambioCurso r;
    const AlumnoCambio& a = s.alumno;
    if (!s.nuevo || s.nuevo->letCur.trimmed().isEmpty() || !s.fecha.isValid()) {
        r.mensaje.text = QStringLiteral("Faltan campos importantes por llenar");
        return r;
    }
    const CursoOfrecido nuevo = *s.nuevo;
    // Read once outside the transaction, since only the success message needs it. Both courses
    // share the teaching code, so one description serves for the two lines.
    const QString descripcion = DescripcionEnsenanza(a.codEns, cn);

    // The block may run more than once, so each attempt fills its own `run` and nothing from a
    // lost attempt reaches `r`. Both early returns come before the first write.
    r = platform::retryTransaction(cn, [&] {
        ResultadoCambioCurso run;
        platform::Transaction tx(cn);
        const std::vector<data::FilaCurso> filas = data::BloqueaFilasAlumno(a.ciAlu, s.agno, cn);
        const std::optional<data::FilaCurso> abierta = data::FilaAbiertaDe(filas);
        // The locked row must still show the course the user saw; otherwise another workstation
        // moved or withdrew the student in between.
        if (!abierta || abierta->codEns != a.codEns || abierta->numGra != a.numGra || abierta->letCur != a.letCur) {
            run.fin = ResultadoCambioCurso::Fin::YaNoEsta;
            return run;
        }
        // Refuses to leave the same course twice on one date within one enrolment. With A to B and
        // B to A both dated 5 May, a further A to B on 5 May finds the closed row of A and stops;
        // dated 6 May it passes.
        for (const data::FilaCurso& f : filas) {
            if (!f.abierta() && f.activoAlu.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0 &&
                f.codEns == a.codEns && f.numGra == a.numGra && f.letCur == a.letCur && f.fecCam == s.fecha &&
                f.fecMat == abierta->fecMat) {
                run.fin = ResultadoCambioCurso::Fin::MismoDia;
                return run;
            }
        }
        run.numCam = NumeroCambio(filas, a.codEns, a.numGra, a.letCur);
        // The old row is closed before the new one is inserted, so the student never has two open
        // rows of this change.
        data::CierraFilaPorCambio(abierta->id, s.fecha, nuevo.numGra, nuevo.letCur, run.numCam, cn);

        // Starting from a copy keeps the enrolment date and the other row data; only grade, letter
        // and entry date differ. The kept enrolment date is what lets the same-day check above
        // match earlier rows.
        data::FilaCurso siguiente = *abierta;
        siguiente.numGra = nuevo.numGra;
        siguiente.letCur = nuevo.letCur;
        siguiente.fecIngCurso = s.fecha;
        data::InsertaFilaCurso(siguiente, true, cn);

        // Attendance is closed under the old course, not moved, so this call gets no new course.
        // The calls that follow take both courses.
        data::CierraAsistenciaCurso(a.ciAlu, s.agno, a.codEns, a.numGra, a.letCur, abierta->fecMat, cn);
        data::MueveNotasAlumno(a.ciAlu, s.agno, a.codEns, a.numGra, a.letCur, nuevo.numGra, nuevo.letCur, cn);
        data::MuevePromediosAlumno(a.ciAlu, s.agno, a.codEns, a.numGra, a.letCur, nuevo.numGra, nuevo.letCur, cn);
        data::MueveHojasAlumno(a.ciAlu, s.agno, a.codEns, a.numGra, a.letCur, nuevo.numGra, nuevo.letCur, cn);
        data::MueveActaAlumno(a.ciAlu, s.agno, a.codEns, a.numGra, a.letCur, nuevo.numGra, nuevo.letCur, cn);
        data::MueveTalleresAlumno(a.ciAlu, s.agno, a.codEns, a.numGra, a.letCur, nuevo.numGra, nuevo.letCur, cn);
        data::BitacoraAlumno(a.ciAlu, TextoBitacoraCambio(a.numGra, a.letCur, nuevo.numGra, nuevo.letCur, a.codEns),
                             cn);
        tx.commit();
        run.fin = ResultadoCambioCurso::Fin::Hecho;
        return run;
    });

    // Messages are built after the retries have ended, so the user sees one text, for the final
    // outcome.
    switch (r.fin) {
    case ResultadoCambioCurso::Fin::Hecho:
        r.mensaje.text = QStringLiteral("Cambio de curso realizado con éxito\n\nCurso anterior : %1 %2 %3\n"
                                        "Curso nuevo    : %4 %5 %3")
                             .arg(QString::number(a.numGra), a.letCur, descripcion, QString::number(nuevo.numGra),
                                  nuevo.letCur);
        break;
    case ResultadoCambioCurso::Fin::MismoDia:
        r.mensaje.text = QStringLiteral("No es puede volver al mismo curso dos veces mismo día\n"
                                        "En lo posible, corrija la fecha de cambio.");
        break;
    case ResultadoCambioCurso::Fin::YaNoEsta:
        r.mensaje.text = QStringLiteral("El alumno %1 ya no está en el curso %2 %3 del año %4: otro usuario lo cambió "
                                        "de curso o lo retiró mientras tanto. Búsquelo de nuevo.")
                             .arg(a.ciAlu, QString::number(a.numGra), a.letCur, QString::number(s.agno));
        break;
    case ResultadoCambioCurso::Fin::FaltanCampos:
        break;
    }
    return r;
}

}  // namespace kalmeo::students
