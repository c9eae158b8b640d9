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

// A file handed to the program by another system (an agency's load, a day's order file) read whole,
// refused before a byte of it is read when it holds more than `most` bytes: FileError naming it and
// its size. Such a file is a few megabytes; a larger one was chosen by mistake, or is damaged.
inline constexpr qint64 kHandedFileMost = 32LL * 1024 * 1024;
QByteArray readWholeFile(const QString& path, qint64 most = kHandedFileMost);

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
// The folder that stands for "C:\": $KALMEO_UNIDAD_C when set, the program folder otherwise (no
// trailing "/" unless it is a root).
QString driveCFolder();

// The folders that may hold the report templates, in the order they are searched: "rpt" beside the
// executable (where the build copies them), "../share/kalmeo/rpt" from it (an installed program),
// and last the source tree the program was built from, for a developer's build run from elsewhere.
QStringList reportTemplateFolders();
QStringList reportTemplateFoldersFrom(const QString& executableFolder, const QString& sourceFolder);

// The template a report names (Windows separators and any case of the names taken): the file at
// `path` when it is there, otherwise the file of that name in the first of `folders` that holds one.
// Throws report::ReportError, worded for the user, when none does.
QString findReportTemplate(const QString& path);
QString findReportTemplate(const QString& path, const QStringList& folders);

}  // namespace kalmeo::platform
