#pragma once
// "Alumnos perdidos" (`Form_AluPer`): the students enrolled in the year before the working year
// (or without a year) who have no course place in the working year.

#include "platform/database.h"

#include <QString>

#include <vector>

namespace kalmeo::students {

struct AlumnoPerdido {
    QString codEns;
    QString ciAlu;
    QString nombre;   // surnames and names; empty without a student record
    QString annoMat;  // empty for an enrolment without a year
};

struct BusquedaPerdidos {
    int candidatos = 0;  // active enrolments of that year (or none) without a final situation
    std::vector<AlumnoPerdido> perdidos;
};

// One statement, whatever the number of candidates; rows by RUN, then year.
BusquedaPerdidos BuscaAlumnosPerdidos(int annoActual, platform::Connection& cn);

}  // namespace kalmeo::students
