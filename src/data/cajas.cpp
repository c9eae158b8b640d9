/*
 * Writes cash desks and their folio ranges, one SQL statement per call, on the connection the
 * caller passes. No function begins or commits a transaction, so several calls succeed or fail
 * together only inside one the caller opened. The newer tables are addressed by their keys, while
 * a range of an older desk is found by desk number and exact bounds, so the caller has to know the
 * bounds stored now. Where a row count is returned, zero means that nothing matched.
 */
#include "data/cajas.h"


namespace kalmeo::data {

using platform::Connection;

void InsertaCaja(const QString& colegio, const QString& nombre, const QString& cajero, const QString& ubicacion,
                 Connection& cn)
{
    // Only cashier and location follow UPDATE, so a desk that exists keeps its `folio_caja` and
    // the ranges pointing at it stay attached. The caller isn't told which of the two happened.
    cn.execute(QStringLiteral("INSERT INTO fnza_caja (colegio, nombre, cajero, ubicacion) VALUES (?, ?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE cajero = VALUES(cajero), ubicacion = VALUES(ubicacion)"),
               {colegio, nombre, cajero, ubicacion});
}

qint64 ActualizaCaja(qint64 folioCaja, const QString& nombre, const QString& cajero, const QString& ubicacion,
                     Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_caja SET nombre = ?, cajero = ?, ubicacion = ? WHERE folio_caja = ?"),
                      {nombre, cajero, ubicacion, folioCaja});
}

qint64 InsertaRangoCaja(qint64 folioCaja, qint64 folioIni, qint64 folioFin, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_caja_folios (folio_caja, folio_ini, folio_fin, fecha_asig, fecha_mod) "
                              "VALUES (?, ?, ?, NOW(), NOW())"),
               {folioCaja, folioIni, folioFin});
    // The generated key belongs to the last insert on this connection, so it has to be read before
    // `cn` inserts anything else.
    return cn.lastInsertId();
}

qint64 ActualizaRangoCaja(qint64 folioAsig, qint64 folioIni, qint64 folioFin, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_caja_folios SET folio_ini = ?, folio_fin = ?, fecha_mod = NOW() "
                                     "WHERE folio_asig = ?"),
                      {folioIni, folioFin, folioAsig});
}

void MarcaRangosCerrados(qint64 folioCaja, const std::vector<std::pair<qint64, bool>>& llenos, Connection& cn)
{
    // Without pairs the CASE would have no WHEN branch, which is a syntax error.
    if (llenos.empty())
        return;
    QString casos;
    platform::Params valores;
    for (const auto& [folioAsig, lleno] : llenos) {
        // Values are bound in the order of the question marks: ranges 7 (full) and 9 (not full)
        // give two WHEN branches bound as 7, SI, 9, NO, and the desk comes last because WHERE
        // follows the CASE.
        casos += QStringLiteral(" WHEN ? THEN ?");
        valores << folioAsig << (lleno ? QStringLiteral("SI") : QStringLiteral("NO"));
    }
    valores << folioCaja;
    // ELSE keeps the mark of the desk's ranges that weren't named; without it the CASE would give
    // them NULL. The WHERE also keeps a range key of another desk from being changed.
    cn.execute(QStringLiteral("UPDATE fnza_caja_folios SET cerrado = CASE folio_asig%1 ELSE cerrado END "
                              "WHERE folio_caja = ?")
                   .arg(casos),
               valores);
}

void InsertaRangoCajaAntigua(qint64 caja, qint64 folioInicial, qint64 folioFinal, qint64 correlativo, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_cajas_folios (folio, folio_inicial, folio_final, activo, "
                              "correlativo_caja) VALUES (?, ?, ?, 'NO', ?)"),
               {caja, folioInicial, folioFinal, correlativo});
}

qint64 ActualizaRangoCajaAntigua(qint64 caja, qint64 inicialActual, qint64 finalActual, qint64 folioInicial,
                                 qint64 folioFinal, Connection& cn)
{
    // The new bounds are bound first and the current ones last, the reverse of the parameter
    // order. If the stored bounds have changed since the caller read them, no row matches.
    return cn.execute(QStringLiteral("UPDATE fnza_cajas_folios SET folio_inicial = ?, folio_final = ? WHERE folio = ? "
                                     "AND folio_inicial = ? AND folio_final = ?"),
                      {folioInicial, folioFinal, caja, inicialActual, finalActual});
}

qint64 EliminaRangoCajaAntigua(qint64 caja, qint64 folioInicial, qint64 folioFinal, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_cajas_folios WHERE folio = ? AND folio_inicial = ? "
                                     "AND folio_final = ?"),
                      {caja, folioInicial, folioFinal});
}

qint64 ActivaRangoCajaAntigua(qint64 caja, qint64 folioInicial, qint64 folioFinal, bool activo, Connection& cn)
{
    // Only this range changes; the desk's other ranges keep their `activo`, so switching from one
    // range to another takes two calls.
    return cn.execute(QStringLiteral("UPDATE fnza_cajas_folios SET activo = ? WHERE folio = ? AND folio_inicial = ? "
                                     "AND folio_final = ?"),
                      {activo ? QStringLiteral("SI") : QStringLiteral("NO"), caja, folioInicial, folioFinal});
}

}  // namespace kalmeo::data
