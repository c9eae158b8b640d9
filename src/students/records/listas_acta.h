#pragma once
// What the final records window lists: the years, the teaching types, grades and letters of a year
// (from `cursos` for the working year, from the stored records for any other), and the students of a
// course's record for its certificates.

#include "data/actas.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

namespace kalmeo::students {

// 2004 to the working year; before 2004 the years of the stored records, or the working year alone.
QStringList AnnosActas(const QString& annoActual, platform::Connection& cn);
// "110 - Enseñanza Básica" for the types from "110" up to, not including, "996".
QStringList ModalidadesActa(platform::Connection& cn);
QStringList NivelesActa(const QString& codEns, const QString& agno, const QString& annoActual, platform::Connection& cn);
QStringList LetrasActa(const QString& codEns, const QString& numGra, const QString& agno, const QString& annoActual,
                       platform::Connection& cn);

// "12345678-9 - PAT MAT NOMBRES": the RUN padded to ten characters, then the name from the
// fourteenth character; ordered by surnames and names.
QStringList AlumnosCertificado(const data::ClaveActa& clave, platform::Connection& cn);
// The RUN as ten characters: the digits padded with zeros on the left, a dash, the check character.
QString RunDiezCaracteres(const QString& run);

}  // namespace kalmeo::students
