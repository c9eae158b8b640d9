#include "shell/login.h"

#include "common/ajustes_protegidos.h"
#include "common/claves.h"
#include "data/bitacoras.h"
#include "data/cheques.h"
#include "data/matriculas.h"
#include "data/postulantes.h"
#include "data/usuarios.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "platform/values.h"

#include <QDateTime>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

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

platform::MessageRequest aviso(const QString& texto, Icon icono = Icon::None, const QString& titulo = {})
{
    platform::MessageRequest m;
    m.text = texto;
    m.icon = icono;
    m.title = titulo;
    return m;
}

LoginOutcome stop(const QString& message, Focus focus)
{
    return {Result::Stopped, focus, {}, {aviso(message, Icon::None, kTitle)}};
}

LoginOutcome stop(const platform::MessageRequest& message, Focus focus = Focus::None)
{
    return {Result::Stopped, focus, {}, {message}};
}

// Fixed repairs of the campus data, safe to repeat: each sets values that its own condition then
// no longer selects. Each is a statement of its own, committed at once, under READ COMMITTED and
// through an index: it locks only the rows it changes, so a login neither waits behind a student
// being edited on another workstation nor holds other workstations up. A repair that meets one of
// its rows held longer than the lock wait of the settings is left for a later login; the rows it
// would change stay as they were, and the login goes on. Returns whether every repair ran.
bool runDataFixUps(platform::Connection& cn)
{
    const std::function<void()> repairs[] = {
        [&cn] { data::AclaraChequesVencidos(cn); },
        [&cn] { data::DesconfirmaMatriculasSinFecha(2017, cn); },
        [&cn] { data::DesconfirmaMatriculasSinFecha(2018, cn); },
        [&cn] { data::CompletaDatosFamilia(cn); },
        [&cn] { data::CompletaCiudadExtranjera(cn); },
        [&cn] { data::CompletaPaisExtranjero(cn); },
    };
    // The session's own level comes back afterwards, whatever it was.
    cn.execute(QStringLiteral("SET @kalmeo_aislamiento = @@SESSION.tx_isolation, "
                              "SESSION tx_isolation = 'READ-COMMITTED'"));
    bool all = true;
    try {
        for (const auto& repair : repairs) {
            try {
                repair();
            } catch (const platform::DbError& e) {
                if (!e.isLockWaitTimeout() && !e.isDeadlock())
                    throw;
                all = false;
            }
        }
    } catch (...) {
        try {
            cn.execute(QStringLiteral("SET SESSION tx_isolation = @kalmeo_aislamiento"));
        } catch (const platform::DbError&) {
            // The first failure is the one to tell.
        }
        throw;
    }
    cn.execute(QStringLiteral("SET SESSION tx_isolation = @kalmeo_aislamiento"));
    return all;
}

QList<platform::MessageRequest> failure(const QString& number, const QString& description, const QString& source)
{
    const QDateTime now = QDateTime::currentDateTime();
    return {aviso(QStringLiteral("Error de Conexión."), Icon::Critical, QStringLiteral("ERROR")),
            aviso(QStringLiteral("Error Número :%1\r\n\r\nDescripción del Error: %2\r\n\r\nFuente del Error: %3"
                                 "\r\n\r\n%4 %5")
                      .arg(number, description, source, now.toString(QStringLiteral("dd-MM-yyyy")),
                           now.toString(QStringLiteral("H:mm:ss"))),
                  Icon::Critical, QStringLiteral("ERROR"))};
}

// Connects as the caller does, then points the report data source where the connection went.
bool connect(const ConectaBD& conecta, const QString& server, const QString& database)
{
    const auto& account = common::connectionSettings().mariadb;
    const bool connected = conecta ? conecta(ConexionBD, server, database)
                                   : common::ConectarBDSinAviso(ConexionBD, server, database, account.user,
                                                                account.password);
    if (connected) {
        const common::DatabaseAccount& report = common::connectionSettings().report;
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), server, database, report.user,
                             report.password);
    }
    return connected;
}

struct CampusLocation {
    QString server;
    QString database;
};

// Where the chosen campus lives, as the INI database's cfg says; empty texts when it does not say.
CampusLocation campusLocation(platform::Connection& ini, const QString& campus)
{
    platform::RecordSet rs = ini.query(
        QStringLiteral("SELECT valor, agno FROM cfg WHERE param LIKE 'IP_%' AND descripcion = ? LIMIT 1"),
        {campus.trimmed()});
    if (rs.eof())
        return {};
    return {rs["valor"].toString(), rs["agno"].toString()};
}

struct Account {
    QString name;
    QString stored;  // pas_usu
    bool finance = false;
    QString privileges;
    QString fullName;
    QString role;
};

// The account of exactly that name (the server's collation would forgive case and trailing blanks);
// a permission profile is no account.
std::optional<Account> findAccount(platform::Connection& cn, const QString& user)
{
    platform::RecordSet usuarios = cn.query(
        QStringLiteral("SELECT aut_nombre_usuario, pas_usu, Finanzas, priv_usu, nombre_completo_usu, cargo_usu "
                       "FROM usuarios WHERE aut_nombre_usuario = ?"),
        {user});
    while (!usuarios.eof() && (usuarios["aut_nombre_usuario"].toString() != user ||
                               usuarios["pas_usu"].toString() == QLatin1String(common::kMarcaPerfil)))
        usuarios.moveNext();
    if (usuarios.eof())
        return std::nullopt;
    return Account{usuarios["aut_nombre_usuario"].toString(), usuarios["pas_usu"].toString(),
                   usuarios["Finanzas"].toLongLong() == 1,  usuarios["priv_usu"].toString(),
                   usuarios["nombre_completo_usu"].toString(), usuarios["cargo_usu"].toString()};
}

// An account's name as the log keeps it: no control character (none belongs in a name, and a NUL
// would cut the row where it is read) and no longer than a login name.
QString nombreLimpio(const QString& nombre)
{
    QString limpio;
    for (const QChar c : QStringView(nombre).left(50)) {
        const QChar::Category k = c.category();
        limpio += k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Separator_Line ||
                          k == QChar::Separator_Paragraph
                      ? QChar(u'?')
                      : c;
    }
    return limpio;
}

// A refused login, written where the administrators look, and counted for an account that exists.
// A name that is no account's is never kept as typed, for it may be a password typed in the user
// box: its length and its fingerprint (common::huellaTexto) tell many tries of one name apart from
// tries of many.
void registraRechazo(platform::Connection& cn, const QString& user, const QString& motivo, bool cuenta)
{
    const QString nombre = cuenta ? nombreLimpio(user)
                                  : QStringLiteral("%1 caracteres, huella %2").arg(user.size()).arg(common::huellaTexto(user));
    platform::Transaction tx(cn);
    if (cuenta)
        data::RegistraFalloLogin(user, cn);
    data::RegistraLoginFallido(nombre, motivo, cn);
    tx.commit();
}

LoginOutcome attempt(const QString& iniServer, const QString& campus, const QString& user, const QString& password,
                     const ConectaBD& conecta, const Espera& espera)
{
    auto& state = loginState();

    if (!isAcceptedDatabase(state.NombreBDIni))
        return stop(aviso(QStringLiteral("Nombre de base de datos no valida"), Icon::Critical));

    if (!connect(conecta, iniServer, state.NombreBDIni))
        throw platform::DbError(QStringLiteral("08001"), 0, QStringLiteral("No hay conexión con la base de datos"));
    const CampusLocation location = campusLocation(*ConexionBD, campus);
    QString server = location.server;
    QString database = location.database;
    ConexionBD->close();

    if (server.isEmpty()) {
        if (!isTestDatabase(state.NombreBDIni))
            return stop(aviso(QStringLiteral("Base de datos no es valida"), Icon::Information), Focus::Campus);
        server = iniServer;
        database = state.NombreBDIni;
    }

    if (!connect(conecta, server, database))
        return {Result::CloseWindow, Focus::None, {}, {aviso(QStringLiteral("se produjo un error al conectar"))}};
    platform::Connection& cn = *ConexionBD;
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

    if (user.trimmed().isEmpty())
        return stop(QStringLiteral("El Nombre de Usuario no puede estar vacio. Vuelva a intentarlo"), Focus::UserName);
    if (password.trimmed().isEmpty())
        return stop(QStringLiteral("La contraseña no puede ser un campo vacio. Vuelva a intentarlo"), Focus::Password);

    const std::optional<Account> account = findAccount(cn, user);
    if (!account) {
        registraRechazo(cn, user, QStringLiteral("Usuario inexistente"), false);
        return stop(QStringLiteral("El Nombre de Usuario no es valido para el sistema. Vuelva a intentarlo"),
                    Focus::UserName);
    }

    // An account that has just failed waits out its delay, whichever workstation failed it.
    const data::FallosLogin fallos = data::LeeFallosLogin(user, cn);
    const qint64 pendiente = esperaTrasFallos(fallos.fallidos) - fallos.segundosDesdeUltimo * 1000;
    if (pendiente > 0 && espera)
        espera(int(pendiente));

    const QString stored = account->stored;
    const common::PasswordCheck check = common::checkPassword(password, stored);
    if (check == common::PasswordCheck::Wrong) {
        registraRechazo(cn, user, QStringLiteral("Contraseña errónea"), true);
        if (const int ms = esperaTrasFallos(fallos.fallidos + 1); ms > 0 && espera)
            espera(ms);
        return stop(QStringLiteral("La contraseña no es válida. Vuelva a intentarlo"), Focus::Password);
    }

    QString verified = stored;
    {
        // Only someone who has just proved who they are changes data here.
        platform::Transaction tx(cn);
        if (check == common::PasswordCheck::MatchesPlainText) {
            verified = common::hashPassword(password);
            data::ReemplazaClave(user, stored, verified, cn);
        }
        data::LimpiaFallosLogin(user, cn);
        data::RegistraLoginAceptado(nombreLimpio(account->name), QStringLiteral("en %1 de %2").arg(database, server), cn);
        tx.commit();
    }
    QList<platform::MessageRequest> mensajes;
    if (!runDataFixUps(cn))
        mensajes << aviso(QStringLiteral("Otro usuario tenía en uso datos que el inicio de sesión corrige; la "
                                         "corrección se hará en un próximo inicio de sesión."),
                          Icon::Information, kTitle);
    // Read before the login state changes, so that a failure here leaves no one half logged in.
    const QString installation = LeeNumeroInstalacion(cn);

    state.ClaveVerificada = verified;
    state.AccesoFinanzas = account->finance;
    state.PrivilegiosUsuario = account->privileges;
    state.UsuarioActual = user;
    state.NombreUsuario = account->fullName;
    state.UsuarioRegOpe = state.UsuarioActual;
    if (state.CargoUsuario.isEmpty())
        state.CargoUsuario = account->role.right(5);
    return {Result::Accepted, Focus::None, mainWindowCaption(installation, database, state.ServidorBD), mensajes};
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

QString presetCampus(const QString& iniDatabase)
{
    for (const Campus& c : kCampuses) {
        if (iniDatabase == QLatin1String(c.prefix) + QLatin1String("_01"))
            return QString::fromUtf8(c.name);
    }
    return QStringLiteral("Prueba de BD");
}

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

QString LeeNumeroInstalacion(platform::Connection& cn)
{
    return common::TraeDato(QStringLiteral("instalacion"), QStringLiteral("NUM_INSTAL"), QStringLiteral("NUM_INSTAL <> ''"),
                            {}, cn);
}

QString mainWindowCaption(const QString& installation, const QString& database, const QString& server)
{
    return QStringLiteral("Kalmeo Versión %1.%2.%3 - Conectado a BD :%4 en %5")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(installation, database, server);
}

QString versionPrograma(const QString& installation)
{
    const QString version = QStringLiteral("%1.%2").arg(kVersionMajor).arg(kVersionMinor);
    return installation.trimmed().isEmpty() ? version : version + QLatin1Char('.') + installation.trimmed();
}

int esperaTrasFallos(int fallidos)
{
    constexpr int kGratis = 3;
    constexpr int kTope = 30000;
    if (fallidos <= kGratis)
        return 0;
    const int exponente = std::min(fallidos - kGratis - 1, 15);
    return std::min(1000 << exponente, kTope);
}

QList<platform::MessageRequest> MensajesFallaLogin(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const platform::DbError*>(&error))
        return failure(QString::number(e->nativeCode()), e->message(), QStringLiteral("ODBC ") + e->sqlState());
    if (const auto* e = dynamic_cast<const platform::ConversionError*>(&error))
        return failure(QString::number(e->number()), e->description(), QStringLiteral("frmLogin"));
    return failure(QStringLiteral("0"), QString::fromLocal8Bit(error.what()), QStringLiteral("frmLogin"));
}

LoginOutcome IntentaLogin(const QString& iniServer, const QString& campus, const QString& user,
                          const QString& password, const ConectaBD& conecta, const Espera& espera)
{
    try {
        return attempt(iniServer, campus, user, password, conecta, espera);
    } catch (const std::exception& e) {
        return {Result::Stopped, Focus::None, {}, MensajesFallaLogin(e)};
    }
}

}  // namespace kalmeo::shell
