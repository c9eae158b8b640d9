#pragma once
// The level-test statistics: a year's level-test grades (one two-character slot of `nota` under one
// evaluation) averaged per course and subject for some levels of a teaching type, with each level's
// and the school's totals (the grid of "Estadísticas de Prueba de Nivel"); the year's statistics
// recomputed into `informe_PdN` for the two chart reports; the grid staged for "Prom. Generales".
//
//   PedidoPruebaNivel p{2026, "Educación General Básica", {"1", "3"}, "Primer Semestre", 0, false};
//   const ResultadoPruebaNivel r = CargaPruebaNivel(cn, p);    // r.tabla as the grid shows it
//   const QString filtro = FiltroNiveles({true, false, true});  // " and ({informe_pdn.num_gra}='1' or ..."
//
// Every value is read from the summative rows (`tipo_eva` 0) and worked in whole units, never floats.

#include "platform/database.h"
#include "reports/informe_rendimiento.h"
#include "reports/rendimiento.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::reports {

// --- Pure rules ------------------------------------------------------------------------------------

// The first character (from 1) of the level-test slot in `nota`: the eleventh slot (21) for "Prueba
// de Nivel", the twelfth (23) for "P.I.B."; the campuses of the table also take the twelfth for the
// level test of "SEGUNDO SEMESTRE" and "ANUAL".
int PosicionNotaPrueba(const QString& campus, bool pib, const QString& periodo);

// A course's subject value from the average of its slots (tenths, the server's decimal text:
// "39.9600"): tenths of a grade as shown, 40 for 39,96 and 55 for 55,33; nullopt for a text that is
// no decimal.
std::optional<int> DecimasCursoPrueba(const QString& promedioRanuras);

// The level condition of the chart reports' selection: one flag per level of the list (level i + 1
// at position i); empty when none is set.
QString FiltroNiveles(const std::vector<bool>& seleccionados);

// "ANALISIS PRUEBA DE NIVEL Primer Semestre PERÍODO ESCOLAR 2026".
QString TituloPromGenerales(bool pib, const QString& periodo, int agno);

// --- The grid ----------------------------------------------------------------------------------------

struct PedidoPruebaNivel {
    int agno = 0;
    QString desEns;          // the teaching type's description as the list shows it
    QStringList niveles;     // the chosen grade numbers, as text
    QString periodo;         // the period's text ("ANUAL" for the year)
    int posicionPeriodo = 0; // its position in the list; "ANUAL" is the number of periods
    bool pib = false;
};

struct ResultadoPruebaNivel {
    TablaRendimiento tabla;   // every cell the grid shows, the zero-width summary columns included
    int NumSubsectores = 0;
    QStringList subsectores;  // the subject names, in column order
    QString falla;            // a period without an end date; the table is then the empty layout
};

// The empty layout: the heading row and one empty row, 14 columns.
TablaRendimiento TablaPruebaNivelInicial();
// The grid for the choice: one row per course, a "Total nivel" row and an empty row after each
// grade, the "Total colegio" row last.
ResultadoPruebaNivel CargaPruebaNivel(platform::Connection& cn, const PedidoPruebaNivel& pedido);

// The load's one evaluation weight: 60 while the evaluation of weight 60 uses grade slots, else the
// weight of the evaluation described "aprendizaje" (0 without one).
int PesoEvaluacionPrueba(platform::Connection& cn);

// --- informe_PdN ---------------------------------------------------------------------------------------

struct ResultadoInformePdN {
    QString falla;    // the refusal, with the table unchanged
    qint64 filas = 0; // rows written or replaced
};
// Recomputes the year's rows of `informe_PdN` from the "APRENDIZAJE" evaluation's slot count and
// weight. Refused, writing nothing, without that evaluation, with fewer than two slots or with a
// year that is no four-digit number.
ResultadoInformePdN ActualizaInformePdN(platform::Connection& cn, const QString& agno);

// The chart reports' record selection for the year, the period's position, the teaching type and
// the levels; empty when the year is no four-digit number.
QString SeleccionInformePdN(const QString& agno, int posicionPeriodo, const QString& codEns,
                            const std::vector<bool>& niveles);

}  // namespace kalmeo::reports
