#include "finance/ledger/pagos_por_curso.h"

#include "common/lookups.h"

namespace kalmeo::finance {

bool EsMineduc(TipoPagosCurso tipo)
{
    return tipo == TipoPagosCurso::MineducSocioEconomica || tipo == TipoPagosCurso::MineducLibreDisposicion;
}

QString CursoPagos::texto() const { return numGra + QLatin1Char(' ') + letCur; }

QString CodigoModalidad(const QString& descripcion, platform::Connection& cn)
{
    return common::TraeDato(QStringLiteral("codigos_ensenanza"), QStringLiteral("cod_ens"), QStringLiteral("des_ens = ?"),
                            {descripcion}, cn);
}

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
    (void)o;
    (void)cn;
    (void)avance;
    return {};
}

std::vector<ReportePagosCurso> ReportesPagosCurso(const OpcionesPagosCurso& o, const QString& agnoTexto)
{
    (void)o;
    (void)agnoTexto;
    return {};
}

}  // namespace kalmeo::finance
