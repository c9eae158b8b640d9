#pragma once
// What the factoring window reads: its opening (the sixty-day pass of the follow-up states, then
// the factoring companies for its list) and the listing of one holder's cheques that no company
// holds yet, laid out as its grid shows them. The holder and student searches are the cheque
// searches of consulta_cheques.h and seguimiento_cheques.h; the sale is venta_factoring.h.

#include "finance/cheques/venta_factoring.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// The companies as the window lists them, in the database's order: "cod - name", each with its code.
std::vector<EmpresaFactoring> EmpresasParaFactoring(platform::Connection& cn);

// The window's opening: every cheque in state 1 from the 62nd day after its date on passes to state
// 3 (no log), then the companies. `hoy` stands for the server's date in tests.
std::vector<EmpresaFactoring> AbreFactoring(platform::Connection& cn, const std::optional<QDate>& hoy = std::nullopt);

// llena_grilla_con_cheques' listing: the holder's cheques without a factoring company, whatever their
// state, with a bank and a state of their tables; fourteen columns under the grid's headings (the
// date with the month's Spanish name, the company and return reason empty when none, "NO" to mark).
// Every column is headed in words, the hidden folio too, which the company's workbook heads as the
// grid does.
platform::RecordSet ChequesFactoringDeTitular(const QString& runTitular, platform::Connection& cn);

// The grid's column of each value the window and the sale read.
inline constexpr int kFactoringColFolio = 1;
inline constexpr int kFactoringColEstado = 11;
inline constexpr int kFactoringColEmpresa = 12;
inline constexpr int kFactoringColDevuelto = 13;
inline constexpr int kFactoringColMarcar = 14;

}  // namespace kalmeo::finance
