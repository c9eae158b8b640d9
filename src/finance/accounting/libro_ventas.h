#pragma once
// The sales book ("Libro de ventas Kalmeo") and the two checks that run before it over the same
// dates: the receipts paid by cheque whose cheque was never entered or linked, and the receipts of
// the program held against those of the accounting system. Each check writes a workbook only when
// it has rows; the book is built in the connection's work tables (data/libro_ventas.h), which its
// template rpt/libro_ventas.krpt reads on the same connection.
//
//   const auto cheques = ListaChequesNoVinculados(rango, rutaCheques, barra, cn);   // workbook or none
//   const auto compara = ComparaBoletasSoftland(rango, rutaCompara, almacen, caja, barra, cn);
//   const auto libro = LibroVentas(rango, cn);
//   if (libro.foliosFueraDeCajas.isEmpty()) ...launch with FormulasLibroVentas(libro)
//
// Settings: cfg `Bodega_CAJA`, `Bodega_BCI`, `Bodega_ZUR`, `Bodega_UPAGO` (the accounting
// warehouses of the receipts; each must be there and a whole number), cfg `ChequesAnnoCorte` (the
// last year whose cheques do not count as linked, 2017).

#include "common/dinero.h"
#include "finance/cashdesk/cajas.h"  // AvisoFolioFueraDeCajas, the desks' word for a folio outside them
#include "finance/shared/contabilidad.h"
#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace kalmeo::finance {

struct RangoLibroVentas {
    QDate inicio;
    QDate fin;
};

// The window's progress bar: `reinicia` sets 0 to the maximum with the value 0, `fija` the value.
struct BarraLibroVentas {
    std::function<void(int maximo)> reinicia;
    std::function<void(int valor)> fija;
};

inline constexpr int kAnnoCorteChequesLibro = 2017;
// cfg `ChequesAnnoCorte`: cheques dated in this year or before never count as linked.
int AnnoCorteChequesLibro(platform::Connection& cn);

struct ResultadoListaCheques {
    qsizetype filas = 0;
    QString ruta;  // the workbook written; empty when there was nothing to list
};
// Drops the book's work tables, then lists, one row per printed number in ascending order, the
// receipts of the range with a cheque movement that no cheque link of a later year than the cut-off
// matches by movement, guardian and student.
ResultadoListaCheques ListaChequesNoVinculados(const RangoLibroVentas& rango, const QString& ruta,
                                               const BarraLibroVentas& barra, platform::Connection& cn);

struct ResultadoComparaBoletas {
    QString base;  // the accounting company database read
    qsizetype soloKalmeo = 0, soloSoftland = 0, montoDistinto = 0;
    QString ruta;  // the workbook written; empty when there was no difference
};
// The accounting company of the campus (QRA001's, or the corporate one), its receipts of the range
// under the four warehouses into `temp_boletas_softland` (a folio repeated there is one row, its
// exempt amounts summed), the program's into `temp_boletas_kalmeo`, and the three lists: in the
// program and not in the accounting system, the other way round, and amounts that differ.
ResultadoComparaBoletas ComparaBoletasSoftland(const RangoLibroVentas& rango, const QString& ruta,
                                               AlmacenContable& almacen, const AjustesCaja& caja,
                                               const BarraLibroVentas& barra, platform::Connection& cn);

struct ResultadoLibroVentas {
    // Lines of numbers outside every desk range: their lowest numbers. When there is one the book
    // stops before its credit notes and is not shown.
    QList<qint64> foliosFueraDeCajas;
    qint64 menorNtcr = 0, mayorNtcr = 0;
    common::Pesos montoNtcr;
    QString titulo;
    QString establecimiento;
};
ResultadoLibroVentas LibroVentas(const RangoLibroVentas& rango, platform::Connection& cn);

// Every such line in one report, as the book stops: a line each (the first kMostradosFueraDeCajas,
// then how many more), how many in all and what to do. A long range can hold hundreds of them.
QString AvisoFoliosFueraDeCajas(const QList<qint64>& folios);
inline constexpr int kMostradosFueraDeCajas = 20;
// What the two checks wrote, for the word after the run: each workbook, how many rows and where.
// Empty when neither had anything to list.
QString AvisoControlesLibro(const ResultadoListaCheques& cheques, const ResultadoComparaBoletas& compara);

// The template as the window names it, and its formulas by slot (3 to 10).
inline constexpr char kInformeLibroVentas[] = "\\rpt\\libro_ventas.rpt";
QMap<int, QString> FormulasLibroVentas(const ResultadoLibroVentas& libro);

}  // namespace kalmeo::finance
