#pragma once
// `usuarios`: the program's accounts and its permission profiles. A profile is a row whose password
// is the marker common::kMarcaPerfil; an account's password is stored hashed (common/claves.h). Every
// insert, update and delete of the table is here; reads may sit in the areas that need them.

#include "platform/database.h"

#include <QString>

#include <optional>

namespace kalmeo::data {

// Widths of the columns the users and profiles tabs show in boxes.
inline constexpr int kAnchoLogin = 50;
inline constexpr int kAnchoNombre = 100;
inline constexpr int kAnchoCargo = 50;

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
// The columns of an account a save changes; a column left out is not written, so what another
// workstation changed meanwhile in it stays.
struct CambiosCuenta {
    std::optional<QString> nombre;        // nombre_completo_usu
    std::optional<QString> cargo;         // cargo_usu
    std::optional<QString> privilegios;   // priv_usu
    std::optional<QString> permisos;      // Permiso_usu
    std::optional<QString> claveGuardada; // pas_usu, already in its stored form
};
// Writes those columns of the account of that login name (never a profile). False when no account
// of that login name exists, also when there was nothing to write.
bool ActualizaCuenta(const QString& login, const CambiosCuenta& cambios, platform::Connection& cn);
// Deletes the account unless the operations log names it; true when deleted.
bool EliminaCuenta(const QString& login, platform::Connection& cn);

// The first administrator: every menu, every right (receipt editing and folio release too). False
// when the login name exists (its password stays as it was).
bool InsertaAdministrador(const QString& login, const QString& claveGuardada, const QString& nombre,
                          const QString& privilegios, platform::Connection& cn);

// Replaces the stored password, only while it is still `anterior` (a login upgrading an old one).
void ReemplazaClave(const QString& login, const QString& anterior, const QString& nueva, platform::Connection& cn);

// The release-notes mark of every account with that full name.
void MarcaActualizacion(const QString& nombreCompleto, qint64 marca, platform::Connection& cn);

// --- Failed logins ------------------------------------------------------------------------------------

// The failed logins of an account in a row, and the seconds since the last (by the server's clock).
struct FallosLogin {
    int fallidos = 0;
    qint64 segundosDesdeUltimo = 0;
};
FallosLogin LeeFallosLogin(const QString& login, platform::Connection& cn);
// One more failure of the account, now.
void RegistraFalloLogin(const QString& login, platform::Connection& cn);
// A successful login starts the count again.
void LimpiaFallosLogin(const QString& login, platform::Connection& cn);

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
