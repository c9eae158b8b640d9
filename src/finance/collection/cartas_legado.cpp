#include "finance/collection/cartas_legado.h"

#include "common/fechas.h"
#include "platform/marcas_sql.h"
#include "platform/por_tandas.h"

#include <QSet>

namespace kalmeo::finance {

namespace {

// RUTs per read of the instalments: a campus fits in one or two.
constexpr qsizetype kCartasLegadoRutsPorLectura = 1000;

const char* const kCartasLegadoColumnasTexto = "SELECT codigo, descripcion, titulo, cuerpo, pie, cuotas_mora FROM comunicados ";

}  // namespace

data::Comunicado ComunicadoDeFila(const platform::RecordSet& rs, qsizetype i)
{
    data::Comunicado c;
    c.codigo = rs.at(i, 0).toString();
    c.descripcion = rs.at(i, 1).toString();
    c.titulo = rs.at(i, 2).toString();
    c.cuerpo = rs.at(i, 3).toString();
    c.pie = rs.at(i, 4).toString();
    c.cuotasMora = rs.at(i, 5).toInt();
    return c;
}

QHash<QString, DeudaLegado> LeeDeudasLegado(const QStringList& ruts, int mes, bool incluyeMes, platform::Connection& cn)
{
    QHash<QString, DeudaLegado> deudas;
    // The last month that counts: M itself with the month included, else the one before it.
    const int hasta = incluyeMes ? mes : mes - 1;
    platform::porTandas(ruts, kCartasLegadoRutsPorLectura, [&](std::span<const QString> parte) {
        platform::Params params;
        for (const QString& r : parte)
            params << r;
        params << hasta;
        // Each instalment that counts with the sum of its payments, summed per guardian.
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT x.rut_apo, SUM(x.monto), SUM(COALESCE(p.pagado, 0)), "
                           "SUM(COALESCE(p.pagado, 0) < x.monto) FROM anualidad_x_apo x "
                           "LEFT JOIN (SELECT rut_apo, id_cuota, SUM(monto) AS pagado FROM pagos "
                           "GROUP BY rut_apo, id_cuota) p ON p.rut_apo = x.rut_apo AND p.id_cuota = x.id_cuota "
                           "WHERE x.rut_apo IN (") +
                platform::marcasSql(parte.size()) +
                QStringLiteral(") AND MONTH(x.fecha_venc) <= ? GROUP BY x.rut_apo"),
            params);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            DeudaLegado d;
            d.aPagar = rs.at(i, 1).toLongLong();
            d.pagado = rs.at(i, 2).toLongLong();
            d.impagas = rs.at(i, 3).toInt();
            deudas.insert(rs.at(i, 0).toString(), d);
        }
    });
    return deudas;
}

int CuotasenMora(const QString& rut, int mes, bool incluyeMes, platform::Connection& cn)
{
    return LeeDeudasLegado({rut}, mes, incluyeMes, cn).value(rut).impagas;
}

QStringList MesesReferenciaLegado()
{
    QStringList meses;
    for (int m = 2; m <= 12; ++m)
        meses << common::NombreMes(m);
    return meses;
}

QString EtiquetaMesReferencia(int indice, bool incluyeMes)
{
    const QStringList meses = MesesReferenciaLegado();
    if (indice < 0 || indice >= meses.size())
        return {};
    if (incluyeMes || indice == 0)
        return meses[indice];
    return meses[indice - 1];
}

QString TextoCursoLegado(const QString& codDes, const QString& numGra, const QString& letCur)
{
    const QString tipo = codDes.trimmed().toUpper();
    const QString letra = letCur.trimmed().toUpper();
    if (tipo == QLatin1String("K") || tipo == QLatin1String("PK"))
        return tipo + QStringLiteral("º") + letra;
    return (numGra.trimmed() + QStringLiteral("º") + letra + QLatin1Char(' ') + tipo).toUpper();
}

QStringList TiposEnsenanzaLegado(platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT des_ens FROM codigos_ensenanza WHERE des_ens IS NOT NULL ORDER BY ord_ens"));
    QStringList tipos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        tipos << rs.at(i, 0).toString();
    return tipos;
}

QString CodigoTipoEnsenanza(const QString& desEns, platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT cod_ens FROM codigos_ensenanza WHERE des_ens = ? LIMIT 1"), {desEns});
    return rs.isEmpty() ? QString() : rs.at(0, 0).toString();
}

std::vector<CursoLegado> CursosTipoEnsenanza(const QString& codEns, platform::Connection& cn)
{
    // The courses of every year are kept in one table: each course once.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT num_gra, let_cur FROM cursos WHERE cod_ens = ? ORDER BY num_gra, let_cur"),
        {codEns});
    std::vector<CursoLegado> cursos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        cursos.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return cursos;
}

std::vector<FilaCartaLegado> ApoderadosCartasLegado(const SeleccionCartasLegado& sel, platform::Connection& cn)
{
    if (sel.cursos.empty())
        return {};
    platform::Params params{sel.anno, QStringLiteral("SI"), QStringLiteral("1111-11-11"), QStringLiteral("0"),
                            sel.codEns};
    QStringList cursos;
    for (const CursoLegado& c : sel.cursos) {
        cursos << QStringLiteral("(ax.num_gra = ? AND ax.let_cur = ?)");
        params << c.numGra << c.letCur;
    }
    // The family head of each guardian as the eldest check ranks the guardian's active students of
    // the year, with that student's course rows among the chosen ones, in the listing's order: a
    // guardian's first row carries its first course.
    const platform::RecordSet rs = cn.query(
        QStringLiteral(
            "WITH jefes AS ("
            " SELECT aa.rut_apo, aa.ci_alu, ROW_NUMBER() OVER (PARTITION BY aa.rut_apo "
            "  ORDER BY c.ord_ens DESC, m.num_gra DESC, p.fec_nacalu DESC, aa.ci_alu) AS orden"
            " FROM apo_x_alu aa JOIN postulantes p ON p.ci_alu = aa.ci_alu"
            " JOIN matriculas m ON m.ci_alu = aa.ci_alu AND m.anno_mat = aa.agno"
            " JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens"
            " WHERE aa.agno = ? AND UPPER(m.activo_alu) = ?) "
            "SELECT j.rut_apo, c.cod_des, ax.num_gra, ax.let_cur, a.ape1_apo, a.ape2_apo, a.noms_apo"
            " FROM jefes j JOIN matriculas m ON m.ci_alu = j.ci_alu"
            " JOIN alu_x_cur ax ON ax.ci_alu = j.ci_alu AND ax.fec_mat = m.fec_mat"
            " JOIN codigos_ensenanza c ON c.cod_ens = ax.cod_ens"
            " JOIN apoderados a ON a.rut_apo = j.rut_apo"
            " WHERE j.orden = 1 AND (m.activo_alu = ax.activo_alu OR ax.fec_cam <> ?)"
            " AND m.ind_beca = ? AND ax.cod_ens = ? AND (") +
            cursos.join(QStringLiteral(" OR ")) +
            QStringLiteral(") ORDER BY ax.cod_ens, ax.num_gra, ax.let_cur, a.ape1_apo, a.ape2_apo, a.noms_apo"),
        params);
    std::vector<FilaCartaLegado> filas;
    filas.reserve(static_cast<size_t>(rs.recordCount()));
    QStringList ruts;
    QSet<QString> vistos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        FilaCartaLegado f;
        f.rut = rs.at(i, 0).toString();
        if (vistos.contains(f.rut))
            continue;
        vistos.insert(f.rut);
        f.curso = TextoCursoLegado(rs.at(i, 1).toString(), rs.at(i, 2).toString(), rs.at(i, 3).toString());
        f.nombre = rs.at(i, 4).toString() + QLatin1Char(' ') + rs.at(i, 5).toString() + QLatin1Char(' ') +
                   rs.at(i, 6).toString();
        ruts << f.rut;
        filas.push_back(std::move(f));
    }
    const QHash<QString, DeudaLegado> deudas = LeeDeudasLegado(ruts, sel.mes, sel.incluyeMes, cn);
    for (FilaCartaLegado& f : filas)
        f.deuda = deudas.value(f.rut);
    return filas;
}

std::vector<data::Comunicado> TextosCartasLegado(platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QLatin1String(kCartasLegadoColumnasTexto) + QStringLiteral("ORDER BY id"));
    std::vector<data::Comunicado> textos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        textos.push_back(ComunicadoDeFila(rs, i));
    return textos;
}

std::optional<data::Comunicado> LeeComunicado(const QString& codigo, platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QLatin1String(kCartasLegadoColumnasTexto) + QStringLiteral("WHERE codigo = ?"), {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    return ComunicadoDeFila(rs, 0);
}

std::optional<data::Comunicado> CartaAutomatica(const std::vector<data::Comunicado>& textos, int n)
{
    for (const data::Comunicado& t : textos)
        if (t.cuotasMora == n)
            return t;
    return std::nullopt;
}

}  // namespace kalmeo::finance
