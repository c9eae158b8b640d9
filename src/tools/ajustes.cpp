// Set-up tool: the keys of a settings file (KALMEO.INI, KALMEO-CUENTAS.INI…) that scripts/run reads
// and writes, through the program's own INI reader and writer, so that every other section, key and
// comment of the file stays where it was.
//   kalmeo-ajustes ARCHIVO lee SECCIÓN CLAVE      prints the key's value; status 1 when it is missing
//   kalmeo-ajustes ARCHIVO completa [--privado]   writes each key of standard input that the file
//                                                 lacks or holds empty, leaving the others as they are
//   kalmeo-ajustes ARCHIVO fija [--privado]       writes each key of standard input, whatever it held
// Standard input holds a key a line, "SECCIÓN<TAB>CLAVE<TAB>VALOR" in UTF-8, so that a password never
// shows in a process's arguments. --privado keeps the file readable by its owner only: made so when
// missing, and made so again by every run, whatever rights it had. A file (or folder) its owner made
// read-only is left as it is, root's run too: the run says which keys it did not write, and ends
// well. Any other failure to read or write says why, naming the file, with status 2.

#include "platform/file_writer.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

int uso()
{
    std::fprintf(stderr, "uso: kalmeo-ajustes ARCHIVO lee SECCIÓN CLAVE\n"
                         "     kalmeo-ajustes ARCHIVO completa|fija [--privado] < líneas SECCIÓN<TAB>CLAVE<TAB>VALOR\n");
    return 2;
}

int falla(const kalmeo::platform::FileError& e)
{
    std::fprintf(stderr, "kalmeo-ajustes: %s: %s\n", qPrintable(e.path()), qPrintable(e.description()));
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return uso();
    const QString archivo = kalmeo::platform::systemFilePath(args[1]);
    const QString& orden = args[2];
    try {
        if (orden == QLatin1String("lee")) {
            if (args.size() != 5)
                return uso();
            // A file that is there but cannot be read is not one that lacks the key.
            if (QFileInfo::exists(archivo) && !QFileInfo(archivo).isReadable())
                throw kalmeo::platform::FileError(archivo, QStringLiteral("No tiene permiso para leer el archivo."));
            const auto valor = kalmeo::platform::readProfileString(archivo, args[3], args[4]);
            if (!valor)
                return 1;
            std::printf("%s\n", valor->toUtf8().constData());
            return 0;
        }
        const bool completa = orden == QLatin1String("completa");
        if (!completa && orden != QLatin1String("fija"))
            return uso();
        const bool privado = args.size() == 4 && args[3] == QLatin1String("--privado");
        if (args.size() > 4 || (args.size() == 4 && !privado))
            return uso();
        const auto acceso = privado ? kalmeo::platform::FileAccess::OwnerOnly : kalmeo::platform::FileAccess::Keep;
        QStringList sinEscribir;
        QString porQue;
        const auto dejada = [&](const kalmeo::platform::ReadOnlyFileError& e, const QString& clave) {
            sinEscribir << clave;
            porQue = e.description();
        };
        if (privado) {
            try {
                if (QFileInfo::exists(archivo))
                    kalmeo::platform::keepToOwner(archivo);
                else
                    kalmeo::platform::writeFileAtomically(archivo, {}, kalmeo::platform::FileAccess::OwnerOnly);
            } catch (const kalmeo::platform::ReadOnlyFileError& e) {
                dejada(e, QString());
            }
        }
        std::string linea;
        while (std::getline(std::cin, linea)) {
            const QStringList partes = QString::fromUtf8(linea).split(QLatin1Char('\t'));
            if (linea.empty())
                continue;
            if (partes.size() != 3) {
                std::fprintf(stderr, "kalmeo-ajustes: línea sin SECCIÓN, CLAVE y VALOR: %s\n", linea.c_str());
                return 2;
            }
            if (completa) {
                const auto actual = kalmeo::platform::readProfileString(archivo, partes[0], partes[1]);
                if (actual && !actual->isEmpty())
                    continue;
            }
            try {
                kalmeo::platform::writeProfileString(archivo, partes[0], partes[1], partes[2], acceso);
            } catch (const kalmeo::platform::ReadOnlyFileError& e) {
                dejada(e, QStringLiteral("[%1] %2").arg(partes[0], partes[1]));
            }
        }
        sinEscribir.removeAll(QString());
        if (!porQue.isEmpty())
            std::fprintf(stderr, "kalmeo-ajustes: %s: %s%s\n", qPrintable(archivo), qPrintable(porQue),
                         sinEscribir.isEmpty()
                             ? ""
                             : qPrintable(QStringLiteral(" No se escribió %1.").arg(sinEscribir.join(QStringLiteral(", ")))));
        return 0;
    } catch (const kalmeo::platform::FileError& e) {
        return falla(e);
    }
}
