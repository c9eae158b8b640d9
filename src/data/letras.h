#pragma once
// Bills of exchange (`fnza_letra_cab`) and the acceptors who are not the guardian
// (`fnza_rut_letra`): every write of both tables, and the reads that decide what may be written.
// A bill becomes a row only when it is printed; afterwards only its physical folio and its state
// change, and no row is ever deleted. One live bill (state other than 'A') per campus, year,
// acceptor and due date: the table's unique key holds it, and every store re-checks it, with the
// physical folio, under the campus's lock row.

#include "data/bitacoras.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::data {

// --- Stored bills ------------------------------------------------------------------------------
// A bill to store, as it is printed.
struct LetraNueva {
    qint64 folioFisico = 0;
    int agno = 0;
    QString colegio;
    QString rutAceptante;
    QDate fechaLetra;
    qint64 monto = 0;  // whole pesos, within `monto_letra`
    QString runAlu;
    QString runApo;
    int periodoIni = 0;
    int periodoFin = 0;
    QDate fechaEmision;
};

enum class ResultadoGuardaLetra {
    Guardada,      // stored live, with its audit row
    YaVigente,     // another live bill of that campus, year, acceptor and due date exists
    FolioOcupado,  // a stored bill (any campus, year or state) holds the physical folio
    OtroApoderado, // the bill's student stands under other guardians for the year now
};
struct LetraGuardada {
    ResultadoGuardaLetra resultado = ResultadoGuardaLetra::Guardada;
    qint64 folioInterno = 0;  // when Guardada
};

// One transaction: the campus's lock row, the re-check of the conditions above, the insert
// (state 'V', factoring 'N'), the internal folio the database gave it and the finance audit row
// `auditoria` (its folios are the bill's physical folio when left 0). A database failure rolls the
// bill back and is raised again; a bill that no longer qualifies is left unstored and said so.
LetraGuardada GuardaLetra(const LetraNueva& letra, const FilaBitacoraFinanzas& auditoria, platform::Connection& cn);

// Annuls one bill still live, with its audit row, in one transaction; false (and no audit row) when
// the bill was annulled meanwhile or does not exist. The caller names the audit texts.
bool AnulaLetra(qint64 folioInterno, const FilaBitacoraFinanzas& auditoria, platform::Connection& cn);

// The same for a bill chosen from a list that showed it with the physical folio `folioFisico`: it is
// annulled only while still live on that form; otherwise nothing is written, and the result says
// what changed since the list was read.
enum class ResultadoAnulaLetra {
    Anulada,
    NoVigente,  // annulled meanwhile, or gone
    OtroFolio,  // still live, but reprinted on another form since: `folioActual`
};
struct LetraAnulada {
    ResultadoAnulaLetra resultado = ResultadoAnulaLetra::Anulada;
    qint64 folioActual = 0;
};
LetraAnulada AnulaLetraDeFolio(qint64 folioInterno, qint64 folioFisico, const FilaBitacoraFinanzas& auditoria,
                               platform::Connection& cn);

enum class ResultadoCambioFolio {
    Cambiado,
    MismoFolio,    // nothing to change: no statement wrote
    FolioOcupado,  // a stored bill holds the new folio
    NoVigente,     // the bill was annulled meanwhile, or does not exist
};
// The physical folio of a live bill becomes `nuevoFolio`, under the campus's lock row, with an audit
// row naming both folios, in one transaction.
ResultadoCambioFolio CambiaFolioFisico(qint64 folioInterno, qint64 nuevoFolio, platform::Connection& cn);

// Every bill of the guardian's year not yet annulled becomes annulled ("A"); the rows changed.
qint64 AnulaLetrasApoderado(const QString& runApo, int agno, platform::Connection& cn);

// --- Reads the windows decide by ---------------------------------------------------------------
// Whether any stored bill, of any campus, year or state, has its physical folio within
// [desde, hasta].
bool ExisteFolioFisicoEnRango(qint64 desde, qint64 hasta, platform::Connection& cn);

// The live stored bill of a campus, year, acceptor and due date, with the names the grids show:
// accepted by the guardian (the acceptor's name and address from `apoderados`) or by another
// person (from `fnza_rut_letra`; the guardian's name from `apoderados`), in one query.
struct LetraVigente {
    qint64 folioFisico = 0;
    qint64 folioInterno = 0;
    QString colegio;
    int agno = 0;
    QString rutAceptante;
    QString nombreAceptante;
    QString domicilio;
    QString comuna;
    QString provincia;
    QDate fechaLetra;
    int periodoIni = 0;
    int periodoFin = 0;
    qint64 monto = 0;
    QString runAlu;
    QString nombreAlumno;
    QString runApo;
    QString nombreApoderado;
    QDate fechaEmision;
};
std::optional<LetraVigente> LetraVigenteDe(const QString& colegio, int agno, const QString& rutAceptante,
                                           const QDate& fechaLetra, platform::Connection& cn);

// --- Acceptors who are not the guardian ----------------------------------------------------------
struct Aceptante {
    QString rut;
    QString nombres;
    QString ape1;
    QString ape2;
    QString direccion;
    QString codGeo;     // `comuna_apo_letra`
    QString comuna;     // read only: the commune's name
    QString provincia;  // read only: its province (the city printed)
};
// Stores (or replaces, by RUT) the acceptor, and makes it the acceptor of the guardian's rows of
// this connection's bills work table, in one transaction.
void GuardaAceptante(const Aceptante& aceptante, const QString& runApo, platform::Connection& cn);
// The acceptor of a RUT with its commune and province; nullopt without a row.
std::optional<Aceptante> BuscaAceptante(const QString& rut, platform::Connection& cn);

}  // namespace kalmeo::data
