#pragma once
// The deletion of an unpaid fee detail with the key "b" in the campus day (bench/bench_jornada): a
// cashier with the right loads a family's plan as the window shows it and deletes one of its unpaid
// monthly fees, while the other desks book receipts on the same months. A fee paid or deleted at
// another desk after the load is refused, as the window refuses it.
//
// Each fee deleted is kept in `jornada_borrados` of the campus database, which the book checks read
// (RevisaBorradosAuditados of revision_libros.h).

#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>

namespace kalmeo::test {

// Makes the deletions' record, empty.
void PreparaBorradosJornada(platform::Connection& cn);

// A desk's deletions through the day, now and then, on a random stream of its own (so the desk's
// other turns keep theirs).
class BorradosJornada {
public:
    explicit BorradosJornada(quint32 semilla);
    bool toca();
    // One of `familias` families, for the desk to name its guardian of the year.
    int familia(int familias);
    // One of the guardian's students at `colegio` in `agno` as the window lists them, one of his
    // unpaid monthly fees as its grid shows them, deleted and recorded. True when deleted.
    bool borra(const QString& rutApo, const QString& colegio, int agno, platform::Connection& cn);

private:
    QRandomGenerator azar_;
};

}  // namespace kalmeo::test
