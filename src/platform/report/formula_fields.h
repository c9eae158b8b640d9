#pragma once
// The formula fields the windows hand the report control, one per slot, as
//   nomcol = 'Colegio O'Higgins'          a text value
//   NombreAlumno = {DETALLE.NOMALU}       a field of the report's rows
// The value is data: it is shown as it stands and never read as a formula or as SQL, so quotes
// inside it (doubled or not) can't end it early or change the report.

#include "platform/report/report_error.h"

#include <QString>

#include <optional>

namespace kalmeo::platform::report {

struct FormulaValue {
    QString name;  // lower case: formula names ignore case
    bool isField = false;
    FieldRef field;
    QString text;
};

// nullopt for an empty slot; throws ReportError for a text without "name =".
std::optional<FormulaValue> parseFormulaField(const QString& slot);

}  // namespace kalmeo::platform::report
