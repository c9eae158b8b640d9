#pragma once
// The mass panel of the bills window: what its searches leave for its runs. A search for new
// students fills this connection's work table `matriculas_aux`; one for returning students gives
// the rows of the grid `grd_alumnos`, each marked as carrying its guardian's account or not. The
// grid is only their picture: the runs read the rows kept here.

#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::finance {

// One returning student of the grid, in its column order.
struct AlumnoAntiguoLetras {
    QString nombreApoderado;  // 0: first surname, second surname, given names
    QString rutAlumno;        // 1
    QString nombreAlumno;     // 2: paternal surname, maternal surname, given names
    QString rutApoderado;     // 3
    QString direccion;        // 4
    QString comuna;           // 5: the commune's name
    bool esMayor = false;     // 6: the eldest sibling, who carries the guardian's account
    QString indCup;           // 7: the next year's enrolment's coupon-book flag
    bool beca = false;        // 8: "100" when the enrolment's ind_beca is 1, else "0"
    QString provincia;        // 9
    QString curso;            // 10: teaching type, grade and letter of the school year ("1103A")
    bool mayorBeca = false;   // 11: the eldest, holding a full scholarship
    int reserva = 0;          // the next year's enrolment's `reserva` (2: renounced, shown red)
};

enum class TipoSeleccionMasiva { Ninguna, Nuevos, Antiguos };

// What the last search left. The run started afterwards follows the kind chosen at its click.
struct SeleccionMasiva {
    TipoSeleccionMasiva tipo = TipoSeleccionMasiva::Ninguna;
    QString AnnoBusqueda;                      // the year of the last search
    std::vector<AlumnoAntiguoLetras> antiguos;  // returning students, in grid order
    int ApoderadosAProcesar = 0;               // returning students: rows marked eldest
};

// What a mass run of bills says at its end, outside any transaction.
struct ResultadoCorridaMasiva {
    bool folioOcupado = false;  // "Folio No permitido ya que se encuentra en sistema": nothing listed
    int apoderados = 0;         // guardians whose bills were listed
    QStringList omitidos;       // guardians or students left out, each with why, for the run's summary
};

}  // namespace kalmeo::finance
