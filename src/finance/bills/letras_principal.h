#pragma once
// What the bills window reads and runs besides the generation itself: its lists, the guardian
// searches, the work table of the guardian's students and the student who carries the bills.

#include "common/listas.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// The school's campus codes of six characters, in code order, with their names.
std::vector<common::ItemCodigo> ColegiosLetras(platform::Connection& cn);
// The year list: this year and the next.
QStringList AgnosLetras(const QDate& hoy);

// A commune of the acceptor lists, with its province (the city) and its code.
struct ComunaLetras {
    QString comuna;
    QString provincia;
    QString codGeo;
};
std::vector<ComunaLetras> ComunasLetras(platform::Connection& cn);

// Guardians with a student link of any year, by the start of their RUT or of their name (surnames
// first). A name entry carries the guardian's RUT, so namesakes stay apart.
QStringList BuscaRutsApoderadoLetras(const QString& inicio, platform::Connection& cn);
struct ApoderadoEncontrado {
    QString nombre;  // paternal and maternal surname, given names
    QString rut;
};
std::vector<ApoderadoEncontrado> BuscaNombresApoderadoLetras(const QString& inicio, platform::Connection& cn);

// The guardian picked, with the commune's name and province.
struct ApoderadoLetras {
    QString rut;
    QString nombres, ape1, ape2;
    QString direccion;
    QString comuna;
    QString provincia;
    QString nombreCompleto() const;     // surnames first, as the searches show it
};
std::optional<ApoderadoLetras> LeeApoderadoLetras(const QString& rut, platform::Connection& cn);

// The student types of the window's list.
struct TiposAlumnoLetras {
    bool nuevos = false;     // "Matriculados Nuevos"
    bool antiguos = false;   // "Matriculados Antiguos"
};
// Rebuilds this connection's work table and fills it with the guardian's students of the year of
// the types chosen, each row naming `rutAceptante`.
void MatriculaAux(const QString& RunapoInd, const QString& RutAceptante, int AgnoLetraInd,
                  const TiposAlumnoLetras& ListaAlumnos, platform::Connection& cn);

// The student who carries the family's bills: the guardian's eldest active coupon-book student of
// the year (highest teaching type and grade, then the earliest birth date). Empty without one.
struct TitularLetras {
    QString run;
    QString nombre;  // given names, paternal and maternal surname
};
TitularLetras AlumnoTitularLetras(const QString& rutApo, int agno, platform::Connection& cn);

}  // namespace kalmeo::finance
