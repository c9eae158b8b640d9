#pragma once
// `notas`: a student's grade string in one subject, period and evaluation type of a course. Every
// insert, update and delete of the table is here; reads may sit in the areas that need them.
//
// A row's key is the student, the course, the subject, the period's and the evaluation type's
// positions (from 0), the year and the kind (0 summative, 1 formative). Rows are written many at a
// time, one statement for up to kFilasPorSentencia rows, on the caller's connection (and in its
// transaction).

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::data {

// The course, subject and year a group of rows of `notas` and `promedios` belongs to.
struct CursoAsignatura {
    QString codEns;
    int numGra = 0;
    QString letra;
    QString codSec;
    int codAsi = 0;
    int agno = 0;
    int tipoEva = 0;
};

struct FilaNota {
    QString ciAlu;
    int numPer = 0;  // the period's position
    int codEva = 0;  // the evaluation type's position
    QString nota;
};

inline constexpr int kFilasPorSentencia = 500;

// The rows' grade strings: a row that exists gets the new string (its closed flag stays), one that
// does not is inserted.
void GuardaNotas(const CursoAsignatura& curso, const std::vector<FilaNota>& filas, platform::Connection& cn);
// Inserts new rows; one that exists fails with a duplicate key.
void InsertaNotas(const CursoAsignatura& curso, const std::vector<FilaNota>& filas, platform::Connection& cn);
// Inserts the rows that do not exist; a row that exists, written meanwhile by another workstation,
// is left as it is.
void InsertaNotasFaltantes(const CursoAsignatura& curso, const std::vector<FilaNota>& filas, platform::Connection& cn);

// The stored rows of the students in the subject, read and locked until the caller's transaction
// ends. Every save locks in one order, by student, period and type, so that two saves of one course
// wait for each other instead of meeting halfway.
std::vector<FilaNota> BloqueaNotas(const CursoAsignatura& curso, QStringList alumnos, platform::Connection& cn);

// Closing the first period of a subject. The rows concerned are the course and subject's rows of the
// first period whose student is active in a course of the letter that year.
struct ConteoCierre {
    qint64 filas = 0;     // rows concerned (their closed flag always holds a value)
    qint64 sinNotas = 0;  // of those, rows with no grade nor mark
};
// Counts and locks the rows concerned until the caller's transaction ends.
ConteoCierre CuentaCierre(const CursoAsignatura& curso, platform::Connection& cn);
// Sets the closed flag of the rows concerned; the rows matched.
qint64 CierraPrimerPeriodo(const CursoAsignatura& curso, platform::Connection& cn);

// Every row of a subject of the course and year (every student, period and evaluation), as the
// course validation removes a subject; the rows matched. `texto`, when given, receives the statement
// with its values written in.
qint64 EliminaNotasAsignatura(const QString& codEns, int numGra, const QString& letra, const QString& codSec, int codAsi,
                              int agno, platform::Connection& cn, QString* texto = nullptr);

// A change of course: the student's rows of the year follow him from the course he leaves to the
// parallel course of grade `numGraNuevo` and letter `letraNueva`, whole (kind, closed flag and
// grades). A row of the new course with the key of a moving one, left there by an earlier stay,
// gives way to it; rows of other courses stay where they are and are copied into the new course
// where it has none of their key (the latest of them when several courses hold one). Locks the
// student's rows of the year by key first. Returns the rows moved.
qint64 MueveNotasAlumno(const QString& ciAlu, int agno, const QString& codEns, int numGra, const QString& letra,
                        int numGraNuevo, const QString& letraNueva, platform::Connection& cn);

}  // namespace kalmeo::data
