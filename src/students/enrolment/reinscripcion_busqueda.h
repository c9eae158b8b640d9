#pragma once
// The finding side and the student panel of the next-year re-enrolment windows
// (`Form_Matr_Alu_Act_Prox_Agno` and its campus variant `_tol`): the four searches as you type,
// the three grid fills (by student, guardian or course, each one joined statement; the course
// fill's lists are the shared course picker's), and what the panel shows and lets the user change for a grid row.
//
// Everything here only reads. The panel's state is read in one go (`LeePanelReinscripcion`) and
// turned into what each control shows by `DecidePanelReinscripcion`, which the window applies: the
// lock-out rules live in one place, apart from the widgets, and every refresh starts from nothing
// (no repeat tick, settlement, date range or payment type left from the previous student).

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::students {

// One grid row: an active enrolment of year Y with one guardian link of that year.
struct FilaReinscripcion {
    QString nombreAlumno, ciAlu;
    QDate fecMat;
    QString reserva;  // "S", "R" or "N"
    QString codEns;
    int numGra = 0;
    QString cursoActual;  // "3º EB A", "K B"
    int agno = 0;         // Y
    QString codJor;
    QString nombreApoderado, rutApo;
};

// The searches as you type: what begins with `texto` (compared from the first stored character).
QStringList BuscaNombresReinscripcion(const QString& texto, platform::Connection& cn);      // students, Text1
QStringList BuscaRunsReinscripcion(const QString& texto, platform::Connection& cn);         // students, Text2
QStringList BuscaNombresApoderadoReins(const QString& texto, platform::Connection& cn);     // guardians, Text3
QStringList BuscaRutsApoderadoReins(const QString& texto, platform::Connection& cn);        // guardians, Text4
// A suggestion taken: the other box of its frame (empty when nothing matches any more).
QString RunDeNombreReinscripcion(const QString& nombre, platform::Connection& cn);
QString NombreDeRunReinscripcion(const QString& run, platform::Connection& cn);
QString RutDeNombreApoderadoReins(const QString& nombre, platform::Connection& cn);
QString NombreDeRutApoderadoReins(const QString& rut, platform::Connection& cn);

// The fills. By student: the student's rows of year `agno`. By guardian: the students linked to the
// guardian in any year and enrolled in `agno`, highest teaching type and grade first. By course:
// the students placed in the course, filtered by their next-year enrolment.
std::vector<FilaReinscripcion> FilasPorAlumnoReins(const QString& run, int agno, platform::Connection& cn);
std::vector<FilaReinscripcion> FilasPorApoderadoReins(const QString& rutApo, int agno, platform::Connection& cn);

enum class FiltroReinscripcion { Todos, Matriculados, SinMatricula };
struct CursoReinscripcion {
    int agno = 0;
    QString codEns;
    int numGra = 0;
    QString letra;  // empty: every letter
};
struct FillPorCursoReins {
    std::vector<FilaReinscripcion> filas;
    int alumnos = 0;  // students selected, also those that gave no row (the progress bar's count)
};
FillPorCursoReins FilasPorCursoReins(const CursoReinscripcion& curso, FiltroReinscripcion filtro,
                                     platform::Connection& cn);

// What the panel reads of the student of a grid row, for the year Y + 1.
struct LecturaPanelReins {
    qint64 cuenta = 0;           // active enrolments of Y + 1
    int beca = 0;                // 100, 50 or 0
    QString pago;                // "cuponera", "contado", "cheque", "ninguna"; empty without enrolment
    bool confirmado = false;
    bool cuotaMatriculaImpaga = false;  // the 'ct00' detail of Y + 1 is "impg"
    bool colegioExcepcion = false;      // the school's RBD is the setting RbdExcepcion
    bool repite = false;                // an enrolment of Y + 1 in the row's own level
    QDate fecMat;                       // of the next-year enrolment
    bool contadoTransferencia = false, contadoCheque = false;
    QDate perEscIni, perEscFin;  // PerEscIni of Y and PerEscFin of Y + 1; invalid when missing
};
LecturaPanelReins LeePanelReinscripcion(const QString& ciAlu, int agno, const QString& codEns, int numGra,
                                        platform::Connection& cn);

enum class VarianteReinscripcion { General, Campus };

// What each control of the panel shows. Options: -1 none selected.
struct PanelReinscripcion {
    bool cargado = false;  // the student shown (Text5, Text6)
    bool alumno = false, beca = false, formaPago = false, matricular = false, descuentos = false, guardar = false;
    bool confirma = false, checkMat = false, checkMatHabilitado = false;
    bool repite = false;
    int opcionBeca = -1;  // 0 "Sin Beca", 1 "Beca 50%", 2 "Beca 100%"
    int opcionPago = -1;  // 0 "No Paga", 1 "Cuponera", 2 "Contado", 3 "Cheque"
    bool noPagaHabilitado = false;
    bool contadoVisible = false, contadoCheque = false, contadoTransferencia = false;
    QDate fecha, fechaMinima, fechaMaxima;
};
// `filaVacia`: the row holds no student; `lectura` is ignored then, and when the role may not load.
PanelReinscripcion DecidePanelReinscripcion(VarianteReinscripcion variante, const QString& rol, bool filaVacia,
                                            int agno, const LecturaPanelReins& lectura, const QDate& hoy);
// The date proposal of a ticked "Creación de cargos": from PerEscIni of Y (or the stored enrolment
// date, which cannot move earlier) to PerEscFin of Y + 1, showing the stored date or today.
void PropuestaFechaReins(const LecturaPanelReins& lectura, const QDate& hoy, PanelReinscripcion& panel);
// The enrolment-fee value the campus panel offers for the year Y + 1: `cfg` ReinsValorMatricula
// (307000) in the year ReinsAnnoValorMatricula (2026), ReinsValorMatriculaOtros (298000) in any other.
qint64 ValorMatriculaOfrecido(int agnoProximo, platform::Connection& cn);

// The discount catalogue as the campus panel lists it, in the order the server gives; discounts of
// one conflict value (a missing one read as empty) exclude each other.
struct DescuentoReins {
    int id = 0;
    QString nombre, conflicto;
};
std::vector<DescuentoReins> DescuentosReinscripcion(platform::Connection& cn);
// The index of a ticked item whose conflict value equals that of item `indice`, or -1.
int ConflictoDescuentoReins(const std::vector<QString>& conflictos, const std::vector<bool>& marcados, int indice);

}  // namespace kalmeo::students
