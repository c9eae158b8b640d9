#pragma once
// The bills window's work table `matriculas_aux`: the students whose guardians are to get bills,
// one row per student under one guardian for the year being processed. It is a TEMPORARY table of
// the connection that fills it, so two workstations at the bills window never mix or drop each
// other's rows; every filling rebuilds it empty first.

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>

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

// The mass search's accepted applicants of an application year.
enum class TipoPostulantesAux {
    Aceptados,     // not enrolled (active) for the year
    Matriculados,  // enrolled for the year, active, paying by coupon book
    Ambos,
};
enum class FechaPostulantesAux { Postulacion, Evaluacion };
struct FiltroPostulantesAux {
    int anno = 0;
    std::optional<QString> codEns;  // the applicant's teaching type; none: every type
    std::optional<int> numGra;      // the applicant's grade; none: every grade
    FechaPostulantesAux tipoFecha = FechaPostulantesAux::Postulacion;
    std::optional<QDate> fecha;     // the application date, or the day of the evaluation; none: any
    TipoPostulantesAux tipo = TipoPostulantesAux::Aceptados;
};
// One row per applicant and guardian (a link of any year), the guardian accepting the bills, with a
// commune and a teaching type the codes know; `matri` left empty. By guardian, then student.
qint64 InsertaMatAuxPostulantes(const FiltroPostulantesAux& filtro, platform::Connection& cn);
// For every guardian of the table, once each, the guardian's children of the year enrolled and
// active then and the year before (not withdrawn): a copy of the enrolment of the year, with the
// guardian's name, address, commune and acceptor as the table holds them, and `matri` "SI".
qint64 InsertaMatAuxHermanos(int anno, platform::Connection& cn);
// The guardians of the table (distinct, non-empty RUTs).
int ApoderadosMatAux(platform::Connection& cn);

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
