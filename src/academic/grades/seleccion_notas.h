#pragma once
// The lists of the grade-entry window's selectors (year, teaching type, grade, letter, sector,
// subject) and what each role may pick in them:
//   management ("#ADM#", "#UTP#")  every teaching type and grade, every letter of the year's courses,
//                                  every sector and subject assigned to the course;
//   course head ("#PJE#")          the teaching types, grades and letters of the user's assignments;
//                                  in a course the user heads every assigned sector and subject, in
//                                  any other only the user's own;
//   teacher (any other role)       only the user's own assignments of the year.
// Every value reaches the database bound; lists come back in a fixed order.

#include "common/listas.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::academic {

enum class ClaseRol { Gestion, JefeCurso, Profesor };
ClaseRol ClaseDeRol(const QString& cargo);

// A course as the selectors show it: texts, the year as chosen.
struct CursoElegido {
    QString codEns;
    QString numGra;
    QString letra;
    QString anno;
};

// The years of the enrolments, newest first.
QStringList AnnosMatricula(platform::Connection& cn);
// The `rut_usu` of the login name; empty when there is none.
QString RutUsuario(const QString& login, platform::Connection& cn);
// A `cfg` value of the campus; empty when there is no row.
QString ValorCfg(const QString& param, platform::Connection& cn);

// Teaching types: the description shown, the code kept.
std::vector<common::ItemCodigo> Ensenanzas(ClaseRol clase, const QString& rutProf, const QString& anno,
                                           platform::Connection& cn);
// The code of the first teaching type with that description; empty when there is none.
QString CodigoEnsenanza(const QString& desEns, platform::Connection& cn);
QStringList Grados(ClaseRol clase, const QString& codEns, const QString& rutProf, const QString& anno,
                   platform::Connection& cn);
QStringList Letras(ClaseRol clase, const QString& codEns, const QString& numGra, const QString& rutProf,
                   const QString& anno, platform::Connection& cn);
// Sectors of the course: the name shown, `cod_sec` kept.
std::vector<common::ItemCodigo> Sectores(ClaseRol clase, const CursoElegido& curso, const QString& rutProf,
                                         platform::Connection& cn);
// Subjects of a sector of the course: the name shown, `cod_asi` kept; one entry per assignment.
std::vector<common::ItemCodigo> Asignaturas(ClaseRol clase, const CursoElegido& curso, const QString& codSec,
                                            const QString& rutProf, platform::Connection& cn);
// Every subject of the sector for the teaching type and grade (the grade step refills the subjects
// while a sector is shown, for every role).
std::vector<common::ItemCodigo> AsignaturasDelSector(const QString& codEns, const QString& numGra,
                                                     const QString& codSec, platform::Connection& cn);

// The subject chosen, as `subsectores` describes it.
struct AsignaturaElegida {
    bool existe = false;
    QString nomAsi;
    QString codSec;
    int codAsi = 0;
    int pn = 0;             // empty or missing reads 0
    bool electiva = false;  // `asi_elec` is exactly "S"
};
AsignaturaElegida LeeAsignatura(const QString& codEns, const QString& numGra, const QString& codSec, int codAsi,
                                platform::Connection& cn);

// The course's head teacher, trimmed; empty when the course has no row or no head.
QString RutJefeCurso(const CursoElegido& curso, platform::Connection& cn);

// Whether the user may save grades: `MODIFICAR_NOTAS` read as a number (empty, text or no row: no).
bool PuedeModificarNotas(const QString& login, platform::Connection& cn);

// "Ud. no tiene privilegios para realizar cambios en este modulo"
extern const QString kSinPrivilegiosModulo;
// Grade entry refuses the users on the refusal list of the installation (RutsSinAccesoNotas).
std::optional<platform::MessageRequest> RechazoAccesoNotas(const QString& login, platform::Connection& cn);
// The grade query refuses the roles its shortcut leaves out: "#PRO#", "#ENF#" and "#PJE#".
std::optional<platform::MessageRequest> RechazoConsultaNotas(const QString& cargo);

}  // namespace kalmeo::academic
