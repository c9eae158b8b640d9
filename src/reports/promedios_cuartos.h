#pragma once
// "Promedios cuartos medios": the averages of four consecutive years of the students of a final-year
// secondary course, for one period. The load builds the four work tables (data/trabajo_cuartos.h, each
// TEMPORARY on the loading connection) with the natural-sciences rows of the two earliest years,
// then reads the result that the window's grid shows.

#include "data/trabajo_cuartos.h"
#include "platform/database.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::reports {

// A refusal before anything is built: the period prompt or another text, a year that is no year.
std::optional<QString> ValidaCuartos(const QString& periodo, const QString& anno);

// One `notas` row of a student's science subjects (3, 7, 8 of sector "0011").
struct NotaCienciasCuartos {
    int numPer = 0;
    QString nota;
    QString codEns;
    int grado = 0;
    QString letra;
};
// The merged row from the student's rows in ascending period: each period's mean of its slots 1 to
// 10 above 0, in tenths halves to even; the annual value the mean of both means (or the one there is).
data::FilaCienciasCuartos CienciasCuartos(const QString& ciAlu, const std::vector<NotaCienciasCuartos>& filas);
// The annual value before the column's one decimal, in hundredths (62.5 tenths give 625).
int AnualCienciasCentesimas(int p1Decimas, int p2Decimas);

// The load of "Cargar Promedios" for the course, year Y and period text; the result rows in RUN
// order (14 columns). DbError when a statement fails.
platform::RecordSet CargaPromediosCuartos(const data::CursoCuartos& curso, const QString& periodo,
                                          platform::Connection& cn);
// The science rows of the two earliest years and their year tables, once temp_cuartos is built.
void CreaAnnosAnteriores(int anno, platform::Connection& cn);
// The result of the period text over the work tables of the connection.
platform::RecordSet LeeResultadoCuartos(const QString& periodo, platform::Connection& cn);

}  // namespace kalmeo::reports
