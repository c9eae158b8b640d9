/*
 * Gives the shared folio-range window its titles and connects its button to the generation of the
 * collection sheet.
 */
#include "finance/accounting/ui/form_planilla_de_recaudacion.h"

#include "finance/accounting/planilla_recaudacion.h"

#include <QPushButton>

namespace kalmeo::finance {

Form_planilla_de_recaudacion::Form_planilla_de_recaudacion(QWidget* parent)
    : VentanaRangoFolios(QStringLiteral("Form_planilla_de_recaudacion"), QStringLiteral("Planilla de recaudación"), QStringLiteral("Generar reporte"), parent)
{
    connect(Command1, &QPushButton::clicked, this, &Form_planilla_de_recaudacion::Command1_Click);
}

void Form_planilla_de_recaudacion::Command1_Click()
{
    // Genera receives the generator as a function, with the list of reports, here just one.
    Genera(windowTitle(), GeneraPlanillaRecaudacion, {kInformePlanilla});
}

}  // namespace kalmeo::finance
