#pragma once
// The gateway's fee capture in the campus day (bench/bench_jornada): now and then a desk captures
// a collected-payments workbook of one to three unpaid fees of a family's guardian, as the gateway
// gives it back, while the other desks take payments at the cash desk; every other time it
// captures again a workbook it captured before. Each campus has its own gateway agreement, so the
// book check (RevisaPagosUpagoUnaVez of revision_libros.h) finds one row of the network's payments
// table per line the campus stored, whatever the desks did at once.

#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

namespace kalmeo::test {

// The day's gateway agreement of a campus.
qint64 ConvenioUpagoJornada(const QString& colegio);

class CapturaUpagoJornada {
public:
    CapturaUpagoJornada(int indice, quint32 semilla);
    bool toca();
    // A workbook of the guardian's unpaid fees of `agno` captured on `cn` (or the last one again).
    // Shows through the dialogs seam what the window shows; true when it stored a line.
    bool opera(const QString& rutApo, const QString& colegio, int agno, platform::Connection& cn);

private:
    QRandomGenerator azar_;
    int indice_;
    int libros_ = 0;
    QString ultimo_;
    QTemporaryDir carpeta_;
};

}  // namespace kalmeo::test
