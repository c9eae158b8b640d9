/*
 * Turns the frame's selection into a report to launch: EligeResumen picks the summary, then
 * PreparaResumen takes that value with the same selection and returns title, template and
 * conditions. The arrears reports carry the year as a filter on alu_x_cur. The statistics pass it
 * to the fill of their work table instead, so that fill must finish before the report reads the
 * table.
 */
#include "finance/ledger/resumenes_pagos_curso.h"

#include "catalogs/estructura.h"
#include "data/informe_pagos_curso_resumen.h"

namespace kalmeo::finance {

using platform::report::FieldRef;
using platform::report::SelectionFilter;

namespace {

FieldRef resumenesCampoCurso(const char* campo)
{
    return FieldRef{QStringLiteral("alu_x_cur"), QString::fromLatin1(campo)};
}

SelectionFilter resumenesAgno(int agno)
{
    SelectionFilter f;
    f.field = resumenesCampoCurso("agno");
    f.value = agno;
    return f;
}

void resumenesPaso(const std::function<void(const QString&)>& paso, const char* texto)
{
    // Calling an empty std::function throws, and PreparaResumen's paso is empty by default.
    if (paso)
        paso(QString::fromUtf8(texto));
}

}  // namespace

std::optional<ResumenPagos> EligeResumen(const SeleccionResumen& s)
{
    // With opcion 0 and no course this test fails, 0 is also outside the range below, and the
    // result is nullopt.
    if (!s.modalidad.isEmpty() && !s.cursos.empty() && s.opcion == 0)
        return ResumenPagos::MorosidadCurso;
    // The cast relies on ResumenPagos keeping the option indexes as its values: 2 gives
    // EstadisticasPagos.
    if (s.opcion >= 1 && s.opcion <= 3)
        return static_cast<ResumenPagos>(s.opcion);
    return std::nullopt;
}

QList<SelectionFilter> FiltrosMorosidadCurso(const QString& codEns, const std::vector<CursoPagos>& cursos, int agno)
{
    SelectionFilter f;
    f.kind = SelectionFilter::Kind::AnyRow;
    // The order here must match the values of each row below: grade, letter, teaching type.
    f.fields = {resumenesCampoCurso("num_gra"), resumenesCampoCurso("let_cur"), resumenesCampoCurso("cod_ens")};
    for (const CursoPagos& c : cursos)
        f.rows << QVariantList{c.numGra, c.letCur, codEns};
    return {f, resumenesAgno(agno)};
}

InformeResumen PreparaResumen(ResumenPagos r, const SeleccionResumen& s, platform::Connection& cn,
                              const std::function<void(const QString&)>& paso)
{
    switch (r) {
    case ResumenPagos::MorosidadCurso: {
        resumenesPaso(paso, "Seleccionando Cursos.");
        const QString codEns = catalogs::CodigoEnsenanza(s.modalidad, cn);
        return {QStringLiteral("INFORME DE MOROSIDAD POR CURSO"), QStringLiteral("fnza_informe_morosidad_curso"),
                FiltrosMorosidadCurso(codEns, s.cursos, s.agno)};
    }
    case ResumenPagos::MorosidadColegio:
        return {QStringLiteral("INFORME DE MOROSIDAD COLEGIO"), QStringLiteral("fnza_informe_morosidad_colegio"),
                {resumenesAgno(s.agno)}};
    case ResumenPagos::EstadisticasPagos:
        resumenesPaso(paso, "Creando Base del Resumen Estadisticas, espere un momento.");
        data::LlenaPagosXCursoEst(s.agno, cn);
        // No conditions here: the year was already applied by the fill above.
        return {QStringLiteral("CARTOLA DE PAGOS POR CURSO ANUAL (ESTADISTICAS)"),
                QStringLiteral("pagos_por_curso_fnza_estadisticas"), {}};
    case ResumenPagos::EstadisticasComportamiento:
        resumenesPaso(paso, "Creando Base del Resumen Comportamiento, espere un momento.");
        data::LlenaPagosXCursoComp(s.agno, cn);
        return {QStringLiteral("CARTOLA DE PAGOS POR CURSO ANUAL (COMPORTAMIENTO)"),
                QStringLiteral("pagos_por_curso_fnza_comportamiento"), {}};
    }
    // Reached only by a value outside the enum; title and template are then empty.
    return {};
}

}  // namespace kalmeo::finance
