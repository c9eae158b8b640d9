#pragma once
// The workshop grade sheet of a course: which workshops a user may grade, the sheet built from the
// course's students and the stored grades, the averages after an edit, and "Guardar".
//
// The rights are one condition: it fills the workshop list and is asked again, with the grades per
// period in the same statement, when the sheet is built and when it is saved (under the catalogue
// row's lock), so a name left in the list after "Limpiar" never opens another course's workshop.
// "Guardar" is one transaction that merges the cells changed since the load into the stored rows
// read under lock, refuses a cell another workstation changed meanwhile (naming student and
// period), and recomputes each written row's averages from its merged grades.

#include "academic/workshops/notas_talleres.h"
#include "academic/workshops/talleres_profesor.h"
#include "data/talleres.h"
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::academic {

inline const QString kTipoCurricular = QStringLiteral("TALLERES CURRICULARES");

// The logged-in user as the sheet needs it; the head-teacher question asked for the course.
UsuarioTaller LeeUsuarioTaller(const QString& usuarioActual, const QString& rolTag, const data::CursoTaller& curso,
                               platform::Connection& cn);
// The workshops of the type (`desc_tipo`) the user may grade in the course.
std::vector<TallerItem> TalleresQuePuedeCalificar(const UsuarioTaller& u, const data::CursoTaller& curso,
                                                  const QString& descTipo, platform::Connection& cn);

// A student row of the sheet: grades of each period (N cells), each period's average and the
// general one, as the grid shows them ("6.5" or empty).
struct FilaHojaTaller {
    QString ciAlu;
    QString texto;  // RUT, " - " and the name
    QStringList notas[2];
    QString promedio[2];
    QString general;
    // The grade cells as loaded, and whether each period had a stored row.
    QStringList cargadas[2];
    bool guardada[2] = {false, false};
};
struct HojaTaller {
    data::CursoTaller curso;
    TallerItem taller;
    int n = 0;  // grades per period
    std::vector<FilaHojaTaller> filas;
};

// Why the sheet or its save stopped: "Faltan campos por seleccionar." (the window resets), or a
// refusal to show as it is.
struct FallaHojaTaller {
    bool faltanCampos = false;
    QString mensaje;
};

// The sheet of the workshop for the course, with the stored grades and the averages as built
// (period averages cut, the general one rounded half up). nullopt and `falla` when it cannot open.
std::optional<HojaTaller> ConstruyeHojaTaller(const UsuarioTaller& u, const data::CursoTaller& curso,
                                              const QString& descTipo, const TallerItem& taller,
                                              platform::Connection& cn, FallaHojaTaller& falla);

// Every row's averages after an edit: period averages and the general one cut. Throws
// NotaTallerSinDecimales with the row for a counted cell without its decimal.
void RecalculaHojaTaller(HojaTaller& hoja);

// Stores the sheet. On success the sheet shows the merged grades and their averages. A student
// moved to another course or withdrawn since the load gets nothing written and leaves the sheet;
// `fueraDelCurso` then receives the message naming him (empty when no one left).
std::optional<FallaHojaTaller> GuardaHojaTaller(const UsuarioTaller& u, const QString& descTipo, HojaTaller& hoja,
                                                platform::Connection& cn, QString* fueraDelCurso = nullptr);

}  // namespace kalmeo::academic
