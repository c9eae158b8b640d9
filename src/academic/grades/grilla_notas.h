#pragma once
// The grade grid as data: one row per student under a heading row, the columns of DisenoNotas, and
// for every cell its text, text colour and background (Windows colour values, 0x00BBGGRR). The
// window shows it and feeds it keys; loading, averaging, saving and exporting work on it alone, so
// every rule of the grid is tested without a window.
//
// The averaging procedures keep the grid's names: CalcProm (the "X" and "P" cells of an evaluation
// type), CalcPromPer (the period average), CalcPromProm ("XP") and CalcPromFin ("XF"). Each works on
// one row and leaves every other row alone.

#include "academic/grades/calculo_notas.h"
#include "academic/grades/diseno_notas.h"
#include "academic/grades/politica_notas.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kalmeo::academic {

inline constexpr quint32 kSinColor = 0xFFFFFFFF;  // the grid's own colour

struct CeldaGrilla {
    QString texto;
    quint32 colorTexto = kSinColor;
    quint32 colorFondo = kSinColor;
};

struct AlumnoNotas {
    QString ciAlu;
    QString apePat;
    QString apeMat;
    QString nombres;
};

// The label of a student row: RUN, " | ", the row number with at least two digits, " | ", surnames and
// names ("12345678-9 | 07 | PÉREZ SOTO ANA").
QString EtiquetaAlumno(const AlumnoNotas& alumno, int fila);

// How the averages of a subject are computed: the campus rounding, the coefficient-2 columns of each
// period (only when the subject has a coefficient-2 test) and the rule of the general average.
struct ContextoPromedios {
    Redondeo redondeo = Redondeo::Trunca;
    std::vector<std::vector<int>> columnasCoeficiente;  // per period; empty without the test
    ReglaGeneral regla = ReglaGeneral::Nueva;
    std::optional<MezclaExamen> mezcla;  // the campus's exam blend, if it has one
};

class GrillaNotas {
public:
    explicit GrillaNotas(DisenoNotas diseno);

    const DisenoNotas& diseno() const { return diseno_; }
    // Rows counting the heading row 0.
    int filas() const { return static_cast<int>(celdas_.size()) + 1; }
    int columnas() const { return diseno_.columnas(); }

    // Row 0 is the heading row: its texts are the layout's headings.
    QString texto(int fila, int col) const;
    void ponTexto(int fila, int col, const QString& texto);
    quint32 colorTexto(int fila, int col) const;
    void ponColorTexto(int fila, int col, quint32 color);
    quint32 colorFondo(int fila, int col) const;
    void ponColorFondo(int fila, int col, quint32 color);

    // Widths in twips; 0 hides the column. Numbers beyond the last column are passed over.
    int ancho(int col) const { return anchos_.at(static_cast<size_t>(col)); }
    void ponAncho(int col, int twips);

    // Back to the heading row alone.
    void recorta();
    // A new student row at the end, its cells in the columns' colours; returns its number.
    int agregaFila(const AlumnoNotas& alumno);
    const AlumnoNotas& alumno(int fila) const { return alumnos_.at(static_cast<size_t>(fila - 1)); }

    // Empties every cell but the student column and the heading row; colours stay.
    void LimpiaNotas();

    // The grade slots whose stored form differs from what they held at the last call of
    // marcaGuardada (an edit undone by hand is no change), with that earlier text.
    struct CeldaCambiada {
        int fila;
        int col;
        QString antes;
    };
    std::vector<CeldaCambiada> celdasCambiadas() const;
    // Blocks (row, period, type) and rows with such a slot.
    bool bloqueEditado(int fila, int p, int e) const;
    bool filaEditada(int fila) const;
    void marcaGuardada() { antes_.clear(); }
    // While a load fills the grid, its changes are no edits.
    void registraEdiciones(bool registra) { registra_ = registra; }

    // Told of every cell that changes (text or colour) and of every change of rows or widths.
    std::function<void(int fila, int col)> alCambiarCelda;
    std::function<void()> alCambiarForma;

    // --- Averages of one row ---
    void CalcProm(const ContextoPromedios& ctx, int col, int fila);
    void CalcPromPer(const ContextoPromedios& ctx, int col, int fila);
    void CalcPromProm(const ContextoPromedios& ctx, int col, int fila);
    void CalcPromFin(const ContextoPromedios& ctx, int col, int fila);
    // The four, in that order, as every edit does.
    void Recalcula(const ContextoPromedios& ctx, int col, int fila);

    // The averages a row shows, in tenths; nullopt for an empty cell.
    std::optional<int> promedioPeriodo(int fila, int p) const;
    std::optional<int> promedioGeneral(int fila) const;
    std::optional<int> notaFinal(int fila) const;
    // The stored string of a block of the row.
    QString notaDeBloque(int fila, int p, int e) const;

private:
    CeldaGrilla& celda(int fila, int col);
    const CeldaGrilla& celda(int fila, int col) const;
    void cambio(int fila, int col);
    // The mark of a block whose campus blends in the exam, its side slots written; `promedio` is the
    // plain average as cut.
    int mezclaExamen(const MezclaExamen& m, int x, int fila, int suma, int cuenta, int promedio);

    DisenoNotas diseno_;
    std::vector<std::vector<CeldaGrilla>> celdas_;  // rows from 1
    std::vector<AlumnoNotas> alumnos_;
    std::vector<int> anchos_;
    std::map<std::pair<int, int>, QString> antes_;  // (row, slot column) -> text before its first edit
    bool registra_ = true;
};

// A computed cell's number: "5,4" is 54, "10,5" is 105, "3,24" is 324 hundredths; nullopt for an empty
// or unreadable text.
std::optional<int> DecimasDePromedio(const QString& texto);
std::optional<int> CentesimasDeTexto(const QString& texto);

}  // namespace kalmeo::academic
