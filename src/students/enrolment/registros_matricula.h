#pragma once
// The enrolment registers of the report window (FormFechas): the preparation every register runs
// first, the school's formula fields, the selection formulas of the enrolment register, the course
// statements and the registers of course changes, admissions and withdrawals, the register's counts,
// and the monthly enrolment statistics (the six counts of a course and the rows of `Detalles`).
//
//   PreparaRegistros(2024, cn);                      // levels and parents' names, one transaction
//   SeleccionRegistroMatriculas("110", "2024", QDate(2024, 3, 31))
//     -> {alu_x_cur.ens}= '110' and {matriculas.ANNO_MAT} = '2024' and ... = 'SI'
//   CifrasCursoMes(2024, 3, "110", "1", "A", cn)      // C2 ... C20 of 1ºA in March

#include "common/establecimientos.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::students {

// --- Months ---------------------------------------------------------------------------------------

// "Enero" ... "Diciembre", the month table's names.
const QStringList& NombresMeses();
// The first day of the start month and the last day of the end month (1 to 12) in the year.
struct MesesRegistro {
    QDate inicio;
    QDate fin;
};
MesesRegistro LimitesMeses(int anno, int mesInicio, int mesFin);

// --- Campus rules ---------------------------------------------------------------------------------

// What the registers do differently by campus code (cfg CODVQ).
struct ReglasRegistroCampus {
    bool firmaSubdirector = false;  // nomdirec holds the sub-director's name
    QString dirSub = QStringLiteral("DIRECTOR(A)");
};
ReglasRegistroCampus ReglasRegistro(const QString& campus);
// The enrolment register's template for the `hist_cod_colegio` code of the campus; the general one
// without a code.
QString PlantillaRegistroMatriculas(const QString& colegioHistorico);

// Name, address and locality of the school's first row of `establecimientos`; empty without one.
common::DatosEstablecimiento EscuelaRegistros(platform::Connection& cn);
// The campus code (cfg CODVQ); empty without a row.
QString CampusRegistros(platform::Connection& cn);
// `colegio` of the `hist_cod_colegio` row of the campus code; empty without one.
QString ColegioHistorico(platform::Connection& cn);

// --- Preparation ----------------------------------------------------------------------------------

struct PreparacionRegistros {
    qint64 cursos = 0, matriculas = 0, padres = 0, madres = 0;
    qint64 total() const { return cursos + matriculas + padres + madres; }
};
// The year's register levels and the parents' names, in one transaction that runs again when it
// loses to another workstation; a failure leaves nothing. `trasPaso` (tests) is called after each
// statement with its number from 1.
PreparacionRegistros PreparaRegistros(int anno, platform::Connection& cn,
                                      const std::function<void(int)>& trasPaso = {});

// The twelve school formula fields of slots 0 to 11, each "name = 'value'", at the time given.
std::array<QString, 12> FormulasEstablecimiento(const QString& campus, const QTime& hora, platform::Connection& cn);

// The report window's closing repair: the enrolment date of every active enrolment copied into
// its course placements, in every year, where it differs. Rows changed.
qint64 ReparaFechasCursos(platform::Connection& cn);

// --- Enrolment register ---------------------------------------------------------------------------

struct ConteoRegistro {
    qint64 total = 0;  // enrolments with a number up to the date, confirmed or not
    qint64 bajas = 0;  // of them, withdrawn up to the date
    qint64 actual() const { return total - bajas; }
};
// The teaching types the register offers: every one but pre-kinder (996), which kinder's lists.
QStringList EnsenanzasRegistro(platform::Connection& cn);
// Counts of the register teaching type in the year of the cut-off date; run after the preparation.
ConteoRegistro CuentaRegistroMatriculas(const QString& codEns, const QDate& corte, platform::Connection& cn);
QString SeleccionRegistroMatriculas(const QString& codEns, const QString& anno, const QDate& corte);

// --- Course statements ----------------------------------------------------------------------------

struct CursoRegistro {
    QString grado;
    QString letra;
};
// The courses of the teaching type in the year, by grade then letter.
std::vector<CursoRegistro> CursosCartola(const QString& codEns, const QString& anno, platform::Connection& cn);
QString SeleccionCartola(const std::vector<CursoRegistro>& cursos, const QString& codEns, const QString& anno);

// --- Registers of course changes, admissions and withdrawals --------------------------------------

enum class RegistroFechas { CambioCurso, Altas, Bajas };
std::optional<RegistroFechas> RegistroDeModo(const QString& modo);
QString SeleccionRegistroFechas(RegistroFechas registro, const QString& codEns, const MesesRegistro& meses, int anno,
                                const QString& inicioPeriodo);
// cfg PerEscIni of the year, as stored; empty without a row.
QString InicioPeriodoEscolar(int anno, platform::Connection& cn);

// --- Monthly statistics ---------------------------------------------------------------------------

// C2 ... C20 of one course in one month.
using CifrasMes = std::array<qint16, 19>;
CifrasMes CifrasCursoMes(int anno, int mes, const QString& codEns, const QString& grado, const QString& letra,
                         platform::Connection& cn);

// "K A", "PK B" for the short codes K and PK (any case), else "3ºB".
QString EtiquetaCurso(const QString& codDes, const QString& grado, const QString& letra);
struct CursoEstadistica {
    QString etiqueta;
    CifrasMes cifras{};
};
// The rows of one pass in the order written: each level's courses, a blank row, "Subtotales :",
// a blank row (levels without courses write nothing), then "TOTALES :". Twenty cells a row; an
// empty cell is NULL.
std::vector<QStringList> FilasEstadistica(const std::vector<std::vector<CursoEstadistica>>& niveles);
QString TituloEstadistica(int mes, const QString& anno);

// The short code `cod_des` of the teaching type of that description ("PK", "K"...).
QString CodigoCortoEnsenanza(const QString& descripcion, platform::Connection& cn);
// The distinct grades of the teaching type's courses in the year, ascending.
QStringList GradosEstadistica(const QString& codEns, const QString& anno, platform::Connection& cn);
struct PasadaEstadistica {
    int anno = 0;
    int mes = 0;
    QString codEns;
    QString codDes;
    QString codJor;  // empty: every shift
    QStringList grados;  // the selected levels, in list order
};
// The rows of one pass; `trasNivel` is called after each level with the levels done.
std::vector<QStringList> GeneraPasadaEstadistica(const PasadaEstadistica& pasada, platform::Connection& cn,
                                                 const std::function<void(int)>& trasNivel = {});
// The fixed sequence of "Todas".
const QStringList& SecuenciaTodas();

}  // namespace kalmeo::students
