#pragma once
// "Lista de Alertas" (`Form_Lista_Alerta`): the follow-up list of one kind of the admission
// campaign that the CRM board's tile chose, built on the follow-up work tables of this connection.

#include "platform/database.h"
#include "students/admissions/crm.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::support {

// The board's kinds that have a list: 1 to 7, 9 and 12.
bool TieneListaAlerta(int tipo);

// Rebuilds the connection's follow-up work tables from the campaign's floor, then reads the list of
// the kind; nothing (and no statement) for a kind without a list. `hoy` is the program's clock;
// `codigoCampus` (the `cfg` CODVQ read at the moment) decides the acceptance rule of lists 5 and 12.
// Column 9 of every list is a date of registration or application.
std::optional<platform::RecordSet> CargaListaAlerta(int tipo, const students::CampanaCrm& campana,
                                                    const QString& codigoCampus, const QDate& hoy,
                                                    platform::Connection& cn);

// The column (from 1, as in the grid after its number column) holding the list's date.
inline constexpr int kColumnaFechaListaAlerta = 9;

}  // namespace kalmeo::support
