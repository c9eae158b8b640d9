#include "platform/report/report_error.h"

namespace kalmeo::platform::report {

bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (QChar c : name)
        // Accented letters too: work tables have columns such as `Jardín`. None of them can end
        // the backtick quoting.
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    return true;
}

QString quoteIdentifier(const QString& name)
{
    if (!isPlainIdentifier(name))
        throw ReportError(QStringLiteral("Nombre de tabla o campo no válido: %1").arg(name));
    return QLatin1Char('`') + name + QLatin1Char('`');
}

QString columnSql(const FieldRef& field)
{
    return quoteIdentifier(field.table) + QLatin1Char('.') + quoteIdentifier(field.field);
}

}  // namespace kalmeo::platform::report
