/*
 * Turns teaching codes into abbreviations by exact text match and joins them to grade and letter.
 */
#include "common/cursos.h"

namespace kalmeo::common {

QString AbreviaturaEnsenanza(const QString& codEns, bool conPlayGroup)
{
    if (conPlayGroup && codEns == QLatin1String("111"))
        return QStringLiteral("PG");
    if (codEns == QLatin1String("996"))
        return QStringLiteral("PK");
    if (codEns == QLatin1String("010"))
        return QStringLiteral("K");
    if (codEns == QLatin1String("110"))
        return QStringLiteral("EB");
    if (codEns == QLatin1String("310"))
        return QStringLiteral("EM");
    return {};
}

QString TextoCurso(const QString& numGra, const QString& letCur, const QString& codEns)
{
    // The play group flag stays at its default here, so code "111" gives no abbreviation and the
    // text ends in the blank.
    return numGra + QStringLiteral("º ") + letCur + QLatin1Char(' ') + AbreviaturaEnsenanza(codEns);
}

}  // namespace kalmeo::common
