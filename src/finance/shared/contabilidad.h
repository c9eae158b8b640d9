#pragma once
// The accounting system (Softland on SQL Server) as the cash desk sees it: two named questions
// about its receipts, asked of a company database whose name comes from the campus's hand-off
// table and must be on the installation's list. The FreeTDS store keeps the accounting system's
// own T-SQL; the MariaDB stand-in answers the same questions from a database of the same tables
// (db/contabilidad/) for tests and the demo. Both take the company name already checked.
//
// The cash-desk settings live in the owner-only settings file (KALMEO-CUENTAS.INI, section "Caja"):
//
//   [Caja]
//   ServidorContable=10.0.0.5         accounting server
//   UsuarioContable=...               its account (never logged or shown)
//   ClaveContable=...
//   BasesContables=EMPRESA01,EMPRESA02   company databases `sector` may name
//   MotorContable=MariaDB             the stand-in on the campus server (demo, tests); empty: FreeTDS
//   RutSinIdentificar=11111111-1      transfers of unidentified payers
//   CorreoPorDefecto=boletas@...      e-mail of guardians without a usable one
//   Conector=/opt/conector/emite      receipt connector of this workstation; empty: none
//   ArgumentosConector=--cola|caja1   its arguments, separated by "|" (no shell)
//   BaseContableTolvena=TOLVENA       company whose receipt dates the editing corrects, for the
//   BaseContableCorporacion=CORPORACIONVQ   campus of that rule and for every other one

#include "common/dinero.h"
#include "data/libro_softland.h"
#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kalmeo::finance {

struct AjustesCaja {
    QString servidorContable;
    QString usuarioContable;
    QString claveContable;
    QStringList basesContables;
    bool sustitutoMariaDB = false;
    // The guardian under whom transfers of unidentified payers are received ([Caja] RutSinIdentificar).
    QString rutSinIdentificar = QStringLiteral("44444447-9");
    QString correoPorDefecto;
    QString conector;
    QStringList argumentosConector;
    // Values that go stale, with the program's own.
    // The payment windows' opening fix-ups ([Caja] AnnoArregloEstados, AnnoArregloTol,
    // AnnoArregloImpresas, AnnoArregloExenciones, AnnosListaNegraBase, AnnosListaNegraQuenal).
    int annoArregloEstados = 2020;   // the electronic desk re-derives states from this year on
    int annoArregloTol = 2022;       // QRA001's desk
    int annoArregloImpresas = 2015;  // the printed-receipt desk and QRK001's
    int annoArregloExenciones = 2010;  // discount exemptions after this year are moved
    QList<int> annosListaNegraBase{2017, 2016, 2015};    // blacklisted months marked protested
    QList<int> annosListaNegraQuenal{2018, 2016, 2015};
    int annoMinimoLista = 2005;
    int annoCincoPorCiento = 2009;  // the early-enrolment discount's year ([Caja] AnnoCincoPorCiento)
    // QRA001's fees in UF: the first year whose plans are priced in UF ([Caja] AnnoMinimoUF), and
    // the guardian's monthly UF total from which the rounding is settled ([Caja] UmbralAjusteUF).
    int annoMinimoUF = 2022;
    int umbralAjusteUF = 10;
    // The month whose payment-type exemption tells a cheque payer, for the ten cheques of the
    // printed-receipt windows ([Caja] MesPruebaDiezCheques).
    int mesPruebaDiezCheques = 5;
    // QRA001's receipts: the lowest folio "Emitir Boleta" proposes ([Caja] PisoFolioBoleta), and the
    // first year whose receipts log the UF date and value ([Caja] AnnoMinimoBitacoraUF).
    int pisoFolioBoleta = 17975;
    int annoMinimoBitacoraUF = 2022;
    // The enrolment line's product text of the receipts' import records ([Caja] DetalleProductoB2).
    QString detalleProductoB2 = QStringLiteral("DERECHO MATRICULA AÑO ESCOLAR 2017");
    QString baseContableTolvena = QStringLiteral("TOLVENA");
    QString baseContableCorporacion = QStringLiteral("CORPORACIONVQ");
};

// Read from the settings file at each call, unless tests put values in place.
AjustesCaja ajustesCaja();
void setAjustesCajaParaPruebas(const AjustesCaja* ajustes);  // nullptr: the file again

// The accounting system's own sales book (documents with their lines, of one type, in a range of
// dates). A summary row has the book's thirteen columns: the kind of document (its type code or
// its name), the date it stands for, the warehouse, the lowest and highest folio, the "B3" lines
// of issued and of void documents, the amount, its part without discount, its part with one and
// the discounts.
struct FilaResumenContable {
    QString tipoDoc;
    QDate fecha;
    QString bodega;
    qint64 folioDesde = 0;
    qint64 folioHasta = 0;
    qint64 emitidas = 0;
    qint64 nulas = 0;
    common::Pesos monto, noBecado, becado, exencion;
};
// The four summary questions of the book: receipts or credit notes, by day and warehouse or one
// document a row.
enum class ResumenContable { BoletasPorRango, BoletasUnaAUna, NotasPorRango, NotasUnaAUna };
// A document of the accounting view: its client (empty when the client has no row) and the
// description of its payment condition (empty when the condition has none), as the view stages it.
using DocumentoContable = data::DocumentoLibroContable;

// A receipt of the accounting system as the academy booking copies it.
struct BoletaDelDia {
    qint64 folio = 0;
    QDate fecha;
    QString codaux;       // the client's code: the guardian's RUT with its dash
    qint64 netoExento = 0;
};
// A workshop ("B4") line of a receipt, with the receipt's own columns.
struct LineaTallerContable {
    QString solicitadoPor;
    QString glosa;
    QString codaux;
    QDate fecha;
    QString codBode;
    qint64 folio = 0;
    QString total;        // the document total as the server sends it
    QString condPago;
};

class AlmacenContable {
public:
    virtual ~AlmacenContable() = default;
    // The sales book's summary rows from `desde` to `hasta`, in the book's order.
    virtual std::vector<FilaResumenContable> ResumenLibro(const QString&, ResumenContable, const QDate&, const QDate&)
    {
        return {};
    }
    // The documents of one type ('B' or 'N') from `desde` to `hasta`, by date and folio, each with
    // its client and payment condition; a credit note's amounts but the total are 0.
    virtual std::vector<DocumentoContable> DocumentosConCliente(const QString&, QChar, const QDate&, const QDate&)
    {
        return {};
    }
    // The highest folio of the company's receipts (tipo 'B'); nullopt when it has none.
    virtual std::optional<qint64> UltimoFolioBoleta(const QString& base) = 0;
    // Whether the company holds the receipt (tipo 'B') of that folio.
    virtual bool ExisteBoleta(const QString& base, qint64 folio) = 0;
    // The highest folio of the company's credit notes (tipo 'N'); nullopt when it has none (a
    // store of receipts only, as the load run's, has none).
    virtual std::optional<qint64> UltimoFolioNotaCredito(const QString&) { return std::nullopt; }
    // The receipt's document date and due date (tipo 'B', that folio) in the sales documents and in
    // the electronic documents, both in one transaction of the store's own.
    virtual void ActualizaFechaBoleta(const QString& base, qint64 folio, const QDate& fecha) = 0;
    // The folios from `desde` to `hasta` that receipts (tipo 'B') bear, ascending.
    virtual QList<qint64> FoliosEnUso(const QString&, qint64, qint64) { return {}; }
    // The receipts (tipo 'B') of one day under one of the warehouses, ascending by folio.
    virtual std::vector<BoletaDelDia> BoletasDelDia(const QString&, const QDate&, const QList<int>&) { return {}; }
    // The receipt lines of product "B4" priced above 0 from `desde` to `hasta`, by date and folio.
    virtual std::vector<LineaTallerContable> LineasTalleres(const QString&, const QDate&, const QDate&) { return {}; }
    // The receipts (tipo 'B') dated from `desde` to `hasta` under one of the warehouses, ascending by
    // folio (a folio filed twice: by date, then client), each with the whole part of its exempt net; an exempt net that is no number throws
    // ErrorFinanzas 13 naming the folio.
    virtual std::vector<BoletaDelDia> BoletasDelRango(const QString&, const QDate&, const QDate&, const QList<qint64>&)
    {
        return {};
    }
};

// The company name when it is on the list (compared without regard to case, returned as listed);
// otherwise ErrorFinanzas 5 naming it, before any connection is tried.
QString BaseContableValidada(const QString& sector, const QStringList& permitidas);

// The `sector` of the first hand-off table, checked against the list.
QString BaseContableCampus(const AjustesCaja& ajustes, platform::Connection& cn);

// The store the settings name: the stand-in reads through `campus` (its own server), FreeTDS
// opens the accounting server for each question.
std::unique_ptr<AlmacenContable> AlmacenDeAjustes(const AjustesCaja& ajustes, platform::Connection& campus);
std::unique_ptr<AlmacenContable> AlmacenSustituto(platform::Connection& cn);

// The sales book's questions as each store asks them, on a connection open on its server.
std::vector<FilaResumenContable> ResumenLibroDe(platform::Connection& cn, const QString& base, ResumenContable consulta,
                                                const QDate& desde, const QDate& hasta);
std::vector<DocumentoContable> DocumentosConClienteDe(platform::Connection& cn, const QString& base, QChar tipo,
                                                      const QDate& desde, const QDate& hasta);
QString sqlResumenLibro(platform::Dialect dialecto, const QString& base, ResumenContable consulta);
QString sqlDocumentosConCliente(platform::Dialect dialecto, const QString& base);

// What the demo's stand-in connector does with a handed-off receipt: files it in the stand-in
// company database as the accounting system would once the electronic document is issued. Reads the
// document of each of the five hand-off tables and files its folio, warehouse and date under its
// document type, a receipt or a credit note (a folio already filed stays). Returns the folios it
// found.
QList<qint64> ArchivaTraspasosEnSustituto(const AjustesCaja& ajustes, platform::Connection& campus);

// The statements each store sends, for the benchmark and the tests of the quoting.
QString sqlUltimoFolio(platform::Dialect dialecto, const QString& base);
QString sqlExisteBoleta(platform::Dialect dialecto, const QString& base);
QString sqlUltimoFolioNotaCredito(platform::Dialect dialecto, const QString& base);
// The two tables of the date update, named for the store's dialect.
QStringList tablasFechaBoleta(platform::Dialect dialecto, const QString& base);
QString sqlFoliosEnUso(platform::Dialect dialecto, const QString& base);
QString sqlBoletasDelDia(platform::Dialect dialecto, const QString& base, qsizetype bodegas);
QString sqlLineasTalleres(platform::Dialect dialecto, const QString& base);
// Bound in order: the type 'B', the two dates, then each warehouse.
QString sqlBoletasDelRango(platform::Dialect dialecto, const QString& base, qsizetype bodegas);
// The exact whole part of an exempt net as the server sends it ("1500.0000" is 1500, "-12.5" is
// -12); nullopt for NULL or text that is no number.
std::optional<qint64> ParteEnteraNetoExento(const platform::Field& campo);

}  // namespace kalmeo::finance
