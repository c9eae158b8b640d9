/*
 * Decides what each printer button does and hands back the messages to show, without opening a
 * window itself. Configuring, removing and the first step of renaming begin with the user's right,
 * read through the campus connection. Renaming is cut into steps that the caller runs in order:
 * prepare, ask, validate, question and write. The writing step checks nothing again, so it relies
 * on the earlier ones having passed. The text of the last port command stays in resultado_ for the
 * window.
 */
#include "admin/establecer_impresora.h"

#include "common/impresoras.h"
#include "data/cfg.h"
#include "platform/raw_port.h"

namespace kalmeo::admin {

using platform::Buttons;
using platform::Icon;
using platform::MessageRequest;

namespace {

const QString kNoAgregada = QStringLiteral("No se pudo agregar la impresora de boletas y letras.");
const QString kSinNombreCampus = QStringLiteral(
    "No está definido el nombre de la impresora de boletas y letras del colegio (parámetro imp_usb). "
    "Comuníquese con soporte.");

MessageRequest aviso(const QString& texto, Icon icono = Icon::None, const QString& titulo = {})
{
    MessageRequest m;
    m.text = texto;
    m.icon = icono;
    m.title = titulo;
    return m;
}

}  // namespace

EstablecerImpresora::EstablecerImpresora(std::shared_ptr<platform::Connection> cn, QString usuario, QString ipLocal)
    : cn_(std::move(cn)), usuario_(std::move(usuario)), ipLocal_(std::move(ipLocal))
{
}

// The result reads the other way round from a permission: nullopt means go on, a message means
// stop and show it.
std::optional<MessageRequest> EstablecerImpresora::sinDerecho(const QString& mensaje)
{
    if (common::TieneDerechoImpresora(*cn_, usuario_))
        return std::nullopt;
    return aviso(mensaje, Icon::Information);
}

QString EstablecerImpresora::IPServidorImpresora(const QString& elegida) const
{
    const QString servidor = common::servidorDeImpresora(elegida);
    if (servidor.isEmpty())
        return ipLocal_;
    return common::DireccionDeEquipo(servidor);
}

// The checks run in a fixed order: right, campus name, chosen printer. A user without the right is
// therefore told so even with no printer chosen, and an empty choice ends in silence once the
// first two have passed.
QList<MessageRequest> EstablecerImpresora::configurar(const QString& elegida)
{
    if (auto rechazo = sinDerecho(QStringLiteral("Ud. no tiene privilegios para configurar la impresora")))
        return {*rechazo};
    const auto recurso = common::ImpresoraBoletas(*cn_);
    // A name of blanks counts as missing, since it could not name a share.
    if (!recurso || recurso->trimmed().isEmpty())
        return {aviso(kSinNombreCampus, Icon::Information)};
    if (elegida.isEmpty())
        return {};
    // A printer of this workstation is reached through its own CUPS, which needs no address.
    QString host;
    const QString servidor = common::servidorDeImpresora(elegida);
    if (!servidor.isEmpty()) {
        host = IPServidorImpresora(elegida);
        // An unresolved server must stop here: passed on, the empty host would mean a printer of
        // this workstation. The reason goes into resultado_, so the window and the second message
        // show the same text.
        if (host.isEmpty()) {
            resultado_ = QStringLiteral("No se encontró la dirección del servidor %1").arg(servidor);
            return {aviso(QStringLiteral("Error")), aviso(kNoAgregada + QStringLiteral("\r\n") + resultado_, Icon::Critical)};
        }
    }
    if (common::MapeaPuertoLPT1(host, recurso->trimmed(), resultado_))
        return {aviso(QStringLiteral("Se a agregado la impresora de boletas y letras"), Icon::Information)};
    return {aviso(kNoAgregada + QStringLiteral("\r\n") + resultado_, Icon::Critical)};
}

// Needs no campus share name, so the port can be released even when that parameter is missing.
QList<MessageRequest> EstablecerImpresora::quitar(const QString& elegida)
{
    if (auto rechazo = sinDerecho(QStringLiteral("Ud. no tiene privilegios para quitar la impresora")))
        return {*rechazo};
    if (elegida.isEmpty())
        return {};
    if (common::QuitaPuertoLPT1(resultado_))
        return {aviso(QStringLiteral("Se a quitado la impresora de boletas y letras"), Icon::Information)};
    return {aviso(QStringLiteral("No se pudo quitar la impresora de boletas y letras.\r\n") + resultado_, Icon::Critical)};
}

EstablecerImpresora::CambioNombre EstablecerImpresora::preparaCambioNombre()
{
    if (auto rechazo = sinDerecho(QStringLiteral("Ud. no tiene privilegios para cambiar el nombre a la impresora")))
        return {rechazo, {}};
    const auto actual = common::ImpresoraBoletas(*cn_);
    // Only an absent parameter is refused. A blank value passes, unlike in configurar, and can so
    // be replaced by a proper name.
    if (!actual)
        return {aviso(kSinNombreCampus, Icon::Information), {}};
    return {std::nullopt, *actual};
}

platform::InputRequest EstablecerImpresora::pedidoNombre()
{
    platform::InputRequest pedido;
    pedido.title = QStringLiteral("Ingrese nombre de la boleta ");
    return pedido;
}

std::optional<MessageRequest> EstablecerImpresora::validaNombre(const QString& nuevo)
{
    // The name becomes a print queue name on every workstation: an empty or odd one would leave
    // the campus without its receipt printer.
    if (platform::isValidQueueName(nuevo))
        return std::nullopt;
    return aviso(QStringLiteral("El nombre de la impresora solo puede tener letras sin tilde, números, "
                                "punto, guion y guion bajo, sin espacios."),
                 Icon::Warning, QStringLiteral("ALERTA DE VALIDACIÓN"));
}

MessageRequest EstablecerImpresora::preguntaCambioNombre(const QString& actual, const QString& nuevo)
{
    MessageRequest pregunta =
        aviso(QStringLiteral("¿Esta seguro de que desea cambiar el nombre de la impresora predeterminada de ") + actual +
                  QStringLiteral(" a ") + nuevo + QStringLiteral(" ?"),
              Icon::Critical);
    // aviso leaves the default buttons; the question needs a yes or no, and cambiaNombre is to run
    // after a yes.
    pregunta.buttons = Buttons::YesNo;
    return pregunta;
}

MessageRequest EstablecerImpresora::cambiaNombre(const QString& nuevo)
{
    // Changes the stored name alone. The LPT1 mapping of this workstation is not touched here;
    // configurar is what points the port at a share.
    data::ActualizaValorCfg(QStringLiteral("imp_usb"), nuevo, *cn_);
    return aviso(QStringLiteral("El valor de la impresora fue cambiado satisfactoriamente"), Icon::Information);
}

}  // namespace kalmeo::admin
