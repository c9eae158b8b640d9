#pragma once
// Users and permission profiles: both live in `usuarios`. A profile is a row whose password is the
// marker "#P#" and whose code is ten zero-padded digits; it is a named privilege string with three
// flags that the users tab copies into accounts. Here is everything the two tabs of Form_man_tab
// ("usu") decide and store, free of widgets: the privilege tree as data, the searches, and the
// statements that create, change and delete rows. The window only drives these.

#include "data/usuarios.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kalmeo::admin {

// --- Privilege tree ---------------------------------------------------------------------------------

// One node of the privilege tree: every top-level menu is a root, and every other item of that menu
// (at any depth, separators left out) is a direct child of it. Node k of the tree stands for
// position k of the privilege string.
struct NodoPrivilegio {
    QString clave;  // the menu item's name
    QString texto;  // its caption without "&"
    int raiz = 0;   // index of the node's root; a root points to itself
    bool esRaiz = false;
};

// The nodes in tree order (root, its items, next root...), built from the main menu tree.
const std::vector<NodoPrivilegio>& nodosPrivilegio();

// What the user's tick or clear does to the marks: an item takes its root along; a root changes alone.
void marcaPorUsuario(std::vector<bool>& marcas, int nodo, bool marcado);

// "1" for a ticked node and "0" otherwise, one character per privilege position, always the full
// length: a position with no node (an empty tree) reads "0".
QString privilegiosDesdeMarcas(const std::vector<bool>& marcas);
// One mark per node: ticked when the string holds "1" there (nothing past the end of a short string).
std::vector<bool> marcasDesdePrivilegios(const QString& privilegios);

// "Agregar", "Modificar", "Borrar" as stored in Permiso_usu ("1" = on).
QString permisosDesdeMarcas(const std::array<bool, 3>& marcas);
// A NULL or short value reads as "0" for the flags it lacks.
std::array<bool, 3> marcasDesdePermisos(const QString& permisos);

// --- Who may open the window ------------------------------------------------------------------------

// Only an administrator ("#ADM#") keeps users and profiles.
bool esAdministrador();
// What anyone else is told; nothing for an administrator. The window asks it again as it is built,
// whichever command opened it.
std::optional<platform::MessageRequest> rechazoUsuariosPerfiles();

// --- Rows ---------------------------------------------------------------------------------------------

// The boxes of the users tab are as wide as the columns they show, so a loaded row is never cut.
inline constexpr int kLargoNombreUsuario = data::kAnchoNombre;
inline constexpr int kLargoLogin = data::kAnchoLogin;
inline constexpr int kLargoCargo = data::kAnchoCargo;

struct RegistroUsuario {
    QString codigo;       // aut_nombre_usuario: a login name or a profile code
    QString nombre;       // nombre_completo_usu
    QString cargo;        // cargo_usu
    QString privilegios;  // priv_usu
    QString permisos;     // Permiso_usu, "000" when NULL
    bool perfil = false;  // the row is a profile, not an account
};

// Names of the profiles, or of the accounts, that begin with the text (as typed: a "%" in it
// matches anything), ordered by name. Accounts never list profiles and profiles never list accounts.
QStringList buscaPerfiles(const QString& inicio, platform::Connection& cn);
QStringList buscaCuentas(const QString& inicio, platform::Connection& cn);

// The entries of the profile box: "<code> - <name>" of every profile, by code.
QStringList entradasPerfiles(platform::Connection& cn);
// Whether any row, account or profile, has that login name or code.
bool existeCodigo(const QString& codigo, platform::Connection& cn);

// The first profile, or account, of that exact name; nothing when none.
std::optional<RegistroUsuario> perfilPorNombre(const QString& nombre, platform::Connection& cn);
std::optional<RegistroUsuario> cuentaPorNombre(const QString& nombre, platform::Connection& cn);
// The row of that code or login name, whatever kind it is.
std::optional<RegistroUsuario> registroPorCodigo(const QString& codigo, platform::Connection& cn);
// The privilege string of a profile, from an entry of the profile box ("0000000003 - NAME"); empty
// when the entry names no profile.
QString privilegiosDeEntradaPerfil(const QString& entrada, platform::Connection& cn);

// A new profile under the lowest free code, padded to ten digits; returns the code. A code another
// workstation takes at the same moment is drawn again.
QString creaPerfil(const QString& nombre, const QString& privilegios, const QString& permisos,
                   platform::Connection& cn);
// Changes the profile of that code (never an account).
bool modificaPerfil(const QString& codigo, const QString& nombre, const QString& privilegios,
                    const QString& permisos, platform::Connection& cn);

enum class CreacionCuenta { Creada, SinClave, Existe };
// A new account with the password in its stored form. A blank password or a login name that
// already has a row (account or profile) stores nothing.
CreacionCuenta creaCuenta(const RegistroUsuario& cuenta, const QString& clave, platform::Connection& cn);
// Saves an account as it was edited: the row is found by the login name it was loaded with, and only
// what differs from the row as loaded is written (the password only when a new one was typed), so a
// change another workstation made meanwhile to another column stays. False when the account is gone.
bool modificaCuenta(const RegistroUsuario& cargada, const RegistroUsuario& editada, const QString& claveNueva,
                    platform::Connection& cn);

// Whether REG_OPE names the login name or code. A lookup that fails counts as naming it, so that a
// row whose history can't be checked is never deleted.
bool tieneRegistrosAsociados(const QString& codigo, platform::Connection& cn);
// Deletes that one row, of its kind only.
bool eliminaPerfil(const QString& codigo, platform::Connection& cn);
bool eliminaCuenta(const QString& login, platform::Connection& cn);

}  // namespace kalmeo::admin
