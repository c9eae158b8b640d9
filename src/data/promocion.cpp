#include "data/promocion.h"

#include "platform/marcas_sql.h"
#include "platform/por_tandas.h"

namespace kalmeo::data {

using platform::Params;

namespace {

// Students a statement names at most.
constexpr qsizetype kRutsPorSentencia = 1000;

// The SET part of a final-situation update: the columns given, with their values.
QString columnasFinales(const FinalMatricula& fila, Params& valores)
{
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
    cn.execute(QStringLiteral("DELETE FROM criterios"));
    cn.execute(QStringLiteral("DELETE FROM excepciones_crit"));
    cn.execute(QStringLiteral("DELETE FROM decretos_crit"));
    std::vector<Params> filas, excepciones, decretos;
    for (const CriterioPromocion& c : criterios) {
        filas.push_back({c.codCrit, c.numNotasDef, c.notaRamoDef, c.promFin, c.promAuto, c.asisCrit, c.nivelesCrit,
                         c.excCrit});
        int linea = 0;
        for (const QString& e : c.excepciones)
            excepciones.push_back({c.codCrit, QString::number(++linea).rightJustified(2, QLatin1Char('0')), e});
        for (const QString& d : c.decretos)
            decretos.push_back({c.codCrit, d});
    }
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
    if (ids.empty())
        return 0;
    Params valores;
    for (qint64 id : ids)
        valores << id;
    return cn.execute(QStringLiteral("DELETE FROM promedios WHERE pg = 0 AND id IN (") +
                          platform::marcasSql(valores.size()) + QLatin1Char(')'),
                      valores);
}

qint64 MarcaRepruebaNota(const QStringList& ruts, int anno, platform::Connection& cn)
{
    if (ruts.isEmpty())
        return 0;
    Params valores{anno};
    for (const QString& r : ruts)
        valores << r;
    return cn.execute(QStringLiteral("UPDATE matriculas SET reprueva_nota = 'SI' WHERE anno_mat = ? AND ci_alu IN (") +
                          platform::marcasSql(ruts.size()) + QLatin1Char(')'),
                      valores);
}

void GuardaFinalMatricula(const FinalMatricula& fila, int anno, platform::Connection& cn)
{
    Params valores;
    const QString columnas = columnasFinales(fila, valores);
    if (columnas.isEmpty())
        return;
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
    return cn.execute(QStringLiteral("UPDATE acta_sit_pro SET SIT_FIN = ? WHERE AGNO = ? AND run_alu = ?"),
                      {sitFin, QString::number(anno), runAlu});
}

qint64 ActualizaSitFinActas(const QStringList& ruts, int anno, const QString& sitFin, platform::Connection& cn)
{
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

// What a saved situation rests on, as stored now, of the student `ci` and year `agno` (two SQL
// expressions of the outer query): the fingerprint of the year's summative averages whose general
// average is not 0 (teaching type, grade, sector, subject, final grade and general average, in one
// order), and the year's attendance sums. The triggers of promocion_grabada mark exactly what
// changes these.
QString huellaNotas(const QString& ci, const QString& agno)
{
    return QStringLiteral(
               "COALESCE((SELECT SHA1(GROUP_CONCAT(CONCAT_WS('|', p.cod_ens, p.num_gra, p.cod_sec, p.cod_asi, "
               "COALESCE(p.nf, '-'), COALESCE(p.pg, '-')) ORDER BY p.cod_ens, p.num_gra, p.cod_sec, p.cod_asi, p.nf, "
               "p.pg SEPARATOR ';')) FROM promedios p WHERE p.ci_alu = %1 AND p.agno = %2 "
               "AND COALESCE(p.tipo_eva, 0) = 0 AND NOT (p.pg <=> 0)), '')")
        .arg(ci, agno);
}

QString sumaAsistencia(const char* columna, const QString& ci, const QString& agno)
{
    return QStringLiteral("COALESCE((SELECT SUM(s.%1) FROM asistencia s WHERE s.ci_alu = %2 AND s.agno = %3), 0)")
        .arg(QLatin1String(columna), ci, agno);
}

}  // namespace

void RegistraBasesPromocion(const QStringList& ruts, int anno, platform::Connection& cn)
{
    const QString ci = QStringLiteral("m.ci_alu");
    const QString agno = QStringLiteral("m.anno_mat");
    platform::porTandas(ruts, kRutsPorSentencia, [&](std::span<const QString> parte) {
        Params p{anno};
        for (const QString& r : parte)
            p << r;
        cn.execute(QStringLiteral("INSERT INTO promocion_grabada (ci_alu, agno, cod_sit, huella_notas, asi_r, asi_t, "
                                  "grabada_en, contradicha, contradicha_en, motivo) "
                                  "SELECT m.ci_alu, m.anno_mat, MAX(m.cod_sit), %1, %2, %3, NOW(), 'NO', NULL, '' "
                                  "FROM matriculas m WHERE m.anno_mat = ? AND m.activo_alu = 'SI' AND m.ci_alu IN (%4) "
                                  "GROUP BY m.ci_alu, m.anno_mat "
                                  "ON DUPLICATE KEY UPDATE cod_sit = VALUES(cod_sit), huella_notas = VALUES(huella_notas), "
                                  "asi_r = VALUES(asi_r), asi_t = VALUES(asi_t), grabada_en = VALUES(grabada_en), "
                                  "contradicha = 'NO', contradicha_en = NULL, motivo = ''")
                       .arg(huellaNotas(ci, agno), sumaAsistencia("ASI_R", ci, agno), sumaAsistencia("ASI_T", ci, agno),
                            platform::marcasSql(parte.size())),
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
    std::vector<SituacionPorRevisar> filas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        filas.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toString()});
    return filas;
}

}  // namespace

std::vector<SituacionPorRevisar> SituacionesPorRevisar(int anno, const QStringList& ruts, platform::Connection& cn,
                                                       bool bloquea)
{
    if (ruts.isEmpty())
        return porRevisar(anno, {}, {}, bloquea, cn);
    std::vector<SituacionPorRevisar> filas;
    platform::porTandas(ruts, kRutsPorSentencia, [&](std::span<const QString> parte) {
        Params p;
        for (const QString& r : parte)
            p << r;
        for (SituacionPorRevisar& s :
             porRevisar(anno, QStringLiteral(" AND b.ci_alu IN (%1)").arg(platform::marcasSql(parte.size())), p, bloquea, cn))
            filas.push_back(std::move(s));
    });
    return filas;
}

std::vector<SituacionPorRevisar> SituacionesPorRevisarDeActas(int anno, platform::Connection& cn)
{
    return porRevisar(anno,
                      QStringLiteral(" AND EXISTS (SELECT 1 FROM acta_sit_pro s WHERE s.run_alu = b.ci_alu "
                                     "AND s.AGNO = ? AND s.SIT_FIN NOT IN ('Y', 'x'))"),
                      {QString::number(anno)}, false, cn);
}

std::vector<BaseDesfasada> BasesDesfasadasSinMarca(platform::Connection& cn)
{
    const QString ci = QStringLiteral("b.ci_alu");
    const QString agno = QStringLiteral("b.agno");
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT ci_alu, agno, cod_sit, notas, asistencia FROM (SELECT b.ci_alu, b.agno, b.cod_sit, "
                       "b.huella_notas <> %1 AS notas, (b.asi_r <> %2 OR b.asi_t <> %3) AS asistencia "
                       "FROM promocion_grabada b WHERE b.contradicha = 'NO') x WHERE notas OR asistencia "
                       "ORDER BY agno, ci_alu")
            .arg(huellaNotas(ci, agno), sumaAsistencia("ASI_R", ci, agno), sumaAsistencia("ASI_T", ci, agno)));
    std::vector<BaseDesfasada> filas;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        filas.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toInt(), rs.at(i, 2).toString(), rs.at(i, 3).toInt() != 0,
                         rs.at(i, 4).toInt() != 0});
    return filas;
}

}  // namespace kalmeo::data
