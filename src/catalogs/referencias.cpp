#include "catalogs/referencias.h"

#include "common/lookups.h"

namespace kalmeo::catalogs {

namespace {

QStringList Columna(platform::Connection& cn, const QString& sql, const platform::Params& valores = {})
{
    platform::RecordSet rs = cn.query(sql, valores);
    QStringList textos;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        textos << common::textoCampo(rs.field(0));
    return textos;
}

QString Primero(platform::Connection& cn, const QString& sql, const platform::Params& valores)
{
    const QStringList textos = Columna(cn, sql, valores);
    return textos.isEmpty() ? QString() : textos.front();
}

std::vector<Referencia> ConId(platform::Connection& cn, const QString& sql)
{
    platform::RecordSet rs = cn.query(sql);
    std::vector<Referencia> filas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        filas.push_back({rs.field(0).toInt(), common::textoCampo(rs.field(1))});
    return filas;
}

std::vector<Colegio> Colegios(platform::Connection& cn, const QString& sql, const platform::Params& valores = {})
{
    platform::RecordSet rs = cn.query(sql, valores);
    std::vector<Colegio> colegios;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        colegios.push_back({common::textoCampo(rs.field(0)), common::textoCampo(rs.field(1))});
    return colegios;
}

}  // namespace

QStringList Paises(platform::Connection& cn)
{
    return Columna(cn, QStringLiteral("SELECT pais FROM paises ORDER BY pais"));
}

QStringList CiudadesDePais(platform::Connection& cn, const QString& codigoPais)
{
    return Columna(cn, QStringLiteral("SELECT ciudad FROM ciudades WHERE paises_codigo = ? ORDER BY ciudad"),
                   {codigoPais});
}

QString CodigoPais(platform::Connection& cn, const QString& pais)
{
    return Primero(cn, QStringLiteral("SELECT codigo FROM paises WHERE pais = ? ORDER BY codigo LIMIT 1"), {pais});
}

QString IdCiudad(platform::Connection& cn, const QString& ciudad, const QString& codigoPais)
{
    return Primero(cn,
                   QStringLiteral("SELECT idciudades FROM ciudades WHERE ciudad = ? AND paises_codigo = ? "
                                  "ORDER BY idciudades LIMIT 1"),
                   {ciudad, codigoPais});
}

QString NombrePais(platform::Connection& cn, const QString& codigo)
{
    return Primero(cn, QStringLiteral("SELECT pais FROM paises WHERE codigo = ?"), {codigo});
}

QString NombreCiudad(platform::Connection& cn, const QString& idCiudad)
{
    bool numero = false;
    const qint64 id = idCiudad.trimmed().toLongLong(&numero);
    if (!numero)
        return {};
    return Primero(cn, QStringLiteral("SELECT ciudad FROM ciudades WHERE idciudades = ?"), {id});
}

std::vector<Referencia> NivelesEducacionales(platform::Connection& cn)
{
    return ConId(cn, QStringLiteral("SELECT id, Nivel FROM nivel_educa"));
}

std::vector<Referencia> Parentescos(platform::Connection& cn)
{
    return ConId(cn, QStringLiteral("SELECT id, parentezco FROM parentezco"));
}

QStringList MesesEnMayusculas(platform::Connection& cn)
{
    QStringList meses = Columna(cn, QStringLiteral("SELECT mes FROM meses ORDER BY num_mes"));
    for (QString& m : meses)
        m = m.toUpper();
    return meses;
}

QString NombreMesTabla(platform::Connection& cn, int numMes)
{
    return Primero(cn, QStringLiteral("SELECT mes FROM meses WHERE num_mes = ?"), {numMes});
}

QStringList AbreviaturasMeses(platform::Connection& cn, int desde, int hasta)
{
    QStringList meses =
        Columna(cn, QStringLiteral("SELECT mes FROM meses WHERE num_mes BETWEEN ? AND ? ORDER BY num_mes"), {desde, hasta});
    for (QString& m : meses)
        m = m.left(3).toUpper();
    return meses;
}

QString CodigoColegioPropio(platform::Connection& cn)
{
    // A campus row (exactly six characters) first, so an annex listed before it changes nothing.
    return Primero(cn,
                   QStringLiteral("SELECT LEFT(h.colegio, 6) FROM hist_cod_colegio h "
                                  "JOIN establecimientos e ON h.cod_rbd = e.rdb WHERE e.rdb <> '' "
                                  "ORDER BY CHAR_LENGTH(h.colegio) <> 6, h.colegio LIMIT 1"),
                   {});
}

QStringList ColegioYAnexos(platform::Connection& cn, const QString& codigoColegio)
{
    return Columna(cn,
                   QStringLiteral("SELECT colegio FROM hist_cod_colegio WHERE LEFT(colegio, 6) = ? ORDER BY colegio"),
                   {codigoColegio.left(6)});
}

std::vector<Colegio> ColegiosDeLaRed(platform::Connection& cn)
{
    return Colegios(cn, QStringLiteral("SELECT colegio, nombre FROM hist_cod_colegio WHERE CHAR_LENGTH(colegio) = 6 "
                                       "ORDER BY colegio"));
}

std::vector<Colegio> AnexosDe(platform::Connection& cn, const QString& codigoColegio)
{
    return Colegios(cn,
                    QStringLiteral("SELECT colegio, nombre FROM hist_cod_colegio WHERE LEFT(colegio, 6) = ? "
                                   "AND CHAR_LENGTH(colegio) > 6 ORDER BY colegio"),
                    {codigoColegio});
}

QString NombreColegio(platform::Connection& cn, const QString& codigo)
{
    return Primero(cn, QStringLiteral("SELECT nombre FROM hist_cod_colegio WHERE colegio = ?"), {codigo});
}

QString NombreColegioInstalacion(platform::Connection& cn)
{
    return Primero(cn,
                   QStringLiteral("SELECT h.nombre FROM hist_cod_colegio h JOIN cfg c ON c.valor = h.colegio "
                                  "WHERE c.param = 'CODVQ' LIMIT 1"),
                   {});
}

ConveniosColegio ConveniosDe(platform::Connection& cn, const QString& codigoColegio)
{
    platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT cod_conv_bci, cod_pac FROM hist_cod_colegio WHERE colegio = ?"), {codigoColegio});
    if (rs.isEmpty())
        return {};
    return {common::textoCampo(rs.field(0)), common::textoCampo(rs.field(1))};
}

QString ColegioDeConvenioBci(platform::Connection& cn, const QString& convenioBci)
{
    return Primero(cn,
                   QStringLiteral("SELECT colegio FROM hist_cod_colegio WHERE cod_conv_bci = ? ORDER BY colegio LIMIT 1"),
                   {convenioBci});
}

}  // namespace kalmeo::catalogs
