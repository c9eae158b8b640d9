#include "common/ui/informes.h"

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

}  // namespace kalmeo::common
