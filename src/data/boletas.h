#pragma once
// The receipt book: `fnza_boletas` (receipts), `fnza_movimientos_mensualidad` (the payment each
// receipt made on a fee detail) and `fnza_dtll_mvto` (one link per movement: receipt, detail,
// movement). Every insert, update and delete of the three tables is here. The procedures that
// record and annul receipts are in finance/cashdesk/boletas.h.
//
// New folios come from the insert itself (its RETURNING), never from a search by values, so two
// movements alike in every column are still told apart. A physical folio is booked once per
// campus, document type and kind (a unique key): an insert that collides throws the server's
// duplicate-key DbError.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace kalmeo::data {

using Folio = qint64;

struct NuevaBoleta {
    qint64 folioFisico = 0;
    QString colegio;         // stored by its campus (first six characters)
    QString runApo;
    QString runAlu;
    QDate fechaBoleta;
    QDate fechaPago;
    common::Pesos monto;
    QString usuario;         // full name of the user recording it
};

// A recorded receipt: state 'aprb', reason 'none', document 'blta', kind 3, entered now. Returns
// its internal folio.
Folio InsertaBoleta(const NuevaBoleta& boleta, platform::Connection& cn);

// Several, as InsertaBoleta writes each, in multi-row inserts, entered at `ingreso` (the server's
// time, read by the caller); returns their internal folios in the order given. A physical folio
// booked already fails them all with the duplicate-key DbError.
std::vector<Folio> InsertaBoletas(const std::vector<NuevaBoleta>& boletas, const QDateTime& ingreso,
                                  platform::Connection& cn);

// A spoiled or skipped physical folio: a receipt in state 'nula' with the reason, both dates the
// date given, no guardian, student, amount or user. True when a row was inserted.
bool InsertaBoletaNula(qint64 folioFisico, const QString& colegio, const QString& codAnulacion, const QDate& fecha,
                       platform::Connection& cn);

// A receipt of the 2004 season, state '2004', into `fnza_boletas` of the database named, marked as the mirror
// of a legacy receipt (kept out of the key of physical folios, unique among mirrors) (the
// caller has checked the name; it is quoted here as an identifier). True when a row was inserted.
bool InsertaBoleta2004(const QString& baseDatos, qint64 folioFisico, const QString& colegio, const QDate& fechaPago,
                       const QDate& fechaBoleta, common::Pesos monto, const QString& runApo, const QString& runAlu,
                       platform::Connection& cn);

// Receipt `folioBlta` (kind 3, document 'blta') annulled: state 'nula', the reason, the annulment
// date as payment date. Returns the rows matched.
qint64 AnulaBoleta(Folio folioBlta, const QString& codAnulacion, const QDate& fecha, platform::Connection& cn);

// A 2004 mirror annulled: state 'nula' and the reason; its payment date and its marker stay.
// Returns the rows matched.
qint64 AnulaBoletaEspejo(Folio folioBlta, const QString& codAnulacion, platform::Connection& cn);

// Folio release: the movements linked to the receipts of those physical folios (any campus, kind
// or document), their links and the receipts themselves, each only while in state 'nula'. Returns
// the rows deleted by each of the three statements.
struct FoliosLiberados {
    qint64 movimientos = 0, enlaces = 0, boletas = 0;
};
FoliosLiberados EliminaBoletasNulas(qint64 folioInicial, qint64 folioFinal, platform::Connection& cn);

// Receipt editing: the payment form of every movement of the receipts (kind 3) with that physical
// folio, and the dates of one receipt. Each returns the rows matched.
qint64 CambiaFormaPagoBoletas(qint64 folioFisico, const QString& formaPago, platform::Connection& cn);
qint64 CambiaFechaBoleta(Folio folioBlta, const QDate& fecha, platform::Connection& cn);
// The physical-folio correction: the receipt `folioBlta`, still under physical folio `viejo`, gets
// `nuevo`; the rows matched.
qint64 CambiaFolioFisicoBoleta(Folio folioBlta, qint64 viejo, qint64 nuevo, platform::Connection& cn);

// The receipts booked under a campus code that the installation no longer uses take the
// installation's own (`cfg` 'CODVQ', its yearless row first); none change without that row or
// when the installation is that campus. Returns the rows changed.
qint64 ReasignaColegioBoletas(const QString& colegioViejo, platform::Connection& cn);

struct NuevoMovimiento {
    Folio folioDtll = 0;
    QDate fechaPago;
    QString procPago;
    QString tipoPago;
    common::Pesos monto;
    QString concepto;
    QDate fechaVencimiento;
};

// A payment movement in state 'aprb'; returns its folio.
Folio InsertaMovimiento(const NuevoMovimiento& movimiento, platform::Connection& cn);
// Several, as InsertaMovimiento writes each, in multi-row inserts; returns their folios in order
// (fewer only if the server inserted fewer).
std::vector<Folio> InsertaMovimientos(const std::vector<NuevoMovimiento>& movimientos, platform::Connection& cn);

// The movements annulled, in one statement whatever their number: state 'nula', the annulment date
// as their date; amounts and links stay. Returns the rows matched.
qint64 AnulaMovimientos(const std::vector<Folio>& folios, const QDate& fecha, platform::Connection& cn);

// The link of a movement; true when exactly one row was inserted.
bool InsertaRelacion(Folio folioBlta, Folio folioDtll, Folio folioMvto, platform::Connection& cn);
// The links of a receipt's movements, each a detail and its movement, in multi-row inserts; returns
// the rows inserted.
struct DetalleYMovimiento {
    Folio folioDtll = 0;
    Folio folioMvto = 0;
};
qint64 InsertaRelaciones(Folio folioBlta, const std::vector<DetalleYMovimiento>& enlaces, platform::Connection& cn);
// The links of several receipts' movements, each its receipt, detail and movement, in multi-row
// inserts; returns the rows inserted.
struct EnlaceBoleta {
    Folio folioBlta = 0;
    Folio folioDtll = 0;
    Folio folioMvto = 0;
};
qint64 InsertaEnlaces(const std::vector<EnlaceBoleta>& enlaces, platform::Connection& cn);

// A guardian's RUT changed: the receipts of the old RUT take the new one. Rows changed.
qint64 CambiaRunApoderadoBoletas(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn);

}  // namespace kalmeo::data
