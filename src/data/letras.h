#pragma once
// Bills of exchange (`fnza_letra_cab`) and the acceptors who are not the guardian
// (`fnza_rut_letra`): every write of both tables, and the reads that decide what may be written.
// A bill becomes a row only when it is printed; afterwards only its physical folio and its state
// change, and no row is ever deleted. One live bill (state other than 'A') per guardian, year and
// due date, whatever campus issued it and whoever accepted it (the bills of one fee plan): the
// table's unique key holds it, and every store re-checks it, with the physical folio, under the
// lock row of bills.

#include "data/bitacoras.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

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
    // From a mass run, which chose its student from the enrolments and its acceptor from the
    // records: both are read again under the lock before the bill is stored.
    bool masiva = false;
    // A bill drawn from the guardian's fee plan: the fee months it asks for and what was paid of them
    // (the credited amounts of the guardian's coupon-book details) when it was proposed. The store
    // reads them again under the details' locks and refuses the bill when a payment changed them
    // since. Empty: a bill drawn from no fee plan.
    std::vector<int> mesesPlan;
    qint64 abonadoPlan = 0;
    // What those months cost (their net amounts) and the plan's monthly total the bill's amount was
    // worked out from (the lowest fee month above 2): priced again since at another desk (a
    // discount, a scholarship, a change of payment type), the bill is refused.
    qint64 netoMesesPlan = 0;
    qint64 totalMensualPlan = 0;
};

// The guardian's fee details of a year that bills are drawn from, those of coupon-book students
// (a coupon-book enrolment of the year qualifies a detail once, however many the student has): a
// FROM clause with its conditions, taking the year three times (`fm` the month rows, `fdm` the
// details); the caller adds its own conditions after it.
QString DetallesPlanLetras();

enum class ResultadoGuardaLetra {
    Guardada,      // stored live, with its audit row
    YaVigente,     // another live bill of the guardian's year and due date exists (any campus or acceptor)
    FolioOcupado,  // a stored bill (any campus, year or state) holds the physical folio
    OtroApoderado, // the bill's student stands under other guardians for the year now
    // A mass run's bill only:
    SinMatricula,  // the student has no active enrolment of the bill's year any more
    Retirado,      // the student's enrolment of the year was withdrawn
    Renuncio,      // the enrolment was renounced (its reservation, or the year before's, is 2)
    SinAceptante,  // the acceptor who is not the guardian has no row of his own any more
    // A fee plan's bill only:
    PagadoEntreTanto,  // a month the bill asks for was paid (or a payment of it undone) since it was proposed
    PlanCambiado,      // a month the bill asks for, or the plan's monthly total, was priced again since
};
struct LetraGuardada {
    ResultadoGuardaLetra resultado = ResultadoGuardaLetra::Guardada;
    qint64 folioInterno = 0;  // when Guardada
    // When PlanCambiado: the monthly total and the months' net amounts the plan holds now.
    qint64 totalMensualAhora = 0, netoMesesAhora = 0;
};

// One transaction: the campus's lock row, the re-check of the conditions above, the insert
// (state 'V', factoring 'N'), the internal folio the database gave it and the finance audit row
// `auditoria` (its folios are the bill's physical folio when left 0). A database failure rolls the
// bill back and is raised again; a bill that no longer qualifies is left unstored and said so.
// A mass run's bill (`masiva`) is stored as GuardaLetrasApoderado stores one.
LetraGuardada GuardaLetra(const LetraNueva& letra, const FilaBitacoraFinanzas& auditoria, platform::Connection& cn);

// One guardian's new bills of a mass run (one student, guardian, acceptor, campus and year; each
// with its audit row, in the same order) in one transaction under the campus's lock row: one read
// re-checks them all (the conditions above for each bill, and for the guardian the enrolment still
// active, not withdrawn, not renounced, or a new student's application still accepted, and the
// acceptor's row), then one insert, one audit insert.
// What keeps the guardian's student or acceptor from his bills leaves all of them unstored; a bill
// of its own (a live bill meanwhile, its folio taken) is left out alone. A database failure leaves
// nothing of the guardian and is raised again. One result per bill, in order.
std::vector<LetraGuardada> GuardaLetrasApoderado(const std::vector<LetraNueva>& letras,
                                                 const std::vector<FilaBitacoraFinanzas>& auditorias,
                                                 platform::Connection& cn);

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
// The guardian's live bills of a year, locked in internal-folio order, with the student each carries.
struct LetraDeApoderado {
    qint64 folioInterno = 0, folioFisico = 0;
    QString runAlu;
};
std::vector<LetraDeApoderado> BloqueaLetrasApoderado(const QString& runApo, int agno, platform::Connection& cn);
// Those bills annulled ("A"); the rows changed.
qint64 AnulaLetras(const std::vector<qint64>& foliosInternos, platform::Connection& cn);

// --- Reads the windows decide by ---------------------------------------------------------------
// Whether any stored bill, of any campus, year or state, has its physical folio within
// [desde, hasta].
bool ExisteFolioFisicoEnRango(qint64 desde, qint64 hasta, platform::Connection& cn);

// The live stored bill of a guardian's year and due date, of whichever campus and acceptor, with the
// names the grids show: accepted by the guardian (the acceptor's name and address from
// `apoderados`) or by another person (from `fnza_rut_letra`; the guardian's name from
// `apoderados`), in one query.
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
std::optional<LetraVigente> LetraVigenteDe(const QString& runApo, int agno, const QDate& fechaLetra,
                                           platform::Connection& cn);
// The same for many guardians at once (a mass run reads them before its loop): every live bill of
// the year of those guardians, in internal-folio order, so the first of a guardian and due date is
// the one LetraVigenteDe gives.
std::vector<LetraVigente> LetrasVigentesDe(int agno, const QStringList& rutsApoderado, platform::Connection& cn);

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
