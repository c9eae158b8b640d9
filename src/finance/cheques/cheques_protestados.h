#pragma once
// The management window's protested list ("Cheques Protestados"): the students of the year whose
// guardians have a protested cheque of any year, staged as the table `reporte` of a scratch file of
// their own (a report of one workstation, read back by the template cheques_protestados), and the
// school's name, address and the year as the template's formulas.

#include "common/base_temporal.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

namespace kalmeo::finance {

struct ListadoProtestados {
    bool hayFilas = false;  // the query gave a row (a row without a course is still not staged)
    common::TablaTemporal reporte;
    QStringList formulas;  // nom_est, dir_est, agno
};

// One row per guardian and student (the guardians of `apo_x_alu` of the year), numbered in the
// query's order; a row whose course text is empty is left out and its number not reused.
ListadoProtestados PreparaListadoProtestados(const QString& agno, platform::Connection& cn);
platform::MessageRequest SinAlumnosProtestados();

}  // namespace kalmeo::finance
