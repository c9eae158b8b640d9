#pragma once
// The texts of the older collection letters (`comunicados`), one per code. A code is written once:
// a second text under a code already there is refused, and an update or deletion that finds no row
// under its code says so instead of passing for done.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

struct Comunicado {
    QString codigo;  // trimmed
    QString descripcion;
    QString titulo;
    QString cuerpo;
    QString pie;
    int cuotasMora = 0;
};

enum class EscrituraComunicado { Hecha, CodigoTomado, NoExiste };

EscrituraComunicado InsertaComunicado(const Comunicado& c, platform::Connection& cn);
// Every text of the row under its code; the code itself never changes.
EscrituraComunicado ActualizaComunicado(const Comunicado& c, platform::Connection& cn);
EscrituraComunicado EliminaComunicado(const QString& codigo, platform::Connection& cn);

}  // namespace kalmeo::data
