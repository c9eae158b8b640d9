#include "catalogs/mantencion.h"

#include "common/lookups.h"
#include "common/sql_partes.h"
#include "platform/values.h"

#include <cmath>
#include <optional>

namespace kalmeo::catalogs {

using platform::Connection;
using platform::Params;
using platform::RecordSet;

// --- Keys ---------------------------------------------------------------------------------------------

bool pasaFiltroVentana(QChar c, const QString& extras)
{
    static const QString acentos = QStringLiteral("ÁÉÍÓÚÑ");
    if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
        return true;
    if (acentos.contains(c))
        return true;
    if (c == QLatin1Char('\b') || c == QLatin1Char('\r') || c == QLatin1Char(' ') || c == QLatin1Char('%'))
        return true;
    return extras.contains(c);
}

bool esTeclaNumerica(QChar c)
{
    return c.isDigit() || c == QLatin1Char('\b') || c == QLatin1Char(' ');
}

bool esTeclaDescripcionSimple(QChar c, const QString& textoActual)
{
    if (c == QLatin1Char('%'))
        return textoActual.isEmpty();
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           c == QLatin1Char('\b') || c == QLatin1Char(' ');
}

bool soloDigitos(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<QChar> caracterNoAdmitido(const QString& texto, const QString& extras, const ReglaCaja& regla)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // Backspace and Enter pass the filter as keys, never as text.
        if (c == QLatin1Char('\b') || c == QLatin1Char('\r') || !pasaFiltroVentana(c, extras) || (regla && !regla(c, i)))
            return c;
    }
    return std::nullopt;
}

ReglaCaja reglaNumerica()
{
    return [](QChar c, qsizetype) { return esTeclaNumerica(c) && c != QLatin1Char('\b'); };
}

ReglaCaja reglaDescripcionSimple()
{
    return [](QChar c, qsizetype posicion) {
        return c == QLatin1Char('%') ? posicion == 0 : esTeclaDescripcionSimple(c, QStringLiteral("x"));
    };
}

std::optional<qint64> numeroInicial(const QString& texto)
{
    // val() reads the number; it only has to be told apart from text where none leads.
    QString sinBlancos = texto;
    sinBlancos.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    qsizetype i = 0;
    if (i < sinBlancos.size() && (sinBlancos.at(i) == QLatin1Char('-') || sinBlancos.at(i) == QLatin1Char('+')))
        ++i;
    if (i < sinBlancos.size() && sinBlancos.at(i) == QLatin1Char('.'))
        ++i;
    if (i >= sinBlancos.size() || !sinBlancos.at(i).isDigit())
        return std::nullopt;
    const double n = platform::val(texto);
    if (!std::isfinite(n) || std::fabs(n) > 9.0e15)
        return std::nullopt;
    return static_cast<qint64>(std::trunc(n));
}

std::optional<Fallo> ValidaNumero(const QString& texto, const QString& campo, const QString& control, bool vacioEsCero)
{
    if (vacioEsCero && texto.trimmed().isEmpty())
        return std::nullopt;
    if (numeroInicial(texto))
        return std::nullopt;
    return Fallo{QStringLiteral("%1 debe ser un número.").arg(campo), control};
}

qint64 numeroEntero(const QString& texto)
{
    const std::optional<double> n = platform::readNumber(texto);
    if (!n || !std::isfinite(*n))
        return 0;
    return static_cast<qint64>(std::trunc(*n));
}

// --- Table operations -----------------------------------------------------------------------------

bool tieneAsociados(const std::vector<TablaAsociada>& asociadas, const Params& valores, Connection& cn)
{
    for (const TablaAsociada& a : asociadas) {
        QStringList partes;
        Params usados;
        for (int i = 0; i < a.columnas.size(); ++i) {
            partes << a.columnas.at(i) + QStringLiteral(" = ?");
            usados << valores.value(i);
        }
        if (common::ExisteRegistro(a.tabla, partes.join(QStringLiteral(" AND ")), usados, cn))
            return true;
    }
    return false;
}

QStringList buscaDescripciones(const QString& tabla, const QString& columna, const QString& orden,
                               const QString& texto, Connection& cn)
{
    const RecordSet rs = cn.query(
        QStringLiteral("SELECT %2 FROM %1 WHERE %2 LIKE ? ORDER BY %3").arg(tabla, columna, orden),
        {common::prefijoLike(texto, common::ComodinUsuario::Porcentaje)});
    QStringList result;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        result << rs.at(i, 0).toString();
    return result;
}

std::optional<RecordSet> leeFila(const QString& tabla, const QString& columna, const QVariant& valor,
                                 const QString& orden, Connection& cn)
{
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabla, columna);
    if (!orden.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orden;
    RecordSet rs = cn.query(sql + QStringLiteral(" LIMIT 1"), {valor});
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    return rs;
}

qint64 insertaConCodigoLibre(const QString& tabla, const QString& columnaCodigo,
                             const std::function<void(qint64)>& inserta, Connection& cn)
{
    // The draw locks the rows it read (and the gaps between them) until the row is in, so another
    // workstation drawing meanwhile waits for the commit and then sees the code taken.
    return common::insertaConCodigo<qint64>(
        cn, [&] { return common::CodigoLibre(tabla, columnaCodigo, cn); }, [&](qint64 codigo) { inserta(codigo); });
}

}  // namespace kalmeo::catalogs
