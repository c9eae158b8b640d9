#include "catalogs/man_tab_tipos.h"

#include "catalogs/mantencion.h"
#include "common/lookups.h"

namespace kalmeo::catalogs {

using platform::Connection;
using platform::RecordSet;

// --- Teaching types -----------------------------------------------------------------------------------

namespace {

const QString kEnsenanza = QStringLiteral("codigos_ensenanza");
const QString kCodEns = QStringLiteral("cod_ens");
const QString kDesEns = QStringLiteral("des_ens");

std::optional<data::CodigoEnsenanza> tipoEnsenanza(const std::optional<RecordSet>& rs)
{
    if (!rs)
        return std::nullopt;
    return data::CodigoEnsenanza{rs->field(kCodEns).toString(), rs->field(kDesEns).toString(),
                                 rs->field(QStringLiteral("num_gra_max")).toString()};
}

}  // namespace

QStringList BuscaTiposEnsenanza(const QString& inicio, Connection& cn)
{
    return buscaDescripciones(kEnsenanza, kDesEns, kCodEns, inicio, cn);
}

std::optional<data::CodigoEnsenanza> LeeTipoEnsenanzaPorDescripcion(const QString& descripcion, Connection& cn)
{
    return tipoEnsenanza(leeFila(kEnsenanza, kDesEns, descripcion, kCodEns, cn));
}

std::optional<data::CodigoEnsenanza> LeeTipoEnsenanza(const QString& codEns, Connection& cn)
{
    return tipoEnsenanza(leeFila(kEnsenanza, kCodEns, codEns, {}, cn));
}

bool ExisteTipoEnsenanza(const QString& codEns, Connection& cn)
{
    return common::ExisteRegistro(kEnsenanza, QStringLiteral("cod_ens = ?"), {codEns}, cn);
}

bool TipoEnsenanzaEnUso(const QString& codEns, Connection& cn)
{
    std::vector<TablaAsociada> asociadas;
    for (const char* t : {"grados", "matriculas", "matriculas_prox", "unid_educ"})
        asociadas.push_back({QString::fromLatin1(t), {kCodEns}});
    return tieneAsociados(asociadas, {codEns}, cn);
}

void AgregaTipoEnsenanza(const data::CodigoEnsenanza& fila, Connection& cn)
{
    data::InsertaCodigoEnsenanza(fila, cn);
}

bool ModificaTipoEnsenanza(const data::CodigoEnsenanza& fila, Connection& cn)
{
    return data::ActualizaCodigoEnsenanza(fila, cn);
}

void BorraTipoEnsenanza(const QString& codEns, Connection& cn)
{
    data::EliminaCodigoEnsenanza(codEns, cn);
}

// --- Code catalogues ----------------------------------------------------------------------------------

namespace {

TablaAsociada asociada(Catalogo catalogo)
{
    switch (catalogo) {
    case Catalogo::Convenios: return {QStringLiteral("apoderados"), {QStringLiteral("cod_conv")}};
    case Catalogo::LugaresAccidente: return {QStringLiteral("enfermeria"), {QStringLiteral("cod_lug")}};
    case Catalogo::Mobiliario: return {QStringLiteral("salas"), {QStringLiteral("cod_mob")}};
    case Catalogo::TiposDeuda: return {QStringLiteral("deudas"), {QStringLiteral("cod_tip_deu")}};
    case Catalogo::TiposApoderado: return {QStringLiteral("apoderados"), {QStringLiteral("cod_tipo_apo")}};
    }
    return {};
}

}  // namespace

QStringList BuscaCodigos(Catalogo catalogo, const QString& inicio, Connection& cn)
{
    const data::TablaCatalogo& t = data::DefinicionCatalogo(catalogo);
    return buscaDescripciones(t.tabla, t.columnaDescripcion, t.columnaCodigo, inicio, cn);
}

std::optional<CodigoCatalogo> LeeCodigoPorDescripcion(Catalogo catalogo, const QString& descripcion, Connection& cn)
{
    const data::TablaCatalogo& t = data::DefinicionCatalogo(catalogo);
    const std::optional<RecordSet> rs = leeFila(t.tabla, t.columnaDescripcion, descripcion, t.columnaCodigo, cn);
    if (!rs)
        return std::nullopt;
    return CodigoCatalogo{rs->field(t.columnaCodigo).toLongLong(), rs->field(t.columnaDescripcion).toString()};
}

bool CodigoEnUso(Catalogo catalogo, qint64 codigo, Connection& cn)
{
    // Guardians keep agreement and guardian-type codes as text ("01"); every reader takes them as
    // numbers, so the guard compares numbers too: "01" and " 1" name code 1.
    return tieneAsociados({asociada(catalogo)}, {codigo}, cn);
}

bool DescripcionRepetida(Catalogo catalogo, const QString& descripcion, Connection& cn)
{
    if (catalogo == Catalogo::Convenios)
        return false;
    const data::TablaCatalogo& t = data::DefinicionCatalogo(catalogo);
    return common::ExisteRegistro(t.tabla, t.columnaDescripcion + QStringLiteral(" = ?"), {descripcion}, cn);
}

qint64 AgregaCodigo(Catalogo catalogo, const QString& descripcion, Connection& cn)
{
    const data::TablaCatalogo& t = data::DefinicionCatalogo(catalogo);
    return insertaConCodigoLibre(
        t.tabla, t.columnaCodigo, [&](qint64 codigo) { data::InsertaCodigo(catalogo, codigo, descripcion, cn); }, cn);
}

bool ModificaCodigo(Catalogo catalogo, qint64 codigo, const QString& descripcion, Connection& cn)
{
    return data::ActualizaCodigo(catalogo, codigo, descripcion, cn);
}

void BorraCodigo(Catalogo catalogo, qint64 codigo, Connection& cn)
{
    data::EliminaCodigo(catalogo, codigo, cn);
}

}  // namespace kalmeo::catalogs
