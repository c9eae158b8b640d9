/*
 * Writes the steps of a receipt refund as separate statements that the caller runs in order on one
 * connection. The refund row goes in, movements and receipt leave the 'aprb' state, and the
 * payment dates are then worked out again from what is still approved. The dates come last because
 * they read the states and credited amounts the earlier steps leave behind.
 */
#include "data/devoluciones.h"

#include "data/columnas.h"
#include "platform/marcas_sql.h"

namespace kalmeo::data {

using platform::Connection;

namespace {

// Lengths in characters to which InsertaDevolucion cuts its texts; they have to follow the widths
// of the columns.
constexpr int kDevolucionRut = 15;
constexpr int kDevolucionColegio = 15;
constexpr int kDevolucionUsuario = 100;

}  // namespace

bool InsertaDevolucion(const FilaDevolucion& f, Connection& cn)
{
    // A database error is not turned into false here but goes on to the caller, so a duplicate
    // must be handled as an exception.
    return cn.execute(QStringLiteral("INSERT INTO fnza_devoluciones (monto, run_apo, glosa, run_alu, folio_blta, colegio, "
                                     "usuario, usuario_nombre, fecha) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {f.monto, cortaAColumna(f.runApo, kDevolucionRut), f.glosa, cortaAColumna(f.runAlu, kDevolucionRut),
                       f.folioBlta, cortaAColumna(f.colegio, kDevolucionColegio),
                       cortaAColumna(f.usuario, kDevolucionUsuario), cortaAColumna(f.usuarioNombre, kDevolucionUsuario),
                       f.fecha}) == 1;
}

qint64 DevuelveMovimientos(const std::vector<Folio>& folios, Connection& cn)
{
    // An empty list would produce `IN ()`, which MySQL rejects as a syntax error.
    if (folios.empty())
        return 0;
    // Bound in the order of the marks: the new state, the state required, then the folios. Three
    // folios make five parameters.
    platform::Params p{QStringLiteral("nula"), QStringLiteral("aprb")};
    for (const Folio f : folios)
        p << f;
    return cn.execute(QStringLiteral("UPDATE fnza_movimientos_mensualidad SET estado_pago = ? WHERE estado_pago = ? "
                                     "AND folio_mvto IN (%1)")
                          .arg(platform::marcasSql(static_cast<qsizetype>(folios.size()))),
                      p);
}

qint64 MarcaBoletaDevuelta(Folio folioBlta, Connection& cn)
{
    // A second call finds 'devo' instead of 'aprb', matches nothing and returns 0.
    return cn.execute(QStringLiteral("UPDATE fnza_boletas SET estado_blta = ? WHERE folio_blta = ? AND estado_blta = ?"),
                      {QStringLiteral("devo"), folioBlta, QStringLiteral("aprb")});
}

void FechaPagoTrasDevolucion(const std::vector<Folio>& detalles, Connection& cn)
{
    if (detalles.empty())
        return;
    // The state goes first because its mark, inside the subquery, comes before the IN list.
    platform::Params p{QStringLiteral("aprb")};
    for (const Folio f : detalles)
        p << f;
    const QString marcas = platform::marcasSql(static_cast<qsizetype>(detalles.size()));
    // A detail paid on 5 March and 5 April whose April movement is void goes back to 5 March. When
    // no approved movement is left, MAX gives null and COALESCE keeps the present date.
    cn.execute(QStringLiteral("UPDATE fnza_detalle_mensualidad d SET d.fech_pago = IF(d.monto_abono = 0, '0000-00-00', "
                              "COALESCE((SELECT MAX(m.fech_pago) FROM fnza_dtll_mvto l JOIN fnza_movimientos_mensualidad m "
                              "ON m.folio_mvto = l.folio_mvto WHERE l.folio_dtll = d.folio_dtll AND m.estado_pago = ?), "
                              "d.fech_pago)) WHERE d.folio_dtll IN (%1)")
                   .arg(marcas),
               p);
    // The second statement has no mark for the state, so only the folios may remain.
    p.removeFirst();
    // Has to follow the first statement, whose new detail dates it reads. MAX runs over every
    // credited detail of the month, not just those in the list.
    cn.execute(QStringLiteral("UPDATE fnza_mensualidad s SET s.fech_pago = IF(s.abono_mens = 0, '0000-00-00', "
                              "COALESCE((SELECT MAX(d.fech_pago) FROM fnza_detalle_mensualidad d WHERE d.folio_mens = "
                              "s.folio_mens AND d.monto_abono <> 0), s.fech_pago)) WHERE s.folio_mens IN "
                              "(SELECT folio_mens FROM fnza_detalle_mensualidad WHERE folio_dtll IN (%1))")
                   .arg(marcas),
               p);
}

}  // namespace kalmeo::data
