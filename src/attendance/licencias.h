#pragma once
// The medical-leave register of the working year: its list, the checks of the entry panel, adding,
// changing and removing a leave (a change or removal matches the stored values the user picked,
// typed), and the list's workbook with each student's name and course.

#include "data/informes_asistencia.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::attendance {

// The leaves of the year, ordered by year and first day: the table's six columns.
platform::RecordSet ListaLicencias(int anno, platform::Connection& cn);
// The leave of a list row, as stored.
data::Licencia LicenciaDeFila(const platform::RecordSet& lista, qsizetype fila);

// What the panel holds, as typed.
struct PanelLicencia {
    QString anno;
    QString ciAlu;
    QDate desde;
    QDate hasta;
    QString motivo;
    QString folio;
};

struct FallaLicencia {
    QString mensaje;
    QString control;  // the panel's box to put the user back into
};

// The checks in their order: every field filled, a reason of 4 characters or more, the start
// date's year as the year text, a folio that is a whole number, a student of the school that year.
std::optional<FallaLicencia> ValidaLicencia(const PanelLicencia& panel, platform::Connection& cn);

// RunCorregido: a new leave for a student whose RUN another workstation corrected since he was
// picked; nothing written.
enum class ResultadoLicencia { Hecho, YaNoExiste, RunCorregido };
inline const QString kLicenciaYaNoExiste = QStringLiteral("El registro ya no existe. Búsquelo de nuevo.");

// Adds the leave (no original) or changes the rows holding the original's values. Call after
// ValidaLicencia.
ResultadoLicencia GuardaLicencia(const PanelLicencia& panel, const std::optional<data::Licencia>& original,
                                 platform::Connection& cn);
ResultadoLicencia QuitaLicencia(const data::Licencia& licencia, platform::Connection& cn);

// The list of the year with the student's name and course, headings red-bordered; dates as dates.
void ExportaLicencias(int anno, const QString& ruta, platform::Connection& cn);

}  // namespace kalmeo::attendance
