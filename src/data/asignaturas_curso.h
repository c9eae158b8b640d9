#pragma once
// The teacher assignment of a course's subjects (`asi_x_cur_prof`) and the course's validation mark
// (`cursos`.`valida`): every delete of `asi_x_cur_prof` is here. Each call runs one statement on the
// caller's connection (in its transaction) and returns the rows it matched; `texto`, when given,
// receives the statement with its values written in, for the validation's log. A subject's grades
// and averages go through data/notas.h and data/promedios.h.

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

qint64 EliminaProfesorAsignatura(const AsignaturaCurso& a, platform::Connection& cn, QString* texto = nullptr);

// `valida` = 'SI' on the course's `cursos` row.
qint64 MarcaCursoValidado(const QString& codEns, int numGra, const QString& letra, int agno, platform::Connection& cn,
                          QString* texto = nullptr);

}  // namespace kalmeo::data
