#pragma once
// The letters' and statistics' pickers: entries 1, 2, ... from the `texto` column of a query (read
// by the area), the first one selected. Filling a picker does not count as the user's choice: no
// change is signalled.

#include <QStringList>

class QComboBox;

namespace kalmeo::finance {

void LlenaImageCombo(QComboBox& combo, const QStringList& textos);

}  // namespace kalmeo::finance
