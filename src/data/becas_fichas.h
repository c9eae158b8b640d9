#pragma once
// Scholarship applications (`becas_fichas`): the application form's save. A student has one
// application (the table's unique key on `ci_alumno`): a save finds the student's row by the RUN
// alone and rewrites it for the year saved, moving an application of another year to that year,
// and every save takes back the share granted (`asignada` 0), which only the assignment sets.

#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::data {

// `becapostula` holds the first 20 characters of the type ("Socioeconómica Vulnerable" is stored
// as "Socioeconómica Vulne", the value the applications list filters on).
inline constexpr int kAnchoBecapostula = 20;

// An application's columns, as the form saves them and as they are stored.
struct FichaBeca {
    QString ciAlumno;
    int agno = 0;
    QString promedio1s, promedio2s, promediog;  // as shown: "5,6"
    int ptjPromedio = 0;
    QString jefehogar;
    int ptjJefehogar = 0;
    QString situacionlab;
    int ptjSituacionlab = 0;  // also written as ptj_anteco
    QString vivienda;
    qint64 ingresofamiliar = 0;
    int cantidadfamilia = 0;
    qint64 montoarriendodiv = 0;
    double ptjAntvivienda = 0;  // stored to four places
    bool enfcatpad = false, enfcatmad = false, enfcather = false, enfcatotro = false;
    double ptjEnfcat = 0;
    double puntaje = 0;
    QString becapostula;
    // The sub-type; none for a type without one ("Socioeconómica Vulnerable"): an insert leaves the
    // column out, an update writes a single blank.
    std::optional<QString> becapostula2;
    qint64 valorenfcat = 0, valorestuherma = 0;
    int ptjEsthermano = 0, ptjIngresofam = 0;
    int asignada = 0;  // read only: a save writes 0
};

enum class ResultadoGuardaFicha { Nueva, Reescrita };

// Saves the application in one transaction (run again whole when it loses to another session): the
// student's row, whatever its year, is rewritten with `agno` = f.agno and `asignada` 0, or, when the
// student has none, a row is inserted; then the "CREAR FICHA" row of `becas_log`. `becapostula` is
// cut to its 20 characters here; every other text is the caller's, within its column. Throws
// platform::DbError: nothing of a failed save stays.
ResultadoGuardaFicha GuardaFichaBeca(const FichaBeca& f, platform::Connection& cn);

}  // namespace kalmeo::data
