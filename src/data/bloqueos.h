#pragma once
// `kalmeo_bloqueos`: one row per run that must not run twice at once on a campus (a mass coupon
// generation, a collection-file run), and the guard rows of decisions. Every write of the table is
// here.

#include "platform/database.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace kalmeo::data {

// Held from construction (when tomado()) to destruction, as a committed claim on the run's row:
// who holds it and until when. The claim is taken by one statement on its own, on a session lent
// by the run's connection (Connection::lendAnother), so a cluster of servers sees it on every node
// and two nodes claiming at once meet at commit, where one runs again and finds the other's claim.
// While held, a thread of the holder's renews it on that session (the run's own transactions, and
// the questions it asks between them, go on as usual on the run's connection); the destructor
// clears it and gives the session back for the next claim. A workstation that dies mid-run stops
// renewing: its claim expires after `plazoSegundos` and the next taker takes it over.
class CandadoCorrida {
public:
    static constexpr int kPlazoSegundos = 90;

    // Waits up to esperaSegundos for another holder to let go or its claim to expire (0: does not
    // wait). plazoSegundos 0: the term in force (kPlazoSegundos, unless a test shortened it).
    CandadoCorrida(const QString& nombre, platform::Connection& cn, int esperaSegundos = 0, int plazoSegundos = 0);
    ~CandadoCorrida();
    CandadoCorrida(const CandadoCorrida&) = delete;
    CandadoCorrida& operator=(const CandadoCorrida&) = delete;

    bool tomado() const { return tomado_; }
    // When not taken: who holds the run, for the message ("Lo está ejecutando … en el equipo …
    // desde …").
    QString quienLoTiene() const { return ocupante_; }
    // False once a renewal found the claim taken over (the holder could not renew it in time): the
    // run stops before its next step, saying so with perdido().
    bool vigente() const { return tomado_ && !perdido_; }
    static QString perdido();
    // The term of the claims taken from now on without one of their own, so that a test sees a claim
    // expire and taken over within seconds; 0: kPlazoSegundos again.
    static void setPlazoParaPruebas(int segundos);

private:
    bool intenta();
    void renueva();

    QString nombre_;
    QString titular_;
    int plazo_;
    platform::LentConnection sesion_;
    bool tomado_ = false;
    std::atomic<bool> perdido_{false};
    QString ocupante_;
    std::mutex mutex_;
    std::condition_variable fin_;
    bool terminar_ = false;
    std::thread renovador_;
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
