/*
 * Stores the lines of a rendition under its folio and then derives portfolio cheques from those
 * stored lines. The second step reads the table and not the vector, so the lines must be inserted
 * first, on the same connection if the transaction is still open. Order matters beyond that:
 * `id_rendicion` decides which of two repeated lines yields the cheque.
 */
#include "data/rendicion_contable.h"

namespace kalmeo::data {

namespace {

// An absent value becomes a null QVariant, which is bound as NULL; a value that is present but
// empty stays an empty text.
QVariant rendicionNulable(const std::optional<QString>& v)
{
    return v ? QVariant(*v) : QVariant();
}

}  // namespace

void InsertaLineasRendicion(qint64 folio, const std::vector<LineaRendicionContable>& lineas,
                            platform::Connection& cn)
{
    if (lineas.empty())
        return;
    std::vector<platform::Params> filas;
    filas.reserve(lineas.size());
    // The 25 values follow the column list of the INSERT below by position, with the folio last; a
    // column added to one must be added at the same place in the other.
    for (const LineaRendicionContable& l : lineas)
        filas.push_back({l.fecha,
                         rendicionNulable(l.desde),
                         rendicionNulable(l.hasta),
                         rendicionNulable(l.monto),
                         l.nombreApoderado,
                         l.rutApo,
                         l.alumno,
                         l.rutAlu,
                         l.curso,
                         l.concepto,
                         rendicionNulable(l.efectivo),
                         rendicionNulable(l.pat),
                         rendicionNulable(l.transferencia),
                         rendicionNulable(l.tarjeta),
                         l.montoDcto,
                         l.rutTitular,
                         l.nombreTitular,
                         l.banco,
                         l.codBanco,
                         l.cuentaCorriente,
                         l.numeroCheque,
                         l.vencimiento,
                         l.estado,
                         l.codEstado ? QVariant(qint64(*l.codEstado)) : QVariant(),
                         folio});
    cn.insertRows(QStringLiteral("INSERT INTO fnza_rendicion_contables (fecha, desde, hasta, monto, nombre_apoderado, "
                                 "rut_apo, alumno, rut_alu, curso, concepto, efectivo, pat, transferencia, tarjeta, "
                                 "monto_dcto, rut_titular, nombre_titular, banco, cod_banco, cuenta_corriente, "
                                 "numero_cheque, vencimiento, estado, cod_estado, folio_rendicion)"),
                  filas);
}

// The due date is cut by position, so "05/03/2024" becomes "2024-03-05". The register test covers
// cheques already stored, and the second NOT EXISTS covers repeats inside the folio. Two lines
// with the same account and number yield one cheque if the amount or the holder agrees, the lower
// id winning; if both differ, each yields its own. An earlier line counts as a repeat even when it
// created no cheque itself.
qint64 CreaChequesRendicion(qint64 folio, platform::Connection& cn)
{
    // Bound twice, as the series of the new cheques and in the register test by holder, so that
    // both use the same text.
    const QString serie = QStringLiteral("SIN-SERIE");
    // Account and number are common to both tests of a repeat, so the register's index on the
    // account and the folio's index find the candidates.
    return cn.execute(
        QStringLiteral(
            "INSERT INTO fnza_cheques_recibidos (chq_serie, run_apo, banco, cta_cte, chq_numero, chq_fecha, "
            "run_titular, nom_titular, monto_chq, estado_chq, cod_estado) "
            "SELECT ?, l.rut_apo, l.cod_banco, l.cuenta_corriente, l.numero_cheque, "
            "CONCAT(SUBSTRING(l.vencimiento, 7, 4), '-', SUBSTRING(l.vencimiento, 4, 2), '-', "
            "SUBSTRING(l.vencimiento, 1, 2)), l.rut_titular, l.nombre_titular, l.monto_dcto, ?, "
            "COALESCE(l.cod_estado, ?) "
            "FROM fnza_rendicion_contables l WHERE l.folio_rendicion = ? "
            "AND NOT EXISTS (SELECT 1 FROM fnza_cheques_recibidos c WHERE c.cta_cte = l.cuenta_corriente "
            "AND c.chq_numero = l.numero_cheque AND (c.monto_chq = l.monto_dcto OR (c.chq_serie = ? "
            "AND c.run_titular = l.rut_titular))) "
            "AND NOT EXISTS (SELECT 1 FROM fnza_rendicion_contables e WHERE e.folio_rendicion = l.folio_rendicion "
            "AND e.cuenta_corriente = l.cuenta_corriente AND e.numero_cheque = l.numero_cheque "
            "AND e.id_rendicion < l.id_rendicion AND (e.monto_dcto = l.monto_dcto OR e.rut_titular = l.rut_titular)) "
            "ORDER BY l.id_rendicion"),
        {serie, QStringLiteral("cart"), qint64(1), folio, serie});
}

}  // namespace kalmeo::data
