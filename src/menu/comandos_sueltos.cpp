/*
 * Reads the settings file and the table rows that the main window's own commands depend on;
 * nothing is cached here, so each call reads afresh.
 */
#include "menu/comandos_sueltos.h"

#include "common/conexion.h"
#include "common/lookups.h"
#include "platform/paths.h"
#include "platform/profile_file.h"

namespace kalmeo::menu {

QString patronBDAnual()
{
    const QString archivo = platform::systemFilePath(common::connectionSettingsFileName());
    const QString patron = platform::readProfileString(archivo, QStringLiteral("BasesAnuales"), QStringLiteral("Patron"))
                               .value_or(QString())
                               .trimmed();
    // The trim comes first, so a missing key and a value made only of spaces both give the
    // default.
    return patron.isEmpty() ? QStringLiteral("kalmeo{anno}") : patron;
}

QString nombreBDAnual(const QString& patron, const QString& anno)
{
    // Works on a copy because replace() edits in place; a pattern without the mark gives the same
    // name for any year.
    return QString(patron).replace(QStringLiteral("{anno}"), anno);
}

QString LeePrivilegiosUsuario(const QString& usuario, platform::Connection& cn)
{
    return common::TraeDato(QStringLiteral("usuarios"), QStringLiteral("priv_usu"), QStringLiteral("aut_nombre_usuario = ?"),
                            {usuario}, cn);
}

bool AdmiteNotasTalleres(const QString& usuario, platform::Connection& cn)
{
    const QString campus = common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"),
                                            {QStringLiteral("CODVQ")}, cn);
    if (campus == QLatin1String("QRB001") || campus == QLatin1String("QRH001"))
        return false;
    const QString cargo = common::TraeDato(QStringLiteral("usuarios"), QStringLiteral("cargo_usu"),
                                           QStringLiteral("aut_nombre_usuario = ?"), {usuario}, cn);
    // DOCENTE has to be the whole text, while #ADM# only has to end it; case counts in both.
    return cargo == QLatin1String("DOCENTE") || cargo.right(5) == QLatin1String("#ADM#");
}

}  // namespace kalmeo::menu
