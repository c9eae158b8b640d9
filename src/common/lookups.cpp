#include "common/lookups.h"

#include "common/conexion.h"
#include "common/rut.h"
#include "common/sql_partes.h"
#include "platform/values.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::common {

using platform::Connection;

namespace {

QString conCondicion(const QString& sql, const QString& condicion)
{
    requireFragment(condicion, "condition");
    return condicion.trimmed().isEmpty() ? sql : sql + QStringLiteral(" where ") + condicion;
}

// Inside a transaction a plain read sees the snapshot of the transaction's first read, so a code
// another workstation took since then would be drawn again on every retry; a locking read sees the
// latest committed rows, and locks what it reads until the transaction ends.
QString bloqueandoEnTransaccion(const QString& sql, const Connection& cn)
{
    return cn.transactionDepth() > 0 ? sql + QStringLiteral(" FOR UPDATE") : sql;
}

struct Columna {
    bool entera;
    qint64 ancho;
    bool operator==(const Columna&) const = default;
};

Columna deLaColumna(const platform::RecordSet& rs, int columna)
{
    return {rs.columnKind(columna) == platform::ColumnKind::Integer, rs.columnSize(columna)};
}

// A column's type does not change under a running program (migrations run before any window), so
// each draw reads it only the first time. Whatever a draw then reads describes the column again,
// at no cost: a table made anew with another type (another database, the same names) is told by
// it, and the draw starts over with the type read afresh.
std::mutex columnasMutex;
std::map<std::pair<QString, QString>, Columna> columnasVistas;

std::optional<Columna> columnaVista(const QString& tabla, const QString& columna)
{
    const std::lock_guard<std::mutex> lock(columnasMutex);
    const auto it = columnasVistas.find({tabla.toLower(), columna.toLower()});
    return it == columnasVistas.end() ? std::nullopt : std::optional<Columna>(it->second);
}

// What the column holds, from the description of an empty result.
Columna describe(const QString& tabla, const QString& columna, Connection& cn)
{
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(columna, tabla));
    const Columna col = deLaColumna(rs, 0);
    const std::lock_guard<std::mutex> lock(columnasMutex);
    columnasVistas[{tabla.toLower(), columna.toLower()}] = col;
    return col;
}

QString yCondicion(const QString& condicion)
{
    return condicion.trimmed().isEmpty() ? QString() : QStringLiteral(" AND (") + condicion + QLatin1Char(')');
}

qint64 siguienteDe(qint64 maximo)
{
    if (maximo == std::numeric_limits<qint64>::max())
        throw platform::DbError(QStringLiteral("22003"), 0,
                                QStringLiteral("El código siguiente a %1 no cabe en un entero de 64 bits").arg(maximo));
    return maximo + 1;
}

// The forms a number takes as a code kept in text: as written and with leading zeros, as wide as
// the column (a wider one, looked up, would lock the neighbouring key instead of its own gap).
Params formasDe(qint64 n, qint64 ancho)
{
    Params formas;
    QString texto = QString::number(n);
    for (; texto.size() <= std::min<qint64>(ancho, 64); texto.prepend(QLatin1Char('0')))
        formas << texto;
    return formas;
}


// The highest code kept as text, read through the column's index from its top: the greatest code
// made of digits in the index's order is the highest number when it is as wide as the column, since
// a higher number would need more digits than the column holds or sort above it. Nothing (the
// column is to be read whole) when that code is narrower than the column, or when some code is
// written after blanks, which sort below every digit. `todos` holds the digits pattern, then the
// condition's values. `otraColumna` is set when the column read is not `col` any more.
std::optional<qint64> mayorDeAncho(const QString& tabla, const QString& columna, const QString& filtro,
                                   const Params& todos, const Columna& col, bool& otraColumna, Connection& cn)
{
    const qint64 ancho = col.ancho;
    if (ancho <= 0 || ancho > 64)
        return std::nullopt;
    const QString tope = QString(ancho, QLatin1Char('9'));
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT CAST(TRIM(%2) AS DECIMAL(65,0)), CHAR_LENGTH(TRIM(%2)), %2 FROM %1 "
                                "WHERE %2 BETWEEN '0' AND '%4' AND TRIM(%2) REGEXP ?%3 ORDER BY %2 DESC LIMIT 1")
                     .arg(tabla, columna, filtro, tope),
                 todos);
    otraColumna = !(deLaColumna(rs, 2) == col);
    if (otraColumna)
        return std::nullopt;
    if (!rs.isEmpty() && rs.field(1).toLongLong() < ancho)
        return std::nullopt;
    if (!cn.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 < '0' AND TRIM(%2) REGEXP ?%3 LIMIT 1")
                      .arg(tabla, columna, filtro),
                  todos)
             .isEmpty())
        return std::nullopt;
    return rs.isEmpty() ? 0 : rs.field(0).toLongLong();
}

// The lowest free code from `desde` on, in a column of whole numbers. No query finds a gap without
// reading every code below it, so the codes are counted through the index a window at a time (each
// wider than the last: a count costs far less a row than a search); the window that comes up short
// is searched up to its first gap, an anti-join that stops there. Nothing when the column read
// holds no whole numbers (a table made anew), when `comprobar`.
std::optional<qint64> libreDesde(const QString& tabla, const QString& columna, qint64 desde, Connection& cn,
                                 bool comprobar = false)
{
    const QString sql = QStringLiteral(
        "SELECT w.n, w.m, CASE WHEN w.n > 0 AND w.n < w.m - ? + 1 THEN "
        "CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE %2 = ?) THEN "
        "(SELECT a.%2 + 1 FROM %1 a LEFT JOIN %1 b ON b.%2 = a.%2 + 1 "
        "WHERE a.%2 >= ? AND a.%2 < w.m AND b.%2 IS NULL ORDER BY a.%2 LIMIT 1) ELSE ? END END "
        "FROM (SELECT COUNT(DISTINCT %2) AS n, MAX(%2) AS m FROM %1 WHERE %2 BETWEEN ? AND ?) w")
                            .arg(tabla, columna);
    for (qint64 ancho = 1024;; ancho = std::min<qint64>(ancho, std::numeric_limits<qint64>::max() / 8) * 8) {
        const qint64 hasta = desde > std::numeric_limits<qint64>::max() - ancho ? std::numeric_limits<qint64>::max()
                                                                                 : desde + ancho - 1;
        const platform::RecordSet rs = cn.query(sql, {desde, desde, desde, desde, desde, hasta});
        if (comprobar && rs.columnKind(1) != platform::ColumnKind::Integer)
            return std::nullopt;
        const qint64 codigos = rs.field(0).toLongLong();
        if (codigos == 0)
            return desde;
        if (!rs.field(2).isNull())
            return rs.field(2).toLongLong();
        if (codigos < hasta - desde + 1)
            return siguienteDe(rs.field(1).toLongLong());  // full up to its highest code
        if (hasta == std::numeric_limits<qint64>::max())
            return siguienteDe(hasta);
        desde = hasta + 1;
    }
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
    const QString texto = campo.toString();
    switch (campo.kind()) {
    case platform::ValueKind::Decimal: {
        // The server's "4.50" as the workstation writes it, "4,5"; exact, digit by digit.
        if (texto.contains(QLatin1Char('e'), Qt::CaseInsensitive))
            return platform::numberToText(campo.toDouble());
        QString numero = texto;
        const qsizetype punto = numero.indexOf(QLatin1Char('.'));
        if (punto >= 0) {
            while (numero.endsWith(QLatin1Char('0')))
                numero.chop(1);
            if (numero.endsWith(QLatin1Char('.')))
                numero.chop(1);
            else
                numero[punto] = platform::decimalSeparator();
        }
        return numero == QLatin1String("-0") ? QStringLiteral("0") : numero;
    }
    case platform::ValueKind::Date:
        // The zero date has no day to write; it stays as the server's marker.
        return platform::isZeroDate(texto) ? texto : platform::dateToText(campo.toDate());
    case platform::ValueKind::DateTime: {
        if (platform::isZeroDate(texto))
            return texto;
        const std::optional<QDateTime> fecha = platform::parseDateTime(texto.left(19));
        return fecha ? platform::dateTimeToText(*fecha) : texto;
    }
    default:
        return texto;
    }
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

int AjusteEnteroCfg(const char* param, int porDefecto, int minimo, int maximo, Connection& cn)
{
    bool ok = false;
    const int v = TraeValorCampo(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"),
                                 {QString::fromLatin1(param)}, cn)
                      .trimmed()
                      .toInt(&ok);
    return ok && v >= minimo && v <= maximo ? v : porDefecto;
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
    const QString filtro = yCondicion(condicion);
    std::optional<Columna> vista = columnaVista(tabla, columna);
    Params todos{QStringLiteral("^[0-9]+$")};
    todos += valores;
    std::optional<qint64> maximo;
    for (;;) {
        const Columna col = vista ? *vista : describe(tabla, columna, cn);
        if (col.entera) {
            // Inside a transaction the read locks the highest row and the gap above it: a second
            // drawer of the same codes waits for this one and then reads the code it took.
            const platform::RecordSet rs = cn.query(
                bloqueandoEnTransaccion(QStringLiteral("SELECT %2 FROM %1 WHERE %2 >= 0%3 ORDER BY %2 DESC LIMIT 1")
                                            .arg(tabla, columna, filtro),
                                        cn),
                valores);
            if (!vista || rs.columnKind(0) == platform::ColumnKind::Integer)
                return CerosIzquierda(QString::number(siguienteDe(rs.isEmpty() ? 0 : rs.field(0).toLongLong())),
                                      largo);
        } else {
            bool otraColumna = false;
            maximo = mayorDeAncho(tabla, columna, filtro, todos, col, otraColumna, cn);
            // A width that reads nothing through the index tells nothing of the column either.
            if (!vista || (!otraColumna && col.ancho > 0 && col.ancho <= 64))
                break;
        }
        vista.reset();
    }
    if (!maximo) {
        // Exact to 65 digits, so a code beyond 64 bits is told, not wrapped.
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT MAX(CAST(TRIM(%2) AS DECIMAL(65,0))) FROM %1 WHERE TRIM(%2) REGEXP ?%3")
                .arg(tabla, columna, filtro),
            todos);
        maximo = rs.isEmpty() ? 0 : rs.field(0).toLongLong();
    }
    qint64 siguiente = siguienteDe(*maximo);
    QString codigo = CerosIzquierda(QString::number(siguiente), largo);
    if (cn.transactionDepth() > 0) {
        // The read above locked nothing and saw the transaction's snapshot: the code is checked
        // against the latest rows, locking its key alone, and passed over while taken.
        for (;;) {
            Params clave{codigo};
            clave += valores;
            if (cn.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3 LIMIT 1 FOR UPDATE").arg(tabla, columna, filtro),
                         clave)
                    .isEmpty())
                break;
            codigo = CerosIzquierda(QString::number(siguiente = siguienteDe(siguiente)), largo);
        }
    }
    return codigo;
}

qint64 CodigoLibre(const QString& tabla, const QString& columna, Connection& cn)
{
    requireIdentifier(tabla, "table");
    requireIdentifier(columna, "column");
    const bool enTransaccion = cn.transactionDepth() > 0;
    // Only a column of whole numbers is told by what the draw reads: one of text is described again.
    const std::optional<Columna> vista = columnaVista(tabla, columna);
    const bool visto = vista && vista->entera;
    Columna col = visto ? *vista : describe(tabla, columna, cn);
    std::optional<qint64> primero;
    if (visto && !(primero = libreDesde(tabla, columna, 1, cn, true)))
        col = describe(tabla, columna, cn);
    if (col.entera) {
        for (qint64 desde = 1;;) {
            const qint64 libre = primero ? *std::exchange(primero, std::nullopt) : *libreDesde(tabla, columna, desde, cn);
            // Inside a transaction that search saw the snapshot: the code is checked in the latest
            // rows, locking its key alone until the transaction ends.
            if (!enTransaccion ||
                cn.query(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? FOR UPDATE").arg(tabla, columna), {libre})
                    .isEmpty())
                return libre;
            desde = libre + 1;
        }
    }

    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT TRIM(%2) FROM %1 WHERE TRIM(%2) REGEXP ?").arg(tabla, columna),
                 {QStringLiteral("^[0-9]+$")});
    std::vector<qint64> codigos;
    codigos.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        bool ok = false;
        const qint64 n = rs.at(i, 0).toString().toLongLong(&ok);
        if (ok && n > 0)
            codigos.push_back(n);
    }
    std::sort(codigos.begin(), codigos.end());
    qint64 libre = 1;
    for (;;) {
        for (auto it = std::lower_bound(codigos.begin(), codigos.end(), libre); it != codigos.end() && *it <= libre; ++it) {
            if (*it == libre)
                ++libre;
        }
        if (!enTransaccion)
            return libre;
        // One point read per form: a list of them in one IN may be read as a walk of the whole
        // index, locking every key on the way.
        const Params formas = formasDe(libre, col.ancho);
        QStringList lecturas;
        for (qsizetype i = 0; i < formas.size(); ++i)
            lecturas << QStringLiteral("(SELECT 1 FROM %1 WHERE %2 = ? FOR UPDATE)").arg(tabla, columna);
        if (formas.isEmpty() || cn.query(lecturas.join(QStringLiteral(" UNION ALL ")), formas).isEmpty())
            return libre;
        ++libre;
    }
}

void codigoNoInsertado(const platform::DbError& error)
{
    if (error.isDuplicateKey())
        throw error.toldAs(QStringLiteral("Otro usuario tomó al mismo tiempo el código que se iba a usar y no fue "
                                          "posible tomar otro. Inténtelo de nuevo."));
    throw error;
}

QString MinMaxPromedio(const QString& tabla, const QString& columna, const QString& condicion,
                       const Params& valores, Connection& cn)
{
    requireIdentifier(tabla, "table");
    requireIdentifier(columna, "column");
    requireFragment(condicion, "condition");
    const bool conFiltro = !condicion.trimmed().isEmpty();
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

namespace {

// The children of a guardian in a year who count for the eldest in a course: enrolled and active
// that year, placed in a course in some year (an EXISTS, since a join would repeat a child once per
// placement). Ranked by teaching type, then grade (highest first), then the earliest birth; the
// RUN last, so that twins always rank the same way.
const char* const kHijosEnCurso =
    "FROM postulantes p "
    "JOIN apo_x_alu aa ON aa.ci_alu = p.ci_alu "
    "JOIN matriculas m ON m.ci_alu = p.ci_alu AND m.anno_mat = aa.agno "
    "JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens "
    "WHERE m.anno_mat = ? AND UPPER(m.activo_alu) = 'SI' "
    "AND EXISTS (SELECT 1 FROM alu_x_cur axc WHERE axc.ci_alu = p.ci_alu AND axc.let_cur IS NOT NULL) ";
const char* const kOrdenHijosEnCurso = "c.ord_ens DESC, m.num_gra DESC, p.fec_nacalu, p.ci_alu";
// The student's guardian of the year: the first link, in the order of its key.
const char* const kApoderadoDelAnno =
    "SELECT x.rut_apo FROM apo_x_alu x WHERE x.ci_alu = %1 AND x.agno = ? ORDER BY x.rut_apo LIMIT 1";

QString comoJson(const QStringList& valores)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(valores)).toJson(QJsonDocument::Compact));
}

QString sinDatosDeAlumno(const QString& ciAlu)
{
    return QStringLiteral("No encontro datos para el rut del alumno ") + ciAlu;
}

}  // namespace

bool EsHermanoMayorEnCurso(const QString& ciAlu, const QString& anno, QString* aviso)
{
    Connection& cn = mainConnection();
    platform::RecordSet tutor = cn.query(QString::fromLatin1(kApoderadoDelAnno).arg(QLatin1String("?")), {ciAlu, anno});
    const QString apoderado = tutor.isEmpty() ? QString() : tutor.field(0).toString();
    platform::RecordSet rs;
    if (!apoderado.isEmpty())
        rs = cn.query(QStringLiteral("SELECT p.ci_alu ") + QLatin1String(kHijosEnCurso) +
                          QStringLiteral("AND aa.rut_apo = ? ORDER BY ") + QLatin1String(kOrdenHijosEnCurso) +
                          QStringLiteral(" LIMIT 1"),
                      {anno, apoderado});
    if (rs.isEmpty()) {
        if (aviso)
            *aviso = sinDatosDeAlumno(ciAlu);
        return false;
    }
    return mismoRun(rs.field(0).toString(), ciAlu);
}

std::vector<bool> HermanosMayoresEnCurso(const QStringList& ciAlus, const QString& anno, Connection& cn,
                                         QStringList* avisos)
{
    std::vector<bool> mayores(static_cast<size_t>(ciAlus.size()), false);
    if (ciAlus.isEmpty())
        return mayores;
    // The students come as one JSON parameter; each finds its guardian as the single test does, and
    // each guardian's children are ranked once, whatever the number of students asking.
    const QString sql =
        QStringLiteral("WITH pedidos AS (SELECT j.n, j.ci_alu, (") +
        QString::fromLatin1(kApoderadoDelAnno).arg(QLatin1String("j.ci_alu")) +
        QStringLiteral(") AS rut_apo FROM JSON_TABLE(?, '$[*]' COLUMNS (n FOR ORDINALITY, "
                       "ci_alu VARCHAR(15) PATH '$')) j), "
                       "ranking AS (SELECT aa.rut_apo, p.ci_alu, ROW_NUMBER() OVER (PARTITION BY aa.rut_apo ORDER BY ") +
        QLatin1String(kOrdenHijosEnCurso) + QStringLiteral(") AS puesto ") + QLatin1String(kHijosEnCurso) +
        QStringLiteral("AND aa.rut_apo IN (SELECT rut_apo FROM pedidos WHERE rut_apo <> '')) "
                       "SELECT q.n, q.rut_apo, r.ci_alu FROM pedidos q "
                       "LEFT JOIN ranking r ON r.rut_apo = q.rut_apo AND r.puesto = 1 AND q.rut_apo <> '' "
                       "ORDER BY q.n");
    for (platform::RecordSet rs = cn.query(sql, {anno, comoJson(ciAlus), anno}); !rs.eof(); rs.moveNext()) {
        const qsizetype i = rs.field(0).toLongLong() - 1;
        if (i < 0 || i >= ciAlus.size())
            continue;
        if (rs.field(2).isNull() || rs.field(1).toString().isEmpty()) {
            if (avisos)
                avisos->append(sinDatosDeAlumno(ciAlus[i]));
            continue;
        }
        mayores[static_cast<size_t>(i)] = mismoRun(rs.field(2).toString(), ciAlus[i]);
    }
    return mayores;
}

bool TieneProtestos(const QString& rut)
{
    return !mainConnection()
                .query(QStringLiteral("SELECT 1 FROM fnza_protestados_alumno WHERE rut = ? LIMIT 1"), {rut})
                .isEmpty();
}

}  // namespace kalmeo::common
