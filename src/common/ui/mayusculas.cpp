/*
 * Rewrites edited text in capitals from within textEdited, a signal that setText does not emit, so
 * the handler never calls itself.
 */
#include "common/ui/mayusculas.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QObject>

namespace kalmeo::common {

void EscribeEnMayusculas(QLineEdit* caja)
{
    QObject::connect(caja, &QLineEdit::textEdited, caja, [caja](const QString& texto) {
        const QString mayus = texto.toUpper();
        if (mayus == texto)
            return;
        // Read before setText, which moves the cursor to the end.
        const int cursor = caja->cursorPosition();
        caja->setText(mayus);
        caja->setCursorPosition(cursor);
    });
}

void EscribeEnMayusculasTodas(QWidget* ventana)
{
    for (QLineEdit* caja : ventana->findChildren<QLineEdit*>()) {
        if (caja->isReadOnly() || qobject_cast<QAbstractSpinBox*>(caja->parentWidget()))
            continue;
        EscribeEnMayusculas(caja);
    }
}

}  // namespace kalmeo::common
