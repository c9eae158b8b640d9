/*
 * Takes one login attempt from the INI database to an accepted user and reports the result as a
 * LoginOutcome. IntentaLogin wraps attempt, which asks the INI database where the chosen campus
 * lives, reconnects the shared ConexionBD there, checks the user and password, repairs data in one
 * transaction and then fills the shared loginState. NombreBDIni must be set in that state
 * beforehand. A refusal shows its own box and returns a result, while a failure travels as an
 * exception to IntentaLogin. Small helpers judge database names and build the main window's
 * caption.
 */
#include "shell/ui/login.h"

#include "common/claves.h"
#include "data/cheques.h"
#include "data/matriculas.h"
#include "data/postulantes.h"
#include "data/usuarios.h"
#include "common/conexion.h"
#include "common/ui/conectar.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/ui/dialogs.h"

#include <QDateTime>

#include <exception>

namespace kalmeo::shell {

using common::ConexionBD;
using common::loginState;
using platform::Icon;
using Result = LoginOutcome::Result;
using Focus = LoginOutcome::Focus;

namespace {

constexpr int kVersionMajor = 2;
constexpr int kVersionMinor = 0;

struct Campus {
    const char* name;
    const char* prefix;
};
// In the order the login lists them.
constexpr Campus kCampuses[] = {
    {"Ardessa Brisal", "brisa"}, {"Ardessa Tolvena", "tolve"}, {"Ardessa Marquel", "marqe"},
    {"Ardessa Vorena", "voren"}, {"Ardessa Celdra", "celdra"},
};

const QString kTitle = QStringLiteral("Inicio de sesión");

LoginOutcome stop(const QString& message, Focus focus)
{
    platform::msgBox(message, Icon::None, kTitle);
    return {Result::Stopped, focus, {}};
}

// Fixed repairs of the campus data, safe to repeat: each sets values that its own condition then
// no longer selects.
void runDataFixUps(platform::Connection& cn)
{
    data::AclaraChequesVencidos(cn);
    data::DesconfirmaMatriculasSinFecha(2017, cn);
    data::DesconfirmaMatriculasSinFecha(2018, cn);
    data::CompletaDatosFamilia(cn);
    data::CompletaCiudadExtranjera(cn);
    data::CompletaPaisExtranjero(cn);
}

void reportFailure(const QString& number, const QString& description, const QString& source)
{
    platform::msgBox(QStringLiteral("Error de Conexión."), Icon::Critical, QStringLiteral("ERROR"));
    const QDateTime now = QDateTime::currentDateTime();
    // The five texts go into one arg call, which fills all places in a single pass, so a %1 inside
    // a server message is shown as it is.
    platform::msgBox(QStringLiteral("Error Número :%1\r\n\r\nDescripción del Error: %2\r\n\r\nFuente del Error: %3"
                                    "\r\n\r\n%4 %5")
                         .arg(number, description, source, now.toString(QStringLiteral("dd-MM-yyyy")),
                              now.toString(QStringLiteral("H:mm:ss"))),
                     Icon::Critical, QStringLiteral("ERROR"));
}

LoginOutcome attempt(const QString& iniServer, const QString& campus, const QString& user, const QString& password)
{
    auto& state = loginState();
    const auto& account = common::connectionSettings().mariadb;

    // Checked before any connection is made, so an INI name outside the accepted list never
    // reaches a server.
    if (!isAcceptedDatabase(state.NombreBDIni)) {
        platform::msgBox(QStringLiteral("Nombre de base de datos no valida"), Icon::Critical);
        return {Result::Stopped, Focus::None, {}};
    }

    // Where the chosen campus lives, as the INI database's cfg says.
    if (!common::ConectarBD(ConexionBD, iniServer, state.NombreBDIni, account.user, account.password, true))
        throw platform::DbError(QStringLiteral("08001"), 0, QStringLiteral("No hay conexión con la base de datos"));
    // In LIKE the underscore stands for any one character, so IP_1 and IP1 both match but IP alone
    // does not. The row's valor is the campus server and its agno the database name.
    platform::RecordSet rs = ConexionBD->query(
        QStringLiteral("SELECT valor, agno FROM cfg WHERE param LIKE 'IP_%' AND descripcion = ? LIMIT 1"),
        {campus.trimmed()});
    QString server = rs.eof() ? QString() : rs["valor"].toString();
    QString database = rs.eof() ? QString() : rs["agno"].toString();
    ConexionBD->close();

    // Without a server in cfg, only a test database may stand in for the campus: brisa_02 is
    // opened on the INI server itself, while brisa_01 stops the attempt.
    if (server.isEmpty()) {
        if (!isTestDatabase(state.NombreBDIni)) {
            platform::msgBox(QStringLiteral("Base de datos no es valida"), Icon::Information);
            return {Result::Stopped, Focus::None, {}};
        }
        server = iniServer;
        database = state.NombreBDIni;
    }

    // A failure here asks for the login window to close; a failed first connection throws instead,
    // which shows the error boxes and ends as Stopped.
    if (!common::ConectarBD(ConexionBD, server, database, account.user, account.password, true)) {
        platform::msgBox(QStringLiteral("se produjo un error al conectar"));
        return {Result::CloseWindow, Focus::None, {}};
    }
    platform::Connection& cn = *ConexionBD;
    // Set before the user is checked, so these values stay even when the password is refused. The
    // next attempt still starts from iniServer and NombreBDIni, which are not changed here.
    state.ServidorBD = server;
    state.BaseDatosConectada = database;
    auto cfg = [&cn](const char* param) {
        return common::TraeDato(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ?"),
                                {QString::fromLatin1(param)}, cn);
    };
    state.AnnoCfg = cfg("ANNO");
    state.AnnoActual = state.AnnoCfg;
    state.CodColegio = cfg("CODVQ");
    state.CodPK = cfg("CODPK");
    state.CodCorporacion = cfg("CODCO");

    // The blank checks come after the connection, so an empty name is reported only once the
    // campus database has answered.
    if (user.trimmed().isEmpty())
        return stop(QStringLiteral("El Nombre de Usuario no puede estar vacio. Vuelva a intentarlo"), Focus::UserName);
    if (password.trimmed().isEmpty())
        return stop(QStringLiteral("La contraseña no puede ser un campo vacio. Vuelva a intentarlo"), Focus::Password);

    // The name is compared exactly as typed (the server's collation would forgive case and trailing
    // blanks); a permission profile is no account.
    platform::RecordSet usuarios = cn.query(
        QStringLiteral("SELECT aut_nombre_usuario, pas_usu, Finanzas, priv_usu, nombre_completo_usu, cargo_usu "
                       "FROM usuarios WHERE aut_nombre_usuario = ?"),
        {user});
    while (!usuarios.eof() && (usuarios["aut_nombre_usuario"].toString() != user ||
                               usuarios["pas_usu"].toString() == QLatin1String(common::kMarcaPerfil)))
        usuarios.moveNext();
    if (usuarios.eof())
        return stop(QStringLiteral("El Nombre de Usuario no es valido para el sistema. Vuelva a intentarlo"),
                    Focus::UserName);

    const QString stored = usuarios["pas_usu"].toString();
    const common::PasswordCheck check = common::checkPassword(password, stored);
    if (check == common::PasswordCheck::Wrong)
        return stop(QStringLiteral("La contraseña no es válida. Vuelva a intentarlo"), Focus::Password);

    // Becomes the new hash when a plain text password is replaced below, so that ClaveVerificada
    // later holds the replaced value and not the old one.
    QString verified = stored;
    {
        // Only someone who has just proved who they are changes data here.
        platform::Transaction tx(cn);
        // The new hash and the repairs share one commit; an exception in either skips it and
        // leaves the user fields of the login state untouched.
        if (check == common::PasswordCheck::MatchesPlainText) {
            verified = common::hashPassword(password);
            data::ReemplazaClave(user, stored, verified, cn);
        }
        runDataFixUps(cn);
        tx.commit();
    }
    // Read before the login state changes, so that a failure here leaves no one half logged in.
    const QString installation = common::TraeDato(QStringLiteral("instalacion"), QStringLiteral("NUM_INSTAL"),
                                                  QStringLiteral("NUM_INSTAL <> ''"), {}, cn);

    state.ClaveVerificada = verified;
    state.AccesoFinanzas = usuarios["Finanzas"].toLongLong() == 1;
    state.PrivilegiosUsuario = usuarios["priv_usu"].toString();
    state.UsuarioActual = user;
    state.NombreUsuario = usuarios["nombre_completo_usu"].toString();
    state.UsuarioRegOpe = state.UsuarioActual;
    // Filled only when empty; log-off clears it, so the next user gets their own. It keeps the
    // last five characters: Jefatura-UTP01 gives UTP01, and a shorter text stays whole.
    if (state.CargoUsuario.isEmpty())
        state.CargoUsuario = usuarios["cargo_usu"].toString().right(5);
    return {Result::Accepted, Focus::None, mainWindowCaption(installation, database, state.ServidorBD)};
}

}  // namespace

const QStringList& campusNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Campus& c : kCampuses)
            list << QString::fromUtf8(c.name);
        return list;
    }();
    return names;
}

// Only the _01 databases preset a campus: tolve_01 gives the second entry, while tolve_02 or an
// unknown name gives the test label.
QString presetCampus(const QString& iniDatabase)
{
    for (const Campus& c : kCampuses) {
        if (iniDatabase == QLatin1String(c.prefix) + QLatin1String("_01"))
            return QString::fromUtf8(c.name);
    }
    return QStringLiteral("Prueba de BD");
}

// The whole name must match, case included, so brisa_04 and Brisa_01 are both refused.
bool isAcceptedDatabase(const QString& name)
{
    for (const Campus& c : kCampuses) {
        for (const char* suffix : {"_01", "_02", "_03"}) {
            if (name == QLatin1String(c.prefix) + QLatin1String(suffix))
                return true;
        }
    }
    return false;
}

bool isTestDatabase(const QString& name)
{
    return isAcceptedDatabase(name) && !name.endsWith(QLatin1String("_01"));
}

QString mainWindowCaption(const QString& installation, const QString& database, const QString& server)
{
    // The version numbers are filled in first, then the three texts in one pass; installation 15
    // gives Versión 2.0.15.
    return QStringLiteral("Kalmeo Versión %1.%2.%3 - Conectado a BD :%4 en %5")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(installation, database, server);
}

LoginOutcome IntentaLogin(const QString& iniServer, const QString& campus, const QString& user,
                          const QString& password)
{
    try {
        return attempt(iniServer, campus, user, password);
    } catch (const platform::DbError& e) {
        // The exception attempt throws for a failed first connection shows here as number 0 with
        // source ODBC 08001.
        reportFailure(QString::number(e.nativeCode()), e.message(), QStringLiteral("ODBC ") + e.sqlState());
    } catch (const std::exception& e) {
        reportFailure(QStringLiteral("0"), QString::fromLocal8Bit(e.what()), QStringLiteral("frmLogin"));
    }
    return {Result::Stopped, Focus::None, {}};
}

}  // namespace kalmeo::shell
