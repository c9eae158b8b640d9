#pragma once
// The applications list of a scholarship year: what the list window shows and what its actions
// (assignment, deletion, the recalculation and the prints) are given of what it listed. The
// actions read the listed rows, never the grid's cells, and check each one again under its lock.

#include <QString>

#include <vector>

namespace kalmeo::finance {

// One application as the list loaded it.
struct FichaListada {
    QString run;        // ci_alumno
    QString nombre;     // from `postulantes`; empty when the student has none (the row stays empty)
    int agno = 0;       // the scholarship year
    int ptjPromedio = 0;
    double puntaje = 0;
    int asignada = 0;   // 0, 50 or 100, as listed
    bool renuncia = false;  // the enrolment of the year before holds `reserva` 2
    QString becapostula, becapostula2;
};

// The counts of the "Resumen" frame.
struct ResumenFichas {
    int con100 = 0, con50 = 0, ninguna = 0;
};

// What a list fill leaves: the rows in the grid's order (row i + 1 of the grid is row i) and the
// counts.
struct ListaFichas {
    std::vector<FichaListada> filas;
    ResumenFichas resumen;
};

}  // namespace kalmeo::finance
