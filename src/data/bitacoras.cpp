/*
 * Writes the program's audit rows: who did what, from which computer and when. Five of the logs
 * share a layout and go through insertaFilas, which puts the session's user and computer in front
 * of each row's own values and can store many rows in one statement. REG_OPE, `becas_log` and
 * `cambioapoderado_log` have layouts of their own and are written directly. Everything runs on the
 * caller's connection and nothing here commits, so inside a transaction a log row stands or falls
 * with the change it describes. User and address come from the shared login state, which has to be
 * filled in before a user's operations are logged.
 */
#include "data/bitacoras.h"

#include "common/login_state.h"
#include "data/columnas.h"

#include <QDateTime>
#include <QStringList>
#include <QSysInfo>

namespace kalmeo::data {

using common::LoginState;
using common::loginState;
using platform::Params;

namespace {

// Column widths of the tables.
constexpr int kLogin = 50;
constexpr int kNombre = 100;
constexpr int kIp = 45;
constexpr int kPc = 100;
constexpr int kRutBitacora = 15;
constexpr int kAccion = 100;
constexpr int kDetalle = 1000;
constexpr int kCodOpe = 10;
// These widths mirror the table definitions: when a column is resized, its constant has to follow.
constexpr int kDesOpe = 100;

QString corta(const QString& texto, int ancho)
{
    return cortaAColumna(texto, ancho);
}

// The six leading columns shared by the five server-stamped logs, for each row of `filas` (one
// statement for all of them).
void insertaFilas(const QString& tabla, const QString& columnas, const std::vector<Params>& filas,
                  platform::Connection& cn)
{
    // `tabla` and `columnas` become part of the SQL text, so they must be fixed names from the
    // code; data goes in `filas`. Each entry needs as many values as `columnas` has names, and
    // `filas` must not be empty, since VALUES with no group after it is not valid SQL.
    const LoginState& s = loginState();
    const Params quien{corta(s.UsuarioActual, kLogin), corta(s.NombreUsuario, kNombre), corta(s.IPLocal, kIp),
                       corta(NombreEquipo(), kPc)};
    // Values are laid out row by row, with the four session values repeated before each row's own.
    // Two student rows of two values each give 2 x (4 + 2) = 12 bound values.
    Params valores;
    QStringList grupos;
    for (const Params& propios : filas) {
        valores += quien;
        valores += propios;
        QString marcas;
        for (qsizetype i = 0; i < propios.size(); ++i)
            marcas += QStringLiteral(", ?");
        // Date and time are computed by the server, so workstations with differing clocks still
        // log on one time line.
        grupos << QStringLiteral("(?, ?, ?, ?, CURDATE(), CURTIME()%1)").arg(marcas);
    }
    cn.execute(QStringLiteral("INSERT INTO %1 (login_usuario, nombre_usuario, IP, PC, Fecha, Hora, %2) VALUES %3")
                   .arg(tabla, columnas, grupos.join(QStringLiteral(", "))),
               valores);
}

bool inserta(const QString& tabla, const QString& columnas, const Params& propios, platform::Connection& cn)
{
    insertaFilas(tabla, columnas, {propios}, cn);
    // The result is always true and carries no information about the rows written.
    return true;
}

// The order here is the order of the values in propiosFinanzas; change both together. The single
// and the batch finance logs both rely on the pair.
const QString kColumnasBitacoraFinanzas =
    QStringLiteral("ci_alu, run_apo, accion, accion_detalle, folio_inicial, folio_final");

Params propiosFinanzas(const QString& ciAlu, const QString& runApo, const QString& accion, const QString& accionDetalle,
                       qint64 folioInicial, qint64 folioFinal)
{
    return {corta(ciAlu, kRutBitacora), corta(runApo, kRutBitacora), corta(accion, kAccion),
            corta(accionDetalle, kDetalle), folioInicial, folioFinal};
}

}  // namespace

namespace {

// A row of a login, under no user: before it nobody has logged in, and a row under the account
// would keep it from ever being deleted.
void registraLogin(const QString& codigo, const QString& descripcion, platform::Connection& cn)
{
    const LoginState& s = loginState();
    // One reading of the workstation's clock supplies both columns, so the date and the time
    // cannot fall on either side of midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    // The user column gets an empty text and the login typed goes into the description instead.
    // `codigo` is bound uncut, so the callers' literals must fit the 10 characters of the column:
    // "LOGIN_ERR" has 9.
    cn.execute(QStringLiteral("INSERT INTO REG_OPE (aut_nombre_usuario, FEC_OPE, HOR_OPE, COD_OPE, DES_OPE, PC_IP, "
                              "PC_NOM) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {QString(), ahora.date().toString(QStringLiteral("yyyy-MM-dd")), ahora.time().toString(QStringLiteral("HH:mm:ss")),
                codigo, corta(descripcion, kDesOpe), corta(s.IPLocal, kIp),
                corta(s.NombrePC.isEmpty() ? NombreEquipo() : s.NombrePC, kPc)});
}

}  // namespace

void RegistraLoginFallido(const QString& login, const QString& motivo, platform::Connection& cn)
{
    // The reason comes first because the description is cut to 100 characters: an overlong login
    // loses its own end, not the reason.
    registraLogin(QStringLiteral("LOGIN_ERR"), motivo + QStringLiteral(": ") + login, cn);
}

void RegistraLoginAceptado(const QString& login, const QString& donde, platform::Connection& cn)
{
    registraLogin(QStringLiteral("LOGIN"), QStringLiteral("Inicio de sesión: ") + login + QLatin1Char(' ') + donde, cn);
}

void RegistraOperacion(const QString& codigo, const QString& descripcion, platform::Connection& cn)
{
    // Unlike the login rows, this one is stored under the session's UsuarioRegOpe, a field
    // separate from the UsuarioActual that the other logs use.
    const LoginState& s = loginState();
    const QDateTime ahora = QDateTime::currentDateTime();
    cn.execute(QStringLiteral("INSERT INTO REG_OPE (aut_nombre_usuario, FEC_OPE, HOR_OPE, COD_OPE, DES_OPE, PC_IP, "
                              "PC_NOM) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {corta(s.UsuarioRegOpe, kLogin), ahora.date().toString(QStringLiteral("yyyy-MM-dd")),
                ahora.time().toString(QStringLiteral("HH:mm:ss")), corta(codigo, kCodOpe),
                corta(descripcion, kDesOpe), corta(s.IPLocal, kIp), corta(s.NombrePC, kPc)});
}

bool BitacoraAlumno(const QString& ciAlu, const QString& accion, platform::Connection& cn)
{
    // Goes through the list version so that one action and several are cut and stored in the same
    // way.
    BitacorasAlumno(ciAlu, {accion}, cn);
    return true;
}

void BitacorasAlumno(const QString& ciAlu, const QStringList& acciones, platform::Connection& cn)
{
    std::vector<Params> filas;
    // Each action becomes a row of its own, in list order, all with the same student. The text is
    // limited by kDetalle, not by the shorter kAccion, as this table has a single text column for
    // it.
    for (const QString& accion : acciones)
        filas.push_back({corta(ciAlu, kRutBitacora), corta(accion, kDetalle)});
    // An empty list writes nothing, which also keeps insertaFilas from building a statement
    // without rows.
    if (!filas.empty())
        insertaFilas(QStringLiteral("hist_vitacora_alumno"), QStringLiteral("ci_alu, accion_realizada"), filas, cn);
}

void Log_CambioApoderado(const QString& accion, platform::Connection& cn)
{
    const LoginState& s = loginState();
    // The year stored is the server's current calendar year, not a school year chosen in the
    // program.
    cn.execute(QStringLiteral("INSERT INTO cambioapoderado_log (LOGIN_USUARIO, NOMBRE_USUARIO, agno, ACCION, "
                              "FECHA_MODIFICACION) VALUES (?, ?, YEAR(CURRENT_DATE), ?, NOW())"),
               {corta(s.UsuarioActual, kNombre), corta(s.NombreUsuario, kNombre), accion});
}

bool BitacoraFinanzas(const QString& ciAlu, const QString& runApo, const QString& accion,
                      const QString& accionDetalle, qint64 folioInicial, qint64 folioFinal, platform::Connection& cn)
{
    return inserta(QStringLiteral("fnza_historico_log"), kColumnasBitacoraFinanzas,
                   propiosFinanzas(ciAlu, runApo, accion, accionDetalle, folioInicial, folioFinal), cn);
}

void BitacorasFinanzas(const std::vector<FilaBitacoraFinanzas>& filas, platform::Connection& cn)
{
    std::vector<Params> propios;
    propios.reserve(filas.size());
    for (const FilaBitacoraFinanzas& f : filas)
        propios.push_back(propiosFinanzas(f.ciAlu, f.runApo, f.accion, f.accionDetalle, f.folioInicial, f.folioFinal));
    // With no rows the call does nothing, so callers may pass an empty batch.
    if (!propios.empty())
        insertaFilas(QStringLiteral("fnza_historico_log"), kColumnasBitacoraFinanzas, propios, cn);
}

bool BitacoraProfesor(const QString& rutProf, const QString& accion, const QString& accionDetalle, platform::Connection& cn)
{
    return inserta(QStringLiteral("hist_vitacora_profesores"), QStringLiteral("rut_prof, accion, accion_detalle"),
                   {corta(rutProf, kRutBitacora), corta(accion, kAccion), corta(accionDetalle, kDetalle)}, cn);
}

bool BitacoraAsistencia(const QString& rutUsu, const QString& accion, const QString& accionDetalle, platform::Connection& cn)
{
    return inserta(QStringLiteral("hist_vitacora_asistencia"), QStringLiteral("rut_usu, accion, accion_detalle"),
                   {corta(rutUsu, kRutBitacora), corta(accion, kAccion), corta(accionDetalle, kDetalle)}, cn);
}

bool BitacoraAtrasos(const QString& rutUsu, const QString& accion, const QString& accionDetalle, platform::Connection& cn)
{
    return inserta(QStringLiteral("hist_vitacora_atrasos"), QStringLiteral("rut_usu, accion, accion_detalle"),
                   {corta(rutUsu, kRutBitacora), corta(accion, kAccion), corta(accionDetalle, kDetalle)}, cn);
}

void BitacoraBecas(const QString& runAlu, int agno, int asignado, const QString& accion, platform::Connection& cn)
{
    // This table's widths differ from those of the shared layout: 100 for the login instead of 50,
    // and 10 for the RUN instead of 15.
    constexpr int kUsuarioBecas = 100;
    constexpr int kRunBecas = 10;
    const LoginState& s = loginState();
    // Blanks around the RUN are removed before the cut, so they do not use up the width: "
    // 12345678-9" keeps all its 10 characters, where cutting first would lose the last two.
    cn.execute(QStringLiteral("INSERT INTO becas_log (LOGIN_USUARIO, NOMBRE_USUARIO, RUN_ALU, AGNO, ASIGNADO, ACCION, "
                              "FECHA_MODIFICACION) VALUES (?, ?, ?, ?, ?, ?, NOW())"),
               {corta(s.UsuarioActual, kUsuarioBecas), corta(s.NombreUsuario, kUsuarioBecas),
                corta(runAlu.trimmed(), kRunBecas), agno, asignado, corta(accion, kAccion)});
}

QString NombreEquipo()
{
    // Asks the operating system for the host name, so it also works before login, when the session
    // state may hold no computer name.
    return QSysInfo::machineHostName();
}

}  // namespace kalmeo::data
