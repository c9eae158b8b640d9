#pragma once
// The one-off charges a cash desk adds to a student's month 1 (academy fees `aca`n and collection
// charges `gco`n): the locking read that decides them and the insert of the detail. The month
// row's total and state are written by data/mensualidades.h (FijaMontosMensualidades).

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::data {

using Folio = qint64;

// The month row and its details as the lock found them, with the student's charges of the kind.
struct MesDeCargos {
    bool existe = false;             // the row is still the guardian's month 1 of the year and campus
    QString estado;                  // estado_mens
    common::Pesos abono;             // abono_mens
    common::Pesos sumaDetalles;      // SUM(monto_tot_cuota) of the details under it
    common::UF sumaDetallesDecimal;  // SUM(monto_tot_cuota_d)
    int cargosDelAlumno = 0;         // the student's month-1 details of the year whose concept begins with the prefix
    Folio folioMens = 0;             // the row locked
    QString colegio;                 // the campus's code (cfg `CODVQ`), as BloqueaMesUnoDeCargos read it
};
// The same lock found by the guardian's month 1 of `agno` at the campus of cfg `CODVQ`, in one
// statement: the details of the row a plain read of that key names, then the row by the key, then
// the count. `existe` only when the row locked is the one whose details were locked (another
// workstation may have made or moved it in between: the caller then locks it by its folio);
// `folioMens` 0 when the guardian has no such row; `colegio` empty when CODVQ is unset.
MesDeCargos BloqueaMesUnoDeCargos(const QString& runApo, int agno, const QString& runAlu, const QString& prefijo,
                                  platform::Connection& cn);
// Locks, in the book's order, the details of the month row and then the row (which must still be
// the guardian's month 1 of `agno` at `colegio`), and counts the student's charges whose concept
// begins with `prefijo` (every campus), read under lock too: one statement.
MesDeCargos BloqueaMesDeCargos(Folio folioMens, const QString& runApo, const QString& colegio, int agno,
                               const QString& runAlu, const QString& prefijo, platform::Connection& cn);

struct CargoMesUno {
    Folio folioMens = 0;
    QString runAlu;
    QString colegio;
    QString concepto;
    int agno = 0;
    common::Pesos monto;
    QString taller, tipoTaller, tipoCliente;  // empty for a collection charge
};
// Inserts the charge's detail, unpaid ('impg'), due on the 10th of January, its amount as gross,
// net, decimal net and `monto_taller`. A concept the student already has in month 1 of the year
// fails as a duplicate key (DbError::isDuplicateKey) and writes nothing. Returns the folio.
Folio InsertaCargoMesUno(const CargoMesUno& cargo, platform::Connection& cn);

}  // namespace kalmeo::data
