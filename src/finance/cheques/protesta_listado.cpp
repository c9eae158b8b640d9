/*
 * Lists the cheques due in a range of dates and protests them one at a time. ProtestaChequeListado
 * gives each cheque its own transaction: it locks the cheque's ledger rows, checks that the cheque
 * can still be protested, takes back its share of every payment and changes its state. Its result
 * is a protest, a refusal in omitido that concerns this cheque alone, or a failure in falla whose
 * text says the run stops. ResumenProtestoListado then gathers the refusals into one message.
 */
#include "finance/cheques/protesta_listado.h"

#include "common/reloj.h"
#include "data/bitacoras.h"
#include "data/centralizacion.h"
#include "data/estados_cheques.h"
#include "data/flujo_cheques.h"
#include "finance/cheques/estados_cheques.h"
#include "finance/cheques/partes_cheque.h"
#include "finance/ledger/pagos_devueltos.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"

#include <algorithm>
#include <vector>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

// Reads whatever the last build left in the work table, so ListaChequesAProtestar has to fill it
// first. The sort uses the stored dia_cobro and not the formatted text, which puts 30/03/2024
// before 02/04/2024.
platform::RecordSet LeeChequesAProtestar(Connection& cn)
{
    // The day as the windows write dates (dd/mm/yyyy), as the flow's own list shows it.
    return cn.query(QStringLiteral("SELECT DATE_FORMAT(dia_cobro, ?) AS `Dia Cobro`, monto_cheque AS `Monto`, "
                                   "banco AS `Banco`, numero_cheque AS `Nro. Cheque`, rut_titular AS `Rut. Titular`, "
                                   "nombre_titular AS `Titular`, nom_alu AS `Alumno`, curso AS `Curso`, "
                                   "folio_chq AS `Folio Cheque` "
                                   "FROM fnza_flujocheques_temp ORDER BY dia_cobro, banco, folio_chq, folio_mvto"),
                    {QStringLiteral("%d/%m/%Y")});
}

platform::RecordSet ListaChequesAProtestar(const QDate& desde, const QDate& hasta, Connection& cn)
{
    data::FiltroFlujo rango;
    rango.desde = desde;
    rango.hasta = hasta;
    data::ArmaFlujoChequesTemp(rango, cn);
    return LeeChequesAProtestar(cn);
}

MessageRequest SinChequesAProtestar()
{
    return {QStringLiteral("La busqueda no arrojo resultados"), {}, Icon::Information};
}

MessageRequest PreguntaProtestarListado()
{
    return {QStringLiteral("¿Esta seguro de que desea protestar los cheques seleccionados?"),
            QStringLiteral("Mensaje de confirmación"), Icon::Question, platform::Buttons::YesNo};
}

ProtestoListado ProtestaChequeListado(qint64 folioChq, Connection& cn)
{
    // Declared outside the transaction so that the error messages can name the cheque. It starts
    // as the folio, for a failure that comes before the series and number are read.
    QString cheque = QString::number(folioChq);
    ProtestoListado hecho;
    try {
        // The campus's day, on which the journal posts what the protest takes back.
        const QDate hoy = common::Reloj::Hoy(cn);
        hecho = platform::retryTransaction(cn, [&] {
            ProtestoListado r;
            platform::Transaction tx(cn);
            std::vector<ParteCheque> partes;
            // The reader may run more than once, first plainly and then under the lock. Each run
            // replaces partes, so what remains afterwards matches the rows held in libro.
            const LibroBloqueado libro = BloqueaHastaEstable(cn, [&](Lectura l) {
                partes = LeePartesCheque(folioChq, l, cn);
                return FilasDePartes(folioChq, partes);
            });
            // Read after the ledger rows are locked, so the state checked below cannot be changed
            // by another session before the commit.
            const platform::RecordSet c =
                cn.query(QStringLiteral("SELECT estado_chq, chq_serie, chq_numero, run_apo FROM fnza_cheques_recibidos "
                                        "WHERE folio_chq = ? FOR UPDATE"),
                         {folioChq});
            if (c.isEmpty()) {
                r.cheque = QStringLiteral("folio %1").arg(folioChq);
                r.omitido = QStringLiteral("ya no existe");
                return r;
            }
            cheque = QStringLiteral("%1 %2").arg(c.field(1).toString(), c.field(2).toString());
            r.cheque = cheque;
            const QString estado = c.field(0).toString();
            // Tested before the portfolio check so that a cheque already protested gets its own
            // reason. One link already taken back is enough to refuse, whatever the cheque's state
            // says.
            if (estado == QLatin1String("prto") ||
                std::any_of(partes.begin(), partes.end(), [](const ParteCheque& p) { return p.devuelta(); })) {
                r.omitido = QStringLiteral("ya fue protestado");
                return r;
            }
            if (estado != QLatin1String("cart")) {
                r.omitido = QStringLiteral("ya no está en cartera (estado %1)").arg(estado);
                return r;
            }
            if (partes.empty()) {
                r.omitido = QStringLiteral("ya no paga ninguna cuota");
                return r;
            }
            // Every payment is checked before the first write, so a refusal at the third movement
            // does not leave the first two reversed.
            for (const ParteCheque& p : partes) {
                const auto m = libro.movimientos.find(p.folioMvto);
                if (m == libro.movimientos.end() || m->second.estado != QLatin1String("aprb")) {
                    r.omitido = QStringLiteral("su pago %1 ya no está vigente").arg(p.folioMvto);
                    return r;
                }
            }
            // Each payment gives back the cheque's own share, no more than it still holds: the other
            // cheques of the same payment, and what notes gave back of it, keep theirs.
            const QString documento = DocumentoProtesto(c.field(1).toString(), c.field(2).toString(), false);
            for (const ParteCheque& p : partes) {
                const auto d = libro.detalles.find(p.folioDtll);
                // The share counts only when the detail was found and the movement's concept pays
                // that detail's concept; otherwise it is zero. A zero share skips the reversal and
                // its journal note below, but the link and the movement are still marked.
                const common::Pesos parte =
                    d != libro.detalles.end() && AbonaSuDetalle(libro.movimientos.at(p.folioMvto).concepto, d->second.concepto)
                        ? p.parte
                        : common::Pesos();
                if (parte > common::Pesos()) {
                    DevuelvePago(p.folioBlta, p.folioMvto, p.folioDtll, parte, hoy, documento, cn);
                    data::AnotaReversos(data::DocumentoReverso::Protesto, hoy, {{p.folioBlta, p.folioMvto, parte, folioChq}},
                                        cn);
                }
                // The link records the amount actually given back, which may be zero. This mark is
                // what devuelta reads, so a second protest of the same cheque is refused.
                data::MarcaVinculoDevuelto(folioChq, p.folioMvto, QStringLiteral("prto"), parte, cn);
                data::MarcaMovimientoProtestado(p.folioMvto, cn);
            }
            data::CambiaEstadoChq(folioChq, estado, QStringLiteral("prto"), cn);
            // Queued inside the transaction, so the guardian's row is stored only if the protest
            // is. The sending waits until after the commit.
            agrega_apoderado_protestado(folioChq, cn);
            // front() is valid here because a cheque without parts was refused above.
            data::BitacoraFinanzas(partes.front().runAlu, c.field(3).toString(), QStringLiteral("Protesto de cheque"),
                                   QStringLiteral("Se protestó el cheque Serie: %1 Numero: %2 desde el listado de cobranza")
                                       .arg(c.field(1).toString(), c.field(2).toString()),
                                   0, 0, cn);
            tx.commit();
            r.protestado = true;
            return r;
        });
    } catch (const platform::DbError& e) {
        ProtestoListado r;
        r.falla = platform::toldWithKindOf(
            MessageRequest{QStringLiteral("No se pudo protestar el cheque %1: %2\nNada de ese cheque quedó grabado; "
                                          "los cheques siguientes no se protestaron.")
                               .arg(cheque, e.message()),
                           {}, Icon::Critical},
            e);
        return r;
    } catch (const ErrorFinanzas& e) {
        ProtestoListado r;
        // A share larger than what its payment still holds (a credit note or another protest gave
        // part back since the listing) is this cheque's refusal alone: the run goes on with the next.
        if (e.es(errores::kDevolucionSobrePago) || e.es(errores::kParteChequeDevuelta)) {
            r.cheque = cheque;
            r.omitido = e.descripcion();
            // ResumenProtestoListado ends each line with its own period, so one already in the
            // error's text would be doubled.
            while (r.omitido.endsWith(QLatin1Char('.')))
                r.omitido.chop(1);
            return r;
        }
        r.falla = MessageRequest{QStringLiteral("No se pudo protestar el cheque %1: %2\nNada de ese cheque quedó grabado; "
                                                "los cheques siguientes no se protestaron.")
                                     .arg(cheque, e.descripcion()),
                                 {}, Icon::Critical};
        return r;
    }
    // Runs outside the try block: a problem with sending must not be reported as a protest that
    // was not stored.
    if (hecho.protestado)
        hecho.avisos = EnviaTrasProtesto(cn);
    return hecho;
}

std::optional<MessageRequest> ResumenProtestoListado(const std::vector<ProtestoListado>& omitidos)
{
    QStringList lineas;
    // The list may also hold protested or failed cheques: the former are passed over by their
    // flag, the latter because their omitido is empty. With no refusal left there is no message to
    // show.
    for (const ProtestoListado& o : omitidos)
        if (!o.protestado && !o.omitido.isEmpty())
            lineas << QStringLiteral("- Cheque %1: %2.").arg(o.cheque, o.omitido);
    if (lineas.isEmpty())
        return std::nullopt;
    return MessageRequest{QStringLiteral("No se protestaron estos cheques, que cambiaron desde que se listaron:\n%1")
                              .arg(lineas.join(QLatin1Char('\n'))),
                          {}, Icon::Information};
}

}  // namespace kalmeo::finance
