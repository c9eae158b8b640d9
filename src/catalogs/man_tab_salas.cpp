#include "catalogs/man_tab_salas.h"

#include "common/lookups.h"

namespace kalmeo::catalogs {

using platform::Connection;
using platform::RecordSet;

// --- Rooms ----------------------------------------------------------------------------------------------

OcupacionSala ocupacionSala(const QString& numSal, Connection& cn)
{
    OcupacionSala o;
    // The room holds this year's course; an earlier year's course of the same room must not stand
    // in for it, so the latest year counts.
    RecordSet rs = cn.query(
        QStringLiteral("SELECT c.agno, c.cod_ens, c.num_gra, c.let_cur, "
                       "COALESCE(e.des_ens, ''), COALESCE(j.des_jor, '') FROM cursos c "
                       "LEFT JOIN codigos_ensenanza e ON e.cod_ens = c.cod_ens "
                       "LEFT JOIN jornadas j ON j.cod_jor = c.cod_jor "
                       "WHERE c.num_sal = ? ORDER BY c.agno DESC LIMIT 1"),
        {numSal});
    if (rs.isEmpty())
        return o;
    rs.moveFirst();
    o.curso = rs.field(2).toString() + QStringLiteral("º ") + rs.field(3).toString() + QLatin1Char(' ') +
              rs.field(4).toString() + QStringLiteral("\nJornada : ") + rs.field(5).toString();
    o.alumnos = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM alu_x_cur WHERE cod_ens = ? AND num_gra = ? "
                                         "AND let_cur = ? AND agno = ? AND activo_alu = 'SI'"),
                          {rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString(),
                           rs.field(0).toString()})
                    .toInt();
    return o;
}

std::optional<Fallo> ValidaCapacidad(const OcupacionSala& ocupacion, qint64 capacidad)
{
    if (capacidad >= ocupacion.alumnos)
        return std::nullopt;
    return Fallo{QStringLiteral("EL curso ") + ocupacion.curso + QStringLiteral("\nocupa esta sala actualmente con ") +
                     QString::number(ocupacion.alumnos) +
                     QStringLiteral(" alumno(s).\n\nLa capacidad de alumnos para esta sala es incorrecta."),
                 QStringLiteral("txt_cap_sal")};
}

std::optional<data::Sala> LeeSala(const QString& numSal, Connection& cn)
{
    RecordSet rs = cn.query(QStringLiteral("SELECT num_sal, piso_sal, capacidad_sal, num_mesa_sal, num_silla_sal "
                                           "FROM salas WHERE num_sal = ?"),
                            {numSal});
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    return data::Sala{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toLongLong(), rs.field(3).toLongLong(),
                      rs.field(4).toLongLong()};
}

bool SalaEnUso(const QString& numSal, Connection& cn)
{
    return common::ExisteRegistro(QStringLiteral("cursos"), QStringLiteral("num_sal = ?"), {numSal}, cn);
}

void AgregaSala(const data::Sala& fila, Connection& cn)
{
    data::InsertaSala(fila, cn);
}

bool ModificaSala(const data::Sala& fila, Connection& cn)
{
    return data::ActualizaSala(fila, cn);
}

void BorraSala(const QString& numSal, Connection& cn)
{
    data::EliminaSala(numSal, cn);
}

// --- Communes -----------------------------------------------------------------------------------------

namespace {

const QString kGeograficos = QStringLiteral("codigos__geograficos");
const QString kComuna = QStringLiteral("comuna");

}  // namespace

QStringList BuscaComunas(const QString& inicio, Connection& cn)
{
    return buscaDescripciones(kGeograficos, kComuna, kComuna, inicio, cn);
}

std::optional<data::Comuna> LeeComunaPorNombre(const QString& nombre, Connection& cn)
{
    const std::optional<RecordSet> rs = leeFila(kGeograficos, kComuna, nombre, kComuna, cn);
    if (!rs)
        return std::nullopt;
    return data::Comuna{rs->field(QStringLiteral("cod_geo")).toString(), rs->field(QStringLiteral("region")).toString(),
                        rs->field(QStringLiteral("provincia")).toString(), rs->field(kComuna).toString()};
}

bool ComunaEnUso(const QString& codGeo, Connection& cn)
{
    return tieneAsociados({{QStringLiteral("apoderados"), {QStringLiteral("comuna_apo")}},
                           {QStringLiteral("postulantes"), {QStringLiteral("cod_geo")}}},
                          {codGeo}, cn);
}

void AgregaComuna(const data::Comuna& fila, Connection& cn)
{
    data::InsertaComuna(fila, cn);
}

bool ModificaComuna(const data::Comuna& fila, Connection& cn)
{
    return data::ActualizaComunaPorNombre(fila, cn);
}

void BorraComuna(const QString& codGeo, Connection& cn)
{
    data::EliminaComuna(codGeo, cn);
}

}  // namespace kalmeo::catalogs
