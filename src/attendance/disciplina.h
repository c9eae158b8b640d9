#pragma once
// Discipline: the annotations of students (positive and negative notes and the disciplinary and
// academic situations) by course and year, and the register of precautionary measures a court
// ordered against persons near a student.
//
// Annotations: the course list with each student's counts per type, the list of a course's
// annotations, and the insert, change and deletion of one. An annotation takes the year of the
// course listed, whatever the year chooser shows by the time it is saved.
//
// Measures: designated by their own id (`id_mc`), never by the barred person's RUN, which one
// person barred from two students shares. The grids join the communes as an outer join, so a
// measure whose commune is unknown still shows.

#include "data/medidas_cautelares.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::attendance {

// --- Annotations ---------------------------------------------------------------------------------

struct TipoObservacion {
    int codigo;
    const char* entrada;      // the type list's entry, "0 - Anotaciones Positivas"
    const char* columna;      // the course list's count column, "A. Pos"
    const char* descripcion;  // the annotation list's description (UTF-8)
};
const std::vector<TipoObservacion>& TiposObservacion();
// The type box's text at opening and after a save: not an entry, its first character makes it type 0.
inline const QString kTipoObservacionInicial = QStringLiteral("0 - Positivas");

// The type code of a type box's text: its first character, a digit 0 to 5; nullopt otherwise.
std::optional<int> CodigoTipoObservacion(const QString& texto);
// The description of a stored code: any code outside 0 to 4 reads as the cancellation of enrolment.
QString DescripcionTipoObservacion(int codigo);
// The type list's entry whose description is the given one (the change window opens on it).
QString EntradaTipoObservacion(const QString& descripcion);

inline const QString kTipoObservacionInvalido =
    QStringLiteral("El tipo de observación debe comenzar con un número del 0 al 5. Elíjalo de la lista.");
inline const QString kObservacionYaNoExiste = QStringLiteral("El registro ya no existe. Búsquelo de nuevo.");

// The course chosen: year, teaching type code, grade and the letter text as the chooser shows it.
struct CursoDisciplina {
    int agno = 0;
    QString codEns;
    int numGra = 0;
    QString letra;
};

// The active students of the course, each with the year's annotations counted per type: "alumno",
// "ci_alu" and one count column per type, NULL in all six for a student without annotations that
// year. One statement, whatever the number of students.
platform::RecordSet ListaCursoObservaciones(const CursoDisciplina& curso, platform::Connection& cn);
// The course's annotations of the year, one row each: "alumno", "ci_alu", "fecha", "observacion",
// "tipo_observacion", "indice" (the `correlativo`).
platform::RecordSet ListaObservacionesCurso(const CursoDisciplina& curso, platform::Connection& cn);

// The outcome of a save: a refusal or a row gone, as a message; nothing when it was written.
using AvisoDisciplina = std::optional<platform::MessageRequest>;

// A new annotation of the student for the year of the listed course; refused, naming him, when
// another workstation moved him to another course or withdrew him since the course was listed.
AvisoDisciplina GrabaObservacion(const QString& ciAlu, const CursoDisciplina& listado, const QString& tipoTexto,
                                 const QString& comentario, platform::Connection& cn);
// A change or deletion of one of the listed course's annotations; refused alike, naming him, when
// its student was moved or withdrawn since the listing.
AvisoDisciplina ModificaObservacion(qint64 correlativo, const CursoDisciplina& listado, const QString& tipoTexto,
                                    const QString& comentario, platform::Connection& cn);
AvisoDisciplina EliminaObservacion(qint64 correlativo, const CursoDisciplina& listado, platform::Connection& cn);

// --- Precautionary measures ----------------------------------------------------------------------

inline const QString kFaltanDatosMedida = QStringLiteral("Faltan datos por completar");
inline const QString kMedidaSinAlumno =
    QStringLiteral("Elija primero al alumno al que protege la medida cautelar.");
inline const QString kMedidaYaNoExiste = QStringLiteral("El registro ya no existe. Búsquelo de nuevo.");
QString ComunaDesconocida(const QString& comuna);

// Whether the user's `MEDIDAS_CAUTELARES` flag opens the register: the menu's rule for user flags.
bool PuedeIngresarMedidas(const QString& usuario, platform::Connection& cn);

// The communes by name, in the table's order.
QStringList ComunasMedidas(platform::Connection& cn);

// A student's measures for the grid: "R.U.N.", "Persona", "Direccion", "comuna", … "permanente",
// and last "id_mc", which the window keeps and never shows.
platform::RecordSet MedidasAlumno(const QString& runAlu, platform::Connection& cn);
// Every measure with its student and the student's current course of the year (his open place, or
// the last one a withdrawn student had; empty without a course row that year), once per measure,
// by course and student name; "id_mc" last as above.
platform::RecordSet ListadoMedidas(int agnoCurso, platform::Connection& cn);
// The year of the listing's courses: `cfg` MedidasCautelaresAgno, 2015 without it.
int AgnoListadoMedidas(platform::Connection& cn);

// The entry frame's boxes. An empty end date is stored as NULL.
struct FormularioMedida {
    QString run_mc, ape_pat_mc, ape_mat_mc, nombres_mc, dir_mc, comuna, tribunal_mc, orden_por_mc, dias_hab_mc,
        observacion_mc, permanente = QStringLiteral("NO");
    QDate fecha_inicio_mc, fecha_termino_mc;
};

// One measure by its id, the commune by name (empty when its code has none); nullopt when gone.
std::optional<FormularioMedida> CargaMedida(qint64 id, platform::Connection& cn);

enum class ModoMedida { Grabar, Editar, Eliminar };
struct FalloMedida {
    platform::MessageRequest aviso;
    QString control;  // the box to focus; empty for none
};
// The save of the entry frame in its mode: a new measure for the student, or the change or the
// deletion of the measure `id`.
std::optional<FalloMedida> GuardaMedida(ModoMedida modo, qint64 id, const QString& runAlu,
                                        const FormularioMedida& f, platform::Connection& cn);

}  // namespace kalmeo::attendance
