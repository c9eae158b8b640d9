/*
 * Reads a year's applications for rescoring and later writes the new scores back in batches. The
 * scores are worked out by the caller between the two calls with no lock held, so each result
 * carries the answers it came from. The write locks the year, rereads those answers and sorts the
 * results into gone, changed and still valid; only the last group is written. Both reads share one
 * column list and one row reader, so equal stored answers compare equal.
 */
#include "data/becas_recalculo.h"

#include "platform/por_tandas.h"
#include "platform/retry.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace kalmeo::data {

namespace {

// The answer columns, in the order respuestasDe() reads them from column `desde` on.
const QString kRespuestas = QStringLiteral(
    "f.jefehogar, f.vivienda, f.situacionlab, f.promediog, f.ingresofamiliar, f.montoarriendodiv, f.valorenfcat, "
    "f.valorestuherma, f.cantidadfamilia, f.enfcatpad, f.enfcatmad, f.enfcather, f.enfcatotro");

RespuestasFichaGuardada respuestasDe(const platform::RecordSet& rs, qsizetype fila, int desde)
{
    // `desde` is the column where the answers begin: 2 in the first read, after the RUN and the
    // name, and 1 in the locking read, after the RUN. The indexes 0 to 12 follow the order of
    // kRespuestas.
    auto campo = [&](int i) { return rs.at(fila, desde + i); };
    RespuestasFichaGuardada r;
    r.jefehogar = campo(0).toString();
    r.vivienda = campo(1).toString();
    r.situacionlab = campo(2).toString();
    r.promediog = campo(3).toString();
    r.ingresofamiliar = campo(4).toLongLong();
    r.montoarriendodiv = campo(5).toLongLong();
    r.valorenfcat = campo(6).toLongLong();
    r.valorestuherma = campo(7).toLongLong();
    r.cantidadfamilia = campo(8).toLongLong();
    r.enfcatpad = campo(9).toLongLong() != 0;
    r.enfcatmad = campo(10).toLongLong() != 0;
    r.enfcather = campo(11).toLongLong() != 0;
    r.enfcatotro = campo(12).toLongLong() != 0;
    return r;
}

// Must equal the number of marks in each SELECT of sentenciaDe and of values appended per row in
// grabaUnaVez.
constexpr int kValoresPorFila = 9;

// UPDATE ... JOIN the new scores of `filas` rows, each its RUN and eight scores.
QString sentenciaDe(int filas)
{
    QStringList valores;
    valores.reserve(filas);
    // Only the first SELECT names its columns, because a UNION takes its names from there. Two
    // rows give 18 marks plus one for the year, 19 in all.
    valores << QStringLiteral("SELECT ? AS run, ? AS pp, ? AS pj, ? AS ps, ? AS pv, ? AS pe, ? AS pt, ? AS ph, ? AS pi");
    for (int i = 1; i < filas; ++i)
        valores << QStringLiteral("SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?");
    return QStringLiteral("UPDATE becas_fichas f JOIN (%1) v ON f.ci_alumno = v.run AND f.agno = ? SET "
                          "f.ptj_promedio = v.pp, f.ptj_jefehogar = v.pj, f.ptj_situacionlab = v.ps, "
                          "f.ptj_anteco = v.ps, f.ptj_antvivienda = v.pv, f.ptj_enfcat = v.pe, f.puntaje = v.pt, "
                          "f.ptj_esthermano = v.ph, f.ptj_ingresofam = v.pi")
        .arg(valores.join(QStringLiteral(" UNION ALL ")));
}

}  // namespace

std::vector<FichaGuardada> LeeFichasParaRecalcular(int agno, platform::Connection& cn)
{
    // The LEFT JOIN keeps applications that have no row in `postulantes`, and CONCAT_WS skips NULL
    // parts, so a missing surname does not blank the whole name.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT f.ci_alumno, CONCAT_WS(' ', p.nom_alu, p.ape_pat_alu, p.ape_mat_alu), %1 "
                       "FROM becas_fichas f LEFT JOIN postulantes p ON p.ci_alu = f.ci_alumno WHERE f.agno = ? "
                       "ORDER BY f.ci_alumno")
            .arg(kRespuestas),
        {agno});
    std::vector<FichaGuardada> fichas;
    fichas.reserve(size_t(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        fichas.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), respuestasDe(rs, i, 2)});
    return fichas;
}

namespace {

GrabacionRecalculo grabaUnaVez(int agno, const std::vector<PuntajesRecalculados>& filas, platform::Connection& cn,
                               int filasPorSentencia)
{
    // Built anew on each attempt, so counts and RUN lists from one that was rolled back are not
    // added to the next.
    GrabacionRecalculo g;
    platform::Transaction tx(cn);
    // The year's rows locked, in the key's order, and what each holds now.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT f.ci_alumno, %1 FROM becas_fichas f WHERE f.agno = ? ORDER BY f.ci_alumno FOR UPDATE")
            .arg(kRespuestas),
        {agno});
    // Keyed by the RUN exactly as stored. The lookup below compares text exactly, so the caller
    // must pass back the RUN as it was read, without reformatting it.
    QHash<QString, RespuestasFichaGuardada> ahora;
    ahora.reserve(rs.recordCount());
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        ahora.insert(rs.at(i, 0).toString(), respuestasDe(rs, i, 1));

    // Pointers into `filas`, which outlives this call; the rows are not copied.
    std::vector<const PuntajesRecalculados*> vigentes;
    vigentes.reserve(filas.size());
    for (const PuntajesRecalculados& f : filas) {
        const auto it = ahora.constFind(f.run);
        if (it == ahora.constEnd())
            g.yaNoEstan << f.run;
        else if (!(*it == f.leidas))
            g.cambiaron << f.run;
        else
            vigentes.push_back(&f);
    }

    // A size of zero or less becomes one row per statement.
    const int porSentencia = std::max(1, filasPorSentencia);
    std::optional<platform::PreparedStatement> llena;  // the statement of a full run of rows, prepared once
    platform::porTandas(vigentes, porSentencia, [&](std::span<const PuntajesRecalculados* const> parte) {
        platform::Params valores;
        valores.reserve(qsizetype(parte.size()) * kValoresPorFila + 1);
        for (const PuntajesRecalculados* p : parte) {
            const PuntajesRecalculados& f = *p;
            valores << f.run << f.ptjPromedio << f.ptjJefehogar << f.ptjSituacionlab << f.ptjAntvivienda << f.ptjEnfcat
                    << f.puntaje << f.ptjEsthermano << f.ptjIngresofam;
        }
        // The year goes last because its mark stands after the joined SELECTs in the statement
        // text.
        valores << agno;
        const int n = int(parte.size());
        // The statement text depends on the row count, so only full batches can share the prepared
        // one. With 250 valid rows at 100 each, two batches use it and the remaining 50 get a
        // statement of their own.
        if (n == porSentencia) {
            if (!llena)
                llena.emplace(cn.prepare(sentenciaDe(n)));
            llena->execute(valores);
        } else {
            cn.execute(sentenciaDe(n), valores);
        }
        g.grabadas += n;
    });
    tx.commit();
    return g;
}

}  // namespace

GrabacionRecalculo GrabaPuntajesRecalculados(int agno, const std::vector<PuntajesRecalculados>& filas,
                                             platform::Connection& cn, int filasPorSentencia)
{
    // A pass that lost to another session (a deadlock) runs again whole, from its locking read.
    return platform::retryTransaction(cn, [&] { return grabaUnaVez(agno, filas, cn, filasPorSentencia); });
}

}  // namespace kalmeo::data
