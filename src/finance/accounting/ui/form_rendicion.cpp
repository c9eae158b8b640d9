/*
 * Gives the shared folio-range window its titles and connects its button to the rendition.
 */
#include "finance/accounting/ui/form_rendicion.h"

#include "finance/accounting/rendicion.h"

#include <QPushButton>

namespace kalmeo::finance {

Form_rendicion::Form_rendicion(QWidget* parent)
    : VentanaRangoFolios(QStringLiteral("Form_rendicion"), QStringLiteral("Form1"), QStringLiteral("Generar informe"), parent)
{
    connect(Command1, &QPushButton::clicked, this, &Form_rendicion::Command1_Click);
}

void Form_rendicion::Command1_Click()
{
    // The title is written out because windowTitle() here is "Form1"; the list keeps the order of
    // the two reports.
    Genera(QStringLiteral("Rendición"), GeneraRendicion, {kInformesRendicion[0], kInformesRendicion[1]});
}

}  // namespace kalmeo::finance
