/*
 * Finds a booked receipt by its physical folio and corrects its payment form or its date. The
 * search returns either the receipt or a refusal message. The payment form change starts again
 * from the typed folio, while the date change works on the receipt the search returned, so a
 * search has to come first. Both changes check the user's right before anything else, validate
 * their input outside the transaction, and then write the change and its audit row together.
 */
#include "finance/cashdesk/edicion_boletas.h"

#include "data/bitacoras.h"
#include "data/boletas.h"
#include "finance/cashdesk/anulacion.h"
#include "finance/shared/contabilidad.h"
#include "finance/shared/reglas_campus.h"
#include "platform/retry.h"

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;
using platform::Transaction;

namespace {

// The whole trimmed text must be a number from 1 to 2147483647. Unlike the refund search, trailing
// text is not dropped: " 123 " gives 123 and "123-A" is refused.
std::optional<qint64> folioEdicion(const QString& texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok || v <= 0 || v > 2147483647)
        return std::nullopt;
    return v;
}

MessageRequest folioEdicionInvalido()
{
    return MessageRequest{QStringLiteral("Ingrese un número de folio válido."), QString(), Icon::Information};
}

const QString kAccionEdicion = QStringLiteral("Edición de boletas");

}  // namespace

// CambiaFormaPago looks the code up by this same text, so a caller should hand a description back
// unchanged.
QStringList FormasPagoEdicion(Connection& cn)
{
    QStringList r;
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT descripcion FROM fnza_cod_forma_pago"));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

BusquedaBoleta BuscaBoletaEdicion(const QString& textoFolio, Connection& cn)
{
    BusquedaBoleta r;
    const std::optional<qint64> folio = folioEdicion(textoFolio);
    if (!folio) {
        r.rechazo = folioEdicionInvalido();
        return r;
    }
    // The last row wins: the movement of the latest due date (then the latest movement).
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT b.folio_blta, b.run_apo, b.run_alu, b.fecha_blta, m.tipo_pago, "
                       "(SELECT f.descripcion FROM fnza_cod_forma_pago f WHERE f.forma_pago = m.tipo_pago LIMIT 1) "
                       "FROM fnza_boletas b JOIN fnza_dtll_mvto l ON l.folio_blta = b.folio_blta "
                       "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                       "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll WHERE b.folio_blta_fisico = ? "
                       "ORDER BY d.fech_venc DESC, m.folio_mvto DESC LIMIT 1"),
        {*folio});
    // The query uses inner joins, so a receipt with no linked movement, or whose movement has no
    // fee detail, also ends here and is reported as nonexistent.
    if (rs.isEmpty()) {
        r.rechazo = MessageRequest{QStringLiteral("El folio ingresado en la base de datos no existe"), QString(),
                                   Icon::Information};
        return r;
    }
    BoletaEditada b;
    b.folioBlta = rs.field(0).toLongLong();
    // The parsed number, not the typed text, is kept: the date change uses it to find the receipt
    // in accounting and to label the audit row.
    b.folioFisico = *folio;
    b.runApo = rs.field(1).toString();
    b.runAlu = rs.field(2).toString();
    b.fecha = rs.field(3).toDate();
    b.tipoPago = rs.field(4).toString();
    b.formaPago = rs.field(5).toString();
    r.boleta = b;
    return r;
}

ResultadoEdicion CambiaFormaPago(const QString& textoFolio, const QString& descripcion, Connection& cn)
{
    // Read again on every save and ahead of the other checks, so a user without the right gets
    // that answer whatever was typed.
    if (!TieneDerechoBoletas(DerechoBoletas::EdicionBoletas, cn))
        return {SinDerechoBoletas()};
    const std::optional<qint64> folio = folioEdicion(textoFolio);
    if (!folio)
        return {folioEdicionInvalido()};
    // Movements store the code, not the description, so the text is translated first. If two forms
    // shared a description, the query would take one of them with no set order.
    const platform::RecordSet forma =
        cn.query(QStringLiteral("SELECT forma_pago FROM fnza_cod_forma_pago WHERE descripcion = ? LIMIT 1"), {descripcion});
    // The description is cut to 50 characters for the message only; the lookup used it whole.
    if (forma.isEmpty())
        return {MessageRequest{QStringLiteral("La forma de pago \"%1\" no existe.").arg(descripcion.left(50)), QString(),
                               Icon::Information}};
    const QString codigo = forma.field(0).toString();
    platform::retryTransaction(cn, [&] {
        Transaction tx(cn);
        data::CambiaFormaPagoBoletas(*folio, codigo, cn);
        // The change goes by physical folio and no single receipt was read, so the guardian and
        // student fields are passed empty. The folio fills both number fields.
        data::BitacoraFinanzas(QString(), QString(), kAccionEdicion,
                               QStringLiteral("Se a modificado la forma de pago de la boleta del folio %1 a %2")
                                   .arg(*folio)
                                   .arg(descripcion),
                               *folio, *folio, cn);
        tx.commit();
    });
    return {MessageRequest{QStringLiteral("La forma de pago fue cambiada exitosamente"), QString(), Icon::Information}, true};
}

QString BaseContableEdicion(const AjustesCaja& ajustes, Connection& cn)
{
    return aplica(ReglaCampus::ContableTolvena, CodigoCampus(cn)) ? ajustes.baseContableTolvena
                                                                  : ajustes.baseContableCorporacion;
}

ResultadoEdicion CambiaFechaBoletaEditada(const std::optional<BoletaEditada>& boleta, const QDate& fecha,
                                        AlmacenContable& almacen, const AjustesCaja& ajustes, Connection& cn)
{
    if (!TieneDerechoBoletas(DerechoBoletas::EdicionBoletas, cn))
        return {SinDerechoBoletas()};
    // An empty optional means no search has found a receipt yet, so there is neither a folio to
    // change nor an old date to record.
    if (!boleta)
        return {MessageRequest{QStringLiteral("Busque primero la boleta cuya fecha desea cambiar."), QString(),
                               Icon::Information}};
    // The company is worked out and validated before the transaction opens, so a failure here
    // comes before any date has changed.
    const QString base = BaseContableValidada(BaseContableEdicion(ajustes, cn), ajustes.basesContables);
    const QString formato = QStringLiteral("dd/MM/yyyy");
    platform::retryTransaction(cn, [&] {
        Transaction tx(cn);
        // The campus row is addressed by the internal folio, accounting further down by the
        // physical one. Swapping them would point at a different receipt.
        data::CambiaFechaBoleta(boleta->folioBlta, fecha, cn);
        // The old date in the audit text is the one the search read; it is not read again here.
        data::BitacoraFinanzas(boleta->runAlu, boleta->runApo, kAccionEdicion,
                               QStringLiteral("Se a modificado la fecha de la boleta de %1 a %2 del folio %3")
                                   .arg(boleta->fecha.toString(formato), fecha.toString(formato))
                                   .arg(boleta->folioFisico),
                               boleta->folioFisico, boleta->folioFisico, cn);
        // The accounting dates first, in their own transaction: the campus commits only once they have.
        almacen.ActualizaFechaBoleta(base, boleta->folioFisico, fecha);
        // Must stay after the accounting call: if that call throws, this line is not reached and
        // the campus keeps its old date and gets no audit row.
        tx.commit();
    });
    return {MessageRequest{QStringLiteral("La fecha fue cambiada exitosamente en Kalmeo y Softland"), QString(),
                           Icon::Information},
            true};
}

}  // namespace kalmeo::finance
