/*
 * Reads the finance settings from two places: the station's KALMEO.INI for folders, servers and
 * database names, and the cfg table for amounts, years and the 2004 databases. The cfg readers
 * fetch a list of keys in one query into a hash, and the numbers are then taken from it, with the
 * defaults of the settings structs where a key is absent. It also decides whether an import file
 * may be written at a given path, and checks the 2004 database name before it goes into a
 * statement.
 */
#include "finance/shared/ajustes_finanzas.h"

#include "common/conexion.h"
#include "common/ini.h"
#include "common/login_state.h"
#include "finance/shared/error_finanzas.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

#include "platform/paths.h"
#include "platform/profile_file.h"

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

namespace {

const QString kIni = QStringLiteral("KALMEO.INI");

// Reads only the general rows, those with an empty agno. One placeholder is written per key, so
// two keys give "?, ?"; the list must not be empty, or the statement would hold a bare IN ().
QHash<QString, QString> valoresCfg(const QStringList& claves, Connection& cn)
{
    QString marcas;
    platform::Params valores;
    for (const QString& clave : claves) {
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        valores << clave;
    }
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT param, valor FROM cfg WHERE agno = '' AND param IN (%1)").arg(marcas), valores);
    QHash<QString, QString> hallados;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString valor = rs.at(i, 1).toString().trimmed();
        // A blank value is dropped, so it counts as not set and the caller's default applies.
        if (!valor.isEmpty())
            hallados.insert(rs.at(i, 0).toString(), valor);
    }
    return hallados;
}

// The default covers only an absent key. A value that is there but does not read as an amount
// throws, naming the key, so a typing mistake in the settings does not pass for the default.
qint64 numero(const QHash<QString, QString>& valores, const QString& clave, qint64 porDefecto)
{
    const auto it = valores.find(clave);
    if (it == valores.end())
        return porDefecto;
    const std::optional<Pesos> n = Pesos::deTexto(*it);
    if (!n)
        throw ErrorFinanzas(kErrorTipos,
                            QStringLiteral("No coinciden los tipos: el parámetro %1 de la configuración vale \"%2\".")
                                .arg(clave, *it));
    return n->valor();
}

}  // namespace

// Unlike valoresCfg, this also takes the rows of a year. The order puts the general row first and
// then the years ascending, and ValoresCfgDe keeps the first row of a key: rows for '', '2023' and
// '2024' give the general one, and without it that of 2023.
QHash<QString, QString> ValoresCfg(const QStringList& claves, Connection& cn)
{
    platform::Params valores;
    for (const QString& clave : claves)
        valores << clave;
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT param, valor FROM cfg WHERE param IN (%1) ORDER BY param, agno <> '', agno")
                     .arg(QStringList(claves.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                 valores);
    return ValoresCfgDe(rs, 0);
}

// The key is read from column desde and its value from the next one, so the pair can sit inside a
// wider result. The first row of a key wins, even with a blank value, which makes the order of the
// rows matter; rows with a null key are skipped.
QHash<QString, QString> ValoresCfgDe(const platform::RecordSet& rs, int desde)
{
    QHash<QString, QString> hallados;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        if (!rs.at(i, desde).isNull() && !hallados.contains(rs.at(i, desde).toString()))
            hallados.insert(rs.at(i, desde).toString(), rs.at(i, desde + 1).toString().trimmed());
    return hallados;
}

QString CarpetaExportacion()
{
    QString porDefecto = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (porDefecto.isEmpty())
        porDefecto = QDir::homePath();
    // cleanPath drops a trailing slash, so CarpetaRegCobranza can add its own: "/datos/" ends as
    // "/datos/Reg_Cobranza".
    return QDir::cleanPath(common::LeeIni(kIni, QStringLiteral("Finanzas"), QStringLiteral("CarpetaExportacion"),
                                          porDefecto));
}

QString CarpetaRegCobranza()
{
    return CarpetaExportacion() + QStringLiteral("/Reg_Cobranza");
}

// Gives nullopt when the path is accepted, otherwise the message that explains the refusal.
std::optional<QString> RutaImportacionRechazada(const QString& ruta)
{
    // The parent folder has to exist for the steps below, as canonicalPath gives empty text for a
    // folder that does not.
    if (ruta.isEmpty() || !QDir::isAbsolutePath(ruta) || QFileInfo(ruta).isDir() ||
        !QFileInfo(QFileInfo(ruta).absolutePath()).isDir())
        return QStringLiteral("La ruta del archivo de importación del usuario (\"%1\") debe ser completa y estar en una "
                              "carpeta existente.")
            .arg(ruta);
    const QString carpeta = CarpetaExportacion();
    const QString exportacion = QDir(carpeta).canonicalPath();
    // Where the file really is: a link, its own or its folder's, followed.
    const QFileInfo archivo(ruta);
    // A file still to be created has no canonical path, so its folder is resolved and the name
    // added to it.
    const QString donde = archivo.exists() ? archivo.canonicalFilePath()
                                           : QDir(archivo.absolutePath()).canonicalPath() + QLatin1Char('/') +
                                                 archivo.fileName();
    // The closing slash makes the comparison stop at a folder boundary: without it "/datos/export"
    // would also match "/datos/export2/a.txt".
    const QString dentro = exportacion.endsWith(QLatin1Char('/')) ? exportacion : exportacion + QLatin1Char('/');
    // An export folder that does not exist resolves to empty text and would leave "/" as the
    // prefix, which any path from the root matches; hence the first test.
    if (!exportacion.isEmpty() && donde.startsWith(dentro))
        return std::nullopt;
    return QStringLiteral("La ruta del archivo de importación del usuario (\"%1\") no está en la carpeta de exportación "
                          "de esta estación (%2, clave CarpetaExportacion de la sección Finanzas de KALMEO.INI): el "
                          "archivo no se escribe fuera de ella.")
        .arg(ruta, QDir::toNativeSeparators(carpeta));
}

AjustesComunes ajustesComunes()
{
    AjustesComunes a;
    // Without an IP entry the shared database is looked for on the server of the login.
    a.servidor = common::LeeIni(kIni, QStringLiteral("Comunes"), QStringLiteral("IP"), common::loginState().ServidorBD);
    a.baseDatos = common::LeeIni(kIni, QStringLiteral("Comunes"), QStringLiteral("Base de Datos"),
                                 QStringLiteral("comunes_kalmeo"));
    return a;
}

AjustesPagosRed ajustesPagosRed()
{
    AjustesPagosRed a;
    a.servidor = ajustesComunes().servidor;
    a.baseDatos = common::LeeIni(kIni, QStringLiteral("Comunes"), QStringLiteral("Base de Pagos"),
                                 QStringLiteral("velmorc_kalmeodb"));
    const QString cuentas = platform::systemFilePath(common::connectionSettingsFileName());
    const auto lee = [&](const char* clave) {
        return platform::readProfileString(cuentas, QStringLiteral("Pagos"), QString::fromLatin1(clave)).value_or(QString());
    };
    // Only the user is trimmed; blanks in the password are kept as part of it.
    a.usuario = lee("Usuario").trimmed();
    a.clave = lee("Clave");
    // User and password are replaced together, so the password of one account is never paired with
    // the user of the other.
    if (a.usuario.isEmpty()) {
        a.usuario = common::connectionSettings().mariadb.user;
        a.clave = common::connectionSettings().mariadb.password;
    }
    return a;
}

QString BaseDatosLegado2004(Connection& cn)
{
    const QString base = valoresCfg({QStringLiteral("BDLegado2004")}, cn)
                             .value(QStringLiteral("BDLegado2004"), QStringLiteral("kalmeo2004"));
    // A database name cannot be bound as a parameter and goes into the statement's text, so only
    // letters, digits and underscores are let through, 64 at most. Another name throws instead of
    // falling back to the default.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!valido.match(base).hasMatch())
        throw ErrorFinanzas(kErrorArgumento,
                            QStringLiteral("La base de datos del año 2004 \"%1\" no es un nombre válido.").arg(base));
    return base;
}

// The names are inserted as given, so base should be one that BaseDatosLegado2004 returned.
QString TablaLegado2004(const QString& base, const QString& tabla)
{
    return QStringLiteral("`%1`.%2").arg(base, tabla);
}

QHash<QString, QString> ValoresCfgFinanzas(const QStringList& claves, Connection& cn)
{
    return valoresCfg(claves, cn);
}

qint64 NumeroCfgFinanzas(const QHash<QString, QString>& valores, const QString& clave, qint64 porDefecto)
{
    return numero(valores, clave, porDefecto);
}

QString BaseDatosBoletas2004(Connection& cn)
{
    return valoresCfg({QStringLiteral("BDBoletas2004")}, cn).value(QStringLiteral("BDBoletas2004"),
                                                                   QStringLiteral("kalmeo"));
}

// The order is part of the contract: AjustesDeudorDe picks the keys by position, for example
// claves[4] for DeudorUmbral. A new key goes at the end, or the indexes there have to move too.
QStringList ClavesAjustesDeudor()
{
    return {QStringLiteral("DeudorAnnoCurso"),     QStringLiteral("DeudorAnnoDesde"),
            QStringLiteral("DeudorTolAnnoDesde"),  QStringLiteral("DeudorMinimoDetalle"),
            QStringLiteral("DeudorUmbral"),        QStringLiteral("DeudorUmbralBajo"),
            QStringLiteral("DeudorRBDUmbralBajo"), QStringLiteral("DeudorTolUmbral"),
            QStringLiteral("DeudorTolUmbralAlumnoCurso")};
}

AjustesDeudor ajustesDeudor(Connection& cn)
{
    return AjustesDeudorDe(valoresCfg(ClavesAjustesDeudor(), cn));
}

// Works on values already read, so a caller can fetch these keys together with others in a single
// query.
AjustesDeudor AjustesDeudorDe(const QHash<QString, QString>& v)
{
    const QStringList claves = ClavesAjustesDeudor();
    AjustesDeudor a;
    a.annoCurso = static_cast<int>(numero(v, claves[0], a.annoCurso));
    a.annoDesde = static_cast<int>(numero(v, claves[1], a.annoDesde));
    a.annoDesdeTol = static_cast<int>(numero(v, claves[2], a.annoDesdeTol));
    a.minimoDetalle = Pesos(numero(v, claves[3], a.minimoDetalle.valor()));
    a.umbral = Pesos(numero(v, claves[4], a.umbral.valor()));
    a.umbralBajo = Pesos(numero(v, claves[5], a.umbralBajo.valor()));
    // Kept as text without a numeric check; an absent key gives an empty string.
    a.rbdUmbralBajo = v.value(claves[6]);
    a.umbralTol = Pesos(numero(v, claves[7], a.umbralTol.valor()));
    a.umbralTolAlumnoCurso = Pesos(numero(v, claves[8], a.umbralTolAlumnoCurso.valor()));
    return a;
}

AjustesDeudaBloqueos ajustesDeudaBloqueos(Connection& cn)
{
    // The positions in this list are the indexes used below, so both have to change together. A
    // key without a value leaves the struct's own default in place.
    const QStringList claves{QStringLiteral("BloqueoDeudaAnnoDesde"), QStringLiteral("BloqueoDeudaAnnoHasta"),
                             QStringLiteral("BloqueoDeudaAnnoApoderado"), QStringLiteral("BloqueoDeudaAnnoMatricula"),
                             QStringLiteral("BloqueoDeudaUmbral")};
    const QHash<QString, QString> v = valoresCfg(claves, cn);
    AjustesDeudaBloqueos a;
    a.annoDesde = static_cast<int>(numero(v, claves[0], a.annoDesde));
    a.annoHasta = static_cast<int>(numero(v, claves[1], a.annoHasta));
    a.annoApoderado = static_cast<int>(numero(v, claves[2], a.annoApoderado));
    a.annoMatricula = static_cast<int>(numero(v, claves[3], a.annoMatricula));
    a.umbral = Pesos(numero(v, claves[4], a.umbral.valor()));
    return a;
}

}  // namespace kalmeo::finance
