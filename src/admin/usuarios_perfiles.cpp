#include "admin/usuarios_perfiles.h"

#include "common/claves.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "common/rut.h"
#include "platform/ui/dialogs.h"
#include "shell/menu_tree.h"

#include <functional>

namespace kalmeo::shell {

using platform::Connection;
using platform::RecordSet;

namespace {

const QString kPerfil = QString::fromLatin1(common::kMarcaPerfil);
constexpr int kLargoCodigoPerfil = 10;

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

QString cortado(const QString& texto, int largo) { return texto.left(largo); }

}  // namespace

// --- Privilege tree ---------------------------------------------------------------------------------

const std::vector<NodoPrivilegio>& nodosPrivilegio()
{
    static const std::vector<NodoPrivilegio> nodos = [] {
        std::vector<NodoPrivilegio> result;
        int raiz = -1;
        for (const MenuItem& item : menuTree()) {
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
    QString result(menuPositionCount(), QLatin1Char('0'));
    for (int k = 0; k < result.size() && k < int(marcas.size()); ++k)
        if (marcas[k])
            result[k] = QLatin1Char('1');
    return result;
}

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

std::array<bool, 3> marcasDesdePermisos(const QString& permisos)
{
    std::array<bool, 3> marcas{};
    for (int i = 0; i < 3 && i < permisos.size(); ++i)
        marcas[i] = permisos.at(i) == QLatin1Char('1');
    return marcas;
}

// --- Who may open the window ------------------------------------------------------------------------

bool esAdministrador() { return common::loginState().CargoUsuario == QLatin1String("#ADM#"); }

bool admiteUsuariosPerfiles()
{
    if (esAdministrador())
        return true;
    platform::msgBox(QStringLiteral("Usted no posee los privilegios necesarios para esta opción"),
                     platform::Icon::Critical, QStringLiteral("Acceso Denegado"));
    return false;
}

// --- Rows ---------------------------------------------------------------------------------------------

QStringList buscaPerfiles(const QString& inicio, Connection& cn)
{
    return nombres(cn.query(QStringLiteral("SELECT nombre_completo_usu FROM usuarios WHERE pas_usu = ? AND "
                                           "nombre_completo_usu LIKE ? ORDER BY nombre_completo_usu"),
                            {kPerfil, inicio + QLatin1Char('%')}));
}

QStringList buscaCuentas(const QString& inicio, Connection& cn)
{
    return nombres(cn.query(QStringLiteral("SELECT nombre_completo_usu FROM usuarios WHERE pas_usu <> ? AND "
                                           "nombre_completo_usu LIKE ? ORDER BY nombre_completo_usu"),
                            {kPerfil, inicio + QLatin1Char('%')}));
}

std::optional<RegistroUsuario> perfilPorNombre(const QString& nombre, Connection& cn)
{
    return primero(cn.query(kColumnas + QStringLiteral("WHERE pas_usu = ? AND nombre_completo_usu = ? "
                                                       "ORDER BY aut_nombre_usuario LIMIT 1"),
                            {kPerfil, nombre}));
}

std::optional<RegistroUsuario> cuentaPorNombre(const QString& nombre, Connection& cn)
{
    return primero(cn.query(kColumnas + QStringLiteral("WHERE pas_usu <> ? AND nombre_completo_usu = ? "
                                                       "ORDER BY aut_nombre_usuario LIMIT 1"),
                            {kPerfil, nombre}));
}

std::optional<RegistroUsuario> registroPorCodigo(const QString& codigo, Connection& cn)
{
    return primero(cn.query(kColumnas + QStringLiteral("WHERE aut_nombre_usuario = ?"), {codigo}));
}

QString privilegiosDeEntradaPerfil(const QString& entrada, Connection& cn)
{
    return common::TraeDato(QStringLiteral("usuarios"), QStringLiteral("priv_usu"),
                            QStringLiteral("aut_nombre_usuario = ? AND pas_usu = ?"),
                            {entrada.left(kLargoCodigoPerfil), kPerfil}, cn);
}

QString creaPerfil(const QString& nombre, const QString& privilegios, const QString& permisos, Connection& cn)
{
    platform::Transaction tx(cn);
    const QString codigo = common::insertaConCodigo<QString>(
        [&cn] {
            const qint64 libre = common::CodigoLibre(QStringLiteral("usuarios"), QStringLiteral("aut_nombre_usuario"), cn);
            return common::RellenaCeros(QString::number(libre), kLargoCodigoPerfil);
        },
        [&](const QString& c) {
            cn.execute(QStringLiteral("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, pas_usu, "
                                      "cargo_usu, priv_usu, Permiso_usu) VALUES (?, ?, ?, '', ?, ?)"),
                       {c, cortado(nombre, 100), kPerfil, privilegios, permisos});
        });
    tx.commit();
    return codigo;
}

bool modificaPerfil(const QString& codigo, const QString& nombre, const QString& privilegios,
                    const QString& permisos, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE usuarios SET nombre_completo_usu = ?, pas_usu = ?, cargo_usu = '', "
                              "priv_usu = ?, Permiso_usu = ? WHERE aut_nombre_usuario = ? AND pas_usu = ?"),
               {cortado(nombre, 100), kPerfil, privilegios, permisos, codigo, kPerfil}) > 0;
}

CreacionCuenta creaCuenta(const RegistroUsuario& cuenta, const QString& clave, Connection& cn)
{
    if (clave.trimmed().isEmpty())
        return CreacionCuenta::SinClave;
    // Hashing is slow on purpose: do it before the row is locked.
    const QString guardada = common::hashPassword(clave);
    platform::Transaction tx(cn);
    if (common::ExisteRegistro(QStringLiteral("usuarios"), QStringLiteral("aut_nombre_usuario = ?"), {cuenta.codigo},
                               cn))
        return CreacionCuenta::Existe;
    try {
        cn.execute(QStringLiteral("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, pas_usu, cargo_usu, "
                                  "priv_usu, Permiso_usu) VALUES (?, ?, ?, ?, ?, ?)"),
                   {cuenta.codigo, cuenta.nombre, guardada, cuenta.cargo, cuenta.privilegios, cuenta.permisos});
    } catch (const platform::DbError& e) {
        // Another workstation created the same login name since the check.
        if (e.isDuplicateKey())
            return CreacionCuenta::Existe;
        throw;
    }
    tx.commit();
    return CreacionCuenta::Creada;
}

bool modificaCuenta(const RegistroUsuario& cuenta, const QString& claveNueva, Connection& cn)
{
    QString sql = QStringLiteral("UPDATE usuarios SET nombre_completo_usu = ?, cargo_usu = ?, priv_usu = ?, Permiso_usu = ?");
    platform::Params valores{cuenta.nombre, cuenta.cargo, cuenta.privilegios, cuenta.permisos};
    if (!claveNueva.trimmed().isEmpty()) {
        sql += QStringLiteral(", pas_usu = ?");
        valores << common::hashPassword(claveNueva);
    }
    sql += QStringLiteral(" WHERE aut_nombre_usuario = ? AND pas_usu <> ?");
    valores << cuenta.codigo << kPerfil;
    return cn.execute(sql, valores) > 0;
}

bool tieneRegistrosAsociados(const QString& codigo, Connection& cn)
{
    try {
        return common::ExisteRegistro(QStringLiteral("REG_OPE"), QStringLiteral("aut_nombre_usuario = ?"), {codigo}, cn);
    } catch (const platform::DbError&) {
        return true;
    }
}

// The history check goes with the delete, so a REG_OPE row written meanwhile keeps its user.
bool eliminaPerfil(const QString& codigo, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM usuarios WHERE aut_nombre_usuario = ? AND pas_usu = ? AND NOT EXISTS "
                                     "(SELECT 1 FROM REG_OPE WHERE REG_OPE.aut_nombre_usuario = ?)"),
                      {codigo, kPerfil, codigo}) > 0;
}

bool eliminaCuenta(const QString& login, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM usuarios WHERE aut_nombre_usuario = ? AND pas_usu <> ? AND NOT EXISTS "
                                     "(SELECT 1 FROM REG_OPE WHERE REG_OPE.aut_nombre_usuario = ?)"),
                      {login, kPerfil, login}) > 0;
}

}  // namespace kalmeo::shell
