/*
 * Builds the payments-by-course table on the caller's connection and describes the report launches
 * that read it. CursosModalidad supplies the courses to choose from, and the chosen ones travel in
 * OpcionesPagosCurso, which both the build and the list of launches take. The build leaves the SQL
 * to the data layer and keeps for itself the order of the steps, the counts and the clean-up after
 * a database error. ReportesPagosCurso runs no query, so the table must already be built when its
 * launches are used.
 */
#include "finance/ledger/pagos_por_curso.h"

#include "data/informe_pagos_curso.h"

namespace kalmeo::finance {

bool EsMineduc(TipoPagosCurso tipo)
{
    return tipo == TipoPagosCurso::MineducSocioEconomica || tipo == TipoPagosCurso::MineducLibreDisposicion;
}

QString CursoPagos::texto() const { return numGra + QLatin1Char(' ') + letCur; }

std::vector<CursoPagos> CursosModalidad(const QString& codEns, int agno, platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT num_gra, let_cur FROM cursos WHERE cod_ens = ? AND agno = ? "
                                "ORDER BY num_gra, let_cur"),
                 {codEns, agno});
    std::vector<CursoPagos> cursos;
    cursos.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        cursos.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return cursos;
}

ResultadoPagosCurso CreaInformePagosXCurso(const OpcionesPagosCurso& o, platform::Connection& cn,
                                           const AvancePagosCurso& avance)
{
    // Calling an empty std::function throws, so a caption is sent just when the caller gave a
    // callback.
    const auto paso = [&](const char* texto) {
        if (avance)
            avance(QString::fromUtf8(texto));
    };
    paso("Seleccionando Cursos.");
    std::vector<data::CursoInformePagos> cursos;
    cursos.reserve(o.cursos.size());
    for (const CursoPagos& c : o.cursos)
        cursos.push_back({o.codEns, c.numGra, c.letCur});
    const data::SqlPagosXCurso condicion = data::CondicionCursosPagos(cursos);
    ResultadoPagosCurso r;
    try {
        paso("Borrando Temporales.");  // the build drops the last table as it makes the new one
        paso("Creando Base del Reporte, espere un momento.");
        // Both MINEDUC kinds share the Sub query and the other two kinds the plain one. The count
        // taken here still includes the extra rows of repeated students.
        const qint64 filas = data::CreaTablaPagosXCurso(
            EsMineduc(o.tipo) ? data::CreatePagosXCursoSub(condicion, o.agno) : data::CreatePagosXCurso(condicion, o.agno),
            cn);
        paso("Verificando Base del Reporte. Paso 1");
        // The repeated students are noted before the purge, since afterwards nothing in the table
        // would tell who had more than one row. With 32 rows built and 2 purged, alumnos ends at
        // 30.
        r.repetidos = data::CreaTempDupli(cn);
        const qint64 borradas = data::DepuraPagosXCurso(cn);
        r.alumnos = filas - borradas;
        paso("Verificando Base del Reporte. Paso 2");
        // The receipt folios and the full scholarships' exemptions came with the rows.
        paso("Verificando Folios de Boletas.");
    } catch (const platform::DbError&) {
        // No half-built table is left to read; a failure of that too leaves the first one told.
        try {
            data::DescartaPagosXCurso(cn);
        } catch (const platform::DbError&) {
        }
        // The inner handler has ended by now, so the bare throw passes on the build's own error
        // and not one from the discard.
        throw;
    }
    return r;
}

std::vector<ReportePagosCurso> ReportesPagosCurso(const OpcionesPagosCurso& o, const QString& agnoTexto)
{
    const bool fnza = o.tipo == TipoPagosCurso::Finanzas;
    // Finanzas has its own pair of templates, while the annex is common to all kinds: Finanzas
    // with the annex gives pagos_por_curso_fnza2.rpt, pagos_por_curso_fnza.rpt and
    // pagos_por_curso_cuotainicial.rpt.
    const QString base = fnza ? QStringLiteral("pagos_por_curso_fnza") : QStringLiteral("pagos_por_curso");
    // Stays unset for Colegio and Finanzas, whose launches then select by cod_ens alone.
    std::optional<QString> tercio;
    if (o.tipo == TipoPagosCurso::MineducSocioEconomica)
        tercio = QStringLiteral("NO");
    else if (o.tipo == TipoPagosCurso::MineducLibreDisposicion)
        tercio = QStringLiteral("SI");
    const QString anno = QStringLiteral("anno_inf='REGISTRO DE PAGOS MENSUALES AÑO ") + agnoTexto + QLatin1Char('\'');
    std::vector<ReportePagosCurso> r;
    r.push_back({base + QStringLiteral("2.rpt"),
                 QStringLiteral("CARTOLA DE PAGOS POR CURSO ANUAL (AGOSTO - DICIEMBRE) ") + agnoTexto, anno, o.codEns,
                 tercio});
    r.push_back({base + QStringLiteral(".rpt"), QStringLiteral("CARTOLA DE PAGOS POR CURSO ANUAL (MARZO - JULIO) ") + agnoTexto,
                 anno, o.codEns, tercio});
    if (o.anexoCuotaInicial)
        r.push_back({QStringLiteral("pagos_por_curso_cuotainicial.rpt"),
                     QStringLiteral("CARTOLA DE CUOTAS INICIALES ") + agnoTexto,
                     QStringLiteral("tit_anno_inf='REGISTRO DE CUOTAS INICIALES AÑO ") + agnoTexto + QLatin1Char('\''),
                     o.codEns, tercio});
    return r;
}

}  // namespace kalmeo::finance
