#include "catalogs/man_tab_grados.h"

#include "common/lookups.h"

namespace kalmeo::catalogs {

using platform::Connection;
using platform::RecordSet;

// --- Grades -----------------------------------------------------------------------------------------------

std::optional<data::Grado> LeeGrado(const QString& codEns, int numGra, Connection& cn)
{
    RecordSet rs = cn.query(QStringLiteral("SELECT des_gra FROM grados WHERE cod_ens = ? AND num_gra = ?"),
                            {codEns, numGra});
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    return data::Grado{codEns, numGra, rs.field(0).toString()};
}

bool GradoEnUso(const QString& codEns, int numGra, Connection& cn)
{
    std::vector<TablaAsociada> asociadas;
    for (const char* t : {"vac_x_nivel", "subsectores", "postulantes", "cursos"})
        asociadas.push_back({QString::fromLatin1(t), {QStringLiteral("cod_ens"), QStringLiteral("num_gra")}});
    return tieneAsociados(asociadas, {codEns, numGra}, cn);
}

void AgregaGrado(const data::Grado& fila, Connection& cn)
{
    data::InsertaGrado(fila, cn);
}

bool ModificaGrado(const data::Grado& fila, Connection& cn)
{
    return data::ActualizaGrado(fila, cn);
}

void BorraGrado(const QString& codEns, int numGra, Connection& cn)
{
    data::EliminaGrado(codEns, numGra, cn);
}

// --- Places -----------------------------------------------------------------------------------------------

std::optional<data::Vacantes> LeeVacantes(const data::ClaveVacantes& clave, Connection& cn)
{
    RecordSet rs = cn.query(QStringLiteral("SELECT total_vac, ocu_vac, dis_vac, total_vac_prox, ocu_vac_prox, "
                                           "dis_vac_prox FROM vac_x_nivel WHERE cod_ens = ? AND num_gra = ? "
                                           "AND cod_jor = ? AND agno = ?"),
                            {clave.codEns, clave.numGra, clave.codJor, clave.agno});
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    data::Vacantes v;
    v.clave = clave;
    v.total = rs.field(0).toLongLong();
    v.ocupadas = rs.field(1).toLongLong();
    v.disponibles = rs.field(2).toLongLong();
    v.totalProx = rs.field(3).toLongLong();
    v.ocupadasProx = rs.field(4).toLongLong();
    v.disponiblesProx = rs.field(5).toLongLong();
    return v;
}

bool VacantesEnUso(const data::ClaveVacantes& c, Connection& cn)
{
    // Enrolled applicants hold the shift as its code.
    return common::ExisteRegistro(QStringLiteral("grados"), QStringLiteral("cod_ens = ? AND num_gra = ?"),
                                  {c.codEns, c.numGra}, cn) ||
           common::ExisteRegistro(QStringLiteral("postulantes"),
                                  QStringLiteral("cod_ens = ? AND num_gra = ? AND cod_jor = ? AND matriculado_alu = 1"),
                                  {c.codEns, c.numGra, c.codJor}, cn);
}

QString MensajeVacantesProximoAnno()
{
    return QStringLiteral("-Total Vacantes próximo año- no puede ser menor que el número \n"
                          "de -Vacantes Ocupadas próximo año-");
}

std::optional<FalloVacantes> ValidaVacantes(const data::Vacantes& v)
{
    if (v.total < v.ocupadas)
        return FalloVacantes{{QStringLiteral("-Total Vacantes- no puede ser menor que el número \n"
                                             "de -Vacantes Ocupadas-"),
                              QStringLiteral("txt_total_vac")},
                             v.disponibles + v.ocupadas};
    if (v.totalProx < v.ocupadasProx)
        return FalloVacantes{{MensajeVacantesProximoAnno(), QStringLiteral("txt_total_vac_prox")},
                             v.disponiblesProx + v.ocupadasProx};
    return std::nullopt;
}

void AgregaVacantes(const data::Vacantes& fila, Connection& cn)
{
    data::InsertaVacantes(fila, cn);
}

bool ModificaVacantes(const data::Vacantes& fila, Connection& cn)
{
    return data::ActualizaVacantes(fila, cn);
}

void BorraVacantes(const data::ClaveVacantes& clave, Connection& cn)
{
    data::EliminaVacantes(clave, cn);
}

}  // namespace kalmeo::catalogs
