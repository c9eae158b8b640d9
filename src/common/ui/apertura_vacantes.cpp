/*
 * Sets the mode before the window opens and hands over the scenario afterwards, through an
 * interface that a null window simply fails to match.
 */
#include "common/ui/apertura_vacantes.h"

#include "common/ui/window_opener.h"

#include <QWidget>

namespace kalmeo::common {

QWidget* AbreProyeccionVacantes(const AperturaVacantes& apertura)
{
    OpenOptions opciones;
    opciones.mode = QStringLiteral("vacantes");
    QWidget* w = openWindow(QStringLiteral("Form_Proyec_Vac"), opciones);
    if (auto* receptor = dynamic_cast<RecibeAperturaVacantes*>(w))
        receptor->prellena(apertura);
    return w;
}

}  // namespace kalmeo::common
