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

void AvisaEnviadoAImpresora(const ReportControl& control, const QString& enviado, const QString& titulo)
{
    platform::msgBox(QStringLiteral("%1 a la impresora %2.").arg(enviado, ImpresoraDeInforme(control)),
                     platform::Icon::Information, titulo);
}

void AvisaInformeImpreso(const ReportControl& control, const QString& cuantos)
{
    const QString detalle = cuantos.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(cuantos);
    AvisaEnviadoAImpresora(control, QStringLiteral("Se envió «%1»%2").arg(control.windowTitle(), detalle));
}

}  // namespace kalmeo::common
