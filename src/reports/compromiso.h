#pragma once
// The performance commitments from the previous school year's database: a student's final grades,
// religion, general average and attendance for the guardian's sheet (`comprom_apo`), and a teacher's
// figures in one subject for the teacher's (`Comprom_Doc`).
//
//   const FigurasCompromiso f = CalculaCompromiso("12345678-9", 2025, LugarAnterior::SinCambio, anterior);
//   if (!f.conLugar) ...                                  // "Alumno no existe en año anterior : 2025"
//   const QString matriz = students::EscribeMatriz(f.matriz);
//
// Every read of the previous year's database asks for that year (its database also holds next year's
// enrolments once re-enrolment ran in it) and for summative rows (`tipo_eva` 0).

#include "platform/database.h"
#include "reports/informe_rendimiento.h"
#include "reports/rendimiento.h"
#include "students/records/certificado_anual.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::reports {

// --- Pure rules ------------------------------------------------------------------------------------

// A grade as the commitment writes it, from the server's decimal text: a whole grade with one decimal
// ("6" gives "6,0"), one decimal as it is ("6.5" gives "6,5"), anything else nothing ("6.55", "0").
QString TextoNotaCompromiso(const QString& pg);

// Religion: the grade or "EX" (no grade, or one the rule writes as nothing), the concept from ten times
// the grade ("I" 10 to 39, "S" 40 to 49, "B" 50 to 59, "MB" 60 to 70, none otherwise) and the
// concept in words, or "EXIMIDO(A)" for "EX".
struct ReligionCompromiso {
    QString nota;
    QString concepto;
    QString palabras;
};
ReligionCompromiso ReligionDeCompromiso(const std::optional<QString>& pg);

// The general average from the server's average text: one decimal, halves away from zero ("5.75" gives
// "5,8"); ",0" for none or one below 1.
QString TextoPromedioCompromiso(const std::optional<QString>& promedio);

// The whole percent of the days attended ("93" for 93,9); "__" when no day was recorded.
QString TextoAsistenciaCompromiso(long long diasRegistrados, long long diasAsistidos);

// --- The guardian's sheet ----------------------------------------------------------------------------

// The individual pick asks for the student's place without a course change; the course run takes the
// active place whatever its change date.
enum class LugarAnterior { SinCambio, Activo };

struct FigurasCompromiso {
    bool conLugar = false;       // the student had a place in the previous year
    QString codEns, numGra, letCur;  // that place's course
    std::vector<students::LineaMatriz> matriz;  // the grid: sector, subject, grade, "EXIMIDO(A)"
    ReligionCompromiso religion;
    QString promedio = QStringLiteral(",0");
    QString asistencia = QStringLiteral("__");
};
// Everything the sheet shows of the previous year, read on that year's connection. A student without
// a place there has no lines, average ",0" and attendance "__".
FigurasCompromiso CalculaCompromiso(const QString& run, int agnoAnterior, LugarAnterior lugar, platform::Connection& anterior);

// The guardian's name ("nombres paterno materno"), empty without one.
QString NombreApoderadoCompromiso(const QString& run, platform::Connection& cn);

// The sheet's header values (the report's formula slots 0 to 20, empty where it sets none).
struct CabeceraCompromiso {
    QString nombreAlumno;    // as the name box shows it
    QString codEns, numGra, letCur;  // the present course
    QString apoderado;
    FigurasCompromiso figuras;
};
QStringList FormulasCompromiso(const CabeceraCompromiso& c, const QString& annoActual, const QDateTime& ahora,
                               platform::Connection& cn);

// The course run's sheets: every active student of the working year's course, by surname, who had a
// place and grades in the previous year, in that order (the others are left out without a word).
// `mensaje` is "Curso sin alumnos" for a course without students and "Ningún alumno de este curso
// tiene, notas en año anterior" when none is left; empty otherwise.
std::vector<CabeceraCompromiso> HojasCursoCompromiso(const QString& codEns, const QString& numGra, const QString& letCur,
                                                     int agnoAnterior, platform::Connection& cn,
                                                     platform::Connection& anterior, QString* mensaje);

// The present course as the student box shows it: "4B - EB".
QString TextoCursoCompromiso(const students::AlumnoCertificado& a, platform::Connection& cn);

// "PEREZ  SOTO  JUAN" for the individual pick, "JUAN  PEREZ  SOTO" for the course run.
QString NombreCompromiso(const students::AlumnoCertificado& a, bool nombresPrimero);

// --- The teacher's sheet -----------------------------------------------------------------------------

struct AsignaturaAnterior {
    QString codSec;
    int codAsi = 0;
    QString nombre;  // the working year's name; empty when it has none
};
// The teacher's subjects of the previous year (names from the working year's database).
std::vector<AsignaturaAnterior> AsignaturasProfesorAnterior(const QString& rutProf, int agnoAnterior,
                                                            platform::Connection& anterior, platform::Connection& cn);
// The teacher's courses of the subject in the previous year; empty when there is none.
std::vector<CursoClave> CursosProfesorAnterior(const QString& rutProf, const QString& codSec, int codAsi,
                                               int agnoAnterior, platform::Connection& anterior);
// The teacher grid of the previous year: the teacher statistics' measures on its database, for its
// year, each band counting rows.
TablaRendimiento TablaCompromisoDocente(platform::Connection& anterior, int agnoAnterior, const QString& codSec,
                                        int codAsi, const std::vector<CursoClave>& cursos, int codigoPeriodo,
                                        QString* falla);
// The grid's labels before the first computation: "Tipo de enseñanza" on top and "Total alumnos con
// promedio" on row 13.
TablaRendimiento TablaCompromisoDocenteCarga();

}  // namespace kalmeo::reports
