/*
 * Finds the table a write statement names and has the server refresh the statistics of a list of
 * tables.
 */
#include "common/estadisticas.h"

#include <QRegularExpression>

namespace kalmeo::common {

QString TablaQueEscribe(const QString& sentencia)
{
    static const QRegularExpression escritura(
        QStringLiteral("^\\s*(?:(?:INSERT|REPLACE)(?:\\s+(?:LOW_PRIORITY|DELAYED|HIGH_PRIORITY|IGNORE))*(?:\\s+INTO)?"
                       "|UPDATE(?:\\s+(?:LOW_PRIORITY|IGNORE))*|DELETE(?:\\s+(?:LOW_PRIORITY|QUICK|IGNORE))*\\s+FROM)"
                       "\\s+`?([A-Za-z0-9_$]+)`?"),
        QRegularExpression::CaseInsensitiveOption);
    // Comments before the statement (a script's own) do not hide it.
    static const QRegularExpression comentarios(QStringLiteral("^(?:\\s*(?:--[^\\n]*\\n|/\\*.*?\\*/))*"),
                                                QRegularExpression::DotMatchesEverythingOption);
    // The comment pattern also matches nothing at all, so a statement without leading comments is
    // kept whole. "INSERT IGNORE INTO `pagos`" gives "pagos"; a SELECT gives an empty text.
    const QString texto = sentencia.mid(comentarios.match(sentencia).capturedLength());
    const QRegularExpressionMatch m = escritura.match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

void RefrescaEstadisticas(platform::Connection& cn, const QStringList& tablas)
{
    QStringList nombres;
    // Empty names are skipped, so results of TablaQueEscribe can be passed unfiltered, and names
    // differing only in case are analysed once.
    for (const QString& t : tablas)
        if (!t.isEmpty() && !nombres.contains(t, Qt::CaseInsensitive))
            nombres << t;
    // ANALYZE TABLE needs at least one name.
    if (nombres.isEmpty())
        return;
    for (QString& t : nombres)
        t = QLatin1Char('`') + t + QLatin1Char('`');
    cn.execute(QStringLiteral("ANALYZE TABLE ") + nombres.join(QStringLiteral(", ")));
}

}  // namespace kalmeo::common
