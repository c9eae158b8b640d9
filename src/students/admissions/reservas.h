#pragma once
// Next-year reservations (`Form_Reserva`): the reserved place, the deadline, the family's debt and
// black-list check, the course load and the save of a student's state.
//
// The save decides the reserved place first (an unknown teaching type writes nothing), then writes
// the enrolment's state, the history row and the audit row in one transaction; the enrolment is
// found by its own key (student, year, its enrolment date), and a save that finds none writes
// nothing.

#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace kalmeo::students {

// --- States ---------------------------------------------------------------------------------------

// "N" for 0 or NULL, "S" for 1, "R" for 2.
QString LetraReserva(const QVariant& reserva);
// 1 for "S", 2 for "R", 0 for anything else.
int CodigoReserva(const QString& letra);

// The place reserved for next year from the current course: pre-kinder to kinder, kinder to first
// grade, eighth grade to first of secondary, fourth of secondary stays; none for another type.
struct LugarReserva {
    QString codEns;
    int numGra = 0;
    bool operator==(const LugarReserva&) const = default;
};
std::optional<LugarReserva> LugarReservado(const QString& codEns, int numGra);

// --- The panel's checks ---------------------------------------------------------------------------

// The deadline of the year: open through its date (the server's today); a missing row or a value
// that is no date keeps the panel closed and says which setting is missing.
struct Plazo {
    bool abierto = false;
    std::optional<platform::MessageRequest> mensaje;
};
Plazo RevisaPlazo(const std::optional<QString>& valor, const QDate& hoy, int agno);

// A fee counts as overdue from the 29th of its due month on.
bool CuotaVencida(const QDate& vencimiento, const QDate& hoy);
// The tolerance of the debt warning from `cfg` RES_TOLERANCIA_DEUDA's value: 5000 pesos when it is
// missing or no whole number.
qint64 ToleranciaDeuda(const QString& valor);

// Not black-listed and nothing owed beyond the tolerance: of earlier years, or of the year with
// its month past (`hoy` is the server's date).
bool AlumnoSinDeuda(const QString& ciAlu, int agno, qint64 tolerancia, const QDate& hoy, platform::Connection& cn);
// The student's guardian of the year not black-listed, and none of his students of any year in
// debt (as AlumnoSinDeuda), all in one statement; true when the student has no guardian of the year.
bool FamiliaSinBloqueo(const QString& ciAlu, int agno, qint64 tolerancia, const QDate& hoy, platform::Connection& cn);

// What a double-click on a student opens.
struct PanelReserva {
    bool abre = false;
    bool editable = false;
    std::vector<platform::MessageRequest> mensajes;  // before the panel shows
};
// The role tags that may open the panel, and those that may also change a state already given.
bool RolAbrePanel(const QString& rol);
bool RolCambiaEstado(const QString& rol);
PanelReserva AbrePanelReserva(const QString& ciAlu, const QString& letra, const QString& rol, int agno,
                              platform::Connection& cn);

// --- Course choice ---------------------------------------------------------------------------------

struct TipoEnsenanzaReserva {
    QString codEns, descripcion;
    int grados = 0;  // num_gra_max
    QString codDes;  // the short name: "K", "PK", "B", "M"...
};
std::vector<TipoEnsenanzaReserva> TiposEnsenanzaReserva(platform::Connection& cn);
// The course letters of the grade in the year, in the order the server gives.
QStringList LetrasCursoReserva(const QString& codEns, int numGra, int agno, platform::Connection& cn);

// --- Course load ----------------------------------------------------------------------------------

struct FiltroCursoReserva {
    QString codEns;
    int numGra = 0;
    QString letra;                // empty: every letter of the grade
    int agno = 0;
    std::optional<int> estado;    // 0 includes NULL
};
struct FilaReserva {
    QString ciAlu, nombre, fono, letra, observacion;
    QVariant reserva;   // as stored
    QDate fecMatCurso;  // the course place's enrolment date
    QDate fecMat;       // the enrolment's own
    QString numMat;
};
std::vector<FilaReserva> CargaCursoReserva(const FiltroCursoReserva& f, platform::Connection& cn);

// --- History listing ("Ver Todos") --------------------------------------------------------------

enum class FiltroHistorial { Renuncia, Reserva, Todos };
struct FilaHistorial {
    QString run, nombre, estado, curso, observacion;
    QDate fecha;
};
// The year's history rows: renunciations by name; reservations by teaching type, grade and name;
// both with the reservations first. The course reads " 2º B" for a grade, " K" or " PK" for those
// levels, " 0º " for a renunciation.
std::vector<FilaHistorial> ListaReservasAnno(FiltroHistorial filtro, int agno, platform::Connection& cn);

// --- Save -----------------------------------------------------------------------------------------

struct SolicitudReserva {
    FilaReserva fila;     // the row the panel was opened for
    QString codEns;       // the chosen course
    int numGra = 0;
    int agno = 0;         // the working year
    QString letra;        // the chosen state
    QString observacion;
};
struct ResultadoReserva {
    bool grabado = false;
    std::vector<platform::MessageRequest> mensajes;  // after the transaction
};
ResultadoReserva GuardaReserva(const SolicitudReserva& s, platform::Connection& cn);

}  // namespace kalmeo::students
