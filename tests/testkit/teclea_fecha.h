#pragma once
// A date box driven as a user drives it: a click at a place of its text, then keys.

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

namespace kalmeo::test {

// Clicks the box's text just before its character `posicion` (its length: past its end), where a
// user's click would leave the cursor there; whether it did.
inline bool ClicEnFecha(QDateEdit& caja, int posicion)
{
    QLineEdit* linea = caja.findChild<QLineEdit*>();
    if (!linea)
        return false;
    const QString texto = linea->text();
    // QLineEdit draws its text two pixels inside its margins.
    const int x = linea->contentsRect().left() + linea->textMargins().left() + 2 +
                  linea->fontMetrics().horizontalAdvance(texto.left(posicion)) + 1;
    QTest::mouseClick(linea, Qt::LeftButton, {}, QPoint(x, linea->height() / 2));
    return linea->cursorPosition() == posicion && !linea->hasSelectedText();
}

inline QString TextoDeFecha(const QDateEdit& caja)
{
    const QLineEdit* linea = caja.findChild<QLineEdit*>();
    return linea ? linea->text() : QString();
}

}  // namespace kalmeo::test
