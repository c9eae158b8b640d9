/*
 * Hashes and checks passwords and access codes with libsodium. Passwords pass through normalized()
 * both when hashed and when checked, while secrets keep their case, so a hash made by hashPassword
 * must be checked with checkPassword and one from hashSecret with secretMatches. Both checks also
 * accept a stored plain value, compared byte for byte.
 */
#include "common/claves.h"

#include <sodium.h>

#include <stdexcept>

namespace kalmeo::common {

namespace {

void initSodium()
{
    // sodium_init() gives 1 when the library was already started, so only a negative result is a
    // failure. The static keeps the first outcome for the whole run.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not start");
}

QByteArray normalized(const QString& password)
{
    return password.toUpper().toUtf8();
}

QString hashBytes(const QByteArray& bytes)
{
    initSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a secret");
    return QString::fromLatin1(out);
}

bool verifyBytes(const QString& hash, const QByteArray& bytes)
{
    initSodium();
    const QByteArray h = hash.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size())) == 0;
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    initSodium();
    // sodium_memcmp takes a single length for both buffers, so the sizes must be found equal
    // first; its time does not depend on where the bytes differ.
    return a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

}  // namespace

QString hashPassword(const QString& password)
{
    return hashBytes(normalized(password));
}

QString hashSecret(const QString& secret)
{
    return hashBytes(secret.toUtf8());
}

bool secretMatches(const QString& typed, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    return isPasswordHash(stored) ? verifyBytes(stored, typed.toUtf8()) : sameBytes(typed.toUtf8(), stored.toUtf8());
}

QString randomPassword(int length)
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    initSodium();
    QString password;
    // sizeof counts the closing NUL, hence the -1: 33 - 1 leaves 32 characters, indexes 0 to 31,
    // each equally likely.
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
    if (isPasswordHash(stored))
        return verifyBytes(stored, normalized(typed)) ? PasswordCheck::Matches : PasswordCheck::Wrong;
    // An earlier release kept the upper-cased password as it was typed.
    return sameBytes(normalized(typed), stored.toUtf8()) ? PasswordCheck::MatchesPlainText : PasswordCheck::Wrong;
}

}  // namespace kalmeo::common
