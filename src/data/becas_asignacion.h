#pragma once
// The applications list's writes on one listed application: the share granted and the deletion,
// each one transaction with its `becas_log` row. Under the application's lock (and its student's
// enrolment rows of the year before) each reads again what chose the row: that it is still there
// under its student and year, with the share the list showed, and that no renunciation or
// withdrawal was saved since the listing; a row that no longer qualifies is left as it is.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

// Bits of the state of a student's enrolment of the year before the scholarship year.
inline constexpr int kMatriculaRenunciada = 1;  // `reserva` 2: the place for the next year renounced
inline constexpr int kMatriculaRetirada = 2;    // `fec_retiro` a real date
// A subquery giving those bits for the student `runSql` (an SQL expression), of his latest
// enrolment row of the year bound at its one '?'; NULL without a row.
QString EstadoMatriculaAnterior(const QString& runSql);
// The same bits of an enrolment row joined as `m` (0 where the join found none), for a list that
// joins each student's enrolment rows of that year and keeps the latest of each (by fec_mat).
QString BitsMatricula();

// The application as the list showed it.
struct FichaBecaListada {
    QString run;
    int agno = 0;
    int asignada = 0;
    bool renuncia = false;
    bool retirado = false;
};

enum class FichaNoCalifica {
    Ninguna,       // written
    NoEsta,        // no longer stored under its student and year
    OtraAsignada,  // its share changed since the listing
    Renuncio,      // a renunciation saved since the listing
    Retirado,      // a withdrawal saved since the listing
};

struct ResultadoFichaBeca {
    FichaNoCalifica omitida = FichaNoCalifica::Ninguna;
    qint64 filas = 0;  // rows matched by the write
};

// Sets `asignada` to `porcentaje` (0, 50 or 100) with its "ASIGNAR" log row. The same share again
// still matches the row and logs again.
ResultadoFichaBeca AsignaBecaFicha(const FichaBecaListada& ficha, int porcentaje, platform::Connection& cn);
// Deletes the application with its "ELIMINAR" log row.
ResultadoFichaBeca EliminaFichaBeca(const FichaBecaListada& ficha, platform::Connection& cn);

}  // namespace kalmeo::data
