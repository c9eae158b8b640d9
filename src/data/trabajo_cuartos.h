#pragma once
// The work tables of the four-year secondary averages: temp_cuartos (the chosen course in year Y),
// temp_terceros (its students in Y - 1), and temp_segundos and temp_primeros (Y - 2 and Y - 3), whose
// averages take one natural-sciences row per student in place of the science subjects. Each is a
// TEMPORARY table of the connection that loads, so two workstations loading at once never overwrite
// each other's; every load builds each again in place of the last load's.

#include "platform/database.h"

#include <QString>

#include <vector>

namespace kalmeo::data {

struct CursoCuartos {
    int anno = 0;  // Y
    QString codEns;
    int grado = 0;
    QString letra;
};

// Builds temp_cuartos and temp_terceros.
void CreaCuartosYTerceros(const CursoCuartos& curso, platform::Connection& cn);

// The merged natural-sciences row of a student for a year table.
struct FilaCienciasCuartos {
    QString ciAlu;
    QString codEns;
    int grado = 0;
    QString letra;
    int p1Decimas = 0;
    int p2Decimas = 0;
    int nfDecimas = 0;
};
// `tablaAnno` is "temp_segundos" (year Y - 2) or "temp_primeros" (Y - 3), built by one statement
// with the science rows given. After CreaCuartosYTerceros.
void CreaAnnoAnterior(const QString& tablaAnno, int anno, const std::vector<FilaCienciasCuartos>& ciencias,
                      platform::Connection& cn);

}  // namespace kalmeo::data
