#pragma once
// "Listado de Alumnos" (`Form_Listado_Alumnos`): the active students of one course with address,
// commune and telephone, chosen through year, teaching type, grade and letter, printed from
// `datos_alumnos`.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace kalmeo::students {

// The first year offered: `cfg` ListadoPrimerAgno, 2005 without it.
int PrimerAnnoListado(platform::Connection& cn);

// The course label's abbreviation of a teaching type ("PG", "K", "EB", "EM", "PK"); empty for one
// outside the five.
QString AbreviaturaEnsenanza(const QString& codEns);

struct ListadoPreparado {
    QString nomEst, dirEst, curso;  // the template's three formulas' values
};
// Builds the list's table for the course on this connection.
ListadoPreparado PreparaListadoAlumnos(int agno, const QString& codEns, const QString& grado, const QString& letra,
                                       platform::Connection& cn);

}  // namespace kalmeo::students
