/*
 * Writes receipts, payments and instalments' paid amounts in a separate database, whose name is
 * put into each statement while the values are bound. `pagado` is a running total beside the
 * payment rows: booking a payment takes an insert and a sum, and deleting payments takes their
 * amounts off again. No function here opens a transaction, so a caller that needs several steps to
 * stand or fall together must hold one.
 */
#include "data/legado2004.h"

#include "data/columnas.h"

namespace kalmeo::data {

using platform::Connection;

namespace {

// An identifier cannot be bound as a value, so the name is quoted here and any backtick in it
// doubled. `tabla` is appended as it is and must be a fixed table name.
QString tablaLegadoData(const QString& base, const char* tabla)
{
    return QLatin1Char('`') + QString(base).replace(QLatin1Char('`'), QStringLiteral("``")) + QStringLiteral("`.") +
           QLatin1String(tabla);
}

}  // namespace

void InsertaBoletaLegado(const QString& base, const BoletaLegado& b, Connection& cn)
{
    // The three fixed zeros stand between the eighth and ninth markers, so `total` is the ninth
    // value, right after `exencion`. An invalid due date is stored as NULL.
    cn.execute(QStringLiteral("INSERT INTO %1 (RUT_APO, CI_ALU, FOLIO, FEC_EMISION, FEC_VEN_CUOTA, FEC_PAGO, MONTO_ARANCEL, "
                              "MONTO_EXENCION, MONTO_CPADRES, MONTO_APORTES, MONTO_OTROS, MONTO_TOTAL, NULA, FEC_NULA, "
                              "PROCEDENCIA, COD_CONV_BCI, IND_CHEQUE) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, '0', '1111-11-11', ?, ?, '0')")
                   .arg(tablaLegadoData(base, "bol_apo_x_alu")),
               {cortaAColumna(b.rutApo, 10), cortaAColumna(b.ciAlu, 10), cortaAColumna(b.folio, 8), b.emision,
                b.vencimientoCuota.isValid() ? QVariant(b.vencimientoCuota) : QVariant(), b.pago, b.arancel.valor(),
                b.exencion.valor(), b.total.valor(), cortaAColumna(b.procedencia, 1), cortaAColumna(b.convenio, 10)});
}

// Leaves `pagado` alone; SumaPagadoAnualidad adds the amount. A payment with a null `idCuota`
// belongs to no instalment, so BorraPagosLegado later deletes it without changing any paid amount.
void InsertaPagoLegado(const QString& base, const QString& rutApo, const QVariant& idCuota, const QString& convenio,
                       const QString& folio, const QDate& fechaPago, const QString& ciAlu, common::Pesos monto,
                       Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO %1 (RUT_APO, ID_CUOTA, COD_CONV_BCI, FOLIO, FEC_PAGO, CI_ALU, MONTO) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)")
                   .arg(tablaLegadoData(base, "pagos")),
               {cortaAColumna(rutApo, 10), idCuota, cortaAColumna(convenio, 10), cortaAColumna(folio, 8), fechaPago,
                cortaAColumna(ciAlu, 10), monto.valor()});
}

qint64 SumaPagadoAnualidad(const QString& base, const QString& rutApo, qint64 idCuota, common::Pesos monto,
                           Connection& cn)
{
    // The server does the addition, so two bookings at once both count instead of one overwriting
    // the other. Calling it twice for one payment adds the amount twice.
    return cn.execute(QStringLiteral("UPDATE %1 SET pagado = pagado + ? WHERE rut_apo = ? AND id_cuota = ?")
                          .arg(tablaLegadoData(base, "anualidad_x_apo")),
                      {monto.valor(), rutApo, idCuota});
}

// Marks only the receipt; its payments stay until BorraPagosLegado is called with the same folio
// and agreement code.
qint64 AnulaBoletaLegado(const QString& base, const QString& folio, const QString& convenio, const QDate& fecha,
                         const QString& codAnulacion, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE %1 SET NULA = '1', FEC_NULA = ?, CODIGO_ANULACION = ? WHERE FOLIO = ? "
                                     "AND COD_CONV_BCI = ?")
                          .arg(tablaLegadoData(base, "bol_apo_x_alu")),
                      {fecha, cortaAColumna(codAnulacion, 10), folio, convenio});
}

qint64 BorraPagosLegado(const QString& base, const QString& folio, const QString& convenio, Connection& cn)
{
    // Must run before the delete, because the amounts are read from the payment rows. They are
    // summed per instalment first, since a joined update changes a row only once however many rows
    // match: payments of 30000 and 20000 have to arrive as one 50000.
    cn.execute(QStringLiteral("UPDATE %1 a JOIN (SELECT RUT_APO, ID_CUOTA, SUM(MONTO) AS monto FROM %2 WHERE FOLIO = ? "
                              "AND COD_CONV_BCI = ? GROUP BY RUT_APO, ID_CUOTA) p ON p.RUT_APO = a.rut_apo "
                              "AND p.ID_CUOTA = a.id_cuota SET a.pagado = a.pagado - p.monto")
                   .arg(tablaLegadoData(base, "anualidad_x_apo"), tablaLegadoData(base, "pagos")),
               {folio, convenio});
    return cn.execute(QStringLiteral("DELETE FROM %1 WHERE FOLIO = ? AND COD_CONV_BCI = ?").arg(tablaLegadoData(base, "pagos")),
                      {folio, convenio});
}

namespace {

// The folio compared as text without its blanks and leading zeros: a comparison as a number would
// make the server convert every folio of the guardian, and a text that is no number refuses the
// statement in strict mode.
qint64 cambiaFolioLegado(const QString& base, const char* tabla, const QString& rutApo, qint64 viejo, qint64 nuevo,
                         Connection& cn)
{
    const QString texto = QString::number(nuevo);
    // LPAD cuts a text longer than the width it is given, hence GREATEST. With `nuevo` 2000,
    // "00000150" becomes "00002000" and "150" becomes "2000"; a width of 3 would leave "200".
    return cn.execute(QStringLiteral("UPDATE %1 SET FOLIO = LPAD(?, GREATEST(CHAR_LENGTH(FOLIO), ?), '0') "
                                     "WHERE RUT_APO = ? AND TRIM(LEADING '0' FROM TRIM(FOLIO)) = ?")
                          .arg(tablaLegadoData(base, tabla)),
                      {texto, static_cast<int>(texto.size()), rutApo, QString::number(viejo)});
}

}  // namespace

// Goes with CambiaFolioBoletasLegado, with the same values: an annulment looks up the receipt and
// its payments by the same folio. The agreement code is not compared, so the guardian's rows on
// that number change under any agreement.
qint64 CambiaFolioPagosLegado(const QString& base, const QString& rutApo, qint64 viejo, qint64 nuevo, Connection& cn)
{
    return cambiaFolioLegado(base, "pagos", rutApo, viejo, nuevo, cn);
}

qint64 CambiaFolioBoletasLegado(const QString& base, const QString& rutApo, qint64 viejo, qint64 nuevo,
                                Connection& cn)
{
    return cambiaFolioLegado(base, "bol_apo_x_alu", rutApo, viejo, nuevo, cn);
}

}  // namespace kalmeo::data
