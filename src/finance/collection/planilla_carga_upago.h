#pragma once
// The gateway's load workbook (PlanillaCargaUpago, "Exportar Excel" of the debtor list): one sheet,
// a row of three header groups ("Cliente" A:D, "Consumo" E:G, "Deuda" H:M, merged, centred, bold
// size 12, framed in red), a row of the list's headings, then one row per debt.
//
//   const ResultadoPlanillaUpago r = PlanillaCargaUpago(ruta, encabezados, filas, CampusUpagoUF(campus));
//
// The cells are what the gateway receives: a text that reads as a number (an amount, 0, a mobile
// number) is a number cell, as if typed; any other text a text cell, never a formula; "Null" an
// empty cell; M a date cell (dd/mm/yyyy) from "dd-mm-yyyy" or "yyyy-mm-dd"; at the UF campus I a
// number with its decimals. Only the list's first thirteen columns go (A to M). A row whose M is no
// date, or whose I at the UF campus is no number, is refused before anything is written.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::finance {

// The sheet's value of a grid text, as if typed: nullopt when it does not read as a number.
std::optional<double> NumeroComoTecleadoUpago(const QString& texto);

struct ResultadoPlanillaUpago {
    QString falla;          // empty when written; else what stopped it (nothing written then)
    int filas = 0;
    bool hecho() const { return falla.isEmpty(); }
};

// The file name of an export made at `momento` in `carpeta`: PlanillaCargaUpago-<yyyyMMdd-HHmmss>.xlsx.
QString RutaPlanillaCargaUpago(const QString& carpeta, const class QDateTime& momento);

ResultadoPlanillaUpago PlanillaCargaUpago(const QString& ruta, const QStringList& encabezados,
                                          const std::vector<QStringList>& filas, bool campusUF,
                                          const std::function<void(int fila)>& avance = {});

}  // namespace kalmeo::finance
