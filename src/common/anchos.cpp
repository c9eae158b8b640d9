/*
 * Checks typed text against the column widths the server reports and words the refusal.
 * BuscaTextoLargo asks AnchoColumna for each value's width, tests it with CabeEnColumna and builds
 * the message for the first that fails. Widths sit in one process-wide memory guarded by a mutex,
 * filled table by table on first request; AnchoColumnaDeSuBase goes around it.
 */
#include "common/anchos.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace kalmeo::common {

namespace {

using Anchos = QHash<QString, AnchoTexto>;  // by column, in lower case

// The key is the table name without its database, so only tables that are alike in each database
// belong here.
struct Memoria {
    QMutex candado;
    QHash<QString, Anchos> tablas;  // by table, in lower case
};

Memoria& memoria()
{
    static Memoria m;
    return m;
}

Anchos leeAnchos(const QString& tabla, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT LOWER(COLUMN_NAME), LOWER(DATA_TYPE), CHARACTER_MAXIMUM_LENGTH, CHARACTER_OCTET_LENGTH, "
                       "NUMERIC_PRECISION FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                       "AND TABLE_NAME = ? AND (CHARACTER_MAXIMUM_LENGTH IS NOT NULL "
                       "OR DATA_TYPE IN ('tinyint', 'smallint', 'mediumint', 'int', 'bigint', 'decimal'))"),
        {tabla});
    Anchos a;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString tipo = rs.at(i, 1).toString();
        AnchoTexto ancho{rs.at(i, 2).toLongLong(), 0};
        // No character length means a numeric column: only its digits are filled in. TEXT and BLOB
        // types take the byte limit in both members, and a positive `bytes` is what marks them
        // later.
        if (rs.at(i, 2).isNull())
            ancho = {0, 0, rs.at(i, 4).toLongLong()};
        else if (tipo.endsWith(QLatin1String("text")) || tipo.endsWith(QLatin1String("blob")))
            ancho = {rs.at(i, 3).toLongLong(), rs.at(i, 3).toLongLong()};
        a.insert(rs.at(i, 0).toString(), ancho);
    }
    return a;
}

}  // namespace

// The lock is released during the query, so a slow server does not hold up threads asking for
// other tables. Two threads may then read the same table, and the second insert replaces the
// first. An unknown column gives an AnchoTexto of zeros.
AnchoTexto AnchoColumna(const QString& tabla, const QString& columna, platform::Connection& cn)
{
    const QString t = tabla.toLower();
    Memoria& m = memoria();
    {
        QMutexLocker l(&m.candado);
        const auto it = m.tablas.constFind(t);
        if (it != m.tablas.constEnd())
            return it->value(columna.toLower());
    }
    const Anchos a = leeAnchos(t, cn);
    QMutexLocker l(&m.candado);
    m.tablas.insert(t, a);
    return a.value(columna.toLower());
}

AnchoTexto AnchoColumnaDeSuBase(const QString& tabla, const QString& columna, platform::Connection& cn)
{
    return leeAnchos(tabla.toLower(), cn).value(columna.toLower());
}

qsizetype CaracteresDe(const QString& texto)
{
    qsizetype n = 0;
    // A surrogate pair advances `i` twice and `n` once: a letter followed by an emoji has size 3
    // and counts 2.
    for (qsizetype i = 0; i < texto.size(); ++i, ++n)
        if (texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i;
    return n;
}

// Zero `caracteres` covers unknown and numeric columns alike, so digits are not checked here.
// Bytes go first for TEXT: with a limit of 255, 128 "ñ" take 256 bytes and do not fit.
bool CabeEnColumna(const QString& texto, const AnchoTexto& ancho)
{
    if (ancho.caracteres <= 0)
        return true;
    if (ancho.bytes > 0)
        return texto.toUtf8().size() <= ancho.bytes;
    return CaracteresDe(texto) <= ancho.caracteres;
}

platform::MessageRequest MensajeTextoLargo(const QString& campo, const AnchoTexto& ancho, const QString& texto)
{
    const QString cuanto = ancho.bytes > 0
                               ? QStringLiteral("admite hasta %1 caracteres (menos si lleva tildes, eñes u otros signos)")
                                     .arg(ancho.bytes)
                               : QStringLiteral("admite hasta %1 caracteres y el texto ingresado tiene %2")
                                     .arg(ancho.caracteres)
                                     .arg(CaracteresDe(texto));
    platform::MessageRequest m;
    // Both texts go in one arg call, so a "%1" inside the field name is not taken for a
    // placeholder.
    m.text = QStringLiteral("El campo \"%1\" %2. Acórtelo antes de guardar: no se guardó nada.").arg(campo, cuanto);
    m.title = QStringLiteral("Texto demasiado largo");
    m.icon = platform::Icon::Warning;
    return m;
}

std::optional<TextoLargo> BuscaTextoLargo(const QString& tabla, const std::vector<TextoTipeado>& textos,
                                          platform::Connection& cn)
{
    for (const TextoTipeado& t : textos) {
        const AnchoTexto ancho = AnchoColumna(tabla, t.columna, cn);
        if (!CabeEnColumna(t.valor, ancho))
            return TextoLargo{MensajeTextoLargo(t.campo, ancho, t.valor), t.control};
    }
    return std::nullopt;
}

}  // namespace kalmeo::common
