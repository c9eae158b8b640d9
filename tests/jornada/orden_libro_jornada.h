#pragma once
// The class-book order in the campus day (bench/bench_jornada): now and then a secretary lists one
// of this year's courses of her own as "Ver" lists it and presses "Subir" or "Bajar" on one of its
// students, as the ordering window does, while the other secretaries place students in those
// courses and take them out. The book check (RevisaOrdenLibro of revision_libros.h) reads that each
// numbered course holds its places 1..n without repeats.

#include "platform/database.h"

#include <QRandomGenerator>

namespace kalmeo::test {

class OrdenLibroJornada {
public:
    explicit OrdenLibroJornada(quint32 semilla);
    bool toca();
    // One press on a student of grade 1..8 of "110", letter `letraA` or `letraB`, of `agno`; what the
    // window shows goes through the dialogs seam. True when the press was written.
    bool opera(int agno, const QString& letraA, const QString& letraB, platform::Connection& cn);

private:
    QRandomGenerator azar_;
};

}  // namespace kalmeo::test
