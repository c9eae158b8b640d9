// The missing-folios frame's "Generar".
#include "common/base_temporal.h"
#include "common/conexion.h"
#include "common/ui/avisos.h"
#include "common/ui/informes.h"
#include "finance/cashdesk/folios_faltantes.h"
#include "finance/cashdesk/ui/form_informesfnza.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace kalmeo::finance {

// GeneraFoliosFaltantes does the work for the campus whose key is in IC4's item data, not its
// visible text. Its result either carries an aviso, shown in a box that ends the click with no
// report, or carries none and the report is launched.
void Form_InformesFnza::BTN_Genera_Reporte_Folios_faltantes_Click()
{
    const QString colegio = IC4->currentData().toString();
    platform::Connection& cn = *common::ConexionBD;
    try {
        const FoliosNoTratados r = GeneraFoliosFaltantes(colegio, cn);
        if (r.aviso) {
            platform::msgBox(*r.aviso, platform::Icon::Information, QString::fromLatin1(kTituloFoliosFaltantes));
            return;
        }
        platform::report::ReportControl& cr = common::CrystalReport();
        cr.setReportFileName(common::rutaAplicacion() + QStringLiteral("\\rpt\\") +
                             QString::fromLatin1(kInformeFoliosFaltantes));
        cr.setWindowTitle(QStringLiteral("Libro de Folios Faltantes"));
        // The report control is shared with the other frames, so formulas left by an earlier
        // report have to go before this one is launched.
        common::LimpiaFormulas(cr, 20);
        cr.setWindowState(platform::report::ReportControl::Maximized);
        // An empty selection drops any row filter a previous report set on the control.
        cr.setSelectionFormula(QString());
        // The frame's destination option decides where the report goes.
        cr.setDestination(Opt_Destino_FoliosNotrat[1]->isChecked() ? platform::report::ReportControl::ToPrinter
                                                                   : platform::report::ReportControl::ToWindow);
        // The launch comes last because it uses the file, title, selection and destination set
        // above.
        cr.setAction(1);
    } catch (const std::exception& e) {
        common::AvisaExcepcion(e, QStringLiteral("BTN_Genera_Reporte_Folios_faltantes"));
    }
}

}  // namespace kalmeo::finance
