/*
 * Each operation follows the path of its window: find the student or check the course, pick whom
 * to act on, call the enrolment code and show its message. Checks come before picks, so a refused
 * course costs no draw and writes nothing. Placing and taking out share the same kind of filter,
 * with teaching code 110 and shift 1 fixed, and vary only in year, grade and letter. The answer is
 * taken from the result of the write, not from the messages shown.
 */
#include "jornada/cursos_jornada.h"

#include "data/alu_x_cur.h"
#include "platform/ui/dialogs.h"
#include "students/enrolment/alumnos_curso.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kalmeo::test {

namespace {

void avisoCursosJornada(const QString& texto)
{
    platform::dialogs().message({texto, {}, platform::Icon::Information});
}

}  // namespace

std::optional<students::SolicitudCambio> PideCambioJornada(const QString& run, const QString& apellido, int agno,
                                                            const QString& letraA, const QString& letraB,
                                                            const QDate& fecha, platform::Connection& cn)
{
    using namespace students;
    // The surname can bring back several students, so the RUN decides; if it is listed more than
    // once, the last row stays.
    std::optional<AlumnoCambio> alumno;
    for (const AlumnoCambio& x : BuscaAlumnosCambio(agno, apellido, cn))
        if (x.ciAlu == run)
            alumno = x;
    if (!alumno || (alumno->letCur != letraA && alumno->letCur != letraB))
        return std::nullopt;
    SolicitudCambio s{*alumno, agno, std::nullopt, fecha};
    // The check above leaves only the two letters, so a student in letraA goes to letraB and one
    // in letraB goes to letraA.
    const QString otra = alumno->letCur == letraA ? letraB : letraA;
    // When the other letter is not among the courses offered, nuevo stays empty and the request is
    // still returned.
    for (const CursoOfrecido& c : CursosOfrecidos(*alumno, agno, cn))
        if (c.letCur == otra)
            s.nuevo = c;
    return s;
}

bool CambioCursoJornada(const QString& run, const QString& apellido, int agno, const QString& letraA,
                        const QString& letraB, const QDate& fecha, platform::Connection& cn)
{
    using namespace students;
    const std::optional<SolicitudCambio> s = PideCambioJornada(run, apellido, agno, letraA, letraB, fecha, cn);
    if (!s) {
        avisoCursosJornada(QStringLiteral("Alumno no listado"));
        return false;
    }
    const ResultadoCambioCurso r = CambiaCurso(*s, cn);
    // The message is shown for every outcome, and only Fin::Hecho counts as done.
    platform::dialogs().message(r.mensaje);
    return r.fin == ResultadoCambioCurso::Fin::Hecho;
}

bool ColocacionJornada(int agno, int numGra, const QString& letra, const QDate& fechaAlta, int annoActual,
                       QRandomGenerator& azar, platform::Connection& cn)
{
    using namespace students;
    const FiltroAlumnosCurso f{agno, QStringLiteral("110"), numGra, QStringLiteral("1"), letra};
    // The same mode goes to the check and to the placement, so both judge the operation by the
    // same button.
    const ModoColocacion modo =
        BotonesPorRegistro(CodRegistroIni(agno, cn)).alta ? ModoColocacion::Alta : ModoColocacion::Agregar;
    if (const auto rechazo = RechazoColocacion(f, modo, fechaAlta, annoActual, cn)) {
        platform::dialogs().message(*rechazo);
        return false;
    }
    std::vector<AlumnoListado> lista = AlumnosSinCurso(f, cn);
    if (lista.empty()) {
        avisoCursosJornada(QStringLiteral("Nadie sin curso en el nivel"));
        return false;
    }
    // Keeps the first one or two of the list. The min stops resize from growing it: with one
    // student and a draw of 1, min(1, 2) leaves one, where a plain 2 would add a blank student.
    lista.resize(std::min<size_t>(lista.size(), 1 + azar.bounded(2)));
    // The question is shown but its answer is not read, so the placement goes on as if it had been
    // accepted.
    if (const auto pregunta = PreguntaVacantes(static_cast<int>(lista.size()), CargaCurso(f, cn).cupos.libres))
        platform::dialogs().message(*pregunta);
    const ResultadoCurso r = ColocaAlumnos(f, modo, fechaAlta, lista, annoActual, cn);
    if (r.mensaje)
        platform::dialogs().message(*r.mensaje);
    // A run that was not refused but placed nobody also answers false.
    return !r.rechazado && !r.hechos.isEmpty();
}

bool QuitaJornada(int agno, int numGra, const QString& letra, QRandomGenerator& azar, platform::Connection& cn)
{
    using namespace students;
    const FiltroAlumnosCurso f{agno, QStringLiteral("110"), numGra, QStringLiteral("1"), letra};
    if (const auto rechazo = RechazoQuitar(f, cn)) {
        platform::dialogs().message(*rechazo);
        return false;
    }
    const DatosCurso curso = CargaCurso(f, cn);
    // Needed before the draw below, which would otherwise index an empty list.
    if (curso.alumnos.empty()) {
        avisoCursosJornada(QStringLiteral("Curso sin alumnos"));
        return false;
    }
    const ResultadoCurso r = QuitaAlumnos(f, {curso.alumnos[azar.bounded(static_cast<int>(curso.alumnos.size()))]}, cn);
    if (r.mensaje)
        platform::dialogs().message(*r.mensaje);
    return !r.rechazado && !r.hechos.isEmpty();
}

int GradoParaQuitarJornada(int agno, const QString& letra, QRandomGenerator& azar, platform::Connection& cn)
{
    // Drawn even when it is not used, so the one-in-ten draw always takes the same place in the
    // generator's sequence.
    const int cualquiera = 1 + static_cast<int>(azar.bounded(8));
    if (azar.bounded(10) == 0)
        return cualquiera;
    // DISTINCT gives each grade one row, so a grade with thirty students is as likely as one with
    // a single student.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT DISTINCT num_gra FROM alu_x_cur WHERE agno = ? AND cod_ens = '110' AND "
                                "let_cur = ? AND num_gra BETWEEN 1 AND 8 AND ") +
                     data::CondicionFilaAbierta() + QStringLiteral(" ORDER BY num_gra"),
                 {agno, letra});
    // Zero lies outside the grades 1 to 8, so the caller must test for it before using the answer
    // as a grade.
    if (rs.isEmpty())
        return 0;
    return rs.at(static_cast<qsizetype>(azar.bounded(static_cast<quint32>(rs.recordCount()))), 0).toInt();
}

}  // namespace kalmeo::test
