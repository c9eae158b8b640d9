#pragma once
// "Recalcular Puntaje": every application of a scholarship year scored again from its stored
// answers and the year's score tables, and the new scores written in one transaction. An
// application whose answers cannot be scored keeps its scores; one deleted, moved to another year
// or changed since it was read is left alone; both are named in the run's closing message.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kalmeo::finance {

struct OpcionesRecalculo {
    // After the applications are read (hechas 0) and after each one is scored.
    std::function<void(int hechas, int total)> avance;
    // Between the scoring and the writes.
    std::function<void()> antesDeGrabar;
};

struct ResultadoRecalculo {
    int fichas = 0;     // applications of the year read
    int grabadas = 0;   // written with their new scores
    // One line per application not recalculated: RUN, name and why.
    QStringList sinPuntaje;  // its answers could not be scored
    QStringList omitidas;    // it left the year or changed meanwhile

    // "proceso Terminado", then the applications not recalculated, if any.
    QString mensaje() const;
};

// The recalculation of the year's applications. A database error rolls the whole pass back and
// is thrown.
ResultadoRecalculo RecalculaPuntajes(int agno, platform::Connection& cn, const OpcionesRecalculo& opciones = {});

}  // namespace kalmeo::finance
