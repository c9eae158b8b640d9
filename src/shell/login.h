#pragma once
// The login: which campus database the program works on, and who works on it. The window
// `frmLogin` only gathers the three texts, shows what the attempt asks it to and acts on the
// outcome; the attempt itself is here.

#include "common/conexion.h"
#include "platform/messages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kalmeo::shell {

// The five campuses in the order the login lists them.
const QStringList& campusNames();
// The campus text the login shows for the INI database: the campus of a "_01" database, otherwise
// "Prueba de BD".
QString presetCampus(const QString& iniDatabase);
// One of the fifteen campus databases (three per campus).
bool isAcceptedDatabase(const QString& name);
// A "_02" or "_03" database: a test copy that may be used on the INI server itself.
bool isTestDatabase(const QString& name);

struct LoginOutcome {
    enum class Result {
        Stopped,      // the window stays open for another attempt
        Accepted,     // the login state is filled and the main connection open
        CloseWindow,  // the campus could not be reached: the program ends
    };
    enum class Focus { None, Campus, UserName, Password };

    Result result = Result::Stopped;
    Focus focus = Focus::None;  // the box to focus, with its text selected
    QString caption;            // the main window's caption after an accepted login
    // What the user is to be told, in order, before the window acts on the result.
    QList<platform::MessageRequest> mensajes;
};

// Opens the connection in the variable on that server and database with the workstation's account;
// false when it could not (the windows let the user try again first). Without one, a failure is
// final at once.
using ConectaBD = std::function<bool(common::ConnectionPtr& conexion, const QString& servidor, const QString& baseDatos)>;

// Makes the user wait that many milliseconds before the attempt goes on (the window keeps painting
// and takes no new attempt meanwhile).
using Espera = std::function<void(int milisegundos)>;

// The wait after the n-th failed password in a row for one account: none for the first three, then
// one second doubling with each failure, up to thirty. The count is kept in the campus database, so
// another workstation or a new start of the program waits the same.
int esperaTrasFallos(int fallidos);

// Runs one attempt with the texts of the window. iniServer is the server the INI file named: every
// attempt starts from it. The login state's ServidorBD, NombreBDIni and the rest are read and
// written as the login has always done; after each connection the report data source is pointed
// at it.
// Every refused name or password is written to the event log (REG_OPE, "LOGIN_ERR"); repeated
// failures of an account are slowed down through `espera` (esperaTrasFallos), before the password is
// checked and after it is refused. The messages the user sees are the same.
LoginOutcome IntentaLogin(const QString& iniServer, const QString& campus, const QString& user,
                          const QString& password, const ConectaBD& conecta = {}, const Espera& espera = {});

// The pair of boxes an attempt that failed unexpectedly shows: "Error de Conexión.", then the
// error's number, description and source with the date and time. The load of the main window that
// fails during the login is told the same way.
QList<platform::MessageRequest> MensajesFallaLogin(const std::exception& error);

// The campus's installation number: the first num_instal that is not empty.
QString LeeNumeroInstalacion(platform::Connection& cn);

// The main window's caption: "Kalmeo Versión 2.0.<installation> - Conectado a BD :<db> en <server>".
QString mainWindowCaption(const QString& installation, const QString& database, const QString& server);
// The program's version, "2.0"; with the campus's installation number, "2.0.<installation>" as the
// main window's caption shows it.
QString versionPrograma(const QString& installation = {});

}  // namespace kalmeo::shell
