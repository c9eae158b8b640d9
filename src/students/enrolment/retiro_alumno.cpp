/*
 * Withdraws a student from the school during a year and annuls such a withdrawal. A search gives
 * an `AlumnoRetiro`, `LeeFichaRetiro` adds the course texts and the earliest date allowed,
 * `RevisaRetiro` checks the form, and the question builders word the confirmation. `RetiraAlumno`
 * and `AnulaRetiro` then do their writes through `enTransaccion`, which commits on success alone
 * and turns failures into messages. As the listing may be out of date by then, both first lock the
 * stored rows and check the enrolment's state again.
 */
#include "students/enrolment/retiro_alumno.h"

#include "common/anchos.h"
#include "common/cursos.h"
#include "common/lookups.h"
#include "common/patron_like.h"
#include "data/alu_x_cur.h"
#include "data/asistencia.h"
#include "data/bitacoras.h"
#include "data/matriculas.h"
#include "finance/ledger/recalcula_cuota.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"

#include <QHash>

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;
using FinRetiro = ResultadoRetiro::Fin;

namespace {

// Despite its name it also holds the `FROM` and the joins, so `WHERE` must follow directly. A
// course row must have the same `activo_alu` as the enrolment, which pairs active with active and
// withdrawn with withdrawn. The column order is the one `listaRetiro` reads by index.
const QString kRetiroColumnas = QStringLiteral(
    "p.ci_alu, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu, c.num_gra, c.let_cur, c.cod_ens, m.num_mat, m.fec_mat, c.cod_jor, "
    "m.fec_retiro, m.obs_retiro, m.destino_retiro FROM postulantes p "
    "JOIN matriculas m ON m.ci_alu = p.ci_alu "
    "JOIN alu_x_cur ac ON ac.ci_alu = p.ci_alu AND ac.activo_alu = m.activo_alu "
    "JOIN cursos c ON c.cod_ens = ac.cod_ens AND c.num_gra = ac.num_gra AND c.let_cur = ac.let_cur AND c.agno = ac.agno ");

// `condicion` is pasted into the statement ahead of the markers, so it must be fixed text without
// a `?` of its own. The year is bound twice, for the course place and for the enrolment; a student
// with two matching places is listed twice.
std::vector<AlumnoRetiro> listaRetiro(const QString& condicion, const QString& texto, int anno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT ") + kRetiroColumnas + QStringLiteral("WHERE ") + condicion +
            QStringLiteral(" AND ac.agno = ? AND m.anno_mat = ? AND p.ape_pat_alu LIKE ? ESCAPE '!' "
                           "ORDER BY p.ape_pat_alu, p.ape_mat_alu, p.nom_alu"),
        {anno, anno, common::PatronBusqueda(texto)});
    std::vector<AlumnoRetiro> v;
    v.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        AlumnoRetiro a;
        a.ciAlu = rs.at(i, 0).toString();
        a.apePat = rs.at(i, 1).toString();
        a.apeMat = rs.at(i, 2).toString();
        a.nombres = rs.at(i, 3).toString();
        a.numGra = rs.at(i, 4).toString();
        a.letCur = rs.at(i, 5).toString();
        a.codEns = rs.at(i, 6).toString();
        a.numMat = rs.at(i, 7).toString();
        a.fecMat = rs.at(i, 8).toDate();
        a.codJor = rs.at(i, 9).toString();
        a.fecRetiro = rs.at(i, 10).toDate();
        // `causa` comes from `obs_retiro`, the column whose length `RevisaRetiro` checks for the
        // same text.
        a.causa = rs.at(i, 11).toString();
        a.destino = rs.at(i, 12).toString();
        v.push_back(a);
    }
    return v;
}

// Turns the listing's texts into the key used for comparing and writing. A grade that is not a
// number becomes 0.
data::CursoAlumno cursoDe(const AlumnoRetiro& a)
{
    return {a.codEns, a.numGra.trimmed().toInt(), a.letCur.trimmed()};
}

// "Curso                 : 3ºA EDUCACIÓN GENERAL BÁSICA MAÑANA", as both confirmations show it.
QString lineaCursoRetiro(const AlumnoRetiro& a, const FichaRetiro& ficha)
{
    return QStringLiteral("Curso                 : ") + a.numGra.trimmed() + QStringLiteral("º") + a.letCur.trimmed() +
           QLatin1Char(' ') + ficha.desEns + QLatin1Char(' ') + ficha.desJor;
}

// Why the student's course rows, read under their lock, no longer hold him in the loaded course as
// his only active place (the listing's condition); empty while they do.
std::optional<QString> cursoCambiado(const AlumnoRetiro& a, const data::CursoAlumno& curso,
                                     const std::vector<data::FilaCurso>& filas)
{
    bool enElMostrado = false;
    std::optional<data::FilaCurso> otro;
    for (const data::FilaCurso& f : filas) {
        // Inactive places are history and say nothing about where he is now.
        if (f.activoAlu.compare(QLatin1String("SI"), Qt::CaseInsensitive) != 0)
            continue;
        // A second active row of the same course is no conflict. `letCur` is trimmed because
        // `cursoDe` trimmed the letter it is compared with.
        if (f.codEns == curso.codEns && f.numGra == curso.numGra && f.letCur.trimmed() == curso.letCur)
            enElMostrado = true;
        else
            otro = f;
    }
    // Being in the shown course is not enough: another active place also stops the withdrawal. If
    // 3ºA is inactive and 3ºB active, the text names 3ºB; with no active row it says he was taken
    // out.
    if (enElMostrado && !otro)
        return std::nullopt;
    const QString mostrado = common::TextoCurso(QString::number(curso.numGra), curso.letCur, curso.codEns).trimmed();
    const QString ahora =
        otro ? QStringLiteral("otro usuario lo cambió al ") +
                   common::TextoCurso(QString::number(otro->numGra), otro->letCur.trimmed(), otro->codEns).trimmed()
             : QStringLiteral("otro usuario lo sacó de ese curso");
    return QStringLiteral("El alumno %1 (RUN %2) ya no está en el %3: %4 mientras tanto.\n\nNo se retiró; búsquelo de "
                          "nuevo.")
        .arg(a.nombreCompleto(), a.ciAlu, mostrado, ahora);
}

// The transaction of a withdrawal or an annulment, its failure told after the rollback.
template <typename Cuerpo>
ResultadoRetiro enTransaccion(const QString& queFallo, Connection& cn, Cuerpo cuerpo)
{
    // Both `catch` blocks stand outside the retry, so the transaction object is already destroyed
    // when the message is built. `queFallo` opens that message and must hold true after a
    // rollback.
    ResultadoRetiro r;
    try {
        // The body may run more than once, so it should leave its effects in the database and in
        // the messages it is given.
        r = platform::retryTransaction(cn, [&] {
            // A new result for each attempt, so that messages from a failed one do not pile up.
            ResultadoRetiro dentro;
            platform::Transaction tx(cn);
            dentro.fin = cuerpo(dentro.mensajes);
            // Any other ending returns with the transaction uncommitted, so a body may refuse at
            // any point without undoing its work itself.
            if (dentro.fin == FinRetiro::Hecho)
                tx.commit();
            return dentro;
        });
    } catch (const finance::ErrorFinanzas& e) {
        r.fin = FinRetiro::Fallo;
        r.mensajes = {{queFallo + QString::number(e.numero()) + QStringLiteral("\n\n") + e.descripcion() +
                           QStringLiteral("\n\n") + e.origen(),
                       QStringLiteral("ALERTA DE ANOMALÍA"), Icon::Warning}};
    } catch (const platform::DbError& e) {
        r.fin = FinRetiro::Fallo;
        r.mensajes = {platform::toldWithKindOf({queFallo + e.message(), QStringLiteral("ALERTA DE ANOMALÍA"), Icon::Warning}, e)};
    }
    // One wording for both operations, which is why their bodies return this ending without a
    // message. `CursoCambiado` keeps the text its body wrote.
    if (r.fin == FinRetiro::YaNoExiste)
        r.mensajes = {{QStringLiteral("El registro ya no existe. Búsquelo de nuevo."), {}, Icon::Information}};
    return r;
}

}  // namespace

QString AlumnoRetiro::nombreCompleto() const
{
    return apePat.trimmed() + QLatin1Char(' ') + apeMat.trimmed() + QLatin1Char(' ') + nombres.trimmed();
}

std::vector<AlumnoRetiro> BuscaAlumnosDelColegio(const QString& texto, int anno, Connection& cn)
{
    return listaRetiro(QStringLiteral("m.activo_alu = 'SI'"), texto, anno, cn);
}

// Through the join the course row is inactive too. The `fec_cam` condition leaves out inactive
// places that carry another date there.
std::vector<AlumnoRetiro> BuscaAlumnosRetirados(const QString& texto, int anno, Connection& cn)
{
    return listaRetiro(QStringLiteral("m.activo_alu = 'NO' AND ac.fec_cam = '1111-11-11'"), texto, anno, cn);
}

// A code not in the table gives an empty text, and the log entries below then lack the
// abbreviation.
QString SiglaEnsenanza(const QString& codEns)
{
    static const QHash<QString, QString> siglas{{QStringLiteral("996"), QStringLiteral("PK")},
                                                {QStringLiteral("010"), QStringLiteral("K")},
                                                {QStringLiteral("110"), QStringLiteral("EB")},
                                                {QStringLiteral("310"), QStringLiteral("EM")}};
    return siglas.value(codEns);
}

// Serves withdrawal and annulment alike, and reads without locking.
FichaRetiro LeeFichaRetiro(const AlumnoRetiro& a, int anno, Connection& cn)
{
    FichaRetiro f;
    f.desEns = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"), QStringLiteral("cod_ens = ?"),
                                {a.codEns}, cn);
    f.desJor = common::TraeDato(QStringLiteral("jornadas"), QStringLiteral("des_jor"), QStringLiteral("cod_jor = ?"),
                                {a.codJor}, cn);
    const data::CursoAlumno c = cursoDe(a);
    const QVariant ingreso = cn.scalar(
        QStringLiteral("SELECT fec_ing_curso FROM alu_x_cur WHERE ci_alu = ? AND cod_ens = ? AND num_gra = ? "
                       "AND let_cur = ? AND agno = ? AND activo_alu = 'SI' ORDER BY fec_ing_curso DESC LIMIT 1"),
        {a.ciAlu, c.codEns, c.numGra, c.letCur, anno});
    // `piso` is the latest entry date into the loaded course: with entries on 5 March and 12 May
    // it is 12 May. Without an active place there, as for a withdrawn student, or without a stored
    // entry date, the enrolment date takes over.
    f.piso = ingreso.isNull() ? a.fecMat : ingreso.toDate();
    return f;
}

// Returns the first objection found, with the name of the control it concerns; no value means the
// form may go on.
std::optional<RechazoRetiro> RevisaRetiro(const SolicitudRetiro& s, const FichaRetiro& ficha, Connection& cn)
{
    // Either text is enough; the form is refused when both are blank.
    if (s.causa.trimmed().isEmpty() && s.destino.trimmed().isEmpty())
        return RechazoRetiro{{QStringLiteral("Faltan campos esenciales por llenar")}, QStringLiteral("txt_causa_ret")};
    // Each text travels with its column, its label and its control, so the refusal can point at
    // the box that is too long.
    if (auto largo = common::BuscaTextoLargo(
            QStringLiteral("matriculas"),
            {{QStringLiteral("obs_retiro"), s.causa, QStringLiteral("Causa del retiro"), QStringLiteral("txt_causa_ret")},
             {QStringLiteral("destino_retiro"), s.destino, QStringLiteral("Seguirá en"), QStringLiteral("txt_seg_ret")}},
            cn))
        return RechazoRetiro{largo->mensaje, largo->control};
    // A withdrawal on the very day of `piso` is accepted. An invalid `piso` skips the check.
    if (ficha.piso.isValid() && s.fecha < ficha.piso)
        return RechazoRetiro{
            {QStringLiteral("la fecha de retiro es invalida, ya que se registra antes a la fecha de ingreso del alumno")},
            QStringLiteral("dtp_fec_ret")};
    const QDate fin(s.anno, 12, 31);
    // 31 December of the year worked on is still accepted. A date from the year before also passes
    // if `piso` allows it, a case `RetiraAlumno` provides for.
    if (s.fecha > fin)
        return RechazoRetiro{{QStringLiteral("La fecha de retiro no puede ser posterior al ") +
                              fin.toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char('.')},
                             QStringLiteral("dtp_fec_ret")};
    return std::nullopt;
}

MessageRequest PreguntaRetiro(const AlumnoRetiro& a, const FichaRetiro& ficha)
{
    return {QStringLiteral("Nombre Alumno : ") + a.nombreCompleto() + QLatin1Char('\r') + lineaCursoRetiro(a, ficha) +
                QStringLiteral("\r\r                   ¿ Desea continuar ?"),
            QStringLiteral("Retirar alumno(a)"), Icon::Question, platform::Buttons::YesNo};
}

// The withdrawal date shown is the one the listing loaded, not a fresh read.
MessageRequest PreguntaAnulacion(const AlumnoRetiro& a, const FichaRetiro& ficha)
{
    return {QStringLiteral("Nombre Alumno : ") + a.nombreCompleto() + QLatin1Char('\r') + lineaCursoRetiro(a, ficha) +
                QStringLiteral("\rRetirado el día   : ") + a.fecRetiro.toString(QStringLiteral("dd-MM-yyyy")) +
                QStringLiteral("\r\r                   ¿ Desea continuar ?"),
            QStringLiteral("Anular Retiro de alumno(a)"), Icon::Question, platform::Buttons::YesNo};
}

// Does not repeat the checks of `RevisaRetiro`, so the caller must have passed them. On success
// the result may still carry messages to show.
ResultadoRetiro RetiraAlumno(const SolicitudRetiro& s, Connection& cn)
{
    const AlumnoRetiro& a = s.alumno;
    const data::CursoAlumno curso = cursoDe(a);
    // A date of the year before (the enrolment may be from then) still cuts this year's plan.
    const int agnoPlan = s.fecha.year() < s.anno ? s.anno : 0;
    return enTransaccion(QStringLiteral("No se pudo retirar al alumno: nada de su matrícula cambió.\n\n"), cn,
                         [&](std::vector<MessageRequest>& mensajes) {
        // The applicant's row before the enrolment, as every enrolment operation takes them.
        data::BloqueaPostulante(a.ciAlu, cn);
        // The enrolment, then the student's course rows of the year, which tell whether he is still
        // in the course the window showed.
        const data::MatriculaYFilas m = data::BloqueaMatriculaYFilasAlumno(a.ciAlu, a.fecMat, s.anno, cn);
        // Another user may have withdrawn him since the search. This test and the next come before
        // the first write.
        if (m.estado != QLatin1String("SI"))
            return FinRetiro::YaNoExiste;
        if (const auto cambio = cursoCambiado(a, curso, m.filas)) {
            mensajes = {{*cambio, {}, Icon::Information}};
            return FinRetiro::CursoCambiado;
        }
        // The loaded enrolment date is part of the key that finds the enrolment; the new date,
        // destination and cause are what is stored.
        data::RetiraMatricula(a.ciAlu, a.fecMat, s.anno, s.fecha, s.destino, s.causa, cn);
        data::RetiraDelCurso(a.ciAlu, curso, s.anno, cn);
        // Attendance is closed for the same course whose place was just ended, so both calls must
        // use `curso`.
        data::CierraAsistenciaCurso(a.ciAlu, s.anno, curso.codEns, curso.numGra, curso.letCur, a.fecMat, cn);
        data::MarcaMatriculado(a.ciAlu, false, cn);
        // Gives the place back with -1; `AnulaRetiro` takes it again with +1. Grade, teaching
        // type, shift and year must match in both for the count to balance.
        data::OcupaVacante(curso.codEns, curso.numGra, a.codJor, s.anno, -1, cn);
        // Cut to 100 characters. The fixed start uses 45, so with a ten-character RUN and the
        // second separator 44 remain for the name, and a longer one loses its end.
        data::RegistraOperacion(QStringLiteral("RET"),
                                (QStringLiteral("MATRICULAS-ALU_X_CUR-POSTULANTES-VAC_X_NIVEL@") + a.ciAlu +
                                 QLatin1Char('@') + a.nombreCompleto())
                                    .left(100)
                                    .trimmed(),
                                cn);
        data::BitacoraAlumno(a.ciAlu,
                             QStringLiteral("El alumno fue dado de baja, en el curso ") + QString::number(curso.numGra) +
                                 QStringLiteral("º ") + curso.letCur + QLatin1Char(' ') + SiglaEnsenanza(curso.codEns),
                             cn);
        // Runs inside the same transaction: if the recalculation throws, the enrolment, course and
        // vacancy changes are dropped with it, which makes the opening of the failure message
        // true.
        const finance::Avisos avisos = finance::RecalculaCuota_Alu_Retiro(a.ciAlu, s.fecha, cn, agnoPlan);
        mensajes = avisos.mensajes;
        return FinRetiro::Hecho;
    });
}

// `fechaMostrada` goes into the log text alone and does not help to find the enrolment.
ResultadoRetiro AnulaRetiro(const AlumnoRetiro& a, int anno, const QDate& fechaMostrada, Connection& cn)
{
    const data::CursoAlumno curso = cursoDe(a);
    return enTransaccion(QStringLiteral("No se pudo anular el retiro: nada de su matrícula cambió.\n\n"), cn,
                         [&](std::vector<MessageRequest>&) {
        data::BloqueaPostulante(a.ciAlu, cn);
        // The applicant is locked first, as in `RetiraAlumno`, so that the two operations wait for
        // each other instead of crossing their locks. A state other than "NO" means there is no
        // withdrawal left to annul, and a second annulment would count the vacancy twice.
        if (data::BloqueaEstadoMatricula(a.ciAlu, a.fecMat, anno, cn) != QLatin1String("NO"))
            return FinRetiro::YaNoExiste;
        data::ReincorporaMatricula(a.ciAlu, a.fecMat, anno, cn);
        // Puts him back in the course the listing showed, which is also the one used for the
        // vacancy and the log text.
        data::ReincorporaAlCurso(a.ciAlu, curso, anno, cn);
        data::MarcaMatriculado(a.ciAlu, true, cn);
        data::OcupaVacante(curso.codEns, curso.numGra, a.codJor, anno, +1, cn);
        data::BitacoraAlumno(a.ciAlu,
                             QStringLiteral("La baja realizada para el alumno el ") +
                                 fechaMostrada.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" desde el ") +
                                 QString::number(curso.numGra) + QStringLiteral("º ") + curso.letCur + QLatin1Char(' ') +
                                 SiglaEnsenanza(curso.codEns) + QStringLiteral(", fue anulada"),
                             cn);
        // `mensajes` is not used here, so a successful annulment returns without any.
        return FinRetiro::Hecho;
    });
}

}  // namespace kalmeo::students
