#pragma once
// The columns of the grade grid, built from the school periods and the evaluation types as they stood
// when the window opened:
//
//   0 ALUMNOS | 1 spacer | for each period p: for each evaluation type e: its grade slots, "X" (the
//   type's average), "P" (its weighted average); then "X P<p+1>" (the period average) and a spacer |
//   after the last period, in place of its spacer: "XP", "NE", "XF"
//
// With two periods and one type of twelve grades: slots 2-13, X 14, P 15, X P1 16, spacer 17, slots
// 18-29, X 30, P 31, X P2 32, XP 33, NE 34, XF 35: 36 columns. Without periods: ALUMNOS, XP, NE, XF.

#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::academic {

struct PeriodoNotas {
    int numPer = 0;
    QString desPer;
    QDate inicio;
    QDate termino;
    bool cerrado = false;
    int primeraColumna = 0;  // set by the layout
};

struct EvaluacionNotas {
    int codEva = 0;
    QString desEva;
    int porcentaje = 0;
    int notas = 0;  // grade slots of the type
    qint64 colorFondo = 0;
    qint64 colorTexto = 0;
    int primeraColumna = 0;  // in the first period; set by the layout
};

enum class TipoColumna { Alumno, Espaciador, Ranura, X, P, PromedioPeriodo, XP, NE, XF };

struct ColumnaNotas {
    TipoColumna tipo = TipoColumna::Espaciador;
    int periodo = -1;
    int evaluacion = -1;
    QString encabezado;
    int ancho = 200;             // twips
    quint32 fondo = 0xFFFFFFFF;  // a Windows colour value; 0xFFFFFFFF: the grid's own
};

// A grid column's period and evaluation type, both counted from 0.
struct PeEvPar {
    int periodo;
    int evaluacion;
};

class DisenoNotas {
public:
    DisenoNotas() : DisenoNotas({}, {}) {}
    DisenoNotas(std::vector<PeriodoNotas> periodos, std::vector<EvaluacionNotas> evaluaciones);

    int columnas() const { return static_cast<int>(columnas_.size()); }
    const ColumnaNotas& columna(int c) const { return columnas_.at(static_cast<size_t>(c)); }
    bool esRanura(int c) const { return c >= 0 && c < columnas() && columna(c).tipo == TipoColumna::Ranura; }

    const std::vector<PeriodoNotas>& periodos() const { return periodos_; }
    const std::vector<EvaluacionNotas>& evaluaciones() const { return evaluaciones_; }
    int numPeriodos() const { return static_cast<int>(periodos_.size()); }
    int numEvaluaciones() const { return static_cast<int>(evaluaciones_.size()); }
    int totalNotasEva() const { return totalNotasEva_; }

    // The block (grade slots, "X", "P") that holds the column; nothing for any other column.
    std::optional<PeEvPar> PeEv(int columna) const;

    int primeraRanura(int p, int e) const;
    int columnaX(int p, int e) const { return primeraRanura(p, e) + evaluaciones_.at(static_cast<size_t>(e)).notas; }
    int columnaP(int p, int e) const { return columnaX(p, e) + 1; }
    int columnaPeriodo(int p) const;
    int columnaXP() const { return columnas() - 3; }
    int columnaNE() const { return columnas() - 2; }
    int columnaXF() const { return columnas() - 1; }

    // "1" for an open period and "0" for a closed one, in period order.
    QString PeriodosAbiertos() const;

private:
    std::vector<PeriodoNotas> periodos_;
    std::vector<EvaluacionNotas> evaluaciones_;
    std::vector<ColumnaNotas> columnas_;
    int totalNotasEva_ = 0;
};

// The periods (in `num_per` order) and evaluation types (in `cod_eva` order) of the campus.
DisenoNotas LeeDiseno(platform::Connection& cn);

}  // namespace kalmeo::academic
