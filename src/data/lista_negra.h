#pragma once
// The debtor blacklist: `fnza_lista_negra_apoderados` and `fnza_lista_negra_alumnos`, in the shared
// database and in each campus database, the shared tables of deleted rows
// (`fnza_lista_negra_apoderados_eliminados`, `fnza_lista_negra_alumnos_eliminados`) and the shared
// log `fnza_historico_log_bloqueados`. Every write of these tables, in either database, is here.
//
// Each writer runs on the connection passed (shared or campus), inside the caller's transaction;
// errors reach the caller as platform::DbError.

#include "platform/database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::data {

// A guardian's row, as stored (both copies have the same columns; `id` is the copy's own key).
struct FilaApoderadoListaNegra {
    qint64 id = 0;
    QString ciApo, nomApo, apeApoPat, apeApoMat, colegio, motivo;
    QString ciTit, nomTit, apePatTit, apeMatTit;
    int autorizado = 0;
    int mes = 0;
    int agno = 0;
    int bloqueado = 0;
    QDateTime fecha;
    int bancoCheque = 0;
    QString numeroCheque;
    qint64 montoCheque = 0;
    QString telefonoCheque;
    QDate fechaCheque;  // 1111-11-11: none
};

// A student's row.
struct FilaAlumnoListaNegra {
    qint64 id = 0;
    QString ciAlu, nomAlu, apePatAlu, apeMatAlu, colegio, motivo;
    QString ciTit, nomTit, apePatTit, apeMatTit;
    int autorizado = 0;
    int agno = 0;
    int mes = 0;
    int bloqueado = 0;
};

// Every row of the person on that connection, ordered by year, month and database order; `bloquea`:
// read under lock (FOR UPDATE).
std::vector<FilaApoderadoListaNegra> LeeListaNegraApoderado(const QString& ciApo, platform::Connection& cn,
                                                             bool bloquea = false);
std::vector<FilaAlumnoListaNegra> LeeListaNegraAlumno(const QString& ciAlu, platform::Connection& cn,
                                                       bool bloquea = false);

// The columns whose values differ between two rows of a person, by name (`id` and `fecha`, which no
// change writes, left out); and whether two rows are alike in every column but `id`.
QStringList ColumnasDistintas(const FilaApoderadoListaNegra& a, const FilaApoderadoListaNegra& b);
QStringList ColumnasDistintas(const FilaAlumnoListaNegra& a, const FilaAlumnoListaNegra& b);
// The named columns of `origen` written into `destino`.
void CopiaColumnas(FilaApoderadoListaNegra& destino, const FilaApoderadoListaNegra& origen, const QStringList& columnas);
void CopiaColumnas(FilaAlumnoListaNegra& destino, const FilaAlumnoListaNegra& origen, const QStringList& columnas);
bool FilasIguales(const FilaApoderadoListaNegra& a, const FilaApoderadoListaNegra& b);
bool FilasIguales(const FilaAlumnoListaNegra& a, const FilaAlumnoListaNegra& b);

// The duplicate test: a row with the same five values (guardians: `ci_apo`, `agno`, `mes`, `motivo`,
// `numero_cheque`) or three (students: `ci_alu`, `agno`, `mes`); `exceptoId` leaves one row out.
bool HayApoderadoListaNegra(const FilaApoderadoListaNegra& fila, platform::Connection& cn, qint64 exceptoId = 0);
bool HayAlumnoListaNegra(const FilaAlumnoListaNegra& fila, platform::Connection& cn, qint64 exceptoId = 0);

// Inserts the row. A row without `fecha` takes the server's current date and time; either way the
// row comes back with the id the copy gave it and its `fecha`, so the other copy can take the same.
void InsertaApoderadoListaNegra(FilaApoderadoListaNegra& fila, platform::Connection& cn);
void InsertaAlumnoListaNegra(FilaAlumnoListaNegra& fila, platform::Connection& cn);

// Writes the named columns of `nueva` into the rows addressed: the row `id` when above 0, else every
// row with the key of `clave` (guardians: its five values; students: its three). Returns the rows
// matched. No column named: no statement, 0.
qint64 ActualizaApoderadoListaNegra(const FilaApoderadoListaNegra& clave, qint64 id,
                                    const FilaApoderadoListaNegra& nueva, const QStringList& columnas,
                                    platform::Connection& cn);
qint64 ActualizaAlumnoListaNegra(const FilaAlumnoListaNegra& clave, qint64 id, const FilaAlumnoListaNegra& nueva,
                                 const QStringList& columnas, platform::Connection& cn);

// Copies the rows into the shared table of deleted rows in one statement; an identical earlier copy
// is replaced (none added), any other kept. None: no statement.
void CopiaApoderadosEliminados(const std::vector<FilaApoderadoListaNegra>& filas, platform::Connection& cn);
void CopiaAlumnosEliminados(const std::vector<FilaAlumnoListaNegra>& filas, platform::Connection& cn);

// Deletes the rows in one statement: by their ids (the copy they were read from), or, `porClave`,
// every row of the other copy with their key. Returns the rows deleted; none given: no statement.
qint64 EliminaApoderadosListaNegra(const std::vector<FilaApoderadoListaNegra>& filas, bool porClave,
                                   platform::Connection& cn);
qint64 EliminaAlumnosListaNegra(const std::vector<FilaAlumnoListaNegra>& filas, bool porClave,
                                platform::Connection& cn);

// One row of the shared log `fnza_historico_log_bloqueados`: the login state's user and workstation,
// the server's date and time, the four texts (cut to their columns).
void InsertaLogBloqueados(const QString& ciAlu, const QString& runApo, const QString& accion,
                          const QString& accionDetalle, platform::Connection& cn);

// The name of a person's lock row (`kalmeo_bloqueos`, taken in the shared database's transaction):
// every write of the person's rows, in either copy, takes it first, so two writers of one person
// change both copies one after the other, never one copy each first.
QString BloqueoListaNegra(const QString& rut);

// The guardian's active entries on the connection given (campus or shared); with `bloquea`, read
// under lock (inside the transaction that then changes them).
qint64 CuentaActivosListaNegra(const QString& ciApo, platform::Connection& cn, bool bloquea = true);
// Every active entry of the guardian set to 0, on the connection given (campus or shared).
qint64 LiberaListaNegra(const QString& ciApo, platform::Connection& cn);

}  // namespace kalmeo::data
