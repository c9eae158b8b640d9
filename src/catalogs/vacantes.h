#pragma once
// "Edicion de Vacantes" (`Form_Vacantes`): the vacancies of each level of a year. A save is one
// transaction: the year's rows locked, each level typed differently from what the window loaded
// written with its audit row; a level another workstation changed meanwhile is refused by name
// and nothing is written; so is a box that is empty, not a whole number or above 32767.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::catalogs {

// The first year of the year list: `cfg` PrimerAnnoVacantes, 2014 when unset; the list runs to
// the server's year plus one.
QStringList AnnosVacantes(platform::Connection& cn);

struct NivelVacantes {
    QString codEns;
    int numGra = 0;
    QString etiqueta;  // "1° EB"
    int vacantes = 0;
};
// The year's levels in the order of their teaching type and grade.
std::vector<NivelVacantes> ListaVacantes(int agno, platform::Connection& cn);

// Whether the user may save (`usuarios`.`permisos_vacantes` is 1).
bool PuedeEditarVacantes(const QString& usuario, platform::Connection& cn);

// The audit text of a level changed.
QString TextoBitacoraVacantes(const QString& etiqueta, int agno, int antes, int despues);

struct ResultadoVacantes {
    bool guardado = false;
    bool sinPermiso = false;
    int cambiados = 0;
    platform::MessageRequest mensaje;
};
// `textos` holds the boxes in the order of `cargados`, the levels as the window listed them.
ResultadoVacantes GuardaVacantes(int agno, const std::vector<NivelVacantes>& cargados, const QStringList& textos,
                                 const QString& usuario, platform::Connection& cn);

}  // namespace kalmeo::catalogs
