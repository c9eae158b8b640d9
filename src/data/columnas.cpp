/*
 * Shared SQL helpers: cutting text to a column's width, running a statement with an optional
 * readable copy, and a condition for texts that count as zero.
 */
#include "data/columnas.h"

namespace kalmeo::data {

QString cortaAColumna(const QString& texto, int ancho)
{
    if (ancho <= 0)
        return {};
    qsizetype i = 0;
    int caracteres = 0;
    while (i < texto.size() && caracteres < ancho) {
        // Steps two units over a surrogate pair: width 2 on "a", a pair, "b" stops at unit 3.
        i += texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate() ? 2 : 1;
        ++caracteres;
    }
    return texto.left(i);
}

qint64 EjecutaRegistrando(const QString& sql, const platform::Params& valores, platform::Connection& cn, QString* texto)
{
    // The copy is filled before the statement runs, so a log has it even when execution throws.
    if (texto) {
        texto->clear();
        qsizetype i = 0;
        for (const QChar c : sql) {
            if (c == QLatin1Char('?') && i < valores.size()) {
                const QVariant& v = valores[i++];
                *texto += v.typeId() == QMetaType::QString
                              ? QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                                    QLatin1Char('\'')
                              : v.toString();
            } else {
                *texto += c;
            }
        }
    }
    return cn.execute(sql, valores);
}

QString CondicionTextoCero(const QString& columna)
{
    // " -05" matches the pattern and is not zero.
    return QStringLiteral("(%1 IS NULL OR %1 NOT REGEXP '^[[:space:]]*[+-]?0*[1-9]')").arg(columna);
}

}  // namespace kalmeo::data
