#pragma once
// Receipt refunds in the campus day (bench/bench_jornada): now and then a desk refunds one of the
// campus's approved receipts of the day, as the refund window does after its search, while the
// other desks pay, annul and issue credit notes on the same families; now and then it asks again
// for one it refunded before, which must be refused with nothing written; and, more seldom, it
// refunds a receipt after a credit note gave part of it back (writing that note first when the
// receipt has none). The book checks hold the credits to the movements
// (RevisaAbonosContraMovimientos), each refund reversed once and whole (RevisaDevolucionesRevertidas)
// and nothing given back twice (RevisaDevueltoUnaVez of revision_libros.h).

#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>

#include <vector>

namespace kalmeo::test {

class DevolucionJornada {
public:
    // `trasNotaPendiente`: a refund after a note is tried now and then from the start until one is
    // made, so a short day sees one.
    explicit DevolucionJornada(quint32 semilla, bool trasNotaPendiente = false);
    bool toca();
    // One refund on the campus; shows through the dialogs seam what the window shows. True when a
    // receipt was refunded; a second refund of the same receipt that wrote anything throws.
    bool opera(const QString& colegio, platform::Connection& cn);
    bool tocaTrasNota();
    // One of the campus's receipts paid without cheques refunded after a credit-note line gave part
    // of it back: the line written first, as the credit-note window writes it, when the receipt has
    // none. True when it was refunded; a refund row for other than what the notes left throws.
    bool operaTrasNota(const QString& colegio, platform::Connection& cn);

private:
    bool trasNotaPendiente_;
    int vueltas_ = 0;
    QRandomGenerator azar_;
    std::vector<qint64> devueltas_;  // internal folios this desk refunded
};

}  // namespace kalmeo::test
