#pragma once
// The subjects of a course in a year as the course validation removes them: `notas`, `promedios`
// and the teacher assignment `asi_x_cur_prof` of one subject. Every delete of `asi_x_cur_prof` is
// here. Each call runs one statement on the caller's connection (in its transaction) and returns the
// rows it removed; `texto`, when given, receives the statement with its values written in, for the
// validation's log.

#include "platform/database.h"

#include <QString>

namespace kalmeo::data {

struct AsignaturaCurso {
    QString codEns;
    int numGra = 0;
    QString letra;
    QString codSec;
    int codAsi = 0;
    int agno = 0;
};

qint64 EliminaNotasAsignatura(const AsignaturaCurso& a, platform::Connection& cn, QString* texto = nullptr);
qint64 EliminaPromediosAsignatura(const AsignaturaCurso& a, platform::Connection& cn, QString* texto = nullptr);
qint64 EliminaProfesorAsignatura(const AsignaturaCurso& a, platform::Connection& cn, QString* texto = nullptr);

// `valida` = 'SI' on the course's `cursos` row.
qint64 MarcaCursoValidado(const QString& codEns, int numGra, const QString& letra, int agno, platform::Connection& cn,
                          QString* texto = nullptr);

}  // namespace kalmeo::data
