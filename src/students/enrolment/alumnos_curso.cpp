/*
 * Places students in a course and takes them out, and supplies the lists, the vacancies and the
 * checks that surround both. A run first passes checks on the whole request; a refusal there
 * touches no student. Then each student gets his own transaction, which locks his rows, looks
 * again at his state and commits or leaves him out, so the students already done stay done when a
 * later one fails. The run ends at the first failure, and its closing message names those done,
 * those skipped and the reason for stopping. Dates come from the server, not from the workstation.
 */
#include "students/enrolment/alumnos_curso.h"

#include "data/alu_x_cur.h"
#include "data/bitacoras.h"
#include "data/bloqueos.h"
#include "data/matriculas.h"
#include "data/postulantes.h"
#include "platform/retry.h"
#include "common/cursos.h"
#include "common/fecha_servidor.h"

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

// leeListado reads these columns by position, so their order must match the order of the members
// it fills. The trailing space matters, since each query appends its FROM directly.
const QString kSelectListado = QStringLiteral("SELECT p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu ");

std::vector<AlumnoListado> leeListado(platform::RecordSet rs)
{
    std::vector<AlumnoListado> r;
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString()});
    return r;
}

MessageRequest avisoCurso(const QString& texto, Icon icono = Icon::None, const QString& titulo = {})
{
    MessageRequest m;
    m.text = texto;
    m.icon = icono;
    m.title = titulo;
    return m;
}

// The year is compared with that of the server's date: with hoy in 2024, a course of 2023 is
// refused, while those of 2024 and 2025 can still be changed.
std::optional<MessageRequest> rechazoAnnoPasado(int agno, const QDate& hoy)
{
    const int annoServidor = hoy.year();
    if (agno >= annoServidor)
        return std::nullopt;
    return avisoCurso(QStringLiteral("Los cursos del año %1 ya no se pueden modificar: el año en curso es %2.")
                          .arg(agno)
                          .arg(annoServidor),
                      Icon::Information);
}

QString codJorCurso(const FiltroAlumnosCurso& f, Connection& cn)
{
    // A course without a shift gives an empty text, which QuitaAlumnos takes as a reason to
    // refuse.
    return cn.scalar(QStringLiteral("SELECT cod_jor FROM cursos WHERE cod_ens = ? AND num_gra = ? AND let_cur = ? "
                                    "AND agno = ?"),
                     {f.codEns, f.numGra, f.letCur, f.agno})
        .toString();
}

// The run's closing message: who was done, who was skipped and why the run stopped.
void cierraCorrida(ResultadoCurso& r, const QString& hecho, const QString& falla)
{
    // The count is written even when it is 0, and the names follow on the next line when there are
    // some: two students give "Alumnos asignados al curso ...: 2." and then both names separated
    // by a comma.
    QString texto = QStringLiteral("%1: %2.").arg(hecho).arg(r.hechos.size());
    if (!r.hechos.isEmpty())
        texto += QLatin1Char('\n') + r.hechos.join(QStringLiteral(", "));
    if (!r.omitidos.isEmpty())
        texto += QStringLiteral("\n\nOmitidos (ya tenían curso o su matrícula ya no está): ") +
                 r.omitidos.join(QStringLiteral(", "));
    Icon icono = Icon::Information;
    // A non-empty falla means the run stopped early. It is added after the lists, because the
    // students named there were already committed, and it turns the icon critical.
    if (!falla.isEmpty()) {
        texto += QStringLiteral("\n\n") + falla;
        icono = Icon::Critical;
    }
    r.mensaje = avisoCurso(texto, icono);
}

QString textoCursoDe(const FiltroAlumnosCurso& f)
{
    return common::TextoCurso(QString::number(f.numGra), f.letCur, f.codEns).trimmed();
}

}  // namespace

QString AlumnoListado::nombreCompleto() const
{
    return apePat + QLatin1Char(' ') + apeMat + QLatin1Char(' ') + nombres;
}

std::vector<AlumnoListado> AlumnosSinCurso(const FiltroAlumnosCurso& f, Connection& cn)
{
    // The grade's enrolments first, then each one's student; the student's own rows answer whether
    // he has a course: left to itself the server would walk the year's rows of every course for
    // each enrolment. An anti-join on his rows' index, so that the server probes them whatever the
    // years kept: as NOT EXISTS, on a campus of one year it read the whole table into a set first,
    // and on statistics a placement left it began with every student.
    data::CopiaFechasMatricula(f.agno, cn);
    // The condition on the open row belongs in the ON clause: in the WHERE it would discard the
    // enrolments with no matching row, which are the ones wanted. The test a.id IS NULL then keeps
    // those alone. GROUP BY gives one line to a student with several matching enrolments. The
    // filter's shift is used here and its letter is not.
    return leeListado(cn.query(
        kSelectListado +
            QStringLiteral("FROM matriculas m STRAIGHT_JOIN postulantes p ON p.ci_alu = m.ci_alu "
                           "LEFT JOIN alu_x_cur a FORCE INDEX (alu_x_cur_alumno) ON a.ci_alu = p.ci_alu "
                           "AND a.agno = m.anno_mat AND ") +
            data::CondicionFilaAbierta(QStringLiteral("a")) +
            QStringLiteral(" WHERE m.anno_mat = ? AND m.activo_alu = 'SI' AND m.cod_ens = ? AND m.num_gra = ? "
                           "AND m.cod_jor = ? AND m.confirmado = 'SI' AND m.fec_mat_r IS NOT NULL "
                           "AND m.fec_mat_r <> '0000-00-00' AND a.id IS NULL "
                           "GROUP BY p.ci_alu ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu"),
        {f.agno, f.codEns, f.numGra, f.codJor}));
}

// One of the two figures is always 0: a capacity of 30 with 28 students gives 2 free and no
// excess, and with 33 students gives none free and 3 in excess. No capacity counts as 0, so every
// student is then in excess.
Cupos CuposDe(std::optional<int> capacidad, int inscritos)
{
    const int libres = capacidad.value_or(0) - inscritos;
    return libres >= 0 ? Cupos{libres, 0} : Cupos{0, -libres};
}

DatosCurso CargaCurso(const FiltroAlumnosCurso& f, Connection& cn)
{
    DatosCurso d;
    d.alumnos = leeListado(cn.query(
        kSelectListado + QStringLiteral("FROM postulantes p JOIN alu_x_cur a ON a.ci_alu = p.ci_alu WHERE ") +
            data::CondicionFilaAbierta(QStringLiteral("a")) +
            QStringLiteral(" AND a.cod_ens = ? AND a.num_gra = ? AND a.let_cur = ? AND a.agno = ? "
                           "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, p.ci_alu"),
        {f.codEns, f.numGra, f.letCur, f.agno}));
    // The shift is a LEFT JOIN so that a course whose shift is missing from jornadas still returns
    // its capacity.
    platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.vacantes_cur, c.cod_jor, j.des_jor FROM cursos c LEFT JOIN jornadas j ON j.cod_jor = c.cod_jor "
                       "WHERE c.cod_ens = ? AND c.num_gra = ? AND c.let_cur = ? AND c.agno = ?"),
        {f.codEns, f.numGra, f.letCur, f.agno});
    if (!rs.isEmpty()) {
        d.capacidad = rs.field(0).toInt();
        d.codJor = rs.field(1).toString();
        d.desJor = rs.field(2).toString();
    }
    // The number enrolled is the length of the list just read, not a second count, so the figures
    // agree with the students shown.
    d.inscritos = static_cast<int>(d.alumnos.size());
    d.cupos = CuposDe(d.capacidad, d.inscritos);
    return d;
}

BotonesRegistro BotonesPorRegistro(const std::optional<QString>& codRegistroIni)
{
    // Just the exact text "SI" switches to the second pair of buttons; no value, "NO" or anything
    // else leaves the first pair.
    if (codRegistroIni && *codRegistroIni == QLatin1String("SI"))
        return {false, false, true, true};
    return {true, true, false, false};
}

std::optional<QString> CodRegistroIni(int agno, Connection& cn)
{
    const QVariant v = cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CodRegistroINI' AND agno = ?"),
                                 {QString::number(agno)});
    // A null is kept apart from a stored text, an empty one included, so that callers can tell
    // that the parameter is not set.
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

QDate InicioPeriodo(int agno, Connection& cn)
{
    const QString v = cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'PerEscIni' AND agno = ?"),
                                {QString::number(agno)})
                          .toString()
                          .trimmed();
    // The first ten characters drop a time that may follow, so "2024-03-04 00:00:00" is read as 4
    // March 2024. Failing that, "04/03/2024" is read with the day first. Any other text gives an
    // invalid date, which callers must test with isValid.
    QDate d = QDate::fromString(v.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(v.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Asks only when the selection exceeds the free places: 5 selected with 3 free gives a question
// showing 3 available and 2 in excess, while 3 selected gives none. It decides nothing itself; the
// answer is for the caller to act on.
std::optional<MessageRequest> PreguntaVacantes(int seleccionados, int libres)
{
    if (seleccionados <= libres)
        return std::nullopt;
    MessageRequest m;
    m.text = QStringLiteral("Vacantes insuficientes para esta cantidad de alumnos\n\nCapacidad disponible en este curso : "
                            "%1\nCantidad de excedentes después de la acción : %2\n\n¿Desea continuar con ?")
                 .arg(libres)
                 .arg(seleccionados - libres);
    m.icon = Icon::Question;
    m.buttons = platform::Buttons::YesNo;
    return m;
}

QString TextoBitacoraAlta(int numGra, const QString& letCur, const QString& codEns)
{
    return QStringLiteral("Se realizo alta del alumno, en el curso ") +
           common::TextoCurso(QString::number(numGra), letCur, codEns);
}

QStringList CodigosSerie(const QString& codEns)
{
    // These two codes share one series of enrolment numbers. Both return the same list in the same
    // order, so placements under either code build the same lock name and read the numbers in the
    // same sequence.
    if (codEns == QLatin1String("996") || codEns == QLatin1String("010"))
        return {QStringLiteral("996"), QStringLiteral("010")};
    return {codEns};
}

// Texts that are not whole numbers are passed over, so {"00012", "", "00009"} gives "00013" and an
// empty list gives "00001". The result is filled with zeros to five digits.
QString SiguienteNumeroMatricula(const QStringList& numeros)
{
    qint64 mayor = 0;
    for (const QString& n : numeros) {
        bool ok = false;
        const qint64 v = n.trimmed().toLongLong(&ok);
        if (ok)
            mayor = std::max(mayor, v);
    }
    return QStringLiteral("%1").arg(mayor + 1, 5, 10, QLatin1Char('0'));
}

QString IndRep(const std::vector<Repitencia>& repitencias, const QString& codEns, int numGra, int agno)
{
    // A repetition counts when it is of the same teaching code and grade in the year just before:
    // for 2024 it must be of 2023. The grade is compared as text after trimming, so " 3" matches
    // grade 3 but "03" does not.
    for (const Repitencia& r : repitencias)
        if (r.codEns == codEns && r.numGra.trimmed() == QString::number(numGra) && r.annoRep == agno - 1)
            return QStringLiteral("1");
    return QStringLiteral("2");
}

namespace {

// `hoy`: the server's date.
std::optional<MessageRequest> rechazoColocacion(const FiltroAlumnosCurso& f, ModoColocacion modo, const QDate& fechaAlta,
                                                int annoActual, const QDate& hoy, Connection& cn)
{
    if (auto r = rechazoAnnoPasado(f.agno, hoy))
        return r;
    if (f.letCur.trimmed().isEmpty())
        return avisoCurso(QStringLiteral("Debe Asignar letra al curso"));
    if (modo == ModoColocacion::Alta) {
        // The start is looked up for annoActual, the working year, and not for the course's own
        // year.
        const QDate inicio = InicioPeriodo(annoActual, cn);
        if (!inicio.isValid())
            return avisoCurso(QStringLiteral("No está definido el inicio del periodo escolar %1 (PerEscIni): no se puede "
                                             "dar de alta hasta que se ingrese.")
                                  .arg(annoActual),
                              Icon::Information);
        // The day of the start itself is refused too: with a start on 4 March, the first date
        // accepted is 5 March.
        if (fechaAlta <= inicio)
            return avisoCurso(QStringLiteral("La fecha del alta no puede ser menor o igual a la del registro inicial"),
                              Icon::Information);
    }
    return std::nullopt;
}

}  // namespace

std::optional<MessageRequest> RechazoColocacion(const FiltroAlumnosCurso& f, ModoColocacion modo, const QDate& fechaAlta,
                                                int annoActual, Connection& cn)
{
    // Lets a window check before it asks the user for more. ColocaAlumnos repeats the same checks
    // with the date it has already read, so passing here is no promise that the run will go ahead.
    return rechazoColocacion(f, modo, fechaAlta, annoActual, common::FechaServidor(cn), cn);
}

std::optional<MessageRequest> RechazoQuitar(const FiltroAlumnosCurso& f, Connection& cn)
{
    // Removal needs a stored value of exactly "NO": a parameter not set, or holding any other
    // text, refuses with the same message. This is tested before the year.
    const std::optional<QString> registro = CodRegistroIni(f.agno, cn);
    if (!registro || *registro != QLatin1String("NO"))
        return avisoCurso(QStringLiteral("No se pueden quitar alumnos de un curso debido a que \r\nel Registro Inicial ya "
                                         "fue hecho para este año de trabajo."),
                          Icon::Information, QStringLiteral("Denegado"));
    return rechazoAnnoPasado(f.agno, common::FechaServidor(cn));
}

ResultadoCurso ColocaAlumnos(const FiltroAlumnosCurso& f, ModoColocacion modo, const QDate& fechaAlta,
                             const std::vector<AlumnoListado>& alumnos, int annoActual, Connection& cn)
{
    ResultadoCurso r;
    // Read once for the whole run, so the year check and the entry dates agree even if midnight
    // passes between two students.
    const QDate hoy = common::FechaServidor(cn);
    if (auto rechazo = rechazoColocacion(f, modo, fechaAlta, annoActual, hoy, cn)) {
        r.rechazado = true;
        r.mensaje = rechazo;
        return r;
    }
    const QDate fechaIngreso = modo == ModoColocacion::Alta ? fechaAlta : hoy;
    const QStringList serie = CodigosSerie(f.codEns);
    // The lock name joins the year and the series, for instance "num_mat 2024 996+010", so
    // placements that draw on the same numbers wait for each other and the rest do not.
    const QString candado = QStringLiteral("num_mat %1 %2").arg(f.agno).arg(serie.join(QLatin1Char('+')));
    QString falla;
    for (const AlumnoListado& alumno : alumnos) {
        enum class Paso { Hecho, Omitido, SinMatricula };
        Paso paso = Paso::Hecho;
        try {
            // The block may run more than once for a student, so what it builds is local to it,
            // and the lists of done and skipped are filled after it returns.
            paso = platform::retryTransaction(cn, [&] {
                platform::Transaction tx(cn);
                const data::MatriculaActivaYFilas m = data::BloqueaMatriculaActivaYFilas(alumno.ciAlu, f.agno, cn);
                // The list may have been read long before, so his state is tested again under the
                // locks: without an active and confirmed enrolment, or with a course already open,
                // he is skipped.
                if (!m.matriculada || !m.confirmada || data::FilaAbiertaDe(m.filas))
                    return Paso::Omitido;
                data::FilaCurso fila;
                fila.ciAlu = alumno.ciAlu;
                fila.agno = f.agno;
                fila.codEns = f.codEns;
                fila.numGra = f.numGra;
                fila.letCur = f.letCur;
                // The enrolment date is the entry date in an Alta, and otherwise the one his
                // enrolment already has. The other two dates are the entry date in both modes.
                fila.fecMat = modo == ModoColocacion::Alta ? fechaIngreso : m.fecMat;
                fila.fecIngCurso = fechaIngreso;
                fila.fecAlta = fechaIngreso;
                if (modo == ModoColocacion::Alta) {
                    // Guard of the highest enrolment number, which no key backs (data/bloqueos.h).
                    data::TomaBloqueoEnTransaccion(candado, cn);
                    // A locking read: the latest numbers, not the snapshot of the transaction.
                    QStringList numeros;
                    // The highest number is taken for each code of the series, and
                    // SiguienteNumeroMatricula then goes one above the greatest of them.
                    for (const QString& cod : serie)
                        numeros << cn.scalar(QStringLiteral("SELECT num_mat FROM matriculas WHERE anno_mat = ? "
                                                            "AND cod_ens = ? AND num_mat REGEXP '^[0-9]+$' "
                                                            "ORDER BY num_mat DESC LIMIT 1 FOR UPDATE"),
                                             {f.agno, cod})
                                       .toString();
                    // Exactly one enrolment must take the number. With any other count the block
                    // leaves before the commit, and the whole run stops below instead of skipping
                    // the student.
                    if (data::NumeraAlta(alumno.ciAlu, f.agno, m.fecMat, SiguienteNumeroMatricula(numeros),
                                         fechaIngreso, cn) != 1)
                        return Paso::SinMatricula;
                }
                // The class-list row, the applicant's shift and the log entry share the commit
                // with the new number, so none of them is stored without the others.
                data::InsertaColocacion(fila, cn);
                data::FijaJornadaPostulanteDelCurso(alumno.ciAlu, f.agno, f.codEns, f.numGra, f.letCur, cn);
                data::BitacoraAlumno(alumno.ciAlu, TextoBitacoraAlta(f.numGra, f.letCur, f.codEns), cn);
                tx.commit();
                return Paso::Hecho;
            });
        } catch (const platform::DbError& e) {
            // An error that gets past the retries ends the run: the message names the student it
            // happened to, and those after him are left untouched.
            falla = QStringLiteral("No se pudo asignar a %1; los siguientes no se intentaron.\n%2")
                        .arg(alumno.nombreCompleto(), e.message());
            break;
        }
        if (paso == Paso::SinMatricula) {
            falla = QStringLiteral("La matrícula de %1 no se pudo numerar (no hay una sola matrícula activa del año %2); "
                                   "los siguientes no se intentaron.")
                        .arg(alumno.nombreCompleto())
                        .arg(f.agno);
            break;
        }
        (paso == Paso::Hecho ? r.hechos : r.omitidos) << alumno.nombreCompleto();
    }
    cierraCorrida(r, QStringLiteral("Alumnos asignados al curso ") + textoCursoDe(f),
                  falla);
    return r;
}

ResultadoCurso QuitaAlumnos(const FiltroAlumnosCurso& f, const std::vector<AlumnoListado>& alumnos, Connection& cn)
{
    ResultadoCurso r;
    std::optional<MessageRequest> rechazo = RechazoQuitar(f, cn);
    const QString codJor = codJorCurso(f, cn);
    // An earlier refusal keeps its own message. The shift is required because the removal writes
    // it to each student's enrolment and applicant row.
    if (!rechazo && codJor.trimmed().isEmpty())
        rechazo = avisoCurso(QStringLiteral("Curso Seleccionado No tiene Jornada Ingresada, debe ingresarla para poder "
                                            "llevar a cabo esta operación"),
                             Icon::Critical, QStringLiteral("ALERTA DE VALIDACIÓN"));
    if (rechazo) {
        r.rechazado = true;
        r.mensaje = rechazo;
        return r;
    }
    QString falla;
    for (const AlumnoListado& alumno : alumnos) {
        bool hecho = false;
        try {
            hecho = platform::retryTransaction(cn, [&] {
                platform::Transaction tx(cn);
                // His enrolments first, then his class-list rows, as a placement and a withdrawal
                // lock them; nothing deleted, nothing kept (the transaction is not committed).
                data::FijaJornadaMatricula(alumno.ciAlu, f.agno, codJor, cn);
                data::BloqueaFilasAlumno(alumno.ciAlu, f.agno, cn);
                // With no row deleted he was no longer in this course. Leaving before the commit
                // also drops the shift set on his enrolment above, and he is listed as skipped.
                if (data::BorraFilasCurso(alumno.ciAlu, f.agno, f.codEns, f.numGra, f.letCur, cn) == 0)
                    return false;
                data::FijaJornadaPostulante(alumno.ciAlu, f.agno, codJor, cn);
                tx.commit();
                return true;
            });
        } catch (const platform::DbError& e) {
            falla = QStringLiteral("No se pudo quitar a %1; los siguientes no se intentaron.\n%2")
                        .arg(alumno.nombreCompleto(), e.message());
            break;
        }
        (hecho ? r.hechos : r.omitidos) << alumno.nombreCompleto();
    }
    cierraCorrida(r, QStringLiteral("Alumnos quitados del curso ") + textoCursoDe(f),
                  falla);
    return r;
}

std::vector<TipoEnsenanza> TiposEnsenanza(Connection& cn)
{
    std::vector<TipoEnsenanza> r;
    // The highest grade is read as text, so a blank or non-numeric value becomes 0 instead of
    // failing.
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT cod_ens, des_ens, num_gra_max FROM codigos_ensenanza ORDER BY ord_ens, cod_ens"));
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString().trimmed().toInt()});
    return r;
}

std::vector<Jornada> JornadasPorNombre(Connection& cn)
{
    std::vector<Jornada> r;
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT cod_jor, des_jor FROM jornadas ORDER BY des_jor"));
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toString()});
    return r;
}

QStringList LetrasCurso(const QString& codEns, int numGra, int agno, Connection& cn)
{
    QStringList r;
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT let_cur FROM cursos WHERE cod_ens = ? AND num_gra = ? "
                                                     "AND agno = ? ORDER BY let_cur"),
                                      {codEns, numGra, agno});
    for (; !rs.eof(); rs.moveNext())
        r << rs.field(0).toString();
    return r;
}

qint64 CorrigeNumgra(Connection& cn)
{
    // The three repairs are added into one figure, so the caller learns how much was corrected but
    // not which repair did it.
    const data::ReparacionNumgra r = data::CorrigeNumgraMatriculas(cn);
    return r.desdeCursos + r.desdePostulantes + r.jornadas;
}

}  // namespace kalmeo::students
