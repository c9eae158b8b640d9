#include "platform/report/formula_fields.h"

namespace kalmeo::platform::report {

std::optional<FormulaValue> parseFormulaField(const QString& slot)
{
    if (slot.trimmed().isEmpty())
        return std::nullopt;
    const int eq = slot.indexOf(QLatin1Char('='));
    FormulaValue v;
    v.name = slot.left(eq).trimmed().toLower();
    if (eq < 0 || !isPlainIdentifier(v.name))
        throw ReportError(QStringLiteral("Campo de fórmula no válido: %1").arg(slot));
    const QString value = slot.mid(eq + 1).trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('\'') || value.front() == QLatin1Char('"')) &&
        value.back() == value.front()) {
        // Everything between the first and the last quote. Windows that double inner quotes and
        // windows that don't both end up showing the value as typed.
        const QString quote(value.front());
        v.text = value.mid(1, value.size() - 2).replace(quote + quote, quote);
    } else if (value.startsWith(QLatin1Char('{')) && value.endsWith(QLatin1Char('}'))) {
        const QString inside = value.mid(1, value.size() - 2).trimmed();
        const int dot = inside.indexOf(QLatin1Char('.'));
        v.field = FieldRef{inside.left(dot).trimmed(), inside.mid(dot + 1).trimmed()};
        if (dot < 0 || !isPlainIdentifier(v.field.table) || !isPlainIdentifier(v.field.field))
            throw ReportError(QStringLiteral("Campo de fórmula no válido: %1").arg(slot));
        v.isField = true;
    } else {
        v.text = value;  // a bare number or word: shown as written
    }
    return v;
}

}  // namespace kalmeo::platform::report
