/*
 * Writes a one-sheet workbook: a row of twenty titles, then a row for each entry of a fixed table.
 * The table holds what differs between payments, the identifiers come from the row number, and the
 * remaining cells are constants, so each run writes the same values. The caller supplies the path,
 * and close() comes after the last cell is set.
 */
#include "finance/coupons/demo_academias.h"

#include "platform/workbook.h"

#include <QDateTime>

namespace kalmeo::finance {

void EscribeLibroDemoAcademias(const QString& ruta)
{
    // Amounts are kept as text because "$25.000", "2,00UF" and "$0" share one column.
    struct LineaDemo {
        const char* cliente;
        const char* rut;
        const char* deuda;
        const char* monto;
        QDate pago;
    };
    const LineaDemo lineas[] = {
        {"PATRICIA ROJAS", "10987654-2", "22334466 - BÁSQUETBOL 5º A 8º BÁSICO - RECREATIVO", "$25.000", {2026, 4, 6}},
        {"PATRICIA ROJAS", "10987654-2", "22334455 - AJEDREZ", "$20.000", {2026, 4, 7}},
        {"PATRICIO NÚÑEZ", "9300003-2", "25300003 - AJEDREZ", "$20.000", {2026, 4, 8}},
        {"PATRICIA ROJAS", "10987654-2", "VQ2025 - FÚTBOL MIXTO", "$18.000", {2025, 4, 1}},
        {"PATRICIA ROJAS", "10987654-2", "22334455 - AJEDREZ", "2,00UF", {2026, 4, 9}},
        {"PATRICIO NÚÑEZ", "9300003-2", "25300003 - AJEDREZ", "$0", {2026, 4, 9}},
    };
    platform::Workbook libro(ruta, QStringLiteral("transactions"));
    const char* const titulos[] = {"Id", "Id Cliente", "Cliente", "Rut", "Email", "Id Consumo", "Concepto",
                                   "Id Deuda", "Deuda", "Vencimiento", "Cobrado", "Descuento", "Interés",
                                   "Comisión", "Moneda", "Pagado", "Pago Cliente", "Pasarela", "Estado",
                                   "Fecha Pago"};
    // The bound must equal the number of titles: a larger one would read past the array, a smaller
    // one would leave titles out.
    for (int c = 0; c < 20; ++c)
        libro.writeText(0, c, QString::fromUtf8(titulos[c]));
    // Row 0 belongs to the titles. The first entry, in row 1, gets the identifiers 70001, 501, 901
    // and 3001.
    int fila = 1;
    for (const LineaDemo& l : lineas) {
        libro.writeText(fila, 0, QString::number(70000 + fila));
        libro.writeText(fila, 1, QString::number(500 + fila));
        libro.writeText(fila, 2, QString::fromUtf8(l.cliente));
        libro.writeText(fila, 3, QString::fromUtf8(l.rut));
        libro.writeText(fila, 4, QStringLiteral("pagos@correo.cl"));
        libro.writeText(fila, 5, QString::number(900 + fila));
        libro.writeText(fila, 6, QStringLiteral("ACADEMIAS DEPORTIVAS"));
        libro.writeText(fila, 7, QString::number(3000 + fila));
        libro.writeText(fila, 8, QString::fromUtf8(l.deuda));
        // The due date is 30 April of the payment's own year, so a payment of 1 April 2025 falls
        // due on 30 April 2025.
        libro.writeDate(fila, 9, QDate(l.pago.year(), 4, 30));
        libro.writeText(fila, 10, QString::fromUtf8(l.monto));
        // The paid amount repeats the charged one. Columns 11 to 14, from the discount to the
        // currency, have a title but no value.
        libro.writeText(fila, 15, QString::fromUtf8(l.monto));
        libro.writeDateTime(fila, 16, QDateTime(l.pago, QTime(18, 20)));
        libro.writeText(fila, 17, QStringLiteral("WEBPAY"));
        libro.writeText(fila, 18, QStringLiteral("PAGADO"));
        libro.writeDate(fila, 19, l.pago);
        ++fila;
    }
    libro.close();
}

}  // namespace kalmeo::finance
