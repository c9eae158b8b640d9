#include "data/cajas.h"


namespace kalmeo::data {

using platform::Connection;

void InsertaCaja(const QString& colegio, const QString& nombre, const QString& cajero, const QString& ubicacion,
                 Connection& cn)
{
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
    return cn.lastInsertId();
}

qint64 ActualizaRangoCaja(qint64 folioAsig, qint64 folioIni, qint64 folioFin, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_caja_folios SET folio_ini = ?, folio_fin = ?, fecha_mod = NOW() "
                                     "WHERE folio_asig = ?"),
                      {folioIni, folioFin, folioAsig});
}

QString SqlBoletasPorRangoCaja()
{
    // Each range leaves two marks among the receipts' folios: its first folio before the receipts of
    // that folio (lado 0) and its last one after them (lado 2). The running count of receipts at the
    // last mark less the one at the first is what lies between.
    return QStringLiteral(
        "(SELECT m.folio_asig, SUM(IF(m.lado = 2, m.antes, -m.antes)) AS usados FROM ("
        "SELECT e.folio_asig, e.lado, e.boleta, SUM(e.boleta) OVER (ORDER BY e.folio, e.lado "
        "ROWS UNBOUNDED PRECEDING) AS antes FROM ("
        "SELECT b.folio_blta_fisico AS folio, 1 AS lado, 1 AS boleta, 0 AS folio_asig FROM fnza_boletas b "
        "WHERE b.colegio = ? "
        "UNION ALL SELECT c.folio_ini, 0, 0, c.folio_asig FROM fnza_caja_folios c WHERE c.folio_caja = ? "
        "UNION ALL SELECT c.folio_fin, 2, 0, c.folio_asig FROM fnza_caja_folios c WHERE c.folio_caja = ?) e) m "
        "WHERE m.boleta = 0 GROUP BY m.folio_asig)");
}

void MarcaRangosCerrados(qint64 folioCaja, const QString& colegio, Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE fnza_caja_folios r JOIN %1 u ON u.folio_asig = r.folio_asig "
                              "SET r.cerrado = IF(r.folio_fin - r.folio_ini + 1 - u.usados < 1, 'SI', 'NO') "
                              "WHERE r.folio_caja = ?")
                   .arg(SqlBoletasPorRangoCaja()),
               {colegio, folioCaja, folioCaja, folioCaja});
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
    return cn.execute(QStringLiteral("UPDATE fnza_cajas_folios SET activo = ? WHERE folio = ? AND folio_inicial = ? "
                                     "AND folio_final = ?"),
                      {activo ? QStringLiteral("SI") : QStringLiteral("NO"), caja, folioInicial, folioFinal});
}

}  // namespace kalmeo::data
