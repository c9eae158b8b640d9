#pragma once
// The one way the program writes a file. Every file it writes (workstation settings, the mail
// settings, the text log, local text files, files for banks, agencies and accounting) goes through
// here, so a full disk or a failing device is an error and never a file quietly emptied.
//
// On this platform QSaveFile::commit() answers true after a write that failed on a full disk and
// renames the short (even empty) file over the original, and it ignores the answer of its own
// sync: every write, the flush, the sync and the size on disk are checked here before the rename.
// Nothing else in the program opens a file for writing.

#include "platform/paths.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace kalmeo::platform {

// A file or folder that its owner made read-only (its owner's write right taken away) is left as it
// is, whoever writes, root too: the write throws this, saying so.
class ReadOnlyFileError : public FileError {
public:
    using FileError::FileError;
};

enum class FileAccess {
    Keep,       // a new file gets the process's default rights; an existing one keeps its own
    OwnerOnly,  // readable and writable by its owner only, from the moment it exists
};

// Replaces the file with `bytes`: written beside it, checked to the last byte, flushed, synced and
// measured on disk, then renamed over it. Any failure throws FileError (its description in Spanish:
// a file or folder made read-only, one the user may not change, a missing folder) and leaves the
// old file as it was, with nothing beside it.
void writeFileAtomically(const QString& path, const QByteArray& bytes, FileAccess access = FileAccess::Keep);

// The same for a file too large to hold in memory first (a long report's PDF): `write` writes it
// onto the device handed to it, beside the file, every write checked as it goes; then as above.
void streamFileAtomically(const QString& path, const std::function<void(QIODevice&)>& write,
                          FileAccess access = FileAccess::Keep);

// Appends `bytes` to the file, creating it when missing; checked to the last byte, synced and
// measured, so the text is on disk when the call returns. Throws FileError, the file cut back to
// what it held before the call.
void appendToFile(const QString& path, const QByteArray& bytes);

// Takes every right of others over the file away, leaving its owner's as they are (a file its owner
// made read-only stays so). Throws FileError when it cannot.
void keepToOwner(const QString& path);

}  // namespace kalmeo::platform
