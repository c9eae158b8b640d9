/*
 * Carries an application from the applicant's age to the stored row, and keeps the calendar of
 * evaluation dates. The birth date gives the age, the age selects teaching types and grades
 * through conf_edad, and AbrePostulacion decides whether the window may go on. GuardaPostulacion
 * then replaces the application, marks the applicant and settles the repeater record in one
 * transaction. Refusals come back as messages and an empty optional means done; database errors
 * are thrown, except the duplicate date that DefineFechaEvaluacion turns into a message.
 */
#include "students/admissions/postulacion.h"

#include "common/lookups.h"
#include "data/admision.h"
#include "data/postulantes.h"
#include "platform/retry.h"
#include "platform/values.h"
#include "students/admissions/ficha.h"

namespace kalmeo::students {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

std::optional<QDate> FechaNacimiento(const QString& ciAlu, Connection& cn)
{
    const QVariant valor = cn.scalar(QStringLiteral("SELECT CAST(fec_nacalu AS CHAR) FROM postulantes WHERE ci_alu = ?"),
                                     {ciAlu});
    // A missing applicant and a null date both give no value, and AbrePostulacion refuses them
    // alike.
    if (valor.isNull())
        return std::nullopt;
    return platform::parseDate(valor.toString());
}

std::vector<ItemCodigo> TiposEnsenanzaParaEdad(int edad, Connection& cn)
{
    // EXISTS lists a type once however many of its grades admit the age; a join would repeat it
    // for each.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT c.des_ens, c.cod_ens FROM codigos_ensenanza c "
                       "WHERE EXISTS (SELECT 1 FROM conf_edad e WHERE e.cod_ens = c.cod_ens AND e.edad_minima <= ?) "
                       "ORDER BY c.ord_ens"),
        {edad});
    std::vector<ItemCodigo> items;
    for (qsizetype r = 0; r < rs.recordCount(); ++r)
        items.push_back({rs.at(r, 0).toString(), rs.at(r, 1).toString()});
    return items;
}

std::vector<ItemCodigo> GradosParaEdad(const QString& codEns, int edad, Connection& cn)
{
    // Only a minimum age is compared, so an applicant of 9 is also offered a grade whose minimum
    // is 6. The code is padded first, or "10" would not find the rows of "010".
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT num_gra FROM conf_edad WHERE cod_ens = ? AND edad_minima <= ? ORDER BY num_gra"),
                 {CodigoEnsenanza(codEns), edad});
    std::vector<ItemCodigo> items;
    for (qsizetype r = 0; r < rs.recordCount(); ++r)
        items.push_back({rs.at(r, 0).toString(), rs.at(r, 0).toString()});
    return items;
}

std::vector<ItemCodigo> ListaJornadas(Connection& cn)
{
    // The order is passed along with the table name, which ties this call to the helper placing
    // that text last in its query.
    return common::ItemsConCodigo(QStringLiteral("jornadas ORDER BY cod_jor"), QStringLiteral("des_jor"),
                                  QStringLiteral("cod_jor"), {}, cn);
}

// Restores leading zeros lost when a code has passed through a number: "10" becomes "010", while
// codes of three or more characters are only trimmed.
QString CodigoEnsenanza(const QString& codigo)
{
    const QString t = codigo.trimmed();
    return t.size() < 3 ? t.rightJustified(3, QLatin1Char('0')) : t;
}

AperturaPostulacion AbrePostulacion(const std::optional<QDate>& nacimiento, int anno, bool hayTiposEnsenanza)
{
    AperturaPostulacion a;
    if (!nacimiento || !nacimiento->isValid()) {
        a.rechazo = MessageRequest{QStringLiteral("El postulante no tiene fecha de nacimiento registrada. "
                                                  "Complete sus datos de alumno antes de postular."),
                                   QStringLiteral("ERROR DE VALIDACIÓN"), Icon::Information};
        return a;
    }
    // The age is set before the refusals, so the caller has it even when the application cannot go
    // on. Under 3 is tested first: an age of 2 gets the age message whether or not a teaching type
    // admits it.
    a.edad = EdadAdmision(*nacimiento, anno);
    if (a.edad < 3) {
        a.rechazo = MessageRequest{QStringLiteral("Edad (%1 años al %2) no valida para postulaciones.").arg(a.edad).arg(anno),
                                   QStringLiteral("ERROR DE VALIDACIÓN"), Icon::Information};
    } else if (!hayTiposEnsenanza) {
        a.rechazo = MessageRequest{
            QStringLiteral("Ningún tipo de enseñanza admite la edad (%1 años al %2).").arg(a.edad).arg(anno),
            QStringLiteral("ERROR DE VALIDACIÓN"), Icon::Information};
    }
    return a;
}

DatosPostulante LeeDatosPostulante(const QString& ciAlu, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT cod_ens, num_gra FROM postulantes WHERE ci_alu = ?"), {ciAlu});
    if (rs.isEmpty())
        return {};
    return {rs.at(0, 0).toString(), rs.at(0, 1).toString()};
}

bool EsRepitente(const QString& ciAlu, int anno, Connection& cn)
{
    return common::ExisteRegistro(QStringLiteral("repitentes"), QStringLiteral("ci_alu = ? AND anno_rep = ?"),
                                  {ciAlu, anno}, cn);
}

namespace {

// Reads by position: date and hour, year, places. Both queries below must keep that order and the
// fixed date format. A date that cannot be parsed leaves fechaHora invalid but keeps the entry.
std::vector<FechaEvaluacion> leeFechas(const platform::RecordSet& rs)
{
    std::vector<FechaEvaluacion> fechas;
    for (qsizetype r = 0; r < rs.recordCount(); ++r) {
        FechaEvaluacion f;
        if (const auto fh = platform::parseDateTime(rs.at(r, 0).toString()))
            f.fechaHora = *fh;
        f.anno = rs.at(r, 1).toInt();
        f.cupos = rs.at(r, 2).toInt();
        fechas.push_back(f);
    }
    return fechas;
}

}  // namespace

std::vector<FechaEvaluacion> FechasDelAnno(int anno, Connection& cn)
{
    return leeFechas(cn.query(QStringLiteral("SELECT DATE_FORMAT(eval_fechora, '%Y-%m-%d %H:%i:%s'), agno_postulacion, "
                                             "cupos FROM fechasevaluacion WHERE agno_postulacion = ? "
                                             "ORDER BY eval_fechora"),
                              {anno}));
}

std::vector<FechaEvaluacion> TodasLasFechas(Connection& cn)
{
    // Newest first, across years, whereas the list of one year runs from the earliest date.
    return leeFechas(cn.query(QStringLiteral("SELECT DATE_FORMAT(eval_fechora, '%Y-%m-%d %H:%i:%s'), agno_postulacion, "
                                             "cupos FROM fechasevaluacion "
                                             "ORDER BY agno_postulacion DESC, eval_fechora DESC")));
}

std::optional<MessageRequest> GuardaPostulacion(const SolicitudPostulacion& s, Connection& cn)
{
    // The request brings the shift by its description, while the application stores its code.
    const QString codJor = common::TraeValorCampo(QStringLiteral("jornadas"), QStringLiteral("cod_jor"),
                                                  QStringLiteral("des_jor = ?"), {s.desJornada}, cn);
    const QString codEns = CodigoEnsenanza(s.codEns);
    bool gradoNumero = false;
    // The flag is tested instead of the value, so grade "0" is accepted and "1A" or an empty text
    // is refused.
    const int numGra = s.numGra.trimmed().toInt(&gradoNumero);
    if (!gradoNumero || codEns.isEmpty() || !s.fechaPrueba.isValid() || !s.horaPrueba.isValid())
        return MessageRequest{QStringLiteral("Faltan datos de la postulación: tipo de enseñanza, grado y fecha de prueba."),
                              QStringLiteral("ERROR DE VALIDACIÓN"), Icon::Information};

    data::FilaPostulacion fila;
    fila.ciAlu = s.ciAlu;
    // Built as UTC, the hour chosen is kept as it is, with no daylight-saving shift;
    // DefineFechaEvaluacion builds its dates the same way, so the two can be compared.
    fila.horaEvaluacion = QDateTime(s.fechaPrueba, s.horaPrueba, Qt::UTC);
    fila.anno = s.anno;
    fila.codJor = codJor;
    fila.fechaPostulacion = s.fechaPostulacion.isValid() ? s.fechaPostulacion : QDate::currentDate();

    // The row is ready before the block, so a repeated attempt writes the same values, including
    // an application date taken from today.
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        data::ReemplazaPostulacion(fila, cn);
        data::MarcaPostulado(s.ciAlu, codEns, numGra, cn);
        // Both branches write: saving again without the repeater mark removes the one left for
        // that year by an earlier save.
        if (s.repitente)
            data::GuardaRepitente(s.ciAlu, codEns, s.numGra.trimmed(), s.anno, cn);
        else
            data::BorraRepitente(s.ciAlu, s.anno, cn);
        tx.commit();
    });
    return std::nullopt;
}

std::optional<MessageRequest> DefineFechaEvaluacion(const QDate& fecha, const QTime& hora, int anno, int cupos,
                                                    Connection& cn)
{
    try {
        // Minutes are dropped, so 10:15 and 10:45 of one day are both sent as 10:00. The insert
        // itself detects a repeated date, which leaves no gap between a check and the write for
        // another user to slip into.
        data::InsertaFechaEvaluacion(QDateTime(fecha, QTime(hora.hour(), 0), Qt::UTC), anno, cupos, cn);
    } catch (const platform::DbError& e) {
        // Only the duplicate key becomes a message; other database errors go on to the caller.
        if (!e.isDuplicateKey())
            throw;
        return MessageRequest{QStringLiteral("La Fecha programada ya existe para el año asignado"),
                              QStringLiteral("Monitor de Fechas")};
    }
    return std::nullopt;
}

std::optional<MessageRequest> EliminaFechaEvaluacion(const QDateTime& fechaHora, int anno, Connection& cn)
{
    // The delete goes first and the lookup runs only when it removed nothing. Applications on that
    // date then explain the refusal; with none, the date was already gone and the result counts as
    // done.
    if (data::BorraFechaEvaluacionLibre(fechaHora, anno, cn) == 0
        && common::ExisteRegistro(QStringLiteral("postulaciones"),
                                  QStringLiteral("vii_hor_eval = ? AND anno_pos_alu = ?"), {fechaHora, anno}, cn))
        return MessageRequest{
            QStringLiteral("No se puede borra dicha fecha ya que existen alumnos con esa fecha de evaluación"),
            QStringLiteral("Eliminacion de Fechas")};
    return std::nullopt;
}

}  // namespace kalmeo::students
