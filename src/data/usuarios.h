#pragma once
// `usuarios`: the program's accounts and its permission profiles. A profile is a row whose password
// is the marker common::kMarcaPerfil; an account's password is stored hashed (common/claves.h). Every
// insert, update and delete of the table is here; reads may sit in the areas that need them.

#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::data {

// The columns the users and profiles tabs edit.
struct Usuario {
    QString codigo;       // aut_nombre_usuario: a login name or a profile code
    QString nombre;       // nombre_completo_usu
    QString cargo;        // cargo_usu
    QString privilegios;  // priv_usu
    QString permisos;     // Permiso_usu
};

// --- Accounts ---------------------------------------------------------------------------------------

// Inserts an account with its stored (hashed) password; false when the login name exists already.
bool InsertaCuenta(const Usuario& cuenta, const QString& claveGuardada, platform::Connection& cn);
// Changes an account's editable columns, and its password when a new stored one is given. False when
// no account of that login name exists (a profile of that code is never touched).
bool ActualizaCuenta(const Usuario& cuenta, const std::optional<QString>& claveGuardada, platform::Connection& cn);
// Deletes the account unless the operations log names it; true when deleted.
bool EliminaCuenta(const QString& login, platform::Connection& cn);

// The first administrator: every menu, every right. False when the login name exists (its password
// stays as it was).
bool InsertaAdministrador(const QString& login, const QString& claveGuardada, const QString& nombre,
                          const QString& privilegios, platform::Connection& cn);

// Replaces the stored password, only while it is still `anterior` (a login upgrading an old one).
void ReemplazaClave(const QString& login, const QString& anterior, const QString& nueva, platform::Connection& cn);

// The release-notes mark of every account with that full name.
void MarcaActualizacion(const QString& nombreCompleto, qint64 marca, platform::Connection& cn);

// --- Teachers' accounts -------------------------------------------------------------------------------

// The stored password of the account, locking its row until the transaction ends; nullopt when there
// is no such account.
std::optional<QString> ClaveCuentaBloqueando(const QString& login, platform::Connection& cn);
// Creates the teacher's account (login = RUT), or reopens a blocked one with the new password, the
// role "DOCENTE" and the given menus.
void GuardaCuentaProfesor(const QString& rut, const QString& claveGuardada, const QString& nombre,
                          const QString& privilegios, platform::Connection& cn);
void ActualizaRutCuenta(const QString& login, const QString& rut, platform::Connection& cn);
void ActualizaNombreCuenta(const QString& login, const QString& nombre, platform::Connection& cn);
// No password matches the account any more and no menu is granted.
void BloqueaCuenta(const QString& login, platform::Connection& cn);
// Teachers who head a course in the year get the course-head role.
void AsignaCargoProfesorJefe(const QString& agno, platform::Connection& cn);

// --- Profiles -----------------------------------------------------------------------------------------

// Inserts a profile with the code given; the table's key refuses a code taken meanwhile (DbError).
void InsertaPerfil(const QString& codigo, const QString& nombre, const QString& privilegios,
                   const QString& permisos, platform::Connection& cn);
// False when no profile of that code exists (an account of that name is never touched).
bool ActualizaPerfil(const QString& codigo, const QString& nombre, const QString& privilegios,
                     const QString& permisos, platform::Connection& cn);
bool EliminaPerfil(const QString& codigo, platform::Connection& cn);

}  // namespace kalmeo::data
