#pragma once
// The course validation: which subjects of a course count in the year. Saving removes, for every
// subject marked "NO", its grades, averages and teacher assignments in the course and year, marks
// the course valid and writes the teacher audit row and the validation log: all in one transaction,
// so a failure leaves the course as it was. The count message comes after the commit.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

struct CursoValidacion {
    QString codEns;
    int numGra = 0;
    QString letra;
    int agno = 0;
};
// The window's lists: teaching types (description and code, in their order), the years of the
// courses, and the grades 1 to the type's highest.
struct ListasValidacion {
    QStringList descripciones;
    QStringList codigos;
    QStringList annos;
};
ListasValidacion LeeListasValidacion(platform::Connection& cn);
QStringList GradosEnsenanza(const QString& codEns, platform::Connection& cn);

// The refusal when the window's lists do not name a whole course.
std::optional<QString> RevisaCursoValidacion(const CursoValidacion& curso);

struct AsignaturaValidacion {
    QString nomAsi;
    QString profesor;
    QString aprobada;  // "SI" kept, "NO" to be removed
    QString codSec;
    int codAsi = 0;
};

struct InfoCursoValidacion {
    QString profesorJefe;  // given names only
    int alumnos = 0;
    QString validado;      // "SI" or "NO"
    std::vector<AsignaturaValidacion> asignaturas;
};
// The subjects with grades of the course, in the record's order, each "SI" when the course is
// validated and "NO" otherwise.
InfoCursoValidacion CargaAsignaturas(const CursoValidacion& curso, platform::Connection& cn);

struct ResultadoValidacion {
    int eliminadas = 0;
    QString mensaje;  // "Un total de …"
};
// Validates the course with the marks of the grid; `profesorJefe` is the label's text.
ResultadoValidacion ValidaCurso(const CursoValidacion& curso, const std::vector<AsignaturaValidacion>& asignaturas,
                                const QString& profesorJefe, platform::Connection& cn);

}  // namespace kalmeo::students
