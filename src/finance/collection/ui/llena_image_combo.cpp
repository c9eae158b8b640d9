/*
 * Replaces a picker's entries with its signals blocked; an empty list leaves the picker with no
 * entries.
 */
#include "finance/collection/ui/llena_image_combo.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kalmeo::finance {

void LlenaImageCombo(QComboBox& combo, const QStringList& textos)
{
    const QSignalBlocker callado(combo);
    combo.clear();
    combo.addItems(textos);
    if (!textos.isEmpty())
        combo.setCurrentIndex(0);
}

}  // namespace kalmeo::finance
