#pragma once
// INI files read and written the way Windows profile-file functions do: sections and keys match
// without regard to case, keys may hold blanks ("Base de Datos"), values lose surrounding blanks and
// one pair of enclosing quotes, text is Windows-1252 with CR LF line ends. A file saved by an editor
// as Unicode (a UTF-8 or UTF-16 byte-order mark) is read in its encoding and written back in it.
// QSettings is no use here: it escapes such keys and rewrites the whole file in its own shape.

#include "platform/file_writer.h"

#include <QString>
#include <optional>

namespace kalmeo::platform {

// A path without a folder (or with a relative one) is taken in the system folder, as Windows does.

// The value of key in section; nullopt when the file, the section or the key is missing.
std::optional<QString> readProfileString(const QString& path, const QString& section, const QString& key);

// Sets key in section to value, creating the file, the section and the key as needed. Every other
// line of the file, comments included, is kept in its place. The file is replaced atomically
// through the checked writer; a key that already holds the value leaves the file untouched. Throws
// FileError, with a message for the user, when the file could not be read or written
// (ReadOnlyFileError for a file or folder its owner made read-only, which stays as it is), and when
// the value can't be kept in it: a line break (it would start another line, another key) or a
// character the file's encoding has no byte for. The file is then untouched. With
// FileAccess::OwnerOnly (a file of passwords and keys) the file is made readable by its owner only
// at every write, whatever rights it had.
void writeProfileString(const QString& path, const QString& section, const QString& key, const QString& value,
                        FileAccess access = FileAccess::Keep);

// A settings file that keeps passwords or keys is read only while no one but its owner may read or
// change it: FileError otherwise, saying how to mend it. A missing file passes.
void checkPrivateFile(const QString& path);

}  // namespace kalmeo::platform
