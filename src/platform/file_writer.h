#pragma once
// The one way the program writes a file. Every file it writes (workstation settings, the mail
// settings, the text log, local text files, files for banks, agencies and accounting) goes through
// here, so a full disk or a failing device is an error and never a file quietly emptied.
//
// On this platform QSaveFile::commit() answers true after a flush that failed and renames the
// short file over the original; the flush and every write are checked here before the commit.

#include "platform/paths.h"

#include <QByteArray>
#include <QString>

namespace kalmeo::platform {

enum class FileAccess {
    Keep,       // a new file gets the process's default rights; an existing one keeps its own
    OwnerOnly,  // readable and writable by its owner only, from the moment it exists
};

// Replaces the file with `bytes`: written beside it, checked to the last byte, flushed and synced,
// then renamed over it. Any failure throws FileError and leaves the old file as it was.
void writeFileAtomically(const QString& path, const QByteArray& bytes, FileAccess access = FileAccess::Keep);

// Appends `bytes` to the file, creating it when missing; checked to the last byte and flushed, so
// the text is on disk when the call returns. Throws FileError.
void appendToFile(const QString& path, const QByteArray& bytes);

}  // namespace kalmeo::platform
