/*
 * Stores the outcome of the promotion and later tells whether it still holds. One part replaces
 * the criteria and writes situations to `matriculas` and `acta_sit_pro`, building each IN list and
 * its bound values side by side. The other part keeps, for each saved situation, a fingerprint of
 * the averages and two attendance sums: RegistraBasesPromocion stores them, the
 * SituacionesPorRevisar functions list those marked as contradicted, and BasesDesfasadasSinMarca
 * recomputes the unmarked ones and compares. HuellaNotasPromocion must give the same text on
 * saving and on checking, or sound situations would show as changed.
 */
#include "data/promocion.h"

#include "platform/marcas_sql.h"
#include "platform/por_tandas.h"
#include "platform/values.h"

#include <QCryptographicHash>

#include <map>

namespace kalmeo::data {

using platform::Params;

namespace {

// Students a statement names at most.
constexpr qsizetype kRutsPorSentencia = 1000;
// Saved situations a statement writes at most.
constexpr qsizetype kBasesPorSentencia = 1000;

// The SET part of a final-situation update: the columns given, with their values.
QString columnasFinales(const FinalMatricula& fila, Params& valores)
{
    // Text and values grow together, so the n-th "?" matches the n-th value appended. With codSit
    // and codCrit given, the result is "cod_sit = ?, cod_crit = ?" and two values. An optional
    // that holds empty text counts as given and is written; with none given the result is empty,
    // and callers must then send no statement.
    QStringList columnas;
    const auto agrega = [&](const char* columna, const std::optional<QString>& valor) {
        if (!valor)
            return;
        columnas << QString::fromLatin1(columna) + QStringLiteral(" = ?");
        valores << *valor;
    };
    agrega("cod_sit", fila.codSit);
    agrega("cod_obs_fin", fila.codObsFin);
    agrega("cod_crit", fila.codCrit);
    return columnas.join(QStringLiteral(", "));
}

}  // namespace

void ReemplazaCriterios(const std::vector<CriterioPromocion>& criterios, platform::Connection& cn)
{
    // DELETE stays inside the caller's transaction, where TRUNCATE would commit it implicitly and
    // the old criteria could not be brought back. An empty `criterios` leaves the three tables
    // empty.
    cn.execute(QStringLiteral("DELETE FROM criterios"));
    cn.execute(QStringLiteral("DELETE FROM excepciones_crit"));
    cn.execute(QStringLiteral("DELETE FROM decretos_crit"));
    std::vector<Params> filas, excepciones, decretos;
    for (const CriterioPromocion& c : criterios) {
        filas.push_back({c.codCrit, c.numNotasDef, c.notaRamoDef, c.promFin, c.promAuto, c.asisCrit, c.nivelesCrit,
                         c.excCrit});
        // Numbering restarts for each criterion: its first line is "01" and its tenth "10". The
        // zero in front keeps the codes in line order when they are sorted as text.
        int linea = 0;
        for (const QString& e : c.excepciones)
            excepciones.push_back({c.codCrit, QString::number(++linea).rightJustified(2, QLatin1Char('0')), e});
        for (const QString& d : c.decretos)
            decretos.push_back({c.codCrit, d});
    }
    // The rows were gathered in one pass and each table gets its own insert; a list with no rows
    // is skipped, as it would leave nothing to put after VALUES.
    if (!filas.empty())
        cn.insertRows(QStringLiteral("INSERT INTO criterios (COD_CRIT, NUM_NOTAS_DEF, NOTA_RAMO_DEF, PROM_FIN, PROM_AUTO, "
                                     "ASIS_CRIT, NIVELES_CRIT, EXC_CRIT)"),
                      filas);
    if (!excepciones.empty())
        cn.insertRows(QStringLiteral("INSERT INTO excepciones_crit (COD_CRIT, COD_EXC, NOM_EXC)"), excepciones);
    if (!decretos.empty())
        cn.insertRows(QStringLiteral("INSERT INTO decretos_crit (COD_CRIT, COD_DEC)"), decretos);
}

qint64 BorraPromediosCeroPorId(const std::vector<qint64>& ids, platform::Connection& cn)
{
    // An empty list would produce "IN ()", which the server rejects as a syntax error.
    if (ids.empty())
        return 0;
    Params valores;
    for (qint64 id : ids)
        valores << id;
    // `pg = 0` is tested again at the moment of deleting, so an id whose average has since become
    // 5.5 stays. A NULL pg is not equal to 0 and stays too. Only ids are bound, which is why
    // valores.size() gives the number of placeholders.
    return cn.execute(QStringLiteral("DELETE FROM promedios WHERE pg = 0 AND id IN (") +
                          platform::marcasSql(valores.size()) + QLatin1Char(')'),
                      valores);
}

qint64 MarcaRepruebaNota(const QStringList& ruts, int anno, platform::Connection& cn)
{
    if (ruts.isEmpty())
        return 0;
    // The year goes first because its "?" comes before the list. The placeholders are therefore
    // counted from `ruts`, as `valores` holds one more.
    Params valores{anno};
    for (const QString& r : ruts)
        valores << r;
    return cn.execute(QStringLiteral("UPDATE matriculas SET reprueva_nota = 'SI' WHERE anno_mat = ? AND ci_alu IN (") +
                          platform::marcasSql(ruts.size()) + QLatin1Char(')'),
                      valores);
}

bool MatriculaRetiradaEnAnno(const QString& ciAlu, int agno, platform::Connection& cn)
{
    // The locking read sees the latest committed rows instead of the transaction's snapshot, and
    // its locks last until the transaction ends. Outside a transaction the answer could be out of
    // date as soon as it returns.
    return cn.scalar(QStringLiteral("SELECT COUNT(*) FROM matriculas WHERE ci_alu = ? AND anno_mat = ? "
                                    "AND activo_alu = 'NO' LOCK IN SHARE MODE"),
                     {ciAlu, agno})
               .toInt() > 0;
}

void GuardaFinalMatricula(const FinalMatricula& fila, int anno, platform::Connection& cn)
{
    Params valores;
    const QString columnas = columnasFinales(fila, valores);
    // With nothing to set, the statement would read "SET  WHERE" and fail, so the call ends
    // without touching the row.
    if (columnas.isEmpty())
        return;
    // The SET values come first and the two of the WHERE follow, in the order of their
    // placeholders. A withdrawn enrolment is not matched, since activo_alu must be 'SI'.
    cn.execute(QStringLiteral("UPDATE matriculas SET ") + columnas +
                   QStringLiteral(" WHERE ci_alu = ? AND activo_alu = 'SI' AND anno_mat = ?"),
               valores + Params{fila.ciAlu, anno});
}

void GuardaFinalMatriculas(const FinalMatricula& fila, const QStringList& ruts, int anno, platform::Connection& cn)
{
    Params valores;
    const QString columnas = columnasFinales(fila, valores);
    if (columnas.isEmpty())
        return;
    // The SET text is built once and serves every batch; its values are copied for each one,
    // followed by the year and that batch's students. For 2500 students that makes three
    // statements.
    platform::porTandas(ruts, kRutsPorSentencia, [&](std::span<const QString> parte) {
        Params p = valores;
        p << anno;
        for (const QString& r : parte)
            p << r;
        cn.execute(QStringLiteral("UPDATE matriculas SET ") + columnas +
                       QStringLiteral(" WHERE activo_alu = 'SI' AND anno_mat = ? AND ci_alu IN (") +
                       platform::marcasSql(parte.size()) + QLatin1Char(')'),
                   p);
    });
}

qint64 ActualizaSitFinActa(const QString& runAlu, int anno, const QString& sitFin, platform::Connection& cn)
{
    // The year is bound as text, as in the other statements on `acta_sit_pro` here, whereas those
    // on `matriculas` bind it as a number.
    return cn.execute(QStringLiteral("UPDATE acta_sit_pro SET SIT_FIN = ? WHERE AGNO = ? AND run_alu = ?"),
                      {sitFin, QString::number(anno), runAlu});
}

qint64 ActualizaSitFinActas(const QStringList& ruts, int anno, const QString& sitFin, platform::Connection& cn)
{
    // The lambda returns the count of its statement, from which porTandas makes the function's
    // result.
    return platform::porTandas(ruts, kRutsPorSentencia, [&](std::span<const QString> parte) {
        Params p{sitFin, QString::number(anno)};
        for (const QString& r : parte)
            p << r;
        return cn.execute(QStringLiteral("UPDATE acta_sit_pro SET SIT_FIN = ? WHERE AGNO = ? AND run_alu IN (") +
                              platform::marcasSql(parte.size()) + QLatin1Char(')'),
                          p);
    });
}

namespace {

// An average's grade as the fingerprint writes it: the server's text without zeros after the
// tenths ("6.5"), "-" for NULL.
QString notaHuella(const QString& texto, bool nulo)
{
    // NULL and 0 must stay apart in the fingerprint: a grade that goes from NULL to 0 changes "-"
    // into "0".
    if (nulo)
        return QStringLiteral("-");
    const QString t = platform::withoutTrailingZeros(texto);
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// A NULL average is not zero and stays in the fingerprint. Text that is not a number, empty text
// included, converts to 0 and so counts as zero.
bool esCero(const PromedioBase& p) { return !p.pgNulo && p.pg.trimmed().toDouble() == 0; }

}  // namespace

QString HuellaNotasPromocion(std::vector<PromedioBase> promedios)
{
    // An average becomes a part such as "E|5|S|12|6.5|-", here with nf 6.5 and pg NULL. Sorting
    // the parts makes the order of the rows irrelevant. Any change to the separators, the fields
    // or the grade format alters the digest, and every stored `huella_notas` would then differ
    // from a recomputed one.
    QStringList partes;
    for (const PromedioBase& p : promedios)
        if (!esCero(p))
            partes << QStringList{p.codEns.trimmed(), QString::number(p.numGra), p.codSec.trimmed(), QString::number(p.codAsi),
                                  notaHuella(p.nf, p.nfNulo), notaHuella(p.pg, p.pgNulo)}
                          .join(QLatin1Char('|'));
    partes.sort();
    return QString::fromLatin1(
        QCryptographicHash::hash(partes.join(QLatin1Char(';')).toUtf8(), QCryptographicHash::Sha1).toHex());
}

void RegistraBasesPromocion(const std::vector<BasePromocion>& bases, int anno, platform::Connection& cn)
{
    platform::porTandas(bases, kBasesPorSentencia, [&](std::span<const BasePromocion> parte) {
        // Six values are bound for each student, matching the six "?" of a row; the time and the
        // cleared mark are literals in the statement. A row already stored is overwritten with the
        // new basis, and its contradiction, date and reason are reset along with it.
        Params p;
        for (const BasePromocion& b : parte)
            p << b.ciAlu << anno << b.codSit << b.huella << b.asiR << b.asiT;
        cn.execute(QStringLiteral("INSERT INTO promocion_grabada (ci_alu, agno, cod_sit, huella_notas, asi_r, asi_t, "
                                  "grabada_en, contradicha, contradicha_en, motivo) VALUES %1 "
                                  "ON DUPLICATE KEY UPDATE cod_sit = VALUES(cod_sit), huella_notas = VALUES(huella_notas), "
                                  "asi_r = VALUES(asi_r), asi_t = VALUES(asi_t), grabada_en = VALUES(grabada_en), "
                                  "contradicha = 'NO', contradicha_en = NULL, motivo = ''")
                       .arg(QStringList(parte.size(), QStringLiteral("(?, ?, ?, ?, ?, ?, NOW(), 'NO', NULL, '')"))
                                .join(QStringLiteral(", "))),
                   p);
    });
}

namespace {

// The marked situations of the year that `condicion` (on `b`, with its values) keeps, by name.
std::vector<SituacionPorRevisar> porRevisar(int anno, const QString& condicion, const Params& valores, bool bloquea,
                                            platform::Connection& cn)
{
    // The name in a subquery of its own: a shared lock takes the marks' rows, not the students'.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT b.ci_alu, (SELECT CONCAT_WS(' ', a.ape_pat_alu, a.ape_mat_alu, a.nom_alu) FROM postulantes a "
                       "WHERE a.ci_alu = b.ci_alu LIMIT 1) AS nombre, b.cod_sit, b.motivo "
                       "FROM promocion_grabada b WHERE b.agno = ? AND b.contradicha = 'SI' AND b.cod_sit <> ''%1 "
                       "ORDER BY nombre, b.ci_alu%2")
            .arg(condicion, bloquea ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
        Params{anno} + valores);
    // Columns are read by position, so the order of the SELECT list must stay that of the fields
    // of SituacionPorRevisar.
    std::vector<SituacionPorRevisar> filas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        filas.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toString()});
    return filas;
}

}  // namespace

std::vector<SituacionPorRevisar> SituacionesPorRevisar(int anno, const QStringList& ruts, platform::Connection& cn,
                                                       bool bloquea)
{
    // An empty list means the whole year here, unlike in MarcaRepruebaNota, where it means nobody.
    // A caller whose own filter left no students should not make this call.
    if (ruts.isEmpty())
        return porRevisar(anno, {}, {}, bloquea, cn);
    std::vector<SituacionPorRevisar> filas;
    platform::porTandas(ruts, kRutsPorSentencia, [&](std::span<const QString> parte) {
        Params p;
        for (const QString& r : parte)
            p << r;
        // The rows belong to the temporary vector this loop keeps alive, so they can be moved out.
        for (SituacionPorRevisar& s :
             porRevisar(anno, QStringLiteral(" AND b.ci_alu IN (%1)").arg(platform::marcasSql(parte.size())), p, bloquea, cn))
            filas.push_back(std::move(s));
    });
    return filas;
}

std::vector<SituacionPorRevisar> SituacionesPorRevisarDeActas(int anno, platform::Connection& cn)
{
    // EXISTS lists a student once however many record rows he has. The year is bound twice, as a
    // number for `b.agno` and as text for `s.AGNO`. A record with a NULL SIT_FIN does not count,
    // because NOT IN then yields NULL.
    return porRevisar(anno,
                      QStringLiteral(" AND EXISTS (SELECT 1 FROM acta_sit_pro s WHERE s.run_alu = b.ci_alu "
                                     "AND s.AGNO = ? AND s.SIT_FIN NOT IN ('Y', 'x'))"),
                      {QString::number(anno)}, false, cn);
}

std::vector<BaseDesfasada> BasesDesfasadasSinMarca(platform::Connection& cn)
{
    // Holds both sides of the comparison: huella, asiR and asiT as saved, and promedios, r and t
    // as the tables have them now.
    struct Actual {
        BaseDesfasada base;
        QString huella;
        qint64 asiR = 0, asiT = 0;
        std::vector<PromedioBase> promedios;
        qint64 r = 0, t = 0;
    };
    // Keyed by student and year, which also gives the order of the result.
    std::map<std::pair<QString, int>, Actual> bases;
    for (platform::RecordSet rs = cn.query(QStringLiteral("SELECT ci_alu, agno, cod_sit, huella_notas, asi_r, asi_t "
                                                          "FROM promocion_grabada WHERE contradicha = 'NO'"));
         !rs.eof(); rs.moveNext()) {
        Actual& a = bases[{rs.field(0).toString(), rs.field(1).toInt()}];
        a.base = {rs.field(0).toString(), rs.field(1).toInt(), rs.field(2).toString(), false, false};
        a.huella = rs.field(3).toString();
        a.asiR = rs.field(4).toLongLong();
        a.asiT = rs.field(5).toLongLong();
    }
    // Each row joined by the base's own RUN, as the server compares them.
    for (platform::RecordSet rs = cn.query(QStringLiteral(
             "SELECT b.ci_alu, b.agno, p.cod_ens, p.num_gra, p.cod_sec, p.cod_asi, p.nf, p.pg FROM promocion_grabada b "
             "JOIN promedios p ON p.ci_alu = b.ci_alu AND p.agno = b.agno WHERE b.contradicha = 'NO' AND p.tipo_eva = 0"));
         !rs.eof(); rs.moveNext()) {
        // A lookup and not operator[], so a situation saved after the first query, and so absent
        // from the map, is passed over instead of being compared with an empty basis.
        const auto i = bases.find({rs.field(0).toString(), rs.field(1).toInt()});
        if (i != bases.end())
            i->second.promedios.push_back({rs.field(2).toString(), rs.field(3).toInt(), rs.field(4).toString(),
                                           rs.field(5).toInt(), rs.field(6).toString(), rs.field(7).toString(),
                                           rs.field(6).isNull(), rs.field(7).isNull()});
    }
    for (platform::RecordSet rs = cn.query(QStringLiteral(
             "SELECT b.ci_alu, b.agno, SUM(s.ASI_R), SUM(s.ASI_T) FROM promocion_grabada b JOIN asistencia s "
             "ON s.ci_alu = b.ci_alu AND s.agno = b.agno WHERE b.contradicha = 'NO' GROUP BY b.ci_alu, b.agno"));
         !rs.eof(); rs.moveNext()) {
        const auto i = bases.find({rs.field(0).toString(), rs.field(1).toInt()});
        if (i != bases.end()) {
            // A student without attendance rows has no group in this query and keeps r and t at 0,
            // which then match only a basis saved as 0 and 0.
            i->second.r = rs.field(2).toLongLong();
            i->second.t = rs.field(3).toLongLong();
        }
    }
    std::vector<BaseDesfasada> filas;
    for (auto& [clave, a] : bases) {
        // Each side is judged on its own. Saved sums of 180 and 170 against 181 and 170 now set
        // `asistencia` alone; a student whose averages were all deleted is still hashed, from an
        // empty list, and so is compared as well.
        a.base.notas = HuellaNotasPromocion(std::move(a.promedios)) != a.huella;
        a.base.asistencia = a.r != a.asiR || a.t != a.asiT;
        if (a.base.notas || a.base.asistencia)
            filas.push_back(a.base);
    }
    return filas;
}

}  // namespace kalmeo::data
