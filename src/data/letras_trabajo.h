#pragma once
// The bills window's work table `matriculas_aux`: the students whose guardians are to get bills,
// one row per student under one guardian for the year being processed. It is a TEMPORARY table of
// the connection that fills it, so two workstations at the bills window never mix or drop each
// other's rows; every filling rebuilds it empty first.

#include "platform/database.h"

#include <QString>

#include <vector>

namespace kalmeo::data {

// The width `noms_apo` takes: a longer joined name is stored cut to it.
inline constexpr int kAnchoNomsApoAux = 70;

// Drops this connection's `matriculas_aux` and makes it again, empty: every column of `matriculas`
// as that table defines it (with the older columns the bills and contracts carry, where the campus's
// `matriculas` no longer has them), then `rut_apo`, `noms_apo`, `dir_apo`, `comuna_apo`,
// `rut_aceptante` and `matri`. A failure is raised.
void TablaMatAux(platform::Connection& cn);

// The guardian's students of the year enrolled as new students paying by coupon book: accepted
// applicants of the year with an active coupon-book enrolment of the year and none active the year
// before. Ordered by guardian and student; `rutAceptante` goes on every row.
qint64 InsertaMatAuxNuevos(const QString& rutApo, const QString& rutAceptante, int agno, platform::Connection& cn);
// The guardian's returning students: placed in a course the year before (active, never moved) and
// enrolled for the year.
qint64 InsertaMatAuxAntiguos(const QString& rutApo, const QString& rutAceptante, int agno, platform::Connection& cn);

// A row of the student grid.
struct AlumnoMatAux {
    QString ciAlu;
    QString codEns;
    QString numGra;
    QString rutApo;
    QString annoMat;
    QString matri;
};
// The rows with a student, by teaching type and grade (highest first), then RUN.
std::vector<AlumnoMatAux> AlumnosMatAux(platform::Connection& cn);

}  // namespace kalmeo::data
