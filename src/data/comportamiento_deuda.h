#pragma once
// The debt behaviour analysis' seven work tables, the connection's own (TEMPORARY), dropped and
// built again by every run, each indexed on the key the next step joins it on. Every statement that
// drops, creates or indexes them is here; the lists read them (finance/collection/comportamiento_deuda.h).
//
//   temp_d_2025       guardian and student with two owed instalments or more of the analysed year,
//                     of March up to the cut month, due before the day; `orden` numbers the rows by
//                     teaching type, grade, letter and guardian's name
//   temp_d_2024/2023  per student of temp_d_2025: the year's debt (every month but the enrolment
//                     fee), owed instalments, credits paid late and on time
//   temp_d_2025_2024, temp_d_2025_2023, temp_comportamiento_temp (tipo_alumno), temp_comportamiento
//                     (cantidad_protestos, monto_protestos): temp_d_2025's rows widened
//
// A student's details count once per guardian and student: his current active course place of the
// year is taken (SqlCursoActivo), each guardian link once, and the earlier years per student alone.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kalmeo::data {

struct PedidoTablasComportamiento {
    int anno = 2025;    // the analysed year; the earlier two are compared
    qint64 umbral = 0;  // pesos a detail must still owe to be an owed instalment
    QDate hoy;
    int mesCorte = 12;
    QString valorUF;    // the day's UF value as an exact decimal text; empty: pesos
};

void CreaTablasComportamiento(const PedidoTablasComportamiento& pedido, platform::Connection& cn);

// A column named with its year ("deuda_2025").
QString ColumnaComportamiento(const char* columna, int anno);
// What an earlier year adds to the rows: deuda, its UF sum (in UF), owed instalments, paid late, on time.
QStringList ColumnasAnnoAnteriorComportamiento(int anno, bool enUF);

// The course label of the course place aliased `c` ("3 A BASICO").
QString SqlCursoAlumno();
// The students' course places of a year (bound first), one per student, to join as `c` on c.ci_alu
// and c.n = 1: the current active place. `filtro` narrows the places (" AND cod_ens = ?").
QString SqlCursoActivo(const QString& filtro = {});

}  // namespace kalmeo::data
