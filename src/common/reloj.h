#pragma once
// The program's clock: the date the collection runs, the overdue lists and the enquiries count from.
// It is the database server's date (what every workstation of a campus agrees on) unless a test has
// fixed a day, so a run that depends on "today" can be checked on any day of the year.
//
//     const QDate hoy = common::Reloj::Hoy(cn);
//
//     common::RelojFijo fijo(QDate(2026, 4, 3));   // in a test: every Hoy() answers 3 April 2026
//
// Fixing the day is process-wide and meant for tests only; the program itself never calls Fija().

#include "platform/database.h"

#include <QDate>

namespace kalmeo::common {

class Reloj {
public:
    // The fixed day when one is set, the server's date otherwise.
    static QDate Hoy(platform::Connection& cn);
    // The fixed day, or an invalid date when the clock follows the server.
    static QDate DiaFijado();

    static void Fija(const QDate& dia);
    static void Libera();
};

// Fixes the clock for the lifetime of the object and restores what was there before.
class RelojFijo {
public:
    explicit RelojFijo(const QDate& dia);
    ~RelojFijo();
    RelojFijo(const RelojFijo&) = delete;
    RelojFijo& operator=(const RelojFijo&) = delete;

private:
    QDate anterior_;
};

}  // namespace kalmeo::common
