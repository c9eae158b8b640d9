/*
 * Turns the picker's teaching type, grade and letter into the short course text and into the
 * condition that selects cheques by it. The code and the grade come from two functions without
 * state, which the condition builder joins; an unknown teaching type gives an empty code and no
 * error.
 */
#include "finance/cheques/curso_cheques.h"

namespace kalmeo::finance {

QString CodigoCortoEnsenanza(const QString& desEns)
{
    if (desEns == QStringLiteral("Educación Parvularia"))
        return QStringLiteral("K");
    if (desEns == QStringLiteral("Educación General Básica"))
        return QStringLiteral("EB");
    if (desEns == QStringLiteral("Educación Media H/C niños y jóvenes"))
        return QStringLiteral("EM");
    if (desEns == QStringLiteral("Otros Tipos (Pre Kinder)"))
        return QStringLiteral("PK");
    return {};
}

int GradoDeNivel(const QString& nivel)
{
    // As a number is read from the start of a text: blanks before it skipped, digits up to the
    // first other character.
    int i = 0;
    while (i < nivel.size() && nivel.at(i).isSpace())
        ++i;
    int grado = 0;
    // The bound on grado ends the loop before an int can overflow: "1234567" stops at 123456, and
    // no text gives more than 999999.
    for (; i < nivel.size() && nivel.at(i) >= QLatin1Char('0') && nivel.at(i) <= QLatin1Char('9') && grado < 100000; ++i)
        grado = grado * 10 + (nivel.at(i).unicode() - '0');
    return grado;
}

CondicionCurso CondicionCursoCheques(const QString& ensenanza, const QString& nivel, const QString& letra, bool conLetra)
{
    const QString codigo = CodigoCortoEnsenanza(ensenanza);
    const QString grado = QString::number(GradoDeNivel(nivel));
    CondicionCurso c;
    // Grade "1", letter "A" and "Educación General Básica" give igual "1 A EB"; without the letter
    // igual stays unset, prefijo is "1" and sufijo "EB".
    if (conLetra)
        c.igual = grado + QLatin1Char(' ') + letra + QLatin1Char(' ') + codigo;
    else {
        c.prefijo = grado;
        c.sufijo = codigo;
    }
    return c;
}

QString TextoCursoReducido(const QString& ensenanza, const QString& nivel, const QString& letra)
{
    return QStringLiteral("Curso: ") + nivel + QLatin1Char(' ') + letra + QLatin1Char(' ') + CodigoCortoEnsenanza(ensenanza);
}

}  // namespace kalmeo::finance
