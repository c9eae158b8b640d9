#pragma once
// The attendance reports that end in workbooks: the percentage per student of a month or a year,
// the yearly absence lines with grade averages and medical leave, and the attendance between two
// dates with its risk categories (one workbook per student, one per course).

#include "attendance/informes_asistencia.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <functional>

namespace kalmeo::attendance {

// Told each line written, and how many there are.
using AvanceInforme = std::function<void(qint64 hechas, qint64 total)>;

// --- Percentage per student ---------------------------------------------------------------------

enum class RegistroPorcentaje { Asistencia, Atrasos };

// The class list of year `anno` (as typed) with the sums of the month (the first three letters of
// `mes`; exactly "TODOS" for the whole year) of the register.
platform::RecordSet ListaPorcentajes(RegistroPorcentaje registro, const QString& anno, const QString& mes,
                                     platform::Connection& cn);
// The list's workbook; the attendance register's has a totals row (its percentage empty when the
// school days add up to none).
void EscribePorcentajes(RegistroPorcentaje registro, const platform::RecordSet& lista, const QString& ruta,
                        const AvanceInforme& avance = {});

// --- Yearly absence lines -------------------------------------------------------------------------

inline const QString kSinAsistenciaMes = QStringLiteral("No hay asistencia definida en el mes en curso");

enum class ResultadoAnual { Hecho, SinAsistenciaMes };

// The report of `anno`: the season year rebuilds its days and leave days first and needs a register
// row of the server's current month; when `anno` is the server's current year each row of the
// current month counts only the days held so far. Writes the workbook (streamed) to `ruta`.
ResultadoAnual InformeInasistencias(int anno, const AjustesInformes& ajustes, const QString& ruta, platform::Connection& cn,
                                    const AvanceInforme& avance = {});

// --- Between two dates ----------------------------------------------------------------------------

inline const QString kFechasInvertidas = QStringLiteral("Fecha desde debe ser menor a la fecha hasta");

enum class ResultadoEntre { Hecho, FechasInvertidas, SinAsistencia };

struct RutasEntre {
    QString alumnos;  // the per-student workbook
    QString cursos;   // the per-course workbook
};

// "Generar": the season of Hasta's year expanded, with states, into this connection's own day
// table; the register gates; then both workbooks.
ResultadoEntre InformeEntreFechas(const QDate& desde, const QDate& hasta, const AjustesInformes& ajustes,
                                  const RutasEntre& rutas, platform::Connection& cn, const AvanceInforme& avance = {});

// The first day of the school period of `anno` (cfg PerEscIni); invalid when the campus has none.
QDate InicioPeriodo(int anno, platform::Connection& cn);

}  // namespace kalmeo::attendance
