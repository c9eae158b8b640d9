/*
 * Reads and writes profiles and accounts, which share the table usuarios, and translates their
 * privileges between tree marks and strings of 0 and 1. A row whose pas_usu equals kPerfil is a
 * profile; the searches by name filter on that. A node's position in nodosPrivilegio is also its
 * position in the marks and in the stored string, so the menu's order ties the three together. An
 * edit starts from a loaded RegistroUsuario, and writes go through the data functions.
 */
#include "admin/usuarios_perfiles.h"

#include "common/claves.h"
#include "common/listas.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "common/sql_partes.h"
#include "data/usuarios.h"
#include "menu/menu_tree.h"
#include "platform/retry.h"

#include <functional>

namespace kalmeo::admin {

using platform::Connection;
using platform::RecordSet;

namespace {

const QString kPerfil = QString::fromLatin1(common::kMarcaPerfil);
// creaPerfil pads codes to this width and privilegiosDeEntradaPerfil cuts the same width back out
// of an entry, so both must use one value.
constexpr int kLargoCodigoPerfil = 10;

// primero reads these columns by position, 0 to 5, so a change of order must be made there too.
// The closing space separates the table name from the WHERE that callers append.
const QString kColumnas = QStringLiteral(
    "SELECT aut_nombre_usuario, nombre_completo_usu, cargo_usu, priv_usu, Permiso_usu, pas_usu FROM usuarios ");

std::optional<RegistroUsuario> primero(const RecordSet& rs)
{
    if (rs.isEmpty())
        return std::nullopt;
    RegistroUsuario r;
    r.codigo = rs.at(0, 0).toString();
    r.nombre = rs.at(0, 1).toString();
    r.cargo = rs.at(0, 2).toString();
    r.privilegios = rs.at(0, 3).toString();
    // A NULL here becomes three unticked boxes; an empty string is kept as it is, and
    // marcasDesdePermisos reads it the same way.
    r.permisos = rs.at(0, 4).isNull() ? QStringLiteral("000") : rs.at(0, 4).toString();
    // Read only to tell the kinds apart; the stored password never leaves this file.
    r.perfil = rs.at(0, 5).toString() == kPerfil;
    return r;
}

QStringList nombres(const RecordSet& rs)
{
    QStringList result;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        result << rs.at(i, 0).toString();
    return result;
}

data::Usuario aUsuario(const RegistroUsuario& r)
{
    return {r.codigo, r.nombre, r.cargo, r.privilegios, r.permisos};
}

}  // namespace

// --- Privilege tree ---------------------------------------------------------------------------------

const std::vector<NodoPrivilegio>& nodosPrivilegio()
{
    // Built on the first call and kept for the life of the program, so references to it stay
    // valid.
    static const std::vector<NodoPrivilegio> nodos = [] {
        std::vector<NodoPrivilegio> result;
        int raiz = -1;
        // Separators take no position, and raiz is an index into the result, not into the menu.
        // For root, child, separator, child, root the nodes are 0 to 3 with raiz 0, 0, 0, 3. A
        // deeper node also points to its top-level root, not to its direct parent.
        for (const menu::MenuItem& item : menu::menuTree()) {
            if (item.separator)
                continue;
            if (item.level == 0)
                raiz = int(result.size());
            result.push_back({item.name, QString(item.caption).remove(QLatin1Char('&')), raiz, item.level == 0});
        }
        return result;
    }();
    return nodos;
}

// A child passes its new value to its root, whatever its siblings hold: ticking a child ticks the
// root, unticking it clears the root. Changing a root leaves its children alone. An index out of
// range is ignored.
void marcaPorUsuario(std::vector<bool>& marcas, int nodo, bool marcado)
{
    const auto& nodos = nodosPrivilegio();
    if (nodo < 0 || nodo >= int(marcas.size()) || nodo >= int(nodos.size()))
        return;
    marcas[nodo] = marcado;
    const int raiz = nodos[nodo].raiz;
    if (!nodos[nodo].esRaiz && raiz >= 0 && raiz < int(marcas.size()))
        marcas[raiz] = marcado;
}

QString privilegiosDesdeMarcas(const std::vector<bool>& marcas)
{
    // The length comes from the menu, not from the marks: with 5 positions, the marks true, false,
    // true give "10100".
    QString result(menu::menuPositionCount(), QLatin1Char('0'));
    for (int k = 0; k < result.size() && k < int(marcas.size()); ++k)
        if (marcas[k])
            result[k] = QLatin1Char('1');
    return result;
}

// Accepts a string of any length: missing positions stay unticked, surplus ones are dropped, and
// any character other than 1 counts as unticked.
std::vector<bool> marcasDesdePrivilegios(const QString& privilegios)
{
    std::vector<bool> marcas(nodosPrivilegio().size(), false);
    for (int k = 0; k < int(marcas.size()) && k < privilegios.size(); ++k)
        marcas[k] = privilegios.at(k) == QLatin1Char('1');
    return marcas;
}

QString permisosDesdeMarcas(const std::array<bool, 3>& marcas)
{
    QString result;
    for (bool m : marcas)
        result += m ? QLatin1Char('1') : QLatin1Char('0');
    return result;
}

// A short string fills from the left: "1" gives true, false, false, which permisosDesdeMarcas
// writes back as "100".
std::array<bool, 3> marcasDesdePermisos(const QString& permisos)
{
    std::array<bool, 3> marcas{};
    for (int i = 0; i < 3 && i < permisos.size(); ++i)
        marcas[i] = permisos.at(i) == QLatin1Char('1');
    return marcas;
}

// --- Who may open the window ------------------------------------------------------------------------

bool esAdministrador() { return common::loginState().CargoUsuario == QLatin1String("#ADM#"); }

// No value means the user may go on; otherwise the message is only prepared here, and showing it
// is left to the caller.
std::optional<platform::MessageRequest> rechazoUsuariosPerfiles()
{
    if (esAdministrador())
        return std::nullopt;
    platform::MessageRequest rechazo;
    rechazo.text = QStringLiteral("Usted no posee los privilegios necesarios para esta opción");
    rechazo.icon = platform::Icon::Critical;
    rechazo.title = QStringLiteral("Acceso Denegado");
    return rechazo;
}

// --- Rows ---------------------------------------------------------------------------------------------

QStringList buscaPerfiles(const QString& inicio, Connection& cn)
{
    return nombres(cn.query(QStringLiteral("SELECT nombre_completo_usu FROM usuarios WHERE pas_usu = ? AND "
                                           "nombre_completo_usu LIKE ? ORDER BY nombre_completo_usu"),
                            {kPerfil, common::prefijoLike(inicio, common::ComodinUsuario::Porcentaje)}));
}

QStringList buscaCuentas(const QString& inicio, Connection& cn)
{
    // In SQL a NULL pas_usu satisfies neither = nor <>, so such a row appears in neither the
    // accounts nor the profiles.
    return nombres(cn.query(QStringLiteral("SELECT nombre_completo_usu FROM usuarios WHERE pas_usu <> ? AND "
                                           "nombre_completo_usu LIKE ? ORDER BY nombre_completo_usu"),
                            {kPerfil, common::prefijoLike(inicio, common::ComodinUsuario::Porcentaje)}));
}

QStringList entradasPerfiles(Connection& cn)
{
    // The code must come first in the entry, because privilegiosDeEntradaPerfil takes it from the
    // left.
    return common::ValoresColumna(QStringLiteral("usuarios"),
                                  QStringLiteral("CONCAT(aut_nombre_usuario, ' - ', nombre_completo_usu)"),
                                  QStringLiteral("WHERE pas_usu = ? ORDER BY aut_nombre_usuario"), {kPerfil}, cn);
}

bool existeCodigo(const QString& codigo, Connection& cn)
{
    return common::ExisteRegistro(QStringLiteral("usuarios"), QStringLiteral("aut_nombre_usuario = ?"), {codigo}, cn);
}

std::optional<RegistroUsuario> perfilPorNombre(const QString& nombre, Connection& cn)
{
    return primero(cn.query(kColumnas + QStringLiteral("WHERE pas_usu = ? AND nombre_completo_usu = ? "
                                                       "ORDER BY aut_nombre_usuario LIMIT 1"),
                            {kPerfil, nombre}));
}

// Names may repeat; the lowest code wins, so the result is the same on every call.
std::optional<RegistroUsuario> cuentaPorNombre(const QString& nombre, Connection& cn)
{
    return primero(cn.query(kColumnas + QStringLiteral("WHERE pas_usu <> ? AND nombre_completo_usu = ? "
                                                       "ORDER BY aut_nombre_usuario LIMIT 1"),
                            {kPerfil, nombre}));
}

// Finds either kind of row; the caller tells them apart by the field perfil.
std::optional<RegistroUsuario> registroPorCodigo(const QString& codigo, Connection& cn)
{
    return primero(cn.query(kColumnas + QStringLiteral("WHERE aut_nombre_usuario = ?"), {codigo}));
}

// From "0000000042 - Caja" the first ten characters give the code 0000000042. The test on pas_usu
// keeps an account with that code from answering.
QString privilegiosDeEntradaPerfil(const QString& entrada, Connection& cn)
{
    return common::TraeDato(QStringLiteral("usuarios"), QStringLiteral("priv_usu"),
                            QStringLiteral("aut_nombre_usuario = ? AND pas_usu = ?"),
                            {entrada.left(kLargoCodigoPerfil), kPerfil}, cn);
}

QString creaPerfil(const QString& nombre, const QString& privilegios, const QString& permisos, Connection& cn)
{
    // One row, so no transaction: a locking draw's gap locks would make workstations creating
    // profiles at once deadlock on their inserts, while a plain draw only meets the key, and draws
    // again.
    return common::insertaConCodigo<QString>(
        [&cn] {
            const qint64 libre = common::CodigoLibre(QStringLiteral("usuarios"), QStringLiteral("aut_nombre_usuario"), cn);
            // The fixed width also makes text order follow number order: 0000000009 sorts before
            // 0000000010, whereas a bare 9 would sort after 10.
            return common::RellenaCeros(QString::number(libre), kLargoCodigoPerfil);
        },
        [&](const QString& c) { data::InsertaPerfil(c, nombre, privilegios, permisos, cn); });
}

bool modificaPerfil(const QString& codigo, const QString& nombre, const QString& privilegios,
                    const QString& permisos, Connection& cn)
{
    return data::ActualizaPerfil(codigo, nombre, privilegios, permisos, cn);
}

CreacionCuenta creaCuenta(const RegistroUsuario& cuenta, const QString& clave, Connection& cn)
{
    // Trimming serves only this test; the password is hashed as typed, with any outer spaces.
    if (clave.trimmed().isEmpty())
        return CreacionCuenta::SinClave;
    // Hashing is slow on purpose: do it before the row is locked.
    const QString guardada = common::hashPassword(clave);
    // The body may run more than once, so each attempt opens its own transaction and repeats the
    // check, while the hash is computed once outside. Both Existe exits leave without committing.
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        if (common::ExisteRegistro(QStringLiteral("usuarios"), QStringLiteral("aut_nombre_usuario = ?"),
                                   {cuenta.codigo}, cn))
            return CreacionCuenta::Existe;
        // Another workstation may have created the same login name since the check.
        if (!data::InsertaCuenta(aUsuario(cuenta), guardada, cn))
            return CreacionCuenta::Existe;
        tx.commit();
        return CreacionCuenta::Creada;
    });
}

// Passes on only the fields that differ from the loaded record, so an untouched field is not
// rewritten with an old value. The row is found by the loaded code; a different code in editada
// has no effect.
bool modificaCuenta(const RegistroUsuario& cargada, const RegistroUsuario& editada, const QString& claveNueva,
                    Connection& cn)
{
    data::CambiosCuenta cambios;
    // An empty optional stands for unchanged. Qt treats a null and an empty string as equal, so a
    // NULL cargo shown as an empty box is no change.
    const auto siCambia = [](const QString& antes, const QString& ahora) {
        return antes == ahora ? std::nullopt : std::optional<QString>(ahora);
    };
    cambios.nombre = siCambia(cargada.nombre, editada.nombre);
    cambios.cargo = siCambia(cargada.cargo, editada.cargo);
    // The tree and the boxes show the stored strings in their own full form: what the user left as
    // shown is no change, however the stored string was written.
    cambios.privilegios =
        siCambia(privilegiosDesdeMarcas(marcasDesdePrivilegios(cargada.privilegios)), editada.privilegios);
    // A stored "1" is compared as "100", so boxes left alone yield no change.
    cambios.permisos = siCambia(permisosDesdeMarcas(marcasDesdePermisos(cargada.permisos)), editada.permisos);
    // A blank box means keep the current password.
    if (!claveNueva.trimmed().isEmpty())
        cambios.claveGuardada = common::hashPassword(claveNueva);
    return data::ActualizaCuenta(cargada.codigo, cambios, cn);
}

bool tieneRegistrosAsociados(const QString& codigo, Connection& cn)
{
    try {
        return common::ExisteRegistro(QStringLiteral("REG_OPE"), QStringLiteral("aut_nombre_usuario = ?"), {codigo}, cn);
    } catch (const platform::DbError&) {
        // A failed query can't show that there are no records, so the answer is the cautious one:
        // treat the code as in use.
        return true;
    }
}

bool eliminaPerfil(const QString& codigo, Connection& cn)
{
    return data::EliminaPerfil(codigo, cn);
}

// Neither this nor eliminaPerfil calls tieneRegistrosAsociados; a caller that depends on that
// answer must ask before deleting.
bool eliminaCuenta(const QString& login, Connection& cn)
{
    return data::EliminaCuenta(login, cn);
}

}  // namespace kalmeo::admin
