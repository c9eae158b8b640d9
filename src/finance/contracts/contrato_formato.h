#pragma once
// The contract template editor's work: the years with a template, a year's header and clauses
// (each with the ordinal word of its number), the labels offered for insertion, and the stores.

#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

struct LineaFormato {
    int orden = 0;
    QString cardinal;
    QString txt;
};

struct EtiquetaFormato {
    QString descripcion;
    QString label;
};

QStringList AnnosFormatoContrato(platform::Connection& cn);
std::optional<QString> CabeceraFormatoContrato(int agno, platform::Connection& cn);
// The clauses whose number has an ordinal word, ascending.
std::vector<LineaFormato> LineasFormatoContrato(int agno, platform::Connection& cn);
std::optional<LineaFormato> LineaFormatoContrato(int agno, int orden, platform::Connection& cn);
std::vector<EtiquetaFormato> EtiquetasFormatoContrato(platform::Connection& cn);
std::optional<QString> CardinalContrato(int orden, platform::Connection& cn);
// The ordinal word the next new clause of the year will take (highest stored number + 1).
struct LineaNueva {
    int orden = 0;
    std::optional<QString> cardinal;
};
LineaNueva ProximaLineaContrato(int agno, platform::Connection& cn);

void grabarCabecera(int agno, const QString& txt, platform::Connection& cn);

// "&Aceptar" of the clause dialog: the header shown and the clause, in one transaction. `orden` 0
// is a new clause (highest stored number + 1). A number without an ordinal word stores nothing.
struct ResultadoLinea {
    int orden = 0;  // the clause stored; 0 when nothing was
    std::optional<platform::MessageRequest> aviso;
};
ResultadoLinea AceptaLineaContrato(int agno, int orden, const QString& cabecera, const QString& txt,
                                   platform::Connection& cn);

}  // namespace kalmeo::finance
