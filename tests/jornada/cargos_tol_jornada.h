#pragma once
// The academy fees and collection charges of QRA001's payment window in the campus day
// (bench/bench_jornada): now and then a desk adds one for a student of a family with a plan of the
// year, while the other desks book receipts on the same families. The book checks then find each
// charge with its audit row (RevisaCargosCajaConBitacora) and every month row at its details' sum.

#include "platform/database.h"

#include <QRandomGenerator>

namespace kalmeo::test {

class CargosCajaJornada {
public:
    // On a random stream of its own, so the desk's other turns keep theirs.
    CargosCajaJornada(int puesto, quint32 semilla);
    bool toca();
    // An academy fee (most times) or a fine for a student with a March fee in `agno`; true when stored.
    bool agrega(int agno, platform::Connection& cn);

private:
    QRandomGenerator azar_;
};

}  // namespace kalmeo::test
