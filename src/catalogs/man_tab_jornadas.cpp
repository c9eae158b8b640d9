#include "catalogs/man_tab_jornadas.h"

#include "catalogs/mantencion.h"
#include "common/lookups.h"
#include "data/bitacoras.h"
#include "data/matriculas.h"
#include "data/postulantes.h"

namespace kalmeo::catalogs {

using platform::Connection;
using platform::RecordSet;
using platform::Transaction;

namespace {

const QString kJornadas = QStringLiteral("jornadas");
const QString kCodJor = QStringLiteral("cod_jor");
const QString kDesJor = QStringLiteral("des_jor");

std::optional<data::Jornada> jornada(const std::optional<RecordSet>& rs)
{
    if (!rs)
        return std::nullopt;
    return data::Jornada{rs->field(kCodJor).toString(), rs->field(kDesJor).toString(),
                         rs->field(QStringLiteral("cod_jor_interno")).toString()};
}

}  // namespace

QStringList BuscaJornadas(const QString& inicio, Connection& cn)
{
    return buscaDescripciones(kJornadas, kDesJor, kCodJor, inicio, cn);
}

std::optional<data::Jornada> LeeJornadaPorDescripcion(const QString& descripcion, Connection& cn)
{
    return jornada(leeFila(kJornadas, kDesJor, descripcion, kCodJor, cn));
}

std::optional<data::Jornada> LeeJornada(const QString& codJor, Connection& cn)
{
    return jornada(leeFila(kJornadas, kCodJor, codJor, {}, cn));
}

bool ExisteJornada(const QString& codJor, Connection& cn)
{
    return common::ExisteRegistro(kJornadas, QStringLiteral("cod_jor = ?"), {codJor}, cn);
}

bool JornadaEnUso(const QString& codJor, Connection& cn)
{
    std::vector<TablaAsociada> asociadas;
    for (const char* t : {"matriculas_prox", "matriculas", "postulaciones", "cursos", "vac_x_nivel", "postulantes"})
        asociadas.push_back({QString::fromLatin1(t), {kCodJor}});
    return tieneAsociados(asociadas, {codJor}, cn);
}

void AgregaJornada(const data::Jornada& fila, Connection& cn)
{
    data::InsertaJornada(fila, cn);
}

bool ModificaJornada(const data::Jornada& fila, Connection& cn)
{
    return data::ActualizaJornada(fila, cn);
}

void BorraJornada(const QString& codJor, Connection& cn)
{
    data::EliminaJornada(codJor, cn);
}

ReparacionJornadas ReparaJornadas(Connection& cn)
{
    ReparacionJornadas r;
    Transaction tx(cn);
    // Morning first, then afternoon: a student in class lists of both ends with the afternoon.
    for (const char* jornada : {"2", "3"}) {
        const QString jor = QString::fromLatin1(jornada);
        r.matriculas += data::AsignaJornadaMatriculas(jor, cn);
        r.postulaciones += data::AsignaJornadaPostulaciones(jor, cn);
        r.postulantes += data::AsignaJornadaPostulantes(jor, cn);
    }
    r.matriculados = data::MarcaPostulantesMatriculados(cn);
    r.fechas = data::MarcaFechasCambioSinFecha(cn);
    data::RegistraOperacion(
        QStringLiteral("JOR"),
        QStringLiteral("Reparación de jornadas: %1 matrículas, %2 postulaciones, %3 postulantes, %4 matriculados, "
                       "%5 fechas")
            .arg(r.matriculas)
            .arg(r.postulaciones)
            .arg(r.postulantes)
            .arg(r.matriculados)
            .arg(r.fechas),
        cn);
    tx.commit();
    return r;
}

}  // namespace kalmeo::catalogs
