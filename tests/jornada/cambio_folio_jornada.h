#pragma once
// The receipt query's folio change in the campus day (bench/bench_jornada): now and then a desk
// corrects the physical folio of one of its receipts as the folio-change frame does, first to a
// folio another receipt holds (refused, nothing written), then to a free folio of a range of its
// own and back to the folio it was printed with, while the other desks book receipts. The receipt
// ends under its folio, so the day's reports of booked receipts still find it; the folios stay
// unique per campus (RevisaFoliosUnicos of revision_libros.h).

#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>

namespace kalmeo::test {

class CambioFolioJornada {
public:
    // `primerFolio`: the first of the desk's own free folios.
    CambioFolioJornada(quint32 semilla, qint64 primerFolio);
    bool toca();
    // The three changes on the receipt `folioBlta` printed as `fisico`; `ocupado` is a folio of
    // another receipt. Shows through the dialogs seam what the frame shows; true when the receipt
    // went to the free folio and back.
    bool opera(qint64 folioBlta, qint64 fisico, qint64 ocupado, const QString& runAlu, const QString& rutApo,
               platform::Connection& cn);

private:
    QRandomGenerator azar_;
    qint64 siguiente_;
};

}  // namespace kalmeo::test
