#include "common/lookups.h"

#include "common/conexion.h"
#include "common/rut.h"
#include "common/sql_partes.h"
#include "platform/values.h"

#include <algorithm>
#include <vector>

namespace kalmeo::common {

using platform::Connection;

namespace {

QString conCondicion(const QString& sql, const QString& condicion)
{
    requireFragment(condicion, "condition");
    return condicion.trimmed().isEmpty() ? sql : sql + QStringLiteral(" where ") + condicion;
}

// A plain read inside a transaction sees the snapshot of its first read, so a code taken by
// another workstation since then would be drawn again on every retry. A locking read sees the
// latest committed rows and keeps other drawers waiting until this transaction ends.
QString lecturaActual(const QString& sql, const Connection& cn)
{
    return cn.transactionDepth() > 0 ? sql + QStringLiteral(" FOR UPDATE") : sql;
}

bool mismoRun(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString unDecimal(const platform::Field& f)
{
    return platform::formatNumber(f.toDouble(), QStringLiteral("0.0"));
}

}  // namespace

Connection& mainConnection()
{
    // A connection that lost its session is still the one to use: it connects again when used.
    if (!ConexionBD || !ConexionBD->isUsable())
        throw platform::DbError(QStringLiteral("08003"), 0, QStringLiteral("No hay conexión con la base de datos"));
    return *ConexionBD;
}

QString textoCampo(const platform::Field& campo)
{
    return campo.toString();
}

QString TraeDato(const QString& tabla, const QString& campo, const QString& condicion, const Params& valores,
                 Connection& cn)
{
    const QString sql = conCondicion(QStringLiteral("select ") + requireFragment(campo, "field") +
                                         QStringLiteral(" from ") + requireFragment(tabla, "table part"),
                                     condicion);
    platform::RecordSet rs = cn.query(sql, valores);
    return rs.isEmpty() ? QString() : textoCampo(rs.field(0));
}

QString TraeValorCampo(const QString& tabla, const QString& campo, const QString& condicion,
                       const Params& valores, Connection& cn)
{
    const QString sql = conCondicion(QStringLiteral("SELECT ") + requireFragment(campo, "field") +
                                         QStringLiteral(" FROM ") + requireFragment(tabla, "table part"),
                                     condicion) +
                        QStringLiteral(" LIMIT 1");
    platform::RecordSet rs = cn.query(sql, valores);
    return rs.isEmpty() ? QString() : textoCampo(rs.field(0));
}

int CuentaRegistros(const QString& tabla, const QString& condicion, const Params& valores, Connection& cn)
{
    const QString sql = conCondicion(
        QStringLiteral("SELECT distinct count(*) as num FROM ") + requireFragment(tabla, "table part"), condicion);
    platform::RecordSet rs = cn.query(sql, valores);
    return rs.isEmpty() ? 0 : rs.field(QStringLiteral("num")).toInt();
}

bool ExisteRegistro(const QString& tabla, const QString& condicion, const Params& valores, Connection& cn)
{
    const QString sql =
        conCondicion(QStringLiteral("SELECT 1 FROM ") + requireFragment(tabla, "table part"), condicion) +
        QStringLiteral(" LIMIT 1");
    return !cn.query(sql, valores).isEmpty();
}

bool TablaVacia(const QString& tabla, Connection& cn)
{
    return cn.query(QStringLiteral("SELECT 1 FROM ") + requireIdentifier(tabla, "table") + QStringLiteral(" LIMIT 1"))
        .isEmpty();
}

QString SiguienteCodigo(const QString& tabla, const QString& columna, const QString& condicion,
                        const Params& valores, int largo, Connection& cn)
{
    requireIdentifier(tabla, "table");
    requireIdentifier(columna, "column");
    requireFragment(condicion, "condition");
    QString sql = QStringLiteral("SELECT MAX(CAST(TRIM(%2) AS UNSIGNED)) FROM %1 WHERE TRIM(%2) REGEXP ?")
                      .arg(tabla, columna);
    if (!condicion.trimmed().isEmpty())
        sql += QStringLiteral(" AND (") + condicion + QLatin1Char(')');
    Params todos{QStringLiteral("^[0-9]+$")};
    todos += valores;
    platform::RecordSet rs = cn.query(lecturaActual(sql, cn), todos);
    const qint64 maximo = rs.isEmpty() ? 0 : rs.field(0).toLongLong();
    return CerosIzquierda(QString::number(maximo + 1), largo);
}

qint64 CodigoLibre(const QString& tabla, const QString& columna, Connection& cn)
{
    const QString sql = QStringLiteral("SELECT %2 FROM %1")
                            .arg(requireIdentifier(tabla, "table"), requireIdentifier(columna, "column"));
    platform::RecordSet rs = cn.query(lecturaActual(sql, cn));
    std::vector<qint64> codigos;
    codigos.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString texto = rs.at(i, 0).toString().trimmed();
        if (texto.isEmpty() || !std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        bool ok = false;
        const qint64 n = texto.toLongLong(&ok);
        if (ok && n > 0)
            codigos.push_back(n);
    }
    std::sort(codigos.begin(), codigos.end());
    qint64 libre = 1;
    for (qint64 n : codigos) {
        if (n > libre)
            break;
        if (n == libre)
            ++libre;
    }
    return libre;
}

QString MinMaxPromedio(const QString& tabla, const QString& columna, const QString& condicion,
                       const Params& valores, Connection& cn)
{
    requireIdentifier(tabla, "table");
    requireIdentifier(columna, "column");
    requireFragment(condicion, "condition");
    const bool conFiltro = !condicion.isEmpty();
    if (conFiltro && columna == QLatin1String("PS"))
        return QStringLiteral("0,0");

    QString sql = QStringLiteral("SELECT MIN(%2), MAX(%2), AVG(%2) FROM %1").arg(tabla, columna);
    if (conFiltro)
        sql += QStringLiteral(" WHERE %1 <> 0 AND (").arg(columna) + condicion + QLatin1Char(')');
    platform::RecordSet rs = cn.query(sql, conFiltro ? valores : Params{});
    const QString cero = QStringLiteral("0,0");
    if (rs.isEmpty())
        return cero + cero + cero;
    const platform::Field minimo = rs.field(0), maximo = rs.field(1), promedio = rs.field(2);
    QString textoPromedio = cero;
    if (!promedio.isNull()) {
        // Under a condition the average is cut, not rounded: a 5.47 shows as 5,4.
        const double valor = conFiltro ? platform::truncateDecimals(promedio.toDouble(), 1) : promedio.toDouble();
        textoPromedio = platform::formatNumber(valor, QStringLiteral("0.0"));
    }
    return (minimo.isNull() ? cero : unDecimal(minimo)) + (maximo.isNull() ? cero : unDecimal(maximo)) +
           textoPromedio;
}

bool EsHermanoMayor(const QString& ciAlu, const QString& anno)
{
    Connection& cn = mainConnection();
    const QString apoderado =
        TraeDato(QStringLiteral("apo_x_alu"), QStringLiteral("rut_apo"), QStringLiteral("agno = ? AND ci_alu = ?"),
                 {anno, ciAlu}, cn);
    if (apoderado.isEmpty())
        return false;
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT p.ci_alu FROM postulantes p, apo_x_alu aa, matriculas m, codigos_ensenanza c "
                       "WHERE aa.ci_alu = p.ci_alu AND p.ci_alu = m.ci_alu AND m.cod_ens = c.cod_ens "
                       "AND aa.rut_apo = ? AND m.anno_mat = aa.agno AND m.anno_mat = ? "
                       "AND UPPER(m.activo_alu) = 'SI' "
                       "ORDER BY c.ord_ens DESC, m.num_gra DESC, p.fec_nacalu DESC LIMIT 1"),
        {apoderado, anno});
    return !rs.isEmpty() && mismoRun(rs.field(0).toString(), ciAlu);
}

bool EsHermanoMayorEnCurso(const QString& ciAlu, const QString& anno, QString* aviso)
{
    Connection& cn = mainConnection();
    const QString apoderado = TraeDato(QStringLiteral("apo_x_alu"), QStringLiteral("rut_apo"),
                                       QStringLiteral("ci_alu = ? AND agno = ?"), {ciAlu, anno}, cn);
    platform::RecordSet rs;
    if (!apoderado.isEmpty()) {
        // Placement in any year with a letter: an EXISTS, since a join would repeat a child once per
        // placement (and the comma join the old statement mixed with LEFT JOIN is not valid SQL).
        rs = cn.query(
            QStringLiteral("SELECT p.ci_alu FROM postulantes p "
                           "JOIN apo_x_alu aa ON aa.ci_alu = p.ci_alu "
                           "JOIN matriculas m ON m.ci_alu = p.ci_alu AND m.anno_mat = aa.agno "
                           "JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens "
                           "WHERE aa.rut_apo = ? AND m.anno_mat = ? AND UPPER(m.activo_alu) = 'SI' "
                           "AND EXISTS (SELECT 1 FROM alu_x_cur axc WHERE axc.ci_alu = p.ci_alu "
                           "AND axc.let_cur IS NOT NULL) "
                           "ORDER BY c.ord_ens DESC, m.num_gra DESC, p.fec_nacalu LIMIT 1"),
            {apoderado, anno});
    }
    if (rs.isEmpty()) {
        if (aviso)
            *aviso = QStringLiteral("No encontro datos para el rut del alumno ") + ciAlu;
        return false;
    }
    return mismoRun(rs.field(0).toString(), ciAlu);
}

bool TieneProtestos(const QString& rut)
{
    return !mainConnection()
                .query(QStringLiteral("SELECT 1 FROM fnza_protestados_alumno WHERE rut = ? LIMIT 1"), {rut})
                .isEmpty();
}

}  // namespace kalmeo::common
