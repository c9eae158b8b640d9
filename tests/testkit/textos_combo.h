#pragma once
// The entries of a combo box, in order, as the user sees them.

#include <QComboBox>
#include <QStringList>

namespace kalmeo::test {

inline QStringList TextosCombo(const QComboBox* combo)
{
    QStringList textos;
    for (int i = 0; i < combo->count(); ++i)
        textos << combo->itemText(i);
    return textos;
}

}  // namespace kalmeo::test
