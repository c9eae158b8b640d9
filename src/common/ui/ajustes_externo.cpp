/*
 * Starts from the stored settings and asks for the blank ones in table order; an answer goes into
 * the returned struct and, unless blank, into storage under its key.
 */
#include "common/ui/ajustes_externo.h"

#include "platform/ui/dialogs.h"

namespace kalmeo::common {

AjustesExterno PideAjustesExterno()
{
    AjustesExterno ext = ajustesExterno();
    // valor points into ext, so what is written through it is what the function returns.
    struct Pedido {
        QString* valor;
        const char* clave;
        const char* prompt;
        const char* titulo;
        bool oculto;
    } pedidos[] = {{&ext.servidor, "Servidor", "Ingrese dieccion del Servidor externo", "Dirección Servidor", false},
                   {&ext.usuario, "Usuario", "Ingrese Nombre de usuario", "Nombre de usuario de conexión", false},
                   {&ext.clave, "Clave", "Ingrese Password", "Password de conexión", true},
                   {&ext.baseDatos, "BaseDatos", "Ingrese Base de datos", "Base de datos Remota", false}};
    for (Pedido& p : pedidos) {
        if (!p.valor->trimmed().isEmpty())
            continue;
        platform::InputRequest pedido{QString::fromUtf8(p.prompt), QString::fromUtf8(p.titulo), {}, p.oculto};
        *p.valor = platform::dialogs().input(pedido).value_or(QString());
        // A cancelled prompt counts as an empty answer and the remaining prompts still follow, so
        // callers can receive blank fields.
        if (!p.valor->trimmed().isEmpty())
            guardaAjusteExterno(QString::fromLatin1(p.clave), *p.valor);
    }
    return ext;
}

}  // namespace kalmeo::common
