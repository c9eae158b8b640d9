#include "common/ui/informes.h"

#include "platform/ui/dialogs.h"

#include <QPrinterInfo>

namespace kalmeo::common {

using platform::report::ReportControl;

ReportControl& CrystalReport()
{
    static ReportControl control = [] {
        ReportControl c;
        c.setConnectionSource([] { return conexionInformes(); });
        return c;
    }();
    return control;
}

QString ImpresoraDeInforme(const ReportControl& control)
{
    QString nombre = control.printOptions().printerName;
    if (nombre.isEmpty())
        nombre = QPrinterInfo::defaultPrinterName();
    return nombre.isEmpty() ? QStringLiteral("predeterminada del equipo") : QStringLiteral("«%1»").arg(nombre);
}

void LimpiaFormulas(ReportControl& control, int n)
{
    for (int i = 0; i <= n; ++i)
        control.setFormula(i, QString());
}

void AvisaInformeImpreso(const ReportControl& control, const QString& cuantos)
{
    const QString detalle = cuantos.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(cuantos);
    platform::msgBox(QStringLiteral("Se envió «%1»%2 a la impresora %3.")
                         .arg(control.windowTitle(), detalle, ImpresoraDeInforme(control)),
                     platform::Icon::Information);
}

}  // namespace kalmeo::common
