/*
 * Changes the state of support tickets and records their answers, in two tables: `spte_respuestas`
 * gains a row per call, while `spte_respuesta` is updated in place where the ticket already has an
 * answer. A ticket is addressed by number and folio together, and staff access is tested in SQL
 * against the assignments of that folio. The lock taken on the ticket lasts only as long as the
 * caller's transaction, so the writes that depend on it belong there too.
 */
#include "data/soporte.h"

namespace kalmeo::data {

std::optional<TicketBloqueado> BloqueaTicketSoporte(qint64 ticket, const QString& folio, const QString& rutPersonal,
                                                    platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT st.estado_actual, "
                       "(? = ? OR EXISTS (SELECT 1 FROM spte_asignacion sa WHERE sa.folio_solicitud = st.folio_solicitud "
                       "AND sa.rut_personal_soporte = ?)) "
                       "FROM spte_ticket st WHERE st.numero_ticket = ? AND st.folio_solicitud = ? FOR UPDATE"),
        {rutPersonal, QStringLiteral(""), rutPersonal, ticket, folio});
    // A ticket that does not exist under this folio gives no value, whereas one that exists
    // without an assignment gives a value whose second member is false, so the caller can tell the
    // two apart.
    if (rs.recordCount() != 1)
        return std::nullopt;
    return TicketBloqueado{rs.at(0, 0).toString(), rs.at(0, 1).toInt() != 0};
}

qint64 ActualizaEstadoTicket(qint64 ticket, const QString& folio, const QString& estado, const QString& rutPersonal,
                             platform::Connection& cn)
{
    // The assignment is tested again within the update, so 0 rows can mean a wrong key or a person
    // not assigned.
    return cn.execute(QStringLiteral("UPDATE spte_ticket st SET st.estado_actual = ? "
                                     "WHERE st.numero_ticket = ? AND st.folio_solicitud = ? "
                                     "AND (? = ? OR EXISTS (SELECT 1 FROM spte_asignacion sa "
                                     "WHERE sa.folio_solicitud = st.folio_solicitud AND sa.rut_personal_soporte = ?))"),
                      {estado, ticket, folio, rutPersonal, QStringLiteral(""), rutPersonal});
}

void InsertaRespuestaTicket(qint64 ticket, const QString& detalle, platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO spte_respuestas (ticket, fecha_respuesta, hora_respuesta, detalle) "
                              "VALUES (?, CURDATE(), CURTIME(), ?)"),
               {ticket, detalle});
}

bool GuardaRespuestaTicket(qint64 ticket, const QString& estado, const QString& detalle,
                           const QString& estadoQueLaCrea, platform::Connection& cn)
{
    // The update is tried first, and an existing answer accepts any state; its `usuario_confirmo`
    // is left as it was.
    if (cn.execute(QStringLiteral("UPDATE spte_respuesta SET detalle = ?, fecha_respuesta = CURDATE(), "
                                  "hora_respuesta = CURTIME(), estado_respuesta = ? WHERE ticket = ?"),
                   {detalle, estado, ticket}) > 0)
        return true;
    // Only this one state may create an answer; with any other, nothing has been written and the
    // caller gets false.
    if (estado != estadoQueLaCrea)
        return false;
    cn.execute(QStringLiteral("INSERT INTO spte_respuesta (ticket, fecha_respuesta, hora_respuesta, detalle, "
                              "estado_respuesta, usuario_confirmo) VALUES (?, CURDATE(), CURTIME(), ?, ?, ?)"),
               {ticket, detalle, estado, QStringLiteral("NO")});
    return true;
}

}  // namespace kalmeo::data
