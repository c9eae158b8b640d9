#pragma once
// Schema changes of a campus database. Each change is a numbered script of db/migrations
// ("NNNN_<area>_<what>.sql"), built into the program; a campus database records in
// `kalmeo_migraciones` the ones it has, with a checksum of their text, and takes the pending ones
// in order. An applied script is never edited: a database whose recorded checksum differs from the
// program's script is refused rather than upgraded on a guess.
//
// MariaDB commits every table change on its own, so a script is not one transaction: each of its
// statements runs in order and the version is recorded after the last one. A script that fails
// half-way stops the upgrade with the version and the statement that failed; what it did before
// stays, and scripts are written so that running them again after the cause is mended completes
// them (IF NOT EXISTS, IF EXISTS, and the like).

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <stdexcept>

namespace kalmeo::common {

struct Migracion {
    int version = 0;
    QString nombre;  // the file name
    QString texto;
    QString suma() const;  // SHA-256 of the text, in hex
};

// An upgrade that can't go on: the message says which script and why.
class ErrorMigracion : public std::runtime_error {
public:
    explicit ErrorMigracion(const QString& mensaje);
    const QString& mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

// The scripts built into the program, by version. Throws ErrorMigracion for a file whose name has no
// version or for two files of one version.
QList<Migracion> MigracionesDelPrograma();
// The scripts of a folder, read the same way (tests and tools).
QList<Migracion> LeeMigraciones(const QString& carpeta);

// The highest version the database records; 0 for a database without the version table.
int VersionEsquema(platform::Connection& cn);

struct ResultadoMigracion {
    int versionInicial = 0;
    int versionFinal = 0;
    QStringList aplicadas;  // file names, in the order they ran
    bool adoptada = false;  // an earlier database without the version table, taken as at version 1
};

// Brings the database of the connection up to `hasta` (every script by default). A database that
// has the program's tables but no version table (made before versions were recorded) is taken as at
// version 1 without running it. Throws ErrorMigracion when a recorded script differs from the
// program's or is unknown to it, or when a statement fails (with its version and text). Once every
// script ran, the statistics of the tables they wrote rows of are refreshed (common/estadisticas.h).
// `antes`, when given, is told of each script about to run: the script, its place among those to
// run (from 1) and how many they are, for a set-up that shows its progress.
using AvanceMigracion = std::function<void(const Migracion& migracion, int numero, int total)>;
ResultadoMigracion AplicaMigraciones(platform::Connection& cn, const QList<Migracion>& migraciones,
                                     int hasta = std::numeric_limits<int>::max(), const AvanceMigracion& antes = {});

// A script's statements: ";" at the end of a statement, outside quotes and comments.
QStringList SeparaSentencias(const QString& script);

}  // namespace kalmeo::common
