#pragma once
// The choice of a cheque report's template: the file under the program's "\Rpt\" folder and its
// formula entries, each "name = 'value'" with the value placed literally (an apostrophe prints as
// typed). The report control's entries 0 to 30 are cleared before these are set, so nothing of an
// earlier report stays. No template chosen: nothing is printed (the caller shows its no-data
// message), never the previous template.

#include "platform/database.h"

#include <QMap>
#include <QString>

#include <optional>

namespace kalmeo::finance {

struct EleccionPlantilla {
    QString archivo;              // "fnza_…rpt"
    QMap<int, QString> formulas;  // index → "name = 'value'"
};

// "name = 'value'".
QString FormulaPlantilla(const QString& nombre, const QString& valor);

// The school's name and address of the first row of establecimientos; empty without one.
struct DatosEstablecimientoCheques {
    QString nomEst, dirEst;
};
DatosEstablecimientoCheques LeeEstablecimientoCheques(platform::Connection& cn);

}  // namespace kalmeo::finance
