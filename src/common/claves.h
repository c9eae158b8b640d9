#pragma once
// Stored passwords: a slow salted hash (Argon2id) of the upper-cased password, in the text form that
// carries its own salt and parameters. The login and the users tab share these functions.

#include <QString>

namespace kalmeo::common {

// The marker that makes a `usuarios` row a permission profile rather than an account.
inline constexpr const char* kMarcaPerfil = "#P#";

QString hashPassword(const QString& password);
// A password of `length` capitals and digits that are not easily mistaken for one another (no 0/O,
// no 1/I), drawn from the system's secure generator.
QString randomPassword(int length = 12);
// True when the stored text is a hash of ours (anything else is taken as an earlier release's
// plain-text password).
bool isPasswordHash(const QString& stored);

// Access codes and other secrets keep their letter case. A stored value is either our hash or, until
// it is replaced, the plain code; an empty stored value matches nothing.
QString hashSecret(const QString& secret);
bool secretMatches(const QString& typed, const QString& stored);

enum class PasswordCheck { Wrong, Matches, MatchesPlainText };
// Compares a typed password with the stored value. Empty values and the profile marker never match.
// MatchesPlainText tells the caller to replace the stored value by hashPassword(typed).
PasswordCheck checkPassword(const QString& typed, const QString& stored);

}  // namespace kalmeo::common
