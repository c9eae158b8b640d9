#pragma once
// The treasury's files for the collection agency in the campus day (bench/bench_jornada): the
// debtor file of a month run beside the cash desks, now and then its withdrawal file, and the day's
// last withdrawal file once every desk has stopped, for RevisaCobranzaSinDeudaSaldada of
// revision_libros.h to find no family that owes nothing still in the agency's hands.

#include "platform/database.h"

#include <QString>

namespace kalmeo::test {

// The campus's agreement code with the agency (cfg CCVQ) and the commune the runs give guardians
// without one.
void SiembraCobranzaJornada(platform::Connection& cn);

// One run of the year and month, the debtor file (`creacion`) or the withdrawal file, into
// `carpeta`, as "Generación de Cobranza" runs it; its messages shown. True when its file was written.
bool CobranzaJornada(bool creacion, int agno, int mes, const QString& carpeta, platform::Connection& cn);

// The day's last withdrawal file: one run for each year and month of a debt in the agency's hands.
// The number of runs whose file could not be written.
int CierraCobranzaJornada(const QString& carpeta, platform::Connection& cn);

}  // namespace kalmeo::test
