#pragma once
// The overdue instalments of one month ("Cuotas Vencidas"): per guardian and student, what the
// student's fee details of the month owe once they are past due, with the guardian's address and
// phones, for one course or for every course of the year.
//
// A detail is overdue when it is of the month asked for (never the enrolment fee, month 2), its due
// date lies before the clock's day, and it still owes (monto_tot_cuota − monto_abono) the owed
// instalment threshold or more; the threshold applies to each detail, never to the sum. The student
// needs an active course place of the year, an applicant record and, per guardian linked that year,
// a guardian record whose commune is known. Every state and concept counts.
//
// The owed instalment threshold is the campus setting (`cfg`, agno '') CuotaAdeudadaUmbral, 13,500
// pesos by default; the debt behaviour analysis (comportamiento_deuda.h) counts owed instalments by it
// too.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::finance {

// The owed instalment threshold of the campus (CuotaAdeudadaUmbral).
common::Pesos UmbralCuotaAdeudada(platform::Connection& cn);
inline constexpr qint64 kUmbralCuotaAdeudadaPorDefecto = 13500;
inline const QString kClaveUmbralCuotaAdeudada = QStringLiteral("CuotaAdeudadaUmbral");

// The month lists' names, March to December, in order.
QStringList MesesCuotasVencidas();
// A month's name as the lists write it ("MARZO" is 3, "FEBRERO" 2), compared exactly: any other text,
// "marzo" among them, is 0.
int MesCuotasVencidas(const QString& texto);

// The course label of a course place is written by the server (data::SqlCursoAlumno): level, letter
// and the teaching type's word ("3 A BASICO"), "PLAY GROUP" for a code other than 996, 010, 110 and
// 310. A student's course is his current active place of the year, so a second active place repeats
// neither his details nor his row.

struct ConsultaCuotasVencidas {
    int agno = 0;
    int mes = 0;
    bool porCurso = false;
    // By course only.
    QString codEns;
    int numGra = 0;
    QString letra;
};

// One row per guardian and student with Año, Establecimiento, curso, apoderado, rut_apo, Direccion,
// Telefono, Telefono_empresa, Celular, telefono_adicional_1, telefono_adicional_2, alumno, run_alu,
// Fecha_vencimiento (the pair's earliest due date among the details counted) and Mes_deuda; ordered by
// guardian's name by course, by course label and guardian's name for every course. One statement.
platform::RecordSet ListaCuotasVencidas(const ConsultaCuotasVencidas& consulta, const QDate& hoy,
                                        const common::Pesos& umbral, platform::Connection& cn);

// A guardian the list leaves out because his commune is not a known one (`codigos__geograficos`),
// with how many of his students owe the month.
struct SinComunaCuotasVencidas {
    QString rut;
    QString nombre;
    int alumnos = 0;
};
// The guardians of the same debtors whose commune is unknown, by name. One statement.
std::vector<SinComunaCuotasVencidas> DeudoresSinComunaCuotasVencidas(const ConsultaCuotasVencidas& consulta,
                                                                     const QDate& hoy, const common::Pesos& umbral,
                                                                     platform::Connection& cn);
// What the user is told of them (empty for none): how many, why, and who, so that they can be
// mended; `listaVacia` when they were all the month had.
QString AvisoSinComunaCuotasVencidas(const std::vector<SinComunaCuotasVencidas>& fuera, bool listaVacia);

}  // namespace kalmeo::finance
