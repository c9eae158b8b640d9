#pragma once
// The annual debt report's payment-date fix-ups in the campus day (bench/bench_jornada): now and
// then a desk makes the fee year's stored payment dates agree with their receipts
// (data::CorrigeFechasPagoAnualidad) while the cash desks credit and annul the same year's fees. On
// one server each run holds the year's fee details, receipts and movements in the book's order, sums
// their amounts, runs the fix-ups inside the same transaction and sums them again, keeping both sums
// in `jornada_deuda_anual`; RevisaDeudaAnualSinMontos of revision_libros.h finds every run's sums
// equal and its audit row.

#include "platform/database.h"

#include <QRandomGenerator>

namespace kalmeo::test {

void PreparaDeudaAnualJornada(platform::Connection& cn);

class DeudaAnualJornada {
public:
    explicit DeudaAnualJornada(quint32 semilla);
    bool toca();
    // One run of the fix-ups of fee year `agno`; true when it committed. `conSumas`: inside a
    // transaction that holds the year's amounts and sums them before and after. On a cluster of
    // servers that hold would end the run at the first payment another node commits in the year, so
    // there the run is the report's own, unsummed (its row's sums left empty); the one-server day
    // shows the amounts unmoved.
    bool corrige(int agno, bool conSumas, platform::Connection& cn);

private:
    QRandomGenerator azar_;
};

}  // namespace kalmeo::test
