#pragma once
// The mass result entry (`Form_Res_Pos2`, "Masivo"): the applications of a year, teaching type,
// levels, shift and situation in one grid, where every confirmed score, typed situation or deletion
// is stored at once. The grid's cells follow the rules below, kept apart from the grid so that each
// key's effect can be read (and tested) as text in, text out. The grid always uses the 70-point
// scale (scores 10 to 70, pass mark 40), whatever the campus.

#include "platform/database.h"
#include "platform/messages.h"
#include "students/admissions/resultados.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::students {

// --- The cells of a row ----------------------------------------------------------------------------

enum class ColorNota { Ninguno, Rojo, Azul };

// The score cell of a stored score: empty for none, one character as stored, two as "d,d"; a
// stored score of three or more characters (a 100-point campus) as stored, and its row is locked.
struct CeldaNota {
    QString texto;
    ColorNota color = ColorNota::Ninguno;
    bool bloqueada = false;
};
CeldaNota MuestraNota(std::optional<int> guardada);

// A key typed in the score cell (upper-cased first): the new text, or nothing when not taken.
std::optional<QString> TeclaNota(const QString& celda, QChar tecla);

// What a key leaves in a row's two cells; `graba` when the row is stored at once.
struct CeldasFila {
    QString nota;
    QString situacion;
    ColorNota color = ColorNota::Ninguno;
};

// Delete or Backspace in the score cell (`enSituacion` false) or in the situation cell: the row's
// cells after it, or nothing when the key changes nothing (another key, an empty cell).
std::optional<CeldasFila> TeclaBorrado(const CeldasFila& fila, bool enSituacion, int tecla);

// A letter typed in the situation cell (upper-cased first). Taken at once, taken after a question
// answered Yes, or ignored.
struct TeclaSituacionResultado {
    std::optional<QString> letra;                   // taken: the cell's new text, and the row is stored
    std::optional<platform::MessageRequest> pregunta;  // asked first; Yes takes `letra`
};
TeclaSituacionResultado TeclaSituacion(const QString& celdaNota, QChar tecla);

// The score cell left for another cell: a typed one or two digits confirmed as "d,d", with the
// situation it gives ("A" from 40 to 70, "R" otherwise) and its colour; nothing for an empty or an
// already confirmed cell.
std::optional<CeldasFila> ConfirmaNota(const QString& celda);

// Whether leaving the last cell for the new one confirms the last cell's score: editing allowed, the
// last cell a score cell of a data row, the new cell in a data row and in columns 6 to 8.
bool ConfirmaAlSalir(bool edicion, int filaUltima, int columnaUltima, int filaNueva, int columnaNueva);

// The score a row stores from its cell: NULL for empty, the two digits of "dd" or "d,d"; a single
// character keeps what is stored.
struct NotaParaGrabar {
    bool conserva = false;
    std::optional<int> nota;
};
NotaParaGrabar NotaDeCelda(const QString& celda);

// --- The search and the store -------------------------------------------------------------------

enum class FiltroSituacion { Aceptados, Reprobados, Pendientes, Ausentes, Inscritos, SinSituacion, Matriculados };

struct CriteriosMasivo {
    int anno = 0;
    QString codEns;
    QStringList niveles;
    QString codJor;
    FiltroSituacion filtro = FiltroSituacion::SinSituacion;
    bool porFechaEvaluacion = false;
};

struct FilaMasivo {
    QString ciAlu, apePat, apeMat, nombres, numGra;
    QDate fechaEvaluacion;
    QDate fecPos;
    std::optional<int> nota;   // as stored
    QString situacion;         // as stored, empty for NULL
};
// `Llenagrillapos`'s query, in one statement.
std::vector<FilaMasivo> Llenagrillapos(const CriteriosMasivo& c, platform::Connection& cn);

// `Grabasituacion`: the row's score and situation in one statement, only while the application
// still holds what the grid loaded (`fila`'s stored values); a refusal says why.
FinGuardado Grabasituacion(const FilaMasivo& fila, const NotaParaGrabar& nota, const QString& situacion,
                            platform::Connection& cn);
// The choices of the criteria: application years, teaching types (descriptions, in their order)
// and shifts; a teaching type's levels ("1" to its highest grade; empty when the type is unknown)
// and the codes of a chosen description.
struct OpcionesMasivo {
    QStringList annos, ensenanzas, jornadas;
};
OpcionesMasivo LeeOpcionesMasivo(platform::Connection& cn);
std::optional<QStringList> NivelesMasivo(const QString& desEns, platform::Connection& cn);
QString CodigoEnsenanzaMasivo(const QString& desEns, platform::Connection& cn);
QString CodigoJornadaMasivo(const QString& desJor, platform::Connection& cn);

// The application as stored now, to show again after a refused store; empty when it is gone.
std::optional<FilaMasivo> ReleeFilaMasivo(const FilaMasivo& fila, platform::Connection& cn);

}  // namespace kalmeo::students
