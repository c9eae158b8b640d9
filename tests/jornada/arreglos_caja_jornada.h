#pragma once
// The payment windows' opening fix-ups in the campus day (bench/bench_jornada): families of their
// own whose history the fix-ups work on (fees in every state, annulled, withdrawn and renegotiated
// ones among them, blacklisted months with their guardian links, IOUs and the gateway's
// collections), and a cashier's openings of the window while the other desks book receipts.
//
// Every opening is followed at once by a second one, as a cashier who closes the window and opens it
// again (and by a third or fourth when another workstation wrote meanwhile and the last one changed
// rows); the first's and the last's rows are kept in `jornada_aperturas_caja` of the campus database,
// which the book checks read (RevisaSegundasAperturas of revision_libros.h).

#include "finance/cashdesk/arreglos_caja.h"
#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>

#include <memory>

namespace kalmeo::test {

// Seeds the families at the campus `colegio`, makes the openings' record and keeps the frozen rows'
// states for the checks (GuardaCongeladas): run it after the rest of the campus is seeded.
void SiembraArreglosCajaJornada(platform::Connection& cn, const QString& colegio);

// The campus's logs (the finance log and the students') as they stood at a moment, kept without
// reading them: a consistent snapshot held on a session of its own beside the desk's, counted only
// when asked. Counting the logs before every opening read the whole day's logs each time, which grow
// seven times faster with eight desks than with one: an opening cost more the busier the campus.
class BitacorasAntesJornada {
public:
    // The logs as they stand now for `cn`'s database, the previous picture dropped.
    void toma(platform::Connection& cn);
    // Their rows in the picture taken last.
    qint64 filas();
    // The picture dropped: a snapshot left open holds back the server's purge of old row versions.
    void suelta();

private:
    std::unique_ptr<platform::Connection> cn_;
    bool tomada_ = false;
};

// The opening of the window of `variante` and the ones after it, recorded. True when they ran.
// `antes`: two pictures of the logs, one before each of the last two openings (their sessions kept
// for the desk's next openings).
bool AbreCajaJornada(finance::VarianteCaja variante, platform::Connection& cn, BitacorasAntesJornada (&antes)[2]);
bool AbreCajaJornada(finance::VarianteCaja variante, platform::Connection& cn);

// From this year on the openings at `colegio` close a partly paid month from March on at its credit
// (the QRA001 window's rule), so its amount no longer is its details': 0 where no opening does.
int AnnoCierreMesesJornada(const QString& colegio);

// A desk's openings through the day: its first turn, then now and then (on a random stream of its
// own, so the desk's other turns keep theirs). At QRA001 the window is the campus's own; elsewhere
// the printed-receipt, QRK001 and electronic windows take turns, as desks of different campuses
// sharing one book would.
class AperturasCajaJornada {
public:
    AperturasCajaJornada(const QString& colegio, int puesto, quint32 semilla);
    bool toca();
    bool abre(platform::Connection& cn);

private:
    QString colegio_;
    int puesto_ = 0;
    int aperturas_ = 0;
    QRandomGenerator azar_;
    BitacorasAntesJornada antes_[2];
};

}  // namespace kalmeo::test
