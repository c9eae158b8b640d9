#pragma once
// How a course is named in the program's texts and logs: "2º A EM".

#include <QString>

namespace kalmeo::common {

// "PK", "K", "EB" and "EM" for the teaching types 996, 010, 110 and 310; empty for any other.
QString AbreviaturaEnsenanza(const QString& codEns);

// Grade, "º ", letter, a blank and the abbreviation: grade 2, letter A of type 310 gives "2º A EM";
// a type without abbreviation leaves the blank ("3º B ").
QString TextoCurso(const QString& numGra, const QString& letra, const QString& codEns);

}  // namespace kalmeo::common
