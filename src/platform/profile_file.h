#pragma once
// INI files read and written the way Windows profile-file functions do: sections and keys match
// without regard to case, keys may hold blanks ("Base de Datos"), values lose surrounding blanks and
// one pair of enclosing quotes, text is Windows-1252 with CR LF line ends. QSettings is no use here:
// it escapes such keys and rewrites the whole file in its own shape.

#include <QString>
#include <optional>

namespace kalmeo::platform {

// A path without a folder (or with a relative one) is taken in the system folder, as Windows does.

// The value of key in section; nullopt when the file, the section or the key is missing.
std::optional<QString> readProfileString(const QString& path, const QString& section, const QString& key);

// Sets key in section to value, creating the file, the section and the key as needed. Every other
// line of the file, comments included, is kept in its place. The file is replaced atomically.
// False when the file could not be written.
bool writeProfileString(const QString& path, const QString& section, const QString& key, const QString& value);

}  // namespace kalmeo::platform
