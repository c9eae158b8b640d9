/*
 * Registers two coupon-state operations under window names and gives each an entry in the
 * "Finanzas" tools group. Opening either name runs a factory that checks the right, asks for
 * confirmation, runs the operation, shows its text or its error, and returns null, so no window
 * results. The entry finds its factory through the window name, so the same name must stand in
 * both registrations.
 */
#include "finance/coupons/ui/herramientas_cuponeras.h"

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/window_opener.h"
#include "finance/coupons/cuponeras.h"
#include "finance/shared/ui/acceso.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::finance {

using common::OpenContext;
using platform::Answer;
using platform::Icon;

namespace {

// Asks, runs, tells; no window stays open.
common::WindowFactory operacion(QString pregunta, std::function<QString()> corre)
{
    // The question and the operation are captured by value because the factory runs long after
    // this function has returned.
    return common::guardedFactory([pregunta, corre](const OpenContext& c) -> QWidget* {
        // The right is checked at each opening, not at registration.
        if (!AdministradorHerramientas())
            return nullptr;
        if (platform::msgBox(pregunta, Icon::Question, c.caption, platform::Buttons::YesNo) != Answer::Yes)
            return nullptr;
        try {
            // The operation runs while the argument is evaluated, before the box exists; if it
            // throws, no success text appears and one of the handlers below speaks instead.
            platform::msgBox(corre(), Icon::Information, c.caption);
        } catch (const platform::DbError& e) {
            platform::msgBox(e.message(), Icon::Critical, QString::number(e.nativeCode()));
        } catch (const std::exception& e) {
            platform::msgBox(QString::fromUtf8(e.what()), Icon::Critical, QStringLiteral("Error"));
        }
        return nullptr;
    });
}

}  // namespace

void registraHerramientasCuponeras(common::WindowOpener& ventanas)
{
    ventanas.registerWindow(
        QStringLiteral("actualiza_cuponeras_masivo"),
        operacion(QStringLiteral("Se actualizarán los estados de los cupones de todos los apoderados según sus pagos, "
                                 "desde 2008 hasta el año de trabajo. ¿Continuar?"),
                  [] {
                      // The connection is dereferenced when the user confirms, not while the
                      // windows are being registered.
                      actualiza_cuponeras_masivo(*common::ConexionBD);
                      return QStringLiteral("Los estados de los cupones fueron actualizados.");
                  }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Actualizar estados de cuponeras (masivo)"),
                                 QStringLiteral("actualiza_cuponeras_masivo"), QString()});
    ventanas.registerWindow(
        QStringLiteral("actualiza_cuponeras_vencidas"),
        operacion(QStringLiteral("Las cuotas impagas vencidas del año configurado pasarán a cobranza externa. ¿Continuar?"),
                  [] {
                      const ResultadoMasivo r = actualiza_cuponeras_vencidas(*common::ConexionBD);
                      QString texto = QStringLiteral("Cupones en cobranza externa agregados: %1.").arg(r.apoderados);
                      // The operation's own messages follow the count, one to a line, so the user
                      // gets a single box.
                      for (const platform::MessageRequest& m : r.avisos)
                          texto += QLatin1Char('\n') + m.text;
                      return texto;
                  }));
    ventanas.registerToolWindow({QStringLiteral("Finanzas"), QStringLiteral("Cuponeras vencidas a cobranza externa"),
                                 QStringLiteral("actualiza_cuponeras_vencidas"), QString()});
}

}  // namespace kalmeo::finance
