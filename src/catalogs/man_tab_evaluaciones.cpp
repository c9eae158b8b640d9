#include "catalogs/man_tab_evaluaciones.h"

namespace kalmeo::catalogs {

using platform::Connection;
using platform::RecordSet;

// --- Evaluation types -------------------------------------------------------------------------------------

namespace {

const QString kEvaluaciones = QStringLiteral("evaluaciones");
const QString kCodEva = QStringLiteral("cod_eva");
const QString kDesEva = QStringLiteral("des_eva");

}  // namespace

QStringList BuscaEvaluaciones(const QString& inicio, Connection& cn)
{
    return buscaDescripciones(kEvaluaciones, kDesEva, kDesEva, inicio, cn);
}

std::optional<data::Evaluacion> LeeEvaluacionPorDescripcion(const QString& descripcion, Connection& cn)
{
    const std::optional<RecordSet> rs = leeFila(kEvaluaciones, kDesEva, descripcion, kCodEva, cn);
    if (!rs)
        return std::nullopt;
    data::Evaluacion e;
    e.codEva = rs->field(kCodEva).toLongLong();
    e.desEva = rs->field(kDesEva).toString();
    e.porcentaje = rs->field(QStringLiteral("porcentaje_eva")).toLongLong();
    e.notas = rs->field(QStringLiteral("notas_eva")).toLongLong();
    e.colorTexto = rs->field(QStringLiteral("color_texto_eva")).toLongLong();
    e.colorFondo = rs->field(QStringLiteral("color_fondo_eva")).toLongLong();
    return e;
}

bool EvaluacionEnUso(qint64 codEva, Connection& cn)
{
    return tieneAsociados({{QStringLiteral("notas"), {kCodEva}}}, {QString::number(codEva)}, cn);
}

std::optional<Fallo> ValidaEvaluacion(const data::Evaluacion& evaluacion)
{
    if (evaluacion.porcentaje <= 100)
        return std::nullopt;
    return Fallo{QStringLiteral("Porcentaje de evaluación no puede ser mayor a 100"), QStringLiteral("txt_por_eva")};
}

qint64 AgregaEvaluacion(const data::Evaluacion& fila, Connection& cn)
{
    return insertaConCodigoLibre(
        kEvaluaciones, kCodEva,
        [&](qint64 codigo) {
            data::Evaluacion nueva = fila;
            nueva.codEva = codigo;
            data::InsertaEvaluacion(nueva, cn);
        },
        cn);
}

bool ModificaEvaluacion(const data::Evaluacion& fila, Connection& cn)
{
    return data::ActualizaEvaluacion(fila, cn);
}

void BorraEvaluacion(qint64 codEva, Connection& cn)
{
    data::EliminaEvaluacion(codEva, cn);
}

// --- Evaluation periods -----------------------------------------------------------------------------------

namespace {

const QString kPeriodos = QStringLiteral("periodos");
const QString kNumPer = QStringLiteral("num_per");
const QString kDesPer = QStringLiteral("des_per");

}  // namespace

QStringList BuscaPeriodos(const QString& inicio, Connection& cn)
{
    return buscaDescripciones(kPeriodos, kDesPer, kNumPer, inicio, cn);
}

std::optional<data::Periodo> LeePeriodoPorDescripcion(const QString& descripcion, Connection& cn)
{
    const std::optional<RecordSet> rs = leeFila(kPeriodos, kDesPer, descripcion, kNumPer, cn);
    if (!rs)
        return std::nullopt;
    data::Periodo p;
    p.numPer = rs->field(kNumPer).toLongLong();
    p.desPer = rs->field(kDesPer).toString();
    p.inicio = rs->field(QStringLiteral("fec_ini_per")).toDate();
    p.termino = rs->field(QStringLiteral("fec_ter_per")).toDate();
    p.cerrado = rs->field(QStringLiteral("per_cerrado")).toInt() == 1;
    return p;
}

bool PeriodoEnUso(qint64 numPer, Connection& cn)
{
    return tieneAsociados({{QStringLiteral("notas"), {kNumPer}}}, {QString::number(numPer)}, cn);
}

std::optional<Fallo> ValidaFechasPeriodo(const QDate& inicio, const QDate& termino)
{
    if (!inicio.isValid() || !termino.isValid() || termino >= inicio)
        return std::nullopt;
    return Fallo{QStringLiteral("Fecha fin periodo, no puede ser menor \na fecha de inicio"),
                 QStringLiteral("dtp_fec_ter_per")};
}

qint64 AgregaPeriodo(const data::Periodo& fila, Connection& cn)
{
    return insertaConCodigoLibre(
        kPeriodos, kNumPer,
        [&](qint64 numero) {
            data::Periodo nuevo = fila;
            nuevo.numPer = numero;
            data::InsertaPeriodo(nuevo, cn);
        },
        cn);
}

bool ModificaPeriodo(const data::Periodo& fila, Connection& cn)
{
    return data::ActualizaPeriodo(fila, cn);
}

void BorraPeriodo(qint64 numPer, Connection& cn)
{
    data::EliminaPeriodo(numPer, cn);
}

}  // namespace kalmeo::catalogs
