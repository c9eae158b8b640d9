#include "finance/ledger/mensualidades.h"

#include "common/fechas.h"
#include "data/campus.h"
#include "finance/ledger/cupones_sin_deuda.h"
#include "finance/shared/codigos.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <optional>

namespace kalmeo::finance {

using common::Pesos;
using common::UF;
using data::Derivacion;
using platform::Connection;
using platform::Transaction;

namespace {

const QString kModulo = QStringLiteral("Mod_funcionesFnzas.");

QString origen(const char* procedimiento)
{
    return kModulo + QLatin1String(procedimiento);
}

// A procedure that commits on its own runs again when it loses to another session
// (platform/retry.h); inside a caller's transaction it runs once, as part of it.
template <typename F>
auto conOrigenReintentado(const char* procedimiento, Connection& cn, F&& f) -> decltype(f())
{
    return platform::retryTransaction(cn, [&] { return conOrigen(origen(procedimiento), f); });
}

void avisoSinFolio(Avisos& avisos, Folio folio)
{
    avisos.agrega(QStringLiteral("Folio ") + QString::number(folio) + QStringLiteral(" no existe"));
}

Resultado<Folio> unFolio(const platform::RecordSet& rs)
{
    Resultado<Folio> r;
    if (rs.recordCount() == 1)
        r.valor = rs.field(0).toLongLong();
    else if (rs.recordCount() > 1)
        r.avisos.agrega(QStringLiteral("Folios erróneos"));
    return r;
}

// What the program told of a detail's derivation.
Resultado<bool> resultadoDetalle(Derivacion derivacion, Folio folioDtll)
{
    Resultado<bool> r;
    switch (derivacion) {
    case Derivacion::NoExiste:
        avisoSinFolio(r.avisos, folioDtll);
        return r;
    case Derivacion::SinCondicion:
        r.avisos.agrega(QString::number(numeroError(errores::kComparacionDetalle)) + QStringLiteral("\r\n") +
                        QStringLiteral("Error desconocido en comparación de montos") + QStringLiteral("\r\n") +
                        origen("actualiza_estado_dtll"));
        return r;
    case Derivacion::Escrita:
    case Derivacion::Congelada:
        break;
    }
    r.valor = true;
    return r;
}

void validaMes(int mes, int agno)
{
    if (!data::FechaVencimiento(mes, agno).isValid())
        throw ErrorFinanzas(kErrorArgumento, QStringLiteral("Llamada a procedimiento o argumento no válido"));
}

QString lineaSaldoNegativo(Folio folioDtll)
{
    return QStringLiteral("Saldo Negativo. El folio interno nº") + QString::number(folioDtll) +
           QStringLiteral(" tiene excenciones que exceden el total de la cuota.");
}

}  // namespace

Pesos en32Bits(Pesos monto)
{
    if (monto.valor() < std::numeric_limits<qint32>::min() || monto.valor() > std::numeric_limits<qint32>::max())
        throw ErrorFinanzas(kErrorDesbordamiento, QStringLiteral("Desbordamiento"));
    return monto;
}

std::optional<QString> EstadoMesConCargos(const QString& estado, Pesos total, Pesos abono)
{
    std::optional<QString> r = data::EstadoDerivado(estado, total, abono);
    if (!r && abono == Pesos())
        r = QString::fromLatin1(data::estados::kImpaga);
    return r;
}

// --- Month rows -----------------------------------------------------------------------------------

Resultado<Folio> num_folio_mens(const QString& runApo, const QString& colegio, int mes, int agno, Connection& cn)
{
    return unFolio(cn.query(QStringLiteral("SELECT folio_mens FROM fnza_mensualidad WHERE run_apo = ? "
                                           "AND colegio6 = ? AND mes = ? AND agno = ?"),
                            {runApo, data::CodigoCampus(colegio), mes, agno}));
}

Folio crear_folio_mens(const QString& runApo, const QString& colegio, int mes, int agno, Connection& cn)
{
    return conOrigen(origen("crear_folio_mens"), [&] {
        validaMes(mes, agno);
        return data::CreaMensualidad(runApo, colegio, mes, agno, cn);
    });
}

namespace {

// What a month row's derivation tells: false with its warning when the row is gone; amounts that
// match no state are an error.
bool derivado(Derivacion derivacion, Folio folioMens, Avisos& avisos)
{
    switch (derivacion) {
    case Derivacion::NoExiste:
        avisoSinFolio(avisos, folioMens);
        return false;
    case Derivacion::SinCondicion:
        throw ErrorFinanzas(numeroError(errores::kComparacionMes),
                            QStringLiteral("Error desconocido en comparación de montos"),
                            origen("actualiza_estado_mens"));
    case Derivacion::Escrita:
    case Derivacion::Congelada:
        break;
    }
    return true;
}

}  // namespace

Resultado<bool> actualiza_estado_mens(Folio folioMens, Connection& cn)
{
    Resultado<bool> r;
    r.valor = derivado(data::DerivaEstadoMensualidad(folioMens, cn).derivacion, folioMens, r.avisos);
    return r;
}

Resultado<bool> fijar_mens(Folio folioMens, Pesos monto, const UF& montoDecimal, Connection& cn)
{
    return conOrigenReintentado("fijar_mens", cn, [&] {
        Transaction tx(cn);
        data::FijaMontoMensualidad(folioMens, en32Bits(monto), montoDecimal, cn);
        Resultado<bool> r = actualiza_estado_mens(folioMens, cn);
        tx.commit();
        return r;
    });
}

namespace {

// fijar_mens of one row inside the caller's transaction: the row as its derivation read it under
// the lock.
data::EstadoDerivacion fijaMes(Folio folioMens, Pesos monto, const UF& montoDecimal, Avisos& avisos, Connection& cn)
{
    return conOrigen(origen("fijar_mens"), [&] {
        data::FijaMontoMensualidad(folioMens, en32Bits(monto), montoDecimal, cn);
        const data::EstadoDerivacion mes = data::DerivaEstadoMensualidad(folioMens, cn);
        derivado(mes.derivacion, folioMens, avisos);
        return mes;
    });
}

}  // namespace

Resultado<bool> fijar_mens(const std::vector<MontoMes>& meses, Connection& cn)
{
    return conOrigenReintentado("fijar_mens", cn, [&] {
        Resultado<bool> r;
        r.valor = true;
        if (meses.empty())
            return r;
        // The rows' lock holds from their read to their write: a transaction of its own when the
        // caller has none. Inside the caller's, no savepoint: before the one write everything only
        // reads, and that write leaves nothing half done.
        std::optional<Transaction> tx;
        if (cn.transactionDepth() == 0)
            tx.emplace(cn);
        FilasLibro filas;
        for (const MontoMes& m : meses)
            filas.mensualidades.insert(m.folioMens);
        const LibroBloqueado libro = BloqueaLibro(filas, cn);
        std::vector<data::MontoMensualidadFijado> escritas;
        for (const MontoMes& m : meses) {
            const auto mes = libro.meses.find(m.folioMens);
            if (mes == libro.meses.end()) {
                avisoSinFolio(r.avisos, m.folioMens);
                r.valor = false;
                continue;
            }
            const Pesos monto = en32Bits(m.monto);
            // A frozen row takes its amounts and keeps its state and campus.
            const bool congelada = data::EstadoCongelado(mes->second.estado);
            const std::optional<QString> estado =
                congelada ? mes->second.estado : data::EstadoDerivado(mes->second.estado, monto, mes->second.abono);
            if (!estado)
                throw ErrorFinanzas(numeroError(errores::kComparacionMes),
                                    QStringLiteral("Error desconocido en comparación de montos"),
                                    origen("actualiza_estado_mens"));
            escritas.push_back({m.folioMens, monto, m.montoDecimal, *estado, congelada});
        }
        data::FijaMontosMensualidades(escritas, cn);
        if (tx)
            tx->commit();
        return r;
    });
}

Resultado<bool> abonar_mens(Folio folioMens, Pesos monto, const QDate& fechaPago, Connection& cn)
{
    return conOrigenReintentado("abonar_mens", cn, [&] {
        Transaction tx(cn);
        data::AbonaMensualidad(folioMens, en32Bits(monto), fechaPago, cn);
        Resultado<bool> r = actualiza_estado_mens(folioMens, cn);
        tx.commit();
        return r;
    });
}

// --- Fee details ----------------------------------------------------------------------------------

Resultado<Folio> num_folio_dtll(const QString& runAlu, const QString& concepto, const QString&, int mes, int agno,
                                Connection& cn)
{
    return unFolio(cn.query(QStringLiteral("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? "
                                           "AND concepto = ? AND mes = ? AND agno = ?"),
                            {runAlu, concepto, mes, agno}));
}

Folio crear_folio_dtll(const QString& runAlu, const QString& runApo, const QString& concepto, const QString& colegio,
                       int mes, int agno, Connection& cn)
{
    return conOrigenReintentado("crear_folio_dtll", cn, [&] {
        validaMes(mes, agno);
        Transaction tx(cn);
        // The month row is created or found by its key, so a detail never lands under folio 0.
        const Folio folioMens = data::CreaMensualidad(runApo, colegio, mes, agno, cn);
        const Folio folio = data::CreaDetalle(runAlu, folioMens, colegio, concepto, mes, agno, cn);
        tx.commit();
        return folio;
    });
}

Resultado<bool> actualiza_estado_dtll(Folio folioDtll, Connection& cn)
{
    return resultadoDetalle(data::DerivaEstadoDetalle(folioDtll, cn).derivacion, folioDtll);
}

Folio num_mens_from_dtll(Folio folioDtll, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT folio_mens FROM fnza_detalle_mensualidad WHERE folio_dtll = ?"), {folioDtll})
        .toLongLong();
}

namespace {

// A detail's gross and net in pesos and in UF and the UF value they stand at, read under the lock its
// caller holds; nullopt when it does not exist.
std::optional<DetalleBloqueado> preciosDeDetalle(Folio folioDtll, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT monto_total, monto_tot_cuota, monto_total_UF, monto_tot_cuota_UF, valor_uf_cuota "
                       "FROM fnza_detalle_mensualidad WHERE folio_dtll = ? FOR UPDATE"),
        {folioDtll});
    if (rs.isEmpty())
        return std::nullopt;
    DetalleBloqueado d;
    d.total = Pesos::deCampo(rs.field(0));
    d.neto = Pesos::deCampo(rs.field(1));
    d.totalUF = UF::deCampo(rs.field(2));
    d.netoUF = UF::deCampo(rs.field(3));
    d.valorUF = UF::deCampo(rs.field(4));
    return d;
}

}  // namespace

Resultado<bool> fijar_montos_detalle(Connection& cn, Folio folioDtll, const MontosDetalle& m)
{
    return conOrigenReintentado("fijar_montos_detalle", cn, [&] {
        Transaction tx(cn);
        // The month row's details, then the row, before its total is taken again from them.
        const Folio folioMens = BloqueaMesDeDetalle(folioDtll, cn);
        if (folioMens == 0)
            throw ErrorFinanzas(numeroError(errores::kSinMensualidad),
                                QStringLiteral("Relación de Folios Detalle-Mensualidad No Existe.\r\n"
                                               "El folio del detalle dado no existe o no existe el folio de la "
                                               "mensualidad correspondiente al detalle."));

        Pesos neto = NetoDeMontos(m);
        Resultado<bool> r;
        if (neto < Pesos()) {
            r.avisos.lineasLog << lineaSaldoNegativo(folioDtll);
            neto = Pesos();
        }
        // Held already: its UF amounts follow the pesos saved.
        std::optional<data::MontosUF> uf;
        const std::optional<DetalleBloqueado> antes = preciosDeDetalle(folioDtll, cn);
        if (antes)
            uf = UFDeLosPesos(*antes, m.total, neto, PrecioEnUF::AlValor);
        data::FijaMontosDetalle(folioDtll, m, neto, cn, uf);
        const data::EstadoDerivacion derivado = data::DerivaEstadoDetalle(folioDtll, cn);
        const Derivacion derivacion = derivado.derivacion;
        if (derivacion == Derivacion::SinCondicion) {
            tx.rollback();
            return resultadoDetalle(derivacion, folioDtll);
        }
        r.valor = true;
        // Left credited above its net (its price lowered after a payment): named. Read only then.
        if (derivado.abono > neto)
            if (const std::optional<CuotaAbonada> d = LeeCuotaAbonada(folioDtll, false, cn))
                if (auto a = AvisoSaldoAFavor(folioDtll, d->vencimiento, d->abono, d->neto))
                    r.avisos.mensajes.push_back(*a);

        // Every detail counts, frozen and 'erro' ones included; a locking read sees what other
        // workstations committed, whenever this transaction began.
        const platform::RecordSet suma = cn.query(
            QStringLiteral("SELECT COUNT(*), SUM(monto_tot_cuota), SUM(monto_tot_cuota_d) "
                           "FROM fnza_detalle_mensualidad WHERE folio_mens = ? LOCK IN SHARE MODE"),
            {folioMens});
        if (suma.field(0).toLongLong() == 0)
            throw ErrorFinanzas(numeroError(errores::kMesSinDetalles),
                                QStringLiteral("No se encontraron registros para este detalle"));
        // The month's coupon is judged on the month row as its lock holds it, whatever the fee's own
        // state says (a frozen fee keeps its state and still counts in the month).
        const data::EstadoDerivacion mes = fijaMes(folioMens, Pesos::deCampo(suma.field(1)), UF::deCampo(suma.field(2)),
                                                   r.avisos, cn);
        RetiraCuponesSiSaldado(folioMens, mes, r.avisos, cn);
        // Only a raised price can leave a month owing that owed nothing.
        if (antes && neto > antes->neto)
            RestituyeCuponesSiAdeuda(folioMens, mes, r.avisos, cn);
        tx.commit();
        return r;
    });
}

namespace {

// A fee decided as fijar_montos_detalle decides it, on the detail as held: its result and what is
// written of it (nothing when its state cannot be derived), and whether its exemptions exceed the
// fee (its log line is in the result unless the detail has no folio yet).
struct MontosDecididos {
    Resultado<bool> resultado;
    std::optional<data::MontosFijados> escrito;
    bool negativo = false;
};

MontosDecididos decideMontos(Folio folio, const DetalleBloqueado& d, const MontosDetalle& m, PrecioEnUF modo)
{
    Pesos neto = NetoDeMontos(m);
    const std::optional<QString> estado = data::EstadoDerivado(d.estado, std::max(Pesos(), neto), d.abono);
    if (!estado)
        return {resultadoDetalle(Derivacion::SinCondicion, folio), std::nullopt};
    MontosDecididos r{resultadoDetalle(Derivacion::Escrita, folio), std::nullopt, neto < Pesos()};
    if (r.negativo) {
        if (folio != 0)
            r.resultado.avisos.lineasLog << lineaSaldoNegativo(folio);
        neto = Pesos();
    }
    if (folio != 0 && neto < d.neto)
        if (auto a = AvisoSaldoAFavor(folio, d.vencimiento, d.abono, neto))
            r.resultado.avisos.mensajes.push_back(*a);
    r.escrito = data::MontosFijados{folio, m, neto, *estado, folio != 0 ? UFDeLosPesos(d, m.total, neto, modo) : std::nullopt};
    return r;
}

// The held detail, under a held month row; error 515 otherwise.
const DetalleBloqueado& detalleConMes(Folio folio, const std::map<Folio, DetalleBloqueado>& detalles,
                                      const std::map<Folio, MesBloqueado>& meses)
{
    const auto detalle = detalles.find(folio);
    if (detalle == detalles.end() || !meses.count(detalle->second.folioMens))
        throw ErrorFinanzas(numeroError(errores::kSinMensualidad),
                            QStringLiteral("Relación de Folios Detalle-Mensualidad No Existe.\r\n"
                                           "El folio del detalle dado no existe o no existe el folio de la "
                                           "mensualidad correspondiente al detalle."));
    return detalle->second;
}

// A detail as held with the amounts and state just written to it.
void escribeEn(DetalleBloqueado& d, const MontosDetalle& m, Pesos neto, const QString& estado)
{
    d.total = m.total;
    d.exencionHermano = m.exencionHermano;
    d.exencionBeca = m.exencionBeca;
    d.descuento = m.exencionDescuento;
    d.exencionConvenio = m.exencionConvenio;
    d.exencionTipoPago = m.exencionTipoPago;
    d.neto = neto;
    d.netoDecimal = m.netoDecimal;
    d.estado = estado;
}

// The net fees of a month row's details, summed.
struct SumaMes {
    Pesos neto;
    UF netoDecimal;
};

// The sums of these month rows' details, every detail counted (frozen and 'erro' ones and other
// guardians' included), read under its lock: what other workstations committed, whenever this
// began. A row without details is left out.
std::map<Folio, SumaMes> sumasBloqueadas(const std::set<Folio>& meses, Connection& cn)
{
    std::map<Folio, SumaMes> sumas;
    if (meses.empty())
        return sumas;
    platform::Params valores;
    for (Folio f : meses)
        valores << f;
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT folio_mens, SUM(monto_tot_cuota), SUM(monto_tot_cuota_d) FROM fnza_detalle_mensualidad "
                       "WHERE folio_mens IN (%1) GROUP BY folio_mens FOR UPDATE")
            .arg(platform::marcasSql(valores.size())),
        valores);
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        sumas[rs.at(i, 0).toLongLong()] = {Pesos::deCampo(rs.at(i, 1)), UF::deCampo(rs.at(i, 2))};
    return sumas;
}

// The month row's amounts from the sums of its details and its state derived from them, as held
// (a frozen state stays); error 518 when none derives.
data::MontoMensualidadFijado mesFijado(Folio folioMens, const MesBloqueado& mes, const SumaMes& suma)
{
    const Pesos monto = conOrigen(origen("fijar_mens"), [&] { return en32Bits(suma.neto); });
    const std::optional<QString> estado = data::EstadoDerivado(mes.estado, monto, mes.abono);
    if (!estado)
        throw ErrorFinanzas(numeroError(errores::kComparacionMes), QStringLiteral("Error desconocido en comparación de montos"),
                            origen("actualiza_estado_mens"));
    return {folioMens, monto, suma.netoDecimal, *estado, data::EstadoCongelado(mes.estado)};
}

}  // namespace

std::vector<Resultado<bool>> FijaMontosDetallesBloqueados(const std::vector<std::pair<Folio, MontosDetalle>>& montos,
                                                          const LibroBloqueado& libro, Connection& cn)
{
    return conOrigen(origen("fijar_montos_detalle"), [&] {
        std::vector<Resultado<bool>> resultados;
        std::map<Folio, data::MontosFijados> escritos;
        for (const auto& [folio, m] : montos) {
            const MontosDecididos d =
                decideMontos(folio, detalleConMes(folio, libro.detalles, libro.meses), m, PrecioEnUF::AlValor);
            if (d.escrito)
                escritos[folio] = *d.escrito;
            resultados.push_back(d.resultado);
        }
        if (escritos.empty())
            return resultados;
        std::vector<data::MontosFijados> detalles;
        std::set<Folio> meses;
        for (const auto& [folio, e] : escritos) {
            detalles.push_back(e);
            meses.insert(libro.mesDe(folio));
        }
        data::FijaMontosDetalles(detalles, cn);
        std::vector<data::MontoMensualidadFijado> filas;
        for (const auto& [folioMens, suma] : sumasBloqueadas(meses, cn))
            filas.push_back(mesFijado(folioMens, libro.meses.at(folioMens), suma));
        data::FijaMontosMensualidades(filas, cn);
        // Every month written is judged for its coupons on its row as locked, whatever its fees' states
        // (a frozen fee keeps its own): the removal's read judges them all, in the same statements
        // however many it finds with nothing to pay.
        RetiraCuponesDeMeses(meses, resultados, cn);
        RestituyeCuponesDeMeses(JuzgaMesesRepreciados(filas, libro).adeudados, resultados, cn);
        return resultados;
    });
}

namespace {

// Whether two texts are equal as the server compares them: its collation ignores letter case and
// trailing blanks.
bool igualEnServidor(QStringView a, QStringView b)
{
    const auto sinBlancos = [](QStringView t) {
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    return sinBlancos(a).compare(sinBlancos(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::vector<Resultado<bool>> EscribePlanApoderado(const QString& runApo, const QStringList& alumnos, int agno,
                                                  const std::vector<CuotaPlan>& cuotas,
                                                  const QString& colegioSinCuotaCero, const LibroBloqueado& plan,
                                                  Connection& cn, data::EscritorPlanes* escritor)
{
    return conOrigen(origen("fijar_montos_detalle"), [&] {
        // The plan as it stands after each step, new rows under folios of their own below 0.
        std::map<Folio, DetalleBloqueado> detalles = plan.detalles;
        std::map<Folio, MesBloqueado> meses = plan.meses;
        const auto suyo = [&](const MesBloqueado& m) { return m.agno == agno && igualEnServidor(m.runApo, runApo); };
        const auto deSusAlumnos = [&](const DetalleBloqueado& d) {
            return d.agno == agno &&
                   std::any_of(alumnos.begin(), alumnos.end(), [&](const QString& a) { return igualEnServidor(a, d.runAlu); });
        };

        // Each fee decided, a new one on the detail as its creation leaves it.
        std::vector<Resultado<bool>> resultados;
        std::map<Folio, data::MontosFijados> escritos;
        std::vector<data::DetalleNuevo> nuevos;
        std::vector<Folio> mesDeNuevo;
        std::map<std::tuple<QString, QString, int>, std::size_t> nuevoDe;
        std::map<std::size_t, std::vector<std::size_t>> negativos;  // a new detail's results that name its folio
        std::vector<data::MensualidadNueva> mesesNuevos;
        for (const CuotaPlan& c : cuotas) {
            if (c.folio != 0) {
                const MontosDecididos d =
                    decideMontos(c.folio, detalleConMes(c.folio, detalles, meses), c.montos, PrecioEnUF::PorProporcion);
                if (d.escrito)
                    escritos[c.folio] = *d.escrito;
                resultados.push_back(d.resultado);
                continue;
            }
            DetalleBloqueado creado;
            creado.estado = QString::fromLatin1(data::estados::kCancelada);
            const MontosDecididos d = decideMontos(0, creado, c.montos, PrecioEnUF::PorProporcion);
            const auto clave = std::make_tuple(c.runAlu, c.concepto, c.mes);
            auto n = nuevoDe.find(clave);
            if (n == nuevoDe.end()) {
                // Under the guardian's month row of its campus and month, made where he has none.
                const QString campus = data::CodigoCampus(c.colegio);
                const auto mes = std::find_if(meses.begin(), meses.end(), [&](const auto& m) {
                    return suyo(m.second) && m.second.mes == c.mes && igualEnServidor(data::CodigoCampus(m.second.colegio), campus);
                });
                Folio folioMens = mes == meses.end() ? 0 : mes->first;
                if (folioMens == 0) {
                    folioMens = -static_cast<Folio>(mesesNuevos.size()) - 1;
                    meses[folioMens] = MesBloqueado{QString::fromLatin1(data::estados::kCancelada), {}, {}, runApo, campus,
                                                    c.mes, agno};
                    mesesNuevos.push_back({c.colegio, c.mes, {}, {}, {}});
                }
                n = nuevoDe.emplace(clave, nuevos.size()).first;
                nuevos.push_back({c.runAlu, c.colegio, c.concepto, c.mes, {}, {}, {}});
                mesDeNuevo.push_back(folioMens);
            }
            data::DetalleNuevo& nuevo = nuevos[n->second];
            nuevo.montos = c.montos;
            nuevo.neto = d.escrito->neto;
            nuevo.estado = d.escrito->estado;
            if (d.negativo)
                negativos[n->second].push_back(resultados.size());
            resultados.push_back(d.resultado);
        }

        // The details as they are written, then the totals and states of their month rows from all
        // their details: the guardian's own from the plan held, another's read under its lock.
        std::set<Folio> tocados;
        for (const auto& [folio, e] : escritos) {
            DetalleBloqueado& d = detalles.at(folio);
            escribeEn(d, e.montos, e.neto, e.estado);
            d.colegio = data::CodigoCampus(d.colegio);
            tocados.insert(d.folioMens);
        }
        for (std::size_t i = 0; i < nuevos.size(); ++i) {
            DetalleBloqueado d;
            d.folioMens = mesDeNuevo[i];
            d.runAlu = nuevos[i].runAlu;
            d.concepto = nuevos[i].concepto;
            d.mes = nuevos[i].mes;
            d.agno = agno;
            d.colegio = data::CodigoCampus(nuevos[i].colegio);
            escribeEn(d, nuevos[i].montos, nuevos[i].neto, nuevos[i].estado);
            detalles[-static_cast<Folio>(i) - 1] = d;
            tocados.insert(d.folioMens);
        }
        const auto enSuMes = [&](const DetalleBloqueado& d) {
            const auto m = meses.find(d.folioMens);
            return m != meses.end() && suyo(m->second);
        };
        std::map<Folio, SumaMes> sumas;
        std::set<Folio> ajenos;
        for (Folio f : tocados) {
            if (suyo(meses.at(f)))
                sumas[f] = {};
            else
                ajenos.insert(f);
        }
        std::map<Folio, Pesos> abonos;  // the guardian's rows with details: their credit
        for (const auto& [folio, d] : detalles) {
            if (!enSuMes(d))
                continue;
            abonos[d.folioMens] += d.abono;
            const auto suma = sumas.find(d.folioMens);
            if (suma != sumas.end()) {
                suma->second.neto += d.neto;
                suma->second.netoDecimal = suma->second.netoDecimal + d.netoDecimal;
            }
        }
        const auto rehace = [&](Folio f, const SumaMes& suma) {
            const data::MontoMensualidadFijado fijado = mesFijado(f, meses.at(f), suma);
            MesBloqueado& m = meses.at(f);
            m.monto = fijado.monto;
            m.estado = fijado.estado;
            return fijado;
        };
        std::map<Folio, data::MontoMensualidadFijado> fijados;
        for (const auto& [f, suma] : sumas)
            fijados.emplace(f, rehace(f, suma));
        // The guardian's rows' credits and states, as RecalculaMensualidadesApoderado takes them.
        for (auto& [f, m] : meses) {
            if (!suyo(m))
                continue;
            const auto a = abonos.find(f);
            if (a != abonos.end())
                m.abono = a->second;
            m.estado = data::EstadoDerivado(m.estado, m.monto, m.abono).value_or(m.estado);
        }
        for (std::size_t i = 0; i < mesesNuevos.size(); ++i) {
            const MesBloqueado& m = meses.at(-static_cast<Folio>(i) - 1);
            const data::MontoMensualidadFijado& f = fijados.at(-static_cast<Folio>(i) - 1);
            mesesNuevos[i].monto = f.monto;
            mesesNuevos[i].montoDecimal = f.montoDecimal;
            mesesNuevos[i].estado = m.estado;
        }

        std::vector<data::MontosFijados> cambiados;
        for (const auto& [folio, e] : escritos)
            cambiados.push_back(e);
        if (escritor) {
            escritor->creaMensualidades(runApo, agno, mesesNuevos);
            escritor->creaDetalles(runApo, agno, nuevos);
            escritor->fijaDetalles(cambiados);
        } else {
            data::CreaMensualidadesPlan(runApo, agno, mesesNuevos, cn);
            data::CreaDetallesPlan(runApo, agno, nuevos, cn);
            data::FijaMontosDetalles(cambiados, cn);
        }
        for (const auto& [f, suma] : sumasBloqueadas(ajenos, cn))
            fijados.emplace(f, rehace(f, suma));
        std::vector<data::MensualidadRehecha> rehechas;
        for (const auto& [f, m] : meses) {
            if (f < 0)
                continue;
            const MesBloqueado& antes = plan.meses.at(f);
            const auto fijado = fijados.find(f);
            if (fijado == fijados.end() && m.abono == antes.abono && m.estado == antes.estado)
                continue;
            data::MensualidadRehecha r{{f, m.monto, {}, m.estado, data::EstadoCongelado(antes.estado)},
                                       fijado != fijados.end(), m.abono};
            if (fijado != fijados.end())
                r.montoDecimal = fijado->second.montoDecimal;
            rehechas.push_back(r);
        }
        if (escritor)
            escritor->fijaMensualidades(rehechas);
        else
            data::FijaMensualidadesPlan(rehechas, cn);
        // A new detail whose exemptions exceed its fee is named by the folio it was given.
        for (const auto& [i, cuales] : negativos) {
            const Folio folio = num_folio_dtll(nuevos[i].runAlu, nuevos[i].concepto, QString(), nuevos[i].mes, agno, cn).valor;
            for (std::size_t k : cuales)
                resultados[k].avisos.lineasLog << lineaSaldoNegativo(folio);
        }

        // The year tidied, each statement where the plan held gives it rows.
        bool sinMonto = false;
        for (auto& [folio, d] : detalles) {
            if (deSusAlumnos(d) && d.total == Pesos()) {
                sinMonto = sinMonto || !igualEnServidor(d.estado, QString::fromLatin1(data::estados::kErronea));
                d.estado = QString::fromLatin1(data::estados::kErronea);
            }
        }
        if (sinMonto)
            data::MarcaDetallesSinMonto(alumnos, agno, cn);
        std::set<Folio> borrables;  // those the deletes may take (a movement keeps a detail)
        for (const auto& [folio, d] : detalles) {
            const bool erroneo = igualEnServidor(d.estado, QString::fromLatin1(data::estados::kErronea)) && d.total == Pesos();
            const bool cuotaCero = !colegioSinCuotaCero.isEmpty() && igualEnServidor(d.concepto, QStringLiteral("ct00")) &&
                                   igualEnServidor(d.colegio, colegioSinCuotaCero.left(6));
            if (d.abono == Pesos() && ((deSusAlumnos(d) && (erroneo || cuotaCero)) || (d.agno == agno && erroneo && enSuMes(d))))
                borrables.insert(folio);
        }
        if (!borrables.empty())
            data::EliminaDetallesErroneos(runApo, alumnos, agno, cn, colegioSinCuotaCero);
        std::set<Folio> conDetalles;
        for (const auto& [folio, d] : detalles) {
            if (!borrables.count(folio))
                conDetalles.insert(d.folioMens);
        }
        const bool vaciados = std::any_of(meses.begin(), meses.end(),
                                          [&](const auto& m) { return suyo(m.second) && !conDetalles.count(m.first); });
        if (vaciados)
            data::EliminaMensualidadesVacias(runApo, agno, cn);
        if (vaciados || std::any_of(meses.begin(), meses.end(),
                                    [&](const auto& m) { return suyo(m.second) && m.second.abono >= m.second.monto; }))
            RetiraCuponesDelAnno(runApo, agno, resultados, cn);
        // The months the plan leaves owing that owed nothing before it get their coupons back.
        std::set<Folio> deudoresOtraVez;
        for (const auto& [f, m] : meses) {
            const auto antes = plan.meses.find(f);
            if (f >= 0 && suyo(m) && antes != plan.meses.end() && antes->second.abono >= antes->second.monto &&
                m.abono < m.monto)
                deudoresOtraVez.insert(f);
        }
        RestituyeCuponesDeMeses(deudoresOtraVez, resultados, cn);
        return resultados;
    });
}

std::optional<data::MontosUF> UFDeLosPesos(const DetalleBloqueado& d, Pesos total, Pesos neto, PrecioEnUF modo)
{
    if ((d.totalUF == UF() && d.netoUF == UF()) || (total == d.total && neto == d.neto))
        return std::nullopt;
    const auto redondea = [](__int128 n, __int128 den) { return common::Redondea(n, den, common::Redondeo::MitadPar); };
    data::MontosUF uf{d.totalUF, d.netoUF, UF()};
    if (modo == PrecioEnUF::PorProporcion) {
        // Its pesos no longer stand at any value: the next repricing prices them from these.
        uf.neto = total > Pesos() ? UF::DesdeDiezmilesimas(redondea(__int128(neto.valor()) * d.totalUF.diezmilesimas(),
                                                                    total.valor()))
                                  : UF();
        return uf;
    }
    // The value its pesos stand at: the one they were priced at or, not known, its gross over its UF
    // gross (its net over its UF net without them), kept to the cent as the day's values are; p
    // pesos at it, to four places (taken from the fee's own amounts where the value is not known).
    uf.valor = d.valorUF;
    std::function<UF(Pesos)> alValor;
    if (uf.valor > UF()) {
        alValor = [&](Pesos p) {
            return UF::DesdeDiezmilesimas(
                redondea(__int128(p.valor()) * UF::kEscala * UF::kEscala, uf.valor.diezmilesimas()));
        };
    } else {
        const bool porTotal = d.totalUF > UF() && d.total > Pesos();
        const UF baseUF = porTotal ? d.totalUF : d.netoUF;
        const Pesos base = porTotal ? d.total : d.neto;
        if (baseUF <= UF() || base <= Pesos())
            return std::nullopt;
        uf.valor = UF::DesdeDiezmilesimas(redondea(__int128(base.valor()) * UF::kEscala * 100, baseUF.diezmilesimas()) *
                                          (UF::kEscala / 100));
        alValor = [baseUF, base, &redondea](Pesos p) {
            return UF::DesdeDiezmilesimas(redondea(__int128(p.valor()) * baseUF.diezmilesimas(), base.valor()));
        };
    }
    if (total != d.total)
        uf.total = alValor(total);
    if (neto != d.neto)
        uf.neto = alValor(neto);
    return uf;
}

Pesos NetoDeMontos(const MontosDetalle& m)
{
    return en32Bits(en32Bits(m.total) - en32Bits(m.exencionHermano) - en32Bits(m.exencionBeca) -
                    en32Bits(m.exencionDescuento) - en32Bits(m.exencionConvenio) - en32Bits(m.exencionTipoPago));
}

namespace {

// A payment takes a fee up to its net as the lock read it, never above.
void revisaPago(Folio folioDtll, Pesos monto, const DetalleBloqueado& d, Connection* cn)
{
    if (monto > Pesos() && d.abono + monto > d.neto)
        throw AbonoSobreLoAdeudado(folioDtll, monto, d, cn);
}

}  // namespace

Resultado<bool> abonar_detalle(Folio folioDtll, Pesos monto, const QDate& fechaPago, Connection& cn)
{
    return conOrigenReintentado("abonar_detalle", cn, [&] {
        en32Bits(monto);
        Transaction tx(cn);
        // The detail, then its month row (read under the detail's lock); the month row's state is
        // derived after the detail's, whose messages come first.
        const LibroBloqueado libro = BloqueaLibro(FilasLibro::DeDetalles({folioDtll}), cn);
        if (const auto d = libro.detalles.find(folioDtll); d != libro.detalles.end())
            revisaPago(folioDtll, monto, d->second, &cn);
        const Folio folioMens = libro.mesDe(folioDtll);
        if (folioMens != 0)
            data::AbonaMensualidad(folioMens, monto, fechaPago, cn);
        data::AbonaDetalle(folioDtll, monto, fechaPago, cn);
        const data::EstadoDerivacion derivado = data::DerivaEstadoDetalle(folioDtll, cn);
        const Derivacion derivacion = derivado.derivacion;
        Resultado<bool> r = resultadoDetalle(derivacion, folioDtll);
        if (derivacion == Derivacion::SinCondicion) {
            // A reversal that takes the credit below 0 is refused whole.
            tx.rollback();
            return r;
        }
        data::EstadoDerivacion mes;
        if (folioMens == 0) {
            avisoSinFolio(r.avisos, 0);
        } else {
            mes = data::DerivaEstadoMensualidad(folioMens, cn);
            finance::derivado(mes.derivacion, folioMens, r.avisos);
        }
        RetiraCuponesSiSaldado(folioMens, mes, r.avisos, cn);
        if (monto < Pesos())
            RestituyeCuponesSiAdeuda(folioMens, mes, r.avisos, cn);
        tx.commit();
        return r;
    });
}

namespace {

Resultado<bool> decideAbono(Folio folioDtll, Pesos monto, const QDate& fechaPago, LibroBloqueado& libro,
                            Connection* cn)
{
    return conOrigen(origen("abonar_detalle"), [&] {
        en32Bits(monto);
        DetalleBloqueado& detalle = libro.detalles.at(folioDtll);
        revisaPago(folioDtll, monto, detalle, cn);
        // The states as DerivaEstado* would read them under the lock once the credit is written:
        // the detail's first, then its month row's.
        const std::optional<QString> estadoDetalle = data::EstadoDerivado(detalle.estado, detalle.neto, detalle.abono + monto);
        if (!estadoDetalle)
            return resultadoDetalle(Derivacion::SinCondicion, folioDtll);
        Resultado<bool> r = resultadoDetalle(Derivacion::Escrita, folioDtll);
        const Folio folioMens = detalle.folioMens;
        const auto mes = folioMens == 0 ? libro.meses.end() : libro.meses.find(folioMens);
        if (mes != libro.meses.end()) {
            const std::optional<QString> estadoMes =
                data::EstadoDerivado(mes->second.estado, mes->second.monto, mes->second.abono + monto);
            if (!estadoMes)
                throw ErrorFinanzas(numeroError(errores::kComparacionMes),
                                    QStringLiteral("Error desconocido en comparación de montos"),
                                    origen("actualiza_estado_mens"));
            mes->second.abono += monto;
            mes->second.estado = *estadoMes;
        }
        detalle.abono += monto;
        detalle.estado = *estadoDetalle;
        detalle.fechaPago = fechaPago;
        if (folioMens == 0 || mes == libro.meses.end())
            avisoSinFolio(r.avisos, folioMens);
        return r;
    });
}

}  // namespace

Resultado<bool> DecideAbonoBloqueado(Folio folioDtll, Pesos monto, const QDate& fechaPago, LibroBloqueado& libro)
{
    return decideAbono(folioDtll, monto, fechaPago, libro, nullptr);
}

Resultado<bool> DecideAbonoBloqueado(Folio folioDtll, Pesos monto, const QDate& fechaPago, LibroBloqueado& libro,
                                     Connection& cn)
{
    return decideAbono(folioDtll, monto, fechaPago, libro, &cn);
}

Resultado<bool> AbonaDetalleBloqueado(Folio folioDtll, Pesos monto, const QDate& fechaPago, LibroBloqueado& libro,
                                      Connection& cn)
{
    const Resultado<bool> r = DecideAbonoBloqueado(folioDtll, monto, fechaPago, libro, cn);
    if (!r.valor)
        return r;
    return conOrigen(origen("abonar_detalle"), [&] {
        // A frozen state is left as it is, and so is the month row's campus then.
        const DetalleBloqueado& detalle = libro.detalles.at(folioDtll);
        const auto mes = detalle.folioMens == 0 ? libro.meses.end() : libro.meses.find(detalle.folioMens);
        if (mes != libro.meses.end()) {
            if (data::EstadoCongelado(mes->second.estado))
                data::AbonaMensualidad(detalle.folioMens, monto, fechaPago, cn);
            else
                data::AbonaMensualidadConEstado(detalle.folioMens, monto, fechaPago, mes->second.estado, cn);
        }
        if (data::EstadoCongelado(detalle.estado))
            data::AbonaDetalle(folioDtll, monto, fechaPago, cn);
        else
            data::AbonaDetalleConEstado(folioDtll, monto, fechaPago, detalle.estado, cn);
        return r;
    });
}

std::vector<CuponRetirado> EscribeAbonosBloqueados(const std::map<Folio, Pesos>& abonos, const QDate& fechaPago,
                                                   const LibroBloqueado& libro, Connection& cn)
{
    // A state frozen before the credits is frozen after them: derivation never leaves one nor enters one.
    const auto abono = [](Folio folio, Pesos monto, const QString& estado) {
        return data::AbonoDeFila{folio, monto, data::EstadoCongelado(estado) ? std::nullopt : std::optional(estado)};
    };
    std::map<Folio, Pesos> porMes;
    std::vector<data::AbonoDeFila> detalles;
    for (const auto& [folioDtll, monto] : abonos) {
        const DetalleBloqueado& detalle = libro.detalles.at(folioDtll);
        detalles.push_back(abono(folioDtll, monto, detalle.estado));
        if (detalle.folioMens != 0 && libro.meses.count(detalle.folioMens) > 0)
            porMes[detalle.folioMens] += monto;
    }
    std::vector<data::AbonoDeFila> meses;
    for (const auto& [folioMens, monto] : porMes)
        meses.push_back(abono(folioMens, monto, libro.meses.at(folioMens).estado));
    data::AbonaMensualidades(meses, fechaPago, cn);
    data::AbonaDetalles(detalles, fechaPago, cn);
    // `libro` holds the rows as the credits leave them: a month taken back from having nothing to
    // pay to owing may get its coupons back.
    std::set<Folio> devueltos;
    for (const auto& [folioMens, monto] : porMes) {
        const MesBloqueado& mes = libro.meses.at(folioMens);
        if (monto < Pesos() && mes.abono < mes.monto && mes.abono - monto >= mes.monto)
            devueltos.insert(folioMens);
    }
    return RestituyeCuponesDeMeses(devueltos, cn);
}

std::optional<CuotaAbonada> LeeCuotaAbonada(Folio folioDtll, bool bloquea, Connection& cn)
{
    const platform::RecordSet d = cn.query(
        QStringLiteral("SELECT monto_tot_cuota, monto_abono, fech_venc FROM fnza_detalle_mensualidad WHERE folio_dtll = ?") +
            (bloquea ? QStringLiteral(" FOR UPDATE") : QString()),
        {folioDtll});
    if (d.isEmpty())
        return std::nullopt;
    return CuotaAbonada{Pesos::deCampo(d.field(0)), Pesos::deCampo(d.field(1)), d.field(2).toDate()};
}

ErrorFinanzas AbonoImposible(Folio folioDtll, Pesos monto, Connection& cn)
{
    const std::optional<CuotaAbonada> d = LeeCuotaAbonada(folioDtll, false, cn);
    if (!d)
        return ErrorFinanzas(numeroError(errores::kComparacionDetalle),
                             QStringLiteral("La cuota de folio interno nº%1 ya no existe.").arg(folioDtll));
    return AbonoImposible(folioDtll, monto, *d);
}

ErrorFinanzas AbonoImposible(Folio folioDtll, Pesos monto, const CuotaAbonada& d)
{
    return ErrorFinanzas(numeroError(errores::kComparacionDetalle),
                         QStringLiteral("La cuota de folio interno nº%1 (vencimiento %2) vale $%3 y tiene abonados $%4: "
                                        "%5 $%6 la dejaría con $%7 abonados, lo que no puede quedar registrado.")
                             .arg(folioDtll)
                             .arg(d.textoVencimiento(), d.neto.texto(), d.abono.texto(),
                                  monto < Pesos() ? QStringLiteral("devolverle") : QStringLiteral("abonarle"),
                                  (monto < Pesos() ? -monto : monto).texto(), (d.abono + monto).texto()));
}

ErrorFinanzas AbonoSobreLoAdeudado(Folio folioDtll, Pesos monto, const DetalleBloqueado& d, Connection* cn)
{
    QString concepto = d.concepto;
    QStringList boletas;
    if (cn) {
        concepto = TraduceConceptoDtll(d.concepto, *cn);
        // The live receipts whose movements credited this fee (an academy receipt only hangs on it).
        const platform::RecordSet rs = cn->query(
            QStringLiteral("SELECT DISTINCT b.folio_blta_fisico FROM fnza_dtll_mvto l "
                           "JOIN fnza_boletas b ON b.folio_blta = l.folio_blta "
                           "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = l.folio_mvto "
                           "JOIN fnza_detalle_mensualidad d ON d.folio_dtll = l.folio_dtll "
                           "WHERE l.folio_dtll = ? AND b.tipo_doc = 'blta' AND b.estado_blta NOT IN ('nula', 'devo') "
                           "AND m.monto_pago > 0 AND ") +
                CondicionAbonaSuDetalle(QStringLiteral("m"), QStringLiteral("d")) +
                QStringLiteral(" ORDER BY b.folio_blta_fisico"),
            {folioDtll});
        for (qsizetype i = 0; i < rs.recordCount(); ++i)
            boletas << rs.at(i, 0).toString();
    }
    QString pagadaCon;
    if (boletas.size() == 1)
        pagadaCon = QStringLiteral(", pagados con la boleta nº%1").arg(boletas.front());
    else if (!boletas.isEmpty())
        pagadaCon = QStringLiteral(", pagados con las boletas nº%1").arg(boletas.join(QStringLiteral(", ")));
    return ErrorFinanzas(numeroError(errores::kAbonoSobreCuota),
                         QStringLiteral("La cuota de %1 %2 (%3) del alumno %4, folio interno nº%5, vale $%6 y ya tiene "
                                        "abonados $%7%8: un pago de $%9 la dejaría abonada sobre su valor. No se "
                                        "registró el pago.")
                             .arg(common::NombreMes(d.mes))
                             .arg(d.agno)
                             .arg(concepto, d.runAlu.trimmed())
                             .arg(folioDtll)
                             .arg(d.neto.texto(), d.abono.texto(), pagadaCon, monto.texto()));
}

std::optional<platform::MessageRequest> AvisoSaldoAFavor(Folio folioDtll, const QDate& vencimiento, Pesos abono,
                                                         Pesos netoNuevo)
{
    if (netoNuevo >= abono)
        return std::nullopt;
    return platform::MessageRequest{
        QStringLiteral("La cuota de folio interno nº%1 (vencimiento %2) tiene abonados $%3 y su nuevo valor es $%4: le "
                       "quedan $%5 abonados sobre su valor, a favor del apoderado.")
            .arg(folioDtll)
            .arg(vencimiento.toString(QStringLiteral("dd/MM/yyyy")), abono.texto(), netoNuevo.texto(),
                 (abono - netoNuevo).texto()),
        QStringLiteral("Cuota con saldo a favor"), platform::Icon::Information};
}

// --- Locks ----------------------------------------------------------------------------------------

Folio BloqueaMesDeDetalle(Folio folioDtll, Connection& cn)
{
    Folio folioMens = num_mens_from_dtll(folioDtll, cn);
    // A detail this transaction's snapshot does not show (another workstation created it since)
    // is read under its own lock.
    if (folioMens == 0)
        folioMens = BloqueaLibro(FilasLibro::DeDetalles({folioDtll}), cn).mesDe(folioDtll);
    // A detail moved to another month row meanwhile (or deleted) is followed once more.
    for (int vuelta = 0; vuelta < 2 && folioMens != 0; ++vuelta) {
        const platform::RecordSet hermanos = cn.query(
            QStringLiteral("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE folio_mens = ? ORDER BY folio_dtll "
                           "FOR UPDATE"),
            {folioMens});
        for (qsizetype i = 0; i < hermanos.recordCount(); ++i) {
            if (hermanos.at(i, 0).toLongLong() == folioDtll)
                return data::BloqueaMensualidad(folioMens, cn) ? folioMens : 0;
        }
        folioMens = BloqueaLibro(FilasLibro::DeDetalles({folioDtll}), cn).mesDe(folioDtll);
    }
    return 0;
}

namespace {

std::vector<ParteDelLibro> partesPlanes(const QStringList& runApos, int agno, const std::optional<QStringList>& alumnos)
{
    const QString apoderados = runApos.size() == 1
                                   ? QStringLiteral("= ?")
                                   : QStringLiteral("IN (%1)").arg(platform::marcasSql(runApos.size()));
    platform::Params deLosApoderados;
    for (const QString& r : runApos)
        deLosApoderados << r;
    deLosApoderados << agno;
    // Each table by the index that reaches the guardian's or his students' rows: the server would
    // otherwise weigh, at every read, each of the many others that the year alone reaches.
    std::vector<ParteDelLibro> partes{
        {false, QStringLiteral("fnza_mensualidad"),
         QStringLiteral("fnza_mensualidad USE INDEX (fnza_mensualidad_apoderado_caja) WHERE run_apo %1 AND agno = ?")
             .arg(apoderados),
         deLosApoderados},
        // Read by the guardian's or the students' index, not in folio order (the locks are taken
        // in folio order): a server whose statistics lag behind a ledger just filled may
        // otherwise walk the whole year by its key or its year index, and under the lock, lock it.
        {true, QStringLiteral("d"),
         QStringLiteral("fnza_detalle_mensualidad d JOIN fnza_mensualidad m USE INDEX "
                        "(fnza_mensualidad_apoderado_caja) ON m.folio_mens = d.folio_mens WHERE m.run_apo %1 "
                        "AND m.agno = ?")
             .arg(apoderados),
         deLosApoderados}};
    if (!alumnos) {
        // The students first, whatever the statistics say of the ledger.
        partes.push_back({true, QStringLiteral("a"),
                          QStringLiteral("apo_x_alu x USE INDEX (apo_x_alu_apoderado) JOIN matriculas e USE INDEX "
                                         "(matriculas_clave) ON e.ci_alu = x.ci_alu AND e.anno_mat = x.agno "
                                         "STRAIGHT_JOIN fnza_detalle_mensualidad a FORCE INDEX (fnza_detalle_alumno) "
                                         "ON a.run_alu = x.ci_alu AND a.agno = x.agno WHERE x.rut_apo %1 AND x.agno = ?")
                              .arg(apoderados),
                          deLosApoderados});
    } else if (!alumnos->isEmpty()) {
        platform::Params valores{agno};
        for (const QString& a : *alumnos)
            valores << a;
        partes.push_back({true, QStringLiteral("fnza_detalle_mensualidad"),
                          QStringLiteral("fnza_detalle_mensualidad FORCE INDEX (fnza_detalle_alumno) "
                                         "WHERE agno = ? AND run_alu IN (%1)")
                              .arg(platform::marcasSql(alumnos->size())),
                          valores});
    }
    return partes;
}

}  // namespace

std::vector<ParteDelLibro> PartesPlanApoderado(const QString& runApo, int agno, const std::optional<QStringList>& alumnos)
{
    return partesPlanes({runApo}, agno, alumnos);
}

std::vector<ParteDelLibro> PartesPlanesApoderados(const QStringList& runApos, int agno)
{
    return partesPlanes(runApos, agno, std::nullopt);
}

LibroBloqueado BloqueaPlanApoderado(const QString& runApo, const QStringList& alumnos, int agno, Connection& cn)
{
    return BloqueaVigente(PartesPlanApoderado(runApo, agno, alumnos), cn);
}

QList<Folio> RehaceMesesDeOtrosApoderados(const std::map<Folio, QString>& meses, const QString& runApo, Connection& cn)
{
    QList<Folio> ajenos;
    for (const auto& [folioMens, suyo] : meses)
        if (suyo.trimmed() != runApo.trimmed())
            ajenos << folioMens;
    data::RehaceMensualidades(ajenos, cn);
    return ajenos;
}

// --- Readers --------------------------------------------------------------------------------------

std::optional<ConceptoDetalle> concepto_de_detalle(Folio folioDtll, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT concepto, fech_venc, monto_tot_cuota - monto_abono FROM fnza_detalle_mensualidad "
                       "WHERE folio_dtll = ?"),
        {folioDtll});
    if (rs.isEmpty())
        return std::nullopt;
    return ConceptoDetalle{rs.field(0).toString(), rs.field(1).toDate(), Pesos::deCampo(rs.field(2))};
}

std::vector<DetalleMes> DtllMesAlu(const QString& runAlu, const QString&, int mes, int agno, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT folio_dtll, concepto, fech_venc, monto_total, monto_exen_hno, monto_exen_bca, "
                       "monto_exen_desc + monto_exen_tipo_pago, monto_exen_conv, monto_tot_cuota, monto_abono, "
                       "fech_pago, estado_dtll, cod_convenio FROM fnza_detalle_mensualidad "
                       "WHERE run_alu = ? AND mes = ? AND agno = ? AND estado_dtll NOT IN ('%1', '%2', '%3')")
            .arg(QLatin1String(data::estados::kNula), QLatin1String(data::estados::kRetirado),
                 QLatin1String(data::estados::kRepactada)),
        {runAlu, mes, agno});
    std::vector<DetalleMes> detalles;
    detalles.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        DetalleMes d;
        d.folioDtll = rs.at(i, 0).toLongLong();
        d.concepto = rs.at(i, 1).toString();
        d.fechaVencimiento = rs.at(i, 2).toDate();
        d.total = Pesos::deCampo(rs.at(i, 3));
        d.exencionHermano = Pesos::deCampo(rs.at(i, 4));
        d.exencionBeca = Pesos::deCampo(rs.at(i, 5));
        d.exencionDescuento = Pesos::deCampo(rs.at(i, 6));
        d.exencionConvenio = Pesos::deCampo(rs.at(i, 7));
        d.neto = Pesos::deCampo(rs.at(i, 8));
        d.abono = Pesos::deCampo(rs.at(i, 9));
        // The zero date reads as an invalid date: never credited.
        const QDate pago = rs.at(i, 10).toDate();
        if (pago.isValid())
            d.fechaPago = pago;
        d.estado = rs.at(i, 11).toString();
        d.codConvenio = rs.at(i, 12).toString();
        detalles.push_back(std::move(d));
    }
    return detalles;
}

bool dtll_impago(Folio folioDtll, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT estado_dtll FROM fnza_detalle_mensualidad WHERE folio_dtll = ?"), {folioDtll});
    if (rs.isEmpty())
        throw ErrorFinanzas(numeroError(errores::kSinEstadoDetalle),
                            QStringLiteral("No se encontro estado para el detalle Folio nº") + QString::number(folioDtll),
                            QStringLiteral("Mod_Funciones_Fnzas.dtll_impago"));
    return rs.field(0).toString() == QLatin1String(data::estados::kImpaga);
}

}  // namespace kalmeo::finance
