#pragma once
// The reference lists as the windows show them (the reads are in catalogs/referencias.h).

#include "platform/database.h"

class QComboBox;

namespace kalmeo::catalogs {

// Fill a combo with every education level or relationship, in the table's order: the label as the
// item's text, its `id` as the item's data. The combo is emptied first.
void LlenaNivelesEducacionales(QComboBox& combo, platform::Connection& cn);
void LlenaParentescos(QComboBox& combo, platform::Connection& cn);

}  // namespace kalmeo::catalogs
