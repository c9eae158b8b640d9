/*
 * Stores two flows of payments. Collected payments are loaded into a temporary table, numbered by
 * fila, and the chosen numbers are then copied to fnza_upago_recaudado; the table has to be
 * prepared on the same connection before a load. Payments meant for pagos_bci wait in the queue
 * fnza_upago_por_enviar, where they can be locked, marked with an attempt, counted and deleted.
 * Queue and destination take separate connection parameters and nothing here begins or commits a
 * transaction, so the caller decides what succeeds or fails together.
 */
#include "data/upago.h"

#include "platform/marcas_sql.h"
#include "platform/por_tandas.h"

#include <functional>

namespace kalmeo::data {

namespace {

const char* const kColumnasUpago =
    "concepto, cuenta, cliente, rut, deuda, monto, monto_adeudado, vencimiento, estado, fecha_pago, deuda_id, id, "
    "cliente_id, email, consumo_id, cobrado, pasarela_pago, pago_cliente";
// The order is relied on by position: valoresPagoBci fills it, bloqueaEncolados reads it by index
// and CuentaPagoBciEnRed compares with it. A column added or moved here must change in those
// places too.
const char* const kColumnasPagoBci =
    "rut_cli, cab_bol, num_cup, convenio, fech_rec, fech_ven, monto, monto_tot, tipo_pago, origen, colegio";
// With this size 2500 values take three statements, of 1000, 1000 and 500. A failure in the third
// does not undo the first two unless the caller has a transaction open.
constexpr size_t kUpagoPorSentencia = 1000;

QVariant fechaUpagoONula(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// `sentencia` run over the values a slice at a time (a statement binds a few thousand at most).
template <typename T>
qint64 porTandasUpago(const std::vector<T>& valores, const std::function<qint64(const platform::Params&)>& sentencia)
{
    return platform::porTandas(valores, kUpagoPorSentencia, [&](std::span<const T> parte) {
        platform::Params tanda;
        for (const T& v : parte)
            tanda << v;
        return sentencia(tanda);
    });
}

platform::Params valoresPagoBci(const PagoBciUpago& p)
{
    // One amount fills both monto and monto_tot.
    return {p.rutCli, p.cabBol, p.numCup, p.convenio, fechaUpagoONula(p.fechRec), fechaUpagoONula(p.fechVen),
            p.monto, p.monto, QStringLiteral("E"), QStringLiteral("UPAGO"), p.colegio};
}

// The queue and the network's table take the same row.
void insertaPagosBciEn(const QString& tabla, const std::vector<PagoBciUpago>& pagos, platform::Connection& cn)
{
    if (pagos.empty())
        return;
    std::vector<platform::Params> filas;
    filas.reserve(pagos.size());
    for (const PagoBciUpago& p : pagos)
        filas.push_back(valoresPagoBci(p));
    // A table name cannot be a bound value, so it goes into the text; the callers pass names fixed
    // in the code.
    cn.insertRows(QStringLiteral("INSERT INTO %1 (%2)").arg(tabla, QLatin1String(kColumnasPagoBci)), filas);
}

}  // namespace

void PreparaTemporalUpagoRecaudado(platform::Connection& cn)
{
    // Only the first call on a connection creates the table; later ones find it and empty it. LIKE
    // copies the structure, not the rows.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS temp_upago_recaudado LIKE fnza_upago_recaudado"));
    cn.execute(QStringLiteral("DELETE FROM temp_upago_recaudado"));
}

// The two lists run in parallel: filas[i] is the number of pagos[i]. If filas is shorter, at()
// throws before any row is sent.
void InsertaTemporalUpagoRecaudado(const std::vector<PagoUpago>& pagos, const std::vector<int>& filas,
                                   platform::Connection& cn)
{
    std::vector<platform::Params> valores;
    valores.reserve(pagos.size());
    for (size_t i = 0; i < pagos.size(); ++i) {
        const PagoUpago& p = pagos[i];
        // An absent cobrado is bound as NULL, which keeps it apart from a collected amount of 0.
        valores.push_back({filas.at(i), p.concepto, p.concepto, p.cliente, p.rut, p.deuda, p.monto.valor(),
                           fechaUpagoONula(p.vencimiento), p.estado, fechaUpagoONula(p.fechaPago), p.deudaId, p.id,
                           p.clienteId, p.email, p.consumoId, p.cobrado ? QVariant(p.cobrado->valor()) : QVariant(),
                           p.pasarelaPago, p.pagoCliente.isValid() ? QVariant(p.pagoCliente) : QVariant()});
    }
    cn.insertRows(QStringLiteral("INSERT INTO temp_upago_recaudado (fila, concepto, cuenta, cliente, rut, deuda, monto, "
                                 "vencimiento, estado, fecha_pago, deuda_id, id, cliente_id, email, consumo_id, cobrado, "
                                 "pasarela_pago, pago_cliente)"),
                  valores);
}

// Within a slice the rows go in by fila, whatever the order of the list, and a repeated number is
// copied once. Between slices the list's own order holds and a repeated number would be copied
// again, so pass each number once, ascending.
qint64 CopiaPagosUpago(const std::vector<int>& filas, platform::Connection& cn)
{
    return porTandasUpago(filas, [&](const platform::Params& tanda) {
        return cn.execute(QStringLiteral("INSERT INTO fnza_upago_recaudado (%1) SELECT %1 FROM temp_upago_recaudado "
                                         "WHERE fila IN (%2) ORDER BY fila")
                              .arg(QLatin1String(kColumnasUpago), platform::marcasSql(tanda.size())),
                          tanda);
    });
}

void EncolaPagosBciUpago(const std::vector<PagoBciUpago>& pagos, platform::Connection& cn)
{
    insertaPagosBciEn(QStringLiteral("fnza_upago_por_enviar"), pagos, cn);
}

namespace {

// The queue's rows that `condicion` takes, locked, in the order queued; the first `cuantas` of them
// when given.
std::vector<PagoBciEncolado> bloqueaEncolados(const QString& condicion, platform::Connection& cn, int cuantas = 0)
{
    // FOR UPDATE holds the rows until the transaction ends, so the lock is useful only inside one.
    // ORDER BY follows condicion directly, which is why a condition must end in a blank.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT id, %1, envio_intento, envio_en_red_antes FROM fnza_upago_por_enviar %2ORDER BY id%3 "
                                "FOR UPDATE")
                     .arg(QLatin1String(kColumnasPagoBci), condicion,
                          cuantas > 0 ? QStringLiteral(" LIMIT %1").arg(cuantas) : QString()));
    std::vector<PagoBciEncolado> r;
    r.reserve(size_t(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        PagoBciEncolado e;
        e.id = rs.at(i, 0).toLongLong();
        e.pago.rutCli = rs.at(i, 1).toString();
        e.pago.cabBol = rs.at(i, 2).toString();
        e.pago.numCup = rs.at(i, 3).toString();
        e.pago.convenio = rs.at(i, 4).toLongLong();
        e.pago.fechRec = rs.at(i, 5).toDate();
        e.pago.fechVen = rs.at(i, 6).toDate();
        e.pago.monto = rs.at(i, 7).toLongLong();
        // Index 0 is id and 1 to 11 follow kColumnasPagoBci. Indexes 8 to 10 (monto_tot,
        // tipo_pago, origen) are skipped because valoresPagoBci produces them again.
        e.pago.colegio = rs.at(i, 11).toString();
        // NULL means no attempt yet, and intento then keeps its initial state.
        if (!rs.at(i, 12).isNull())
            e.intento = rs.at(i, 12).toLongLong();
        e.enRedAntes = rs.at(i, 13).toLongLong();
        r.push_back(std::move(e));
    }
    return r;
}

}  // namespace

std::vector<PagoBciEncolado> BloqueaPagosBciPorEnviar(platform::Connection& cn)
{
    return bloqueaEncolados(QString(), cn);
}

std::optional<PagoBciEncolado> BloqueaPrimerPagoBciSinIntento(platform::Connection& cn)
{
    std::vector<PagoBciEncolado> r = bloqueaEncolados(QStringLiteral("WHERE envio_intento IS NULL "), cn, 1);
    if (r.empty())
        return std::nullopt;
    return std::move(r.front());
}

// Marks all the rows still without an attempt, not just the one BloqueaPrimerPagoBciSinIntento
// returns. Rows already marked keep their values, so a second call does not overwrite an earlier
// attempt.
void MarcaIntentoPagosBci(qint64 primera, qint64 enRedAntes, platform::Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE fnza_upago_por_enviar SET envio_intento = ?, envio_en_red_antes = ? "
                              "WHERE envio_intento IS NULL"),
               {primera, enRedAntes});
}

qint64 CuentaPagosBciPorEnviar(platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_upago_por_enviar")).toLongLong();
}

// Deletes by id, so payments queued after the list was read stay in the queue.
qint64 BorraPagosBciEnviados(const std::vector<qint64>& ids, platform::Connection& cn)
{
    return porTandasUpago(ids, [&](const platform::Params& tanda) {
        return cn.execute(
            QStringLiteral("DELETE FROM fnza_upago_por_enviar WHERE id IN (%1)").arg(platform::marcasSql(tanda.size())),
            tanda);
    });
}

void InsertaPagosBci(const std::vector<PagoBciUpago>& pagos, platform::Connection& pagosRed)
{
    insertaPagosBciEn(QStringLiteral("pagos_bci"), pagos, pagosRed);
}

// The operator <=> treats two NULLs as equal, where = would never find a payment with a missing
// date. join writes it after the first ten names and the closing text after the last, giving 11
// markers for the 11 values. Identical payments all match, so the count can exceed 1.
qint64 CuentaPagoBciEnRed(const PagoBciUpago& pago, platform::Connection& pagosRed)
{
    // Every column as insertaPagosBciEn writes it, a missing date alike.
    static const QString sentencia = QStringLiteral("SELECT COUNT(*) FROM pagos_bci WHERE ") +
                                     QString::fromLatin1(kColumnasPagoBci).split(QStringLiteral(", ")).join(
                                         QStringLiteral(" <=> ? AND ")) +
                                     QStringLiteral(" <=> ?");
    return pagosRed.scalar(sentencia, valoresPagoBci(pago)).toLongLong();
}

}  // namespace kalmeo::data
