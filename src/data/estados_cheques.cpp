/*
 * Moves received cheques between states with updates that mostly name the state they expect, so
 * the row count tells the caller whether the change took place. Logging is a separate call except
 * in LogChequesVencidos, which logs and moves in one go. Protests mark the link first and then the
 * movement, whose test adds up the links. Rows for the shared list wait in a local queue and are
 * written to the shared database over a connection of its own.
 */
#include "data/estados_cheques.h"

#include "common/login_state.h"
#include "data/columnas.h"

namespace kalmeo::data {

namespace {

// Lets an absent value reach the database as NULL instead of as 0, which would be a code.
QVariant enteroOpcional(const std::optional<int>& valor)
{
    return valor ? QVariant(*valor) : QVariant();
}

// The five texts in the column order shared by the queue and the shared list. Both inserts rely on
// this order, so a change here affects the two.
platform::Params valoresProtestado(const FilaProtestado& f)
{
    return {cortaAColumna(f.ciApo, 15), cortaAColumna(f.apoderado, 150), cortaAColumna(f.ciTit, 15),
            cortaAColumna(f.titular, 100), cortaAColumna(f.colegio, 100)};
}

}  // namespace

void InsertaLogCheque(qint64 folioChq, const QString& anterior, const QString& actual, const QString& proceso,
                      platform::Connection& cn)
{
    const common::LoginState& s = common::loginState();
    // User and workstation come from the login state, not from the caller, and every text is cut
    // to the length given beside it.
    cn.execute(QStringLiteral("INSERT INTO fnza_chq_log (folio_chq, estado_anterior, estado_actual, fecha, usuario, ip, "
                              "proceso) VALUES (?, ?, ?, NOW(), ?, ?, ?)"),
               {folioChq, cortaAColumna(anterior, 10), cortaAColumna(actual, 10), cortaAColumna(s.UsuarioActual, 50),
                cortaAColumna(s.IPLocal, 50), cortaAColumna(proceso, 20)});
}

qint64 LogChequesVencidos(const QString& proceso, platform::Connection& cn)
{
    const common::LoginState& s = common::loginState();
    // The log must be written before the update: afterwards no row is in 'cart' any more and the
    // SELECT would find nothing. The comparison is strict, so a cheque dated today stays in
    // portfolio.
    cn.execute(QStringLiteral("INSERT INTO fnza_chq_log (folio_chq, estado_anterior, estado_actual, fecha, usuario, ip, "
                              "proceso) SELECT folio_chq, 'cart', 'clda', NOW(), ?, ?, ? FROM fnza_cheques_recibidos "
                              "WHERE estado_chq = 'cart' AND chq_fecha < CURDATE() ORDER BY folio_chq"),
               {cortaAColumna(s.UsuarioActual, 50), cortaAColumna(s.IPLocal, 50), cortaAColumna(proceso, 20)});
    // Repeats the condition of the log's SELECT; if one changes, the other must too, or cheques
    // would move without a log row.
    return cn.execute(QStringLiteral(
        "UPDATE fnza_cheques_recibidos SET estado_chq = 'clda' WHERE estado_chq = 'cart' AND chq_fecha < CURDATE()"));
}

// An absent `hoy` is bound as NULL, and COALESCE then takes the server's date. Only state 1 is
// touched, so running it again the same day moves nothing more.
qint64 VenceChequesSesentaDias(const std::optional<QDate>& hoy, platform::Connection& cn)
{
    // More than sixty days from the day after the cheque's date: 2024-03-01 moves on 2024-05-02.
    return cn.execute(QStringLiteral("UPDATE fnza_cheques_recibidos SET cod_estado = 3 WHERE cod_estado = 1 "
                                     "AND chq_fecha < COALESCE(?, CURDATE()) - INTERVAL 61 DAY"),
                      {hoy ? QVariant(*hoy) : QVariant()});
}

qint64 CambiaEstadoChq(qint64 folioChq, const QString& anterior, const QString& nuevo, platform::Connection& cn)
{
    // The expected state is part of the WHERE: if another session has already changed the cheque,
    // the answer is 0 and nothing is overwritten.
    return cn.execute(QStringLiteral("UPDATE fnza_cheques_recibidos SET estado_chq = ? WHERE folio_chq = ? AND estado_chq = ?"),
                      {nuevo, folioChq, anterior});
}

qint64 CambiaSeguimientoChq(qint64 folioChq, int codEstado, std::optional<int> codDevuelto, platform::Connection& cn)
{
    // Unlike CambiaEstadoChq, this does not check the previous state; the last call wins. An
    // absent return reason clears the stored one.
    return cn.execute(QStringLiteral("UPDATE fnza_cheques_recibidos SET cod_estado = ?, cod_devuelto = ?, "
                                     "cod_factoring = NULL, fecha_factoring = NULL WHERE folio_chq = ?"),
                      {codEstado, enteroOpcional(codDevuelto), folioChq});
}

qint64 MarcaVinculoDevuelto(qint64 folioChq, qint64 folioMvto, const QString& estado, common::Pesos devuelto,
                            platform::Connection& cn)
{
    // The amount is added to what the link already holds, so repeating a call counts it twice. A
    // `devuelto` of 0 changes the mark alone.
    return cn.execute(QStringLiteral("UPDATE fnza_chq_mvto SET estado_cobro = ?, monto_devuelto = monto_devuelto + ? "
                                     "WHERE folio_chq = ? AND folio_mvto = ?"),
                      {cortaAColumna(estado, 4), devuelto.valor(), folioChq, folioMvto});
}

qint64 MarcaMovimientoProtestado(qint64 folioMvto, platform::Connection& cn)
{
    // Needs the links marked first. For a payment of 50000 by two cheques, 30000 taken back is not
    // enough and the movement stays 'aprb'; once the other 20000 is added, 50000 <= 50000 and it
    // becomes 'prto'. COALESCE makes the sum 0 when there are no links.
    return cn.execute(QStringLiteral("UPDATE fnza_movimientos_mensualidad m SET m.estado_pago = 'prto' "
                                     "WHERE m.folio_mvto = ? AND m.estado_pago = 'aprb' AND m.monto_pago <= "
                                     "(SELECT COALESCE(SUM(v.monto_devuelto), 0) FROM fnza_chq_mvto v "
                                     "WHERE v.folio_mvto = m.folio_mvto)"),
                      {folioMvto});
}

void EncolaProtestado(const FilaProtestado& fila, platform::Connection& cn)
{
    // The cheque's folio goes ahead of the five shared texts, as in the column list.
    platform::Params valores{fila.folioChq};
    valores.append(valoresProtestado(fila));
    cn.execute(QStringLiteral("INSERT INTO fnza_protestados_por_enviar (folio_chq, ci_apo, apoderado, ci_tit, titular, "
                              "colegio, creado) VALUES (?, ?, ?, ?, ?, ?, NOW())"),
               valores);
}

qint64 BorraProtestadoEnviado(qint64 id, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_protestados_por_enviar WHERE id = ?"), {id});
}

qint64 AnotaFallaEnvioProtestado(qint64 id, const QString& error, platform::Connection& cn)
{
    // The count is raised inside the statement, so the caller need not read it first. The row
    // stays queued, keeping only the latest error.
    return cn.execute(QStringLiteral("UPDATE fnza_protestados_por_enviar SET intentos = intentos + 1, ultimo_error = ? "
                                     "WHERE id = ?"),
                      {cortaAColumna(error, 255), id});
}

void InsertaProtestadoComunes(const FilaProtestado& fila, platform::Connection& central)
{
    // This runs on another connection, so a rollback of the local transaction does not undo it.
    central.execute(QStringLiteral("INSERT INTO apoderados_cheques_protestados (ci_apo, apoderado, ci_tit, titular, colegio) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    valoresProtestado(fila));
}

void BorraTempChe(platform::Connection& cn)
{
    // IF EXISTS makes the first export on a connection work too, and TEMPORARY keeps the drop from
    // reaching a permanent table of that name.
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_che"));
}

void ArmaTempChe(const QDate& inicial, const QDate& final_, platform::Connection& cn)
{
    // A table left by an earlier export on this connection would make the CREATE fail.
    BorraTempChe(cn);
    // Both ends are included: `inicial` 2024-05-01 and `final_` 2024-05-31 take the cheques dated
    // 2024-03-03 to 2024-03-31.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE temp_che (folio_chq INT NOT NULL, PRIMARY KEY (folio_chq)) "
                              "ENGINE=InnoDB SELECT folio_chq FROM fnza_cheques_recibidos "
                              "WHERE chq_fecha BETWEEN ? - INTERVAL 59 DAY AND ? - INTERVAL 61 DAY"),
               {inicial, final_});
}

}  // namespace kalmeo::data
