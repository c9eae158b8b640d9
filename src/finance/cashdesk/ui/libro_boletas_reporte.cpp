#include "finance/cashdesk/ui/libro_boletas_reporte.h"

#include "finance/cashdesk/libro_boletas.h"
#include "platform/ui/report/report_control.h"

#include <QComboBox>

namespace kalmeo::finance {

void Load_Combos_Libro_boletas(QComboBox& IC1, QComboBox& IC2, QComboBox& IC3, platform::Connection&)
{
    IC1.clear();
    IC2.clear();
    IC3.clear();
}

bool Libro_boletas_reporte(int, int, const QString&, platform::Connection&, platform::report::ReportControl&,
                           DestinoLibroBoletas)
{
    return true;
}

platform::MessageRequest AnomaliaLibroBoletas(const ErrorFinanzas& e)
{
    platform::MessageRequest r;
    r.text = e.descripcion() + QStringLiteral("\r\n") + e.origen() + QStringLiteral("\r\n") + QString::number(e.numero());
    r.title = QStringLiteral("ANOMALIA");
    r.icon = platform::Icon::Warning;
    r.kind = platform::MessageKind::Internal;
    return r;
}

}  // namespace kalmeo::finance
