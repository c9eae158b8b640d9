#pragma once
// Receipt refunds in the campus day (bench/bench_jornada): now and then a desk refunds one of the
// campus's approved receipts of the day, as the refund window does after its search, while the
// other desks pay, annul and issue credit notes on the same families; now and then it asks again
// for one it refunded before, which must be refused with nothing written. The book checks hold the
// credits to the movements (RevisaAbonosContraMovimientos) and each refund reversed once and whole
// (RevisaDevolucionesRevertidas of revision_libros.h).

#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>

#include <vector>

namespace kalmeo::test {

class DevolucionJornada {
public:
    explicit DevolucionJornada(quint32 semilla);
    bool toca();
    // One refund on the campus; shows through the dialogs seam what the window shows. True when a
    // receipt was refunded; a second refund of the same receipt that wrote anything throws.
    bool opera(const QString& colegio, platform::Connection& cn);

private:
    QRandomGenerator azar_;
    std::vector<qint64> devueltas_;  // internal folios this desk refunded
};

}  // namespace kalmeo::test
