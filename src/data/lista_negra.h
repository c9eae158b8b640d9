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

// Every active entry of the guardian set to 0, on the connection given (campus or shared).
qint64 LiberaListaNegra(const QString& ciApo, platform::Connection& cn);

}  // namespace kalmeo::data
