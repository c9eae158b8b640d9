#pragma once
// The technical-pedagogical unit's performance statistics: the period's average column and cut-off,
// the performance measures of a course or of a set of courses taken together, and the three tables
// built from them (a teacher's courses in one subject, every course of some levels, several teachers
// side by side). The windows draw the tables as they come; the reports copy their texts.
//
//   const CortePeriodo c = CalculaCorte(0, LeePeriodos(cn), CorteAnual::UltimoTermino, 2026);
//   if (!c.falla.isEmpty()) ...                                  // a fourth period, no end date
//   const TablaRendimiento t = TablaProfesor(cn, {2026, "01", 3, cursos, c});
//
// Every figure is read for summative averages only (`tipo_eva` 0). Averages come from the server as
// exact decimals and are written by the grade kernel's cut texts (academic/calculo_notas.h).

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kalmeo::reports {

// --- Tables as the grids show them ------------------------------------------------------------------

enum class Tinta { Ninguna, Roja, Azul };

struct CeldaRendimiento {
    QString texto;
    Tinta tinta = Tinta::Ninguna;
    bool fondoBoton = false;  // separator and totals cells, on the button face
};

class TablaRendimiento {
public:
    TablaRendimiento() = default;
    TablaRendimiento(int filas, int columnas) { dimensiona(filas, columnas); }
    int filas() const { return filas_; }
    int columnas() const { return columnas_; }
    // Grows or shrinks, keeping the cells that stay.
    void dimensiona(int filas, int columnas);
    CeldaRendimiento& en(int fila, int columna);
    const CeldaRendimiento& en(int fila, int columna) const;
    const QString& texto(int fila, int columna) const { return en(fila, columna).texto; }
    void pon(int fila, int columna, const QString& texto, Tinta tinta = Tinta::Ninguna);
    // A grade text with its colour: red below 4,0, blue otherwise, none for "-".
    void ponNota(int fila, int columna, const QString& texto);
    // Every row's texts, for the report.
    std::vector<QStringList> textos() const;

private:
    int filas_ = 0;
    int columnas_ = 0;
    std::vector<std::vector<CeldaRendimiento>> celdas_;
};

// --- The period ------------------------------------------------------------------------------------

struct PeriodoLista {
    int numPer = 0;
    QString desPer;
    QDate fecTer;  // invalid: no end date
};
// `periodos` in `num_per` order.
std::vector<PeriodoLista> LeePeriodos(platform::Connection& cn);

// What the whole year is cut at: the latest period end (teacher and course statistics), or 30
// November of the working year (the teacher comparison, which also cuts a later period end there).
enum class CorteAnual { UltimoTermino, TreintaNoviembre };

struct CortePeriodo {
    QString columna;  // p1, p2, p3 or pg
    QDate corte;
    QString falla;    // the refusal naming the period; empty when the period can be computed
};
// The period code is -1 for "ANUAL", otherwise the period's position (its `num_per`).
CortePeriodo CalculaCorte(int codigo, const std::vector<PeriodoLista>& periodos, CorteAnual regla, int annoActual);
// The code of a period list's entry: -1 for "ANUAL" in any case, otherwise its position.
int CodigoPeriodo(const QString& texto, int posicion);

// --- The measures ----------------------------------------------------------------------------------

struct CursoClave {
    QString codEns;
    int numGra = 0;
    QString letCur;
};
// "1ºA", and "1ºA em" for a secondary course.
QString CaptionCurso(const CursoClave& curso);

// Average rows are counted per distinct student (teacher statistics) or as rows (the comparison).
enum class ConteoBandas { AlumnosDistintos, Filas };

struct ConsultaMedidas {
    std::optional<int> agno;        // none: a database of a single year
    QString columna;                // p1, p2, p3 or pg
    QDate corte;
    std::optional<QString> codSec;  // none: the subject is matched by its code alone
    int codAsi = 0;
    ConteoBandas conteo = ConteoBandas::AlumnosDistintos;
    // The figures are taken once for each group, over its courses together.
    std::vector<std::vector<CursoClave>> grupos;
};

struct Medidas {
    int matricula = 0;
    std::optional<long long> promedio, alto, bajo;  // millionths; none without an average
    std::array<int, 6> bandas{};                    // 6,0 to 7,0 first, 1,0 to 1,9 last
    int evaluados() const;
    int sinPromedio() const { return matricula - evaluados(); }  // not clamped
    int deficientes() const { return bandas[3] + bandas[4] + bandas[5]; }
};
// One Medidas per group, in the groups' order, from two grouped statements.
std::vector<Medidas> CalculaMedidas(platform::Connection& cn, const ConsultaMedidas& consulta);

// The band headings, from 6,0 to 7,0 down.
extern const std::array<const char*, 6> kBandasRendimiento;

// --- Teacher statistics ----------------------------------------------------------------------------

struct PedidoProfesor {
    int agno = 0;
    QString codSec;
    int codAsi = 0;
    std::vector<CursoClave> cursos;
    CortePeriodo corte;
    ConteoBandas conteo = ConteoBandas::AlumnosDistintos;  // the previous year's commitment counts rows
};
// The teacher grid's 16 rows: the row labels, one column per course, the totals and the two empty
// "Anterior" columns.
TablaRendimiento TablaProfesor(platform::Connection& cn, const PedidoProfesor& pedido);
// The grid before any figure: labels, "Detalles ", "Periodo" and "Año" over "Anterior".
TablaRendimiento TablaProfesorInicial();

// --- Course statistics -----------------------------------------------------------------------------

struct PedidoCursos {
    int agno = 0;
    QString codEns;
    QStringList niveles;  // the ticked grade numbers
    CortePeriodo corte;
};

struct AsignaturaRend {
    int codAsi = 0;
    QString nomAsi;
};
struct CursoRend {
    int numGra = 0;
    QString letCur;
    QString finNivel;  // "SI" on the last course of its grade
};

struct ResultadoCursos {
    TablaRendimiento tabla;
    int numAsignaturas = 0;
    std::vector<AsignaturaRend> asignaturas;
    std::vector<CursoRend> cursos;
    QStringList avisos;  // a student without grades or out of range, one box each, in order
};
ResultadoCursos TablaCursos(platform::Connection& cn, const PedidoCursos& pedido);
// The course grid's headings before any figure.
TablaRendimiento TablaCursosInicial();

// --- The teacher comparison ------------------------------------------------------------------------

struct ProfesorComparado {
    QString rut;
    QString nombre;
    QString niveles;  // "1-2-4"
};
enum class EstiloComparativo { Agrupado, Individual };

struct PedidoComparativo {
    int agno = 0;  // the working year
    QString codEns;
    int numGraMax = 0;
    QString codSec;
    int codAsi = 0;
    std::vector<ProfesorComparado> profesores;
    EstiloComparativo estilo = EstiloComparativo::Agrupado;
    CortePeriodo corte;
};
TablaRendimiento TablaComparativa(platform::Connection& cn, const PedidoComparativo& pedido);
// The comparison grid before a load: the heading row and one empty row.
TablaRendimiento TablaComparativaInicial();
// Students per course, one decimal with halves to even, a whole result without decimals: 89 in 4
// courses is "22,2", 44 in 2 is "22"; "-" when either is 0.
QString TextoAlumnosPorCurso(long long alumnos, long long cursos);

}  // namespace kalmeo::reports
