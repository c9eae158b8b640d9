#pragma once
// The recalculated scores of a year's scholarship applications (`becas_fichas`): what an
// application's scores are worked out from, and their write, all the year's in one transaction,
// each row written only when, under its lock, it still holds the answers it was scored from.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::data {

// The stored answers an application is scored from, as the table holds them.
struct RespuestasFichaGuardada {
    QString jefehogar, vivienda, situacionlab, promediog;
    qint64 ingresofamiliar = 0, montoarriendodiv = 0, valorenfcat = 0, valorestuherma = 0;
    qint64 cantidadfamilia = 0;
    bool enfcatpad = false, enfcatmad = false, enfcather = false, enfcatotro = false;
    bool operator==(const RespuestasFichaGuardada&) const = default;
};

struct FichaGuardada {
    QString run;     // ci_alumno
    QString nombre;  // names and surnames from `postulantes`; empty without a row there
    RespuestasFichaGuardada respuestas;
};

// The year's applications in the order of the student's RUN, one statement.
std::vector<FichaGuardada> LeeFichasParaRecalcular(int agno, platform::Connection& cn);

// An application's new scores and the answers they came from.
struct PuntajesRecalculados {
    QString run;
    RespuestasFichaGuardada leidas;
    int ptjPromedio = 0, ptjJefehogar = 0, ptjSituacionlab = 0, ptjEsthermano = 0, ptjIngresofam = 0;
    double ptjAntvivienda = 0, ptjEnfcat = 0, puntaje = 0;
};

struct GrabacionRecalculo {
    int grabadas = 0;
    QStringList yaNoEstan;  // RUNs whose application left the year (deleted, or saved for another)
    QStringList cambiaron;  // RUNs whose answers changed since they were read
};

// One transaction: the year's applications locked and read again, then the scores of those still
// there with the same answers written (`ptj_anteco` takes the work situation's points), as many
// rows a statement as `filasPorSentencia`. A database error rolls every row back.
GrabacionRecalculo GrabaPuntajesRecalculados(int agno, const std::vector<PuntajesRecalculados>& filas,
                                             platform::Connection& cn, int filasPorSentencia = 100);

}  // namespace kalmeo::data
