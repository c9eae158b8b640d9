/*
 * Stores the class-day calendar of a month for one course, a whole grade or a whole teaching type,
 * and keeps the month's saved attendance and lateness records in step with it. GrabaCalendario
 * turns the marks into a string of 1s and 0s and picks the one-course or the several-course path.
 * Both ask their questions first, then write through escribeCalendario inside a transaction, where
 * calendar, recounted records and audit row stand or fall together. The year written is the one in
 * the login state. The remaining functions supply the choices, default marks and stored calendar
 * that can be shown beforehand.
 */
#include "attendance/calendario_cursos.h"

#include "attendance/asistencia_calendario.h"
#include "attendance/registro_mes.h"
#include "attendance/registros.h"
#include "common/cursos.h"
#include "common/fechas.h"
#include "common/listas.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "data/asistencia.h"
#include "data/bitacoras.h"
#include "platform/retry.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace kalmeo::attendance {

using platform::Answer;
using platform::Icon;
using platform::MessageRequest;

namespace {

// MySQL's native code for a duplicate key. escribeCalendario lets an insert that fails with it
// pass and rethrows other errors.
constexpr int kDuplicado = 1062;

QString codigoEnsenanza(const QString& desEns, platform::Connection& cn)
{
    return BuscaCampo(desEns, QStringLiteral("cod_ens"), QStringLiteral("des_ens"),
                      QStringLiteral("codigos_ensenanza"), cn);
}

// Yields 0 when the login state holds no number. Queries, writes and audit texts of a run all take
// their year from here, so they agree with each other.
int annoActual()
{
    return common::loginState().AnnoActual.trimmed().toInt();
}

QString detalle(const QString& apertura, const QString& numGra, const QString& letCur, const QString& codEns)
{
    return (apertura + common::TextoCurso(numGra, letCur, codEns) + QStringLiteral(" para el año ") +
            QString::number(annoActual()))
        .trimmed();
}

struct CursoPlan {
    QString numGra;
    QString letCur;
    // Whether the course had a calendar when the plan was read; it later chooses between update
    // and insert.
    bool existe = false;
};

// What the calendar `dias` does to the course month's records: those whose marks it takes out,
// recounted, and the days that lose them.
struct Recuento {
    // Only the records that must be rewritten, already holding their new marks and counts.
    std::vector<data::RegistroGuardado> cambiados;
    QList<int> dias;
    int alumnos = 0;
};

Recuento recuenta(const std::vector<data::RegistroGuardado>& registros, const data::CursoCalendario& curso,
                  const QString& dias)
{
    const int diasDelMes = common::DiasDelMes(common::NumeroMes(curso.mes), curso.agno);
    Recuento r;
    QSet<QString> alumnos;
    // Taken by value because the copy is altered and then moved into the result; the caller's
    // records stay as they were read.
    for (data::RegistroGuardado g : registros) {
        // Lateness and attendance records use different marks, so the mark to count is chosen
        // record by record.
        const QChar marca = MarcaAusencia(g.atrasos ? ModoRegistro::Atrasos : ModoRegistro::Asistencia);
        const RegistroRecontado n = RecuentaRegistro(g.asis, dias, diasDelMes, marca);
        // A record is left out only if its marks and both stored counts already agree with the
        // calendar. One whose counts alone differ is still rewritten, though it adds no day to the
        // list.
        if (n.asis == g.asis && n.cuentas.ideal() == g.asiR && n.cuentas.presentes == g.asiT)
            continue;
        // Position d - 1 of the marks is day d. A day is listed once however many records lose it,
        // and the recounted marks must be at least as long as the stored ones.
        for (int d = 1; d <= g.asis.size() && d <= 31; ++d)
            if (g.asis.at(d - 1) != n.asis.at(d - 1) && !r.dias.contains(d))
                r.dias << d;
        g.asis = n.asis;
        g.asiR = n.cuentas.ideal();
        g.asiT = n.cuentas.presentes;
        // A student can have both an attendance and a lateness record in the month. The set counts
        // that student once: two changed records of one student give two entries in `cambiados`
        // and one in `alumnos`.
        alumnos.insert(g.ciAlu.trimmed().toUpper());
        r.cambiados.push_back(std::move(g));
    }
    // Days were gathered in the order the records revealed them; the question lists them in
    // ascending order.
    std::sort(r.dias.begin(), r.dias.end());
    r.alumnos = static_cast<int>(alumnos.size());
    return r;
}

QString listaDias(const QList<int>& dias)
{
    QStringList t;
    for (int d : dias)
        t << QString::number(d);
    // An empty list gives an empty text and a single day stands alone. From two on, the last is
    // joined with "y": 3, 10, 17 reads "3, 10 y 17".
    if (t.size() <= 1)
        return t.join(QString());
    const QString ultimo = t.takeLast();
    return t.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultimo;
}

// The one-course change asks, as the several-course run warns, before it takes marks out of
// records already saved.
MessageRequest preguntaRecuento(const data::CursoCalendario& curso, const QString& mes, const Recuento& r)
{
    MessageRequest m;
    m.text = QStringLiteral("El calendario de %1 %2 para el mes de %3 deja sin clases %4 %5, que ya tienen asistencia o "
                            "atrasos registrados de %6 alumno(s): esas marcas se quitarán y sus registros del mes se "
                            "recontarán sin esos días.\r\n¿Desea cambiar el calendario?")
                 .arg(curso.numGra, curso.letCur, mes, r.dias.size() == 1 ? QStringLiteral("el día") : QStringLiteral("los días"),
                      listaDias(r.dias))
                 .arg(r.alumnos);
    m.title = QStringLiteral("Calendario con registros");
    m.icon = Icon::Question;
    m.buttons = platform::Buttons::YesNo;
    return m;
}

// The calendar of one course written with its audit row, and the month's records recounted against
// it, as they stand under lock: one transaction.
void escribeCalendario(const data::CursoCalendario& curso, const QString& dias, bool existe, const QString& accion,
                       const QString& detalleAudit, const QString& rut, platform::Connection& cn)
{
    // Must run inside a transaction the caller has opened, and leaves the commit to the caller.
    // `existe` is what was known before that transaction began, so the insert can still meet a row
    // made since.
    if (existe) {
        data::ActualizaCalendario(curso, dias, cn);
    } else {
        try {
            // MySQL undoes only the failed statement on a duplicate key, so the open transaction
            // can go on after the catch.
            data::InsertaCalendario(curso, dias, cn);
        } catch (const platform::DbError& e) {
            // Another workstation made it meanwhile: its calendar stays, and the records follow it.
            if (e.nativeCode() != kDuplicado)
                throw;
        }
    }
    // The records follow the calendar that stands now (another workstation's, when it made the
    // row first); a course without one has none to follow.
    const platform::RecordSet vigente =
        cn.query(QStringLiteral("SELECT DIAS FROM CAL_X_CUR WHERE COD_ENS = ? AND NUM_GRA = ? AND LET_CUR = ? AND MES = ? "
                                "AND agno = ?"),
                 {curso.codEns, curso.numGra, curso.letCur, curso.mes, curso.agno});
    // Recounts against the DIAS just read back and not against the `dias` argument, since the two
    // differ when the insert gave way to another row. The records are read again under lock
    // because an earlier reading may be out of date by now.
    if (!vigente.isEmpty())
        data::ReescribeRegistrosMes(curso, recuenta(data::BloqueaRegistrosMes(curso, cn), curso, vigente.field(0).toString())
                                               .cambiados,
                                    cn);
    // Written within the same transaction, so a rollback takes the audit row away with the change
    // it describes.
    data::BitacoraAsistencia(rut, accion, detalleAudit, cn);
}

void unCurso(const PeticionCalendario& p, const QString& codEns, const QString& dias, platform::Connection& cn,
             const Interlocutor& pregunta)
{
    // Grade, letter and month are trimmed and the month is turned into its code here once, so that
    // the preview, the write and the audit text refer to the same course.
    const data::CursoCalendario curso{codEns, p.nivel.trimmed(), p.letra.trimmed(), CodigoMes(p.mes.trimmed()),
                                      annoActual()};
    QString rut;
    for (;;) {
        try {
            rut = RutUsuarioActual(cn);
            // A preview read without the lock, outside any transaction, so that no row is held
            // while the user thinks. Its figures serve the question only; escribeCalendario
            // recounts when it writes.
            const Recuento previo = recuenta(data::LeeRegistrosMes(curso, cn), curso, dias);
            // Asked only when some saved record would change. Any answer but Yes ends the
            // operation with nothing written.
            if (!previo.cambiados.empty() && pregunta(preguntaRecuento(curso, p.mes.trimmed(), previo)) != Answer::Yes)
                return;
            break;
        } catch (const platform::DbError& e) {
            if (pregunta(FallaGrabacion(e)) != Answer::Retry)
                return;
        }
    }
    const QString accion = p.calendarioExiste ? QStringLiteral("Modificación de feriados") : QStringLiteral("Ingreso de calendario");
    const QString audit = p.calendarioExiste ? detalle(QStringLiteral("Se ha modificado los dias inhabiles al curso "),
                                                       curso.numGra, curso.letCur, codEns)
                                             : detalle(QStringLiteral("Se ha generado el calendario al curso "),
                                                       curso.numGra, curso.letCur, codEns);
    for (;;) {
        try {
            // Each attempt opens its own Transaction and repeats the reading under lock, so
            // nothing computed by a failed attempt is carried into the next. Leaving without
            // commit rolls the attempt back.
            platform::retryTransaction(cn, [&] {
                platform::Transaction tx(cn);
                escribeCalendario(curso, dias, p.calendarioExiste, accion, audit, rut, cn);
                tx.commit();
            });
            return;
        } catch (const platform::DbError& e) {
            // Rolled back by now: neither the calendar nor its records changed.
            if (pregunta(FallaGrabacion(e)) != Answer::Retry)
                return;
        }
    }
}

std::vector<CursoPlan> leeCursos(Corrida corrida, const QString& codEns, const QString& grado, const QString& mes,
                                 platform::Connection& cn)
{
    // The month is matched in the join and not in the WHERE: there it would drop the courses that
    // have no calendar yet, which are the ones to create. The third column reads 1 when a calendar
    // was found and 0 otherwise.
    QString sql = QStringLiteral(
        "SELECT c.num_gra, c.let_cur, cal.COD_ENS IS NOT NULL FROM cursos c "
        "LEFT JOIN CAL_X_CUR cal ON cal.COD_ENS = c.cod_ens AND cal.NUM_GRA = c.num_gra AND cal.LET_CUR = c.let_cur "
        "AND cal.MES = ? AND cal.agno = c.agno "
        "WHERE c.agno = ? AND c.cod_ens = ?");
    // Month first, because its marker stands in the join, ahead of those for year and teaching
    // type. The grade's condition is added at the end, and so is its value.
    platform::Params valores{mes, annoActual(), codEns};
    if (corrida == Corrida::Grado) {
        sql += QStringLiteral(" AND c.num_gra = ?");
        valores << grado;
    }
    // This is also the order in which the user is asked and the calendars are written.
    sql += QStringLiteral(" ORDER BY c.num_gra, c.let_cur");
    const platform::RecordSet rs = cn.query(sql, valores);
    std::vector<CursoPlan> cursos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        cursos.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toInt() != 0});
    return cursos;
}

void variosCursos(const PeticionCalendario& p, Corrida corrida, const QString& codEns, const QString& dias,
                  platform::Connection& cn, const Interlocutor& pregunta)
{
    const QString mes = CodigoMes(p.mes.trimmed());
    std::vector<CursoPlan> cursos;
    // Only the reading is repeated on Retry; any other answer leaves before a question about a
    // course has been asked.
    for (;;) {
        try {
            cursos = leeCursos(corrida, codEns, p.nivel.trimmed(), mes, cn);
            break;
        } catch (const platform::DbError& e) {
            if (pregunta(FallaGrabacion(e)) != Answer::Retry)
                return;
        }
    }

    // Every question before anything is written, so no box waits while the transaction is open.
    std::vector<CursoPlan> plan;
    // A course without a calendar joins the plan unasked; one that has it needs Yes to both
    // questions. No skips that course, and any other answer ends the asking but keeps the plan so
    // far. With A new, B accepted twice, C cancelled and D new, A and B are written and D is not.
    for (const CursoPlan& c : cursos) {
        if (!c.existe) {
            plan.push_back(c);
            continue;
        }
        MessageRequest primera;
        primera.text = QStringLiteral("El calendario de ") + c.numGra + QLatin1Char(' ') + c.letCur +
                       QStringLiteral(" para el mes de ") + p.mes + QStringLiteral(" ya existe \r\n") +
                       QStringLiteral("¿Desea sobre escribirlo con esta nueva informacion?");
        primera.title = QStringLiteral("Calendario duplicado");
        primera.icon = Icon::Question;
        primera.buttons = platform::Buttons::YesNoCancel;
        const Answer a1 = pregunta(primera);
        if (a1 == Answer::No)
            continue;
        if (a1 != Answer::Yes)
            break;
        // A general warning: unlike the one-course path, this one does not work out beforehand
        // which days or students are affected.
        MessageRequest segunda;
        segunda.text = QStringLiteral(
            "Si cambia el calendario de un curso se recontará la asistencia de este curso en el mes: los días que "
            "dejen de tener clases perderán sus marcas");
        segunda.icon = Icon::Question;
        segunda.buttons = platform::Buttons::YesNoCancel;
        const Answer a2 = pregunta(segunda);
        if (a2 == Answer::No)
            continue;
        if (a2 != Answer::Yes)
            break;
        plan.push_back(c);
    }
    if (plan.empty())
        return;

    const QString rut = RutUsuarioActual(cn);
    // One transaction covers the whole plan, so a failure at the last course also undoes the
    // earlier ones, and Retry writes the plan again from its first course without repeating the
    // questions.
    for (;;) {
        try {
            platform::retryTransaction(cn, [&] {
                platform::Transaction tx(cn);
                for (const CursoPlan& c : plan) {
                    const data::CursoCalendario curso{codEns, c.numGra, c.letCur, mes, annoActual()};
                    if (c.existe)
                        escribeCalendario(curso, dias, true, QStringLiteral("Modificación de feriados"),
                                          detalle(QStringLiteral("Se han modificado los dias inhabiles al curso "),
                                                  c.numGra, c.letCur, codEns),
                                          rut, cn);
                    else
                        escribeCalendario(curso, dias, false, QStringLiteral("Creación de calendario"),
                                          detalle(QStringLiteral("Se ha definido el calendario al curso "), c.numGra,
                                                  c.letCur, codEns),
                                          rut, cn);
                }
                tx.commit();
            });
            return;
        } catch (const platform::DbError& e) {
            // The transaction has been rolled back by now: nothing of the run is stored.
            if (pregunta(FallaGrabacion(e)) != Answer::Retry)
                return;
        }
    }
}

}  // namespace

QStringList DescripcionesEnsenanza(platform::Connection& cn)
{
    return common::ValoresColumna(QStringLiteral("codigos_ensenanza"), QStringLiteral("des_ens"),
                                  QStringLiteral("ORDER BY ord_ens"), {}, cn);
}

QStringList NivelesDeEnsenanza(const QString& desEns, platform::Connection& cn)
{
    const QString maximo = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("num_gra_max"),
                                            QStringLiteral("des_ens = ?"), {desEns}, cn);
    QStringList niveles;
    bool ok = false;
    const double valor = maximo.trimmed().toDouble(&ok);
    // Text that is not a number counts as 0 grades, which leaves kTodos as the only choice. A
    // maximum of 8 gives "1" to "8" followed by kTodos; a fraction is rounded to the nearest whole
    // number.
    const int grados = ok ? static_cast<int>(std::nearbyint(valor)) : 0;
    for (int g = 1; g <= grados; ++g)
        niveles << QString::number(g);
    niveles << kTodos;
    return niveles;
}

QStringList LetrasDeNivel(const QString& desEns, const QString& nivel, const QString& anno, platform::Connection& cn)
{
    QStringList letras;
    // With every grade chosen no single letter can be meant, so the database is not asked and
    // kTodos is the only entry.
    if (nivel != kTodos) {
        const QString codEns = common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"),
                                                QStringLiteral("des_ens = ?"), {desEns}, cn);
        letras = common::ValoresColumna(QStringLiteral("cursos"), QStringLiteral("let_cur"),
                                        QStringLiteral("WHERE cod_ens = ? AND num_gra = ? AND agno = ?"),
                                        {codEns, nivel, anno.trimmed().toInt()}, cn);
    }
    letras << kTodos;
    return letras;
}

// The first value is the zero-based column of day 1 in a seven-column week, the second the number
// of days in the month.
DisposicionMes Disposicion(int mes, int anno)
{
    return {common::PrimerDiaSemana(mes, anno) - 1, common::DiasDelMes(mes, anno)};
}

std::vector<bool> MarcasPorDefecto(int mes, int anno)
{
    const DisposicionMes d = Disposicion(mes, anno);
    std::vector<bool> marcas;
    // Ticks the days that fall in the first five columns of the week. With an offset of 2, day 3
    // falls in column 4 and is ticked, days 4 and 5 fall in columns 5 and 6 and are not, and day 6
    // is back in column 0.
    for (int dia = 1; dia <= d.dias; ++dia)
        marcas.push_back((d.desplazamiento + dia - 1) % 7 < 5);
    return marcas;
}

CalendarioLeido LeeCalendario(const QString& desEns, const QString& nivel, const QString& letra,
                              const QString& nombreMes, int anno, platform::Connection& cn)
{
    CalendarioLeido leido;
    const QString codEns = codigoEnsenanza(desEns, cn);
    const ConsultaSql consulta = ConsultaAsistencia(2, QString::number(anno), codEns, nivel, letra, CodigoMes(nombreMes));
    // A missing part of the course or month comes back as `aviso`, with no marks at all.
    if (consulta.isEmpty()) {
        leido.aviso = consulta.falla;
        return leido;
    }
    // The defaults are laid down first and the stored days written over them, so a course without
    // a row returns the defaults with `existe` unset.
    leido.marcas = MarcasPorDefecto(common::NumeroMes(nombreMes), anno);
    const platform::RecordSet rs = cn.query(consulta.sql, consulta.valores);
    if (rs.isEmpty())
        return leido;
    const QString dias = rs.field(QStringLiteral("DIAS")).toString();
    // Stops at the shorter of the two. A stored text of 28 characters in a month of 31 days leaves
    // days 29 to 31 at their defaults, and characters past the end of the month are ignored.
    for (int j = 0; j < dias.size() && j < static_cast<int>(leido.marcas.size()); ++j)
        leido.marcas[static_cast<size_t>(j)] = EsDiaHabil(dias.at(j));
    leido.existe = true;
    return leido;
}

// Character d - 1 stands for day d, the same layout LeeCalendario reads back: ticked, clear,
// ticked gives "101".
QString CadenaDias(const std::vector<bool>& marcas)
{
    QString dias;
    for (bool m : marcas)
        dias += m ? QLatin1Char('1') : QLatin1Char('0');
    return dias;
}

// The saving loops go round again only on Retry; any other answer abandons the operation.
MessageRequest FallaGrabacion(const platform::DbError& error)
{
    MessageRequest r;
    r.text = QStringLiteral("Ocurrio un error: ") + QString::number(error.nativeCode()) +
             QStringLiteral("\r\nDescripcion :") + error.message();
    r.title = QStringLiteral("Falla de Grabacion");
    r.icon = Icon::Question;
    r.buttons = platform::Buttons::RetryCancel;
    return r;
}

// The grade is tested first and outranks the letter: every grade with letter "A" is still a run
// over the whole teaching type, while grade "3" with every letter is a run over that grade. Case
// does not matter.
Corrida CorridaDe(const QString& nivel, const QString& letra)
{
    if (nivel.toUpper() == QLatin1String("<TODOS>"))
        return Corrida::Ensenanza;
    if (letra.toUpper() == QLatin1String("<TODOS>"))
        return Corrida::Grado;
    return Corrida::UnCurso;
}

void GrabaCalendario(const PeticionCalendario& peticion, platform::Connection& cn, const Interlocutor& pregunta)
{
    QString codEns;
    for (;;) {
        try {
            // Resolved before anything else, since both paths need the code and the request
            // carries only the description.
            codEns = codigoEnsenanza(peticion.ensenanza, cn);
            break;
        } catch (const platform::DbError& e) {
            if (pregunta(FallaGrabacion(e)) != Answer::Retry)
                return;
        }
    }
    const QString dias = CadenaDias(peticion.marcas);
    // The one-course path relies on the request's calendarioExiste; the several-course path
    // ignores it and looks up each course itself. The same day string goes to every course of the
    // run.
    const Corrida corrida = CorridaDe(peticion.nivel, peticion.letra);
    if (corrida == Corrida::UnCurso)
        unCurso(peticion, codEns, dias, cn, pregunta);
    else
        variosCursos(peticion, corrida, codEns, dias, cn, pregunta);
}

}  // namespace kalmeo::attendance
