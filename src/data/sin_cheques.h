#pragma once
// The instalments without cheque of the last cheque report: this connection's TEMPORARY InnoDB
// `fnza_alu_sincheques_temp` (`rut_apo`, `nom_apo`, `curso`, `ci_alu`, `nombre`, `cuota`,
// `valor_cuota`, `correlativo`; primary key and unique key `unique_index_fnza_alu_sincheques_temp`),
// read by its template on the main connection. Every write of it is here.

#include "platform/database.h"

namespace kalmeo::data {

// crea_tabla_sin_cheques: drops the table and makes it empty.
void CreaAluSinChequesTemp(platform::Connection& cn);
// llenar_sin_cheque: one INSERT … SELECT from fnza_informecheques_temp of the rows without a cheque
// number, numbered from 1 in the work table's order over all of them (ROW_NUMBER(), so a row left
// out uses up its number), kept only for students with a row of `tipo_pago` `cheq`. Answers the rows
// written.
qint64 LlenaAluSinChequesTemp(platform::Connection& cn);

}  // namespace kalmeo::data
