#pragma once
// How the program names a course in its audit texts and lists: "3º A EB".

#include <QString>

namespace kalmeo::common {

// "PK" for 996, "K" for 010, "EB" for 110, "EM" for 310; empty for any other teaching type.
// `conPlayGroup`: play group ("111") is "PG" too, as the campus re-enrolment names it.
QString AbreviaturaEnsenanza(const QString& codEns, bool conPlayGroup = false);

// The grade, "º ", the letter, a blank and the teaching type's abbreviation: "3º A EB". A code
// without an abbreviation leaves the trailing blank ("1º A ").
QString TextoCurso(const QString& numGra, const QString& letCur, const QString& codEns);

}  // namespace kalmeo::common
