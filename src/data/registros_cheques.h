#pragma once
// The registers of amended (`fnza_enmendados`) and rescued (`fnza_cheques_rescatados`) cheques: the
// release of one guardian, and their rows. Every write of these tables is here.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The rows deleted or released.
qint64 BorraEnmendadosDe(const QString& rut, platform::Connection& cn);
qint64 BorraRescatadosDe(const QString& rutApo, platform::Connection& cn);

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
