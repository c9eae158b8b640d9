#pragma once
// The keys of the grade grid, as a machine over GrillaNotas that tests drive without a window. The
// grid has no editing of its own: a cell changes only through these keys.
//
//   digits (up to three characters, a first "0" refused), "p" or "P" (the pending mark " P"),
//   Backspace, Esc (empty the cell), "f" (empty the semester's grades of the row), "c" (empty or close
//   up the column in every row); every other key is refused.
//
// A digit that takes the grade out of 1,0 to 7,0 refuses the whole entry: the cell is given back as
// it was when the typing began ("7" then "5" leaves no 7,0 behind).
//
// A key that needs a question ("f", "c") answers with the question; the window asks it and, on Yes,
// calls BorraFila or BorraColumna. Messages come back as data for the window to show.

#include "academic/grades/grilla_notas.h"
#include "academic/grades/politica_notas.h"
#include "platform/messages.h"

#include <QString>

#include <optional>

namespace kalmeo::academic {

// What the gates of a key read at the moment it is pressed.
struct ReglasTeclas {
    QString campus;             // cfg CODVQ
    int modificarNotas = 0;     // cfg modificarnotas; not a number reads 0
    bool annoAnterior = false;  // the chosen year is before the working year
};

enum class PreguntaTecla { Ninguna, BorrarFila, BorrarColumna };

struct ResultadoTecla {
    bool aceptada = false;  // the key changed the cell (or asks to)
    std::optional<platform::MessageRequest> aviso;
    PreguntaTecla pregunta = PreguntaTecla::Ninguna;
    bool enfocaGrilla = false;
};

inline constexpr int kTeclaRetroceso = 8;
inline constexpr int kTeclaEscape = 27;

class TeclasNotas {
public:
    TeclasNotas(GrillaNotas& grilla, const ContextoPromedios& contexto);

    // A key (its character code) on the cell (fila, col).
    ResultadoTecla Tecla(int codigo, int fila, int col, const ReglasTeclas& reglas);
    // The two questions, once answered Yes.
    void BorraFila(int fila, int col);
    void BorraColumna(int col);
    // The selection left the cell: a typed grade takes its shown form ("65" becomes "6,5") and the
    // row's averages follow.
    void SaleDeCelda(int fila, int col);

    // The text of the cell last typed into or left.
    const QString& TextoCelda() const { return textoCelda_; }

    static platform::MessageRequest PreguntaDe(PreguntaTecla pregunta);

private:
    void recalcula(int col, int fila);

    GrillaNotas& grilla_;
    const ContextoPromedios& contexto_;
    // The campus of the last key: its "f" and "c" ranges serve the answer to their question.
    const PoliticaNotas* politica_;
    QString textoCelda_;
    // The cell being typed into and what it held when the typing began: a grade refused for its
    // range gives the cell back as it was, never a grade made of the digits before the refused one.
    struct Entrada {
        int fila = 0, col = 0;
        QString texto;
        quint32 color = 0;
    };
    std::optional<Entrada> entrada_;
};

}  // namespace kalmeo::academic
