#include "students/admissions/resultados.h"

#include "data/bitacoras.h"
#include "data/postulantes.h"
#include "platform/values.h"

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

std::optional<ResultadoPostulante> LeeResultadoPostulante(const QString& run, Connection& cn)
{
    data::FechaPostulacionDeHoy(run, cn);
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT q.ci_alu, CONCAT(p.num_gra, '° ', c.des_ens), CAST(q.fec_pos AS CHAR), "
                       "DATE_FORMAT(q.vii_hor_eval, '%d-%m-%Y'), DATE_FORMAT(q.vii_hor_eval, '%H:%i:%s'), "
                       "q.viii_res_eval, q.viii_sit_fin_alu FROM postulaciones q "
                       "LEFT JOIN postulantes p ON p.ci_alu = q.ci_alu "
                       "LEFT JOIN codigos_ensenanza c ON c.cod_ens = p.cod_ens "
                       "WHERE q.ci_alu = ? ORDER BY q.fec_pos DESC LIMIT 1"),
        {run});
    if (rs.isEmpty())
        return std::nullopt;
    ResultadoPostulante r;
    r.ciAlu = rs.at(0, 0).toString();
    r.curso = rs.at(0, 1).toString();
    r.fechaPostulacion = rs.at(0, 2).toString();
    r.fechaEvaluacion = rs.at(0, 3).toString();
    r.horaEvaluacion = rs.at(0, 4).toString();
    if (!rs.at(0, 5).isNull())
        r.resultado = rs.at(0, 5).toInt();
    r.situacion = rs.at(0, 6).toString();
    return r;
}

RevisionResultado RevisaResultado(const QString& textoNota, const QString& situacion, const EscalaResultado& e)
{
    RevisionResultado r;
    if (situacion.isEmpty()) {
        r.rechazo = MessageRequest{QStringLiteral("Debe seleccionar Estado final alumno"), {}, Icon::Information};
        return r;
    }
    QString digitos = textoNota;
    digitos.remove(QLatin1Char(' '));
    if (digitos.isEmpty()) {
        r.rechazo = MessageRequest{QStringLiteral("Ingrese Calificación")};
        return r;
    }
    r.nota = digitos.toInt();
    if (r.nota > e.maximo) {
        r.rechazo = MessageRequest{QStringLiteral("Error en nota de evaluación, valor máximo permitido %1").arg(e.maximo)};
        return r;
    }
    if (situacion == QLatin1String("A") && r.nota < e.aprobacion)
        r.pregunta = MessageRequest{QStringLiteral("Advertencia, la nota de evaluación es inferior a %1\r\r  ¿Desea Aceptar alumno?")
                                        .arg(e.aprobacion),
                                    {}, Icon::Question, platform::Buttons::YesNo};
    else if (situacion == QLatin1String("R") && r.nota >= e.aprobacion)
        r.pregunta = MessageRequest{QStringLiteral("Advertencia, la nota de evaluación es superior a %1\r\r  ¿Desea Reprobar alumno?")
                                        .arg(e.aprobacion),
                                    {}, Icon::Question, platform::Buttons::YesNo};
    return r;
}

bool GuardaResultadoPostulante(const QString& ciAlu, const QString& fechaPostulacion, int nota, const QString& situacion,
                               const QString& nombre, Connection& cn)
{
    const auto fecha = platform::parseDate(fechaPostulacion);
    if (!fecha)
        return false;
    platform::Transaction tx(cn);
    if (data::GuardaResultado(ciAlu, *fecha, nota, situacion, cn) == 0)
        return false;
    data::RegistraOperacion(QStringLiteral("RES_POS"),
                            (QStringLiteral("POSTULACIONES@") + ciAlu + QLatin1Char('@') + nombre).left(100).trimmed(), cn);
    tx.commit();
    return true;
}

}  // namespace kalmeo::students
