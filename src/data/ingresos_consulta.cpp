/*
 * Builds and runs two statements over one shared join: one stores a period's payment movements in
 * a temporary table, the other sums them by month without reading that table. The SQL fragments
 * hold `?` markers, so both functions fill their value list in the order the markers stand in the
 * finished text. Each helper appends the values of one fragment and must be called at the point
 * where that fragment falls.
 */
#include "data/ingresos_consulta.h"

#include "common/fechas.h"

namespace kalmeo::data {

namespace {

// The movements of the approved receipts of a period, each with the fee detail it paid; three
// values bound: start, end, state.
const char* const kIngresosDesde = "FROM fnza_boletas b "
                                   "JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
                                   "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                                   "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = m.folio_dtll "
                                   "WHERE b.fecha_blta BETWEEN ? AND ? AND b.estado_blta = ?";

// A month's name for a number: ELT over the first eleven names bound, "Diciembre" for any other
// value, as the names always read.
const char* const kIngresosNombreMes = "COALESCE(ELT(%1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?), ?)";

// Supplies the twelve markers of one kIngresosNombreMes, so it is called once per use of that
// fragment. A month of 3 picks the third name; 0, 12 or NULL makes ELT return NULL, and COALESCE
// takes the twelfth.
void ingresosNombres(platform::Params& valores)
{
    for (int mes = 1; mes <= 12; ++mes)
        valores << common::NombreMes(mes);
}

// The receipt date's month ("03") and year ("2025") as text.
const QString kIngresosFormatoMes = QStringLiteral("%m");
const QString kIngresosFormatoAnno = QStringLiteral("%Y");

void ingresosPeriodo(platform::Params& valores, const QDate& desde, const QDate& hasta)
{
    valores << desde.toString(Qt::ISODate) << hasta.toString(Qt::ISODate) << QStringLiteral("aprb");
}

}  // namespace

void ArmaIngresosPeriodo(const QDate& desde, const QDate& hasta, platform::Connection& cn)
{
    // 29 values in marker order: format, 12 names, format, 12 names, 3 for the period. A column
    // added to the SELECT with a marker needs its value at the same place here.
    platform::Params valores{kIngresosFormatoMes};
    ingresosNombres(valores);
    valores << kIngresosFormatoAnno;
    ingresosNombres(valores);
    ingresosPeriodo(valores, desde, hasta);
    // `id` is invisible, so SELECT * leaves it out. A receipt with three movements gives three
    // rows, each repeating the whole `monto_blta`; only `monto_pago` can be summed over rows.
    cn.execute(QStringLiteral("CREATE OR REPLACE TEMPORARY TABLE temp_convenios ("
                              "id INT NOT NULL AUTO_INCREMENT INVISIBLE, PRIMARY KEY (id)) ENGINE=InnoDB "
                              "DEFAULT CHARSET=utf8mb4 "
                              "SELECT DATE_FORMAT(b.fecha_blta, ?) AS mes_boleta, %1 AS mm_boleta, "
                              "  DATE_FORMAT(b.fecha_blta, ?) AS anno_boleta, "
                              "  b.folio_blta_fisico, b.monto_blta, m.monto_pago, d.mes, d.monto_abono, "
                              "  %2 AS mes_palabra, d.concepto, d.agno %3")
                   .arg(QString::fromLatin1(kIngresosNombreMes).arg(QLatin1String("MONTH(b.fecha_blta)")),
                        QString::fromLatin1(kIngresosNombreMes).arg(QLatin1String("d.mes")),
                        QLatin1String(kIngresosDesde)),
               valores);
}

platform::RecordSet TotalesIngresosPeriodo(const QDate& desde, const QDate& hasta, platform::Connection& cn)
{
    platform::Params valores{kIngresosFormatoAnno};
    ingresosNombres(valores);
    valores << 0;  // decimals of the amount
    ingresosPeriodo(valores, desde, hasta);
    // All dates of a group share year and month, so MIN gives a date that stands for the group
    // without breaking the GROUP BY. The order uses the month's number, since the names would sort
    // alphabetically.
    return cn.query(QStringLiteral("SELECT DATE_FORMAT(MIN(b.fecha_blta), ?) AS `Año`, %1 AS `Mes`, "
                                   "FORMAT(SUM(m.monto_pago), ?) AS `Monto` %2 "
                                   "GROUP BY YEAR(b.fecha_blta), MONTH(b.fecha_blta) "
                                   "ORDER BY YEAR(b.fecha_blta), MONTH(b.fecha_blta)")
                        .arg(QString::fromLatin1(kIngresosNombreMes).arg(QLatin1String("MONTH(MIN(b.fecha_blta))")),
                             QLatin1String(kIngresosDesde)),
                    valores);
}

}  // namespace kalmeo::data
