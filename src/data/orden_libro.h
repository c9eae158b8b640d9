#pragma once
// The class-book order of a course: `ordenlibro` of its places in `alu_x_cur`. Every write of the
// column is here; each runs inside the caller's transaction.

#include "platform/database.h"

#include <QString>

#include <utility>
#include <vector>

namespace kalmeo::data {

struct CursoOrdenLibro {
    int agno = 0;
    QString codEns;
    int numGra = 0;
    QString letra;
};

struct PlazaOrdenLibro {
    QString ciAlu;
    int ordenlibro = 0;
    QString activo;
};

// Every place of the course, whatever its state, locked in the order of the students' RUNs (so two
// workstations ordering one course wait for each other instead of deadlocking), as stored now.
std::vector<PlazaOrdenLibro> BloqueaPlazasOrdenLibro(const CursoOrdenLibro& curso, platform::Connection& cn);

// Gives each student's place in the course its number, in one statement; none, no statement.
void FijaOrdenLibro(const CursoOrdenLibro& curso, const std::vector<std::pair<QString, int>>& numeros,
                    platform::Connection& cn);

}  // namespace kalmeo::data
