/*
 * Lists a student's fee details and moves the whole credit of one detail to another. The move runs
 * in one transaction: it locks both details with the receipts and movements behind the source's
 * credit, checks the locked values, credits the target, debits the source, and then repoints
 * payments and credit-note lines and writes the audit row. A refusal comes back as a message in
 * the result, and the result is marked done only after the commit. The locked values decide,
 * whatever the window showed before.
 */
#include "finance/ledger/mover_pago.h"

#include "common/fechas.h"
#include "data/bitacoras.h"
#include "data/correcciones_plan.h"
#include "data/mensualidades.h"
#include "data/notas_credito.h"
#include "finance/ledger/plan_apoderado.h"
#include "finance/shared/bloqueo_libro.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"

#include <QStringList>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

// Leaves hecho at its default, so a caller tells a refusal from a completed move by rechazo being
// filled.
ResultadoCorreccion rechazoMovimiento(const QString& texto, const QString& titulo = QStringLiteral("ANOMALÍA"))
{
    ResultadoCorreccion r;
    r.rechazo = MessageRequest{texto, titulo, Icon::Warning, platform::Buttons::Ok, {}};
    return r;
}

}  // namespace

std::vector<FilaMover> DetallesMover(const QString& runAlu, int agno, const QString& colegio, Connection& cn)
{
    // Reads columns by position: c(0) to c(6) follow the order of the column list passed to
    // DetallesAlumnoAnno below, and the two must change together.
    auto mesYMontos = [](FilaMover& f, const ColumnasDetalle& c) {
        f.mes = c(0).toInt();
        f.nombreMes = common::NombreMes(f.mes);
        f.agno = c(1).toInt();
        f.cuota = PesosONulo(c(2));
        f.totalExen = PesosONulo(c(3));
        f.abonado = PesosONulo(c(4));
        // The amount still owed is the total fee less the credit: 50000 with 20000 credited leaves
        // 30000. It relies on f.abonado having been set just above.
        f.aPagar = PesosONulo(c(5)) - f.abonado;
        // NULLIF in the query turns the zero date into NULL, which gives an invalid QDate here, so
        // fechaPago stays empty.
        if (const QDate pago = c(6).toDate(); pago.isValid())
            f.fechaPago = pago;
    };
    return DetallesAlumnoAnno<FilaMover>(
        QStringLiteral("mes, agno, monto_total, monto_exen_hno + monto_exen_bca + monto_exen_desc + monto_exen_conv, "
                       "monto_abono, monto_tot_cuota, NULLIF(fech_pago, '0000-00-00')"),
        QStringLiteral("concepto, fech_venc, folio_dtll"), runAlu, agno, colegio, cn, mesYMontos);
}

// MuevePago applies this test both ways: the source must pass it and the target must not.
bool DetallePagadoMover(const QString& estado)
{
    return estado == QLatin1String("clda") || estado == QLatin1String("cred") || estado == QLatin1String("erro");
}

namespace {

// DISTINCT keeps a receipt to one row when several of its movements paid the same detail. The
// order by folio_blta matters too, as MuevePago may take its date from the first row.
std::vector<BoletaOrigen> boletasOrigen(Folio folioDtll, Lectura lectura, Connection& cn)
{
    // As a join, so a locking read locks the links and the receipts it reads. A booked academy
    // receipt's movement credited nothing on the fee it hangs on (AbonaSuDetalle): it is no payment
    // of that fee and stays where it is.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT b.folio_blta_fisico, b.fecha_pago, b.monto_blta, b.folio_blta FROM fnza_dtll_mvto l "
                       "JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
                       "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                       "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll "
                       "WHERE l.folio_dtll = ? AND b.tipo_doc = 'blta' AND b.estado_blta NOT IN ('nula', 'devo') AND ") +
            CondicionAbonaSuDetalle(QStringLiteral("m"), QStringLiteral("d")) + QStringLiteral(" ORDER BY b.folio_blta") +
            lectura.sufijo(),
        {folioDtll});
    std::vector<BoletaOrigen> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toLongLong(), rs.at(i, 1).toDate(), PesosONulo(rs.at(i, 2)), rs.at(i, 3).toLongLong()});
    return r;
}

}  // namespace

// A read for display, made without the lock; MuevePago does not rely on its result and queries the
// receipts again itself.
std::vector<BoletaOrigen> BoletasOrigen(Folio folioDtll, Connection& cn)
{
    return boletasOrigen(folioDtll, Lectura{false}, cn);
}

ResultadoCorreccion MuevePago(const MovimientoPago& m, Connection& cn)
{
    if (auto sinAcceso = RechazoSinAccesoFinanzas()) {
        ResultadoCorreccion r;
        r.rechazo = *sinAcceso;
        return r;
    }
    // 0 is the default of both folios in MovimientoPago, so an unmarked detail is caught here,
    // before a transaction is opened.
    if (m.origen == m.destino || m.origen == 0 || m.destino == 0)
        return rechazoMovimiento(QStringLiteral("Debe marcar un detalle de origen y otro de destino."));
    // The list of receipts and the result are declared inside the lambda, so a repeated attempt
    // starts from empty ones and carries nothing over from the failed one.
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // Both details, their month rows, the source's live receipts and their movements on it, in
        // the book's order; then the receipts read again under the lock: an annulment that passed
        // first leaves none to move.
        std::vector<BoletaOrigen> boletas;
        // The callback can run more than once, so it replaces boletas whole and builds a new f
        // each time; adding to an earlier pass would keep receipts that are no longer live.
        const LibroBloqueado libro = BloqueaHastaEstable(cn, [&](Lectura l) {
            boletas = boletasOrigen(m.origen, l, cn);
            FilasLibro f;
            f.detalles = {m.origen, m.destino};
            // The detail comes first because its placeholder precedes the IN list; the receipt
            // folios follow, one for each mark.
            platform::Params valores{m.origen};
            for (const auto& b : boletas) {
                f.boletas.insert(b.folioBlta);
                valores << b.folioBlta;
            }
            // Without receipts the IN list would be empty, which is not valid SQL. The empty case
            // is refused further down, after the checks on both details.
            if (!boletas.empty()) {
                const platform::RecordSet mov = cn.query(
                    QStringLiteral("SELECT folio_mvto FROM fnza_dtll_mvto WHERE folio_dtll = ? AND folio_blta IN (%1)")
                            .arg(platform::marcasSql(boletas.size())) +
                        l.sufijo(),
                    valores);
                for (qsizetype i = 0; i < mov.recordCount(); ++i)
                    f.movimientos.insert(mov.at(i, 0).toLongLong());
            }
            return f;
        });
        // Has to come before the two lookups below, which expect both details to be present.
        if (!libro.existeDetalle(m.origen) || !libro.existeDetalle(m.destino))
            return rechazoMovimiento(QStringLiteral("El registro ya no existe. Búsquelo de nuevo."));
        const DetalleBloqueado& origen = libro.detalles.at(m.origen);
        const DetalleBloqueado& destino = libro.detalles.at(m.destino);
        // The amount is the source's credit as locked, not a figure from the caller. With 40000
        // here, a target of net 50000 and credit 10000 takes it exactly; with credit 10001 the
        // move is refused.
        const Pesos monto = origen.abono;
        if (!DetallePagadoMover(origen.estado) || monto <= Pesos())
            return rechazoMovimiento(QStringLiteral("El detalle de origen ya no tiene el pago: otra estación lo cambió. "
                                          "Búsquelo de nuevo."));
        // The window offers only targets not paid; one a cashier credited while it stood open would
        // end credited above its fee.
        if (DetallePagadoMover(destino.estado) || (m.abonoDestino && *m.abonoDestino != destino.abono))
            return rechazoMovimiento(QStringLiteral("El detalle de destino recibió un pago: otra estación lo cambió. "
                                                    "Búsquelo de nuevo."));
        if (data::EstadoCongelado(destino.estado))
            return rechazoMovimiento(QStringLiteral("El detalle de destino está nulo, retirado o repactado: no puede recibir el pago."));
        // The whole credit moves: a target whose fee is lower than it would end credited above its
        // fee.
        if (monto > destino.neto - destino.abono)
            return rechazoMovimiento(QStringLiteral("El pago de %1 no cabe en el detalle de destino, que adeuda %2: "
                                                    "no se ha modificado nada.")
                                         .arg(monto.texto(), (destino.neto - destino.abono).texto()));
        if (boletas.empty())
            return rechazoMovimiento(QStringLiteral("No se encontró una boleta de origen válida"));

        // The target keeps the day the money was paid. If the source has no date, the receipt with
        // the lowest folio_blta supplies it; the check above guarantees there is one.
        QDate fechaPago = origen.fechaPago;
        if (!fechaPago.isValid())
            fechaPago = boletas.front().fechaPago;
        ResultadoCorreccion r;
        // The same amount goes in with plus and comes out with minus, so the two credits keep
        // their sum. The target gets the payment date, the source today's date for the reversal.
        for (const auto& [folio, importe, fecha] :
             {std::tuple{m.destino, monto, fechaPago}, std::tuple{m.origen, -monto, QDate::currentDate()}}) {
            const Resultado<bool> a = abonar_detalle(folio, importe, fecha, cn);
            r.avisos.agrega(a.avisos);
            // When the source fails, the target has already been credited in the first pass; the
            // rollback undoes that before the refusal is returned.
            if (!a.valor) {
                tx.rollback();
                return rechazoMovimiento(QStringLiteral("No se pudo mover el pago: el detalle folio %1 quedaría con montos "
                                              "inconsistentes. No se ha modificado nada.")
                                   .arg(folio),
                               QStringLiteral("ALERTA DE ANOMALÍA"));
            }
        }
        QList<Folio> folios;
        for (const auto& b : boletas)
            folios << b.folioBlta;
        // Uses the target's concept and due date as read under the lock, and the same receipt
        // folios that the note lines are repointed with.
        data::ReapuntaPagos(m.origen, m.destino, folios, destino.concepto, destino.vencimiento, cn);
        // The credit moved is what the movements paid less what credit notes gave back of it: the
        // lines go along, or the source would owe them and the target hold them twice.
        data::ReapuntaLineasNota(m.origen, m.destino, folios, cn);
        // Written on the same connection before the commit, so the audit row exists only if the
        // move does.
        data::BitacoraFinanzas(m.runAlu, m.rutApo, QStringLiteral("Mover pagos"),
                               QStringLiteral("El pago para el mes de ") + m.mesOrigen +
                                   QStringLiteral(" a sido cambiado para el mes de ") + m.mesDestino +
                                   QStringLiteral(" del año ") + m.anno,
                               0, 0, cn);
        tx.commit();
        r.hecho = true;
        return r;
    });
}

}  // namespace kalmeo::finance
