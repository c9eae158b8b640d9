#pragma once
// Where the program's own files live: the folder that stands for the Windows folder (workstation INI
// files and other per-machine files) and the program folder (report templates, scratch databases,
// the text log).

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace kalmeo::platform {

// A file could not be created, opened, read or written.
class FileError : public std::runtime_error {
public:
    FileError(const QString& path, const QString& description);
    const QString& path() const { return path_; }
    const QString& description() const { return description_; }

private:
    QString path_;
    QString description_;
};

// The lines of a Windows-1252 text file, ended by CR LF (a bare LF is taken too); a final line end
// does not start another line, so a zero-byte file has no lines and "\r\n" has one empty line.
// Throws FileError when the file cannot be read.
QStringList readTextLines(const QString& path);

// $KALMEO_SYSTEM_DIR when set, otherwise the user's configuration folder plus "kalmeo"
// (~/.config/kalmeo); created when missing. No trailing "/".
QString systemFolder();

// A file name without a folder, or with a relative one, is taken in the system folder, as Windows
// does for INI files; an absolute path is kept.
QString systemFilePath(const QString& fileName);

// The folder of the executable, ending in "/".
QString programFolder();
// The rule behind programFolder: "/" is appended unless the folder already ends in it (a root).
QString programFolderFrom(const QString& executableFolder);

}  // namespace kalmeo::platform
