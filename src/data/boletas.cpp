/*
 * Turns each operation on receipts, payment movements and their links into SQL with bound values
 * on the connection passed in, and hands back new folios, row counts or a success flag. A
 * recording inserts the receipt and its movements first, because a link row needs the folios those
 * inserts return. Single and batch inserts draw their values from the same helpers, so a row is
 * stored alike whichever way it goes in. Later changes reach a receipt's movements through the
 * links, which is why a release deletes movements before links and links before receipts. No state
 * is kept between calls and no error is caught, so a database failure reaches the caller.
 */
#include "data/boletas.h"

#include "data/campus.h"
#include "data/columnas.h"
#include "platform/marcas_sql.h"

#include <QStringList>

namespace kalmeo::data {

using platform::Connection;

namespace {

// Lengths in characters to which the texts are cut before binding. They have to follow the column
// widths: a larger value here would let a text through that a server in strict mode refuses.
constexpr int kUsuario = 100;
constexpr int kRutBoleta = 15;
constexpr int kCodigo = 4;
constexpr int kConcepto = 10;
constexpr int kAnulacion = 10;

QString identificador(const QString& nombre)
{
    // An identifier cannot be bound as a parameter, so the name goes into the statement text.
    // Doubling each inner backtick keeps it one identifier: a`b becomes `a``b`. The replacement
    // works on a copy, since it edits the string in place.
    return QLatin1Char('`') + QString(nombre).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

}  // namespace

namespace {

// A recorded receipt's columns after `fecha_ingreso`, as both inserts bind them.
const char* const kColumnasBoleta =
    "usuario_ingreso, folio_blta_fisico, colegio, run_apo, run_alu, fecha_blta, fecha_pago, monto_blta, estado_blta, "
    "cod_anulacion_blta, tipo_doc, tipo_blta";

// Gives the first eight of the twelve columns in kColumnasBoleta, in that order. Each insert
// appends the other four: state, annulment reason, document type and kind. A column added to the
// list needs its value at the same position here or in both inserts.
platform::Params valoresBoleta(const NuevaBoleta& b)
{
    return {cortaAColumna(b.usuario, kUsuario), b.folioFisico, CodigoCampus(b.colegio),
            cortaAColumna(b.runApo, kRutBoleta), cortaAColumna(b.runAlu, kRutBoleta), b.fechaBoleta, b.fechaPago,
            b.monto.valor()};
}

}  // namespace

Folio InsertaBoleta(const NuevaBoleta& b, Connection& cn)
{
    // Twelve marks follow NOW(): eight values from valoresBoleta and the four constants. The
    // statement yields one row with one column, the new folio, so the insert is read as a scalar.
    return cn.scalar(QStringLiteral("INSERT INTO fnza_boletas (fecha_ingreso, %1) "
                                    "VALUES (NOW(), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                    "RETURNING folio_blta")
                         .arg(QLatin1String(kColumnasBoleta)),
                     valoresBoleta(b) + platform::Params{QStringLiteral("aprb"), QStringLiteral("none"),
                                                         QStringLiteral("blta"), 3})
        .toLongLong();
}

std::vector<Folio> InsertaBoletas(const std::vector<NuevaBoleta>& boletas, const QDateTime& ingreso, Connection& cn)
{
    // The column list gives no VALUES part, as the batch builds the rows. The entry time is a
    // bound value here instead of NOW(), so every row of the batch carries the same one, and each
    // row has thirteen values: the time, eight from the receipt and four constants.
    platform::BatchInsert lote(cn, QStringLiteral("INSERT INTO fnza_boletas (fecha_ingreso, %1)").arg(QLatin1String(kColumnasBoleta)),
                               QStringLiteral("RETURNING folio_blta"),
                               platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    for (const NuevaBoleta& b : boletas)
        lote.add(platform::Params{ingreso} + valoresBoleta(b) +
                 platform::Params{QStringLiteral("aprb"), QStringLiteral("none"), QStringLiteral("blta"), 3});
    // Must come before returned() is read, so that rows still waiting in the batch are sent and
    // their folios are included.
    lote.finish();
    std::vector<Folio> folios;
    for (const platform::Params& fila : lote.returned())
        folios.push_back(fila.at(0).toLongLong());
    return folios;
}

bool InsertaBoletaNula(qint64 folioFisico, const QString& colegio, const QString& codAnulacion, const QDate& fecha,
                       Connection& cn)
{
    // The date is bound twice, as payment date and as receipt date. Columns not named here, such
    // as the amount, the guardian and the entry time, are left to their defaults in the table.
    return cn.execute(QStringLiteral("INSERT INTO fnza_boletas (folio_blta_fisico, colegio, estado_blta, "
                                     "cod_anulacion_blta, fecha_pago, fecha_blta, tipo_doc, tipo_blta) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {folioFisico, CodigoCampus(colegio), QStringLiteral("nula"), cortaAColumna(codAnulacion, kAnulacion),
                       fecha, fecha, QStringLiteral("blta"), 3}) > 0;
}

bool InsertaBoleta2004(const QString& baseDatos, qint64 folioFisico, const QString& colegio, const QDate& fechaPago,
                       const QDate& fechaBoleta, common::Pesos monto, const QString& runApo, const QString& runAlu,
                       Connection& cn)
{
    // The database name is the one part placed in the text; the rest is bound. The receipt date is
    // bound before the payment date, the reverse of the parameter order, and since both are QDate
    // the compiler would not notice a swap.
    return cn.execute(QStringLiteral("INSERT INTO %1.fnza_boletas (folio_blta_fisico, colegio, estado_blta, fecha_blta, "
                                     "fecha_pago, monto_blta, run_apo, run_alu, tipo_doc, tipo_blta, espejo_2004) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(identificador(baseDatos)),
                      {folioFisico, CodigoCampus(colegio), QStringLiteral("2004"), fechaBoleta, fechaPago, monto.valor(),
                       cortaAColumna(runApo, kRutBoleta), cortaAColumna(runAlu, kRutBoleta), QStringLiteral("blta"), 3,
                       1}) > 0;
}

qint64 AnulaBoleta(Folio folioBlta, const QString& codAnulacion, const QDate& fecha, Connection& cn)
{
    // The receipt date stays as it was. The current state is not a condition, so annulling the
    // same receipt again replaces its reason and payment date.
    return cn.execute(QStringLiteral("UPDATE fnza_boletas SET estado_blta = ?, cod_anulacion_blta = ?, fecha_pago = ? "
                                     "WHERE folio_blta = ? AND tipo_blta = ? AND tipo_doc = ?"),
                      {QStringLiteral("nula"), cortaAColumna(codAnulacion, kAnulacion), fecha, folioBlta, 3,
                       QStringLiteral("blta")});
}

qint64 AnulaBoletaEspejo(Folio folioBlta, const QString& codAnulacion, Connection& cn)
{
    // Unlike AnulaBoleta, this neither sets a date nor filters on the document type.
    return cn.execute(QStringLiteral("UPDATE fnza_boletas SET estado_blta = ?, cod_anulacion_blta = ? "
                                     "WHERE folio_blta = ? AND tipo_blta = ?"),
                      {QStringLiteral("nula"), cortaAColumna(codAnulacion, kAnulacion), folioBlta, 3});
}

// The range includes both ends: 100 to 102 covers three physical folios, and an initial folio
// above the final one matches nothing. No transaction is opened here, so keeping the three
// deletions together is up to the caller.
FoliosLiberados EliminaBoletasNulas(qint64 folioInicial, qint64 folioFinal, Connection& cn)
{
    FoliosLiberados r;
    // Runs first because a movement is found through its link and its receipt; with either gone
    // the join would match nothing. The movement's own state is tested too, so one that is not
    // annulled stays even when its receipt is.
    r.movimientos = cn.execute(
        QStringLiteral("DELETE m FROM fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto "
                       "JOIN fnza_boletas b ON b.folio_blta = l.folio_blta WHERE b.folio_blta_fisico BETWEEN ? AND ? "
                       "AND b.estado_blta = ? AND m.estado_pago = ?"),
        {folioInicial, folioFinal, QStringLiteral("nula"), QStringLiteral("nula")});
    // The receipts must still exist at this point, as the link row holds no state and the join
    // reads it from them.
    r.enlaces = cn.execute(QStringLiteral("DELETE l FROM fnza_dtll_mvto l JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
                                          "WHERE b.folio_blta_fisico BETWEEN ? AND ? AND b.estado_blta = ?"),
                           {folioInicial, folioFinal, QStringLiteral("nula")});
    r.boletas = cn.execute(QStringLiteral("DELETE FROM fnza_boletas WHERE folio_blta_fisico BETWEEN ? AND ? "
                                          "AND estado_blta = ?"),
                           {folioInicial, folioFinal, QStringLiteral("nula")});
    return r;
}

qint64 CambiaFormaPagoBoletas(qint64 folioFisico, const QString& formaPago, Connection& cn)
{
    // The payment form is stored on the movements, so the update goes from receipt to link to
    // movement. Campus and state are not conditions: if two campuses booked the same physical
    // folio, the movements of both receipts change.
    return cn.execute(QStringLiteral("UPDATE fnza_movimientos_mensualidad m JOIN fnza_dtll_mvto l ON l.folio_mvto = m.folio_mvto "
                                     "JOIN fnza_boletas b ON b.folio_blta = l.folio_blta SET m.tipo_pago = ? "
                                     "WHERE b.folio_blta_fisico = ? AND b.tipo_blta = ?"),
                      {cortaAColumna(formaPago, kCodigo), folioFisico, 3});
}

qint64 CambiaFechaBoleta(Folio folioBlta, const QDate& fecha, Connection& cn)
{
    // Both dates take the same value, so a receipt paid on a day other than its own loses that
    // difference.
    return cn.execute(QStringLiteral("UPDATE fnza_boletas SET fecha_blta = ?, fecha_pago = ? WHERE folio_blta = ?"),
                      {fecha, fecha, folioBlta});
}

qint64 ReasignaColegioBoletas(const QString& colegioViejo, Connection& cn)
{
    // The subquery gives at most one row, so each matching receipt has a single new code to take,
    // and without a configuration row the join is empty and nothing changes. The old code is
    // compared as given, without passing through CodigoCampus.
    return cn.execute(QStringLiteral("UPDATE fnza_boletas b JOIN (SELECT valor FROM cfg WHERE param = ? ORDER BY agno "
                                     "LIMIT 1) c ON c.valor <> ? SET b.colegio = c.valor WHERE b.colegio = ?"),
                      {QStringLiteral("CODVQ"), QString(), colegioViejo});
}

qint64 CambiaFolioFisicoBoleta(Folio folioBlta, qint64 viejo, qint64 nuevo, Connection& cn)
{
    // The old number in the condition guards against a stale view: if receipt 10 has already gone
    // from 500 to 501, a second request to move it from 500 matches no row and returns 0.
    return cn.execute(
        QStringLiteral("UPDATE fnza_boletas SET folio_blta_fisico = ? WHERE folio_blta = ? AND folio_blta_fisico = ?"),
        {nuevo, folioBlta, viejo});
}

namespace {

// A movement's columns after `folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, cod_concepto,
// fech_venc_cptos`, as both inserts bind them.
platform::Params valoresMovimiento(const NuevoMovimiento& m)
{
    // Seven values; the callers append the state as the eighth. A due date that is not valid is
    // bound as NULL, so the movement is stored without one.
    return {m.folioDtll, m.fechaPago, cortaAColumna(m.procPago, kCodigo), cortaAColumna(m.tipoPago, kCodigo),
            m.monto.valor(), cortaAColumna(m.concepto, kConcepto),
            m.fechaVencimiento.isValid() ? QVariant(m.fechaVencimiento) : QVariant()};
}

}  // namespace

Folio InsertaMovimiento(const NuevoMovimiento& m, Connection& cn)
{
    return cn.scalar(QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, "
                                    "monto_pago, cod_concepto, fech_venc_cptos, estado_pago) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING folio_mvto"),
                     valoresMovimiento(m) << QStringLiteral("aprb"))
        .toLongLong();
}

std::vector<Folio> InsertaMovimientos(const std::vector<NuevoMovimiento>& movimientos, Connection& cn)
{
    platform::BatchInsert lote(cn,
                               QStringLiteral("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, "
                                              "tipo_pago, monto_pago, cod_concepto, fech_venc_cptos, estado_pago)"),
                               QStringLiteral("RETURNING folio_mvto"),
                               platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    for (const NuevoMovimiento& m : movimientos)
        lote.add(valoresMovimiento(m) << QStringLiteral("aprb"));
    lote.finish();
    std::vector<Folio> folios;
    // The folios are matched to the movements by position, so the order of the returned rows must
    // be kept.
    for (const platform::Params& fila : lote.returned())
        folios.push_back(fila.at(0).toLongLong());
    return folios;
}

qint64 AnulaMovimientos(const std::vector<Folio>& folios, const QDate& fecha, Connection& cn)
{
    // An empty list would produce IN (), which is not valid SQL, so it ends here without a
    // statement.
    if (folios.empty())
        return 0;
    // Values are bound in the order of the marks: state and date for SET, then the folios for IN.
    // Three folios make five values.
    platform::Params p{QStringLiteral("nula"), fecha};
    for (Folio f : folios)
        p << f;
    return cn.execute(QStringLiteral("UPDATE fnza_movimientos_mensualidad SET estado_pago = ?, fech_pago = ? "
                                     "WHERE folio_mvto IN (%1)")
                          .arg(platform::marcasSql(qsizetype(folios.size()))),
                      p);
}

bool InsertaRelacion(Folio folioBlta, Folio folioDtll, Folio folioMvto, Connection& cn)
{
    return cn.execute(QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto) VALUES (?, ?, ?)"),
                      {folioBlta, folioDtll, folioMvto}) == 1;
}

qint64 InsertaRelaciones(Folio folioBlta, const std::vector<DetalleYMovimiento>& enlaces, Connection& cn)
{
    platform::BatchInsert lote(cn, QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)"), {},
                               platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    // The one receipt folio is repeated on each row: receipt 5 with the pairs (7, 70) and (8, 80)
    // gives the rows (5, 7, 70) and (5, 8, 80).
    for (const DetalleYMovimiento& e : enlaces)
        lote.add({folioBlta, e.folioDtll, e.folioMvto});
    return lote.finish();
}

qint64 InsertaEnlaces(const std::vector<EnlaceBoleta>& enlaces, Connection& cn)
{
    // Same rows as InsertaRelaciones, but each element brings its own receipt, so the links of
    // several receipts can share a batch.
    platform::BatchInsert lote(cn, QStringLiteral("INSERT INTO fnza_dtll_mvto (folio_blta, folio_dtll, folio_mvto)"), {},
                               platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    for (const EnlaceBoleta& e : enlaces)
        lote.add({e.folioBlta, e.folioDtll, e.folioMvto});
    return lote.finish();
}

qint64 CambiaRunApoderadoBoletas(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn)
{
    // Applies to receipts of any state, campus or date. Both RUTs are bound as given, without the
    // cut made on insertion, so the old one has to be written exactly as it is stored.
    return cn.execute(QStringLiteral("UPDATE fnza_boletas SET run_apo = ? WHERE run_apo = ?"), {rutNuevo, rutViejo});
}

}  // namespace kalmeo::data
