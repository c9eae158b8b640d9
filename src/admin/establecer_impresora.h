#pragma once
// "Configuración de impresora" of the campus: the receipt printer that LPT1 leads to, its campus
// share name (`cfg` "imp_usb"), and who may change them (`usuarios.cfg_impresora`). What each button
// of Form_establecer_impresora decides and does is here; the window shows what comes back.

#include "platform/database.h"
#include "platform/messages.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kalmeo::admin {

class EstablecerImpresora {
public:
    // cn: the campus database (ConexionBD); usuario: the login name; ipLocal: this workstation's
    // address, as the main window found it.
    // Keeps the connection it was given alive, even if the main connection is replaced meanwhile.
    EstablecerImpresora(std::shared_ptr<platform::Connection> cn, QString usuario, QString ipLocal);

    // "Seleccionar la impresora de Boletas y Letras": point LPT1 at the campus share on the chosen
    // printer's host. Nothing happens when no printer is chosen (empty text). The messages for the
    // user, in the order they are to be shown.
    QList<platform::MessageRequest> configurar(const QString& elegida);
    // "Quitar impresora de boletas y letras": LPT1 leads nowhere afterwards.
    QList<platform::MessageRequest> quitar(const QString& elegida);

    // "Cambiar nombre de impresora matriz de punto predeterminada", step by step: the refusal or the
    // current name; the box that asks for the new one; the validation of what was typed; the
    // question; and the change itself, which answers what to tell.
    struct CambioNombre {
        std::optional<platform::MessageRequest> rechazo;
        QString actual;
    };
    CambioNombre preparaCambioNombre();
    static platform::InputRequest pedidoNombre();
    static std::optional<platform::MessageRequest> validaNombre(const QString& nuevo);
    static platform::MessageRequest preguntaCambioNombre(const QString& actual, const QString& nuevo);
    platform::MessageRequest cambiaNombre(const QString& nuevo);

    // The output of the last command (txt_resultado).
    const QString& resultado() const { return resultado_; }

    // The host address of the chosen printer: this workstation's for a printer of its own, the
    // server's otherwise (empty text when it does not resolve).
    QString IPServidorImpresora(const QString& elegida) const;

private:
    std::optional<platform::MessageRequest> sinDerecho(const QString& mensaje);

    std::shared_ptr<platform::Connection> cn_;
    QString usuario_;
    QString ipLocal_;
    QString resultado_;
};

}  // namespace kalmeo::admin
