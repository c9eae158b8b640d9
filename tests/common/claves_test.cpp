/*
 * Checks how a typed password is compared with a stored one, which is either a salted hash or
 * plain text. The result tells a hash match from a plain-text match, so a caller can treat the two
 * differently.
 */
#include "common/claves.h"
#include "testkit/qt_printers.h"

#include <gtest/gtest.h>

using namespace kalmeo::common;

TEST(Claves, HashesTheUpperCasedPasswordWithItsOwnSalt)
{
    const QString hash = hashPassword("Clave.ñandú");
    EXPECT_TRUE(isPasswordHash(hash));
    EXPECT_FALSE(hash.contains("CLAVE"));
    EXPECT_NE(hashPassword("Clave.ñandú"), hash) << "each hash has a salt of its own";
    EXPECT_EQ(checkPassword("CLAVE.ÑANDÚ", hash), PasswordCheck::Matches);
    EXPECT_EQ(checkPassword("clave.ñandú", hash), PasswordCheck::Matches);
    // Letter case is ignored but accents are not: "Ñ" and "N" remain different letters.
    EXPECT_EQ(checkPassword("CLAVE.NANDU", hash), PasswordCheck::Wrong);
}

TEST(Claves, PlainTextOfAnEarlierReleaseMatchesOnceAndEmptyOrProfileNever)
{
    struct Case { const char* typed; const char* stored; PasswordCheck expected; };
    // Only the typed side is upper-cased, so a stored "secreto" can't match. Empty and "#P#"
    // stored values are refused even when the typed text equals them.
    const Case cases[] = {
        {"secreto", "SECRETO", PasswordCheck::MatchesPlainText},
        {"SECRETO", "SECRETO", PasswordCheck::MatchesPlainText},
        {"secreto", "secreto", PasswordCheck::Wrong},  // stored texts were upper case
        {"otro", "SECRETO", PasswordCheck::Wrong},
        {"", "", PasswordCheck::Wrong},
        {"x", "", PasswordCheck::Wrong},
        {"#P#", "#P#", PasswordCheck::Wrong},
        {"#p#", "#P#", PasswordCheck::Wrong},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkPassword(QString::fromUtf8(c.typed), QString::fromUtf8(c.stored)), c.expected)
            << c.typed << " / " << c.stored;
}
