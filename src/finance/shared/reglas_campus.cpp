/*
 * Decides which campus-specific rules hold for a given value, and reads the campus's own
 * identifiers from the database. The rules live in one constant table that aplica searches, so a
 * rule is extended by editing data rather than conditions. NombreCampus consults that table first
 * and queries only when its rule does not hold.
 */
#include "finance/shared/reglas_campus.h"

#include "common/lookups.h"

#include <algorithm>
#include <initializer_list>

namespace kalmeo::finance {

namespace {

struct Fila {
    ReglaCampus regla;
    // The list only views its values; the array behind it lives as long as the kReglas entry it
    // initialises, so a copied list must not outlive that.
    std::initializer_list<const char*> valores;
};

// Keep one row per rule, since aplica stops at the first match. The first two rows hold numbers
// with a dash and the others letter codes, so callers must pass the kind of value their rule
// lists.
const Fila kReglas[] = {
    {ReglaCampus::TasaContadoFija, {"4613-5"}},
    {ReglaCampus::CorteMesSiguiente, {"31580-2"}},
    {ReglaCampus::SinHermanos, {"QRG001ZUV"}},
    {ReglaCampus::HermanosTodoRango, {"QRA001"}},
    {ReglaCampus::SinCuotaCero, {"QRG001", "QRG001ZUV"}},
    {ReglaCampus::CuotaCeroContinuantes, {"QRK001", "QRA001", "QRK001NQX", "QRA001NQX"}},
    {ReglaCampus::CuotaCeroMesAnterior, {"QRA001"}},
    {ReglaCampus::MarcoDescuentos, {"QRA001", "QRK001"}},
    {ReglaCampus::DiezCuotas2009, {"QRG001"}},
    {ReglaCampus::ConveniosFijos, {"QRG001", "QRA001"}},
    {ReglaCampus::ContratoArdessa, {"QRG001"}},
    {ReglaCampus::ContratoVariante, {"QRK001", "QRA001"}},
    {ReglaCampus::ContratoMasivoUF, {"QRA001"}},
    {ReglaCampus::MasivoCuotasUF, {"QRA001"}},
    {ReglaCampus::MasivoMesAnterior, {"QRA001"}},
    {ReglaCampus::MasivoCorporacion, {"QRA001"}},
    {ReglaCampus::MasivoPagoCheque, {"QRA001"}},
    {ReglaCampus::ContableTolvena, {"QRA001"}},
    {ReglaCampus::TalleresCorporacion, {"QRC001", "QRH001", "QRB001", "QRD001"}},
    {ReglaCampus::MatriculaTresCuotas, {"QRA001"}},
    {ReglaCampus::NombreCampusTolvena, {"QRA001"}},
    {ReglaCampus::MatriculaMesActual, {"QRG001"}},
    {ReglaCampus::NotasAprendizajeCompleto, {"QRG001", "QRD001"}},
    {ReglaCampus::CentralizacionCompleta, {"QRA001"}},
    {ReglaCampus::ProvisionCuentasActuales, {"QRA001"}},
    {ReglaCampus::ProvisionEscolaridadUF, {"QRA001"}},
    {ReglaCampus::LibroBoletasSinLegado, {"QRD001"}},
};

}  // namespace

// The value is trimmed, then compared whole and with regard to case: for SinHermanos, " QRG001ZUV
// " holds and "QRG001" does not. A rule without a row holds for nobody.
bool aplica(ReglaCampus regla, const QString& valor)
{
    const QString v = valor.trimmed();
    for (const Fila& f : kReglas) {
        if (f.regla == regla)
            return std::any_of(f.valores.begin(), f.valores.end(),
                               [&](const char* x) { return v == QLatin1String(x); });
    }
    return false;
}

QString RdbEstablecimiento(platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT rdb FROM establecimientos LIMIT 1")).toString().trimmed();
}

QString CodigoCampus(platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1")).toString().trimmed();
}

QString NombreCampus(const QString& campus, platform::Connection& cn)
{
    // Answered without touching the database.
    if (aplica(ReglaCampus::NombreCampusTolvena, campus))
        return QStringLiteral("Tolvena");
    return common::TraeDato(QStringLiteral("hist_cod_colegio"), QStringLiteral("nombre"), QStringLiteral("colegio = ?"),
                            {campus}, cn);
}

}  // namespace kalmeo::finance
