#pragma once
// The payment summaries of a school year ("Resumenes" of the payments-by-course frame, its button
// "Generar Resumen"): arrears of the chosen courses, arrears of the whole campus, payment statistics
// and payment behaviour per due date. The two arrears reports read the campus tables through their
// templates under bound conditions (the courses as teaching type, grade and letter; the year); the
// two statistics first build this connection's own work table (data/informe_pagos_curso_resumen.h).
//
//   SeleccionResumen s{opcion, modalidad, cursos, agno};
//   if (const auto r = EligeResumen(s)) {
//       const InformeResumen informe = PreparaResumen(*r, s, cn, avisaPaso);  // builds what it must
//       ... the window launches informe.plantilla with informe.titulo and informe.filtros
//   }
//
// Which summary runs is the first of these that holds: a teaching type, a selected course and
// option 0 (arrears by course); option 1; option 2; option 3. Anything else runs nothing and says
// nothing (option 0 without a teaching type or a course too).

#include "finance/ledger/pagos_por_curso.h"
#include "platform/database.h"
#include "platform/report/report_data.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::finance {

// The options of Option2, by index.
enum class ResumenPagos { MorosidadCurso = 0, MorosidadColegio = 1, EstadisticasPagos = 2, EstadisticasComportamiento = 3 };

// What the frame shows when "Generar Resumen" is pressed.
struct SeleccionResumen {
    int opcion = -1;           // the checked option of Option2; -1 none
    QString modalidad;         // the text of cmb_modalidad (a teaching type's description)
    std::vector<CursoPagos> cursos;  // ArrCursos' rows of the selected rows of lst_cursos, in list order
    int agno = 0;              // the year of Combo1
};

std::optional<ResumenPagos> EligeResumen(const SeleccionResumen& s);

// A summary ready to launch: the report window's title, the template's base name under rpt/, and
// the conditions its rows must meet.
struct InformeResumen {
    QString titulo;
    QString plantilla;
    QList<platform::report::SelectionFilter> filtros;
};

// The conditions of the arrears by course: the current course rows of the year in one of the
// courses, each as the teaching type `codEns`, its grade and its letter. No course keeps no row.
QList<platform::report::SelectionFilter> FiltrosMorosidadCurso(const QString& codEns, const std::vector<CursoPagos>& cursos,
                                                              int agno);

// Builds what the summary needs on `cn` and says what to launch. The arrears by course look the
// teaching type's code up by its description (catalogs::CodigoEnsenanza: a description no row holds gives an
// empty code and so an empty report); the statistics rebuild their work table of this connection, `paso` telling the
// caption first. Throws platform::DbError when a statement fails (the lookup included).
InformeResumen PreparaResumen(ResumenPagos r, const SeleccionResumen& s, platform::Connection& cn,
                              const std::function<void(const QString&)>& paso = {});

}  // namespace kalmeo::finance
