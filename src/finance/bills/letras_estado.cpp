#include "finance/bills/letras_estado.h"

#include "common/dinero.h"
#include "common/patron_like.h"

namespace kalmeo::finance {

namespace {

// The grid's columns with both names' parts, through outer joins: a bill whose guardian or student
// has no row still lists. Both searches go by an index of `fnza_letra_cab` (`folio_fisico`, and
// `run_apo` with `agno`), and the joins by the other tables' keys.
const QString kColumnasLetras = QStringLiteral(
    "SELECT l.folio_fisico, l.run_apo, a.noms_apo, a.ape1_apo, a.ape2_apo, l.fecha_letra, l.agno, l.monto_letra, "
    "l.run_alu, p.nom_alu, p.ape_pat_alu, p.ape_mat_alu, l.estado_letra, l.folio_interno, l.colegio "
    "FROM fnza_letra_cab l LEFT JOIN apoderados a ON a.rut_apo = l.run_apo "
    "LEFT JOIN postulantes p ON p.ci_alu = l.run_alu ");

// The name's parts that the database gives, joined by single blanks.
QString uneNombre(const platform::Field& a, const platform::Field& b, const platform::Field& c)
{
    QString r;
    for (const platform::Field& f : {a, b, c}) {
        const QString parte = f.toString().trimmed();
        if (parte.isEmpty())
            continue;
        if (!r.isEmpty())
            r += QLatin1Char(' ');
        r += parte;
    }
    return r;
}

std::vector<LetraEstado> leeLetras(const platform::RecordSet& rs)
{
    std::vector<LetraEstado> r;
    r.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        LetraEstado l;
        l.folio = rs.at(i, 0).toString();
        l.runApo = rs.at(i, 1).toString();
        l.nombreApo = uneNombre(rs.at(i, 2), rs.at(i, 3), rs.at(i, 4));
        l.vencimiento = rs.at(i, 5).toString();
        l.agno = rs.at(i, 6).toString();
        l.valor = rs.at(i, 7).toString();
        l.runAlu = rs.at(i, 8).toString();
        l.nombreAlu = uneNombre(rs.at(i, 9), rs.at(i, 10), rs.at(i, 11));
        l.estado = rs.at(i, 12).toString();
        l.folioInterno = rs.at(i, 13).toLongLong();
        l.colegio = rs.at(i, 14).toString();
        r.push_back(std::move(l));
    }
    return r;
}

// The name text the pick list shows and the guardian search by name matches: first surname,
// blank, second surname, blank, names, a missing part as empty text.
const QString kNombreLista =
    QStringLiteral("CONCAT(IFNULL(a.ape1_apo, ''), ' ', IFNULL(a.ape2_apo, ''), ' ', IFNULL(a.noms_apo, ''))");
// Whether the guardian has a stored bill, asked of each guardian the typed text leaves, by the
// index on `run_apo`.
const QString kConLetras =
    QStringLiteral("(SELECT 1 FROM fnza_letra_cab l WHERE l.run_apo = a.rut_apo LIMIT 1) IS NOT NULL");

}  // namespace

QString CeldaLetraEstado(const LetraEstado& l, int col)
{
    switch (col) {
    case 0: return l.folio;
    case 1: return l.runApo;
    case 2: return l.nombreApo;
    case 3: return l.vencimiento;
    case 4: return l.agno;
    case 5: return common::ConMiles(l.valor);  // the stored text as it is should it be no amount
    case 6: return l.runAlu;
    case 7: return l.nombreAlu;
    case 8: return l.estado;
    case 9: return l.folioInterno > 0 ? QString::number(l.folioInterno) : QString();
    default: return l.colegio;
    }
}

std::vector<LetraEstado> BuscaLetrasPorFolio(qint64 desde, qint64 hasta, platform::Connection& cn)
{
    if (desde > hasta)
        return {};
    return leeLetras(cn.query(kColumnasLetras + QStringLiteral("WHERE l.folio_fisico BETWEEN ? AND ? "
                                                               "ORDER BY l.folio_fisico, l.folio_interno"),
                              {desde, hasta}));
}

std::vector<LetraEstado> BuscaLetrasApoderado(const QString& runApo, platform::Connection& cn)
{
    return leeLetras(
        cn.query(kColumnasLetras + QStringLiteral("WHERE l.run_apo = ? ORDER BY l.agno, l.folio_interno"), {runApo}));
}

std::optional<qint64> FolioEntero(const QString& texto)
{
    const QString t = texto.trimmed();
    // A folio fits the column's whole number; a longer run of digits is not one.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

std::vector<ApoderadoConLetras> ApoderadosConLetrasPorNombre(const QString& inicio, platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT a.rut_apo, %1 FROM apoderados a WHERE %1 LIKE ? ESCAPE '!' AND %2 "
                                "ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo")
                     .arg(kNombreLista, kConLetras),
                 {common::PatronLike(inicio, common::Coincidencia::Prefijo)});
    std::vector<ApoderadoConLetras> r;
    r.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return r;
}

QStringList RutsApoderadosConLetras(const QString& inicio, platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT a.rut_apo FROM apoderados a WHERE a.rut_apo LIKE ? ESCAPE '!' AND %1 "
                                "ORDER BY a.ape1_apo, a.ape2_apo, a.noms_apo, a.rut_apo")
                     .arg(kConLetras),
                 {common::PatronLike(inicio, common::Coincidencia::Prefijo)});
    QStringList r;
    r.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

QString NombreApoderadoLetras(const QString& rut, platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT %1 FROM apoderados a WHERE a.rut_apo = ?").arg(kNombreLista), {rut})
        .toString();
}

data::LetraAnulada AnulaLetraListada(const LetraEstado& letra, platform::Connection& cn)
{
    data::FilaBitacoraFinanzas auditoria;
    auditoria.ciAlu = letra.runAlu;
    auditoria.runApo = letra.runApo;
    auditoria.accion = QStringLiteral("Anular Boleta");
    auditoria.accionDetalle = QStringLiteral("La letra con folio físico ") + letra.folio + QStringLiteral(" a sido anulada");
    return data::AnulaLetraDeFolio(letra.folioInterno, letra.folio.toLongLong(), auditoria, cn);
}

}  // namespace kalmeo::finance
