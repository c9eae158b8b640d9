/*
 * Turns an applicant's newest row of `postulaciones` into what the process window shows: a
 * sentence on its state and the steps that are open. LeePostulacion does the reading, while
 * FraseEstado and PasosProceso work on its result without touching the database, so today's date
 * and the working year come in as arguments. The windows share one context object, which holds the
 * RUN handed over and the mark that the process window is open. The campus code picks the result
 * scale and the enrolment window.
 */
#include "students/admissions/proceso.h"

#include "common/lookups.h"
#include "data/admision.h"
#include "menu/campus_dispatch.h"
#include "platform/values.h"

#include <cstdlib>

namespace kalmeo::students {

using platform::Connection;

ContextoProceso& contextoProceso()
{
    // One object lives for the whole run of the program and callers get a reference to it, so what
    // one window writes the next one reads. Nothing here resets it.
    static ContextoProceso contexto;
    return contexto;
}

bool abiertoDesdeProceso()
{
    const ContextoProceso& c = contextoProceso();
    // Both parts are needed: a RUN left over from an earlier hand-off does not count once
    // `proceso` is back at 0.
    return !c.run_actual.isEmpty() && c.proceso != 0;
}

std::optional<Postulacion> LeePostulacion(const QString& run, Connection& cn)
{
    // Both dates are asked for as text, so a stored "0000-00-00" application date reaches
    // `fechaPostulacion` as it is.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT ci_alu, DATE_FORMAT(vii_hor_eval, '%Y-%m-%d %H:%i:%s'), anno_pos_alu, cod_jor, "
                       "CAST(fec_pos AS CHAR), viii_res_eval, viii_sit_fin_alu "
                       "FROM postulaciones WHERE ci_alu = ? ORDER BY fec_pos DESC LIMIT 1"),
        {run});
    if (rs.isEmpty())
        return std::nullopt;
    Postulacion p;
    p.ciAlu = rs.at(0, 0).toString();
    // A null column leaves its optional empty, which keeps "no result yet" apart from a result of
    // 0.
    if (!rs.at(0, 1).isNull())
        p.horaEvaluacion = platform::parseDateTime(rs.at(0, 1).toString());
    if (!rs.at(0, 2).isNull())
        p.anno = rs.at(0, 2).toInt();
    p.codJor = rs.at(0, 3).toString();
    p.fechaPostulacion = rs.at(0, 4).toString();
    if (!rs.at(0, 5).isNull())
        p.resultado = rs.at(0, 5).toInt();
    p.situacion = rs.at(0, 6).toString();
    return p;
}

QString FraseEstado(const std::optional<Postulacion>& p, int annoActual, const QDate& hoy)
{
    if (!p)
        return QStringLiteral("El Alumno nunca ha postulado anteriormente");
    const QString anno = p->anno ? QString::number(*p->anno) : QString();
    // Only a later year counts as applying now: with working year 2024, an application for 2025
    // "esta postulando" and one for 2024 "postuló". A row without a year takes the past wording
    // too.
    QString frase = p->anno && *p->anno > annoActual ? QStringLiteral("El alumno esta postulando para el ") + anno
                                                      : QStringLiteral("El alumno postuló para el ") + anno;
    if (p->situacion == QLatin1String("A"))
        frase += QStringLiteral(" y fue ACEPTADO");
    else if (p->situacion == QLatin1String("R"))
        frase += QStringLiteral(" y fue RECHAZADO");
    else if (p->situacion == QLatin1String("P"))
        frase += QStringLiteral(" y esta PENDIENTE");
    else if (p->situacion == QLatin1String("F"))
        frase += QStringLiteral(" y faltó a la Prueba");
    else
        frase += QStringLiteral(" y su resultado es Incierto");
    if (p->horaEvaluacion) {
        // The wording carries the direction, so the sign is dropped: a test on the 10th seen on
        // the 13th gives -3 and reads as 3 days ago. A test today takes the future wording with 0.
        const QDate prueba = p->horaEvaluacion->date();
        // The number keeps the blank of its sign's place, as the sentence has always shown it.
        const QString dias = QLatin1Char(' ') + QString::number(std::abs(hoy.daysTo(prueba)));
        if (hoy > prueba)
            frase += QStringLiteral(". Dió la prueba hace ") + dias + QStringLiteral(" días.");
        else
            frase += QStringLiteral(". Dará la prueba en ") + dias + QStringLiteral(" días más");
    }
    return frase;
}

QString verEstado(const QString& run, int annoActual, const QDate& hoy, Connection& cn)
{
    const QString rut = run.trimmed();
    if (rut.isEmpty())
        return {};
    return FraseEstado(LeePostulacion(rut, cn), annoActual, hoy);
}

bool ResultadoMatriculable(std::optional<int> resultado)
{
    return resultado && *resultado >= 10 && *resultado <= 70;
}

Pasos PasosProceso(const QString& ciAlu, const std::optional<Postulacion>& p)
{
    Pasos pasos;
    // Without an applicant no step opens, even if an application is passed.
    if (ciAlu.isEmpty())
        return pasos;
    pasos.postulacion = true;
    if (p) {
        if (p->horaEvaluacion) {
            pasos.fechaPrueba = p->horaEvaluacion->toString(QStringLiteral("dd-MM-yyyy"));
            pasos.horaPrueba = p->horaEvaluacion->toString(QStringLiteral("HH:mm"));
        }
        // A stored date that does not parse leaves the box empty, and that alone keeps `nota` and
        // `matricular` shut below.
        if (const auto fecha = platform::parseDate(p->fechaPostulacion))
            pasos.fechaPostulacion = fecha->toString(QStringLiteral("dd-MM-yyyy"));
    }
    // The steps build on one another: the mark needs test date, hour and application date, and
    // enrolment needs the mark step plus a result in range.
    pasos.nota = !pasos.fechaPrueba.isEmpty() && !pasos.horaPrueba.isEmpty() && !pasos.fechaPostulacion.isEmpty();
    pasos.matricular = pasos.nota && ResultadoMatriculable(p->resultado);
    return pasos;
}

EscalaResultado escalaResultado(const QString& codigoCampus)
{
    // Campuses whose results are percentages.
    static const QStringList porcentuales = {QStringLiteral("QRA001"), QStringLiteral("QRK001")};
    // The values follow the field order of EscalaResultado: three digits, the sign, maximum 100,
    // pass at 60, and the rule of 70.
    if (porcentuales.contains(codigoCampus))
        return {3, QStringLiteral("%"), 100, 60, true};
    return {};
}

QString CodigoCampus(Connection& cn)
{
    return common::TraeValorCampo(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"),
                                  {QStringLiteral("CODVQ")}, cn);
}

QString ventanaMatricula(const QString& codigoCampus)
{
    return menu::chooseCampusWindow(QStringLiteral("proc_17"), codigoCampus).window;
}

std::optional<platform::MessageRequest> AnulaRenuncia(const QString& run, Connection& cn)
{
    // Counting distinct RUNs under an equality filter gives 0 or 1, however many withdrawals the
    // applicant has.
    const int renunciados = cn.scalar(QStringLiteral("SELECT COUNT(DISTINCT ci_alumno) FROM form_renuncias "
                                                     "WHERE ci_alumno = ?"),
                                      {run})
                                .toInt();
    // The length is taken before trimming: nine characters are refused with the message, while ten
    // blanks pass here and end silently at the next test.
    if (run.size() < 10)
        return platform::MessageRequest{QStringLiteral("Rut Mal Ingresado")};
    if (run.trimmed().isEmpty() || renunciados != 1)
        return std::nullopt;
    data::BorraRenuncias(run, cn);
    return platform::MessageRequest{QStringLiteral("Postulante Activado Satisfactoriamente") +
                                    QString::number(renunciados)};
}

}  // namespace kalmeo::students
