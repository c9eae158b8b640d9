/*
 * Works out the folders the program uses, finds report templates in them, and reads whole files as
 * bytes or as Windows-1252 lines. The program folder and template lookups are each split in two:
 * one function takes the folders from the running process and hands them to another that holds the
 * rule and works on its arguments alone. Nothing is cached, so environment variables are read
 * again at each call. A failed read ends in FileError, and a template found nowhere ends in
 * ReportError.
 */
#include "platform/paths.h"

#include "platform/cp1252.h"
#include "platform/report/report_error.h"
#include "platform/scratch_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kalmeo::platform {

// The text of what() is "path: description" in UTF-8. Both parts are also kept apart, so a caller
// that already names the file can show the description alone.
FileError::FileError(const QString& path, const QString& description)
    : std::runtime_error((path + QStringLiteral(": ") + description).toStdString()),
      path_(path),
      description_(description)
{
}

QByteArray readWholeFile(const QString& path, qint64 most)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, file.errorString());
    // Rounds up, so a file just over the bound never seems to weigh the same as the bound: 32 MB
    // and one byte shows as 33.
    const auto megabytes = [](qint64 bytes) { return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024)); };
    if (file.size() > most)
        throw FileError(path, QStringLiteral("El archivo pesa %1 MB, más de los %2 MB que el programa lee de un archivo "
                                             "de este tipo: puede ser otro archivo, o estar dañado.")
                                  .arg(megabytes(file.size()), megabytes(most)));
    // A file that grows while it is read is read no further than the bound.
    const QByteArray bytes = file.read(most + 1);
    // An empty or short result can also come from a failed read, and only error() tells the two
    // apart.
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, file.errorString());
    // One byte more than the bound was asked for, so getting it proves the file is too long, while
    // a file of exactly `most` bytes passes.
    if (bytes.size() > most)
        throw FileError(path, QStringLiteral("El archivo pasa de los %1 MB que el programa lee de un archivo de este "
                                             "tipo.")
                                  .arg(megabytes(most)));
    return bytes;
}

QStringList readTextLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(path, file.errorString());
    // The split gives at least one element even for no bytes, so constLast() is valid.
    // "a\r\nb\r\n" gives "a\r", "b\r" and "". The empty tail goes first and the CRs after it, so
    // that a last line holding only a CR still counts as an empty line.
    QStringList lines = fromCp1252(bytes).split(QLatin1Char('\n'));
    if (lines.constLast().isEmpty())
        lines.removeLast();
    for (auto& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

QString systemFolder()
{
    QString folder = qEnvironmentVariable("KALMEO_SYSTEM_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kalmeo");
    folder = QDir::cleanPath(folder);
    QDir().mkpath(folder);
    return folder;
}

QString systemFilePath(const QString& fileName)
{
    if (QDir::isAbsolutePath(fileName))
        return fileName;
    return systemFolder() + QLatin1Char('/') + fileName;
}

QString programFolder()
{
    return programFolderFrom(QCoreApplication::applicationDirPath());
}

QString driveCFolder()
{
    const QString unidad = qEnvironmentVariable("KALMEO_UNIDAD_C");
    if (!unidad.isEmpty())
        return unidad;
    // programFolder() ends in "/", which is dropped here: "/opt/kalmeo/" gives "/opt/kalmeo". The
    // size test keeps a root "/" from becoming an empty path.
    QString carpeta = programFolder();
    if (carpeta.size() > 1 && carpeta.endsWith(QLatin1Char('/')))
        carpeta.chop(1);
    return carpeta;
}

QString programFolderFrom(const QString& executableFolder)
{
    if (executableFolder.endsWith(QLatin1Char('/')))
        return executableFolder;
    return executableFolder + QLatin1Char('/');
}

// The templates of the source tree the program was built from, written by the build into a source
// of its own (source_rpt_dir.cpp in the build folder): on a compile line, the folder would keep
// another clone's build from reusing this one's ccache results.
extern const char* const kSourceRptDir;

QStringList reportTemplateFolders()
{
    return reportTemplateFoldersFrom(QCoreApplication::applicationDirPath(), QString::fromUtf8(kSourceRptDir));
}

QStringList reportTemplateFoldersFrom(const QString& executableFolder, const QString& sourceFolder)
{
    QStringList folders;
    // From "/usr/bin" the first two candidates are "/usr/bin/rpt" and "/usr/share/kalmeo/rpt",
    // once cleanPath has resolved the "..".
    const QDir program(executableFolder);
    for (const QString& folder : {program.filePath(QStringLiteral("rpt")),
                                  program.filePath(QStringLiteral("../share/kalmeo/rpt")), sourceFolder}) {
        // Folders are compared in their clean form, so two spellings of one path are searched
        // once, at the earlier place. Whether a folder exists is not checked here; the search
        // simply finds no file in it.
        const QString clean = QDir::cleanPath(folder);
        if (!folder.isEmpty() && !folders.contains(clean))
            folders << clean;
    }
    return folders;
}

QString findReportTemplate(const QString& path)
{
    return findReportTemplate(path, reportTemplateFolders());
}

QString findReportTemplate(const QString& path, const QStringList& folders)
{
    const QString given = resolveLocalPath(path);
    if (QFileInfo(given).isFile())
        return given;
    // Only the file name is carried into the search; the folder the report gave counts for the
    // first try alone.
    const QString name = QFileInfo(given).fileName();
    for (const QString& folder : folders) {
        const QString candidate = resolveLocalPath(folder + QLatin1Char('/') + name);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    // The message names the first folder searched, or the given path's own folder when the list is
    // empty, as constFirst() needs an element.
    const QString where = folders.isEmpty() ? QFileInfo(given).absolutePath() : folders.constFirst();
    throw report::ReportError(QStringLiteral("Kalmeo no encuentra la plantilla del informe \"%1\" en su carpeta de "
                                             "informes (%2). Reinstale el programa o avise al encargado de "
                                             "informática.")
                                  .arg(name, QDir::toNativeSeparators(where)));
}

}  // namespace kalmeo::platform
