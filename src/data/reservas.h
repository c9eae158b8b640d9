#pragma once
// Next-year reservations: the state of an enrolment (`matriculas`.`reserva`, `obs_res`) and its
// history (`hist_reservas`, one row per student and year). Every write of them is here.

#include "platform/database.h"

#include <QDate>
#include <QString>

namespace kalmeo::data {

// The state (0 unconfirmed, 1 reserved, 2 renounced) and observation of the enrolment of that key;
// the rows matched (0 when there is no such enrolment).
qint64 FijaReservaMatricula(const QString& ciAlu, int annoMat, const QDate& fecMat, int reserva,
                            const QString& observacion, platform::Connection& cn);

struct FilaHistReserva {
    QString runAlu;
    int agno = 0;
    QString estado;  // "S" or "R"
    QString codEnsReserva;
    int numGraReserva = 0;
    QString observacion;
};
// Inserts the row, or replaces the state, place and observation of the row of that student and
// year; the date is the server's.
void GuardaHistReserva(const FilaHistReserva& fila, platform::Connection& cn);
// The rows deleted (at most one).
qint64 BorraHistReserva(const QString& runAlu, int agno, platform::Connection& cn);

}  // namespace kalmeo::data
