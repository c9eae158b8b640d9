/*
 * Checks names and fragments meant for SQL text, throwing `std::invalid_argument` on a refusal,
 * and builds escaped LIKE prefixes.
 */
#include "common/sql_partes.h"

#include <stdexcept>
#include <string>

namespace kalmeo::common {

namespace {

[[noreturn]] void refuse(const char* what, const QString& text)
{
    throw std::invalid_argument(std::string(what) + " not allowed in a statement: " + text.toStdString());
}

}  // namespace

// Returns the caller's own string by reference, so a temporary passed in must not be kept beyond
// the full expression.
const QString& requireIdentifier(const QString& name, const char* what)
{
    if (name.isEmpty())
        refuse(what, name);
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
                        u == u'_' || u == u'.' || u == u'`';
        if (!ok)
            refuse(what, name);
    }
    return name;
}

const QString& requireFragment(const QString& fragment, const char* what)
{
    QChar quote;
    for (qsizetype i = 0; i < fragment.size(); ++i) {
        const QChar c = fragment[i];
        // Refused inside quotes too: a backslash could escape the closing quote and upset the
        // count of open ones.
        if (c == u'\\')
            refuse(what, fragment);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();  // a doubled quote closes and reopens: still balanced
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        const QStringView rest = QStringView(fragment).mid(i);
        // Tested outside quotes only: "a = ';'" passes, "a = 1; b" does not.
        if (c == u';' || c == u'#' || rest.startsWith(u"--") || rest.startsWith(u"/*"))
            refuse(what, fragment);
    }
    // An open quote would swallow whatever follows the fragment.
    if (!quote.isNull())
        refuse(what, fragment);
    return fragment;
}

QString prefijoLike(const QString& texto, ComodinUsuario comodin)
{
    QString patron;
    patron.reserve(texto.size() + 1);
    for (QChar c : texto) {
        // With `No`, "5%_a" gives "5\%\_a%"; otherwise the typed "%" stays a wildcard: "5%\_a%".
        if (c == u'\\' || c == u'_' || (c == u'%' && comodin == ComodinUsuario::No))
            patron += u'\\';
        patron += c;
    }
    return patron + u'%';
}

}  // namespace kalmeo::common
