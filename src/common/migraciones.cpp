#include "common/migraciones.h"

#include "common/estadisticas.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <limits>

namespace kalmeo::common {

using platform::Connection;
using platform::DbError;

namespace {

const QString kTablaVersiones = QStringLiteral("kalmeo_migraciones");

int versionDeNombre(const QString& nombre)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{4})_[A-Za-z0-9_]+\\.sql$"));
    const QRegularExpressionMatch m = forma.match(nombre);
    if (!m.hasMatch())
        throw ErrorMigracion(QStringLiteral("El archivo de migración \"%1\" no tiene la forma NNNN_area_cambio.sql")
                                 .arg(nombre));
    return m.captured(1).toInt();
}

QList<Migracion> leeCarpeta(const QString& carpeta)
{
    QDir dir(carpeta);
    QMap<int, Migracion> porVersion;
    for (const QString& nombre : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        Migracion m;
        m.version = versionDeNombre(nombre);
        m.nombre = nombre;
        QFile f(dir.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly))
            throw ErrorMigracion(QStringLiteral("No se pudo leer la migración %1: %2").arg(nombre, f.errorString()));
        m.texto = QString::fromUtf8(f.readAll());
        if (porVersion.contains(m.version))
            throw ErrorMigracion(QStringLiteral("Dos migraciones tienen la versión %1: %2 y %3")
                                     .arg(m.version)
                                     .arg(porVersion[m.version].nombre, nombre));
        porVersion.insert(m.version, m);
    }
    return porVersion.values();
}

bool existeTabla(Connection& cn, const QString& tabla)
{
    return !cn.query(QStringLiteral("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                    "AND TABLE_NAME = ?"),
                     {tabla})
                .isEmpty();
}

void creaTablaVersiones(Connection& cn)
{
    cn.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS kalmeo_migraciones ("
                              "version INT NOT NULL PRIMARY KEY, "
                              "nombre VARCHAR(200) NOT NULL, "
                              "suma CHAR(64) NOT NULL, "
                              "aplicada DATETIME NOT NULL"
                              ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
}

void registra(Connection& cn, const Migracion& m)
{
    cn.execute(QStringLiteral("INSERT INTO kalmeo_migraciones (version, nombre, suma, aplicada) VALUES (?, ?, ?, NOW())"),
               {m.version, m.nombre, m.suma()});
}

// A script's IF ... END IF block (MariaDB runs one outside a stored program: a check that stops the
// script with SIGNAL), or a trigger whose body is one, is one statement whose inner statements end
// in ";". Whether `texto`, the statement read so far, is such a block still waiting for its END IF:
// the IFs that begin a statement (at the start, after ";", THEN or ELSE, or as a trigger's body)
// against the END IFs, quoted text left out.
bool bloqueAbierto(const QString& texto)
{
    // A block of its own, or the body of a trigger that is one.
    static const QRegularExpression comienzo(QStringLiteral("^\\s*(?:IF|CREATE\\s+TRIGGER)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (!comienzo.match(texto).hasMatch())
        return false;
    static const QRegularExpression citas(QStringLiteral("'(?:[^'\\\\]|\\\\.)*'|\"(?:[^\"\\\\]|\\\\.)*\"|`[^`]*`"));
    static const QRegularExpression abre(
        QStringLiteral("(?:^|;|\\bTHEN\\b|\\bELSE\\b|\\bFOR\\s+EACH\\s+ROW\\b)\\s*IF\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cierra(QStringLiteral("\\bEND\\s+IF\\b"), QRegularExpression::CaseInsensitiveOption);
    QString sinCitas = texto;
    sinCitas.replace(citas, QStringLiteral("''"));
    return sinCitas.count(abre) > sinCitas.count(cierra);
}

}  // namespace

ErrorMigracion::ErrorMigracion(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje)
{
}

QString Migracion::suma() const
{
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QList<Migracion> MigracionesDelPrograma()
{
    return leeCarpeta(QStringLiteral(":/migraciones"));
}

QList<Migracion> LeeMigraciones(const QString& carpeta)
{
    return leeCarpeta(carpeta);
}

int VersionEsquema(Connection& cn)
{
    if (!existeTabla(cn, kTablaVersiones))
        return 0;
    return cn.scalar(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM kalmeo_migraciones")).toInt();
}

namespace {

// On a node of a cluster a schema change waits for what every node is applying, and a node that
// lost the others for a while takes no statement until it is back with them: under load both last
// far longer than a workstation waits for a row (a migration's ALTER TABLE gave up after the 5 s
// of a workstation's lock wait). There the migration runs on a session of its own that waits for
// locks kEsperaBloqueoCluster seconds and for the server's answer as long as it takes, and a
// statement the node refused without running it is run again until it has waited
// kEsperaNodoCluster seconds.
constexpr int kEsperaBloqueoCluster = 600;
constexpr int kEsperaNodoCluster = 600;

// Whether the node is one of a cluster; one that refuses even this question is one, not ready.
bool migracionEnCluster(Connection& cn)
{
    try {
        return cn.scalar(QStringLiteral("SELECT @@GLOBAL.wsrep_on")).toInt() == 1;
    } catch (const DbError& e) {
        if (e.nativeCode() == 1047)
            return true;
        throw;
    }
}

// A statement of a migration. Refused by a node that is not ready (1047: only a cluster's node says
// so), or on a cluster for another node's commit or a lock the node's appliers held, it was not
// run: it is run again after a pause, until the node has been waited for long enough.
qint64 migracionEjecuta(Connection& cn, const QString& sentencia, bool enCluster)
{
    QElapsedTimer reloj;
    reloj.start();
    int pausa = 200;
    for (;;) {
        try {
            return cn.execute(sentencia);
        } catch (const DbError& e) {
            const bool delCluster = e.nativeCode() == 1047 || (enCluster && (e.isDeadlock() || e.isLockWaitTimeout()));
            if (!delCluster || reloj.elapsed() > qint64(kEsperaNodoCluster) * 1000)
                throw;
            QThread::msleep(static_cast<unsigned long>(pausa));
            pausa = std::min(pausa * 2, 5000);
        }
    }
}

ResultadoMigracion aplicaMigraciones(Connection& cn, const QList<Migracion>& migraciones, int hasta, bool enCluster);

}  // namespace

ResultadoMigracion AplicaMigraciones(Connection& cn, const QList<Migracion>& migraciones, int hasta)
{
    if (!migracionEnCluster(cn))
        return aplicaMigraciones(cn, migraciones, hasta, false);
    platform::SessionLimits limites = cn.limits();
    limites.readSeconds = 0;
    limites.writeSeconds = 0;
    limites.statementSeconds = 0;
    limites.lockWaitSeconds = kEsperaBloqueoCluster;
    const std::unique_ptr<Connection> propia = cn.another(limites);
    return aplicaMigraciones(*propia, migraciones, hasta, true);
}

namespace {

ResultadoMigracion aplicaMigraciones(Connection& cn, const QList<Migracion>& migraciones, int hasta, bool enCluster)
{
    ResultadoMigracion r;
    if (!existeTabla(cn, kTablaVersiones)) {
        // A campus database made before versions were recorded holds the first script's tables.
        const bool anterior = existeTabla(cn, QStringLiteral("usuarios"));
        creaTablaVersiones(cn);
        if (anterior && !migraciones.isEmpty() && migraciones.first().version == 1) {
            registra(cn, migraciones.first());
            r.adoptada = true;
        }
    }

    QMap<int, QString> registradas;
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT version, suma, nombre FROM kalmeo_migraciones"));
    QMap<int, Migracion> programa;
    for (const Migracion& m : migraciones)
        programa.insert(m.version, m);
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const int version = rs.at(i, 0).toInt();
        const QString suma = rs.at(i, 1).toString();
        const auto it = programa.constFind(version);
        if (it == programa.constEnd())
            throw ErrorMigracion(QStringLiteral("La base de datos tiene la migración %1 (%2), que este programa no "
                                                "conoce: es de una versión más nueva del programa.")
                                     .arg(version)
                                     .arg(rs.at(i, 2).toString()));
        // The adopted first script was recorded with the program's own text.
        if (suma != it->suma())
            throw ErrorMigracion(QStringLiteral("La migración %1 (%2) aplicada en la base de datos no es la del "
                                                "programa: un script aplicado no se modifica.")
                                     .arg(version)
                                     .arg(it->nombre));
        registradas.insert(version, suma);
    }
    r.versionInicial = registradas.isEmpty() ? 0 : registradas.lastKey();
    r.versionFinal = r.versionInicial;

    QStringList llenadas;  // the tables the scripts wrote rows of
    for (const Migracion& m : migraciones) {
        if (m.version > hasta)
            break;
        if (registradas.contains(m.version))
            continue;
        for (const QString& sentencia : SeparaSentencias(m.texto)) {
            try {
                if (migracionEjecuta(cn, sentencia, enCluster) > 0)
                    llenadas << TablaQueEscribe(sentencia);
            } catch (const DbError& e) {
                throw ErrorMigracion(QStringLiteral("La migración %1 (%2) falló: %3\n%4")
                                         .arg(m.version)
                                         .arg(m.nombre, e.message(), sentencia.left(300)));
            }
        }
        registra(cn, m);
        r.aplicadas << m.nombre;
        r.versionFinal = m.version;
    }
    RefrescaEstadisticas(cn, llenadas);
    return r;
}

}  // namespace

QStringList SeparaSentencias(const QString& script)
{
    QStringList statements;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (quote.isNull() && c == QLatin1Char('-') && script.mid(i, 3) == QLatin1String("-- ")) {
            const qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? script.size() : end;
            current += QLatin1Char('\n');
            continue;
        }
        if (!quote.isNull()) {
            if (c == QLatin1Char('\\')) {
                current += c;
                if (i + 1 < script.size())
                    current += script[++i];
                continue;
            }
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            if (bloqueAbierto(current)) {
                current += c;
                continue;
            }
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

}  // namespace kalmeo::common
