/*
 * Decides by chance when a desk runs the payment-date correction of a fee year, and leaves one row
 * in jornada_deuda_anual for each completed run. With sums, the locks, both sums, the correction
 * and that row share one transaction, so they are kept or lost together. The table must be
 * prepared before the first run.
 */
#include "jornada/deuda_anual_jornada.h"

#include "data/mensualidades.h"
#include "platform/retry.h"

#include <QDate>

namespace kalmeo::test {

using platform::Connection;

namespace {

// The year's amounts, each locked, in the book's order: details, receipts, movements.
QString montosDeudaAnualJornada(int agno, Connection& cn)
{
    // Gives count, amount due and amount paid, such as 3/450000/150000 for three fees of 150000
    // with one paid. COALESCE turns a year without rows into 0/0/0 instead of a null text. The row
    // locks last until the transaction ends, so call this inside one.
    const QString detalles =
        cn.query("SELECT CONCAT(COUNT(*), '/', COALESCE(SUM(monto_tot_cuota), 0), '/', COALESCE(SUM(monto_abono), 0)) "
                 "FROM (SELECT folio_dtll, monto_tot_cuota, monto_abono FROM fnza_detalle_mensualidad WHERE agno = ? "
                 "ORDER BY folio_dtll FOR UPDATE) d",
                 {agno})
            .at(0, 0)
            .toString();
    // A count and sum of the rows of the year's dates, locked by key.
    auto suma = [&](const char* tabla, const char* clave, const char* monto, const char* fecha) {
        // Table and column names cannot be bound as parameters, so they are put into the text, and
        // they come only from the literals below. The dates are bound.
        return cn.query(QStringLiteral("SELECT CONCAT(COUNT(*), '/', COALESCE(SUM(%3), 0)) FROM (SELECT %2, %3 FROM %1 "
                                       "WHERE %4 BETWEEN ? AND ? ORDER BY %2 FOR UPDATE) x")
                            .arg(QLatin1String(tabla), QLatin1String(clave), QLatin1String(monto), QLatin1String(fecha)),
                        {QDate(agno, 1, 1), QDate(agno, 12, 31)})
            .at(0, 0)
            .toString();
    };
    const QString boletas = suma("fnza_boletas", "folio_blta", "monto_blta", "fecha_blta");
    const QString movimientos = suma("fnza_movimientos_mensualidad", "folio_mvto", "monto_pago", "fech_venc_cptos");
    return detalles + QLatin1Char('|') + boletas + QLatin1Char('|') + movimientos;
}

}  // namespace

void PreparaDeudaAnualJornada(Connection& cn)
{
    cn.execute("CREATE TABLE IF NOT EXISTS jornada_deuda_anual (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
               "agno INT NOT NULL, antes VARCHAR(200) NOT NULL, despues VARCHAR(200) NOT NULL, "
               "cambiadas BIGINT NOT NULL) ENGINE=InnoDB");
    // Rows left by an earlier day would otherwise be checked along with this one's.
    cn.execute("DELETE FROM jornada_deuda_anual");
}

DeudaAnualJornada::DeudaAnualJornada(quint32 semilla) : azar_(semilla) {}

bool DeudaAnualJornada::toca()
{
    // Draws 0 to 3 out of 0 to 999 answer true, about one call in 250.
    return azar_.bounded(1000) < 4;
}

bool DeudaAnualJornada::corrige(int agno, bool conSumas, Connection& cn)
{
    if (!conSumas) {
        const data::FechasPagoCorregidas r = data::CorrigeFechasPagoAnualidad(agno, cn);
        // Written after the correction has returned, with no transaction opened here around the
        // two.
        cn.execute("INSERT INTO jornada_deuda_anual (agno, antes, despues, cambiadas) VALUES (?, '', '', ?)",
                   {agno, r.boletas + r.movimientos + r.detalles});
        return true;
    }
    // The block may run again after a failed attempt, so the transaction and both sums are made
    // afresh inside it and nothing is carried over.
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        const QString antes = montosDeudaAnualJornada(agno, cn);
        const data::FechasPagoCorregidas r = data::CorrigeFechasPagoAnualidad(agno, cn);
        // Built by the same function as antes, so the two texts match exactly when no count or sum
        // has moved.
        const QString despues = montosDeudaAnualJornada(agno, cn);
        cn.execute("INSERT INTO jornada_deuda_anual (agno, antes, despues, cambiadas) VALUES (?, ?, ?, ?)",
                   {agno, antes, despues, r.boletas + r.movimientos + r.detalles});
        tx.commit();
    });
    return true;
}

}  // namespace kalmeo::test
