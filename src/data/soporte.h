#pragma once
// A support ticket's state, its history (`spte_respuestas`) and its answer (`spte_respuesta`), as
// the support consoles change them on the ticket's own campus. Every write of these tables is here;
// each runs inside the caller's transaction, on the campus's connection.

#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::data {

// The ticket of that number and request folio, locked, as stored now: its state and whether the
// request is assigned to the staff member of that RUT (true when no RUT is given). nullopt unless
// exactly one ticket has that number and folio.
struct TicketBloqueado {
    QString estado;
    bool asignado = true;
};
std::optional<TicketBloqueado> BloqueaTicketSoporte(qint64 ticket, const QString& folio, const QString& rutPersonal,
                                                    platform::Connection& cn);

// Sets the state of the ticket of that number and folio (when a RUT is given, only while its
// request is assigned to that staff member); the tickets matched.
qint64 ActualizaEstadoTicket(qint64 ticket, const QString& folio, const QString& estado, const QString& rutPersonal,
                             platform::Connection& cn);

// One history row: the ticket, the server's date and time and the detail.
void InsertaRespuestaTicket(qint64 ticket, const QString& detalle, platform::Connection& cn);

// The ticket's answer takes the detail, the state and the server's date and time; a ticket without
// one gets it only when the state is `estadoQueLaCrea` ("Cerrado"), with "NO" in `usuario_confirmo`.
// Whether the ticket has an answer afterwards.
bool GuardaRespuestaTicket(qint64 ticket, const QString& estado, const QString& detalle,
                           const QString& estadoQueLaCrea, platform::Connection& cn);

}  // namespace kalmeo::data
