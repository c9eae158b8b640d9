#pragma once
// Payments by course: for every student of the chosen courses of a year, the enrolment fee and the
// ten monthly fees of March to December, each with the amount credited, its exemptions and the
// physical folio of the receipt that settled it. The build leaves its rows in
// `informe_pagos_x_curso`, a TEMPORARY table of the connection it ran on, one row per student keyed
// by `run_alu`: only that connection sees it (the report templates read it through the main
// connection), until the next build there or the connection closes. Two workstations building at
// once each read their own.
//
//   OpcionesPagosCurso o;
//   o.agno = 2026;
//   o.codEns = catalogs::CodigoEnsenanza(QStringLiteral("Enseñanza Básica"), cn);   // "" when no row
//   o.cursos = {{"1", "A"}, {"2", "B"}};                                  // ArrCursos' rows chosen
//   o.tipo = TipoPagosCurso::Finanzas;
//   CreaInformePagosXCurso(o, cn, [](const QString& paso) { ... });
//   cn.query(QStringLiteral("SELECT run_alu, marzo_cp FROM informe_pagos_x_curso"));   // same cn
//   for (const ReportePagosCurso& r : ReportesPagosCurso(o, "2026")) ...               // the launches
//
// Columns, in order: alumno, fec_mat, num_gra, let_cur, cod_ens, run_alu, colegio, Beca, agno,
// tercio, ct00_fech_pago, ct00_boleta, ct00_abonado, ct00_exencion, ct00_otros, then for each month
// marzo … diciembre: <mes>_cp (the receipt's folio, or empty), <mes> (credited, capped at the net
// amount), <mes>_exen (the five exemptions), <mes>_otros (0). A fee detail that does not exist
// leaves its date, amount and exemption NULL, its marker empty and its _otros 0.

#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::finance {

inline constexpr const char* kInformePagosXCurso = "informe_pagos_x_curso";
// The students that had more than one row before the build kept one (a TEMPORARY table too).
inline constexpr const char* kTempDupli = "temp_dupli";

// The report kinds of Option1, by index.
enum class TipoPagosCurso { MineducSocioEconomica = 0, Colegio = 1, Finanzas = 2, MineducLibreDisposicion = 3 };
// The two MINEDUC kinds: only scholarship holders, annex fee details left out.
bool EsMineduc(TipoPagosCurso tipo);

// A row of ArrCursos: the keys of the course that row k of lst_cursos shows.
struct CursoPagos {
    QString numGra;
    QString letCur;
    // As lst_cursos shows it: "1 A".
    QString texto() const;
    bool operator==(const CursoPagos&) const = default;
};

// The courses of `cursos` of that teaching type and year, by grade and then letter. One statement.
std::vector<CursoPagos> CursosModalidad(const QString& codEns, int agno, platform::Connection& cn);

struct OpcionesPagosCurso {
    int agno = 0;                    // the year of Combo1
    QString codEns;                  // the code of cmb_modalidad's text
    std::vector<CursoPagos> cursos;  // the chosen rows of ArrCursos, in list order
    TipoPagosCurso tipo = TipoPagosCurso::MineducSocioEconomica;
    bool anexoCuotaInicial = false;  // "Anexo Cuota Inicial"
};

// The build's progress captions, as Label2 shows them.
using AvancePagosCurso = std::function<void(const QString& paso)>;

struct ResultadoPagosCurso {
    qint64 alumnos = 0;    // rows of informe_pagos_x_curso
    qint64 repetidos = 0;  // students whose extra rows were dropped (rows of temp_dupli)
};

// Builds informe_pagos_x_curso and temp_dupli on `cn` in a fixed number of statements, whatever the
// students or courses; the course keys, the code and the year are bound. A failing statement throws
// DbError, and the half-built table goes with it.
ResultadoPagosCurso CreaInformePagosXCurso(const OpcionesPagosCurso& o, platform::Connection& cn,
                                           const AvancePagosCurso& avance = {});

// One report launch over informe_pagos_x_curso: its template ("\rpt\<plantilla>"), window title,
// formula slot 1 and the selection (cod_ens, and tercio for the MINEDUC kinds), in launch order:
// August to December first, then March to July, then the annex when asked for.
struct ReportePagosCurso {
    QString plantilla;   // "pagos_por_curso2.rpt"
    QString titulo;
    QString formula1;    // "anno_inf='REGISTRO DE PAGOS MENSUALES AÑO 2026'"
    QString codEns;      // {informe_pagos_x_curso.cod_ens} equals it
    std::optional<QString> tercio;  // {informe_pagos_x_curso.tercio} equals it
};
// `agnoTexto` is the text of Combo1 as it shows.
std::vector<ReportePagosCurso> ReportesPagosCurso(const OpcionesPagosCurso& o, const QString& agnoTexto);

}  // namespace kalmeo::finance
