/*
 * Keeps the workstation's LPT1 setting in the INI file and opens the port it names, runs the CUPS
 * tools that check a queue or set the default printer, and reads the printer settings held in the
 * database. A new LPT1 target passes through name checks and lpstat before it is stored, and
 * lpt1Target and openLpt1 read the file again at each call, so a change takes effect at the next
 * opening. Tool failures come back as values and texts, while openLpt1 reports its own by
 * throwing.
 */
#include "common/impresoras.h"

#include "platform/paths.h"
#include "platform/profile_file.h"
#include "platform/run_program.h"
#include "platform/values.h"

#include <QStringList>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cmath>

namespace kalmeo::common {

using platform::RawPort;
using platform::RawPortError;
using platform::RawTarget;

namespace {

const QString kIni = QStringLiteral("KALMEO.INI");

QString seccion()
{
    return QString::fromLatin1(kSeccionImpresora);
}

QString clave()
{
    return QString::fromLatin1(kClaveLPT1);
}

// Joins what the program printed, its error output and the failure to run it, in that order, with
// CR LF between the parts that are not empty.
QString salidaDe(const platform::ProgramResult& r)
{
    QString texto = QString::fromLocal8Bit(r.output).trimmed();
    const QString errores = QString::fromLocal8Bit(r.errors).trimmed();
    if (!errores.isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral("\r\n")) + errores;
    if (!r.failure.isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral("\r\n")) + r.failure;
    return texto;
}

}  // namespace

RawTarget lpt1Target()
{
    const auto valor = platform::readProfileString(kIni, seccion(), clave());
    if (!valor)
        return {};
    // A value that can't be parsed reads as no target at all, where openLpt1 throws for it, so a
    // window can show the setting without handling errors.
    return RawTarget::parse(*valor).value_or(RawTarget{});
}

void setLpt1Target(const RawTarget& target)
{
    platform::writeProfileString(kIni, seccion(), clave(), target.toString());
}

std::unique_ptr<RawPort> openLpt1()
{
    const auto valor = platform::readProfileString(kIni, seccion(), clave());
    const auto target = RawTarget::parse(valor.value_or(QString()));
    if (!target)
        throw RawPortError(RawPortError::Kind::NotConfigured,
                           QStringLiteral("El puerto LPT1: tiene un destino no válido: %1").arg(*valor));
    auto port = std::make_unique<RawPort>(*target);
    // An error from open() goes on to the caller, and the unique_ptr releases the port on the way
    // out.
    port->open();
    return port;
}

bool MapeaPuertoLPT1(const QString& host, const QString& recurso, QString& resultado)
{
    RawTarget target;
    target.kind = RawTarget::Kind::CupsQueue;
    target.queue = recurso.trimmed();
    target.host = host.trimmed();
    // Both names are checked before they become arguments of lpstat or part of the stored setting.
    // An empty host is accepted and means this workstation.
    if (!platform::isValidQueueName(target.queue) || (!target.host.isEmpty() && !platform::isValidHostName(target.host))) {
        resultado = QStringLiteral("Nombre de impresora no válido: %1").arg(target.toString());
        return false;
    }
    QStringList argumentos;
    if (!target.host.isEmpty())
        argumentos << QStringLiteral("-h") << target.host;
    // Host "srv" and queue "boletas" run as lpstat -h srv -a boletas; without a host the first
    // pair is left out.
    argumentos << QStringLiteral("-a") << target.queue;
    const auto r = platform::runProgram(printTools().lpstat, argumentos);
    resultado = salidaDe(r);
    // Leaving here, before anything is written, is what keeps the previous target when lpstat
    // refuses the queue. A tool that failed without a word still gives the user its description.
    if (!r.succeeded()) {
        if (resultado.isEmpty())
            resultado = r.description();
        return false;
    }
    try {
        setLpt1Target(target);
    } catch (const platform::FileError& e) {
        resultado = e.description();
        return false;
    }
    // Added after the write succeeded, on a line of its own below any answer from lpstat.
    resultado += (resultado.isEmpty() ? QString() : QStringLiteral("\r\n"))
                 + QStringLiteral("LPT1: -> %1").arg(target.describe());
    return true;
}

bool QuitaPuertoLPT1(QString& resultado)
{
    try {
        // A default RawTarget has no destination; storing it replaces the earlier one.
        setLpt1Target({});
    } catch (const platform::FileError& e) {
        resultado = e.description();
        return false;
    }
    resultado = QStringLiteral("LPT1: -> %1").arg(RawTarget{}.describe());
    return true;
}

PrintTools& printTools()
{
    // One set of names for the whole process, handed out by reference: a change made through it
    // holds for every later run of the tools.
    static PrintTools tools;
    return tools;
}

std::optional<FallaImpresora> FijaImpresoraPredeterminada(const QString& impresora)
{
    if (!platform::isValidQueueName(impresora))
        return FallaImpresora{5, QStringLiteral("Nombre de impresora no válido: %1").arg(impresora)};
    const auto r = platform::runProgram(printTools().lpoptions, {QStringLiteral("-d"), impresora});
    // An exit code counts only if the program finished; otherwise the number is -1 and the
    // description tells the reason.
    if (!r.succeeded())
        return FallaImpresora{r.finished ? r.exitCode : -1, r.description()};
    return std::nullopt;
}

std::optional<QString> ImpresoraBoletas(platform::Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT valor FROM cfg WHERE param = 'imp_usb' LIMIT 1"));
    // No row gives nullopt, while a row with an empty `valor` gives an empty text, so callers can
    // tell the two apart.
    if (rs.isEmpty())
        return std::nullopt;
    return rs.field(0).toString();
}

bool TieneDerechoImpresora(platform::Connection& cn, const QString& usuario)
{
    const auto rs = cn.query(
        QStringLiteral("SELECT cfg_impresora FROM usuarios WHERE aut_nombre_usuario = ? LIMIT 1"), {usuario});
    if (rs.isEmpty())
        return false;
    const QString valor = rs.field(0).toString().trimmed();
    if (valor.isEmpty())
        return false;
    // Rounded to the nearest whole number before the test: 0.4 becomes 0 and gives no right, 0.5
    // becomes 1 and does.
    return std::llround(platform::val(valor)) != 0;
}

QString DireccionDeEquipo(const QString& nombre)
{
    const QByteArray host = nombre.trimmed().toLocal8Bit();
    addrinfo hints{};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.isEmpty() || getaddrinfo(host.constData(), nullptr, &hints, &found) != 0 || !found)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    // The first address found is the one used. It must be copied to `text` before freeaddrinfo,
    // since `address` points into the list that call releases.
    inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
    freeaddrinfo(found);
    return QString::fromLatin1(text);
}

QString servidorDeImpresora(const QString& impresora)
{
    if (impresora.startsWith(QLatin1Char('\\'))) {
        // "\\server\printer": the server runs from the third character to the next backslash.
        const QString resto = impresora.mid(2);
        const auto barra = resto.indexOf(QLatin1Char('\\'));
        return barra < 0 ? resto : resto.left(barra);
    }
    // The last "@" separates the server: "boletas@srv" gives "srv", and a name without one gives
    // the empty text.
    const auto arroba = impresora.lastIndexOf(QLatin1Char('@'));
    return arroba < 0 ? QString() : impresora.mid(arroba + 1);
}

}  // namespace kalmeo::common
