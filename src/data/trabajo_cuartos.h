#pragma once
// The work tables of the four-year secondary averages: temp_cuartos (the chosen course in year Y),
// temp_terceros (its students in Y - 1), the filtered copies temp_promedios_segundos and
// temp_promedios_primeros of the averages of Y - 2 and Y - 3 with one natural-sciences row per
// student, and temp_segundos and temp_primeros from those copies. Each is a TEMPORARY table of the
// connection that loads, so two workstations loading at once never overwrite each other's; every
// load drops and builds them again.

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

// Drops the six tables, then builds temp_cuartos and temp_terceros.
void CreaCuartosYTerceros(const CursoCuartos& curso, platform::Connection& cn);

// The merged natural-sciences row of a student for the copy of a year.
struct FilaCienciasCuartos {
    QString ciAlu;
    QString codEns;
    int grado = 0;
    QString letra;
    int p1Decimas = 0;
    int p2Decimas = 0;
    int nfDecimas = 0;
};
// `copia` is "temp_promedios_segundos" (year Y - 2, into temp_segundos) or "temp_promedios_primeros"
// (Y - 3, into temp_primeros): the filtered copy, its science rows, then the year table. After
// CreaCuartosYTerceros, which dropped them.
void CreaAnnoAnterior(const QString& copia, int anno, const std::vector<FilaCienciasCuartos>& ciencias,
                      platform::Connection& cn);

}  // namespace kalmeo::data
