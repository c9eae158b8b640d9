#pragma once
// The mass run of bills for new students: for every guardian of this connection's work table
// `matriculas_aux`, the students valued from the fee base, the family's monthly total of its
// coupon-book students, and its three bills (June four months, September and December three each):
// the live bill already stored for that acceptor and due date, or a new one on the next folio.
// It writes nothing; a bill is stored when it is printed.

#include "finance/bills/fila_letra.h"
#include "finance/bills/masivo_letras.h"
#include "platform/database.h"

#include <QDate>

#include <functional>

namespace kalmeo::finance {

// `FolioLetraNew` is the last folio used (the typed first folio less one) and ends on the last one
// taken. The folios the run may take are checked free, in every stored bill, before the first
// guardian. `MayorProc`: the bills name the eldest student (else the youngest). `avance` gets each
// guardian gone through (from 0) and the number of guardians. A guardian left out (no commune, no
// amount to charge, an acceptor without its row) and a student whose fee row lacks a value are
// named in the result.
ResultadoCorridaMasiva Procesa(int Agnoletraproc, bool MayorProc, qint64& FolioLetraNew, const QDate& Fecha_emision,
                               CorridaLetras& corrida, DestinoLetras& destino, platform::Connection& cn,
                               const std::function<void(int, int)>& avance = {});

}  // namespace kalmeo::finance
