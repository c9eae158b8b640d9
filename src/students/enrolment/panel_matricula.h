#pragma once
// What the applicant panel of both enrolment windows reads: the surname search, the choice, the
// proposed enrolment number, the conduct and documents pre-checks, the documents received, and
// the lists of the campus variant (incorporation amounts, enrolment values, discounts).

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kalmeo::students {

// One accepted application of an applicant not yet enrolled (a line of the result list).
struct CandidatoMatricula {
    QString apePat, apeMat, nombres, ciAlu, codJor, codEns, numGra, fechaPostulacion, annoPostulacion;
    QString nombreCompleto() const;  // trimmed parts joined by single blanks
};

// Applicants whose paternal surname begins with the text (a leading "%": contains the rest),
// accepted and not enrolled, one line per such application, by surnames. The typed "%", "_" and
// "\" match only themselves.
std::vector<CandidatoMatricula> BuscaPostulantes(const QString& texto, platform::Connection& cn);
// The applicant the process window hands over: its first application row, whatever its result.
std::optional<CandidatoMatricula> CandidatoDeProceso(const QString& run, platform::Connection& cn);

QString DescripcionJornada(const QString& codJor, platform::Connection& cn);
QString DescripcionEnsenanza(const QString& codEns, platform::Connection& cn);
// The highest enrolment number of the teaching type over all years, plus one, in five digits.
QString NumeroPropuesto(const QString& codEns, platform::Connection& cn);

// The conduct pre-check: an active enrolment and a cancelled one; the note of the active
// cancelled row (empty when none).
struct Conducta {
    bool problema = false;
    QString observacion;
};
Conducta RevisaConducta(const QString& run, platform::Connection& cn);

// The four marks of the latest accepted application (a null mark counts 0); none without one.
std::optional<std::array<bool, 4>> DocumentosRecibidos(const QString& run, platform::Connection& cn);
void RecibeDocumentos(const QString& run, const std::array<bool, 4>& marcas, platform::Connection& cn);

// The shift descriptions (by description) and the teaching types (by their order).
QStringList Jornadas(platform::Connection& cn);
QStringList Ensenanzas(platform::Connection& cn);
// "1" up to the teaching type's highest grade (rounded); none when it has none.
QStringList GradosDe(const QString& desEns, platform::Connection& cn);

// --- The campus variant ---------------------------------------------------------------------------

// The incorporation amounts offered by campus, "NO" first: cfg MatCuotasIncorporacion_<campus>
// (amounts separated by commas), the program's amounts by default.
QStringList CuotasIncorporacion(const QString& codigoCampus, platform::Connection& cn);
// The text "Para el año" shows before an applicant is taken (cfg MatAnnoInicial, "2012").
QString AnnoInicialCampus(platform::Connection& cn);
// Whether the year has an incorporation value in the fee values.
bool HayValoresDelAnno(const QString& anno, platform::Connection& cn);
// The course's enrolment value of the application year; empty when none.
QString ValorMatriculaCurso(const QString& ciAlu, const QString& anno, platform::Connection& cn);
// The enrolment values offered to an applicant handed over by the process window: cfg
// MatValoresMatricula_<year>, else MatValoresMatricula, else the program's values.
QStringList ValoresMatriculaProceso(const QString& annoPostulacion, platform::Connection& cn);

struct Descuento {
    int id = 0;
    QString nombre;
    QString conflicto;
};
std::vector<Descuento> Descuentos(platform::Connection& cn);

}  // namespace kalmeo::students
