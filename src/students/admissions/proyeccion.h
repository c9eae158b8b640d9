#pragma once
// The rules of the vacancy projection and of the admission lists that share them: the course text
// of a list row, the level path (`CambioNivel`), a level's courses, capacity and vacancies, the
// number read back from an edited courses cell (`Traecursos`), the authorised maximum of
// "Capac.dat", and the average cell of the ranking.
//
//   const ProyeccionNivel p = ProyectaNivel(31, 30, 30);   // 61 at 30: "2,033", 3, 90, 29
//   p.dec();                                               // "2,033" (the decimal comma)

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace kalmeo::students {

// A course as the lists show it: "PG", "K" and "PK" give the code, "º" and the letter upper-cased
// (PKºA); "EB", "EM" and any other code give the grade, "º", the letter, a blank and the code
// (5ºA EB). The projection keeps an EB/EM letter as stored (`letraComoGuardada`), the siblings list
// upper-cases it.
QString TextoCursoLista(const QString& codDes, const QString& numGra, const QString& letCur,
                        bool letraComoGuardada = false);

// --- The level path --------------------------------------------------------------------------

struct TipoEnsenanzaNivel {
    QString codEns;
    QString codDes;
    int ordEns = 0;
    QString numGraMax;  // as stored: read as a number
};

// Next year's grade `numGraDestino` is fed by this year's grade `numGraOrigen` of `codEnsOrigen`.
struct PasoNivel {
    QString codEnsOrigen;
    QString numGraOrigen;
    QString codEnsDestino;
    QString numGraDestino;
    bool operator==(const PasoNivel&) const = default;
};

struct CambioNivel {
    QString codDes;
    QString codEns;
    int numGraMax = 0;
    std::vector<PasoNivel> pasos;  // one per grade, grade 1 first
};

// The path of the type whose short code is `codDes` (compared as stored): grade 1 fed by the last
// grade of the type one step earlier in `ord_ens` (an empty code and "0" when none is), grade k by
// grade k - 1 of the same type. nullopt when no type has that code.
std::optional<CambioNivel> ArmaCambioNivel(const std::vector<TipoEnsenanzaNivel>& tipos, const QString& codDes);

// --- A level's projection --------------------------------------------------------------------

struct ProyeccionNivel {
    int probableH = 0;
    int probableM = 0;
    int total = 0;
    qint64 decMilesimas = 0;  // "Dec." in thousandths, rounded half to even
    int aprox = 0;            // courses: "Dec." rounded up
    int capacidad = 0;
    int vacantes = 0;

    QString dec() const { return TextoMilesimas(decMilesimas); }
    // Thousandths with the decimal comma and no trailing zeros: 2033 "2,033", 2000 "2", 62 "0,062".
    static QString TextoMilesimas(qint64 milesimas);
};

// The probable H and M (current plus applications) at `alumnosPorCurso` (1 to 45) per course.
ProyeccionNivel ProyectaNivel(int probableH, int probableM, int alumnosPorCurso);

// The whole number at the start of a courses cell, its " Editado" mark ignored: the text before the
// character that precedes the first capital "E" when that "E" is the third character or later, else
// the whole text; its leading number, rounded half to even ("3  Editado" 3, "-5" -5, "" 0, "E1" 0).
qint16 Traecursos(const QString& texto);

// --- The authorised maximum ------------------------------------------------------------------

struct Capacidades {
    qint16 hombresKinder = 0;
    qint16 mujeresKinder = 0;
    qint16 hombresColegio = 0;
    qint16 mujeresColegio = 0;
};
// The four lines of "Capac.dat": each the number at its start rounded half to even ("12abc" 12,
// "2.5" 2), a missing or unreadable line 0.
Capacidades LeeCapacidades(const QStringList& lineas);
// "Capac.dat" of the folder read; a missing file is created empty (and reads 0). Throws
// platform::FileError when it can't be created.
Capacidades LeeCapacDat(const QString& carpeta);
// The authorised boys and girls for a short code: "K" the kindergarten's, "EB" and "EM" the
// school's, any other 0 and 0.
std::pair<qint16, qint16> AutorizadosPara(const Capacidades& c, const QString& codDes);

// --- The projection grid -----------------------------------------------------------------------

// The teaching types as the path needs them, in `ord_ens` order.
std::vector<TipoEnsenanzaNivel> LeeTiposEnsenanzaNivel(platform::Connection& cn);

// The short code (`cod_des`) of a teaching type and the code of a shift, by their descriptions;
// empty text when none matches.
QString CodigoCortoEnsenanza(platform::Connection& cn, const QString& desEns);
QString CodigoJornada(platform::Connection& cn, const QString& desJor);

// 1 "Vacantes Proyectadas", 2 "Vacantes Reales", 3 "Vacantes Finales".
struct TitulosEscenario {
    QString caption;        // after "Proyección de vacantes año " and the next year
    QString marco;          // the frame's caption, the report's TipoInforme
    QString actual;         // header of columns 2 to 4
    QString postulantes;    // header of columns 5 to 7, before the next year
    QString probable;       // header of columns 8 to 10
    QString encab1, encab2, encab3;  // the report's titles (encab2 before the next year)
};
std::optional<TitulosEscenario> TitulosDeEscenario(int escenario);

enum class FilaProyeccion { Curso, PrimeraDeNivel, SubtotalNivel, Blanca, Colegio };

// A cell of the grid. Counts and "Dec." are held as numbers, labels and course names as texts;
// `mostrada` is what the grid shows, the report stages and `Traecursos` reads.
struct CeldaProyeccion {
    enum class Clase { Vacia, Texto, Entero, Milesimas };
    Clase clase = Clase::Vacia;
    qint64 numero = 0;     // a count, or "Dec." in thousandths
    QString texto;
    bool editado = false;  // a level's courses retyped: shown with the "  Editado" mark

    static CeldaProyeccion deTexto(const QString& texto) { return {Clase::Texto, 0, texto, false}; }
    static CeldaProyeccion entero(qint64 n) { return {Clase::Entero, n, {}, false}; }
    static CeldaProyeccion milesimas(qint64 m) { return {Clase::Milesimas, m, {}, false}; }
    bool vacia() const { return clase == Clase::Vacia; }
    // Counts as whole numbers, "Dec." with the decimal comma (ProyeccionNivel::TextoMilesimas).
    QString mostrada() const;
};
using FilaGrillaProyeccion = std::array<CeldaProyeccion, 15>;

struct GrillaProyeccion {
    QStringList encabezado0;  // row 0 (equal neighbours merge)
    QStringList encabezado1;  // row 1
    std::vector<FilaGrillaProyeccion> filas;  // from row 2
    std::vector<FilaProyeccion> tipos;        // one per row
    int actualesH = 0;  // the school's probable boys and girls ("Actuales")
    int actualesM = 0;

    // The cell's text as shown, and a row's.
    QString texto(size_t fila, int columna) const { return filas.at(fila).at(columna).mostrada(); }
    QStringList textos(size_t fila) const;
};

// The empty layout of a scenario for the working year: header rows and one blank row.
GrillaProyeccion GrillaInicial(int escenario, const QString& annoActual);

// What the calculation reads: the path of the chosen type, the shift's code, the working year (the
// source courses, class lists and reservations are that year's; the applications the next's).
struct CriteriosProyeccion {
    int escenario = 1;
    QString codJor;
    QString annoActual;
    int alumnosPorCurso = 30;
};

// Fills the grid for the path: a block per level (its source courses, its subtotal row, a blank
// row) and the school row, with "Actuales" from the school row. Two grouped statements.
GrillaProyeccion CargaEscenario(platform::Connection& cn, const std::vector<TipoEnsenanzaNivel>& tipos,
                                const CambioNivel& camino, const CriteriosProyeccion& c);
// The same counts for the other type of the school, without a grid: boys and girls probable.
std::pair<int, int> TraeValores(platform::Connection& cn, const CambioNivel& camino, const CriteriosProyeccion& c);

// Whether a click on (fila, columna) of the grid's data rows edits a level's number of courses.
bool EsCeldaCursos(const GrillaProyeccion& g, int fila, int columna);
// A level's number of courses retyped: the row's courses, capacity and vacancies (at the students
// per course of the calculation), the level's subtotal row, the " Editado" mark and the school row
// corrected by the differences. Refuses (false) a negative number or a row that is not editable.
bool EditaCursos(GrillaProyeccion& g, int fila, int cursos, int alumnosPorCurso);

// The report's rows: every grid row from row 2 to the school row, C1 to C15 the cells' texts as
// shown (an empty cell NULL), C16 always NULL.
std::vector<QVariantList> FilasDetallesProyeccion(const GrillaProyeccion& g);
// Recreates the staging file at `ruta` with `Detalles` ("16,10") holding those rows.
void EtapaProyeccion(const GrillaProyeccion& g, const QString& ruta);

// --- The ranking --------------------------------------------------------------------------------

// The average cell of a ranked student: a whole value with two decimals ("6,00"), any other value
// cut to its first four characters ("5,83", "6,99", "5,5"); no average "---".
QString CeldaPromedioRanking(std::optional<double> promedio);

}  // namespace kalmeo::students
