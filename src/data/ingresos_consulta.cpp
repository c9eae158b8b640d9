#include "data/ingresos_consulta.h"

#include "common/fechas.h"

namespace kalmeo::data {

void ArmaIngresosPeriodo(const QDate& desde, const QDate& hasta, platform::Connection& cn)
{
    // Both month names come from the same twelve names; a fee month outside 1..11 reads
    // "Diciembre", as the names always did.
    platform::Params valores;
    for (int vez = 0; vez < 2; ++vez) {
        for (int mes = 1; mes <= 11; ++mes)
            valores << common::NombreMes(mes);
        valores << common::NombreMes(12);
    }
    valores << desde.toString(Qt::ISODate) << hasta.toString(Qt::ISODate) << QStringLiteral("aprb");
    const QString nombres = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    cn.execute(QStringLiteral("CREATE OR REPLACE TEMPORARY TABLE temp_convenios ("
                              "id INT NOT NULL AUTO_INCREMENT INVISIBLE, PRIMARY KEY (id)) ENGINE=InnoDB "
                              "DEFAULT CHARSET=utf8mb4 "
                              "SELECT LPAD(MONTH(b.fecha_blta), 2, '0') AS mes_boleta, "
                              "  COALESCE(ELT(MONTH(b.fecha_blta), %1), ?) AS mm_boleta, "
                              "  CAST(YEAR(b.fecha_blta) AS CHAR(4)) AS anno_boleta, "
                              "  b.folio_blta_fisico, b.monto_blta, m.monto_pago, d.mes, d.monto_abono, "
                              "  COALESCE(ELT(d.mes, %1), ?) AS mes_palabra, d.concepto, d.agno "
                              "FROM fnza_boletas b "
                              "JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
                              "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                              "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll "
                              "WHERE b.fecha_blta BETWEEN ? AND ? AND b.estado_blta = ? "
                              "ORDER BY b.fecha_blta, b.folio_blta, l.folio_mvto")
                   .arg(nombres),
               valores);
}

}  // namespace kalmeo::data
