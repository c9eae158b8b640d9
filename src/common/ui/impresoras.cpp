#include "common/ui/impresoras.h"

#include "platform/ui/dialogs.h"
#include "platform/paths.h"
#include "platform/ui/printing/drawing_surface.h"
#include "platform/profile_file.h"
#include "platform/run_program.h"
#include "platform/values.h"

#include <QStringList>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cmath>

namespace kalmeo::common {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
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

const QString kNoAgregada = QStringLiteral("No se pudo agregar la impresora de boletas y letras.");

}  // namespace

RawTarget lpt1Target()
{
    const auto valor = platform::readProfileString(kIni, seccion(), clave());
    if (!valor)
        return {};
    return RawTarget::parse(*valor).value_or(RawTarget{});
}

void setLpt1Target(const RawTarget& target)
{
    if (!platform::writeProfileString(kIni, seccion(), clave(), target.toString()))
        throw platform::FileError(kIni, QStringLiteral("No se pudo guardar la impresora de boletas y letras"));
}

std::unique_ptr<RawPort> openLpt1()
{
    const auto valor = platform::readProfileString(kIni, seccion(), clave());
    const auto target = RawTarget::parse(valor.value_or(QString()));
    if (!target)
        throw RawPortError(RawPortError::Kind::NotConfigured,
                           QStringLiteral("El puerto LPT1: tiene un destino no válido: %1").arg(*valor));
    auto port = std::make_unique<RawPort>(*target);
    port->open();
    return port;
}

PrintTools& printTools()
{
    static PrintTools tools;
    return tools;
}

std::optional<QString> ImpresoraBoletas(platform::Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT valor FROM cfg WHERE param = 'imp_usb' LIMIT 1"));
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
    return std::llround(platform::val(valor)) != 0;
}

QString IPDeEquipo(const QString& nombre)
{
    const QByteArray host = nombre.trimmed().toLocal8Bit();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.isEmpty() || getaddrinfo(host.constData(), nullptr, &hints, &found) != 0 || !found) {
        platform::msgBox(QStringLiteral("Error"));
        return {};
    }
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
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
    const auto arroba = impresora.lastIndexOf(QLatin1Char('@'));
    return arroba < 0 ? QString() : impresora.mid(arroba + 1);
}

// --- Form_establecer_impresora -----------------------------------------------------------------

EstablecerImpresora::EstablecerImpresora(std::shared_ptr<platform::Connection> cn, QString usuario, QString ipLocal)
    : cn_(std::move(cn)), usuario_(std::move(usuario)), ipLocal_(std::move(ipLocal))
{
}

bool EstablecerImpresora::conDerecho(const QString& mensaje)
{
    if (TieneDerechoImpresora(*cn_, usuario_))
        return true;
    platform::msgBox(mensaje, Icon::Information);
    return false;
}

std::optional<QString> EstablecerImpresora::recursoCampus()
{
    auto recurso = ImpresoraBoletas(*cn_);
    if (!recurso || recurso->trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("No está definido el nombre de la impresora de boletas y letras del colegio "
                                        "(parámetro imp_usb). Comuníquese con soporte."),
                         Icon::Information);
        return std::nullopt;
    }
    return recurso->trimmed();
}

QString EstablecerImpresora::IPServidorImpresora(const QString& elegida) const
{
    const QString servidor = servidorDeImpresora(elegida);
    if (servidor.isEmpty())
        return ipLocal_;
    return IPDeEquipo(servidor);
}

void EstablecerImpresora::configurar(const QString& elegida)
{
    if (!conDerecho(QStringLiteral("Ud. no tiene privilegios para configurar la impresora")))
        return;
    const auto recurso = recursoCampus();
    if (!recurso || elegida.isEmpty())
        return;
    // A printer of this workstation is reached through its own CUPS, which needs no address.
    QString host;
    if (!servidorDeImpresora(elegida).isEmpty()) {
        host = IPServidorImpresora(elegida);
        if (host.isEmpty()) {
            resultado_ = QStringLiteral("No se encontró la dirección del servidor %1").arg(servidorDeImpresora(elegida));
            platform::msgBox(kNoAgregada + QStringLiteral("\r\n") + resultado_, Icon::Critical);
            return;
        }
    }
    if (MapeaPuertoLPT1(host, *recurso))
        platform::msgBox(QStringLiteral("Se a agregado la impresora de boletas y letras"), Icon::Information);
    else
        platform::msgBox(kNoAgregada + QStringLiteral("\r\n") + resultado_, Icon::Critical);
}

void EstablecerImpresora::cambiarNombre()
{
    if (!conDerecho(QStringLiteral("Ud. no tiene privilegios para cambiar el nombre a la impresora")))
        return;
    const auto actual = ImpresoraBoletas(*cn_);
    if (!actual) {
        platform::msgBox(QStringLiteral("No está definido el nombre de la impresora de boletas y letras del colegio "
                                        "(parámetro imp_usb). Comuníquese con soporte."),
                         Icon::Information);
        return;
    }
    const QString nuevo = platform::inputBox(QString(), QStringLiteral("Ingrese nombre de la boleta "));
    // The name becomes a print queue name on every workstation: an empty or odd one would leave
    // the campus without its receipt printer.
    if (!platform::isValidQueueName(nuevo)) {
        platform::msgBox(QStringLiteral("El nombre de la impresora solo puede tener letras sin tilde, números, "
                                        "punto, guion y guion bajo, sin espacios."),
                         Icon::Warning, QStringLiteral("ALERTA DE VALIDACIÓN"));
        return;
    }
    const QString pregunta = QStringLiteral("¿Esta seguro de que desea cambiar el nombre de la impresora predeterminada de ")
                             + *actual + QStringLiteral(" a ") + nuevo + QStringLiteral(" ?");
    if (platform::msgBox(pregunta, Icon::Critical, QString(), Buttons::YesNo) != Answer::Yes)
        return;
    cn_->execute(QStringLiteral("UPDATE cfg SET valor = ? WHERE param = 'imp_usb'"), {nuevo});
    platform::msgBox(QStringLiteral("El valor de la impresora fue cambiado satisfactoriamente"), Icon::Information);
}

void EstablecerImpresora::quitar(const QString& elegida)
{
    if (!conDerecho(QStringLiteral("Ud. no tiene privilegios para quitar la impresora")))
        return;
    if (elegida.isEmpty())
        return;
    if (QuitaPuertoLPT1())
        platform::msgBox(QStringLiteral("Se a quitado la impresora de boletas y letras"), Icon::Information);
    else
        platform::msgBox(QStringLiteral("No se pudo quitar la impresora de boletas y letras.\r\n") + resultado_,
                         Icon::Critical);
}

bool EstablecerImpresora::MapeaPuertoLPT1(const QString& host, const QString& recurso)
{
    RawTarget target;
    target.kind = RawTarget::Kind::CupsQueue;
    target.queue = recurso.trimmed();
    target.host = host.trimmed();
    if (!platform::isValidQueueName(target.queue) || (!target.host.isEmpty() && !platform::isValidHostName(target.host))) {
        resultado_ = QStringLiteral("Nombre de impresora no válido: %1").arg(target.toString());
        return false;
    }
    QStringList argumentos;
    if (!target.host.isEmpty())
        argumentos << QStringLiteral("-h") << target.host;
    argumentos << QStringLiteral("-a") << target.queue;
    const auto r = platform::runProgram(printTools().lpstat, argumentos);
    resultado_ = salidaDe(r);
    if (!r.succeeded()) {
        if (resultado_.isEmpty())
            resultado_ = r.description();
        return false;
    }
    try {
        setLpt1Target(target);
    } catch (const platform::FileError& e) {
        resultado_ = e.description();
        return false;
    }
    resultado_ += (resultado_.isEmpty() ? QString() : QStringLiteral("\r\n"))
                  + QStringLiteral("LPT1: -> %1").arg(target.describe());
    return true;
}

bool EstablecerImpresora::QuitaPuertoLPT1()
{
    try {
        setLpt1Target({});
    } catch (const platform::FileError& e) {
        resultado_ = e.description();
        return false;
    }
    resultado_ = QStringLiteral("LPT1: -> %1").arg(RawTarget{}.describe());
    return true;
}

// --- Form_cambiar_impresora_predeterminada ---------------------------------------------------------

bool EstablecePredeterminada(const QString& impresora)
{
    const auto error = [](int numero, const QString& descripcion) {
        platform::msgBox(QStringLiteral("error: ") + QString::number(numero) + QStringLiteral("\r")
                         + QStringLiteral("Description: ") + descripcion);
        return false;
    };
    if (!platform::isValidQueueName(impresora))
        return error(5, QStringLiteral("Nombre de impresora no válido: %1").arg(impresora));
    const auto r = platform::runProgram(printTools().lpoptions, {QStringLiteral("-d"), impresora});
    if (!r.succeeded())
        return error(r.finished ? r.exitCode : -1, r.description());
    platform::printer().setDeviceName(impresora);
    platform::msgBox(QStringLiteral("La impresora se cambió correctamente"), Icon::Information);
    return true;
}

QString textoPaginaPrueba()
{
    return QStringLiteral("Esta es una prueba de la impresora, para cambiar \r\n"
                          "la impresora prederterminada debe seleccionar \r\n"
                          "una impresora del listado, y a continuación hacer \r\n"
                          "doble click en el boton 'seleccionar la impresora  y establecer como predeterminada'\r\n");
}

bool imprimePaginaPrueba(const QString& texto)
{
    auto& impresora = platform::printer();
    try {
        impresora.print(texto);
        impresora.endDoc();
        return true;
    } catch (const platform::PrintError& e) {
        try {
            impresora.endDoc();
        } catch (const platform::PrintError&) {
            // The first failure is the one worth telling.
        }
        platform::msgBox(e.description(), Icon::Critical);
        return false;
    }
}

}  // namespace kalmeo::common
