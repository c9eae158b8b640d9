#pragma once
// The texts of the older collection letters (`comunicados`), one per code. A code is written once:
// a second text under a code already there is refused, and an update or deletion that finds no row
// under its code says so instead of passing for done. An update names the text as it was loaded and
// is refused when another workstation saved the row differently since.

#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace kalmeo::data {

struct Comunicado {
    QString codigo;  // trimmed
    QString descripcion;
    QString titulo;
    QString cuerpo;
    QString pie;
    int cuotasMora = 0;
};

enum class EscrituraComunicado { Hecha, CodigoTomado, NoExiste, CambiadoEntreTanto };

EscrituraComunicado InsertaComunicado(const Comunicado& c, platform::Connection& cn);

// Every text of the row under its code (the code itself never changes), in one transaction: the
// row is locked and read first, and written only while it still holds what `cargado` holds, the text
// the window loaded; otherwise nothing is written and `cambiados` names the columns another
// workstation changed since.
struct ActualizacionComunicado {
    EscrituraComunicado resultado = EscrituraComunicado::Hecha;
    QStringList cambiados;  // `comunicados` columns, in table order
};
ActualizacionComunicado ActualizaComunicado(const Comunicado& c, const Comunicado& cargado, platform::Connection& cn);
EscrituraComunicado EliminaComunicado(const QString& codigo, platform::Connection& cn);

}  // namespace kalmeo::data
