#pragma once
// The reports of `Form_Reserva`: the statistics by course, the staging of a course's list and of
// the statistics into the scratch file the templates read, the formulas and selections of the
// two staged reports (`GenRep`) and of the letters to the families that have not confirmed.
//
// Nothing here composes a selection formula: the state filter and the course of the letters reach
// the templates as bound filters, and the formula values have their quotes doubled.

#include "common/base_temporal.h"
#include "common/establecimientos.h"
#include "platform/database.h"
#include "platform/report/report_data.h"
#include "students/admissions/reservas.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

namespace kalmeo::students {

// The state frame of the reports: "Sin confirmar", "Todos", "Reserva", "Renuncia".
enum class FiltroEstadoReserva { SinConfirmar, Todos, Reserva, Renuncia };
// The state the course load keeps: 0 (with NULL), 1, 2, or every state.
std::optional<int> EstadoCargaReserva(FiltroEstadoReserva f);

// The eight cells of a student's line, as the list shows them (and the staging copies them).
QStringList CeldasReserva(const FilaReserva& fila);

// --- Statistics ---------------------------------------------------------------------------------

struct FilaEstadisticaReserva {
    QString curso;
    int matricula = 0, sinReserva = 0, conReserva = 0, conRenuncia = 0;
};
// " K A" for kinder and pre-kinder, " 3 B - B" otherwise (grade, letter, the level's short name).
QString CursoEstadisticaReserva(const QString& codDes, const QString& numGra, const QString& letra);
// Every current course of the year with its students' states counted; 0 and NULL count as without
// reservation. One grouped query.
std::vector<FilaEstadisticaReserva> LlenaEstadistica(int agno, platform::Connection& cn);

// --- Staging ------------------------------------------------------------------------------------

// The staged name: commas become blanks, then double blanks single ones.
QString NombreStagingReserva(const QString& nombre);
// `RESERVAS`: C1..C8 text, one row per listed student in list order, an empty cell as NULL.
common::TablaTemporal TablaReservas(const std::vector<FilaReserva>& filas);
// `RESERVAS_Est`: C1 the course, C2..C5 the four counts.
common::TablaTemporal TablaReservasEst(const std::vector<FilaEstadisticaReserva>& filas);

// --- Reports ------------------------------------------------------------------------------------

// What a report of the window needs on the report control.
struct InformeReserva {
    QString archivo;  // "reservas.rpt"
    QString titulo;
    QMap<int, QString> formulas;
    QList<platform::report::SelectionFilter> filtros;
};

// The course's formula text: "K A" from the level's short name for kinder and pre-kinder,
// "3 B" (or "3 Todos") from the grade otherwise.
QString CursoInformeReserva(const QString& codDes, const QString& grado, const QString& letra);
// Formulas 0 to 5 of both staged reports; the school's three stay empty without a school row.
QMap<int, QString> FormulasReserva(const common::DatosEstablecimiento& colegio, const QString& tipoEnsenanza,
                                   const QString& curso, const QTime& hora);
// `reservas.rpt` with the rows of the state chosen: "Reserva" those marked "S", "Renuncia" those
// marked "N" or "R", every staged row otherwise.
InformeReserva InformeCursoReserva(FiltroEstadoReserva estado);
InformeReserva InformeEstadisticaReserva();
// `cartasinreserva.rpt`: the families of the course's students enrolled in the year who have not
// confirmed (state 0 or none); every letter of the grade when `letra` is empty.
InformeReserva CartasSinReserva(int agno, const QString& codEns, int numGra, const QString& letra);

}  // namespace kalmeo::students
