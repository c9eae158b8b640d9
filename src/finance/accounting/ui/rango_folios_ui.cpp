#include "finance/accounting/ui/rango_folios_ui.h"

#include "common/base_temporal.h"
#include "platform/ui/dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace kalmeo::finance {

CajasRangoFolios CreaCajasRangoFolios(const QString& nombreInicial, const QString& nombreFinal)
{
    CajasRangoFolios c;
    c.etiquetaInicial = new QLabel(nombreInicial);
    c.etiquetaInicial->setObjectName(QStringLiteral("Label1"));
    c.etiquetaFinal = new QLabel(nombreFinal);
    c.etiquetaFinal->setObjectName(QStringLiteral("Label2"));
    c.txt_folio_inicial = new QLineEdit;
    c.txt_folio_inicial->setObjectName(QStringLiteral("txt_folio_inicial"));
    c.txt_folio_final = new QLineEdit;
    c.txt_folio_final->setObjectName(QStringLiteral("txt_folio_final"));
    c.etiquetaInicial->setBuddy(c.txt_folio_inicial);
    c.etiquetaFinal->setBuddy(c.txt_folio_final);
    c.rejilla = new QGridLayout;
    c.rejilla->addWidget(c.etiquetaInicial, 0, 0);
    c.rejilla->addWidget(c.txt_folio_inicial, 0, 1);
    c.rejilla->addWidget(c.etiquetaFinal, 1, 0);
    c.rejilla->addWidget(c.txt_folio_final, 1, 1);
    c.rejilla->setColumnStretch(1, 1);
    return c;
}

std::optional<RangoFolios> LeeCajasRangoFolios(const CajasRangoFolios& cajas)
{
    const LecturaRangoFolios r = LeeRangoFolios(cajas.txt_folio_inicial->text(), cajas.txt_folio_final->text(),
                                                cajas.etiquetaInicial->text(), cajas.etiquetaFinal->text());
    if (r.rango)
        return r.rango;
    platform::msgBox(r.mensaje, platform::Icon::Warning, QStringLiteral("ALERTA DE VALIDACIÓN"));
    QLineEdit* caja = r.caja == 0 ? cajas.txt_folio_inicial : cajas.txt_folio_final;
    caja->setFocus();
    caja->selectAll();
    return std::nullopt;
}

void LanzaInformeRendicion(platform::report::ReportControl& control, const char* informe, const QString& establo)
{
    control.setReportFileName(common::rutaAplicacion() + QString::fromLatin1(informe));
    control.setWindowState(platform::report::ReportControl::Maximized);
    control.setFormula(1, FormulaEstablo(establo));
    control.setDestination(platform::report::ReportControl::ToWindow);
    control.setAction(1);
}

}  // namespace kalmeo::finance
