#pragma once
// What the RUN correction and the exemption frames share: the student search by paternal surname
// (each frame with its query), the student's course as the pick shows it, and the exemption itself.

#include "platform/database.h"

#include <QString>

#include <vector>

namespace kalmeo::academic {

// Which students a search lists.
enum class AlcanceBusqueda {
    ConCurso,  // the RUN correction: those with a class-list row of any year
    DelAgno,   // the exemptions: those with a class-list row of the working year
};

// A student of the list: its text (paternal, maternal surname, names) and what stays behind it.
struct AlumnoCorreccion {
    QString ciAlu;
    QString texto;
    QString nombre;  // names, paternal surname, maternal surname
};

// Students whose paternal surname begins with the text ("%", "_" and "!" match themselves), ordered
// by surnames and names, each once. An empty text finds nobody.
std::vector<AlumnoCorreccion> BuscaAlumnos(const QString& texto, AlcanceBusqueda alcance, int agno,
                                           platform::Connection& cn);

// The student's course as the frames show it: the row in force in the year, else a withdrawal
// without change of course (of the year for the RUN correction, of any year for the exemptions).
struct CursoCorreccion {
    bool encontrado = false;
    bool activo = false;
    QString codEns;
    QString numGra;
    QString letra;
    QString desEns;
    QString estado() const;  // "ACTIVO" or "RETIRADO"
};
CursoCorreccion CursoDelAlumno(const QString& ciAlu, int agno, AlcanceBusqueda alcance, platform::Connection& cn);

// The names and surnames of the student's guardian (first `apo_x_alu` row); empty when none.
QString ApoderadoDelAlumno(const QString& ciAlu, platform::Connection& cn);

// ---- Exemptions --------------------------------------------------------------------------------

// A subject of the course's list: its name and code.
struct AsignaturaExencion {
    QString nomAsi;
    int codAsi = 0;
};
// The subjects assigned to the course in the year, listed ones (`ord_asi` not 0), by `ord_asi`.
std::vector<AsignaturaExencion> AsignaturasExencion(const CursoCorreccion& curso, int agno, platform::Connection& cn);

// The reason stored for the student, year and subject; empty when none.
QString RazonExencion(const QString& ciAlu, int agno, int codAsi, platform::Connection& cn);

struct Exencion {
    QString ciAlu;     // the RUN box
    QString agno;      // the year box (empty for a withdrawn student)
    bool conAsignatura = false;
    int codAsi = 0;
    QString razon;     // as typed
};
// Why the exemption cannot be stored ("Faltan Campos por llenar", "Falta motivo del proceso" with
// `enMotivo`); empty message when it can.
struct ValidacionExencion {
    QString mensaje;
    bool enMotivo = false;
};
ValidacionExencion ValidaExencion(const Exencion& e);
// Stores it (a second one for the student, year and subject replaces the reason). Refused, with the
// message to show, when another workstation corrected the student's RUN since he was picked.
QString GuardaExencionAlumno(const Exencion& e, platform::Connection& cn);

}  // namespace kalmeo::academic
