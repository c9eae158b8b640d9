/*
 * Gathers what a cheque paid and the ledger rows to lock for it, and sends the queued guardians
 * once a protest is stored. A caller passes LeePartesCheque and FilasDePartes to the locking step,
 * so the parts it works with are those read under the lock. EnviaTrasProtesto belongs after the
 * commit, as its messages say the cheque is already protested.
 */
#include "finance/cheques/partes_cheque.h"

#include "finance/cheques/estados_cheques.h"
#include "finance/ledger/pagos_devueltos.h"

namespace kalmeo::finance {

using platform::Connection;

bool ParteCheque::devuelta() const
{
    return estadoCobro == QLatin1String("prto") || estadoCobro == QLatin1String("resc");
}

std::vector<ParteCheque> LeePartesCheque(qint64 folioChq, const Lectura& l, Connection& cn)
{
    // The left join keeps a movement without a receipt link, with receipt 0. The locking suffix is
    // appended after ORDER BY, where SQL expects it.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT v.folio_mvto, m.folio_dtll, COALESCE(dm.folio_blta, 0), %1, v.estado_cobro, v.run_apo, "
                       "v.run_alu FROM fnza_chq_mvto v JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = v.folio_mvto "
                       "JOIN fnza_cheques_recibidos c ON c.folio_chq = v.folio_chq "
                       "LEFT JOIN fnza_dtll_mvto dm ON dm.folio_mvto = v.folio_mvto AND dm.folio_dtll = m.folio_dtll "
                       "WHERE v.folio_chq = ? ORDER BY v.folio_mvto")
                .arg(ParteChequeSql(QStringLiteral("v"), QStringLiteral("m"), QStringLiteral("c"))) +
            l.sufijo(),
        {folioChq});
    std::vector<ParteCheque> partes;
    // The values fill ParteCheque by position, so the query's columns and the struct's fields must
    // keep the same order. A NULL share becomes zero pesos.
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        partes.push_back({rs.at(i, 0).toLongLong(), rs.at(i, 1).toLongLong(), rs.at(i, 2).toLongLong(),
                          common::Pesos::deCampoONulo(rs.at(i, 3)).value_or(common::Pesos()), rs.at(i, 4).toString(),
                          rs.at(i, 5).toString(), rs.at(i, 6).toString()});
    return partes;
}

FilasLibro FilasDePartes(qint64 folioChq, const std::vector<ParteCheque>& partes)
{
    FilasLibro f;
    f.cheques.insert(folioChq);
    for (const ParteCheque& p : partes) {
        f.detalles.insert(p.folioDtll);
        f.movimientos.insert(p.folioMvto);
        // Zero stands for no receipt, so it must not be requested as a row to lock.
        if (p.folioBlta != 0)
            f.boletas.insert(p.folioBlta);
    }
    return f;
}

QString DocumentoProtesto(const QString& serie, const QString& numero, bool rescate)
{
    return (rescate ? QStringLiteral("El rescate del cheque %1 %2") : QStringLiteral("El protesto del cheque %1 %2"))
        .arg(serie, numero);
}

std::vector<platform::MessageRequest> EnviaTrasProtesto(Connection& cn)
{
    try {
        return EnviaProtestadosPendientes(cn).fallas;
    } catch (const platform::DbError& e) {
        // The protest is already committed, so a database error becomes a warning instead of
        // looking like a failed protest.
        return {{QStringLiteral("El cheque quedó protestado, pero su fila para la lista compartida no se pudo enviar (%1); "
                                "se enviará al abrir una ventana de cheques.")
                     .arg(e.message()),
                 {}, platform::Icon::Warning}};
    }
}

}  // namespace kalmeo::finance
