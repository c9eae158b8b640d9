#pragma once
// The mass run of bills for returning students: the fee-plan generation for every guardian the
// last search marked as carrying the account, bills numbered on from one folio across guardians.

#include "finance/bills/fila_letra.h"
#include "finance/bills/masivo_letras.h"
#include "platform/database.h"

#include <QDate>

#include <functional>

namespace kalmeo::finance {

// `FolioLetra` is the last folio used (the typed first folio less one) and ends on the last one
// taken; `apoderadosAProcesar` is the count the window shows. `avance` gets each grid row gone
// through.
ResultadoCorridaMasiva ProcesaAntiguos(const SeleccionMasiva& seleccion, int Agnoletraproc, qint64& FolioLetra,
                                       const QDate& Fecha_emision, int apoderadosAProcesar, CorridaLetras& corrida,
                                       DestinoLetras& destino, platform::Connection& cn,
                                       const std::function<void(int)>& avance = {});

}  // namespace kalmeo::finance
