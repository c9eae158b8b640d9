/*
 * Reads and writes single INI keys and small text files, adding fallbacks for missing files and
 * values to the platform's file functions. Some readers create the file they don't find, so a
 * first read can change the disk. Text lines go out through one helper that ends them in CR LF and
 * encodes them in Windows-1252.
 */
#include "common/ini.h"

#include "platform/cp1252.h"
#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

#include <QFile>
#include <QStringList>

namespace kalmeo::common {

namespace {

constexpr qsizetype MaxIniValue = 254;

QByteArray linea(const QString& texto)
{
    return platform::toCp1252(texto + QStringLiteral("\r\n"));
}

// A file these procedures create "empty" holds one empty line.
void createWithEmptyLine(const QString& ruta)
{
    platform::writeFileAtomically(ruta, linea(QString()));
}

}  // namespace

QString LeeIni(const QString& archivo, const QString& seccion, const QString& clave, const QString& porDefecto)
{
    const auto value = platform::readProfileString(archivo, seccion, clave);
    // A key present but empty counts as missing, so an empty value can't override the default.
    if (!value || value->isEmpty())
        return porDefecto;
    return value->left(MaxIniValue);
}

void EscribeIni(const QString& archivo, const QString& seccion, const QString& clave, const QString& valor)
{
    platform::writeProfileString(archivo, seccion, clave, valor);
}

QString CarpetaEspecial(int csidl)
{
    return csidl == CSIDL_WINDOWS ? platform::systemFolder() : QString();
}

QString LeeLineaArchivo(const QString& ruta, int linea)
{
    if (!QFile::exists(ruta)) {
        createWithEmptyLine(ruta);
        return QStringLiteral("vacio");
    }
    const QStringList lines = platform::readTextLines(ruta);
    if (linea < 1 || linea > 4)
        return {};
    return lines.value(linea - 1);
}

void EscribeLineaArchivo(const QString& texto, const QString& ruta)
{
    platform::appendToFile(ruta, linea(texto));
}

QString PrimeraLinea(const QString& ruta)
{
    if (!QFile::exists(ruta))
        return {};
    // value(0) gives empty text for a file without lines, where direct indexing would be out of
    // range.
    return platform::readTextLines(ruta).value(0);
}

QString PrimeraLineaCrea(const QString& ruta)
{
    if (!QFile::exists(ruta)) {
        createWithEmptyLine(ruta);
        return {};
    }
    return platform::readTextLines(ruta).value(0);
}

}  // namespace kalmeo::common
