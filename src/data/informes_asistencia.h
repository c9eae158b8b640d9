#pragma once
// The attendance reports' tables: the day-by-day table `asistencia_informes` and the leave days
// `temp_licencias` (shared by the campus's workstations), the per-connection day table of the
// report between dates, the medical-leave register `fnza_licencias` and the justified absences
// `elimina_asistencia_actas`. Every insert, update and delete of these tables is here.

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::data {

// A register expansion: the month rows of `asistencia` of year `agno` whose months lie from
// `mesDesde` to `mesHasta` (numbers, January never: it has no month code), optionally active ones
// only, each day marked "X" giving a row (and, with `conPresentes`, each "·" one too, with `estado`
// "A"/"I"); only dates that exist, and only those from `desde` to `hasta`.
struct ExpansionAsistencia {
    int agno = 0;
    QDate desde;
    QDate hasta;
    int mesDesde = 2;
    int mesHasta = 12;
    bool soloActivos = false;
    bool conPresentes = false;
};

// Replaces the range of the shared day table with the expansion, and, with `licencias`, every
// leave day of the year (each leave over its own dates that fall in `agno`), in one transaction: two
// workstations' builds never interleave, and a failure leaves the old rows. The rows written.
qint64 RellenaAsistenciaInformes(const ExpansionAsistencia& e, bool licencias, platform::Connection& cn);

// `temp_promedios`, per connection: each student's mean of the year's final marks other than 0.0,
// subjects 13 and 22 left out, half up to one decimal.
void LlenaTempPromedios(int agno, platform::Connection& cn);

// --- Medical leave --------------------------------------------------------------------------------

struct Licencia {
    int agno = 0;
    QDate desde;
    QDate hasta;
    QString ciAlu;
    QString motivo;  // stored in capitals
    qint64 folio = 0;
};

void InsertaLicencia(const Licencia& l, platform::Connection& cn);
// The rows holding exactly `antes`' six values get `despues`' (identical leaves change together);
// the rows matched.
qint64 ActualizaLicencia(const Licencia& antes, const Licencia& despues, platform::Connection& cn);
qint64 EliminaLicencia(const Licencia& l, platform::Connection& cn);

// --- Justified absences -------------------------------------------------------------------------

struct Justificacion {
    QString ciAlu;
    int agno = 0;
    QString curso;
    QString porcentaje;  // the attendance percentage as the list shows it ("78,5%")
    QString concepto;    // " " medical certificates, "Decreto " and the number
};

// Writes the student's justification of the year, replacing any earlier one.
void GuardaJustificacion(const Justificacion& j, platform::Connection& cn);
// Removes the student's justification of the year; the rows removed.
qint64 EliminaJustificacion(const QString& ciAlu, int agno, platform::Connection& cn);

}  // namespace kalmeo::data
