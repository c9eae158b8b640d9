/*
 * Keeps which catalogue items a level evaluates in a year, and numbers the catalogue's new items.
 * LeeFormato gives the rows of one item type with their stored and shown state; the caller changes
 * what is shown and hands all the tabs back together. GuardaFormato then purges the values of the
 * unmarked items, writes only the rows whose two states differ and brings the stored state up to
 * date after the commit. AgregaItem works apart from this, on the catalogue alone.
 */
#include "academic/sheets/formato_hoja.h"

#include "platform/retry.h"

#include <QDate>

namespace kalmeo::academic {

namespace {

QString tablaFormato(data::Familia f, const char* resto)
{
    return data::PrefijoTablas(f) + QLatin1String(resto);
}

// Goes by the shown state alone, not by whether it changed, so an item that was already out of the
// format has its values purged again. It opens no transaction of its own: both callers wrap it in
// theirs.
void purga(data::Familia f, const NivelFormato& n, const std::map<QString, std::vector<FilaItemFormato>>& tabs,
           platform::Connection& cn)
{
    for (const auto& [tItem, filas] : tabs) {
        QList<int> fuera;
        for (const FilaItemFormato& r : filas)
            if (!r.marcado)
                fuera << r.nItem;
        data::PurgaValores(f, n.codEns, n.numGra, n.agno, tItem, fuera, cn);
    }
}

}  // namespace

std::vector<common::ItemCodigo> EnsenanzasFormato(data::Familia f, platform::Connection& cn)
{
    const QString filtro = f == data::Familia::Desarrollo ? QStringLiteral("cod_ens IN ('110', '310')")
                                                          : QStringLiteral("cod_ens NOT IN ('110', '310')");
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT des_ens, cod_ens FROM codigos_ensenanza WHERE ") +
                                            filtro + QStringLiteral(" ORDER BY ord_ens, cod_ens"));
    std::vector<common::ItemCodigo> items;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        items.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return items;
}

QStringList GradosFormato(const QString& codEns, platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT DISTINCT num_gra FROM cursos WHERE cod_ens = ? ORDER BY num_gra"), {codEns});
    QStringList g;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        g << rs.at(i, 0).toString();
    return g;
}

QStringList AnnosFormato(const QDate& hoy)
{
    QStringList a;
    // With a date in 2024 the list runs from 2005 to 2026.
    for (int y = 2005; y <= hoy.year() + 2; ++y)
        a << QString::number(y);
    return a;
}

std::vector<FilaItemFormato> LeeFormato(data::Familia f, const NivelFormato& n, const QString& tItem,
                                    platform::Connection& cn)
{
    const bool pre = data::EsPreescolar(f);
    // The count in the subquery keeps catalogue items that are not in the format, which an inner
    // join would drop. Its three level values come first in the parameters because its
    // placeholders come first in the text.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT i.n_item, i.descripcion, (SELECT COUNT(*) FROM ") + tablaFormato(f, "formato_inf_agno") +
            QStringLiteral(" x WHERE x.cod_ens = ? AND x.num_gra = ? AND x.agno = ? AND x.t_item = i.t_item "
                           "AND x.n_item = i.n_item) FROM ") +
            tablaFormato(f, "item_des") + QStringLiteral(" i WHERE i.t_item = ?") +
            (pre ? QStringLiteral(" AND i.cod_ens = ?") : QString()) + QStringLiteral(" ORDER BY i.n_item"),
        pre ? platform::Params{n.codEns, n.numGra, n.agno, tItem, n.codEns}
            : platform::Params{n.codEns, n.numGra, n.agno, tItem});
    std::vector<FilaItemFormato> filas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // Both states start equal, so a format that is read and saved untouched adds and removes
        // nothing.
        const bool en = rs.at(i, 2).toInt() == 1;
        filas.push_back({rs.at(i, 0).toInt(), rs.at(i, 1).toString(), en, en});
    }
    return filas;
}

void PurgaFormato(data::Familia f, const NivelFormato& n, const std::map<QString, std::vector<FilaItemFormato>>& tabs,
                  platform::Connection& cn)
{
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        purga(f, n, tabs, cn);
        tx.commit();
        return 0;
    });
}

void GuardaFormato(data::Familia f, const NivelFormato& n, std::map<QString, std::vector<FilaItemFormato>>& tabs,
                   platform::Connection& cn)
{
    platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        purga(f, n, tabs, cn);
        for (const auto& [tItem, filas] : tabs) {
            std::vector<data::ItemFormato> entran, salen;
            for (const FilaItemFormato& r : filas) {
                // An item marked and not stored enters, one stored and not marked leaves, and one
                // whose states agree is left out of both lists.
                if (r.marcado && !r.guardado)
                    entran.push_back({tItem, r.nItem});
                else if (!r.marcado && r.guardado)
                    salen.push_back({tItem, r.nItem});
            }
            data::QuitaDelFormato(f, n.codEns, n.numGra, n.agno, salen, cn);
            data::AgregaAlFormato(f, n.codEns, n.numGra, n.agno, entran, cn);
        }
        tx.commit();
        return 0;
    });
    // Done only after the transaction has succeeded: a repeated run must find the same
    // differences, and a failed save must leave them pending.
    for (auto& [tItem, filas] : tabs)
        for (FilaItemFormato& r : filas)
            r.guardado = r.marcado;
}

int NumeroPropuesto(data::Familia f, const QString& codEns, const QString& tItem, platform::Connection& cn)
{
    // The personal development catalogue has no teaching type, so `codEns` is ignored for it.
    if (f == data::Familia::Desarrollo)
        return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM desaper_item_des WHERE t_item = ?"), {tItem}).toInt() + 1;
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tablaFormato(f, "item_des") +
                         QStringLiteral(" WHERE cod_ens = ? AND t_item = ?"),
                     {codEns, tItem})
               .toInt() +
           1;
}

int AgregaItem(data::Familia f, const QString& codEns, const QString& tItem, int propuesto, const QString& texto,
               platform::Connection& cn)
{
    // With items 1, 2 and 4 stored, the number proposed is 4 and the insert fails as a duplicate;
    // the next try uses the highest plus one, 5.
    int numero = propuesto;
    platform::RetryBudget intentos;
    for (;;) {
        try {
            data::InsertaItemCatalogo(f, codEns, tItem, numero, texto, cn);
            return numero;
        } catch (const platform::DbError& e) {
            // Only a duplicate key leads to another number, and only while the retry budget allows
            // it; any other error goes to the caller as it came.
            if (!e.isDuplicateKey() || !intentos.again(e, true))
                throw;
            const bool pre = data::EsPreescolar(f);
            // Read again on each failure, since another workstation may have taken the following
            // number too.
            numero = cn.scalar(QStringLiteral("SELECT IFNULL(MAX(n_item), 0) + 1 FROM ") + tablaFormato(f, "item_des") +
                                   QStringLiteral(" WHERE t_item = ?") +
                                   (pre ? QStringLiteral(" AND cod_ens = ?") : QString()),
                               pre ? platform::Params{tItem, codEns} : platform::Params{tItem})
                         .toInt();
        }
    }
}

}  // namespace kalmeo::academic
