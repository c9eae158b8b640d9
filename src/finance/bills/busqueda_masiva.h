#pragma once
// The searches of the bills window's mass panel and the lists behind its combos. New students:
// the accepted applicants of an application year (and their guardians' returning children) go into
// this connection's work table `matriculas_aux`. Returning students: the students placed in a course
// of a school year and enrolled for the next, each marked as carrying the guardian's account or not,
// in two reads whatever their number (the students, then the eldest of every family at once).
//
//     const auto filtro = FiltroAntiguos(campos);        // nullopt: "Falta seleccionar campos"
//     const ResultadoAntiguos r = BuscaAntiguosMasiva(*filtro, cn);

#include "common/listas.h"
#include "data/letras_trabajo.h"
#include "finance/bills/masivo_letras.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// The entry of a combo that applies no filter.
inline const QString kTodosMasiva = QStringLiteral("<Todos>");

// Both year lists: last year, this year, next year.
QStringList AgnosBusquedaMasiva(const QDate& hoy);
// The teaching types in their display order (`ord_ens`), with their codes.
std::vector<common::ItemCodigo> TiposEnsenanzaMasiva(platform::Connection& cn);
// "<Todos>" and the grades 1 to the type's highest; "<Todos>" alone for every type (no code).
QStringList GradosMasiva(const QString& codEns, platform::Connection& cn);
// "<Todos>" and the letters of the courses of that type, grade and school year.
QStringList LetrasMasiva(const QString& codEns, int grado, int anno, platform::Connection& cn);

// An entry of the new students' date list: "<Todos>" (no date) or a day.
struct FechaBusquedaMasiva {
    QString texto;
    QDate fecha;
};
// "<Todos>" and the application year's distinct application dates, or days of evaluation, ascending.
std::vector<FechaBusquedaMasiva> FechasBusquedaMasiva(int anno, data::FechaPostulantesAux tipo,
                                                      platform::Connection& cn);

// What the new students' frame shows at "Buscar Datos".
struct CamposNuevos {
    QString anno;          // the year's text
    QString tipoEns;       // the teaching type's text, "<Todos>" or a description
    QString codEns;        // the code behind that entry
    QString grado;         // the grade's text
    int tipoFecha = -1;    // 0 "Fecha Postulacion", 1 "Fecha Evaluacion", -1 none chosen
    QString fecha;         // the date's text
    QDate fechaElegida;    // the day behind it; null for "<Todos>"
    int tipoAlumnos = -1;  // 0 "Aceptados", 1 "Matriculados", 2 "Ambos", -1 none chosen
};
// The filter the fields give; nullopt when one is missing (or the year is no year).
std::optional<data::FiltroPostulantesAux> FiltroNuevos(const CamposNuevos& campos);
// Rebuilds the work table with the applicants and their siblings; the number of guardians in it.
int BuscaNuevosMasiva(const data::FiltroPostulantesAux& filtro, platform::Connection& cn);

// What the returning students' frame shows at "Buscar Datos".
struct CamposAntiguos {
    QString anno;
    QString tipoEns;
    QString codEns;
    QString grado;
    QString letra;  // as the combo shows it: empty finds nobody
};
struct FiltroBusquedaAntiguos {
    int anno = 0;                   // the school year of the placements; the bills are of the next
    std::optional<QString> codEns;  // none: "<Todos>"
    std::optional<int> grado;
    std::optional<QString> letra;
};
std::optional<FiltroBusquedaAntiguos> FiltroAntiguos(const CamposAntiguos& campos);

struct ResultadoAntiguos {
    std::vector<AlumnoAntiguoLetras> filas;  // by guardian's name, then student's name
    int ApoderadosAProcesar = 0;             // rows marked eldest
    QStringList avisos;                      // the students the eldest test found no data for
};
// The students placed (active, never moved) in the year and enrolled for the next with the
// guardian of the next year; each not renounced is tested as the eldest in a course of the next
// year. Two reads.
ResultadoAntiguos BuscaAntiguosMasiva(const FiltroBusquedaAntiguos& filtro, platform::Connection& cn);

}  // namespace kalmeo::finance
