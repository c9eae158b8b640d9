#pragma once
// The states of received cheques: the collection state `estado_chq` and the follow-up state
// `cod_estado` of `fnza_cheques_recibidos`, the log of their changes `fnza_chq_log`, the protest
// marks of movements and links, and the rows bound for the network's list of guardians with
// protested cheques (`fnza_protestados_por_enviar` here, `apoderados_cheques_protestados` on the
// shared database). Every write of these is here; callers hold the transaction.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::data {

// One log row, stamped with the server's clock and the login state's user and workstation.
void InsertaLogCheque(qint64 folioChq, const QString& anterior, const QString& actual, const QString& proceso,
                      platform::Connection& cn);

// The opening pass from portfolio to cleared: a log row for every cheque in `cart` dated before
// today, then the cheques themselves; both statements over the same rows, which the caller has
// locked. Answers the cheques moved.
qint64 LogChequesVencidos(const QString& proceso, platform::Connection& cn);

// Follow-up state 1 to 3 for the cheques more than sixty days past their date on `hoy` (the
// server's date when absent).
qint64 VenceChequesSesentaDias(const std::optional<QDate>& hoy, platform::Connection& cn);

// The collection state, only while it is still `anterior`; the rows matched.
qint64 CambiaEstadoChq(qint64 folioChq, const QString& anterior, const QString& nuevo, platform::Connection& cn);

// The follow-up state with its return reason (null when absent), sold to no company: the company and
// the sale's date are cleared. A sale is data::VendeChequesAFactoring.
qint64 CambiaSeguimientoChq(qint64 folioChq, int codEstado, std::optional<int> codDevuelto, platform::Connection& cn);

// A protest's or rescue's mark on the cheque's link to a movement (`estado`: `prto` or `resc`),
// with what the link itself took back of the movement's payment (the list's protest; a change of
// state takes it back by a credit-note line and leaves 0).
qint64 MarcaVinculoDevuelto(qint64 folioChq, qint64 folioMvto, const QString& estado, common::Pesos devuelto,
                            platform::Connection& cn);
// The movement protested whole (`estado_pago` `prto`), when what its cheques' links took back
// themselves reaches what it paid; the rows matched.
qint64 MarcaMovimientoProtestado(qint64 folioMvto, platform::Connection& cn);

// A row of the shared list of guardians with protested cheques.
struct FilaProtestado {
    qint64 folioChq = 0;
    QString ciApo, apoderado, ciTit, titular, colegio;
};
void EncolaProtestado(const FilaProtestado& fila, platform::Connection& cn);
// A queued row sent (deleted), or a failed try noted on it.
qint64 BorraProtestadoEnviado(qint64 id, platform::Connection& cn);
qint64 AnotaFallaEnvioProtestado(qint64 id, const QString& error, platform::Connection& cn);
// The row on the shared database's connection.
void InsertaProtestadoComunes(const FilaProtestado& fila, platform::Connection& central);

// The follow-up export's work table, this connection's own (TEMPORARY): dropped by every export,
// made again by "Vencimiento" with the cheques dated from 59 days before `inicial` to 61 days
// before `final_`.
void BorraTempChe(platform::Connection& cn);
void ArmaTempChe(const QDate& inicial, const QDate& final_, platform::Connection& cn);

}  // namespace kalmeo::data
