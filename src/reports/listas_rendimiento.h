#pragma once
// What the performance windows list and look up: subjects, teachers, teaching types, levels, years,
// the school's data, and the formula slot texts of their reports. Typed text reaches the statements
// bound (the surname search as an escaped LIKE prefix); ticked levels are bound one by one.

#include "platform/database.h"
#include "reports/rendimiento.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::reports {

struct SubsectorLista {
    QString codSec;
    int codAsi = 0;
    QString nomAsi;
};
struct ProfesorLista {
    QString rut;
    QString nombre;
};

// Every (cod_sec, cod_asi) of `subsectores` by sector and subject, each with the first name found.
std::vector<SubsectorLista> SubsectoresExistentes(platform::Connection& cn);
// Teachers whose first surname begins with the typed text, "ape1 ape2 noms".
std::vector<ProfesorLista> BuscaProfesores(platform::Connection& cn, const QString& texto);
std::optional<ProfesorLista> LeeProfesorRend(platform::Connection& cn, const QString& rut);
// The subjects a teacher teaches in the year, by teaching type and grade.
std::vector<SubsectorLista> AsignaturasProfesor(platform::Connection& cn, const QString& rut, int agno);
// The teachers of a subject in the year (a key without a `profesores` row is left out).
std::vector<ProfesorLista> ProfesoresAsignatura(platform::Connection& cn, const QString& codSec, int codAsi, int agno);
// The courses a teacher teaches the subject in, in the year, by teaching type, grade and letter.
std::vector<CursoClave> CursosProfesor(platform::Connection& cn, const QString& rut, const QString& codSec, int codAsi,
                                       int agno);

struct TipoEnsenanzaLista {
    QString codEns;
    QString desEns;
    int numGraMax = 0;
};
// Every teaching type by `ord_ens`.
std::vector<TipoEnsenanzaLista> TiposEnsenanza(platform::Connection& cn);
// The teaching type of a description; none when there is no such row.
std::optional<TipoEnsenanzaLista> TipoEnsenanzaDe(platform::Connection& cn, const QString& desEns);
// The years of `alu_x_cur`.
QStringList AnnosConCursos(platform::Connection& cn);
// A typed school year: four digits from 1900 to 2999.
std::optional<int> AnnoEscrito(const QString& texto);

// The teacher comparison's lists: the teaching types a subject exists in, its grades there, and the
// teachers of the working year who teach it at one of the ticked grades, with their grades ("1-2-4").
std::vector<TipoEnsenanzaLista> TiposDeAsignatura(platform::Connection& cn, const QString& codSec, int codAsi);
std::vector<int> NivelesAsignatura(platform::Connection& cn, const QString& codEns, const QString& codSec, int codAsi);
std::vector<ProfesorComparado> ProfesoresDisponibles(platform::Connection& cn, const QString& codSec, int codAsi,
                                                     const QString& codEns, const std::vector<int>& niveles, int agno);

// The school's name, address and commune, each the first non-empty value of `establecimientos`.
struct ColegioRend {
    QString nombre, direccion, comuna;
};
ColegioRend LeeColegioRend(platform::Connection& cn);
// A formula slot "prefix'value'": the prefix ends with its opening quote, a quote in the value doubled.
QString FormulaRend(const QString& prefijo, const QString& valor);

}  // namespace kalmeo::reports
