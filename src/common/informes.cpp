/*
 * Gives the program its one report control and chooses the connection that reports read through.
 * The control asks conexionInformes for it, which shares the main connection when the report
 * source names the same server and database, and otherwise opens a separate one and keeps it for
 * later reports. That separate connection is static state, replaced when the source changes and
 * dropped by cierraConexionInformes.
 */
#include "common/informes.h"

#include "common/login_state.h"

namespace kalmeo::common {

using platform::report::ReportControl;
using platform::report::ReportError;

namespace {

struct OwnConnection {
    QString server, database, user;
    ConnectionPtr connection;
};

OwnConnection& ownConnection()
{
    static OwnConnection own;
    return own;
}

}  // namespace

ReportControl& CrystalReport()
{
    static ReportControl control = [] {
        ReportControl c;
        // The control gets a function and not a connection, so the choice follows the login and
        // settings in force when it is called.
        c.setConnectionSource([] { return conexionInformes(); });
        return c;
    }();
    return control;
}

void LimpiaFormulas(ReportControl& control, int n)
{
    // `n` is the last index, not a count: 3 clears formulas 0 to 3.
    for (int i = 0; i <= n; ++i)
        control.setFormula(i, QString());
}

bool apuntaAConexionPrincipal(const ReportDataSource& origen, const QString& servidorPrincipal,
                              const QString& baseDatosPrincipal)
{
    // An empty server or database never matches, even when the main one is empty too. Blanks at
    // the ends and letter case are ignored.
    return !origen.server.isEmpty() && !origen.database.isEmpty() &&
           origen.server.trimmed().compare(servidorPrincipal.trimmed(), Qt::CaseInsensitive) == 0 &&
           origen.database.trimmed().compare(baseDatosPrincipal.trimmed(), Qt::CaseInsensitive) == 0;
}

ConnectionPtr conexionInformes()
{
    const std::optional<ReportDataSource> origen = reportDataSource();
    if (!origen)
        throw ReportError(QStringLiteral("No está configurado el origen de datos de los informes (%1)")
                              .arg(QLatin1String(kReportDataSourceName)));
    const LoginState& login = loginState();
    // The database actually connected comes first; the configured name stands in only while that
    // is empty.
    const QString baseDatos = login.BaseDatosConectada.isEmpty() ? login.NombreBD : login.BaseDatosConectada;
    if (ConexionBD && ConexionBD->isOpen() && apuntaAConexionPrincipal(*origen, login.ServidorBD, baseDatos))
        return ConexionBD;

    OwnConnection& own = ownConnection();
    if (own.connection && own.connection->isOpen() && own.server == origen->server &&
        own.database == origen->database && own.user == origen->user)
        return own.connection;
    auto connection = std::make_shared<platform::Connection>(platform::Dialect::MariaDB);
    connection->open(mariadbConnectionString(origen->server, origen->database, origen->user,
                                             connectionSettings().report.password));
    // Stored only after open() succeeded: if it throws, the earlier entry stays as it was.
    own = OwnConnection{origen->server, origen->database, origen->user, connection};
    return connection;
}

void cierraConexionInformes()
{
    OwnConnection& own = ownConnection();
    // Only the reports' own connection is closed; the main one, even if reports were sharing it,
    // stays open.
    if (own.connection)
        own.connection->close();
    own = OwnConnection{};
}

}  // namespace kalmeo::common
