#include "finance/scholarships/ui/hacia_fichabeca.h"

#include "common/ui/window_opener.h"
#include "finance/scholarships/ui/form_fichabeca.h"
#include "menu/modos.h"

#include <QApplication>

namespace kalmeo::finance {

void AbreFichaDesdeLista(const QString& run, const QString& nombre, int agno, QWidget* desde)
{
    // The form loads what it is handed here, once: its own activation finds nothing pending.
    menu::modos().ModoFormulario = QStringLiteral("fichapost");
    Form_fichabeca* ficha = nullptr;
    if (common::windowOpener()) {
        ficha = qobject_cast<Form_fichabeca*>(common::openWindow(QStringLiteral("Form_fichabeca")));
    } else {
        // Outside the main window: the form open beside the list, or a new one.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Form_fichabeca*>(w))
                ficha = f;
        if (!ficha)
            ficha = new Form_fichabeca;
        ficha->setAttribute(Qt::WA_DeleteOnClose);
        ficha->show();
        (void)desde;
    }
    if (!ficha)
        return;
    ficha->TomaDeLista(run, nombre, agno);
    ficha->raise();
    ficha->activateWindow();
    ficha->Text2->setFocus();
}

}  // namespace kalmeo::finance
