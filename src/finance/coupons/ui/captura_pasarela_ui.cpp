/*
 * Runs a capture for a window: asks for the workbook, disables the window, and passes the chosen
 * path and a progress callback to the caller's function. The callback turns stage and row counts
 * into a label and a percentage. The result is true only when the capture returned normally;
 * otherwise the user has already been told why.
 */
#include "finance/coupons/ui/captura_pasarela_ui.h"

#include "common/ui/avisos.h"
#include "common/ui/form_progress.h"
#include "platform/ui/dialogs.h"

#include <algorithm>

namespace kalmeo::finance {

bool CapturaPasarelaEnVentana(QWidget* ventana, const QString& origen,
                              const std::function<void(const QString& ruta, const AvanceCaptura& avance)>& captura)
{
    platform::FileRequest pedido;
    pedido.title = QStringLiteral("Seleccione el archivo excel");
    pedido.filter = QStringLiteral("Archivos de Excel (*.xls *.xlsx)");
    const auto ruta = platform::dialogs().file(pedido);
    if (!ruta || ruta->isEmpty()) {
        platform::msgBox(QStringLiteral("Debe Seleccionar un Archivo"));
        return false;
    }
    // A long workbook shows where it is. The bar moves without letting other events through while
    // the capture holds its transaction, and it is gone before any message.
    ventana->setEnabled(false);
    try {
        common::ProgressRun progreso(kEtapaLectura, 100);
        // These two hold what the bar last showed, starting from the values it was opened with, so
        // repeated reports of the same stage and percentage return without touching the window.
        QString etapa = kEtapaLectura;
        int porcentaje = 0;
        captura(*ruta, [&](const QString& cual, qint64 hecho, qint64 total) {
            // Integer division rounds down: 45 of 200 gives 22. A total of zero shows 0 instead of
            // dividing by it, and the clamp keeps a count beyond the total at 100.
            const int ahora = total > 0 ? int(std::clamp<qint64>(hecho * 100 / total, 0, 100)) : 0;
            if (cual == etapa && ahora == porcentaje)
                return;
            if (cual != etapa)
                progreso.window().setLabel(etapa = cual);
            progreso.pasoSinEventos(porcentaje = ahora);
        });
    } catch (const std::exception& e) {
        // The window is enabled again before the failure is shown.
        ventana->setEnabled(true);
        common::AvisaExcepcion(e, origen);
        return false;
    }
    ventana->setEnabled(true);
    return true;
}

}  // namespace kalmeo::finance
