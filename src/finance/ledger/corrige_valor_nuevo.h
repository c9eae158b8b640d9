#pragma once
// Moves the sibling exemption of a newly enrolled student's enrolment fee for next year onto the
// continuing brother or sister who heads the guardian's list. Switched off after 12 December 2005.
#include "platform/database.h"

#include <QDate>
#include <QString>

namespace kalmeo::finance {

// True when both enrolment-fee details were rewritten. False, writing nothing, after the switch
// date (`hoy`), for a year other than the working year plus one, at the school "4613-5", with
// several new students or one other than `ciAlu`, and when a detail or a sibling exemption is missing.
bool CorrigeValorNuevo(const QString& ciAlu, int agnoMatricula, int agnoActual, platform::Connection& cn,
                       const QDate& hoy = QDate::currentDate());

}  // namespace kalmeo::finance
