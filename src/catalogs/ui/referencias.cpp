/*
 * Fills combo boxes from reference tables: one shared helper empties the combo and adds each row
 * in the order read, with the id as item data.
 */
#include "catalogs/ui/referencias.h"

#include "catalogs/referencias.h"

#include <QComboBox>

namespace kalmeo::catalogs {

namespace {

void Llena(QComboBox& combo, const std::vector<Referencia>& filas)
{
    combo.clear();
    for (const Referencia& r : filas)
        combo.addItem(r.texto, r.id);
}

}  // namespace

void LlenaNivelesEducacionales(QComboBox& combo, platform::Connection& cn)
{
    Llena(combo, NivelesEducacionales(cn));
}

void LlenaParentescos(QComboBox& combo, platform::Connection& cn)
{
    Llena(combo, Parentescos(cn));
}

}  // namespace kalmeo::catalogs
