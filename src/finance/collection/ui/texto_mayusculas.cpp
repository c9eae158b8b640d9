/*
 * Filters a text box's key presses and inserts the upper-case text in place of the typed one.
 */
#include "finance/collection/ui/texto_mayusculas.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPlainTextEdit>

namespace kalmeo::finance {

namespace {

class TextoMayusculasFiltro final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        // Keys without text, text already in upper case and Ctrl or Alt combinations go to the box
        // untouched.
        if (texto.isEmpty() || texto == texto.toUpper() || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        auto* caja = qobject_cast<QPlainTextEdit*>(objeto);
        if (!caja || caja->isReadOnly())
            return false;
        // Replaces any selection, as typing does; returning true stops the original key.
        caja->insertPlainText(texto.toUpper());
        return true;
    }
};

}  // namespace

// The box owns the filter and deletes it.
void EscribeTextoEnMayusculas(QPlainTextEdit* caja)
{
    caja->installEventFilter(new TextoMayusculasFiltro(caja));
}

}  // namespace kalmeo::finance
