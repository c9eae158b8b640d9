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

// A row of either register, written as typed; the key columns first, then the others.
struct FilaRegistro {
    bool enmendados = true;
    QString rutApo, rut, titular, cheque, monto, banco, cuenta, motivo, agno, estado;
    QString diaVenc, mesVenc, agnoVenc;
};
// The rows with the row's key, locked.
qint64 CuentaRegistro(const FilaRegistro& fila, platform::Connection& cn);
void InsertaRegistro(const FilaRegistro& fila, platform::Connection& cn);
// The columns outside the key of the rows with the row's key.
qint64 ActualizaRegistro(const FilaRegistro& fila, platform::Connection& cn);
qint64 EliminaRegistro(const FilaRegistro& fila, platform::Connection& cn);

}  // namespace kalmeo::data
