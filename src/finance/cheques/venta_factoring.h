#pragma once
// The sale of marked cheques to a factoring company from the factoring window: the rows the window
// chose, sold in one transaction (each cheque locked and read again first), then the company's
// workbook of exactly the cheques sold. The window shows the outcome.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::finance {

// A company as the window's list holds it: its code and the entry's text ("123 - Banco Uno").
struct EmpresaFactoring {
    int codigo = 0;
    QString entrada;
};

// A sale's audit detail: "Se ha cambiado a factoring <entrada> el cheque del titular con rut …
// CTA. CTE. … N° cheque … con fecha … y monto …", the cheque's texts as the listing shows them.
QString DetalleVentaFactoring(const QString& entrada, const QString& rutTitular, const QString& cuenta,
                              const QString& numero, const QString& fecha, const QString& monto);

// A grid row chosen for the sale: the folio of column 1 and the texts of columns 1 to 12 as the
// grid shows them ("Null" included), index 0 being column 1.
struct ChequeMarcado {
    qint64 folio = 0;
    QStringList celdas;
};

// The rows of the grid to sell, in grid order: state (column 11) "Vigente" or "Factoring" and the
// last column "SI". `filas` holds each grid row's texts from column 0 on, the heading row left out.
std::vector<ChequeMarcado> ChequesParaVender(const std::vector<QStringList>& filas);

struct ResultadoVentaFactoring {
    std::vector<ChequeMarcado> vendidos;  // in grid order: the workbook's rows
    QStringList omitidos;                 // one line per cheque left out, naming it and why
};

// Sells the chosen cheques to `empresa` in one transaction on `cn`: each cheque locked in folio order
// and read again (still under its folio, without a company, in a state named "Vigente" or
// "Factoring", with the holder, number, verification, bank and place, account, date and amount the
// grid shows: what the audit row and the workbook take from the grid), then state 5, the company and the server's date and
// time, with its audit row. A cheque that no longer qualifies is left out and named. A deadlock
// runs the whole sale again, a few times; any other failure sells nothing and throws.
ResultadoVentaFactoring VendeChequesFactoring(const std::vector<ChequeMarcado>& cheques,
                                              const EmpresaFactoring& empresa, platform::Connection& cn);

// The company's workbook at `ruta`: row 1 the headings of grid columns 1 to 12 (bold, size 12), then
// one row per cheque sold: columns 1 to 10 from the grid ("Null" empty; the folio and the amount as
// numbers; RUTs, account and cheque number as text), "Factoring" and the company's entry. Throws
// platform::FileError when the file cannot be written.
void EscribePlanillaFactoring(const QString& ruta, const QStringList& encabezados,
                              const std::vector<ChequeMarcado>& vendidos, const EmpresaFactoring& empresa);

}  // namespace kalmeo::finance
