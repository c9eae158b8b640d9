/*
 * Keeps accounts and permission profiles in one table, `usuarios`, and tells them apart by whether
 * pas_usu holds the profile marker. The edits and deletes made for one kind test the marker in
 * their WHERE clause, so a code of the other kind matches no row and answers false. Failed logins
 * are counted apart, in `intentos_login`, where a missing row stands for no failures. Nothing here
 * begins or commits a transaction, so steps that must hold together need one from the caller.
 */
#include "data/usuarios.h"

#include "common/claves.h"
#include "data/columnas.h"

#include <QStringList>

namespace kalmeo::data {

using platform::Connection;
using platform::DbError;
using platform::Params;

namespace {

// Column widths of the table.
constexpr int kLoginUsuario = kAnchoLogin;
// Login, name and role reuse the header's constants, so a width changed there changes these writes
// too.
constexpr int kNombreUsuario = kAnchoNombre;
constexpr int kCargo = kAnchoCargo;
constexpr int kPrivilegios = 255;
constexpr int kPermisos = 3;
constexpr int kRutUsuario = 15;

// Bound as a value both to leave profiles out (`pas_usu <> ?`) and to pick them (`pas_usu = ?`).
const QString perfil()
{
    return QString::fromLatin1(common::kMarcaPerfil);
}

// The history check goes with the delete, so a REG_OPE row written meanwhile keeps its user.
const QString kSinHistoria = QStringLiteral(
    " AND NOT EXISTS (SELECT 1 FROM REG_OPE WHERE REG_OPE.aut_nombre_usuario = usuarios.aut_nombre_usuario)");

}  // namespace

// The table's key decides whether the login is taken, with no SELECT before, so two workstations
// adding the same login cannot both succeed. The stored password is bound uncut, since a shortened
// hash would no longer match.
bool InsertaCuenta(const Usuario& cuenta, const QString& claveGuardada, Connection& cn)
{
    try {
        cn.execute(QStringLiteral("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, pas_usu, cargo_usu, "
                                  "priv_usu, Permiso_usu) VALUES (?, ?, ?, ?, ?, ?)"),
                   {cortaAColumna(cuenta.codigo, kLoginUsuario), cortaAColumna(cuenta.nombre, kNombreUsuario), claveGuardada,
                    cortaAColumna(cuenta.cargo, kCargo), cortaAColumna(cuenta.privilegios, kPrivilegios),
                    cortaAColumna(cuenta.permisos, kPermisos)});
    } catch (const DbError& e) {
        // Only a duplicate key becomes false; other database errors go on to the caller.
        if (e.isDuplicateKey())
            return false;
        throw;
    }
    return true;
}

// Builds the SET list from the fields that hold a value. With only cargo and permisos given it
// reads "cargo_usu = ?, Permiso_usu = ?", and the values are cargo, permisos, login, marker.
bool ActualizaCuenta(const QString& login, const CambiosCuenta& cambios, Connection& cn)
{
    QStringList columnas;
    Params valores;
    const auto pon = [&](const char* columna, const std::optional<QString>& valor, int ancho) {
        // Only nullopt skips a column; an empty string is a value and is written.
        if (!valor)
            return;
        columnas << QString::fromLatin1(columna) + QStringLiteral(" = ?");
        // Width 0 binds the value whole, as the stored password needs.
        valores << (ancho > 0 ? cortaAColumna(*valor, ancho) : *valor);
    };
    pon("nombre_completo_usu", cambios.nombre, kNombreUsuario);
    pon("cargo_usu", cambios.cargo, kCargo);
    pon("priv_usu", cambios.privilegios, kPrivilegios);
    pon("Permiso_usu", cambios.permisos, kPermisos);
    pon("pas_usu", cambios.claveGuardada, 0);
    // An UPDATE with an empty SET list is not valid SQL, so a SELECT answers whether the account
    // exists.
    if (columnas.isEmpty())
        return !cn.query(QStringLiteral("SELECT 1 FROM usuarios WHERE aut_nombre_usuario = ? AND pas_usu <> ?"),
                         {login, perfil()})
                    .isEmpty();
    // The placeholders are positional: these two belong to the WHERE clause and must come after
    // the SET values.
    valores << login << perfil();
    return cn.execute(QStringLiteral("UPDATE usuarios SET ") + columnas.join(QStringLiteral(", ")) +
                          QStringLiteral(" WHERE aut_nombre_usuario = ? AND pas_usu <> ?"),
                      valores) > 0;
}

// False covers three cases the caller cannot tell apart: no such login, a profile's code, or a
// user named in REG_OPE.
bool EliminaCuenta(const QString& login, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM usuarios WHERE aut_nombre_usuario = ? AND pas_usu <> ?") + kSinHistoria,
                      {login, perfil()}) > 0;
}

// The role and rights are literals in the statement; '111' fills the three characters of
// Permiso_usu.
bool InsertaAdministrador(const QString& login, const QString& claveGuardada, const QString& nombre,
                          const QString& privilegios, Connection& cn)
{
    try {
        cn.execute(QStringLiteral("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, "
                                  "priv_usu, Permiso_usu, Finanzas, MODIFICAR_NOTAS, edicion_boletas, liberacion_folios) "
                                  "VALUES (?, ?, ?, 'ADMINISTRADOR-#ADM#', ?, '111', 1, '1', '1', '1')"),
                   {cortaAColumna(login, kLoginUsuario), claveGuardada, cortaAColumna(nombre, kNombreUsuario),
                    cortaAColumna(privilegios, kPrivilegios)});
    } catch (const DbError& e) {
        if (e.isDuplicateKey())
            return false;
        throw;
    }
    return true;
}

// The old stored value in the WHERE clause makes this a compare-and-set: if the password changed
// after the caller read it, no row matches and the newer one stays. The caller is not told which
// happened.
void ReemplazaClave(const QString& login, const QString& anterior, const QString& nueva, Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE usuarios SET pas_usu = ? WHERE aut_nombre_usuario = ? AND pas_usu = ?"),
               {nueva, login, anterior});
}

// There is no marker test, so a profile with that name takes the mark too.
void MarcaActualizacion(const QString& nombreCompleto, qint64 marca, Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE usuarios SET MOSTRAR_ACTUALIZACION = ? WHERE nombre_completo_usu = ?"),
               {marca, nombreCompleto});
}

// Without a row the struct's defaults answer 0 failures. The three functions on this table pass
// the login through the same width, so a long name finds the row it was counted under.
FallosLogin LeeFallosLogin(const QString& login, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT fallidos, TIMESTAMPDIFF(SECOND, ultimo_fallo, NOW()) FROM intentos_login "
                       "WHERE aut_nombre_usuario = ?"),
        {cortaAColumna(login, kLoginUsuario)});
    if (rs.eof())
        return {};
    return {rs.field(0).toInt(), rs.field(1).toLongLong()};
}

// One statement inserts or increments, so simultaneous failures are both counted: the first stores
// 1, the next makes it 2. The update branch needs a unique key on the login.
void RegistraFalloLogin(const QString& login, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO intentos_login (aut_nombre_usuario, fallidos, ultimo_fallo) VALUES (?, 1, NOW()) "
                              "ON DUPLICATE KEY UPDATE fallidos = fallidos + 1, ultimo_fallo = NOW()"),
               {cortaAColumna(login, kLoginUsuario)});
}

void LimpiaFallosLogin(const QString& login, Connection& cn)
{
    cn.execute(QStringLiteral("DELETE FROM intentos_login WHERE aut_nombre_usuario = ?"), {cortaAColumna(login, kLoginUsuario)});
}

// The lock outlives the statement only inside a transaction. A blocked account still has its row
// and gives a value; nullopt means there is no row.
std::optional<QString> ClaveCuentaBloqueando(const QString& login, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT pas_usu FROM usuarios WHERE aut_nombre_usuario = ? FOR UPDATE"), {login});
    if (rs.eof())
        return std::nullopt;
    return rs.field(0).toString();
}

// The RUT is bound twice, as login and as rut_usu, each with its own width. Permiso_usu is in
// neither list, so an existing account keeps it.
void GuardaCuentaProfesor(const QString& rut, const QString& claveGuardada, const QString& nombre,
                          const QString& privilegios, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO usuarios (aut_nombre_usuario, pas_usu, nombre_completo_usu, cargo_usu, "
                              "priv_usu, rut_usu) VALUES (?, ?, ?, 'DOCENTE', ?, ?) "
                              "ON DUPLICATE KEY UPDATE pas_usu = VALUES(pas_usu), "
                              "nombre_completo_usu = VALUES(nombre_completo_usu), cargo_usu = VALUES(cargo_usu), "
                              "priv_usu = VALUES(priv_usu), rut_usu = VALUES(rut_usu)"),
               {cortaAColumna(rut, kLoginUsuario), claveGuardada, cortaAColumna(nombre, kNombreUsuario),
                cortaAColumna(privilegios, kPrivilegios), cortaAColumna(rut, kRutUsuario)});
}

// The login stays as it is; AsignaCargoProfesorJefe finds teachers by this column.
void ActualizaRutCuenta(const QString& login, const QString& rut, Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE usuarios SET rut_usu = ? WHERE aut_nombre_usuario = ?"),
               {cortaAColumna(rut, kRutUsuario), login});
}

void ActualizaNombreCuenta(const QString& login, const QString& nombre, Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE usuarios SET nombre_completo_usu = ? WHERE aut_nombre_usuario = ?"),
               {cortaAColumna(nombre, kNombreUsuario), login});
}

// REPEAT keeps the length of priv_usu: "10110" becomes "00000". The row itself stays, so
// GuardaCuentaProfesor can reopen it.
void BloqueaCuenta(const QString& login, Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE usuarios SET pas_usu = '', priv_usu = REPEAT('0', CHAR_LENGTH(priv_usu)) "
                              "WHERE aut_nombre_usuario = ?"),
               {login});
}

// Only rows with the role 'DOCENTE-#PRO#' change; plain 'DOCENTE' stays, and no role is taken back
// from teachers without a course.
void AsignaCargoProfesorJefe(const QString& agno, Connection& cn)
{
    cn.execute(QStringLiteral("UPDATE usuarios SET cargo_usu = 'DOCENTE-#PJE#' WHERE cargo_usu = 'DOCENTE-#PRO#' "
                              "AND rut_usu IN (SELECT rut_prof FROM cursos WHERE agno = ?)"),
               {agno});
}

// The marker in pas_usu is what makes the row a profile. Unlike InsertaCuenta, a duplicate key is
// not caught here.
void InsertaPerfil(const QString& codigo, const QString& nombre, const QString& privilegios,
                   const QString& permisos, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, pas_usu, cargo_usu, "
                              "priv_usu, Permiso_usu) VALUES (?, ?, ?, '', ?, ?)"),
               {codigo, cortaAColumna(nombre, kNombreUsuario), perfil(), cortaAColumna(privilegios, kPrivilegios),
                cortaAColumna(permisos, kPermisos)});
}

// The marker is bound twice, as the value written and as the condition, so the row stays a
// profile.
bool ActualizaPerfil(const QString& codigo, const QString& nombre, const QString& privilegios,
                     const QString& permisos, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE usuarios SET nombre_completo_usu = ?, pas_usu = ?, cargo_usu = '', "
                                     "priv_usu = ?, Permiso_usu = ? WHERE aut_nombre_usuario = ? AND pas_usu = ?"),
                      {cortaAColumna(nombre, kNombreUsuario), perfil(), cortaAColumna(privilegios, kPrivilegios),
                       cortaAColumna(permisos, kPermisos), codigo, perfil()}) > 0;
}

bool EliminaPerfil(const QString& codigo, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM usuarios WHERE aut_nombre_usuario = ? AND pas_usu = ?") + kSinHistoria,
                      {codigo, perfil()}) > 0;
}

}  // namespace kalmeo::data
