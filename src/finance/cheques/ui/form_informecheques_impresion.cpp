// The cheque report window's printing: "Generar Reporte" and "Cuotas sin Cheque".

#include "common/conexion.h"
#include "common/lookups.h"
#include "common/base_temporal.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "finance/cheques/impresion_informe_cheques.h"
#include "finance/cheques/ui/form_informecheques.h"
#include "finance/cheques/ui/panel_informe_cheques.h"
#include "finance/cheques/ui/selectores_cheques_ui.h"
#include "platform/ui/dialogs.h"

#include <QRadioButton>

namespace kalmeo::finance {

namespace {

// Runs accion and turns what it throws into a notice titled with origen. The DbError handler comes
// first, so a database failure gets its own kind of notice. The caller carries on after the call
// either way.
template <typename F>
void atrapaImpresionInforme(const QString& origen, F&& accion)
{
    try {
        accion();
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, origen);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, origen);
    }
}

}  // namespace

void Form_InformeCheques::cmd_GenerarReporte_Click()
{
    if (!grillaConFilas()) {
        platform::dialogs().message(InformeSinDatosReporte());
        return;
    }
    atrapaImpresionInforme(windowTitle(), [this] {
        const DatosEstablecimientoCheques est = LeeEstablecimientoCheques(common::mainConnection());
        // Both print buttons share cr_InformeCheques, so its formulas are cleared before a new
        // template is printed.
        common::LimpiaFormulas(cr_InformeCheques, 30);
        // A frame that names nothing (its boxes emptied after a listing) chooses no template:
        // nothing is printed, never the template of an earlier report.
        if (const std::optional<EleccionPlantilla> e = EligeInformeCheques(seleccion(), est))
            panel_->imprime(cr_InformeCheques, *e);
        else
            platform::dialogs().message(InformeSinDatosReporte());
    });
    // Guarded apart from the printing, so the banks are refreshed even when the report failed, and
    // a failure here gets its own notice.
    atrapaImpresionInforme(windowTitle(), [this] { selectores->RefrescaBancos(); });
}

void Form_InformeCheques::cmd_sincheque_Click()
{
    if (!grillaConFilas()) {
        platform::dialogs().message(InformeSinDatosReporte());
        return;
    }
    atrapaImpresionInforme(windowTitle(), [this] {
        common::LimpiaFormulas(cr_InformeCheques, 30);
        auto& cn = common::mainConnection();
        // The table has to exist before llenar_sin_cheque fills it below.
        crea_tabla_sin_cheques(cn);
        const std::optional<EleccionPlantilla> e = EligeInformeSinCheque(seleccion());
        // The fill stands first in the condition, so it runs even when no template was chosen. No
        // rows and no template both end in the same notice, with nothing printed.
        if (llenar_sin_cheque(cn) && e)
            panel_->imprime(cr_InformeCheques, *e);
        else
            platform::dialogs().message(SinCuotasSinCheque());
    });
    atrapaImpresionInforme(windowTitle(), [this] { selectores->RefrescaBancos(); });
}

}  // namespace kalmeo::finance
