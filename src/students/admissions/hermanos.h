#pragma once
// The older-siblings list: the eldest active student of each family of the working year in the
// chosen courses, with the guardian, as the grid shows it and the report prints it.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kalmeo::students {

struct CursoLista {
    QString numGra;
    QString letCur;
    QString desJor;  // the ranking's course list only
    bool operator==(const CursoLista&) const = default;
};

// The code (`cod_ens`) of a teaching type by its description; empty text when none matches.
QString CodigoEnsenanzaLista(platform::Connection& cn, const QString& desEns);

// The working year's courses of a teaching type (by its description), by grade and letter.
std::vector<CursoLista> CursosDelTipo(platform::Connection& cn, const QString& desEns, const QString& annoActual);

struct FilaHermanoMayor {
    QString item;
    QString curso;      // PKºA, 5ºA EB
    QString alumno;     // surnames and names
    QString apoderado;  // first and second surname, names
    QString rutApo;
    QStringList celdas() const { return {item, curso, alumno, apoderado, rutApo}; }
};

// Builds temp_mayor on the connection and lists its guardians whose eldest is in one of the courses
// of the teaching type (none given: every course), by teaching type, course and student's name.
// `avance` hears the rows done out of the rows read: (0, total) once they are read, then after each.
using AvanceLista = std::function<void(int hechas, int total)>;
std::vector<FilaHermanoMayor> ListaHermanosMayores(platform::Connection& cn, const QString& annoActual,
                                                   const QString& desEns, const std::vector<CursoLista>& cursos,
                                                   const AvanceLista& avance = {});

}  // namespace kalmeo::students
