#pragma once
// `fnza_sae`: the students the admission system blocks from enrolment, one row per RUN. Every
// write of the table is here.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

struct FilaSae {
    QString ciAlu;   // stored form, "12345678-9"
    QString nombre;
    QString agno;    // four digits
    QString curso;
};

// Inserts the student's row, or changes the name, year and course of the one there is, inside the
// caller's transaction. True when the row is new.
bool GuardaSae(const FilaSae& fila, platform::Connection& cn);
// The rows deleted (0 when the RUN was not listed).
qint64 EliminaSae(const QString& ciAlu, platform::Connection& cn);

}  // namespace kalmeo::data
