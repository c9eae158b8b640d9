// The cheque report window's printing: "Generar Reporte" and "Cuotas sin Cheque".

#include "common/conexion.h"
#include "common/lookups.h"
#include "common/base_temporal.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "finance/cheques/impresion_informe_cheques.h"
#include "finance/cheques/ui/form_informecheques.h"
#include "finance/cheques/ui/selectores_cheques_ui.h"
#include "platform/ui/dialogs.h"

#include <QRadioButton>

namespace kalmeo::finance {

namespace {

// The template and entries on the window's report control, to the screen or the printer; the
// templates read this connection's work tables, so the control reads on the main connection.
void imprimeInformeCheques(platform::report::ReportControl& cr, const EleccionPlantilla& e, bool pantalla)
{
    cr.setConnectionSource([] {
        common::mainConnection();
        return common::ConexionBD;
    });
    for (auto it = e.formulas.cbegin(); it != e.formulas.cend(); ++it)
        cr.setFormula(it.key(), it.value());
    cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\Rpt\\") + e.archivo);
    cr.setDestination(pantalla ? platform::report::ReportControl::ToWindow : platform::report::ReportControl::ToPrinter);
    cr.setAction(1);
}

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
        common::LimpiaFormulas(cr_InformeCheques, 30);
        // A frame that names nothing (its boxes emptied after a listing) chooses no template:
        // nothing is printed, never the template of an earlier report.
        if (const std::optional<EleccionPlantilla> e = EligeInformeCheques(seleccion(), est))
            imprimeInformeCheques(cr_InformeCheques, *e, opt_Pantalla->isChecked());
        else
            platform::dialogs().message(InformeSinDatosReporte());
    });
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
        crea_tabla_sin_cheques(cn);
        const std::optional<EleccionPlantilla> e = EligeInformeSinCheque(seleccion());
        if (llenar_sin_cheque(cn) && e)
            imprimeInformeCheques(cr_InformeCheques, *e, opt_Pantalla->isChecked());
        else
            platform::dialogs().message(SinCuotasSinCheque());
    });
    atrapaImpresionInforme(windowTitle(), [this] { selectores->RefrescaBancos(); });
}

}  // namespace kalmeo::finance
