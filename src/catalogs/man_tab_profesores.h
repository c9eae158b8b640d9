#pragma once
// The teachers of Form_man_tab ("prof"): the search by surname, the reads and lists of the tab, the
// guards of a deletion, and the operations that store a teacher together with the user account each
// teacher gets and the teachers' log row, in one transaction.

#include "data/estructura.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::catalogs {

// The privilege string of a new teacher's account: 42 positions, only the teachers' menu on.
inline constexpr char kPrivilegiosDocente[] = "000000000000000000000000000000000100000000";

// Opens (or, for a teacher entered again, reopens) the account whose login is the RUT, with a new
// random password stored hashed. Returns that password, which only the administrator sees, once.
QString creaCuentaProfesor(const QString& rut, const QString& nombreCompleto, platform::Connection& cn);

// Blocks the account of a teacher who is gone: no password matches it and no menu is granted.
void bloqueaCuentaProfesor(const QString& rut, platform::Connection& cn);

// "ape1 ape2 names", as the list, the account and the log name a teacher.
QString NombreCompleto(const QString& apellido1, const QString& apellido2, const QString& nombres);

struct ProfesorListado {
    QString rut;
    QString nombre;  // NombreCompleto
};
// Teachers whose first surname begins with the text as typed, by that surname.
std::vector<ProfesorListado> BuscaProfesores(const QString& apellido, platform::Connection& cn);
std::optional<data::Profesor> LeeProfesor(const QString& rut, platform::Connection& cn);
bool ExisteProfesor(const QString& rut, platform::Connection& cn);
// Subjects are assigned to the teacher, or a course of any year has the teacher as its head.
bool ProfesorEnUso(const QString& rut, platform::Connection& cn);

// The communes with their provinces, by commune; the profiles.
struct ComunaProvincia {
    QString comuna;
    QString provincia;
};
std::vector<ComunaProvincia> ComunasConProvincia(platform::Connection& cn);
QStringList Perfiles(platform::Connection& cn);
// What a teacher's row stores for a chosen commune and profile, and the names back.
QString CodigoComuna(const QString& comuna, platform::Connection& cn);
QString NombreComuna(const QString& codGeo, platform::Connection& cn);
std::optional<qint64> CodigoPerfil(const QString& perfil, platform::Connection& cn);
QString NombrePerfil(const std::optional<qint64>& codPerfil, platform::Connection& cn);

// The teacher, the account (see creaCuentaProfesor) and the log row; returns the new password, or
// the empty text when an account of that RUT still works and keeps its own.
QString AgregaProfesor(const data::Profesor& profesor, platform::Connection& cn);
// The teacher, the account's full name and the log row.
bool ModificaProfesor(const data::Profesor& profesor, platform::Connection& cn);
// A teacher who is gone keeps no live account: the row goes, the account is blocked, the log tells
// it with the name the tab shows.
void BorraProfesor(const QString& rut, const QString& nombreCompleto, platform::Connection& cn);

}  // namespace kalmeo::catalogs
