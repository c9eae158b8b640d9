#pragma once
// The name and RUN search of the remarks windows: a pair of boxes whose every change lists the
// students whose full name (paternal surname, maternal surname, names joined by single blanks) or
// RUN begins with the text as typed ("%" and "_" match themselves). Three variants:
//   - Registro (the enrolment-register remarks): students enrolled in the working year;
//   - Retiro (the withdrawal remarks): students whose enrolment and course place of the working
//     year are inactive, the place not closed by a change of course; a pick looks the student up
//     among everyone enrolled that year;
//   - Termino (the early end): active enrolments of the year of the server's date.
// A pick by name takes the student of exactly that name among those the variant lists; two such
// namesakes are told apart only by the RUN search.

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kalmeo::students {

enum class VarianteBusqueda { Registro, Retiro, Termino };

struct EncontradoAlumno {
    QString ciAlu;
    QString nombre;  // full name
};

// `agno`: the working year (the early end ignores it and takes the server's year).
QStringList BuscaNombresAlumno(VarianteBusqueda v, int agno, const QString& texto, platform::Connection& cn);
QStringList BuscaRutsAlumno(VarianteBusqueda v, int agno, const QString& texto, platform::Connection& cn);

// The pick of a listed name: the student, or a message (two namesakes, or none any more).
struct EleccionAlumno {
    std::optional<EncontradoAlumno> alumno;
    std::optional<platform::MessageRequest> aviso;
};
EleccionAlumno EligePorNombre(VarianteBusqueda v, int agno, const QString& nombre, platform::Connection& cn);
// The pick of a listed RUN: the student's full name; none when he is no longer found.
std::optional<EncontradoAlumno> EligePorRut(VarianteBusqueda v, int agno, const QString& rut, platform::Connection& cn);

}  // namespace kalmeo::students
