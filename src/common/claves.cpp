#include "common/claves.h"

#include <sodium.h>

#include <stdexcept>

namespace kalmeo::common {

namespace {

void initSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not start");
}

QByteArray normalized(const QString& password)
{
    return password.toUpper().toUtf8();
}

}  // namespace

QString hashPassword(const QString& password)
{
    initSodium();
    const QByteArray bytes = normalized(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

QString randomPassword(int length)
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    initSodium();
    QString password;
    for (int i = 0; i < length; ++i)
        password += QLatin1Char(alphabet[randombytes_uniform(sizeof alphabet - 1)]);
    return password;
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

PasswordCheck checkPassword(const QString& typed, const QString& stored)
{
    if (typed.isEmpty() || stored.isEmpty() || stored == QLatin1String(kMarcaPerfil))
        return PasswordCheck::Wrong;
    if (isPasswordHash(stored)) {
        initSodium();
        const QByteArray hash = stored.toLatin1();
        const QByteArray bytes = normalized(typed);
        return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                        static_cast<unsigned long long>(bytes.size())) == 0
                   ? PasswordCheck::Matches
                   : PasswordCheck::Wrong;
    }
    // An earlier release kept the upper-cased password as it was typed.
    const QByteArray a = normalized(typed);
    const QByteArray b = stored.toUtf8();
    const bool equal = a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), a.size()) == 0;
    return equal ? PasswordCheck::MatchesPlainText : PasswordCheck::Wrong;
}

}  // namespace kalmeo::common
