#pragma once
// The mass re-enrolment (`Form_Begin_Proc_Mat_Mas`): every selected student of the working year Y
// is enrolled for Y + 1 one level up, with the guardian link of Y copied to Y + 1, an audit line and
// the guardian's plan of Y + 1 rebuilt; then the run is logged and the enrolment fees of Y + 1 paid
// beyond their due pass their excess to a sibling's enrolment fee.
//
// Each student is one transaction of his own: one who fails (no guardian link of Y, a plan that
// cannot be rebuilt, a database refusal) leaves nothing and is listed at the end, and the run goes
// on; a lost connection ends the run. The run is allowed up to the campus's deadline (`cfg`
// GEN_RES_MAT_READY of Y) with the start code of the owner-only settings ([Accesos]
// ClaveMatriculaMasiva), and only one workstation runs it at a time (a row of kalmeo_bloqueos).

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::students {

enum class SeleccionMasiva { ConReservas, TodosMenosRenuncia };

struct NivelSiguiente {
    QString codEns;
    int numGra = 0;
};
// The level a student of the mass run moves to: pre-kinder and kinder to the first grade of the next
// type, 8th basic to 1st secondary, 4th secondary stays, any other one grade up.
NivelSiguiente NivelSiguienteMasivo(const QString& codEns, int numGra);
// The same table for the one-by-one save, which knows only those four teaching types: nothing for
// any other.
std::optional<NivelSiguiente> NivelSiguienteGeneral(const QString& codEns, int numGra);

// The refusal of a run on `hoy` for the working year, or nothing when the deadline allows it: no
// deadline row or no date in it refuses too.
std::optional<QString> RevisaPlazoMasivo(int agno, const QDate& hoy, platform::Connection& cn);
// The refusal of the typed start code, or nothing when it matches: a campus without one refuses.
std::optional<QString> RevisaClaveMasiva(const QString& tecleada);

struct AlumnoMasivo {
    QString ciAlu;
    QString codEnsActual;
    int numGraActual = 0;
    NivelSiguiente siguiente;
    QString codJor;
    int indBeca = 0, indMbeca = 0, indCup = 1;
};
// The students the selection takes, with the next year's level and flags, by current level.
std::vector<AlumnoMasivo> SeleccionaMasivos(SeleccionMasiva seleccion, int agno, platform::Connection& cn);

// The audit line of a student: "El alumno fue procesado en 1º EB, para el período 2027".
QString TextoBitacoraMasiva(const NivelSiguiente& nivel, int agnoSiguiente);

struct FallaMasiva {
    QString ciAlu;
    QString motivo;
};

struct ResultadoMasivo {
    bool corridaEnCurso = false;  // another workstation holds the run: nothing done
    QString quienLoTiene;         // and who, for the message
    qint64 seleccionados = 0;
    qint64 procesados = 0;
    std::vector<FallaMasiva> fallidos;
    qint64 creditosRevisados = 0;
    qint64 traspasos = 0;  // excess moves made by the credit check
    QStringList avisos;    // what the plan rebuilds said, for after the run
};

struct AvanceMasivo {
    // A student done: i of n.
    std::function<void(qint64 i, qint64 n)> alumno;
    // The credit check started (n details) and moved to detail i.
    std::function<void(qint64 i, qint64 n)> credito;
};

// The whole run for the working year `agno` (deadline and code are checked before, by the window).
ResultadoMasivo CorreMatriculaMasiva(SeleccionMasiva seleccion, int agno, const AvanceMasivo& avance,
                                     platform::Connection& cn);

// The credit check alone (the run's last step): each enrolment fee of the year credited beyond its
// due passes its excess to other students' enrolment fees under the same guardian of the year, lowest
// folio first, at most each one's due; what no one takes stays. A transaction and an audit row per
// move. Answers the moves made.
qint64 TraspasaExcesosMatricula(int agno, const std::function<void(qint64, qint64)>& avance, qint64* revisados,
                                platform::Connection& cn);

}  // namespace kalmeo::students
