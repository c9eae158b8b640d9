#pragma once
// The linked-cheques report of a student and year: the work tables it reads (per-connection
// temporary tables on the main connection, so two desks printing at once never see each other's
// rows) and the 21 formulas of its heading.

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

namespace kalmeo::finance {

// A heading formula of the cheque reports: "name = 'value'", a quote in the value doubled.
QString FormulaCheques(const QString& nombre, const QString& valor);

struct ImpresionChequesVinculados {
    bool hayTitulares = false;
    platform::MessageRequest aviso;  // shown instead of the report when there is no holder
    QStringList formulas;            // formulas 1 to 21, "name = 'value'"
};

// Rebuilds temp_vinculacion_cheques_2 and temp_vinculacion_cheques for the student and year.
ImpresionChequesVinculados PreparaChequesVinculados(const QString& runAlumno, int agno, platform::Connection& cn);

}  // namespace kalmeo::finance
