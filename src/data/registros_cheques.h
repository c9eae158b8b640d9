#pragma once
// The registers of amended (`fnza_enmendados`) and rescued (`fnza_cheques_rescatados`) cheques and
// the guardians' blacklist (`fnza_lista_negra_apoderados`, in the campus and in the shared
// database): the release of one guardian. Every write of these tables here is here.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The rows deleted or released.
qint64 BorraEnmendadosDe(const QString& rut, platform::Connection& cn);
qint64 BorraRescatadosDe(const QString& rutApo, platform::Connection& cn);
// Every active entry of the guardian set to 0, on the connection given (campus or shared).
qint64 LiberaListaNegra(const QString& ciApo, platform::Connection& cn);

}  // namespace kalmeo::data
