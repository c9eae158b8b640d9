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

}  // namespace kalmeo::data
