// The support tickets' machinery over two campuses on two private servers: the pure tables (types,
// states with both spellings, campus names, listed servers), the workstation's campus table, the
// searches (a campus down, an unlisted address never contacted, the sixth campus, a campus dying
// mid-search) with the main connection left where it was, the state change with its re-check
// under the lock, the waits of a campus's connection, and the request read on its own campus.

#include "common/ini.h"
#include "platform/database_trace.h"
#include "support/soporte.h"
#include "support/soporte_campus.h"
#include "testkit/cuenta_sentencias.h"
#include "testkit/falla_sentencia.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

namespace kalmeo::support {
namespace {

// The seconds a "No hubo respuesta de <campus> en N segundos: <resto>" says it waited; -1 when the
// message is not that one.
qint64 segundosDichos(const QString& mensaje, const QString& colegio, const QString& resto)
{
    const QRegularExpression forma(QStringLiteral("^No hubo respuesta de %1 en (\\d+) (segundo|segundos): %2$")
                                       .arg(QRegularExpression::escape(colegio), QRegularExpression::escape(resto)));
    const QRegularExpressionMatch m = forma.match(mensaje);
    if (!m.hasMatch())
        return -1;
    const qint64 n = m.captured(1).toLongLong();
    return (n == 1) == (m.captured(2) == QLatin1String("segundo")) ? n : -1;
}

TEST(SoporteTablas, TiposEstadosColegiosYServidores)
{
    struct Tipo {
        const char* solicitud;
        const char* muestra;
    };
    for (const Tipo& t : {Tipo{"hNo enciende", "Hardware"}, Tipo{"sOffice", "Software"}, Tipo{"iSin red", "Internet"},
                          Tipo{"kBoletas", "Kalmeo"}, Tipo{"eCorreo", "Email"}, Tipo{"oSilla", "Otros"},
                          // Codes are lower case: an upper-case first letter, a header, nothing stay.
                          Tipo{"HNo enciende", "HNo enciende"}, Tipo{"SOPORTE", "SOPORTE"}, Tipo{"", ""},
                          Tipo{"xOtra cosa", "xOtra cosa"}})
        EXPECT_EQ(NombreTipoSoporte(QString::fromUtf8(t.solicitud)), QString::fromUtf8(t.muestra)) << t.solicitud;
    EXPECT_EQ(CodigoTipoSoporte("Kalmeo"), QChar('k'));
    EXPECT_EQ(CodigoTipoSoporte("kalmeo"), std::nullopt);
    EXPECT_EQ(CodigoTipoSoporte("Impresoras"), std::nullopt);
    ASSERT_EQ(TiposSoporte().size(), 6u);
    EXPECT_STREQ(TiposSoporte().front().nombre, "Hardware");
    EXPECT_STREQ(TiposSoporte().back().nombre, "Otros");

    EXPECT_EQ(EstadoNormalizado(QString::fromUtf8("Atendido Sin Solución")), "Atendido Sin Solucion");
    EXPECT_EQ(EstadoNormalizado("Cerrado"), "Cerrado");
    EXPECT_TRUE(MismoEstado(QString::fromUtf8("Atendido Sin Solución"), "Atendido Sin Solucion"));
    EXPECT_FALSE(MismoEstado("Atendido Solucionado", "Atendido Sin Solucion"));
    EXPECT_FALSE(MismoEstado("cerrado", "Cerrado"));

    const std::vector<ColegioSoporte> red = {{"Colegio Alfa", "ALFA", "10.0.0.1"}, {"Colegio Beta", "BETA", "beta.red"}};
    EXPECT_EQ(NombreCortoColegio("Colegio Beta", red), "BETA");
    EXPECT_EQ(NombreCortoColegio("Colegio beta", red), "Colegio beta");
    EXPECT_EQ(NombreCortoColegio("COLEGIO", red), "COLEGIO");
    EXPECT_TRUE(ServidorListado(red, " BETA.red "));
    EXPECT_TRUE(ServidorListado(red, "10.0.0.1"));
    EXPECT_FALSE(ServidorListado(red, "10.0.0.2"));
    EXPECT_FALSE(ServidorListado(red, ""));
    EXPECT_FALSE(ServidorListado({{"Sin servidor", "X", ""}}, ""));
}

TEST(SoporteTablas, ColegiosYEsperaDeLaEstacion)
{
    const QString ini = QStringLiteral("KALMEO.INI");
    common::EscribeIni(ini, "ColegiosSoporte", "Colegio1", "Colegio Alfa | ALFA | 10.0.0.1");
    common::EscribeIni(ini, "ColegiosSoporte", "Colegio2", "sin las tres partes");
    common::EscribeIni(ini, "ColegiosSoporte", "Colegio3", "Colegio Beta|BETA|10.0.0.2:3307");
    common::EscribeIni(ini, "ColegiosSoporte", "Colegio5", "Colegio Lejano|LEJ|10.0.0.5");
    const std::vector<ColegioSoporte> c = ColegiosSoporte();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].establecimiento, "Colegio Alfa");
    EXPECT_EQ(c[0].nombreCorto, "ALFA");
    EXPECT_EQ(c[0].servidor, "10.0.0.1");
    EXPECT_EQ(c[1].servidor, "10.0.0.2:3307");
    EXPECT_EQ(TiempoConexionSoporte(), 3);
    common::EscribeIni(ini, "Soporte", "TiempoConexion", "7");
    EXPECT_EQ(TiempoConexionSoporte(), 7);
    common::EscribeIni(ini, "Soporte", "TiempoConexion", "pronto");
    EXPECT_EQ(TiempoConexionSoporte(), 3);
}

class SoporteTickets : public test::SoporteCampus {
protected:
    static ConsultaTickets consultaJefe() { return TextoConsultaTickets(AliasJefe()); }
    // campus, ticket and state of each listed row, campus by campus.
    static QStringList filas(const BusquedaTickets& b)
    {
        QStringList r;
        for (const platform::RecordSet& rs : b.listas) {
            for (qsizetype i = 0; i < rs.recordCount(); ++i)
                r << rs.at(i, 0).toString() + " " + rs.at(i, 1).toString() + " " + rs.at(i, 5).toString();
        }
        return r;
    }
    CambioEstado cambio(const QString& colegio, const QString& listado, const QString& nuevo, const QString& detalle)
    {
        CambioEstado c;
        c.nombreCorto = colegio;
        c.ticket = 10;
        c.folio = "1";
        c.estadoListado = listado;
        c.estadoNuevo = nuevo;
        c.detalle = detalle;
        return c;
    }
    QStringList historia(platform::Connection& cn)
    {
        QStringList r;
        const auto rs = cn.query("SELECT detalle FROM spte_respuestas WHERE ticket = 10 ORDER BY id");
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            r << rs.at(i, 0).toString();
        return r;
    }
    QString respuesta(platform::Connection& cn)
    {
        const auto rs = cn.query(
            "SELECT CONCAT_WS('|', detalle, estado_respuesta, usuario_confirmo, fecha_respuesta = CURDATE()), "
            "COUNT(*) OVER () FROM spte_respuesta WHERE ticket = 10");
        if (rs.isEmpty())
            return "ninguna";
        return rs.at(0, 0).toString() + (rs.at(0, 1).toInt() > 1 ? " (repetida)" : "");
    }
    static QString estadoDe(platform::Connection& cn)
    {
        return cn.scalar("SELECT estado_actual FROM spte_ticket WHERE numero_ticket = 10").toString();
    }
};

TEST_F(SoporteTickets, TodosLosColegiosVisitaCadaCfgContactaSoloLosListadosYNoMueveLaPrincipal)
{
    const auto origen = common::reportDataSource();
    QStringList avisos;
    QElapsedTimer reloj;
    reloj.start();
    test::CuentaSentencias cuenta;
    const BusquedaTickets b = BuscaEnTodos(consultaJefe(), *principal, [&](const QString& c, const QString&) { avisos << c; });
    // Alfa and, sixth, Beta are listed; the campus down, the address the workstation does not list
    // (Beta's own server under another name), the empty one and the unknown one are told, in order.
    EXPECT_EQ(filas(b), QStringList({"Colegio Alfa 10 Abierto", "Colegio Beta 10 Pendiente"}));
    EXPECT_EQ(avisos, QStringList({"Colegio Gamma", "Colegio Delta", "Colegio Eco", "Colegio Omega"}));
    EXPECT_EQ(b.sinConexion, avisos);
    EXPECT_FALSE(b.vacia());
    // No campus was waited on: the unlisted server was never tried.
    EXPECT_LT(reloj.elapsed(), 2500);
    // The campuses list read once, then at most three statements per campus reached.
    EXPECT_LE(cuenta.cuantas(), 1 + 3 * 2) << cuenta.textos().join("\n").toStdString();
    principalEnSuBase();
    EXPECT_EQ(common::reportDataSource().has_value(), origen.has_value());
    EXPECT_EQ(MensajeSinConexion("Colegio Gamma"), QString::fromUtf8("No hubo conección con Colegio Gamma"));

    // The header comes with the first campus's list, under the head console's names.
    ASSERT_EQ(b.listas.front().columnCount(), 7);
    QStringList columnas;
    for (int c = 0; c < 7; ++c)
        columnas << b.listas.front().columnName(c);
    EXPECT_EQ(columnas, QStringList({"colegio", "ticket", "fecha", "usuario", "soporte", "estado", "folio"}));
    EXPECT_EQ(b.listas.front().at(0, 2).toString(), principal->scalar("SELECT DATE_FORMAT(CURDATE(), '%d/%m/%Y')").toString());
}

TEST_F(SoporteTickets, ElColegioSeEsperaLoQueDiceLaEstacionEnCadaSentenciaYCadaBloqueo)
{
    // Waits of the settings unlike the platform's own, so each one seen comes from where it should:
    // the workstation's wait for a campus bounds its connecting, each statement and each lock, and the
    // client gives a silent server a little more than the server's own limit.
    common::ConnectionSettings ajustes = common::loadConnectionSettings();
    ajustes.limits = {20, 41, 42, 7};
    common::setConnectionSettings(ajustes);
    common::EscribeIni("KALMEO.INI", "Soporte", "TiempoConexion", "4");
    const auto cn = ConectaColegio({beta.servidor(), {}}, colegios);
    common::EscribeIni("KALMEO.INI", "Soporte", "TiempoConexion", "");
    common::setConnectionSettings(common::loadConnectionSettings());
    ASSERT_TRUE(cn);
    EXPECT_EQ(cn->limits().connectSeconds, 4);
    EXPECT_EQ(cn->limits().readSeconds, 9);
    EXPECT_EQ(cn->limits().writeSeconds, 9);
    EXPECT_EQ(cn->scalar("SELECT CONCAT_WS(' ', @@SESSION.innodb_lock_wait_timeout, @@SESSION.lock_wait_timeout, "
                         "FLOOR(@@SESSION.max_statement_time))")
                  .toString(),
              "4 4 4");
    EXPECT_EQ(cn->scalar("SELECT CONCAT(@@port, ' ', DATABASE())").toString(),
              beta.servidor().section(QLatin1Char(':'), 1) + " " + db.name());
    principalEnSuBase();
}

// A campus that answers but whose ticket tables another session holds is waited for no longer than
// the workstation says, named and left out, and the other campuses are listed: every campus is asked
// at once, so two such campuses cost one wait, not two. The messages and the list keep the `cfg`
// order.
TEST_F(SoporteTickets, UnColegioConSusTablasTomadasSeNombraYSeOmiteYLosDemasSeListan)
{
    common::EscribeIni("KALMEO.INI", "Soporte", "TiempoConexion", "1");
    db.connection().execute("LOCK TABLES spte_ticket WRITE");
    beta.connection().execute("LOCK TABLES spte_ticket WRITE");
    QStringList avisos, mensajes;
    const auto aviso = [&](const QString& c, const QString& m) {
        avisos << c;
        mensajes << m;
    };
    QStringList juntos;  // the campuses awaited at once, at the most
    int llamadas = 0;
    const EsperaColegios espera = [&](const QStringList& esperando, int listos, int total) {
        ++llamadas;
        EXPECT_EQ(total, 6);
        EXPECT_EQ(listos + esperando.size(), 6);
        if (esperando.contains("Colegio Alfa") && esperando.contains("Colegio Beta"))
            juntos = esperando;
    };
    QElapsedTimer esperado;
    esperado.start();
    const BusquedaTickets b = BuscaEnTodos(consultaJefe(), *principal, aviso, espera);
    const qint64 segundosEsperados = (esperado.elapsed() + 999) / 1000;
    EXPECT_TRUE(b.listas.empty());
    EXPECT_EQ(b.sinRespuesta, QStringList({"Colegio Alfa", "Colegio Beta"}));
    EXPECT_EQ(b.sinConexion, QStringList({"Colegio Gamma", "Colegio Delta", "Colegio Eco", "Colegio Omega"}));
    EXPECT_EQ(avisos, QStringList({"Colegio Alfa", "Colegio Gamma", "Colegio Delta", "Colegio Eco", "Colegio Omega",
                                   "Colegio Beta"}));
    // The wait it says is the one it made: at least the second the server held it, no more than the
    // search took.
    const qint64 dichos =
        segundosDichos(mensajes.front(), "Colegio Alfa", QString::fromUtf8("la búsqueda siguió sin sus tickets."));
    EXPECT_GE(dichos, 1) << mensajes.front().toStdString();
    EXPECT_LE(dichos, segundosEsperados) << mensajes.front().toStdString();
    EXPECT_EQ(mensajes.at(1), QString::fromUtf8("No hubo conección con Colegio Gamma"));
    EXPECT_GT(llamadas, 1);
    EXPECT_TRUE(juntos.contains("Colegio Alfa") && juntos.contains("Colegio Beta")) << juntos.join(", ").toStdString();

    // Alfa free again: listed; Beta, still held, told; the campus chosen alone likewise.
    db.connection().execute("UNLOCK TABLES");
    avisos.clear();
    const BusquedaTickets otra = BuscaEnTodos(consultaJefe(), *principal, aviso);
    EXPECT_EQ(filas(otra), QStringList({"Colegio Alfa 10 Abierto"}));
    EXPECT_EQ(otra.sinRespuesta, QStringList({"Colegio Beta"}));
    const BusquedaTickets sola = BuscaEnColegio(consultaJefe(), "Colegio Beta", *principal, aviso);
    EXPECT_TRUE(sola.listas.empty());
    EXPECT_EQ(sola.sinRespuesta, QStringList({"Colegio Beta"}));
    beta.connection().execute("UNLOCK TABLES");
    EXPECT_EQ(filas(BuscaEnColegio(consultaJefe(), "Colegio Beta", *principal, aviso)),
              QStringList({"Colegio Beta 10 Pendiente"}));
    common::EscribeIni("KALMEO.INI", "Soporte", "TiempoConexion", "");
    principalEnSuBase();
}

// A ticket another session holds on its campus, and a request whose table is held: each told,
// naming the campus and the time it was waited for; nothing written.
TEST_F(SoporteTickets, UnCambioOUnaSolicitudEnUnColegioTomadoSeNombranSinEscribirNada)
{
    common::EscribeIni("KALMEO.INI", "Soporte", "TiempoConexion", "1");
    auto otra = beta.openAnother();
    {
        platform::Transaction tx(*otra);
        otra->query("SELECT estado_actual FROM spte_ticket WHERE numero_ticket = 10 FOR UPDATE");
        QElapsedTimer esperado;
        esperado.start();
        const ResultadoCambio r = CambiaEstadoTicket(cambio("BETA", "Pendiente", "Cerrado", "Cerrado por el jefe"));
        const qint64 segundosEsperados = (esperado.elapsed() + 999) / 1000;
        EXPECT_EQ(r.estado, ResultadoCambio::Estado::SinRespuesta);
        const qint64 dichos = segundosDichos(r.mensaje, "BETA",
                                             QString::fromUtf8("el ticket 10 no cambió de estado. Inténtelo de nuevo "
                                                               "más tarde."));
        EXPECT_GE(dichos, 1) << r.mensaje.toStdString();
        EXPECT_LE(dichos, segundosEsperados) << r.mensaje.toStdString();
    }
    EXPECT_EQ(estadoDe(beta.connection()), "Pendiente");
    EXPECT_TRUE(historia(beta.connection()).isEmpty());
    EXPECT_EQ(respuesta(beta.connection()), "ninguna");

    beta.connection().execute("LOCK TABLES spte_solicitud WRITE");
    QElapsedTimer esperado;
    esperado.start();
    const LecturaSolicitud l = LeeSolicitud("BETA", "1");
    const qint64 segundosEsperados = (esperado.elapsed() + 999) / 1000;
    beta.connection().execute("UNLOCK TABLES");
    EXPECT_FALSE(l.solicitud);
    const qint64 dichos = segundosDichos(l.omitido, "BETA", QString::fromUtf8("no se pudo leer la solicitud."));
    EXPECT_GE(dichos, 1) << l.omitido.toStdString();
    EXPECT_LE(dichos, segundosEsperados) << l.omitido.toStdString();
    EXPECT_TRUE(LeeSolicitud("BETA", "1").solicitud);
    common::EscribeIni("KALMEO.INI", "Soporte", "TiempoConexion", "");
    principalEnSuBase();
}

// A ticket's row held past the lock wait, twice (the change runs again once after such a wait):
// the change says the time it waited in all, not the one second of the workstation's setting.
TEST_F(SoporteTickets, UnCambioQueEsperoDosVecesDiceElTiempoQueEspero)
{
    common::EscribeIni("KALMEO.INI", "Soporte", "TiempoConexion", "1");
    int esperas = 0;
    std::mutex m;
    // The server's wait for a row another session holds, and its answer once the wait runs out.
    platform::setStatementFault([&](const platform::Connection&, const QString& sql) -> std::optional<platform::DbError> {
        if (!sql.contains(QLatin1String("spte_ticket")) || !sql.contains(QLatin1String("FOR UPDATE")))
            return std::nullopt;
        {
            const std::lock_guard lock(m);
            ++esperas;
        }
        QThread::msleep(1200);
        return platform::DbError(QStringLiteral("HY000"), 1205,
                                 QStringLiteral("Lock wait timeout exceeded; try restarting transaction"));
    });
    QElapsedTimer esperado;
    esperado.start();
    const ResultadoCambio r = CambiaEstadoTicket(cambio("BETA", "Pendiente", "Cerrado", "Cerrado por el jefe"));
    const qint64 segundosEsperados = (esperado.elapsed() + 999) / 1000;
    platform::setStatementFault({});
    EXPECT_EQ(esperas, 2);
    EXPECT_EQ(r.estado, ResultadoCambio::Estado::SinRespuesta);
    const qint64 dichos = segundosDichos(
        r.mensaje, "BETA", QString::fromUtf8("el ticket 10 no cambió de estado. Inténtelo de nuevo más tarde."));
    EXPECT_GE(dichos, 2) << r.mensaje.toStdString();
    EXPECT_LE(dichos, segundosEsperados) << r.mensaje.toStdString();
    EXPECT_EQ(estadoDe(beta.connection()), "Pendiente");
    common::EscribeIni("KALMEO.INI", "Soporte", "TiempoConexion", "");
    principalEnSuBase();
}

TEST_F(SoporteTickets, UnColegioPorSuNombreYLasCondicionesDeLaConsola)
{
    ConsultaTickets q = TextoConsultaTickets(AliasFuncionario());
    q.agrega(" and sa.rut_personal_soporte = ?", {QStringLiteral("11111111-1")});
    QStringList avisos;
    const auto aviso = [&](const QString& c, const QString&) { avisos << c; };
    EXPECT_EQ(filas(BuscaEnColegio(q, "  Colegio Beta ", *principal, aviso)), QStringList({"Colegio Beta 10 Pendiente"}));
    EXPECT_EQ(filas(BuscaEnColegio(q, "Colegio Alfa", *principal, aviso)), QStringList({"Colegio Alfa 10 Abierto"}));
    EXPECT_EQ(filas(BuscaAqui(q, *principal)), QStringList({"Colegio Alfa 10 Abierto"}));
    EXPECT_TRUE(avisos.isEmpty());
    // A name no cfg row has, an unlisted address and a campus down: told, nothing listed.
    for (const char* colegio : {"Colegio Zeta", "Colegio Delta", "Colegio Gamma"}) {
        const BusquedaTickets b = BuscaEnColegio(q, colegio, *principal, aviso);
        EXPECT_TRUE(b.listas.empty()) << colegio;
        EXPECT_TRUE(b.vacia());
    }
    EXPECT_EQ(avisos, QStringList({"Colegio Zeta", "Colegio Delta", "Colegio Gamma"}));

    q.agrega(" and sa.rut_personal_soporte = ?", {QStringLiteral("22222222-2")});
    const BusquedaTickets nada = BuscaEnColegio(q, "Colegio Beta", *principal, aviso);
    ASSERT_EQ(nada.listas.size(), 1u);
    EXPECT_TRUE(nada.vacia());
    principalEnSuBase();
}

TEST_F(SoporteTickets, UnColegioQueCaeEnMedioDeLaBusquedaSeAvisaYLaBusquedaSigue)
{
    // The session of one campus goes as its list is asked for (the campuses are asked at once: the
    // second to ask); the other's answers.
    // Each campus is asked on a thread of its own, which lives until the search ends: a campus's
    // connection, which may go before the other's is made and leave it its address, is told by it.
    std::mutex m;
    std::set<std::thread::id> pidieron;
    std::optional<std::thread::id> caida;
    platform::setStatementFault([&](const platform::Connection& c, const QString& sql) -> std::optional<platform::DbError> {
        if (&c == principal.get() || !sql.contains("spte_ticket"))
            return std::nullopt;
        const std::lock_guard lock(m);
        const std::thread::id hilo = std::this_thread::get_id();
        pidieron.insert(hilo);
        if (pidieron.size() != 2 || (caida && *caida != hilo))
            return std::nullopt;
        caida = hilo;
        return platform::DbError::fromDriver("08S01", 2013, "Lost connection to server during query", sql);
    });
    QStringList avisos;
    const BusquedaTickets b = BuscaEnTodos(consultaJefe(), *principal, [&](const QString& c, const QString&) { avisos << c; });
    platform::setStatementFault({});
    const QStringList listadas = filas(b);
    ASSERT_EQ(listadas.size(), 1);
    const QString caido = listadas.front().startsWith("Colegio Alfa") ? "Colegio Beta" : "Colegio Alfa";
    EXPECT_TRUE(avisos.contains(caido)) << avisos.join(", ").toStdString();
    EXPECT_TRUE(b.sinConexion.contains(caido));
    EXPECT_TRUE(b.sinRespuesta.isEmpty());
    principalEnSuBase();
}

TEST_F(SoporteTickets, PendienteCerradoYAbiertoEnElColegioDelTicketConElMismoNumeroEnOtro)
{
    auto b = beta.openAnother();
    const ResultadoCambio r1 = CambiaEstadoTicket(cambio("BETA", "Pendiente", "Atendido Solucionado", "Se cambió el tóner"));
    EXPECT_EQ(r1.estado, ResultadoCambio::Estado::Hecho);
    EXPECT_EQ(r1.mensaje, "Cambio de estado fue realizado con exito");
    EXPECT_EQ(estadoDe(*b), "Atendido Solucionado");
    EXPECT_EQ(historia(*b), QStringList({QString::fromUtf8("Se cambió el tóner")}));
    EXPECT_EQ(respuesta(*b), "ninguna");

    EXPECT_EQ(CambiaEstadoTicket(cambio("BETA", "Atendido Solucionado", "Cerrado", "Confirmado")).estado,
              ResultadoCambio::Estado::Hecho);
    EXPECT_EQ(respuesta(*b), "Confirmado|Cerrado|NO|1");
    EXPECT_EQ(CambiaEstadoTicket(cambio("BETA", "Cerrado", "Abierto", "Volvió a fallar")).estado,
              ResultadoCambio::Estado::Hecho);
    EXPECT_EQ(respuesta(*b), QString::fromUtf8("Volvió a fallar|Abierto|NO|1"));
    EXPECT_EQ(historia(*b).size(), 3);
    // Alfa's ticket 10 is another ticket: untouched.
    EXPECT_EQ(estadoDe(*principal), "Abierto");
    EXPECT_TRUE(historia(*principal).isEmpty());
    principalEnSuBase();
}

TEST_F(SoporteTickets, ElAcentoSeGuardaSinElYAmbasGrafiasSonElMismoEstadoListado)
{
    auto b = beta.openAnother();
    const ResultadoCambio r =
        CambiaEstadoTicket(cambio("BETA", "Pendiente", QString::fromUtf8("Atendido Sin Solución"), "Sin repuesto"));
    EXPECT_EQ(r.estado, ResultadoCambio::Estado::Hecho);
    EXPECT_EQ(r.estadoNuevo, "Atendido Sin Solucion");
    EXPECT_EQ(estadoDe(*b), "Atendido Sin Solucion");
    // A row an earlier release stored with the accent is the listed state with either spelling.
    beta.connection().execute("UPDATE spte_ticket SET estado_actual = ? WHERE numero_ticket = 10",
                              {QString::fromUtf8("Atendido Sin Solución")});
    EXPECT_EQ(CambiaEstadoTicket(cambio("BETA", "Atendido Sin Solucion", "Atendido Solucionado", "Llegó")).estado,
              ResultadoCambio::Estado::Hecho);
}

TEST_F(SoporteTickets, LoQueOtraConsolaCambioDesdeElListadoSeRechazaNombrandoloSinEscribir)
{
    auto otra = beta.openAnother();
    struct Caso {
        const char* nombre;
        const char* antes;  // what another console did meanwhile
        QString folio;
        QString rut;
        ResultadoCambio::Estado espera;
        const char* dice;
    };
    const Caso casos[] = {
        {"otro estado", "UPDATE spte_ticket SET estado_actual = 'Cerrado'", "1", "", ResultadoCambio::Estado::CambiadoPorOtro,
         "El ticket 10 de BETA cambió de estado a \"Cerrado\""},
        {"borrado", "DELETE FROM spte_ticket", "1", "", ResultadoCambio::Estado::NoExiste,
         "El registro ya no existe. Búsquelo de nuevo."},
        {"otro folio", "UPDATE spte_ticket SET folio_solicitud = 2", "1", "", ResultadoCambio::Estado::NoExiste,
         "El registro ya no existe. Búsquelo de nuevo."},
        {"reasignado", "UPDATE spte_asignacion SET rut_personal_soporte = '22222222-2'", "1", "11111111-1",
         ResultadoCambio::Estado::NoAsignado, "El ticket 10 de BETA ya no está asignado a usted"},
    };
    for (const Caso& c : casos) {
        beta.connection().execute("DELETE FROM spte_ticket");
        beta.connection().execute("DELETE FROM spte_asignacion");
        beta.connection().execute("INSERT INTO spte_ticket VALUES (10, 1, 'Pendiente')");
        beta.connection().execute("INSERT INTO spte_asignacion (folio_solicitud, rut_personal_soporte) VALUES (1, '11111111-1')");
        otra->execute(QString::fromLatin1(c.antes));
        CambioEstado ce = cambio("BETA", "Pendiente", "Atendido Solucionado", "Listo");
        ce.folio = c.folio;
        ce.rutFuncionario = c.rut;
        const ResultadoCambio r = CambiaEstadoTicket(ce);
        EXPECT_EQ(r.estado, c.espera) << c.nombre;
        EXPECT_TRUE(r.mensaje.contains(QString::fromUtf8(c.dice))) << c.nombre << ": " << r.mensaje.toStdString();
        EXPECT_TRUE(historia(*otra).isEmpty()) << c.nombre;
        EXPECT_EQ(respuesta(*otra), "ninguna") << c.nombre;
    }
    // The staff member's own ticket, still assigned, moves.
    beta.connection().execute("UPDATE spte_ticket SET estado_actual = 'Pendiente', folio_solicitud = 1");
    beta.connection().execute("UPDATE spte_asignacion SET rut_personal_soporte = '11111111-1'");
    CambioEstado suyo = cambio("BETA", "Pendiente", "Atendido Solucionado", "Listo");
    suyo.rutFuncionario = "11111111-1";
    EXPECT_EQ(CambiaEstadoTicket(suyo).estado, ResultadoCambio::Estado::Hecho);
}

TEST_F(SoporteTickets, UnaFallaEnCualquierSentenciaNoDejaNadaYSinColegioNoSeEscribe)
{
    auto b = beta.openAnother();
    const auto aCerrar = cambio("BETA", "Pendiente", "Cerrado", "Cerrado por el jefe");
    const int sentencias = test::enCadaSentencia(
        *b,
        [&] {
            try {
                CambiaEstadoTicket(aCerrar, *b);
            } catch (const platform::DbError&) {
            }
        },
        [&](int cual) {
            EXPECT_EQ(estadoDe(beta.connection()), "Pendiente") << cual;
            EXPECT_TRUE(historia(beta.connection()).isEmpty()) << cual;
            EXPECT_EQ(respuesta(beta.connection()), "ninguna") << cual;
        },
        {}, [](const QString& sql) { return !sql.startsWith("SELECT") || sql.contains("FOR UPDATE"); });
    EXPECT_GE(sentencias, 4);
    // The run the failure never reached closed the ticket whole.
    EXPECT_EQ(estadoDe(*b), "Cerrado");
    EXPECT_EQ(historia(*b).size(), 1);
    EXPECT_EQ(respuesta(*b), "Cerrado por el jefe|Cerrado|NO|1");

    // A campus the workstation lacks, or down: told, nothing written anywhere.
    for (const char* colegio : {"ZETA", "GAMMA"}) {
        const ResultadoCambio r = CambiaEstadoTicket(cambio(colegio, "Pendiente", "Abierto", "x"));
        EXPECT_EQ(r.estado, ResultadoCambio::Estado::SinConexion);
        EXPECT_EQ(r.mensaje, QString::fromUtf8("No hubo conección con ") + colegio);
    }
    EXPECT_TRUE(historia(*principal).isEmpty());
    principalEnSuBase();
}

TEST_F(SoporteTickets, ElDetalleNoPasaDeSuColumna)
{
    auto b = beta.openAnother();
    EXPECT_EQ(LargoDetalleSoporte(*b), 500);
    const ResultadoCambio r = CambiaEstadoTicket(cambio("BETA", "Pendiente", "Cerrado", QString(501, QChar(u'ñ'))));
    EXPECT_EQ(r.estado, ResultadoCambio::Estado::DetalleLargo);
    EXPECT_TRUE(r.mensaje.contains("\"Detalle\"")) << r.mensaje.toStdString();
    EXPECT_EQ(estadoDe(*b), "Pendiente");
    EXPECT_EQ(CambiaEstadoTicket(cambio("BETA", "Pendiente", "Cerrado", QString(500, QChar(u'ñ')))).estado,
              ResultadoCambio::Estado::Hecho);
}

TEST_F(SoporteTickets, ElDetalleSeMideEnLaColumnaDelColegioDelTicket)
{
    // Each campus made its support tables its own way: Beta's history keeps shorter details.
    beta.connection().execute("ALTER TABLE spte_respuestas MODIFY detalle VARCHAR(100) NOT NULL DEFAULT ''");
    auto b = beta.openAnother();
    const QString detalle(300, QLatin1Char('d'));
    EXPECT_EQ(LargoDetalleSoporte(*principal), 500);
    EXPECT_EQ(CambiaEstadoTicket(cambio("ALFA", "Abierto", "Pendiente", detalle)).estado, ResultadoCambio::Estado::Hecho);
    EXPECT_EQ(LargoDetalleSoporte(*b), 100);
    ResultadoCambio r;
    EXPECT_NO_THROW(r = CambiaEstadoTicket(cambio("BETA", "Pendiente", "Cerrado", detalle)));
    EXPECT_EQ(r.estado, ResultadoCambio::Estado::DetalleLargo);
    EXPECT_TRUE(r.mensaje.contains("\"Detalle\"")) << r.mensaje.toStdString();
    EXPECT_EQ(estadoDe(*b), "Pendiente");
    EXPECT_TRUE(historia(*b).isEmpty());
}

TEST_F(SoporteTickets, LaSolicitudSeLeeEnSuColegio)
{
    EXPECT_EQ(CambiaEstadoTicket(cambio("BETA", "Pendiente", "Atendido Solucionado", "Primera")).estado,
              ResultadoCambio::Estado::Hecho);
    const LecturaSolicitud l = LeeSolicitud("BETA", "1");
    EXPECT_TRUE(l.omitido.isEmpty());
    const auto& s = l.solicitud;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->solicitud, "kError al imprimir la boleta");
    EXPECT_EQ(s->tipo, "Kalmeo");
    EXPECT_EQ(s->texto, "Error al imprimir la boleta");
    EXPECT_EQ(s->nombreUsuario, QString::fromUtf8("Ana Pérez Soto"));
    EXPECT_EQ(s->ticket, 10);
    EXPECT_EQ(s->estado, "Atendido Solucionado");
    ASSERT_EQ(s->respuestas.size(), 1u);
    EXPECT_EQ(s->respuestas[0].detalle, "Primera");
    EXPECT_EQ(LeeSolicitud("ALFA", "1").solicitud->solicitud, "hNo enciende el equipo");
    const LecturaSolicitud ninguna = LeeSolicitud("BETA", "2");
    EXPECT_FALSE(ninguna.solicitud);
    EXPECT_TRUE(ninguna.omitido.isEmpty());
    const LecturaSolicitud caido = LeeSolicitud("GAMMA", "1");
    EXPECT_FALSE(caido.solicitud);
    EXPECT_EQ(caido.omitido, QString::fromUtf8("No hubo conección con GAMMA"));
    principalEnSuBase();
}

}  // namespace
}  // namespace kalmeo::support

namespace kalmeo::support {
namespace {

// Campuses whose databases share a server, each under the name its `cfg` "IP_" row gives (as the
// login takes it): Vorena in a database of its own on the login's server, and campuses whose
// database is missing or no database name at all, named and left out.
class SoporteBasesPropias : public SoporteTickets {
protected:
    SoporteBasesPropias()
    {
        siembra(vorena.connection(), "Colegio Vorena", "sLa planilla de notas no abre", "Pendiente");
        colegios.push_back({QStringLiteral("Colegio Vorena"), QStringLiteral("VORENA"), servidorPropio()});
        setColegiosSoporteParaPruebas(&colegios);
        db.connection().execute("DELETE FROM cfg WHERE param LIKE 'IP%'");
        db.connection().execute(
            "INSERT INTO cfg (param, valor, descripcion, agno) VALUES ('IP_1', ?, 'Colegio Alfa', ''), "
            "('IP_2', ?, 'Colegio Vorena', ?), ('IP_3', ?, 'Colegio Sin Base', ?), "
            "('IP_4', ?, 'Colegio Mal Nombrado', 'x`; DROP TABLE cfg; --')",
            {servidorPropio(), servidorPropio(), vorena.name(), servidorPropio(), vorena.name() + "_no_existe",
             servidorPropio()});
    }
    test::TestDatabase vorena;
};

TEST_F(SoporteBasesPropias, CadaColegioSeBuscaYSeCambiaEnLaBaseDeSuFilaYLaDelLoginQuedaIntacta)
{
    QStringList avisos;
    const AvisoColegio aviso = [&](const QString& c, const QString&) { avisos << c; };
    EXPECT_EQ(filas(BuscaEnColegio(consultaJefe(), "Colegio Vorena", *principal)),
              QStringList({"Colegio Vorena 10 Pendiente"}));
    const BusquedaTickets todos = BuscaEnTodos(consultaJefe(), *principal, aviso);
    EXPECT_EQ(filas(todos), QStringList({"Colegio Alfa 10 Abierto", "Colegio Vorena 10 Pendiente"}));
    EXPECT_EQ(avisos, QStringList({"Colegio Sin Base", "Colegio Mal Nombrado"}));
    EXPECT_EQ(todos.sinConexion, avisos);
    principalEnSuBase();

    // The ticket listed at Vorena is changed and its request read there; Alfa's ticket 10 is another.
    EXPECT_EQ(CambiaEstadoTicket(cambio("VORENA", "Pendiente", "Cerrado", "Se reinstaló la planilla")).estado,
              ResultadoCambio::Estado::Hecho);
    EXPECT_EQ(estadoDe(vorena.connection()), "Cerrado");
    EXPECT_EQ(historia(vorena.connection()), QStringList({"Se reinstaló la planilla"}));
    EXPECT_EQ(respuesta(vorena.connection()), "Se reinstaló la planilla|Cerrado|NO|1");
    EXPECT_EQ(estadoDe(*principal), "Abierto");
    EXPECT_TRUE(historia(*principal).isEmpty());
    const LecturaSolicitud l = LeeSolicitud("VORENA", "1");
    ASSERT_TRUE(l.solicitud);
    EXPECT_EQ(l.solicitud->solicitud, "sLa planilla de notas no abre");
    // A campus row without a database is the login's database on that server.
    EXPECT_EQ(LeeSolicitud("ALFA", "1").solicitud->solicitud, "hNo enciende el equipo");
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM cfg WHERE param LIKE 'IP%'").toInt(), 4);
    principalEnSuBase();
}

// Logged in at Vorena from a workstation whose own database is Alfa's, the main connection stands on
// Vorena's database: what a search there lists is changed there.
TEST_F(SoporteBasesPropias, LoListadoEnLaConexionPrincipalSeCambiaEnSuBase)
{
    const auto enVorena = vorena.openAnother();
    EXPECT_EQ(filas(BuscaAqui(consultaJefe(), *enVorena)), QStringList({"Colegio Vorena 10 Pendiente"}));
    EXPECT_EQ(CambiaEstadoTicket(cambio("VORENA", "Pendiente", "Atendido Solucionado", "Revisado")).estado,
              ResultadoCambio::Estado::Hecho);
    EXPECT_EQ(estadoDe(vorena.connection()), "Atendido Solucionado");
    EXPECT_EQ(estadoDe(*principal), "Abierto");
    EXPECT_TRUE(historia(*principal).isEmpty());
}

}  // namespace
}  // namespace kalmeo::support
