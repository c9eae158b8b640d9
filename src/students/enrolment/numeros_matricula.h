#pragma once
// The enrolment numbers of a school year (`FormNumMAt`): every enrolment up to the selection date
// that has a course place is numbered within its numbering group in the order of grade, course
// letter and surnames and stamped with the initial date; confirmed enrolments after the selection
// date follow in each group by date. The numbering (reset, unconfirmed dates, numbers, late
// enrolments) is one transaction: a failure leaves the year's numbers as they were.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace kalmeo::students {

// A line of the numbered list.
struct FilaNumeracion {
    int numero = 0;
    QString curso;   // "110 - 3A"
    QString run;
    QString nombre;
    QString grupo;
};

struct ResultadoNumeracion {
    std::vector<FilaNumeracion> filas;
    qint64 sinNumero = 0;  // confirmed enrolments of the year left at "00000"
    std::vector<platform::MessageRequest> mensajes;  // the two closing messages
};

// `avance(hecho, total)` is called as rows are listed and written.
ResultadoNumeracion NumeraMatriculas(const QDate& fechaSeleccion, const QDate& fechaInicial, int annoActual,
                                     platform::Connection& cn,
                                     const std::function<void(int, int)>& avance = {});

// The pickers' range and value: 1 February to 31 March of the year, today moved into it.
QDate FechaEnRango(const QDate& hoy);

}  // namespace kalmeo::students
