/*
 * Builds a receipt listing in two steps on one connection and then reads it back.
 * CreaTrabajoRendicionExcel first stores one line per movement for a range of physical folios,
 * then looks up a cheque for each of those lines in a second table. LeeListadoRendicionExcel joins
 * the two and must run afterwards on the same connection, because temporary tables are visible
 * only there.
 */
#include "data/trabajo_rendicion_excel.h"

#include <QString>

namespace kalmeo::data {

// The values follow the placeholders: eight pairs of payment form and 0, two name separators,
// those of cuota, then the receipt filters. cuota.sql is spliced in as one select expression, so
// it must have as many placeholders as cuota.valores has entries and can name only this query's
// tables.
void CreaTrabajoRendicionExcel(const RangoRendicionExcel& rango, const EtiquetaSql& cuota, platform::Connection& cn)
{
    // A movement has one link, so the join gives each movement once; the amount goes to the column
    // of its payment form, and a form without a column of its own leaves all eight at 0. The line
    // names the student of the fee it pays: two siblings' fees on one receipt are two lines, each
    // under its own child.
    platform::Params valores{QStringLiteral("ctdo"), 0, QStringLiteral("chqe"), 0, QStringLiteral("cobr"), 0,
                             QStringLiteral("depo"), 0, QStringLiteral("pat"),  0, QStringLiteral("tcre"), 0,
                             QStringLiteral("tdeb"), 0, QStringLiteral("tran"), 0, QStringLiteral(" "),
                             QStringLiteral(" ")};
    valores += cuota.valores;
    valores << 3 << QStringLiteral("aprb") << rango.desde << rango.hasta;
    // A chqe movement of 45000 puts 45000 in monto_cheques and 0 in the other seven. CONCAT_WS
    // skips a NULL surname, where CONCAT would make the whole name NULL. The second key starts
    // with the listing's sort columns, and InnoDB ends it with folio_mvto, the last of them.
    cn.execute(QStringLiteral(
                   "CREATE OR REPLACE TEMPORARY TABLE temp_rend_excel (PRIMARY KEY (folio_mvto), "
                   "KEY temp_rend_excel_orden (fecha_pago, folio_blta_fisico, fech_venc_cptos)) ENGINE=InnoDB AS "
                   "SELECT l.folio_mvto, m.monto_pago, m.monto_pago AS monto_blta, "
                   "IF(m.tipo_pago = ?, m.monto_pago, ?) AS monto_efectivo, "
                   "IF(m.tipo_pago = ?, m.monto_pago, ?) AS monto_cheques, "
                   "IF(m.tipo_pago = ?, m.monto_pago, ?) AS monto_cobranza, "
                   "IF(m.tipo_pago = ?, m.monto_pago, ?) AS monto_deposito, "
                   "IF(m.tipo_pago = ?, m.monto_pago, ?) AS monto_pat, "
                   "IF(m.tipo_pago = ?, m.monto_pago, ?) AS monto_t_credito, "
                   "IF(m.tipo_pago = ?, m.monto_pago, ?) AS monto_t_debito, "
                   "IF(m.tipo_pago = ?, m.monto_pago, ?) AS monto_tran, "
                   "b.fecha_pago, b.folio_blta_fisico, m.fech_venc_cptos, "
                   "CONCAT_WS(?, a.ape1_apo, a.ape2_apo, a.noms_apo) AS apoderado, b.run_apo, "
                   "CONCAT_WS(?, p.ape_pat_alu, p.ape_mat_alu, p.nom_alu) AS alumno, ") +
                   cuota.sql + QStringLiteral(" AS concepto "
                   "FROM fnza_boletas b "
                   "JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
                   "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                   "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll "
                   "JOIN apoderados a ON a.rut_apo = b.run_apo "
                   "JOIN postulantes p ON p.ci_alu = d.run_alu "
                   "WHERE b.tipo_blta = ? AND b.estado_blta = ? AND b.folio_blta_fisico BETWEEN ? AND ?"),
               valores);
    // Only the listed movements' cheques: the listing reads no other.
    cn.execute(QStringLiteral(
        "CREATE OR REPLACE TEMPORARY TABLE temp_cheque_excel (PRIMARY KEY (folio_mvto)) ENGINE=InnoDB AS "
        "SELECT r.folio_mvto, c.cta_cte, c.chq_serie, c.chq_numero, c.monto_chq, c.nom_titular AS titular, "
        "c.chq_fecha AS fecha_vencimiento, k.descripcion AS banco, c.run_titular "
        "FROM temp_rend_excel r "
        "JOIN fnza_cheques_recibidos c ON c.folio_chq = (SELECT MIN(cm.folio_chq) FROM fnza_chq_mvto cm "
        "WHERE cm.folio_mvto = r.folio_mvto) "
        "LEFT JOIN fnza_cod_banco k ON k.banco = c.banco"));
}

platform::RecordSet LeeListadoRendicionExcel(platform::Connection& cn)
{
    // Lines without a cheque stay, with NULL in the cheque columns. Sorting uses the stored date,
    // since the formatted text would sort by day first; folio_mvto settles ties. The format writes
    // the month's name, as in 05-March-2024, in the language of the server's lc_time_names.
    return cn.query(
        QStringLiteral(
            "SELECT (SELECT e.nom_est FROM establecimientos e LIMIT 1) AS colegio, "
            "DATE_FORMAT(r.fecha_pago, ?) AS Fecha, r.folio_blta_fisico AS Folio, r.monto_blta AS Monto, "
            "r.apoderado AS Apoderado, r.run_apo AS Rut, r.alumno AS Alumno, r.concepto AS Cuota, "
            "r.monto_efectivo AS Efectivo, r.monto_pat AS Pat, r.monto_t_credito AS `T/C`, r.monto_deposito AS BCI, "
            "r.monto_cobranza AS ZUR, r.monto_t_debito AS `T/D`, r.monto_tran AS Transferencia, "
            "r.monto_cheques AS Cheque, c.monto_chq AS MontoCheque, c.chq_serie AS SerieCheque, "
            "c.chq_numero AS NumeroCheque, c.banco AS BancoCheque, c.fecha_vencimiento AS FechaCheque, "
            "c.titular AS Titular, c.run_titular AS RunTitular, c.cta_cte AS CtaCte "
            "FROM temp_rend_excel r LEFT JOIN temp_cheque_excel c ON c.folio_mvto = r.folio_mvto "
            "ORDER BY r.fecha_pago, r.folio_blta_fisico, r.fech_venc_cptos, r.folio_mvto"),
        {QStringLiteral("%d-%M-%Y")});
}

}  // namespace kalmeo::data
