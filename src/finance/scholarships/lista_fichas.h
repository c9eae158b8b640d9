#pragma once
// The applications list of a scholarship year: what the list window shows and what its actions
// (assignment, deletion, the recalculation and the prints) are given of what it listed. The
// actions read the listed rows, never the grid's cells, and check each one again under its lock.
//
// A fill is one joined query (the application, its student's name, the reservation of the year
// before and, in course mode, the student's course), and the counts come from its rows or, when
// the show filter leaves rows out, from one more statement under the same condition without it.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// One application as the list loaded it.
struct FichaListada {
    QString run;        // ci_alumno
    QString nombre;     // from `postulantes`, surnames then names; the row stays empty without one
    int agno = 0;       // the scholarship year
    int ptjPromedio = 0;
    double puntaje = 0;
    int asignada = 0;   // 0, 50 or 100, as listed
    bool renuncia = false;  // the enrolment of the year before holds `reserva` 2
    QString becapostula, becapostula2;
    bool retirado = false;   // the enrolment of the year before is withdrawn (`fec_retiro` a real date)
    QString textoPuntaje;    // `puntaje` as the workstation writes numbers ("48,35")
    bool postulante = false;  // the student has a `postulantes` row

    bool conPostulante() const { return postulante; }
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

// The type options, the sub-type options and the show options of the window.
enum class TipoBeca { Socioeconomica, SocioeconomicaVulnerable, LibreDisponibilidad };
enum class SubTipoBeca { ExcelenciaAcademica, Deportiva, Funcionario, Todos };
enum class MostrarFichas { Todas, ConBeca, SinBeca };

// The course of course mode: the student's placement of `agnoCurso` (the working year).
struct CursoFichas {
    QString codEns;
    int numGra = 0;
    QString letCur;
    int agnoCurso = 0;
};

struct FiltroFichas {
    int agno = 0;  // the scholarship year
    TipoBeca tipo = TipoBeca::Socioeconomica;
    SubTipoBeca subTipo = SubTipoBeca::Todos;
    MostrarFichas mostrar = MostrarFichas::Todas;
    // Course mode: only the year and the course choose the rows, in the database's order.
    std::optional<CursoFichas> curso;
};

// The stored type texts: the 20 characters `becapostula` keeps.
inline constexpr const char* kBecaSocioeconomica = "Socioeconómica";
inline constexpr const char* kBecaVulnerable = "Socioeconómica Vulne";
inline constexpr const char* kBecaLibre = "Libre Disponibilidad";

// The applications of the year under the filter, with the counts.
ListaFichas LlenaListaFichas(const FiltroFichas& filtro, platform::Connection& cn);

// The year list: the working year plus one down to 2005, newest first ("2005" alone when the
// working year is before 2005).
QStringList AgnosBeca(int agnoActual);
inline constexpr int kPrimerAgnoBeca = 2005;

// The teaching-type descriptions in their configured order.
QStringList TiposEnsenanzaFichas(platform::Connection& cn);
// `cod_ens` of the teaching type described so; empty when none is.
QString CodigoEnsenanzaFichas(const QString& desEns, platform::Connection& cn);
// The grades 1 up to the type's `num_gra_max`, as text; none when the type has no number there.
QStringList GradosFichas(const QString& desEns, platform::Connection& cn);
// The course letters of the type and grade in the year.
QStringList LetrasCursoFichas(const QString& codEns, int numGra, int agno, platform::Connection& cn);

// The "Beca" column's text: "100%", "50%", or empty.
QString TextoBecaAsignada(int asignada);

}  // namespace kalmeo::finance
