#pragma once
// The imported accounting renditions, `fnza_rendicion_contables`, and the portfolio cheques an
// import creates from them in `fnza_cheques_recibidos`. Every write of the import is here; the
// caller holds both in one transaction with its audit row, under the folio's lock row.

#include "platform/database.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::data {

// One cheque line of a rendition workbook, columns A to X, already checked to fit its columns. The
// number columns other than the cheque amount and the state hold exact decimals as text; absent:
// NULL.
struct LineaRendicionContable {
    QString fecha;
    std::optional<QString> desde, hasta, monto;
    QString nombreApoderado, rutApo, alumno, rutAlu, curso, concepto;
    std::optional<QString> efectivo, pat, transferencia, tarjeta;
    qint64 montoDcto = 0;
    QString rutTitular, nombreTitular, banco, codBanco, cuentaCorriente, numeroCheque;
    QString vencimiento;  // "dd/mm/yyyy" by its character positions
    QString estado;
    std::optional<int> codEstado;
};

// The widths of the table's text columns, for the import to refuse what would not fit.
struct AnchosRendicionContable {
    static constexpr int fecha = 30, nombreApoderado = 100, rutApo = 15, alumno = 100, rutAlu = 15, curso = 30,
                         concepto = 100, rutTitular = 15, nombreTitular = 100, banco = 60, codBanco = 10,
                         cuentaCorriente = 20, numeroCheque = 20, vencimiento = 20, estado = 60;
};

// The rendition's lines in the file's order, in as few statements as the server's packet takes
// (one for a rendition of hundreds of lines); none, no statement.
void InsertaLineasRendicion(qint64 folio, const std::vector<LineaRendicionContable>& lineas,
                            platform::Connection& cn);

// One statement: a portfolio cheque ("SIN-SERIE", `cart`, the line's state or 1) for every stored
// line of the folio that repeats no cheque of the register (by account, number and amount, or by the
// register's key: holder, account, series and number) nor an earlier line of the folio. Returns the
// cheques created.
qint64 CreaChequesRendicion(qint64 folio, platform::Connection& cn);

}  // namespace kalmeo::data
