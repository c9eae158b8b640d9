#pragma once
// The finance core's settings: values that change with the workstation, the campus or the
// enrolment season, each with the program's value as default.
//
// Workstation (KALMEO.INI in the system folder):
//   [Finanzas]
//   CarpetaExportacion=/home/caja/Documentos   folder of the bank order files (default: the user's
//                                              documents folder); modification orders go to its
//                                              subfolder "Reg_Cobranza"
//   [Comunes]
//   IP=10.0.0.5                                the network's shared server (default: the campus
//                                              server of the login)
//   Base de Datos=comunes_kalmeo               the shared database (default comunes_kalmeo)
//   Base de Pagos=velmorc_kalmeodb             the network's payments database (pagos_bci) on the
//                                              same server (default velmorc_kalmeodb)
// The shared server is reached with the workstation's MariaDB account (common/conexion.h); the
// payments database with an account of its own, in the owner-only accounts file
// (KALMEO-CUENTAS.INI, section "Pagos", keys Usuario and Clave; the MariaDB account when absent),
// which no log or message shows.
//
// Campus (`cfg`, agno ''):
//   BDBoletas2004          database whose fnza_boletas takes the 2004-season receipts (kalmeo)
//   BDLegado2004           database of the 2004 school year's fee model (kalmeo2004)
//   DeudorAnnoCurso        the least running year of the debt tests: the working year when later (2025)
//   DeudorAnnoDesde        earliest debt year of ValidaDeudor (2018)
//   DeudorTolAnnoDesde     earliest debt year of ValidaDeudor_tol (2012)
//   DeudorMinimoDetalle    ValidaDeudor counts a detail owing more than this (10000)
//   DeudorUmbral           ValidaDeudor's threshold (15000)
//   DeudorUmbralBajo       its threshold at the campus named next (8756)
//   DeudorRBDUmbralBajo    RBD of the campus with the lower threshold (none)
//   DeudorTolUmbral        ValidaDeudor_tol's threshold (90000)
//   DeudorTolUmbralAlumnoCurso  its threshold for the student in the running year (100000)
//   BloqueoDeudaAnnoDesde       earliest year of the block lookup's earlier debt (2010)
//   BloqueoDeudaAnnoHasta       its last year (2015)
//   BloqueoDeudaAnnoApoderado   the year whose guardian the block lookup takes (2015)
//   BloqueoDeudaAnnoMatricula   the year of its repeaters and conditional enrolments (2016)
//   BloqueoDeudaUmbral          a guardian's year of earlier debt blocks from this sum on (13500)
//   LibroBoletasAgnoDesde       the receipt book's first year (2005)
// A setting whose value is not a number where one is needed raises ErrorFinanzas 13, never 0.

#include "common/dinero.h"
#include "platform/database.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::finance {

QString CarpetaExportacion();
QString CarpetaRegCobranza();

// Why the import file of the accounting system that a user's `ruta_softland` names may not be
// written: a path that is not whole, not in a folder that is there, or that lies (its links
// followed) outside the workstation's export folder, which a value of the database must not lead
// the program out of; nullopt when it may.
std::optional<QString> RutaImportacionRechazada(const QString& ruta);

struct AjustesComunes {
    QString servidor;
    QString baseDatos;
};
AjustesComunes ajustesComunes();

struct AjustesPagosRed {
    QString servidor;
    QString baseDatos;
    QString usuario;
    QString clave;
};
AjustesPagosRed ajustesPagosRed();

QString BaseDatosBoletas2004(platform::Connection& cn);

// The legacy year's database: letters, digits and "_" only (ErrorFinanzas 5 naming it otherwise).
QString BaseDatosLegado2004(platform::Connection& cn);
// A table of that database, quoted: `kalmeo2004`.pagos.
QString TablaLegado2004(const QString& base, const QString& tabla);

// The cfg values named, read in one statement, by parameter: the yearless row's when there is one,
// else the first year's, trimmed; a parameter with no row is left out.
QHash<QString, QString> ValoresCfg(const QStringList& claves, platform::Connection& cn);
// The same from a read that holds cfg's param and valor at columns `desde` and `desde + 1`, its rows
// in that read's order (by param, the row of no year first, then by year); a row without a param
// (the row of a LEFT JOIN that found none) is passed over.
QHash<QString, QString> ValoresCfgDe(const platform::RecordSet& rs, int desde);

// The campus settings named (cfg, agno ''), those with a value that is not blank, trimmed.
QHash<QString, QString> ValoresCfgFinanzas(const QStringList& claves, platform::Connection& cn);
// A setting as a whole number, the default when missing; ErrorFinanzas 13 when it is not one.
qint64 NumeroCfgFinanzas(const QHash<QString, QString>& valores, const QString& clave, qint64 porDefecto);

struct AjustesDeudor {
    int annoCurso = 2025;
    int annoDesde = 2018;
    int annoDesdeTol = 2012;
    common::Pesos minimoDetalle{10000};
    common::Pesos umbral{15000};
    common::Pesos umbralBajo{8756};
    QString rbdUmbralBajo;
    common::Pesos umbralTol{90000};
    common::Pesos umbralTolAlumnoCurso{100000};
};
AjustesDeudor ajustesDeudor(platform::Connection& cn);
// The same for a caller that reads those settings with other things in one statement: the names to
// read (cfg, agno ''), and the settings from the values ValoresCfgFinanzas would give of them.
QStringList ClavesAjustesDeudor();
AjustesDeudor AjustesDeudorDe(const QHash<QString, QString>& valores);

struct AjustesDeudaBloqueos {
    int annoDesde = 2010;
    int annoHasta = 2015;
    int annoApoderado = 2015;
    int annoMatricula = 2016;
    common::Pesos umbral{13500};
};
AjustesDeudaBloqueos ajustesDeudaBloqueos(platform::Connection& cn);

}  // namespace kalmeo::finance
