#pragma once
// The receipts of the campus payment windows as they leave the program: what each product line
// of a receipt charges, QRA001's import record for the accounting system, QRK001's comma lines,
// the paper form's bytes for the dot-matrix port, and the months texts of QRA001 and QRK001.
// Pure functions: the issue (caja_electronica.h) gathers the values, these build the text.

#include "common/dinero.h"
#include "finance/cashdesk/caja_electronica.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kalmeo::finance {

// What a receipt pays for each of its five products, B1 the incorporation fee (`inco`), B2 the
// enrolment fee (`ct00`), B3 the monthly fees (`esco`), B4 the academy fees (`aca...`), B5 every
// other charge: the amount written on the line and its discount, the amount less the discount
// being the sum of "A Pagar" of the product's selected rows. B2 and B3 carry their gross ("Cuota")
// with the rest as discount; the others their net with discount 0. The five nets add up to the
// receipt's total to pay.
struct ImporteProducto {
    common::Pesos monto;
    common::Pesos descuento;
};
std::array<ImporteProducto, 5> ImportesProductos(const std::vector<FilaDetalleCaja>& filas,
                                                 const SeleccionCaja& seleccion);

// ---- QRA001 ----
// The months text of the receipt: the first selected detail ("Matricula " in the zero-fee month,
// its name and two blanks in the month after, "Cuota Incorporación" for "Enero", a collection
// charge at the top giving way to the next), " a " and the last one's, "_" and the year.
QString CalculaMesesTol(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion, int mesCuotaCero,
                        const QString& codColegio, int agno);
// The months text as the record carries it: the academy text when one is selected; with a
// collection charge the months abbreviated (when a range), " más multa" added and
// "Cuota Incorporación a " taken out.
QString MesesDocumentoTol(const QString& meses, const QString& nombreTaller, common::Pesos gastosCobranza);
// The header line and the five product lines, 153 ";"-separated fields each, every value cleaned
// of ";", line breaks and control characters; Total_Final the receipt's total.
QStringList LineasDocumentoTol(const DocumentoVenta& doc, const std::array<ImporteProducto, 5>& importes);

// ---- QRK001 ----
// The months text: the printed windows' rule, its QRH001 branch taking the row below.
QString CalculaMesesQuenal(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion, int mesCuotaCero,
                           const QString& codColegio);
// The five product lines, 102 ","-separated fields each, no header; every value cleaned of ",",
// line breaks and control characters.
QStringList LineasComas(const DocumentoVenta& doc, const std::array<ImporteProducto, 5>& importes);

// ---- The printed receipt ----
// The bytes of the paper form for the dot-matrix port, from the preview's fields and the totals:
// Windows-1252, CR LF line ends, SI first, ESC @ last; every value without bytes below 0x20 and
// 0x7F, and every long one fitted to its place on the form.
QByteArray BytesBoletaImpresa(const CamposBoleta& campos, const TotalesCaja& totales);
// Sends the bytes to the workstation's LPT1 target, the port released on every path. Raises
// platform::RawPortError when it cannot be opened or written. Returns where the target led, for the user.
QString ImprimeBoletaEnPuerto(const QByteArray& bytes);

}  // namespace kalmeo::finance
