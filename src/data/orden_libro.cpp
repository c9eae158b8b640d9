/*
 * Reads and renumbers the class-book places of one course. The two calls belong in one
 * transaction: the first locks the places, the numbers are worked out from what it returns, and
 * the second writes them before the locks are released.
 */
#include "data/orden_libro.h"

#include "platform/marcas_sql.h"

namespace kalmeo::data {

std::vector<PlazaOrdenLibro> BloqueaPlazasOrdenLibro(const CursoOrdenLibro& curso, platform::Connection& cn)
{
    std::vector<PlazaOrdenLibro> plazas;
    platform::RecordSet rs = cn.query(QStringLiteral("SELECT ci_alu, ordenlibro, activo_alu FROM alu_x_cur "
                                                     "WHERE agno = ? AND cod_ens = ? AND num_gra = ? AND let_cur = ? "
                                                     "ORDER BY ci_alu, id FOR UPDATE"),
                                      {curso.agno, curso.codEns, curso.numGra, curso.letra});
    for (; !rs.eof(); rs.moveNext())
        plazas.push_back({rs.field(0).toString(), rs.field(1).toInt(), rs.field(2).toString()});
    return plazas;
}

void FijaOrdenLibro(const CursoOrdenLibro& curso, const std::vector<std::pair<QString, int>>& numeros,
                    platform::Connection& cn)
{
    if (numeros.empty())
        return;
    // For A=1 and B=2 the CASE gets two WHEN/THEN pairs, and the values run A, 1, B, 2, the
    // course's four fields, A, B.
    QString casos;
    platform::Params valores;
    platform::Params ruts;
    for (const auto& [ciAlu, numero] : numeros) {
        casos += QStringLiteral(" WHEN ? THEN ?");
        valores << ciAlu << numero;
        ruts << ciAlu;
    }
    valores << curso.agno << curso.codEns << curso.numGra << curso.letra;
    valores << ruts;
    // The IN list is needed because the CASE has no ELSE: a student of the course without a number
    // would otherwise get NULL.
    cn.execute(QStringLiteral("UPDATE alu_x_cur SET ordenlibro = CASE ci_alu") + casos +
                   QStringLiteral(" END WHERE agno = ? AND cod_ens = ? AND num_gra = ? AND let_cur = ? AND ci_alu IN (") +
                   platform::marcasSql(ruts.size()) + QLatin1Char(')'),
               valores);
}

}  // namespace kalmeo::data
