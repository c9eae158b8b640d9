#pragma once
// The debtor blacklist in the campus day (bench/bench_jornada): now and then a desk blocks a
// family's guardian and student for a month of the year in the shared list and the campus copy, as
// the blacklist window enters them, while the other desks' payment windows read the campus copy;
// later it loads one of the months it blocked as "Ver" does and deletes it. Each campus blocks
// months of its own (so one campus's deletion of a guardian's month, which the shared list applies
// to every campus's rows, never meets the other's) and writes its campus's reason, which the book
// check reads (RevisaListaNegraEnAmbasCopias of revision_libros.h).

#include "platform/database.h"

#include <QRandomGenerator>
#include <QString>

#include <utility>
#include <vector>

namespace kalmeo::test {

// The reason the day writes on a campus's rows.
QString MotivoListaNegraJornada(const QString& colegio);

class ListaNegraJornada {
public:
    ListaNegraJornada(int indice, quint32 semilla);
    bool toca();
    // A block of the guardian and the student (`rutApo`, `runAlu`) for one of the campus's months of
    // `agno`, or the deletion of a month the desk blocked before, on the shared database `comunes`
    // and the campus database `cn`. Shows through the dialogs seam what the window shows; true when
    // something was written.
    bool opera(const QString& rutApo, const QString& runAlu, const QString& colegio, int agno,
               platform::Connection& comunes, platform::Connection& cn);

private:
    QRandomGenerator azar_;
    int indice_;
    int cheque_ = 0;
    std::vector<std::pair<QString, int>> bloqueados_;   // guardians' RUT and month
    std::vector<std::pair<QString, int>> alumnos_;      // students' RUN and month
};

}  // namespace kalmeo::test
