#pragma once
// The enrolment reports' work tables (`tmp_reporte_matriculas` with its intermediate steps,
// `temp_nuevos`, `temp_mat_nuevos`): temporary tables of the connection, read by the reports and
// the export on the same connection, so another window's tables of those names and another
// workstation's build are never replaced. Where a group of rows gives one, it is the lowest, so a
// build repeats.

#include "platform/database.h"

namespace kalmeo::data {

// The selections of continuing students (the previous year's).
enum class SeleccionAntiguos { Matriculados, NoMatriculados, Todos };

struct ParametrosInformeMatriculas {
    int agno = 0;
    // The enrolment fee's detail: the detail of this month (1..12), or with 0 the enrolment-fee
    // concept's.
    int mesDetalle = 0;
    // Fee details of the years after this one (and before `agno`) make the debt.
    int deudaDesdeAgno = 2017;
};

// Continuing students: `tmp_reporte_matriculas` for the selection, numbered from 1 in ROW_NUMBER.
void CreaInformeAntiguos(SeleccionAntiguos seleccion, const ParametrosInformeMatriculas& p, platform::Connection& cn);

// Applicants of the year (web and office): `tmp_reporte_matriculas`, and `temp_nuevos`, the year's
// new enrolled students.
void CreaInformePostulados(const ParametrosInformeMatriculas& p, platform::Connection& cn);

// What the applicants' report shows of the follow-ups (the connection's latest follow-up table must
// be built): a latest follow-up of the year before renounced makes the applicant not current, any
// other makes him current; a web applicant's origin, name and course in capitals.
void AjustaPostuladosSeguimiento(int agno, platform::Connection& cn);

// A credit balance shows as no debt.
void DeudaNegativaACero(platform::Connection& cn);

// `temp_mat_nuevos`: the year's confirmed new students (no active course row the year before), by
// teaching type, grade and enrolment date. `detalleMesTres`: the enrolment fee is the detail of
// month 3, not the enrolment-fee concept's.
void CreaTempMatNuevos(int agno, bool detalleMesTres, platform::Connection& cn);

}  // namespace kalmeo::data
