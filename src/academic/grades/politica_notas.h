#pragma once
// What grade entry does differently at each campus, in one table looked up by the campus code
// (`cfg` CODVQ, read where it is used). The column numbers are the grid columns of the set-up the
// campuses were built for (two periods, one evaluation type of twelve grades); a column beyond the
// grid is passed over.

#include "academic/grades/calculo_notas.h"

#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::academic {

// Windows colour values, 0x00BBGGRR, as the grade grid keeps them.
inline constexpr quint32 kColorRojo = 0x0000FF;
inline constexpr quint32 kColorAzul = 0xFF0000;
inline constexpr quint32 kColorBlanco = 0xFFFFFF;
inline constexpr quint32 kColorNegro = 0x000000;
inline constexpr quint32 kColorMenu = 0x80000004;  // the system's menu background
inline constexpr quint32 kColorAmarilloClaro = 0xC0FFFF;
inline constexpr quint32 kColorCelesteClaro = 0xFFFF80;
inline constexpr quint32 kColorVerdeClaro = 0xC0FFC0;

inline constexpr int kAnnoDobleNota = 2014;

// "f" with the cursor from `desde` to `hasta` empties the row's grade slots from `limpiaDesde` to
// `hasta`.
struct RangoFila {
    int desde;
    int hasta;
    int limpiaDesde;
};
// "c" on a column from `desde` to `hasta` - 1 moves the grades right of it one place left, up to
// `hasta`, which is emptied.
struct RangoColumna {
    int desde;
    int hasta;
};

// The second period's double grade of a campus whose block starts elsewhere than the twelve-grade
// grid's: counted in basic education up to `gradoMaximo` from the year of the setting, tinted always.
struct DobleNotaSegundo {
    int inicioPeriodo;
    int columna;
    int gradoMaximo;
};

// A campus whose evaluation blocks end in an exam slot and two side slots (the plain average and its
// 60 % part): the exam of a period, when there is one, takes `pesoExamen` % of the mark.
struct MezclaExamen {
    std::vector<int> sinPromedio;  // slots never counted as grades
    int examenPrimero = 0;         // the exam slot of the blocks whose "X" is up to `limiteX`
    int examenSegundo = 0;         // the exam slot of the blocks beyond
    int limiteX = 0;
    int pesoPromedio = 60;
    int pesoExamen = 40;
};

// How the exam column of each student row is tinted when a course is loaded.
enum class MarcaExamen {
    Ninguna,
    UltimaRanura,   // the last grade slot of every first exam type of a period, light yellow
    AntesYDespues,  // the third-to-last slot light yellow and the last light cyan, every exam type
};

// The course and subject the rules depend on.
struct SeleccionNotas {
    QString codEns;
    int numGra = 0;
    int anno = 0;
    QString codSec;
    int codAsi = 0;
    // From this year on the second period's double grade counts in basic education (the setting
    // `AnnoDobleNotaSegundoPeriodo` of `cfg`).
    int annoDobleNota = kAnnoDobleNota;
};

struct AnchoColumna {
    int columna;
    int twips;
};

// Subjects whose grades a campus keeps elsewhere: the save button refuses them with the message.
struct AsignaturaRechazada {
    QString codEns;
    QString codSec;
    std::vector<int> asignaturas;
    std::vector<int> grados;
    QString mensaje;
};

struct PoliticaNotas {
    QString campus;
    Redondeo redondeo = Redondeo::Trunca;
    bool leyendaExamen = false;       // the legend of the yellow exam column
    std::vector<int> ocultasAlAbrir;  // widths set to 0 when the window opens
    MarcaExamen marcaExamen = MarcaExamen::Ninguna;
    // The coefficient-2 column of the second period is 29 for basic education up to this grade from
    // 2014 on (0: the campus uses column 28 always).
    int gradoMaximoColumna29 = 0;
    bool ocultaColumna31ConColumna29 = false;
    std::optional<DobleNotaSegundo> dobleSegundo;
    std::optional<MezclaExamen> mezclaExamen;
    std::vector<AnchoColumna> anchosAsignatura;  // widths a subject load sets
    std::vector<int> columnasSinTeclas;          // columns where typing has no effect
    bool primerSemestreSegunCfg = false;         // `modificarnotas` 0 locks columns 2 to 13
    bool tinte2021 = false;
    bool dosTiposEvaluacion = false;             // grades kept twice, summative and formative                      // columns 34 to 45 tinted in the school year 2021
    std::vector<AsignaturaRechazada> rechazosGrabacion;
    // The key machine's "f" and "c": fixed columns of the twelve-grade grid unless the campus's
    // blocks start elsewhere.
    std::vector<RangoFila> borraFila{{2, 11, 1}, {18, 28, 18}};
    std::vector<RangoColumna> correColumna{{2, 11}, {18, 28}};
    std::vector<int> vaciaColumna{11, 12, 13, 28, 29};
};

// The rules of the campus; a code the table does not name gets the default ones.
const PoliticaNotas& PoliticaDe(const QString& campus);

// The fixed grid columns whose grade counts twice in every average of the period that begins at
// `inicioPeriodo`, when the subject has a coefficient-2 test.
std::vector<int> ColumnasCoeficiente(const PoliticaNotas& politica, const SeleccionNotas& seleccion, int inicioPeriodo);

// What a subject load does to the grid: widths first, then the cells of `columnasMarcadas` in every
// student row take the mark colour (light green for a coefficient-2 subject, white otherwise).
struct MarcasAsignatura {
    std::vector<AnchoColumna> anchos;
    std::vector<int> columnasMarcadas;
};
MarcasAsignatura MarcasDeAsignatura(const PoliticaNotas& politica, const SeleccionNotas& seleccion);

// The save button's refusal of the subject at this campus, if any (a message for the user).
std::optional<QString> RechazoGrabacion(const PoliticaNotas& politica, const SeleccionNotas& seleccion);

}  // namespace kalmeo::academic
