#include "common/cursos.h"

namespace kalmeo::common {

QString AbreviaturaEnsenanza(const QString& codEns)
{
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

QString TextoCurso(const QString& numGra, const QString& letra, const QString& codEns)
{
    return numGra + QStringLiteral("º ") + letra + QLatin1Char(' ') + AbreviaturaEnsenanza(codEns);
}

}  // namespace kalmeo::common
