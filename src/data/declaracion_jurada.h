#pragma once
// The sworn declaration's tables: `dj_asistencia`, each tax year's attendance flags, and `fnza_dj`,
// the certificates printed. Every write of them is here.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// The year's flags made again from the active course places and the attendance of the year: 'S'
// when the days attended reach `minimo` percent of the school days (compared exactly, in whole
// numbers), 'N' otherwise, also without attendance. In the caller's transaction.
void RellenaAsistenciaDeclaracion(int agno, int minimo, platform::Connection& cn);

struct CertificadoDj {
    QString colegio, runAlu, nombre, runColegio;
    int agno = 0;
};
// Stores the certificate and returns its number (the row's own).
qint64 RegistraCertificadoDj(const CertificadoDj& c, platform::Connection& cn);

}  // namespace kalmeo::data
