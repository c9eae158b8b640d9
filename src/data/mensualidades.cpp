/*
 * Keeps the fee ledger: a guardian's month rows in fnza_mensualidad, and the students' detail rows
 * that point at them by folio_mens. Single-row functions create, price and credit; batch versions
 * do so for many rows in one statement, and the plan writers send their rows as one JSON
 * parameter. A derived state comes from amount and credit by one rule, held in C++ and again as
 * SQL text, which leaves frozen states alone. Month rows must exist before the details that refer
 * to them. Except for the yearly correction of pay dates, transactions are the caller's.
 */
#include "data/mensualidades.h"

#include "data/bitacoras.h"
#include "data/campus.h"
#include "data/columnas.h"

#include "platform/marcas_sql.h"
#include "platform/por_tandas.h"
#include "platform/retry.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace kalmeo::data {

using common::Pesos;
using common::UF;
using platform::Connection;
using platform::filasJson;
using platform::filasJsonSql;
using platform::tablaDeValoresSql;

namespace {

// The width given to cortaAColumna for run_apo and run_alu. The plan's JSON column list declares
// run_alu as VARCHAR(15), so the two change together.
constexpr int kRutMensualidad = 15;

// An amount as a row of filasJson takes it.
QString texto(Pesos p)
{
    return QString::number(p.valor());
}

// These three agree with the VARCHAR(15) of colegio and the VARCHAR(10) of concepto and convenio
// in the JSON column lists further down; widening one side alone has no use.
constexpr int kColegio = 15;
constexpr int kConceptoMensualidad = 10;
constexpr int kConvenio = 10;

// Makes creation repeatable: a second call with the same natural key gives the folio of the first,
// so a caller need not look for the row beforehand. `sql` is a whole INSERT ... VALUES with one
// mark per value, and `columnaFolio` is the table's generated key.
Folio insertaOEncuentra(const QString& sql, const char* columnaFolio, const platform::Params& valores,
                        Connection& cn)
{
    // On the natural key's duplicate the existing row's folio becomes the insert id, and nothing
    // of the row changes.
    cn.execute(sql + QStringLiteral(" ON DUPLICATE KEY UPDATE %1 = LAST_INSERT_ID(%1)").arg(QLatin1String(columnaFolio)),
               valores);
    // LAST_INSERT_ID(expr) in the duplicate branch is what lets this one read serve both cases; a
    // plain no-op update there would not hand back the existing row's folio.
    return cn.lastInsertId();
}

// "CASE <clave> WHEN ? THEN ? ... ELSE <sino> END" over the rows `valor` gives a value for; empty
// when it gives none.
template <typename Valor>
QString casoPorFolio(const char* clave, const std::vector<AbonoDeFila>& abonos, Valor valor, const QString& sino,
                     platform::Params& p)
{
    // Text and values grow together, so on entry `p` must hold exactly the values of the marks
    // that stand before this CASE in the final statement.
    QString caso;
    for (const AbonoDeFila& a : abonos) {
        const std::optional<QVariant> v = valor(a);
        if (!v)
            continue;
        // Rows 7 and 9 with the values 500 and -200 give "CASE clave WHEN ? THEN ? WHEN ? THEN ?
        // ELSE sino END" and append 7, 500, 9, -200.
        caso += QStringLiteral(" WHEN ? THEN ?");
        p << a.folio << *v;
    }
    // A CASE without a WHEN is not valid SQL; the empty text lets the caller drop the assignment
    // altogether.
    if (caso.isEmpty())
        return {};
    return QStringLiteral("CASE %1%2 ELSE %3 END").arg(QLatin1String(clave), caso, sino);
}

// The credit of every row in one UPDATE: the amounts, the pay date, then the states of the rows that
// take one (and, on the month rows, their campus cut with it).
qint64 abonaFilas(const char* tabla, const char* clave, const char* abono, const char* estado, bool cortaSiempre,
                  const std::vector<AbonoDeFila>& abonos, const QDate& fechaPago, Connection& cn)
{
    if (abonos.empty())
        return 0;
    // Values are bound by position. Each piece of SET text that holds marks must therefore join
    // `sets` in the order its values enter `p`: amounts, pay date, states, then the campus cuts or
    // the UF resets, and the folios at the end.
    platform::Params p;
    const QString columnaEstado = QLatin1String(estado);
    const QString columnaCampus = QStringLiteral("colegio");
    // Give each folio once: CASE stops at its first match, so a second amount for the same row
    // would not be added. The sum is made by the server on the stored credit, and a negative
    // amount takes credit away.
    QString sets = QStringLiteral("%1 = %1 + %2, fech_pago = ?")
                       .arg(QLatin1String(abono),
                            casoPorFolio(clave, abonos, [](const AbonoDeFila& a) { return std::optional<QVariant>(a.monto.valor()); },
                                         QStringLiteral("0"), p));
    p << fechaPago;
    // A row that brings no state falls to the ELSE, which is the column itself, and so keeps its
    // state. When no row brings one the result is empty and the column is not assigned.
    const QString estados = casoPorFolio(
        clave, abonos, [](const AbonoDeFila& a) { return a.estado ? std::optional<QVariant>(*a.estado) : std::nullopt; },
        columnaEstado, p);
    if (!estados.isEmpty())
        sets += QStringLiteral(", %1 = %2").arg(columnaEstado, estados);
    // Putting this in front of the other assignments is possible because it holds no marks: the
    // values already in `p` keep their positions.
    if (cortaSiempre) {
        sets = QStringLiteral("colegio = %1, ").arg(sqlCodigoCampus(columnaCampus)) + sets;
    } else {
        // On the month rows the campus code is rewritten just where a state is written too. The
        // other rows get FALSE, and the IF leaves their colegio as it is.
        const QString cortes = casoPorFolio(
            clave, abonos,
            [](const AbonoDeFila& a) { return a.estado ? std::optional<QVariant>(true) : std::nullopt; },
            QStringLiteral("FALSE"), p);
        if (!cortes.isEmpty())
            sets += QStringLiteral(", colegio = IF(%1, %2, colegio)").arg(cortes, sqlCodigoCampus(columnaCampus));
    }
    // A fee given back part of what was paid no longer stands at the UF value it was priced at: the
    // next repricing takes what it owes from its own amounts again.
    if (cortaSiempre && std::any_of(abonos.begin(), abonos.end(), [](const AbonoDeFila& a) { return a.monto < Pesos(); }))
        sets += QStringLiteral(", valor_uf_cuota = IF(%1 < 0, 0, valor_uf_cuota)")
                    .arg(casoPorFolio(clave, abonos,
                                      [](const AbonoDeFila& a) { return std::optional<QVariant>(a.monto.valor()); },
                                      QStringLiteral("0"), p));
    // The folios close the list, since the WHERE's IN marks come after all those of the SET.
    for (const AbonoDeFila& a : abonos)
        p << a.folio;
    return cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (%4)")
                          .arg(QLatin1String(tabla), sets, QLatin1String(clave),
                               platform::marcasSql(qsizetype(abonos.size()))),
                      p);
}

// The names that differ between the two ledger tables, so that one function can derive the state
// of either. They are spliced into the SQL text, as identifiers cannot be bound, and must stay
// fixed literals. `detalle` tells whether the row also has a month folio to read.
struct Tabla {
    bool detalle;
    const char* tabla;
    const char* folio;
    const char* estado;
    const char* monto;
    const char* abono;
};

constexpr Tabla kMensualidad{false, "fnza_mensualidad", "folio_mens", "estado_mens", "monto_mens", "abono_mens"};
// The amount a detail is measured against is its net fee, monto_tot_cuota, and not monto_total,
// which is the fee before exemptions.
constexpr Tabla kDetalle{true, "fnza_detalle_mensualidad", "folio_dtll", "estado_dtll", "monto_tot_cuota", "monto_abono"};

// Reads one row under a lock, derives its state and writes it back, so that the amounts cannot
// change between the two steps; that holds only inside a transaction open on `cn`. A folio without
// a row gives a default EstadoDerivacion. Otherwise `derivacion` tells whether the row was frozen,
// met no condition or was written, and `estado` is the state it ends with.
EstadoDerivacion deriva(const Tabla& t, Folio folio, Connection& cn)
{
    const bool esDetalle = t.detalle;
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT %1, %2, %3%4 FROM %5 WHERE %6 = ? FOR UPDATE")
            .arg(QLatin1String(t.estado), QLatin1String(t.monto), QLatin1String(t.abono),
                 esDetalle ? QStringLiteral(", folio_mens") : QString(), QLatin1String(t.tabla),
                 QLatin1String(t.folio)),
        {folio});
    EstadoDerivacion r;
    if (rs.isEmpty())
        return r;
    r.estado = rs.field(0).toString();
    // The fourth column is selected for details alone; asking a month row for field 3 would read
    // past its result.
    if (esDetalle)
        r.folioMens = rs.field(3).toLongLong();
    r.monto = Pesos::deCampo(rs.field(1));
    r.abono = Pesos::deCampo(rs.field(2));
    // Leaving before the UPDATE keeps a frozen row whole, its campus code included. The amounts
    // have been read by now, so the caller still gets them.
    if (EstadoCongelado(r.estado)) {
        r.derivacion = Derivacion::Congelada;
        return r;
    }
    const std::optional<QString> estado = EstadoDerivado(r.estado, r.monto, r.abono);
    // Reached, for instance, by a credit below zero on a fee of 100: no condition covers it, and
    // the stored state stays.
    if (!estado) {
        r.derivacion = Derivacion::SinCondicion;
        return r;
    }
    // Runs even when the derived state equals the stored one, because colegio is rewritten by the
    // same statement.
    cn.execute(QStringLiteral("UPDATE %1 SET %2 = ?, colegio = %3 WHERE %4 = ?")
                   .arg(QLatin1String(t.tabla), QLatin1String(t.estado), sqlCodigoCampus(QStringLiteral("colegio")),
                        QLatin1String(t.folio)),
               {*estado, folio});
    r.estado = *estado;
    r.derivacion = Derivacion::Escrita;
    return r;
}

}  // namespace

// Tells the states that amounts and credits no longer move. Casing is ignored, so a state stored
// in capitals is frozen as well. A new frozen state has to be added here and in the IN list of
// sqlEstadoDerivado.
bool EstadoCongelado(const QString& estado)
{
    for (const char* congelado : {estados::kNula, estados::kRetirado, estados::kRepactada}) {
        if (estado.compare(QLatin1String(congelado), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Compares the credit with the fee. For a fee of 100, a credit of 100 gives kCancelada, 40 gives
// kAbonada, 120 gives kCredito and 0 gives kImpaga. A frozen state is returned as it came, in its
// own casing. A negative credit against a larger fee fits nothing and gives nullopt, which callers
// treat as "leave the state alone".
std::optional<QString> EstadoDerivado(const QString& estadoActual, Pesos monto, Pesos abono)
{
    if (EstadoCongelado(estadoActual))
        return estadoActual;
    const Pesos cero;
    // Equality comes first and has no condition on zero, so a fee of 0 with a credit of 0 ends
    // here as kCancelada.
    if (abono == monto)
        return QString::fromLatin1(estados::kCancelada);
    if (monto > abono && abono > cero)
        return QString::fromLatin1(estados::kAbonada);
    if (monto < abono && abono > cero)
        return QString::fromLatin1(estados::kCredito);
    if (abono == cero && monto > cero)
        return QString::fromLatin1(estados::kImpaga);
    return std::nullopt;
}

// `detalle` is the name or alias by which the surrounding statement knows the detail table. The
// column has to be qualified with it: a bare folio_dtll would be taken for the one of mvs, the
// comparison would no longer depend on the outer row, and the test would stop telling details
// apart.
QString sqlSinMovimientos(const QString& detalle)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM fnza_movimientos_mensualidad mvs WHERE mvs.folio_dtll = %1.folio_dtll)")
        .arg(detalle);
}

// The SQL twin of EstadoDerivado, with the same tests in the same order; a change to one needs the
// same change in the other. The ELSE keeps the current state where the C++ gives nullopt, which
// also covers a NULL amount or credit. The three arguments are repeated within the text, so they
// must be expressions without bind marks.
QString sqlEstadoDerivado(const QString& estado, const QString& monto, const QString& abono)
{
    return QStringLiteral("(CASE WHEN %1 IN ('%4', '%5', '%6') THEN %1 "
                          "WHEN %3 = %2 THEN '%7' "
                          "WHEN %2 > %3 AND %3 > 0 THEN '%8' "
                          "WHEN %2 < %3 AND %3 > 0 THEN '%9' "
                          "WHEN %3 = 0 AND %2 > 0 THEN '%10' "
                          "ELSE %1 END)")
        .arg(estado, monto, abono, QLatin1String(estados::kNula), QLatin1String(estados::kRetirado),
             QLatin1String(estados::kRepactada), QLatin1String(estados::kCancelada), QLatin1String(estados::kAbonada),
             QLatin1String(estados::kCredito))
        .arg(QLatin1String(estados::kImpaga));
}

// Fees fall due on the 10th of their month: mes 3 and agno 2024 give 2024-03-10. A month outside 1
// to 12 gives an invalid QDate.
QDate FechaVencimiento(int mes, int agno)
{
    return QDate(agno, mes, 10);
}

// Gives the folio of the guardian's month row for that campus, creating it in state 'clda' without
// amounts if it does not exist. An existing row keeps its state and its amounts, so the call can
// be repeated for each student of the guardian.
Folio CreaMensualidad(const QString& runApo, const QString& colegio, int mes, int agno, Connection& cn)
{
    return insertaOEncuentra(
        QStringLiteral("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens) "
                       "VALUES (?, ?, ?, ?, ?, 'clda')"),
        "folio_mens", {cortaAColumna(runApo, kRutMensualidad), CodigoCampus(colegio), mes, agno, FechaVencimiento(mes, agno)}, cn);
}

// Takes the row lock and tells whether the row exists. The lock lasts until the transaction ends,
// so the call needs one already open on `cn` to protect what follows.
bool BloqueaMensualidad(Folio folioMens, Connection& cn)
{
    return !cn.query(QStringLiteral("SELECT folio_mens FROM fnza_mensualidad WHERE folio_mens = ? FOR UPDATE"),
                     {folioMens})
                .isEmpty();
}

// Writes the amount both as whole pesos and as a decimal text. The state is not derived again:
// DerivaEstadoMensualidad does that from the new amount.
bool FijaMontoMensualidad(Folio folioMens, Pesos monto, const UF& montoDecimal, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_mensualidad SET monto_mens = ?, monto_mens_d = ? WHERE folio_mens = ?"),
                      {monto.valor(), montoDecimal.texto(), folioMens}) > 0;
}

// The credit is added by the server to the stored value, so no earlier read is needed and a
// negative amount takes some back. The state stays as it was until it is derived or given.
bool AbonaMensualidad(Folio folioMens, Pesos monto, const QDate& fechaPago, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_mensualidad SET abono_mens = abono_mens + ?, fech_pago = ? "
                                     "WHERE folio_mens = ?"),
                      {monto.valor(), fechaPago, folioMens}) > 0;
}

// The detail's counterpart of CreaMensualidad. `folioMens` must already be known, usually from
// that function. If the detail exists its folio is returned and the row stays as it is, which
// means that a different `folioMens` given here does not move it.
Folio CreaDetalle(const QString& runAlu, Folio folioMens, const QString& colegio, const QString& concepto, int mes,
                  int agno, Connection& cn)
{
    return insertaOEncuentra(
        QStringLiteral("INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, "
                       "estado_dtll, mes, agno) VALUES (?, ?, ?, ?, ?, 'clda', ?, ?)"),
        "folio_dtll", {cortaAColumna(runAlu, kRutMensualidad), folioMens, CodigoCampus(cortaAColumna(colegio, kColegio)),
         cortaAColumna(concepto, kConceptoMensualidad), FechaVencimiento(mes, agno), mes, agno},
        cn);
}

// Writes all the amounts of one detail. With `uf`, the four UF columns are written too; without it
// they are left out of the statement and keep their values. Neither the credit nor the state
// changes.
bool FijaMontosDetalle(Folio folioDtll, const MontosDetalle& m, Pesos neto, Connection& cn,
                       const std::optional<MontosUF>& uf)
{
    platform::Params valores{m.total.valor(), m.exencionHermano.valor(), m.exencionBeca.valor(),
                             m.exencionDescuento.valor(), m.exencionConvenio.valor(), m.exencionTipoPago.valor(),
                             neto.valor(), m.netoDecimal.texto(), cortaAColumna(m.codConvenio, kConvenio)};
    // Their marks stand between cod_convenio and the WHERE, hence after the nine values and before
    // the folio. The exempted part is computed here: a total of 3.5 UF and a net of 3 UF store
    // 0.5.
    if (uf)
        valores << uf->total.texto() << (uf->total - uf->neto).texto() << uf->neto.texto() << uf->valor.texto();
    valores << folioDtll;
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET colegio = %1, monto_total = ?, "
                                     "monto_exen_hno = ?, monto_exen_bca = ?, monto_exen_desc = ?, "
                                     "monto_exen_conv = ?, monto_exen_tipo_pago = ?, monto_tot_cuota = ?, "
                                     "monto_tot_cuota_d = ?, cod_convenio = ?%2 WHERE folio_dtll = ?")
                          .arg(sqlCodigoCampus(QStringLiteral("colegio")),
                               uf ? QStringLiteral(", monto_total_UF = ?, monto_exen_UF = ?, monto_tot_cuota_UF = ?, "
                                                   "valor_uf_cuota = ?")
                                  : QString()),
                      valores) > 0;
}

// A negative amount also sets valor_uf_cuota to 0, as the batch credit does, so that the next
// repricing starts from the detail's own amounts. A positive or zero amount leaves that value
// alone. The state is not touched.
bool AbonaDetalle(Folio folioDtll, Pesos monto, const QDate& fechaPago, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET colegio = %1, "
                                     "monto_abono = monto_abono + ?, fech_pago = ?%2 WHERE folio_dtll = ?")
                          .arg(sqlCodigoCampus(QStringLiteral("colegio")),
                               monto < Pesos() ? QStringLiteral(", valor_uf_cuota = 0") : QString()),
                      {monto.valor(), fechaPago, folioDtll}) > 0;
}

// Adds the credit and stores the state the caller has already decided on, in one statement.
// Nothing is compared here, not even for a frozen row, so the caller must have derived `estado`
// from the row's amounts with this credit included.
bool AbonaMensualidadConEstado(Folio folioMens, Pesos monto, const QDate& fechaPago, const QString& estado,
                               Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_mensualidad SET abono_mens = abono_mens + ?, fech_pago = ?, "
                                     "estado_mens = ?, colegio = %1 WHERE folio_mens = ?")
                          .arg(sqlCodigoCampus(QStringLiteral("colegio"))),
                      {monto.valor(), fechaPago, estado, folioMens}) > 0;
}

// AbonaDetalle with the state given by the caller, and the same reset of valor_uf_cuota when the
// amount is negative.
bool AbonaDetalleConEstado(Folio folioDtll, Pesos monto, const QDate& fechaPago, const QString& estado, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET colegio = %1, monto_abono = monto_abono + ?, "
                                     "fech_pago = ?, estado_dtll = ?%2 WHERE folio_dtll = ?")
                          .arg(sqlCodigoCampus(QStringLiteral("colegio")),
                               monto < Pesos() ? QStringLiteral(", valor_uf_cuota = 0") : QString()),
                      {monto.valor(), fechaPago, estado, folioDtll}) > 0;
}

// The `true` has colegio rewritten on each row, and it also switches on the UF reset for negative
// amounts.
qint64 AbonaDetalles(const std::vector<AbonoDeFila>& abonos, const QDate& fechaPago, Connection& cn)
{
    return abonaFilas("fnza_detalle_mensualidad", "folio_dtll", "monto_abono", "estado_dtll", true, abonos, fechaPago, cn);
}

// With `false`, colegio is rewritten just on the rows that bring a state, and no UF column is
// named: those belong to the details.
qint64 AbonaMensualidades(const std::vector<AbonoDeFila>& abonos, const QDate& fechaPago, Connection& cn)
{
    return abonaFilas("fnza_mensualidad", "folio_mens", "abono_mens", "estado_mens", false, abonos, fechaPago, cn);
}

namespace {

// The statements of a plan's rebuild, each of one text for any number of rows (sent as one JSON
// parameter), with the values each takes.

const QString& sqlFijaMontosDetalles()
{
    // The rows given first, each detail found by its key.
    static const QString sql =
        QStringLiteral("UPDATE %1 v STRAIGHT_JOIN fnza_detalle_mensualidad d ON d.folio_dtll = v.folio SET "
                       "d.colegio = %2, d.monto_total = v.total, d.monto_exen_hno = v.hno, "
                       "d.monto_exen_bca = v.bca, d.monto_exen_desc = v.descuento, d.monto_exen_conv = v.conv, "
                       "d.monto_exen_tipo_pago = v.tipo_pago, d.monto_tot_cuota = v.neto, "
                       "d.monto_tot_cuota_d = v.neto_d, d.cod_convenio = v.convenio, d.estado_dtll = v.estado, "
                       "d.monto_total_UF = IF(v.uf = 1, v.total_uf, d.monto_total_UF), "
                       "d.monto_exen_UF = IF(v.uf = 1, v.total_uf - v.neto_uf, d.monto_exen_UF), "
                       "d.monto_tot_cuota_UF = IF(v.uf = 1, v.neto_uf, d.monto_tot_cuota_UF), "
                       "d.valor_uf_cuota = IF(v.uf = 1, v.valor_uf, d.valor_uf_cuota)")
            .arg(filasJsonSql({QStringLiteral("folio INT"), QStringLiteral("total INT"), QStringLiteral("hno INT"),
                               QStringLiteral("bca INT"), QStringLiteral("descuento INT"), QStringLiteral("conv INT"),
                               QStringLiteral("tipo_pago INT"), QStringLiteral("neto INT"),
                               QStringLiteral("neto_d DECIMAL(18,4)"), QStringLiteral("convenio VARCHAR(10)"),
                               QStringLiteral("estado VARCHAR(4)"), QStringLiteral("uf INT"),
                               QStringLiteral("total_uf DECIMAL(14,4)"), QStringLiteral("neto_uf DECIMAL(14,4)"),
                               QStringLiteral("valor_uf DECIMAL(14,4)")}),
                 sqlCodigoCampus(QStringLiteral("d.colegio")));
    // A static text built once: it does not depend on the number of rows, which is what lets
    // EscritorPlanes prepare it a single time and run it with other rows.
    return sql;
}

// Each row lists its fields in exactly the order of the columns declared in sqlFijaMontosDetalles.
// The binding between the two is by position, so a new column goes to the same place in both.
platform::Params valoresFijaMontosDetalles(const std::vector<MontosFijados>& detalles)
{
    std::vector<QStringList> filas;
    for (const MontosFijados& d : detalles) {
        const MontosDetalle& m = d.montos;
        // Without UF amounts the flag is "0" and the three zeros merely fill their places: the
        // IF(v.uf = 1, ...) of the statement then keeps what the detail has stored.
        filas.push_back({QString::number(d.folioDtll), texto(m.total), texto(m.exencionHermano), texto(m.exencionBeca),
                         texto(m.exencionDescuento), texto(m.exencionConvenio), texto(m.exencionTipoPago), texto(d.neto),
                         m.netoDecimal.texto(), cortaAColumna(m.codConvenio, kConvenio), d.estado,
                         d.uf ? QStringLiteral("1") : QStringLiteral("0"),
                         d.uf ? d.uf->total.texto() : QStringLiteral("0"), d.uf ? d.uf->neto.texto() : QStringLiteral("0"),
                         d.uf ? d.uf->valor.texto() : QStringLiteral("0")});
    }
    return {filasJson(filas)};
}

const QString& sqlCreaMensualidadesPlan()
{
    // In the order given, so the folios follow it.
    static const QString sql =
        QStringLiteral("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, monto_mens, monto_mens_d, "
                       "estado_mens) SELECT ?, v.colegio, v.mes, ?, v.venc, v.monto, v.monto_d, v.estado FROM %1 v "
                       "ORDER BY v.orden")
            .arg(filasJsonSql({QStringLiteral("orden INT"), QStringLiteral("colegio VARCHAR(15)"),
                               QStringLiteral("mes INT"), QStringLiteral("venc DATE"), QStringLiteral("monto INT"),
                               QStringLiteral("monto_d DECIMAL(18,4)"), QStringLiteral("estado VARCHAR(4)")}));
    // There is no ON DUPLICATE KEY clause, unlike in CreaMensualidad: the months given must be
    // new, and a repeated natural key makes the whole statement fail.
    return sql;
}

// The values follow the marks: guardian and year stand in the SELECT list, ahead of the JSON
// parameter in the FROM.
platform::Params valoresCreaMensualidadesPlan(const QString& runApo, int agno, const std::vector<MensualidadNueva>& meses)
{
    std::vector<QStringList> filas;
    // The size before the push numbers the rows 0, 1, 2 and so on, and ORDER BY v.orden inserts
    // them in that sequence. The due date goes as ISO text, such as 2024-03-10, for the DATE
    // column.
    for (const MensualidadNueva& m : meses)
        filas.push_back({QString::number(filas.size()), CodigoCampus(m.colegio), QString::number(m.mes),
                         FechaVencimiento(m.mes, agno).toString(Qt::ISODate), texto(m.monto), m.montoDecimal.texto(),
                         m.estado});
    return {cortaAColumna(runApo, kRutMensualidad), agno, filasJson(filas)};
}

const QString& sqlCreaDetallesPlan()
{
    // In the order given, so the folios follow it as one insert after another would number them; the
    // rows given first, each finding its month row by its key.
    static const QString sql =
        QStringLiteral("INSERT INTO fnza_detalle_mensualidad (run_alu, folio_mens, colegio, concepto, fech_venc, mes, agno, "
                       "monto_total, monto_exen_hno, monto_exen_bca, monto_exen_desc, monto_exen_conv, "
                       "monto_exen_tipo_pago, monto_tot_cuota, monto_tot_cuota_d, cod_convenio, estado_dtll) "
                       "SELECT v.run_alu, m.folio_mens, v.colegio, v.concepto, v.venc, v.mes, m.agno, v.total, v.hno, "
                       "v.bca, v.descuento, v.conv, v.tipo_pago, v.neto, v.neto_d, v.convenio, v.estado FROM %1 v "
                       "STRAIGHT_JOIN fnza_mensualidad m ON m.run_apo = ? AND m.colegio6 = LEFT(v.colegio, 6) "
                       "AND m.mes = v.mes AND m.agno = ? ORDER BY v.orden")
            .arg(filasJsonSql({QStringLiteral("orden INT"), QStringLiteral("run_alu VARCHAR(15)"),
                               QStringLiteral("colegio VARCHAR(15)"), QStringLiteral("concepto VARCHAR(10)"),
                               QStringLiteral("mes INT"), QStringLiteral("venc DATE"), QStringLiteral("total INT"),
                               QStringLiteral("hno INT"), QStringLiteral("bca INT"), QStringLiteral("descuento INT"),
                               QStringLiteral("conv INT"), QStringLiteral("tipo_pago INT"), QStringLiteral("neto INT"),
                               QStringLiteral("neto_d DECIMAL(18,4)"), QStringLiteral("convenio VARCHAR(10)"),
                               QStringLiteral("estado VARCHAR(4)")}));
    // The inner join drops a detail that finds no month row instead of raising an error. The month
    // rows must therefore be inserted first, and the caller has to compare the count of rows
    // created.
    return sql;
}

// Here the JSON parameter comes first, since the FROM stands before the two marks of the join. The
// folio of the month is not among the fields: the join finds it by guardian, campus, month and
// year.
platform::Params valoresCreaDetallesPlan(const QString& runApo, int agno, const std::vector<DetalleNuevo>& detalles)
{
    std::vector<QStringList> filas;
    for (const DetalleNuevo& d : detalles) {
        const MontosDetalle& m = d.montos;
        // The sixteen fields keep the order of the column list in sqlCreaDetallesPlan, from orden
        // to estado.
        filas.push_back({QString::number(filas.size()), cortaAColumna(d.runAlu, kRutMensualidad),
                         CodigoCampus(cortaAColumna(d.colegio, kColegio)), cortaAColumna(d.concepto, kConceptoMensualidad),
                         QString::number(d.mes), FechaVencimiento(d.mes, agno).toString(Qt::ISODate), texto(m.total),
                         texto(m.exencionHermano), texto(m.exencionBeca), texto(m.exencionDescuento),
                         texto(m.exencionConvenio), texto(m.exencionTipoPago), texto(d.neto), m.netoDecimal.texto(),
                         cortaAColumna(m.codConvenio, kConvenio), d.estado});
    }
    return {filasJson(filas), cortaAColumna(runApo, kRutMensualidad), agno};
}

// A detail whose month row was not found is not created: the rows the plan was decided on changed.
void compruebaCreados(qint64 creados, const std::vector<DetalleNuevo>& detalles)
{
    // With twelve details given and eleven inserted, one found no month row and this throws.
    // Testing for equality also catches a detail that matched more than one row. The rows already
    // inserted remain in the transaction, so the exception must end in a rollback.
    if (creados != static_cast<qint64>(detalles.size()))
        throw platform::lostTransaction();
}

const QString& sqlFijaMensualidadesPlan()
{
    // The rows given first, each month row found by its key.
    static const QString sql =
        QStringLiteral("UPDATE %1 v STRAIGHT_JOIN fnza_mensualidad m ON m.folio_mens = v.folio SET "
                       "m.monto_mens = IF(v.con_montos = 1, v.monto, m.monto_mens), "
                       "m.monto_mens_d = IF(v.con_montos = 1, v.monto_d, m.monto_mens_d), "
                       "m.colegio = IF(v.con_montos = 1 AND v.congelada = 0, %2, m.colegio), "
                       "m.abono_mens = v.abono, m.estado_mens = v.estado")
            .arg(filasJsonSql({QStringLiteral("folio INT"), QStringLiteral("con_montos INT"), QStringLiteral("monto INT"),
                               QStringLiteral("monto_d DECIMAL(18,4)"), QStringLiteral("abono INT"),
                               QStringLiteral("estado VARCHAR(4)"), QStringLiteral("congelada INT")}),
                 sqlCodigoCampus(QStringLiteral("m.colegio")));
    // Credit and state are written for each row given. The two amounts change just with con_montos
    // = 1, and the campus code needs, besides that, a row that is not frozen.
    return sql;
}

// Same positional pairing with the column list of the statement. The monto and montoDecimal of a
// row without `conMontos` are still sent, but the IF does not use them.
platform::Params valoresFijaMensualidadesPlan(const std::vector<MensualidadRehecha>& meses)
{
    std::vector<QStringList> filas;
    for (const MensualidadRehecha& m : meses)
        filas.push_back({QString::number(m.folioMens), m.conMontos ? QStringLiteral("1") : QStringLiteral("0"),
                         texto(m.monto), m.montoDecimal.texto(), texto(m.abono), m.estado,
                         m.congelada ? QStringLiteral("1") : QStringLiteral("0")});
    return {filasJson(filas)};
}

}  // namespace

// Sets amounts, agreement code and state of existing details in one statement. The state is stored
// as given, without deriving it; a folio that no longer exists is passed over in silence.
void FijaMontosDetalles(const std::vector<MontosFijados>& detalles, Connection& cn)
{
    if (!detalles.empty())
        cn.execute(sqlFijaMontosDetalles(), valoresFijaMontosDetalles(detalles));
}

// Sets amount and state of several month rows; a frozen row gets both as well and keeps just its
// campus code. The values are bound one by one, so the text grows with the number of rows, unlike
// that of the plan statements.
void FijaMontosMensualidades(const std::vector<MontoMensualidadFijado>& meses, Connection& cn)
{
    if (meses.empty())
        return;
    platform::Params p;
    // Five values per row, in the order of the five names given to tablaDeValoresSql below.
    for (const MontoMensualidadFijado& m : meses)
        p << m.folioMens << m.monto.valor() << m.montoDecimal.texto() << m.estado << (m.congelada ? 1 : 0);
    cn.execute(QStringLiteral("UPDATE fnza_mensualidad m JOIN (%1) v ON v.folio = m.folio_mens SET "
                              "m.monto_mens = v.monto, m.monto_mens_d = v.monto_d, m.estado_mens = v.estado, "
                              "m.colegio = IF(v.congelada = 1, m.colegio, %2)")
                   .arg(tablaDeValoresSql({QStringLiteral("folio"), QStringLiteral("monto"), QStringLiteral("monto_d"),
                                           QStringLiteral("estado"), QStringLiteral("congelada")},
                                          static_cast<qsizetype>(meses.size())),
                        sqlCodigoCampus(QStringLiteral("m.colegio"))),
               p);
}

// First step of a plan: CreaDetallesPlan finds these rows by joining on them, so it has to run
// afterwards on the same connection. The folios are not returned, for the details do not need
// them.
void CreaMensualidadesPlan(const QString& runApo, int agno, const std::vector<MensualidadNueva>& meses, Connection& cn)
{
    if (!meses.empty())
        cn.execute(sqlCreaMensualidadesPlan(), valoresCreaMensualidadesPlan(runApo, agno, meses));
}

// Throws if the number of rows inserted differs from the number given. Run it within a
// transaction, so that a partly created plan can be undone.
void CreaDetallesPlan(const QString& runApo, int agno, const std::vector<DetalleNuevo>& detalles, Connection& cn)
{
    if (!detalles.empty())
        compruebaCreados(cn.execute(sqlCreaDetallesPlan(), valoresCreaDetallesPlan(runApo, agno, detalles)), detalles);
}

// Writes the credit as an absolute value, not as an addition: `abono` must be the month's full
// credit, worked out while the row cannot change.
void FijaMensualidadesPlan(const std::vector<MensualidadRehecha>& meses, Connection& cn)
{
    if (!meses.empty())
        cn.execute(sqlFijaMensualidadesPlan(), valoresFijaMensualidadesPlan(meses));
}

// The state behind EscritorPlanes: the connection and up to four prepared statements. The
// connection is not owned and has to outlive the writer, because the statements are prepared on it
// and run through it.
struct EscritorPlanes::Sentencias {
    Connection* cn = nullptr;
    // Each prepared at its first use.
    std::optional<platform::PreparedStatement> creaMensualidades, creaDetalles, fijaDetalles, fijaMensualidades;

    // Prepares on the first call and afterwards returns the same statement, without looking at
    // `sql` again. Each optional must thus go with one and the same text in each call.
    platform::PreparedStatement& preparada(std::optional<platform::PreparedStatement>& s, const QString& sql)
    {
        if (!s)
            s = cn->prepare(sql);
        return *s;
    }
};

// Nothing is sent to the server yet; a writer that gets empty lists alone never prepares a
// statement.
EscritorPlanes::EscritorPlanes(Connection& cn) : s_(std::make_unique<Sentencias>())
{
    s_->cn = &cn;
}

// Defined here, where Sentencias is a complete type: the unique_ptr needs that to delete it.
EscritorPlanes::~EscritorPlanes() = default;

// Same text and values as CreaMensualidadesPlan, but through a prepared statement, which pays off
// when plans of many guardians are written one after another. It must come before creaDetalles for
// the same guardian and year.
void EscritorPlanes::creaMensualidades(const QString& runApo, int agno, const std::vector<MensualidadNueva>& meses)
{
    if (!meses.empty())
        s_->preparada(s_->creaMensualidades, sqlCreaMensualidadesPlan())
            .execute(valoresCreaMensualidadesPlan(runApo, agno, meses));
}

// Keeps the check of CreaDetallesPlan: a count that differs from the rows given throws, and the
// writer itself undoes nothing.
void EscritorPlanes::creaDetalles(const QString& runApo, int agno, const std::vector<DetalleNuevo>& detalles)
{
    if (!detalles.empty())
        compruebaCreados(s_->preparada(s_->creaDetalles, sqlCreaDetallesPlan())
                             .execute(valoresCreaDetallesPlan(runApo, agno, detalles)),
                         detalles);
}

// The prepared form of FijaMontosDetalles, with the same rules for UF amounts and states.
void EscritorPlanes::fijaDetalles(const std::vector<MontosFijados>& detalles)
{
    if (!detalles.empty())
        s_->preparada(s_->fijaDetalles, sqlFijaMontosDetalles()).execute(valoresFijaMontosDetalles(detalles));
}

// The prepared form of FijaMensualidadesPlan; the credit given replaces the stored one.
void EscritorPlanes::fijaMensualidades(const std::vector<MensualidadRehecha>& meses)
{
    if (!meses.empty())
        s_->preparada(s_->fijaMensualidades, sqlFijaMensualidadesPlan()).execute(valoresFijaMensualidadesPlan(meses));
}

EstadoDerivacion DerivaEstadoMensualidad(Folio folioMens, Connection& cn)
{
    return deriva(kMensualidad, folioMens, cn);
}

EstadoDerivacion DerivaEstadoDetalle(Folio folioDtll, Connection& cn)
{
    return deriva(kDetalle, folioDtll, cn);
}

namespace {

// "?, ?, ..." for an IN list of `n` values (one, for none: the list never stays empty).
QString marcasMensualidad(qsizetype n) { return QStringList(std::max<qsizetype>(n, 1), QStringLiteral("?")).join(u", "); }

// The marks for the folios, and the folios as values.
QString marcasFolios(std::span<const Folio> folios, platform::Params& valores)
{
    // Appends to `valores`, so the caller decides where the folios stand among the other values.
    // It needs at least one folio: for none, the text would still hold one mark but no value would
    // go with it.
    for (Folio f : folios)
        valores << f;
    return marcasMensualidad(static_cast<qsizetype>(folios.size()));
}

}  // namespace

// Derives many month states with one locking read and at most one UPDATE. The result has one entry
// per folio given, in the same order; a folio without a row keeps a default entry. Unlike the
// one-row version, it fills in neither the amounts nor the credit. A transaction must be open for
// the locks to last until the UPDATE.
std::vector<EstadoDerivacion> DerivaEstadosMensualidades(const std::vector<Folio>& folios, Connection& cn)
{
    std::vector<EstadoDerivacion> r(folios.size());
    if (folios.empty())
        return r;
    platform::Params ids;
    const QString marcas = marcasFolios(folios, ids);
    // The rows are read in folio order whatever the order of `folios`, so that runs over
    // overlapping sets ask for their locks in the same sequence.
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT folio_mens, estado_mens, monto_mens, abono_mens "
                                                           "FROM fnza_mensualidad WHERE folio_mens IN (%1) ORDER BY folio_mens FOR UPDATE")
                                                .arg(marcas),
                                            ids);
    // The rows come back sorted and may be fewer than asked for; this map takes each folio to its
    // row, so that the results can follow the caller's order.
    QHash<Folio, qsizetype> filaDe;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        filaDe.insert(rs.at(i, 0).toLongLong(), i);
    QString casos;
    platform::Params valores;
    std::vector<Folio> escritos;
    for (size_t k = 0; k < folios.size(); ++k) {
        const auto fila = filaDe.constFind(folios[k]);
        if (fila == filaDe.cend())
            continue;
        EstadoDerivacion& e = r[k];
        e.estado = rs.at(*fila, 1).toString();
        if (EstadoCongelado(e.estado)) {
            e.derivacion = Derivacion::Congelada;
            continue;
        }
        const std::optional<QString> estado =
            EstadoDerivado(e.estado, Pesos::deCampo(rs.at(*fila, 2)), Pesos::deCampo(rs.at(*fila, 3)));
        if (!estado) {
            e.derivacion = Derivacion::SinCondicion;
            continue;
        }
        e.estado = *estado;
        e.derivacion = Derivacion::Escrita;
        // For folios 7, 9 and 8 with 9 frozen, the CASE gets pairs for 7 and 8, `escritos` holds 7
        // and 8, and r[1] says Congelada.
        casos += QStringLiteral(" WHEN ? THEN ?");
        valores << folios[k] << *estado;
        escritos.push_back(folios[k]);
    }
    if (!escritos.empty()) {
        // Appended after the CASE pairs, as the IN list stands last in the statement. Its folios
        // are exactly those with a WHEN; as the CASE has no ELSE, any other row let in here would
        // have its state set to NULL.
        const QString donde = marcasFolios(escritos, valores);
        cn.execute(QStringLiteral("UPDATE fnza_mensualidad SET estado_mens = CASE folio_mens%1 END, colegio = %2 "
                                  "WHERE folio_mens IN (%3)")
                       .arg(casos, sqlCodigoCampus(QStringLiteral("colegio")), donde),
                   valores);
    }
    return r;
}

// This overload sets the amounts alone. State and campus stay as they were, even where the new
// amount calls for another state; DerivaEstadosMensualidades brings them up to date afterwards.
void FijaMontosMensualidades(const std::vector<MontoMensualidad>& montos, Connection& cn)
{
    if (montos.empty())
        return;
    platform::Params p;
    for (const MontoMensualidad& m : montos)
        p << m.folioMens << m.monto.valor() << m.montoDecimal.texto();
    cn.execute(QStringLiteral("UPDATE fnza_mensualidad m JOIN (%1) v ON v.folio = m.folio_mens SET "
                              "m.monto_mens = v.monto, m.monto_mens_d = v.monto_d")
                   .arg(tablaDeValoresSql({QStringLiteral("folio"), QStringLiteral("monto"), QStringLiteral("monto_d")},
                                          static_cast<qsizetype>(montos.size()))),
               p);
}

// Covers the details of all students in the year, except those with a scholarship exemption, whose
// tercio is left as it is. Run it before MarcaTercioDetalles: the other way round it would wipe
// the 'SI' of marked details without such an exemption.
qint64 DesmarcaTercioDetalles(int agno, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET tercio = 'NO' "
                                     "WHERE agno = ? AND monto_exen_bca = 0"),
                      {agno});
}

// Marks all the student's details of the year, with or without a scholarship exemption.
qint64 MarcaTercioDetalles(const QString& runAlu, int agno, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET tercio = 'SI' WHERE run_alu = ? AND agno = ?"),
                      {runAlu, agno});
}

}  // namespace kalmeo::data

namespace kalmeo::data {

namespace {

// "?, ?, ?" for a list of bound values; never empty (an empty list binds one value nothing matches).

platform::Params valoresLista(const QStringList& lista)
{
    platform::Params p;
    for (const QString& v : lista)
        p << v;
    // Pairs with marcasMensualidad, which writes one mark for an empty list: one mark and one
    // value, so that the statement stays valid.
    if (p.isEmpty())
        p << QString();
    return p;
}

}  // namespace

qint64 CongelaDetalles(const QList<Folio>& folios, const QString& estado, platform::Connection& cn)
{
    // Tested before the empty list, so a state that is not frozen throws even when there is
    // nothing to change.
    if (!EstadoCongelado(estado))
        throw std::invalid_argument("CongelaDetalles: not a frozen state");
    if (folios.isEmpty())
        return 0;
    // The check above ignores casing; lowering it here has the state stored in one form however
    // the caller wrote it. The rows' present state is not looked at.
    platform::Params p{estado.toLower()};
    for (Folio f : folios)
        p << f;
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET estado_dtll = ? WHERE folio_dtll IN (%1)")
                          .arg(marcasMensualidad(folios.size())),
                      p);
}

// Puts 'erro' on the student's details of the year whose total is zero, whatever state they had.
// That is the mark the EliminaDetallesErroneos functions look for, so this has to run before them,
// once the amounts are set.
qint64 MarcaDetallesSinMonto(const QString& runAlu, int agno, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'erro' "
                                     "WHERE run_alu = ? AND agno = ? AND monto_total = 0"),
                      {runAlu, agno});
}

// The same for several students at once. The year is bound ahead of them because its mark comes
// first in this WHERE.
qint64 MarcaDetallesSinMonto(const QStringList& alumnos, int agno, platform::Connection& cn)
{
    platform::Params p{agno};
    p += valoresLista(alumnos);
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET estado_dtll = 'erro' "
                                     "WHERE agno = ? AND run_alu IN (%1) AND monto_total = 0")
                          .arg(marcasMensualidad(alumnos.size())),
                      p);
}

void RecalculaMensualidadesApoderado(const QString& runApo, int agno, platform::Connection& cn)
{
    // The month rows are found by the guardian too: joined to the sums alone, the server may walk
    // every month row of the campus, locking each. A row without details keeps its credit; the
    // state is taken from the credit it is left with, in the same statement.
    const QString abono = QStringLiteral("COALESCE(s.abono, m.abono_mens)");
    // The state is computed from the same COALESCE that is stored as the credit; reading
    // m.abono_mens there could give the old value. Details with credits of 30 and 20 on a fee of
    // 100 leave a credit of 50 and kAbonada. The pair guardian and year is bound twice, for the
    // subquery and for the outer WHERE.
    cn.execute(QStringLiteral("UPDATE fnza_mensualidad m LEFT JOIN (SELECT d.folio_mens, SUM(d.monto_abono) AS abono "
                              "FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad x ON x.folio_mens = d.folio_mens "
                              "WHERE x.run_apo = ? AND x.agno = ? GROUP BY d.folio_mens) s "
                              "ON s.folio_mens = m.folio_mens SET m.estado_mens = %1, m.abono_mens = %2 "
                              "WHERE m.run_apo = ? AND m.agno = ?")
                   .arg(sqlEstadoDerivado(QStringLiteral("m.estado_mens"), QStringLiteral("m.monto_mens"), abono), abono),
               {runApo, agno, runApo, agno});
}

// Deletes details marked 'erro' that have no total, no credit and no movements, first by student
// and then by the guardian's month rows. The second pass also reaches students who are not in
// `alumnos`. A row deleted by the first is gone for the second, so the sum counts it once.
qint64 EliminaDetallesErroneos(const QString& runApo, const QStringList& alumnos, int agno, platform::Connection& cn,
                               const QString& colegioCuotaCero)
{
    // Two statements, each on its own index: one with "run_alu IN (…) OR folio_mens IN (SELECT …)"
    // scans the whole ledger. The students' enrolment fees go with the first, found on its index.
    platform::Params p{agno};
    p += valoresLista(alumnos);
    QString cuales = QStringLiteral("estado_dtll = 'erro' AND monto_total = 0");
    if (!colegioCuotaCero.isEmpty()) {
        // Widens the first pass to the 'ct00' details of one campus, whatever their amount or
        // state. The outer conditions still apply, so one with credit or movements stays. The
        // parentheses keep the OR from escaping the year and student filters.
        cuales = QStringLiteral("((%1) OR (concepto = 'ct00' AND colegio = ?))").arg(cuales);
        // Bound after the students, as its mark follows their IN list. Just the first six
        // characters are compared with the stored colegio.
        p << colegioCuotaCero.left(6);
    }
    qint64 n = cn.execute(QStringLiteral("DELETE FROM fnza_detalle_mensualidad WHERE agno = ? AND run_alu IN (%1) "
                                         "AND monto_abono = 0 AND %2 AND %3")
                              .arg(marcasMensualidad(alumnos.size()), cuales, sqlSinMovimientos()),
                          p);
    n += cn.execute(QStringLiteral("DELETE d FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m "
                                   "ON m.folio_mens = d.folio_mens WHERE m.run_apo = ? AND m.agno = ? AND d.agno = ? "
                                   "AND d.estado_dtll = 'erro' AND d.monto_abono = 0 AND d.monto_total = 0 AND ") +
                        sqlSinMovimientos(QStringLiteral("d")),
                    {runApo, agno, agno});
    return n;
}

// Having no details is the whole test, so this belongs after the deletion or the moving of
// details. The LEFT JOIN leaves folio_dtll NULL exactly for months without any. The index is named
// in the text: renaming or dropping it makes the statement fail.
qint64 EliminaMensualidadesVacias(const QString& runApo, int agno, platform::Connection& cn)
{
    // Each month row looks for its details by their month index, after the guardian's rows are
    // found: as a NOT EXISTS, a server whose statistics lag behind the ledger may gather every
    // detail's month row of the campus first.
    return cn.execute(QStringLiteral("DELETE m FROM fnza_mensualidad m LEFT JOIN fnza_detalle_mensualidad d FORCE INDEX "
                                     "(fnza_detalle_mensualidad_mes) ON d.folio_mens = m.folio_mens "
                                     "WHERE m.run_apo = ? AND m.agno = ? AND d.folio_dtll IS NULL"),
                      {runApo, agno});
}

// Makes sure that the month rows exist, without returning their folios. Unlike CreaMensualidad it
// names no state, so a new row takes the column's default.
void CreaMensualidades(const QString& runApo, const QString& colegio, const QList<int>& meses, int agno,
                       platform::Connection& cn)
{
    std::vector<platform::Params> filas;
    for (int mes : meses)
        filas.push_back({cortaAColumna(runApo, kRutMensualidad), CodigoCampus(colegio), mes, agno, FechaVencimiento(mes, agno)});
    // Assigning folio_mens to itself changes nothing: a month that already exists is passed over
    // and does not make the whole insert fail.
    if (!filas.empty())
        cn.insertRows(QStringLiteral("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc)"), filas,
                      QStringLiteral(" ON DUPLICATE KEY UPDATE folio_mens = folio_mens"));
}

// Moves month rows to another guardian. Their details follow without being touched, since they
// refer to the month by folio_mens, which stays the same.
qint64 PasaMensualidades(const QList<Folio>& folios, const QString& runApoNuevo, platform::Connection& cn)
{
    if (folios.isEmpty())
        return 0;
    platform::Params p{runApoNuevo};
    for (Folio f : folios)
        p << f;
    return cn.execute(QStringLiteral("UPDATE fnza_mensualidad SET run_apo = ? WHERE folio_mens IN (%1)")
                          .arg(marcasMensualidad(folios.size())),
                      p);
}

// Repoints all the details of each first folio to the second one of its pair. The amounts and
// credits stored on the month rows do not move along; RehaceMensualidades sums them again for both
// sides.
qint64 ApuntaDetalles(const QList<std::pair<Folio, Folio>>& hacia, platform::Connection& cn)
{
    if (hacia.isEmpty())
        return 0;
    platform::Params p;
    for (const auto& [desde, destino] : hacia)
        p << desde << destino;
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad d JOIN (%1) v ON v.desde = d.folio_mens "
                                     "SET d.folio_mens = v.hacia")
                          .arg(tablaDeValoresSql({QStringLiteral("desde"), QStringLiteral("hacia")}, hacia.size())),
                      p);
}

// The narrower form, for one student: a detail moves when its present month folio and its own
// month both match an entry. Other students' details under the same month row stay where they are.
qint64 ApuntaDetallesAlumno(const QList<ApunteAlumno>& apuntes, const QString& runAlu, platform::Connection& cn)
{
    if (apuntes.isEmpty())
        return 0;
    platform::Params p;
    for (const ApunteAlumno& a : apuntes)
        p << a.desde << a.hacia << a.mes;
    // The student comes after all the entries, because the WHERE follows the joined table of
    // values.
    p << runAlu;
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad d JOIN (%1) v ON v.desde = d.folio_mens "
                                     "AND v.mes = d.mes SET d.folio_mens = v.hacia WHERE d.run_alu = ?")
                          .arg(tablaDeValoresSql({QStringLiteral("desde"), QStringLiteral("hacia"),
                                                  QStringLiteral("mes")},
                                                 apuntes.size())),
                      p);
}

qint64 PasaMensualidad(Folio folioMens, const QString& runApoNuevo, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_mensualidad SET run_apo = ? WHERE folio_mens = ?"),
                      {runApoNuevo, folioMens});
}

// Moves the details of all students under `desde`. The month row itself stays, possibly empty, for
// EliminaMensualidadesVaciasDe to remove.
qint64 ApuntaDetalles(Folio desde, Folio hacia, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET folio_mens = ? WHERE folio_mens = ?"),
                      {hacia, desde});
}

// Both folios change places in the values: the new one is bound first, for the SET.
qint64 ApuntaDetallesAlumno(Folio desde, Folio hacia, const QString& runAlu, int mes, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad SET folio_mens = ? WHERE folio_mens = ? "
                                     "AND run_alu = ? AND mes = ?"),
                      {hacia, desde, runAlu, mes});
}

// Rebuilds amounts, credit and state of the month rows from their details, for use after details
// were moved or deleted. Details of 100 and 50 with credits of 150 and 0 give 150 against 150,
// hence kCancelada. A month left without details gets zeros, which also reads as kCancelada,
// whereas RecalculaMensualidadesApoderado would keep its credit. A frozen row keeps its state but
// still gets the new totals.
void RehaceMensualidades(const QList<Folio>& folios, platform::Connection& cn)
{
    if (folios.isEmpty())
        return;
    // The list of marks is used twice in the statement, in the subquery and in the outer WHERE, so
    // the folios are sent twice as p + p.
    platform::Params p;
    for (Folio f : folios)
        p << f;
    // The state from the new totals as they come from the details, in the same statement.
    cn.execute(QStringLiteral("UPDATE fnza_mensualidad m LEFT JOIN (SELECT folio_mens, SUM(monto_tot_cuota) AS monto, "
                              "SUM(monto_tot_cuota_d) AS monto_d, SUM(monto_abono) AS abono FROM fnza_detalle_mensualidad "
                              "WHERE folio_mens IN (%1) GROUP BY folio_mens) s ON s.folio_mens = m.folio_mens "
                              "SET m.estado_mens = %2, m.monto_mens = COALESCE(s.monto, 0), "
                              "m.monto_mens_d = COALESCE(s.monto_d, 0), m.abono_mens = COALESCE(s.abono, 0) "
                              "WHERE m.folio_mens IN (%1)")
                   .arg(marcasMensualidad(folios.size()),
                        sqlEstadoDerivado(QStringLiteral("m.estado_mens"), QStringLiteral("COALESCE(s.monto, 0)"),
                                          QStringLiteral("COALESCE(s.abono, 0)"))),
               p + p);
}

// Looks at the given folios alone and deletes those that no detail points at; a month that still
// has one survives, so the whole list of a move can be passed.
qint64 EliminaMensualidadesVaciasDe(const QList<Folio>& folios, platform::Connection& cn)
{
    if (folios.isEmpty())
        return 0;
    platform::Params p;
    for (Folio f : folios)
        p << f;
    return cn.execute(QStringLiteral("DELETE m FROM fnza_mensualidad m WHERE m.folio_mens IN (%1) AND NOT EXISTS "
                                     "(SELECT 1 FROM fnza_detalle_mensualidad d WHERE d.folio_mens = m.folio_mens)")
                          .arg(marcasMensualidad(folios.size())),
                      p);
}

// One student's form of the deletion: it takes the details marked 'erro' and asks again for zero
// total, zero credit and no movements, since the mark alone does not prove them.
qint64 EliminaDetallesErroneosAlumno(const QString& runAlu, int agno, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? AND "
                                     "estado_dtll = 'erro' AND monto_abono = 0 AND monto_total = 0 AND ") +
                          sqlSinMovimientos(),
                      {runAlu, agno});
}

// Renames the guardian on the month rows of all years. Nothing but run_apo changes.
qint64 CambiaRunApoderadoMensualidades(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_mensualidad SET run_apo = ? WHERE run_apo = ?"), {rutNuevo, rutViejo});
}

namespace {

// Limits how many marks and values one statement carries; a list of 2,500 folios goes in three
// statements.
constexpr qsizetype kFoliosPorSentencia = 1000;

// Takes one column of the result as folios, keeping the order of the rows; that matters for the
// locking reads, whose queries sort.
std::vector<Folio> foliosDe(const platform::RecordSet& rs, int columna = 0)
{
    std::vector<Folio> folios;
    folios.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        folios.push_back(rs.at(i, columna).toLongLong());
    return folios;
}

// `sql` run for the folios a thousand at a time, its "%1" the list's marks, followed by the values
// `despues`; rows changed, summed. Nothing is sent for no folios.
qint64 porFolios(const QString& sql, const std::vector<Folio>& folios, const platform::Params& despues, Connection& cn)
{
    // The folios are bound before `despues`, so in `sql` the list must stand ahead of the other
    // marks, and "%1" may appear just once. The batches share no snapshot of their own: run them
    // inside a transaction when they must hold together.
    return platform::porTandas(folios, kFoliosPorSentencia, [&](std::span<const Folio> parte) {
        platform::Params valores;
        const QString marcas = marcasFolios(parte, valores);
        valores << despues;
        return cn.execute(sql.arg(marcas), valores);
    });
}

}  // namespace

// Brings pay dates into line along a chain: receipts take their own date, movements the latest
// date of their receipts, and details the latest of their live movements. A movement with receipts
// of 5 and 9 March takes the 9th, and so does its detail unless a later movement exists.
// Candidates are read without locks, then locked and checked again while being changed. It opens
// its own transaction.
FechasPagoCorregidas CorrigeFechasPagoAnualidad(int agno, platform::Connection& cn)
{
    const QDate desde(agno, 1, 1);
    const QDate hasta(agno, 12, 31);
    const QString anulado = QString::fromLatin1(estados::kNula);
    // The result, the lists of candidates and the transaction all live inside the closure, so an
    // attempt carries over neither counts nor folios from an earlier one.
    return platform::retryTransaction(cn, [&] {
        FechasPagoCorregidas r;
        // Plain reads first: the rows whose date is to change, and only those are held. The year's
        // other rows stay free for the cash desks meanwhile, and on a cluster of servers a payment
        // another node commits on them does not end this run. What the reads find is checked again
        // as each row is changed; a row that comes to differ after them waits for the next run.
        const std::vector<Folio> boletas = foliosDe(
            cn.query(QStringLiteral("SELECT folio_blta FROM fnza_boletas WHERE tipo_blta = ? AND fecha_blta BETWEEN ? "
                                    "AND ? AND NOT (fecha_pago <=> fecha_blta) ORDER BY folio_blta"),
                     {3, desde, hasta}));
        // Receipts of every kind count here: each movement due in the year takes its latest receipt's
        // date, and each detail of the year its latest live movement's, each grouped once and joined.
        const platform::RecordSet cambianMovimientos = cn.query(
            QStringLiteral("SELECT m.folio_mvto, m.folio_dtll FROM fnza_movimientos_mensualidad m JOIN (SELECT "
                           "dm.folio_mvto, MAX(b.fecha_blta) AS f FROM fnza_movimientos_mensualidad mm JOIN fnza_dtll_mvto "
                           "dm ON dm.folio_mvto = mm.folio_mvto JOIN fnza_boletas b ON b.folio_blta = dm.folio_blta "
                           "WHERE mm.fech_venc_cptos BETWEEN ? AND ? GROUP BY dm.folio_mvto) x ON x.folio_mvto = "
                           "m.folio_mvto WHERE x.f IS NOT NULL AND NOT (m.fech_pago <=> x.f) ORDER BY m.folio_mvto"),
            {desde, hasta});
        // One result serves twice: column 0 gives the movements to change, column 1 the details
        // they belong to.
        const std::vector<Folio> movimientos = foliosDe(cambianMovimientos);
        // The details that differ now, and those whose movements are about to change.
        std::vector<Folio> detalles = foliosDe(cn.query(
            QStringLiteral("SELECT d.folio_dtll FROM fnza_detalle_mensualidad d JOIN (SELECT mv.folio_dtll, "
                           "MAX(mv.fech_pago) AS f FROM fnza_detalle_mensualidad dd JOIN fnza_movimientos_mensualidad mv "
                           "ON mv.folio_dtll = dd.folio_dtll WHERE dd.agno = ? AND LOWER(mv.estado_pago) <> ? "
                           "GROUP BY mv.folio_dtll) x ON x.folio_dtll = d.folio_dtll WHERE x.f IS NOT NULL AND "
                           "d.fech_pago <> x.f"),
            {agno, anulado}));
        // These details may look right at the moment, because their movements still have the old
        // dates; without adding them here they would be missed until a later run.
        const std::vector<Folio> deMovimientos = foliosDe(cambianMovimientos, 1);
        detalles.insert(detalles.end(), deMovimientos.begin(), deMovimientos.end());
        // Sorting and removing repeats puts each detail in a single batch and has the locks
        // requested in ascending order across the batches.
        std::sort(detalles.begin(), detalles.end());
        detalles.erase(std::unique(detalles.begin(), detalles.end()), detalles.end());

        // Opened after the plain reads, so the rows are held just for the locking and writing that
        // follow.
        platform::Transaction tx(cn);
        // These three reads serve for their locks; their results are not used. Details, receipts
        // and movements are locked, in that order, before the first change is made.
        porFolios(QStringLiteral("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll IN (%1) "
                                 "ORDER BY folio_dtll FOR UPDATE"),
                  detalles, {}, cn);
        porFolios(QStringLiteral("SELECT folio_blta FROM fnza_boletas WHERE folio_blta IN (%1) ORDER BY folio_blta "
                                 "FOR UPDATE"),
                  boletas, {}, cn);
        porFolios(QStringLiteral("SELECT folio_mvto FROM fnza_movimientos_mensualidad WHERE folio_mvto IN (%1) "
                                 "ORDER BY folio_mvto FOR UPDATE"),
                  movimientos, {}, cn);

        // Repeats the conditions of the first read, because a receipt may have changed before it
        // was locked. The null-safe <=> counts a missing fecha_pago as different, so it gets
        // filled in.
        r.boletas = porFolios(QStringLiteral("UPDATE fnza_boletas SET fecha_pago = fecha_blta WHERE folio_blta IN (%1) "
                                             "AND tipo_blta = ? AND fecha_blta BETWEEN ? AND ? "
                                             "AND NOT (fecha_pago <=> fecha_blta)"),
                              boletas, {3, desde, hasta}, cn);
        // The latest date is worked out afresh from all the receipts of each movement. As a folio
        // falls in one batch, cutting the list does not split a movement's receipts.
        r.movimientos = porFolios(
            QStringLiteral("UPDATE fnza_movimientos_mensualidad m JOIN (SELECT dm.folio_mvto, MAX(b.fecha_blta) AS f "
                           "FROM fnza_dtll_mvto dm JOIN fnza_boletas b ON b.folio_blta = dm.folio_blta "
                           "WHERE dm.folio_mvto IN (%1) GROUP BY dm.folio_mvto) x ON x.folio_mvto = m.folio_mvto "
                           "SET m.fech_pago = x.f WHERE m.fech_venc_cptos BETWEEN ? AND ? AND x.f IS NOT NULL "
                           "AND NOT (m.fech_pago <=> x.f)"),
            movimientos, {desde, hasta}, cn);
        // Has to come after the movements, since it reads the fech_pago they have just been given.
        // Voided movements do not count. The plain <> is never true against NULL, so a detail
        // without a pay date is left as it is.
        r.detalles = porFolios(
            QStringLiteral("UPDATE fnza_detalle_mensualidad d JOIN (SELECT mv.folio_dtll, MAX(mv.fech_pago) AS f "
                           "FROM fnza_movimientos_mensualidad mv WHERE mv.folio_dtll IN (%1) AND "
                           "LOWER(mv.estado_pago) <> ? GROUP BY mv.folio_dtll) x ON x.folio_dtll = d.folio_dtll "
                           "SET d.fech_pago = x.f WHERE d.agno = ? AND x.f IS NOT NULL AND d.fech_pago <> x.f"),
            detalles, {anulado, agno}, cn);

        // Called on the same connection before the commit, with the counts of this attempt; it is
        // called even if all three are zero.
        BitacoraFinanzas(QStringLiteral("11111111-1"), QString(), QStringLiteral("Deuda anual: fechas de pago"),
                         QStringLiteral("Anualidad %1: %2 boletas, %3 movimientos y %4 detalles con la fecha de su boleta")
                             .arg(agno)
                             .arg(r.boletas)
                             .arg(r.movimientos)
                             .arg(r.detalles),
                         0, 0, cn);
        tx.commit();
        return r;
    });
}

}  // namespace kalmeo::data
