#include "finance/cheques/protesta_listado.h"

#include "data/bitacoras.h"
#include "data/estados_cheques.h"
#include "data/flujo_cheques.h"
#include "finance/ledger/mensualidades.h"
#include "finance/ledger/notas_credito.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"

#include <vector>

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

struct VinculoProtesto {
    qint64 folioMvto = 0, folioDtll = 0, montoPago = 0;
    QString estadoCobro, runAlu;
    qint64 folioBlta = 0;
};

}  // namespace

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
    QString cheque = QString::number(folioChq);
    try {
        return platform::retryTransaction(cn, [&] {
            ProtestoListado r;
            platform::Transaction tx(cn);
            std::vector<VinculoProtesto> vinculos;
            const LibroBloqueado libro = BloqueaHastaEstable(cn, [&](Lectura l) {
                const platform::RecordSet rs = cn.query(
                    QStringLiteral("SELECT v.folio_mvto, m.folio_dtll, m.monto_pago, v.estado_cobro, v.run_alu, "
                                   "  COALESCE((SELECT MIN(dm.folio_blta) FROM fnza_dtll_mvto dm WHERE dm.folio_mvto = v.folio_mvto), 0) "
                                   "FROM fnza_chq_mvto v JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
                                   "WHERE v.folio_chq = ? ORDER BY v.folio_mvto") +
                        l.sufijo(),
                    {folioChq});
                vinculos.clear();
                FilasLibro f;
                f.cheques.insert(folioChq);
                for (qsizetype i = 0; i < rs.recordCount(); ++i) {
                    vinculos.push_back({rs.at(i, 0).toLongLong(), rs.at(i, 1).toLongLong(), rs.at(i, 2).toLongLong(),
                                        rs.at(i, 3).toString(), rs.at(i, 4).toString(), rs.at(i, 5).toLongLong()});
                    f.detalles.insert(vinculos.back().folioDtll);
                    f.movimientos.insert(vinculos.back().folioMvto);
                    if (vinculos.back().folioBlta != 0)
                        f.boletas.insert(vinculos.back().folioBlta);
                }
                return f;
            });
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
            if (estado != QLatin1String("cart")) {
                r.omitido = QStringLiteral("ya no está en cartera (estado %1)").arg(estado);
                return r;
            }
            if (vinculos.empty()) {
                r.omitido = QStringLiteral("ya no paga ninguna cuota");
                return r;
            }
            for (const VinculoProtesto& v : vinculos) {
                if (v.estadoCobro == QLatin1String("prto")) {
                    r.omitido = QStringLiteral("ya fue protestado");
                    return r;
                }
                const auto m = libro.movimientos.find(v.folioMvto);
                if (m == libro.movimientos.end() || m->second.estado != QLatin1String("aprb")) {
                    r.omitido = QStringLiteral("su pago %1 ya no está vigente").arg(v.folioMvto);
                    return r;
                }
            }
            // A movement a credit note already gave part of back would give that part twice: the
            // list takes back whole movements only.
            for (const VinculoProtesto& v : vinculos)
                if (v.folioBlta != 0 &&
                    RemanenteMovimientoBloqueado(v.folioBlta, v.folioMvto, v.folioDtll, cn) < common::Pesos(v.montoPago))
                    throw ErrorFinanzas(numeroError(errores::kComparacionDetalle),
                                        QStringLiteral("El movimiento %1 ya devolvió parte de su pago en una nota de "
                                                       "crédito; este cheque no se protesta desde el listado.")
                                            .arg(v.folioMvto));
            const QDate hoy = QDate::currentDate();
            for (const VinculoProtesto& v : vinculos) {
                if (!abonar_detalle(v.folioDtll, common::Pesos(-v.montoPago), hoy, cn).valor)
                    throw ErrorFinanzas(numeroError(errores::kComparacionDetalle),
                                        QStringLiteral("El detalle %1 no tiene abonado el monto del movimiento %2.")
                                            .arg(v.folioDtll)
                                            .arg(v.folioMvto));
                data::MarcaMovimientoProtestado(v.folioMvto, cn);
                data::MarcaVinculosProtestados(v.folioMvto, cn);
            }
            data::CambiaEstadoChq(folioChq, estado, QStringLiteral("prto"), cn);
            data::BitacoraFinanzas(vinculos.front().runAlu, c.field(3).toString(), QStringLiteral("Protesto de cheque"),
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
        r.falla = MessageRequest{QStringLiteral("No se pudo protestar el cheque %1: %2\nNada de ese cheque quedó grabado; "
                                                "los cheques siguientes no se protestaron.")
                                     .arg(cheque, e.descripcion()),
                                 {}, Icon::Critical};
        return r;
    }
}

std::optional<MessageRequest> ResumenProtestoListado(const std::vector<ProtestoListado>& omitidos)
{
    QStringList lineas;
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
