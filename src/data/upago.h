#pragma once
// The payment gateway's captured fee payments: the capture's per-connection work table
// `temp_upago_recaudado`, the campus store `fnza_upago_recaudado`, the queue of rows bound for the
// network's payments table (`fnza_upago_por_enviar` here, `pagos_bci` of the payments database on
// the shared server). Every write of these is here; callers hold the transactions.

#include "data/academias.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::data {

// A payment line as the gateway gives it: the same fields as the academies' lines.
using PagoUpago = PagoUpagoAcademia;

// This connection's work table, made when missing (before any transaction: a temporary table is
// no part of one) and emptied.
void PreparaTemporalUpagoRecaudado(platform::Connection& cn);
// The lines into the work table, each under its sheet row (`fila`), a few thousand to a statement.
void InsertaTemporalUpagoRecaudado(const std::vector<PagoUpago>& pagos, const std::vector<int>& filas,
                                   platform::Connection& cn);
// The work table's lines of those sheet rows copied into the store. Rows copied.
qint64 CopiaPagosUpago(const std::vector<int>& filas, platform::Connection& cn);

// A row of the network's payments table, as the capture makes it.
struct PagoBciUpago {
    QString rutCli, cabBol, numCup;
    qint64 convenio = 0;
    QDate fechRec, fechVen;
    qint64 monto = 0;
    QString colegio = QStringLiteral("0");
};
// Into the queue, on the capture's transaction.
void EncolaPagosBciUpago(const std::vector<PagoBciUpago>& pagos, platform::Connection& cn);
// A row of the queue, with the try to send it it belongs to (its first row's id; none: never
// tried) and how many rows with all of that first row's values the network's table held before it.
struct PagoBciEncolado {
    qint64 id = 0;
    PagoBciUpago pago;
    std::optional<qint64> intento;
    qint64 enRedAntes = 0;
};
// The queue's rows, locked until the caller's transaction ends, in the order queued.
std::vector<PagoBciEncolado> BloqueaPagosBciPorEnviar(platform::Connection& cn);
// The first row never tried, locked with the rows before it (none: every row was tried).
std::optional<PagoBciEncolado> BloqueaPrimerPagoBciSinIntento(platform::Connection& cn);
// Every row never tried marked as the try of row `primera`, with its count.
void MarcaIntentoPagosBci(qint64 primera, qint64 enRedAntes, platform::Connection& cn);
qint64 CuentaPagosBciPorEnviar(platform::Connection& cn);
// The rows sent, by their ids. Rows deleted.
qint64 BorraPagosBciEnviados(const std::vector<qint64>& ids, platform::Connection& cn);
// The rows on the payments database's connection.
void InsertaPagosBci(const std::vector<PagoBciUpago>& pagos, platform::Connection& pagosRed);
// How many rows with all of the row's values the network's table holds.
qint64 CuentaPagoBciEnRed(const PagoBciUpago& pago, platform::Connection& pagosRed);

}  // namespace kalmeo::data
