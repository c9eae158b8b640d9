/*
 * Looks up a printed receipt, works out what can still be handed back, and carries out the refund.
 * The search is a plain read that fills the boxes and a state for the form. Devolver does not rely
 * on those figures: it takes the internal folio, campus, reason and date from the request and
 * reads the rest again under locks. Both paths use RemanentePago over LeeDevueltoBoleta to find
 * what a payment still holds. In Devolver every refusal returns before the first write, while a
 * write that fails throws, so neither one reaches the commit.
 */
#include "finance/cashdesk/devoluciones.h"

#include "common/fechas.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "data/bitacoras.h"
#include "data/centralizacion.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/pagos_devueltos.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/codigos.h"
#include "finance/shared/ajustes_finanzas.h"
#include "platform/retry.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::MessageRequest;

namespace {

// Joins three consecutive columns of the first row, starting at desde. A null part reads as an
// empty string and simplified() closes the gap it leaves, so "A", null, "C" gives "A C".
QString devolucionNombre(const platform::RecordSet& rs, int desde)
{
    QStringList partes;
    for (int c = desde; c < desde + 3; ++c)
        partes << rs.at(0, c).toString().trimmed();
    // A name not found leaves its box empty.
    if (rs.at(0, desde).isNull() && rs.at(0, desde + 1).isNull() && rs.at(0, desde + 2).isNull())
        return {};
    return partes.join(QLatin1Char(' ')).simplified();
}

// Builds a list holding one message. Assigning it to avisos replaces whatever was gathered before,
// whereas agrega adds to it.
Avisos devolucionRechazo(const QString& texto, const QString& titulo, platform::Icon icono = platform::Icon::Warning)
{
    Avisos a;
    a.agrega(texto, icono, titulo);
    return a;
}

}  // namespace

QString CodigoCampusDevolucion(EmpresaDevolucion empresa, Connection& cn)
{
    const QString clave = empresa == EmpresaDevolucion::Colegio ? QStringLiteral("CODVQ") : QStringLiteral("CODPK");
    return ValoresCfg({clave}, cn).value(clave);
}

std::optional<qint64> NumeroBoletaDevolucion(const QString& texto)
{
    // Every leading digit counts: a number too long for a folio is no folio, never its first digits.
    static const QRegularExpression inicio(QStringLiteral("^\\s*\\+?(\\d+)"));
    // Leading spaces and one plus sign are skipped and anything after the digits is ignored: "
    // +123-A" gives 123, while "-5" and "A12" do not match.
    const QRegularExpressionMatch m = inicio.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    // The conversion fails beyond 64 bits, and the next test also refuses numbers above the signed
    // 32-bit maximum: 12345678901 converts but is still rejected.
    const qint64 n = m.captured(1).toLongLong(&ok);
    if (!ok || n <= 0 || n > 2147483647)
        return std::nullopt;
    return n;
}

BoletaDevolucion BuscaBoletaDevolucion(qint64 folioFisico, const QString& colegio, Connection& cn)
{
    // The state starts as NoEncontrada, so the early return on an empty result already carries the
    // right answer along with the campus and number searched.
    BoletaDevolucion b;
    b.colegio = colegio;
    b.folioFisico = folioFisico;
    // The left joins keep a receipt whose guardian or student has no row; its name box is then
    // empty. The values bind by position, so the campus is passed twice, first for the school's
    // name and last for the filter. Column 11 counts the credit notes that are not void.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT b.folio_blta, b.fecha_blta, b.monto_blta, b.estado_blta, "
                       "(SELECT h.nombre FROM hist_cod_colegio h WHERE h.colegio = ?), "
                       "a.noms_apo, a.ape1_apo, a.ape2_apo, p.nom_alu, p.ape_pat_alu, p.ape_mat_alu, "
                       "(SELECT COUNT(*) FROM fnza_detalle_ntcr n WHERE n.blta_rel = b.folio_blta AND n.nulo = ?) "
                       "FROM fnza_boletas b LEFT JOIN apoderados a ON a.rut_apo = b.run_apo "
                       "LEFT JOIN postulantes p ON p.ci_alu = b.run_alu "
                       "WHERE b.folio_blta_fisico = ? AND b.colegio = ? ORDER BY b.espejo_2004, b.folio_blta LIMIT 1"),
        {colegio, QStringLiteral("NO"), folioFisico, colegio});
    if (rs.isEmpty())
        return b;
    b.folioBlta = rs.at(0, 0).toLongLong();
    b.fecha = rs.at(0, 1).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    b.monto = common::ConMiles(rs.at(0, 2).toString());
    const QString estado = rs.at(0, 3).toString();
    b.nombreColegio = rs.at(0, 4).toString().toUpper();
    b.apoderado = devolucionNombre(rs, 5);
    b.alumno = devolucionNombre(rs, 8);
    b.estadoTexto = TraduceEstadoBlta(estado, cn).toUpper();
    // Any state but approved is settled here. An approved receipt waits until the movements are
    // added up, because its state depends on what they still hold.
    if (estado != QLatin1String("aprb"))
        b.estado = estado == QLatin1String("devo") ? EstadoDevolucion::Devuelta : EstadoDevolucion::Otro;
    // Every movement of the receipt, whatever its state, with its concept in words.
    const platform::RecordSet mv = cn.query(
        QStringLiteral("SELECT m.fech_venc_cptos, m.cod_concepto, m.monto_pago, %1, m.folio_mvto, l.folio_dtll, "
                       "m.estado_pago, d.concepto FROM fnza_dtll_mvto l "
                       "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto %2 "
                       "LEFT JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll "
                       "WHERE l.folio_blta = ? ORDER BY l.folio_mvto")
            .arg(ColumnasCodigo(data::FamiliaCodigo::ConceptoDtll, QStringLiteral("c")),
                 UneCodigo(data::FamiliaCodigo::ConceptoDtll, QStringLiteral("c"), QStringLiteral("m.cod_concepto"))),
        {b.folioBlta});
    // From here the columns are the movement's folio, its detail's folio, its state and the
    // detail's concept. A column added before them in the query, or a change in the number of
    // concept columns, means moving this index.
    const int col = 5;  // after the concept's two columns
    const DevueltoBoleta devuelto = LeeDevueltoBoleta(b.folioBlta, false, cn);
    Pesos queda, dado;
    for (qsizetype i = 0; i < mv.recordCount(); ++i) {
        // A missing or invalid due date is passed on as month 0 instead of a real month.
        const QDate venc = mv.at(i, 0).toDate();
        b.lineas.push_back({common::MesEnLetras(venc.isValid() ? venc.month() : 0),
                            DescripcionLeida(data::FamiliaCodigo::ConceptoDtll, mv.at(i, 1).toString(), mv.at(i, 3),
                                             mv.at(i, 4)),
                            common::ConMiles(mv.at(i, 2).toString())});
        // The same type the refund gets from its locked rows, filled here from a plain read so
        // that both can call RemanentePago.
        const MovimientoBloqueado m{Pesos::deCampo(mv.at(i, 2)), mv.at(i, col + 2).toString(), mv.at(i, 1).toString()};
        const Pesos parte = RemanentePago(m, AbonaSuDetalle(m.concepto, mv.at(i, col + 3).toString()),
                                          devuelto.parteDe(mv.at(i, col).toLongLong(), mv.at(i, col + 1).toLongLong()));
        // A remainder below zero counts as nothing left. A payment of 50,000 that still holds
        // 20,000 adds 20,000 to queda and 30,000 to dado.
        queda += std::max(Pesos(), parte);
        dado += m.monto - parte;
    }
    if (estado == QLatin1String("aprb")) {
        // With a live note the officer is told; the refund hands back what the notes left.
        if (rs.at(0, 11).toLongLong() != 0)
            b.estadoTexto += QStringLiteral(" (N. de C. asociada)");
        // Nothing left is not enough for ConNotaCredito: something must also have been given back.
        // A receipt without movements has both sums at zero and shows as Devolvible; Devolver then
        // refuses it for having no movements.
        b.estado = queda == Pesos() && dado > Pesos() ? EstadoDevolucion::ConNotaCredito : EstadoDevolucion::Devolvible;
    }
    return b;
}

std::vector<GlosaDevolucion> GlosasDevolucion(Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT cod_glosa, descripcion FROM fnza_glosa_devo WHERE valido = ?"), {QStringLiteral("SI")});
    std::vector<GlosaDevolucion> glosas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        glosas.push_back({rs.at(i, 0).toInt(), rs.at(i, 1).toString()});
    return glosas;
}

MessageRequest PreguntaDevolucion(const BoletaDevolucion& boleta, const PedidoDevolucion& pedido)
{
    // The first arg() fills %1 and the call with four arguments fills %2 to %5 in a single pass,
    // so a percent sign followed by a digit in the guardian's name or the reason is not taken for
    // a marker.
    return {QStringLiteral("¿Devolver la boleta Nº %1 por $%2 de %3, con fecha %4 y glosa \"%5\"?\n\nSus cuotas "
                           "vuelven a quedar por pagar.")
                .arg(boleta.folioFisico)
                .arg(boleta.monto, boleta.apoderado, pedido.fecha.toString(QStringLiteral("dd/MM/yyyy")),
                     pedido.textoGlosa),
            QStringLiteral("Devoluciones"), platform::Icon::Question, platform::Buttons::YesNo};
}

MessageRequest DevolucionHecha(const BoletaDevolucion& boleta)
{
    return {QStringLiteral("Se hizo la devolución de la boleta Nº %1 por $%2. Imprima el comprobante con \"Imprimir "
                           "Comprobante\" y adjúntelo a la boleta.")
                .arg(boleta.folioFisico)
                .arg(boleta.monto),
            QStringLiteral("Devoluciones"), platform::Icon::Information};
}

ResultadoDevolucion Devolver(const PedidoDevolucion& pedido, Connection& cn)
{
    // Checked before any transaction opens. An invalid date gets the same message as a future one,
    // and a past date is accepted.
    if (!pedido.fecha.isValid() || pedido.fecha > common::Reloj::Hoy(cn)) {
        ResultadoDevolucion r;
        r.avisos = devolucionRechazo(QStringLiteral("La fecha de la devolución no puede ser posterior a hoy."),
                                     QStringLiteral("Devoluciones"));
        return r;
    }
    const common::LoginState& login = common::loginState();
    // The lambda may run more than once, so the result, the sums and the lists are declared inside
    // it and each attempt starts from empty ones.
    return platform::retryTransaction(cn, [&] {
        ResultadoDevolucion r;
        platform::Transaction tx(cn);
        // The receipt with its links: read plainly first, then again under the locks, where a payment
        // moved meanwhile points its link at another detail.
        const auto enlaces = [&](Lectura l) {
            return cn.query(QStringLiteral("SELECT l.folio_mvto, l.folio_dtll FROM fnza_dtll_mvto l WHERE l.folio_blta = ? "
                                           "ORDER BY l.folio_mvto") +
                                l.sufijo(),
                            {pedido.folioBlta});
        };
        // Declared outside the callback because the loop further down walks these rows. Each call
        // overwrites them, so what remains is the last reading, the one the locked rows were
        // chosen from.
        platform::RecordSet links;
        LibroBloqueado libro = BloqueaHastaEstable(cn, [&](Lectura l) {
            links = enlaces(l);
            FilasLibro f;
            // The receipt goes in even when it has no links, so it is part of the locked set in
            // that case too.
            f.boletas.insert(pedido.folioBlta);
            for (qsizetype i = 0; i < links.recordCount(); ++i) {
                f.movimientos.insert(links.at(i, 0).toLongLong());
                f.detalles.insert(links.at(i, 1).toLongLong());
            }
            return f;
        });
        // What chose the receipt, read again under its lock.
        const platform::RecordSet b = cn.query(
            QStringLiteral("SELECT estado_blta, run_apo, run_alu, monto_blta, folio_blta_fisico, colegio FROM fnza_boletas "
                           "WHERE folio_blta = ? FOR UPDATE"),
            {pedido.folioBlta});
        // The campus must match the one searched, so an internal folio paired with another
        // campus's code is answered as not found.
        if (b.isEmpty() || b.at(0, 5).toString() != pedido.colegio) {
            r.avisos = devolucionRechazo(QStringLiteral("Boleta no encontrada en el sistema"),
                                         QStringLiteral("BOLETA NO INGRESADA"));
            return r;
        }
        const QString estado = b.at(0, 0).toString();
        const qint64 fisico = b.at(0, 4).toLongLong();
        // A second refund of the same receipt stops here: it waits for the row lock, then reads
        // the state the first one wrote.
        if (estado != QLatin1String("aprb")) {
            r.avisos = devolucionRechazo(BoletaYaNoEmitida(fisico, estado, QStringLiteral("la devolución"), cn),
                                         QStringLiteral("Devoluciones"));
            return r;
        }
        // What credit notes and cheque protests gave back already stays given: each payment gives back
        // only what it still holds, and the refund hands back the rest of the receipt.
        const DevueltoBoleta antes = LeeDevueltoBoleta(pedido.folioBlta, true, cn);
        // devueltoAntes adds up what was given back earlier and queda what the fee payments still
        // hold. folios lists the movements to void, abonos the change to each fee detail, and
        // asientos the journal lines.
        Pesos devueltoAntes, queda;
        std::vector<data::Folio> folios;
        std::map<data::Folio, Pesos> abonos;
        std::vector<data::Reverso> asientos;
        for (qsizetype i = 0; i < links.recordCount(); ++i) {
            const data::Folio mvto = links.at(i, 0).toLongLong(), dtll = links.at(i, 1).toLongLong();
            const auto mov = libro.movimientos.find(mvto);
            if (mov == libro.movimientos.end())
                continue;
            // A protested movement counts whole as already given back, then the next test leaves
            // it out: it is not voided again and its fee is not touched.
            if (mov->second.estado == QLatin1String("prto"))
                devueltoAntes += mov->second.monto;
            if (mov->second.estado != QLatin1String("aprb"))
                continue;
            // Checked before libro.detalles.at(dtll) is used below, since that lookup needs the
            // detail to be there.
            if (!libro.existeDetalle(dtll)) {
                r.avisos = devolucionRechazo(QStringLiteral("Folio %1 no existe").arg(dtll), QString(),
                                             platform::Icon::Critical);
                return r;
            }
            // The movement joins the list to void before the tests that can skip the rest, so
            // academy payments and payments with nothing left are voided too.
            folios.push_back(mvto);
            // The journal posts what the refund hands back of every payment, an academy's too.
            asientos.push_back({pedido.folioBlta, mvto, std::max(Pesos(), RemanentePago(mov->second, true, antes.parteDe(mvto, dtll))),
                                std::nullopt});
            // An academy receipt's movement, which credited no fee, leaves its fee's credit as it is.
            if (!AbonaSuDetalle(mov->second.concepto, libro.detalles.at(dtll).concepto))
                continue;
            // For a payment of 50,000 with 20,000 already credited, parte is 30,000: devueltoAntes
            // grows by 20,000, queda by 30,000, and the fee detail is to lose 30,000.
            const Pesos parte = std::max(Pesos(), RemanentePago(mov->second, true, antes.parteDe(mvto, dtll)));
            devueltoAntes += mov->second.monto - parte;
            queda += parte;
            // With nothing left to take back, the fee detail keeps its credit and stays out of
            // abonos, and so out of the payment date step as well.
            if (parte == Pesos())
                continue;
            // A refund is decided as a payment with a negative amount. The call works on the
            // locked rows and is given no connection; the amounts are written later by
            // EscribeAbonosBloqueados.
            Resultado<bool> abono = DecideAbonoBloqueado(dtll, -parte, pedido.fecha, libro);
            r.avisos.agrega(abono.avisos);
            // One refused payment refuses the whole receipt, even when earlier ones in the loop
            // were accepted. The messages gathered so far are kept and the closing one is added to
            // them.
            if (!abono.valor) {
                r.avisos.agrega(QStringLiteral("No se pudo devolver el pago del folio %1: no se hizo la devolución.")
                                    .arg(dtll),
                                platform::Icon::Warning, QStringLiteral("Devoluciones"));
                return r;
            }
            // Summed by detail, so two movements of 30,000 and 10,000 on the same fee become a
            // single change of -40,000.
            abonos[dtll] -= parte;
        }
        // Needs something given back before as well as nothing left. A receipt made up only of
        // approved academy payments has both sums at zero and goes on to be refunded.
        if (!folios.empty() && devueltoAntes > Pesos() && queda == Pesos()) {
            r.avisos = devolucionRechazo(QStringLiteral("La boleta Nº %1 ya devolvió todo lo que pagó en notas de crédito o "
                                                        "protestos de cheques: no queda nada que devolver.")
                                             .arg(fisico),
                                         QStringLiteral("Devoluciones"));
            return r;
        }
        // Reached when there are no links, or when none of the linked movements is approved, as
        // when all of them were protested.
        if (folios.empty()) {
            r.avisos = devolucionRechazo(QStringLiteral("No se encuentran los movimientos asociados a esta boleta."),
                                         QStringLiteral("ALERTA DE ANOMALIA"));
            return r;
        }
        // The first write. A count that differs from the list means some movement did not change
        // state, and the exception leaves the transaction uncommitted.
        if (data::DevuelveMovimientos(folios, cn) != static_cast<qint64>(folios.size()))
            throw ErrorFinanzas(numeroError(errores::kEstadoNoActualizado),
                                QStringLiteral("Fallo al actualizar estado de 'fnza_movimientos_mensualidad'"),
                                QStringLiteral("Devolver"));
        AvisaCuponesRestituidos(EscribeAbonosBloqueados(abonos, pedido.fecha, libro, cn), r.avisos);
        // A month unpaid again keeps no payment date: the refund's was never one.
        std::vector<data::Folio> devueltos;
        // Only details that lost credit are listed, which leaves out academy payments and payments
        // already given back whole.
        for (const auto& [dtll, monto] : abonos)
            devueltos.push_back(dtll);
        data::FechaPagoTrasDevolucion(devueltos, cn);
        data::AnotaReversos(data::DocumentoReverso::Devolucion, pedido.fecha, asientos, cn);
        if (data::MarcaBoletaDevuelta(pedido.folioBlta, cn) != 1)
            throw ErrorFinanzas(numeroError(errores::kEstadoNoActualizado),
                                QStringLiteral("Fallo al actualizar estado de 'fnza_boletas'"), QStringLiteral("Devolver"));
        data::FilaDevolucion fila;
        // What this refund hands back: the receipt less what its notes and protests gave back before.
        fila.monto = (Pesos::deCampo(b.at(0, 3)) - devueltoAntes).valor();
        fila.runApo = b.at(0, 1).toString();
        fila.glosa = pedido.glosa;
        fila.runAlu = b.at(0, 2).toString();
        fila.folioBlta = pedido.folioBlta;
        fila.colegio = pedido.colegio;
        fila.usuario = login.UsuarioActual;
        fila.usuarioNombre = login.NombreUsuario;
        fila.fecha = pedido.fecha;
        if (!data::InsertaDevolucion(fila, cn))
            throw ErrorFinanzas(numeroError(errores::kEstadoNoActualizado),
                                QStringLiteral("Fallo al registrar la devolución"), QStringLiteral("Devolver"));
        // Written before the commit, so the audit row and the refund are saved or dropped
        // together.
        data::BitacoraFinanzas(fila.runAlu, fila.runApo, QStringLiteral("Devolución de boleta"),
                               QStringLiteral("Boleta Nº %1 de %2 por %3, glosa %4, fecha %5")
                                   .arg(fisico)
                                   .arg(pedido.colegio)
                                   .arg(fila.monto)
                                   .arg(pedido.glosa)
                                   .arg(pedido.fecha.toString(QStringLiteral("yyyy-MM-dd"))),
                               fisico, fisico, cn);
        tx.commit();
        // Set only after the commit returns, so hecha means the refund is saved; a refusal leaves
        // it false.
        r.hecha = true;
        return r;
    });
}

}  // namespace kalmeo::finance
