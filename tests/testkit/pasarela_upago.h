#pragma once
// The payment gateway, standing in for the real one in tests: it takes the load workbook as its
// import takes it (sheet one, headers in rows 1 and 2, one debt a row from row 3, columns A to M,
// the due date a date cell, the amount a number or its text), collects the debts, and gives back
// its workbook of collected payments (sheet "transactions", a header row and columns A to T: the
// amounts as "$150.000" or "3,00UF", the dates as date cells, column I echoing the debt label of
// the load workbook's column H).

#include "platform/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::test {

// A debt of the load workbook, as the gateway's import reads it.
struct DeudaCargaUpago {
    int fila = 0;
    QString rut, nombre, email, celular, concepto, descripcion, moneda, etiqueta;
    QString montoCapital;  // as the cell holds it: the number's text
    bool montoNumerico = false;
    QDate vencimiento;
};
// The debts of a load workbook; throws std::runtime_error naming the cell the import would refuse
// (a header missing, a due date that is no date cell, an empty RUT, label or amount).
std::vector<DeudaCargaUpago> LeeCargaUpago(const QString& ruta);

// A collected payment, one line of the gateway's workbook.
struct PagoPasarelaUpago {
    QString id, clienteId, cliente, rut, email, consumoId, concepto, deudaId, deuda;
    QDate vencimiento;
    QString cobrado, monto;  // as the gateway writes them
    QDateTime pagoCliente;
    QString pasarela = QStringLiteral("WEBPAY"), estado = QStringLiteral("PAGADO");
    QDate fechaPago;
};
// Each debt collected in full on `dia` (the customer paying at 10:31 that day).
std::vector<PagoPasarelaUpago> CobraDeudasUpago(const std::vector<DeudaCargaUpago>& deudas, const QDate& dia);
// "$150.000" for pesos, "3,00UF" for UF.
QString MontoTextoPasarela(qint64 valor, bool uf = false);

// The workbook of collected payments.
void EscribePagosPasarela(const QString& ruta, const std::vector<PagoPasarelaUpago>& pagos,
                          const QString& hoja = QStringLiteral("transactions"));

// A test's own network payments database: `nombre` made on the connection's server (in whatever
// database the connection is, it comes back there) with the payments table, and named in the
// workstation's settings (KALMEO.INI [Comunes] IP and "Base de Pagos") for the capture to send to.
void CreaBasePagosRed(platform::Connection& cn, const QString& nombre, const QString& servidor);

}  // namespace kalmeo::test
