/*
 * Reads and stores the contract templates behind the editor: a year's header text and its numbered
 * clauses, each paired with the ordinal word that `cardinales` holds for its number. The readers
 * query afresh on every call and answer a missing row with nullopt or an empty list. Writing goes
 * through the data layer: accepting a clause stores the header with it, inside a transaction
 * opened here, while grabarCabecera stores the header alone and opens none itself.
 */
#include "finance/contracts/contrato_formato.h"

#include "data/contratos.h"

namespace kalmeo::finance {

QStringList AnnosFormatoContrato(platform::Connection& cn)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT agno FROM cont_formato_cab ORDER BY agno"));
    QStringList r;
    for (; !rs.eof(); rs.moveNext())
        r << rs[u"agno"].toString();
    return r;
}

std::optional<QString> CabeceraFormatoContrato(int agno, platform::Connection& cn)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT txt FROM cont_formato_cab WHERE agno = ?"), {agno});
    if (rs.eof())
        return std::nullopt;
    return rs[u"txt"].toString();
}

// The inner join leaves out a clause whose number has no row in `cardinales`; ProximaLineaContrato
// still counts that clause when it looks for the highest number.
std::vector<LineaFormato> LineasFormatoContrato(int agno, platform::Connection& cn)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT l.orden, c.cardinal, l.txt FROM cont_formato_linea l "
                                                     "JOIN cardinales c ON c.orden = l.orden WHERE l.agno = ? ORDER BY l.orden"),
                                      {agno});
    std::vector<LineaFormato> r;
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs[u"orden"].toInt(), rs[u"cardinal"].toString(), rs[u"txt"].toString()});
    return r;
}

std::optional<LineaFormato> LineaFormatoContrato(int agno, int orden, platform::Connection& cn)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT l.orden, c.cardinal, l.txt FROM cont_formato_linea l "
                                                     "JOIN cardinales c ON c.orden = l.orden WHERE l.agno = ? AND l.orden = ?"),
                                      {agno, orden});
    if (rs.eof())
        return std::nullopt;
    return LineaFormato{rs[u"orden"].toInt(), rs[u"cardinal"].toString(), rs[u"txt"].toString()};
}

std::vector<EtiquetaFormato> EtiquetasFormatoContrato(platform::Connection& cn)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT descripcion, label FROM cont_camposlabel ORDER BY id"));
    std::vector<EtiquetaFormato> r;
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs[u"descripcion"].toString(), rs[u"label"].toString()});
    return r;
}

std::optional<QString> CardinalContrato(int orden, platform::Connection& cn)
{
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT cardinal FROM cardinales WHERE orden = ?"), {orden});
    if (rs.eof())
        return std::nullopt;
    return rs[u"cardinal"].toString();
}

// A preview that reserves nothing. With clauses 1, 2 and 5 stored it gives 6, so gaps are not
// refilled; a year without clauses gives 1. The word is nullopt when `cardinales` has no row for
// that number.
LineaNueva ProximaLineaContrato(int agno, platform::Connection& cn)
{
    LineaNueva r;
    r.orden = cn.scalar(QStringLiteral("SELECT COALESCE(MAX(orden), 0) + 1 FROM cont_formato_linea WHERE agno = ?"), {agno})
                  .toInt();
    r.cardinal = CardinalContrato(r.orden, cn);
    return r;
}

void grabarCabecera(int agno, const QString& txt, platform::Connection& cn)
{
    data::GuardaCabeceraContrato(agno, txt, cn);
}

ResultadoLinea AceptaLineaContrato(int agno, int orden, const QString& cabecera, const QString& txt,
                                   platform::Connection& cn)
{
    ResultadoLinea r;
    // Header and clause share this transaction, because a refused clause must also undo the header
    // stored just before it.
    platform::Transaction tx(cn);
    data::GuardaCabeceraContrato(agno, cabecera, cn);
    if (orden > 0) {
        data::GuardaLineaContrato(agno, orden, txt, cn);
        r.orden = orden;
    } else {
        int sinCardinal = 0;
        // The number is settled inside the insert, which hands it to this check; after a refusal
        // the result is 0 and sinCardinal keeps the number for the message.
        r.orden = data::InsertaLineaNuevaContrato(agno, txt, [&](int n) {
            if (CardinalContrato(n, cn))
                return true;
            sinCardinal = n;
            return false;
        }, cn);
        if (r.orden == 0) {
            platform::MessageRequest m;
            m.text = QStringLiteral("La línea %1 no tiene su ordinal en la tabla de cardinales; no se guardó.").arg(sinCardinal);
            m.icon = platform::Icon::Warning;
            r.aviso = m;
            return r;  // rolled back: nothing stored
        }
    }
    tx.commit();
    return r;
}

}  // namespace kalmeo::finance
