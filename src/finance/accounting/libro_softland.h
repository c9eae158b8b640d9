#pragma once
// "Libro de ventas Sofland": the sales documents the accounting system holds for a range of dates,
// in a new workbook, in one of three views:
//   - by range: one row per day and warehouse (receipts, then credit notes, then the totals);
//   - one by one: the same thirteen columns, one row per document;
//   - the accounting view: one row per document with its client, its amounts and the campus and
//     payment form found for its folio in the campus databases of the central server.
//
//   const QString campus = CampusLibroSoftland(cn);      // cfg CODVQ, read at every run
//   auto r = LibroVentasSoftland({vista, campus, desde, hasta, ruta}, almacen, caja, cn, avance);
//   if (!r.ruta.isEmpty()) ... open the workbook
//
// The company database is the campus's by the workshop report's table (the four corporate campuses
// read CORPORACIONVQ for a range that ends after 30 June 2018); TOLVENA and CORPORACIONVQ are the
// names the cash-desk settings give them, and every name must be on the settings' list.
//
// The accounting view reads, in the order listed, the campus databases that cfg
// `LibroSoftlandBases` names (separated by commas; default voren_01, marqe_01, celdra_01,
// brisa_01, tolve_01), each on the network's shared server (finance/shared/ajustes_finanzas.h)
// with the workstation's MariaDB account. A name that is not a database name, or a database that
// does not open, stops the run naming it. Its work tables are this connection's own
// (data/libro_softland.h).
//
// Nothing is shown here: a failure is an ErrorFinanzas that names the stage, and no workbook is
// then written.

#include "common/dinero.h"
#include "finance/shared/contabilidad.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kalmeo::finance {

enum class VistaLibroSoftland { PorRango, UnaAUna, Contabilidad };

// The campus code (cfg CODVQ), kept as the login's CodColegio as well ("" when the row is missing).
QString CampusLibroSoftland(platform::Connection& cn);

// The company database of the range, by campus and the range's last date, as the cash-desk
// settings name it and checked against their list; ErrorFinanzas naming the campus or the company
// otherwise.
QString EmpresaLibroSoftland(const QString& campus, const QDate& hasta, const AjustesCaja& caja);

struct AjustesLibroSoftland {
    QString servidor;
    QString usuario;
    QString clave;
    QStringList bases{QStringLiteral("voren_01"), QStringLiteral("marqe_01"), QStringLiteral("celdra_01"),
                      QStringLiteral("brisa_01"), QStringLiteral("tolve_01")};
};
AjustesLibroSoftland ajustesLibroSoftland(platform::Connection& cn);

// A campus database of the central server open for reading; nullptr when it does not open.
using AbreBaseCentral = std::function<std::shared_ptr<platform::Connection>(const QString& base)>;

struct PedidoLibroSoftland {
    VistaLibroSoftland vista = VistaLibroSoftland::PorRango;
    QString campus;
    QDate desde, hasta;
    QString ruta;  // the workbook to write
};

// The progress bar: `inicia` with the rows it counts (the bar from 1 to that, at 1), `avanza` with
// the rows written so far.
struct AvanceLibroSoftland {
    std::function<void(int maximo)> inicia;
    std::function<void(int filas)> avanza;
};

struct TotalesLibroSoftland {
    qint64 emitidas = 0, nulas = 0;
    common::Pesos monto, noBecado, becado, exencion;
};

struct ResultadoLibroSoftland {
    QString ruta;  // the workbook written; empty when the range had nothing to list
    int filas = 0;  // rows under the header, the totals row left out
    TotalesLibroSoftland totales;
};

// `abre` replaces the central server's connection (ConexionCentral, closed after each database)
// for tests; `ajustes` replaces the campus settings.
ResultadoLibroSoftland LibroVentasSoftland(const PedidoLibroSoftland& pedido, AlmacenContable& almacen,
                                           const AjustesCaja& caja, platform::Connection& cn,
                                           const AvanceLibroSoftland& avance = {}, const AbreBaseCentral& abre = {},
                                           const std::optional<AjustesLibroSoftland>& ajustes = std::nullopt);

// The campus rows the accounting view reads of one central database, on its connection: the
// locality of its establishment, its type-3 receipts and notes of the range and its receipts'
// payment forms (the lowest description of each folio).
struct FoliosCentrales {
    QString localidad;
    std::vector<std::pair<qint64, QString>> boletas, formasPago, notas;
};
FoliosCentrales LeeFoliosCentrales(const QDate& desde, const QDate& hasta, platform::Connection& central);

}  // namespace kalmeo::finance
