#pragma once
// `kalmeo_bloqueos`: one row per run that must not run twice at once on a campus (a mass coupon
// generation, a collection-file run). Every write of the table is here.

#include "platform/database.h"

#include <QString>

#include <memory>

namespace kalmeo::data {

// Held from construction (when tomado()) to destruction: a session of its own keeps the run's row
// locked in a transaction of its own, so the run's own transactions, and the questions it asks
// between them, go on as usual on the run's connection. A workstation that dies mid-run lets go
// with its session. The row keeps the last holder and when it took it.
class CandadoCorrida {
public:
    // Waits up to esperaSegundos for another holder to let go (0: does not wait).
    CandadoCorrida(const QString& nombre, platform::Connection& cn, int esperaSegundos = 0);
    ~CandadoCorrida();
    CandadoCorrida(const CandadoCorrida&) = delete;
    CandadoCorrida& operator=(const CandadoCorrida&) = delete;

    bool tomado() const { return tomado_; }

private:
    std::unique_ptr<platform::Connection> sesion_;
    bool tomado_ = false;
};

// Takes the row of `nombre` inside the caller's transaction (making it the first time), so that
// another workstation's transaction taking it waits until the caller's commits or rolls back. It is
// also the guard of a decision taken from rows the transaction does not otherwise write (a range
// that overlaps none, the highest number in use): the row changes at every take, so on a cluster of
// servers two such decisions on two nodes meet at commit, where one fails certification and its
// transaction runs again, seeing the other's rows. `dueno`: who holds it (the user, by default).
void TomaBloqueo(const QString& nombre, const QString& dueno, platform::Connection& cn);
void TomaBloqueoEnTransaccion(const QString& nombre, platform::Connection& cn);

}  // namespace kalmeo::data
