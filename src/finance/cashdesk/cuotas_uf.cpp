#include "finance/cashdesk/cuotas_uf.h"

#include "common/rut.h"
#include "data/bitacoras.h"
#include "data/cuotas_uf.h"
#include "finance/cashdesk/boletas_masivas.h"
#include "finance/ledger/cupones_sin_deuda.h"
#include "finance/ledger/mensualidades.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"

#include <algorithm>
#include <map>
#include <set>

namespace kalmeo::finance {

using common::Pesos;
using common::UF;
using platform::Connection;

PerfilCuotasUF PerfilCuotasUF::Descarga(const AjustesCaja& ajustes)
{
    return {0, ajustes.umbralAjusteUF};
}

PerfilCuotasUF PerfilCuotasUF::Ventana(const AjustesCaja& ajustes)
{
    return {ajustes.annoMinimoUF, ajustes.umbralAjusteUF};
}

std::optional<QString> ValorUFDelDia(const QDate& fecha, Connection& cn)
{
    const QVariant valor = cn.scalar(QStringLiteral("SELECT CAST(valor AS CHAR) FROM fnza_valor_uf WHERE fecha = ? LIMIT 1"),
                                     {fecha});
    if (!valor.isValid())
        return std::nullopt;
    return valor.toString();
}

std::optional<Pesos> AjusteRedondeoUF(const UF& s, const UF& v, Pesos p, int alumnos, int umbralUF)
{
    if (s < UF::DesdeDiezmilesimas(qint64(umbralUF) * UF::kEscala))
        return std::nullopt;
    const Pesos t(common::Redondea(static_cast<__int128>(s.diezmilesimas()) * v.diezmilesimas(),
                                   static_cast<__int128>(UF::kEscala) * UF::kEscala, common::Redondeo::MitadPar));
    const Pesos d = t - p;
    if (d == Pesos() || std::max(d, -d) > Pesos(alumnos))
        return std::nullopt;
    return d;
}

namespace {

// A fee's exemptions in pesos: sibling, scholarship, agreement, payment type and the discount.
struct Exenciones {
    Pesos hermano, beca, convenio, tipoPago, descuento;

    static Exenciones De(const DetalleBloqueado& d)
    {
        return {d.exencionHermano, d.exencionBeca, d.exencionConvenio, d.exencionTipoPago, d.descuento};
    }
    Pesos suma() const { return hermano + beca + convenio + tipoPago + descuento; }
    bool operator==(const Exenciones&) const = default;

    // The whole exemption `total` shared as these are: each but the discount keeps its share of the
    // whole (to the peso below), the discount takes the rest, so the gross less them is the net. Without
    // a whole to share, the discount carries all of it, as the UF fees always did.
    Exenciones repartidas(Pesos total) const
    {
        const Pesos antes = suma();
        if (antes <= Pesos() || total < Pesos())
            return {hermano, beca, convenio, tipoPago, total - (hermano + beca + convenio + tipoPago)};
        const auto parte = [&](Pesos e) { return e.Porcion(total.valor(), antes.valor(), common::Redondeo::Trunca); };
        Exenciones r{parte(hermano), parte(beca), parte(convenio), parte(tipoPago), Pesos()};
        r.descuento = total - (r.hermano + r.beca + r.convenio + r.tipoPago);
        return r;
    }
};

// A detail of the guardian's month rows as the repricing sees it under the lock.
struct CuotaUFLeida {
    Folio folio = 0;
    const DetalleBloqueado* bloqueado = nullptr;
    UF total, neto;  // monto_total_UF, monto_tot_cuota_UF
    UF netoDecimal;  // monto_tot_cuota_d, for the month row's decimal total
    // The pesos it ends with.
    Pesos pesosTotal, pesosNeto;
    Exenciones exenciones;
    bool elegida = false;  // an open monthly fee in UF of one of the guardian's students
    bool alValor = false;  // priced at this value already: it keeps its pesos, a price typed in them too

    bool enUF() const { return total != UF() || neto != UF(); }
};

// What an open fee priced in UF costs at the day's value `v`. One whose pesos stand at that value
// already (priced at it, or saved at it: a price typed in pesos and kept in UF, which four places of
// UF may not give back to the peso) keeps them; so does one whose gross is just that of its UF gross
// and its net that of its UF net to the UF's precision and a peso. Otherwise an unpaid one takes its
// UF amounts at the value; one paid in part keeps what it was paid, what it still owes is taken from
// the value its pesos stand at (or its gross over its UF gross) to the day's, and its gross moves by
// as much, its exemptions as they were.
struct PrecioUFDelDia {
    Pesos total, neto;
    bool alValor = false;

    static PrecioUFDelDia De(const DetalleBloqueado& d, const UF& v)
    {
        using common::Redondeo;
        PrecioUFDelDia p{d.total, d.neto};
        const Pesos total = d.totalUF.enPesos(v, Redondeo::MitadArriba);
        constexpr __int128 kEscalas = __int128(UF::kEscala) * UF::kEscala;
        if (d.valorUF > UF() && d.valorUF == v) {
            p.alValor = true;
            return p;
        }
        if (d.abono > Pesos()) {
            p.alValor = d.valorUF <= UF() && d.totalUF > UF() && total == d.total;
            const Pesos debe = d.neto - d.abono;
            // What it still owes in UF: its pesos at the value they stand at.
            __int128 numerador = 0, denominador = 0;
            if (d.valorUF > UF()) {
                numerador = __int128(debe.valor()) * v.diezmilesimas();
                denominador = d.valorUF.diezmilesimas();
            } else if (d.totalUF > UF() && d.total > Pesos()) {
                numerador = __int128(debe.valor()) * v.diezmilesimas() * d.totalUF.diezmilesimas();
                denominador = __int128(d.total.valor()) * kEscalas;
            } else if (d.netoUF > UF() && d.neto > Pesos()) {
                numerador = __int128(debe.valor()) * v.diezmilesimas() * d.netoUF.diezmilesimas();
                denominador = __int128(d.neto.valor()) * kEscalas;
            }
            if (p.alValor || denominador == 0 || debe < Pesos())
                return p;
            // The gross moves with it: no part of what was paid shows as an exemption.
            p.neto = d.abono + Pesos(common::Redondea(numerador, denominador, Redondeo::MitadArriba));
            p.total = d.total + (p.neto - d.neto);
            return p;
        }
        const __int128 diferencia = __int128(d.neto.valor()) * kEscalas - __int128(d.netoUF.diezmilesimas()) * v.diezmilesimas();
        const __int128 tolerancia = __int128(v.diezmilesimas()) / 2 + kEscalas;
        p.alValor = total == d.total && (diferencia < 0 ? -diferencia : diferencia) <= tolerancia;
        if (!p.alValor) {
            p.total = total;
            p.neto = d.netoUF.enPesos(v, Redondeo::MitadArriba);
        }
        return p;
    }
};

bool abierto(const QString& estado)
{
    return estado == QLatin1String(data::estados::kImpaga) || estado == QLatin1String(data::estados::kAbonada);
}

// A month row the settlement counts (the earliest) and moves: after February, neither paid nor over-credited.
bool mesAbiertoUF(int mes, const QString& estado)
{
    return mes > 2 && estado != QLatin1String(data::estados::kCancelada) &&
           estado != QLatin1String(data::estados::kCredito);
}

// The students of the guardian's year in RUN order (by the number, then the text).
QStringList alumnosEnOrden(const QString& rutApo, int agno, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT DISTINCT ci_alu FROM apo_x_alu WHERE agno = ? AND rut_apo = ?"), {agno, rutApo});
    QStringList alumnos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        alumnos << rs.at(i, 0).toString();
    std::sort(alumnos.begin(), alumnos.end(), [](const QString& a, const QString& b) {
        const qint64 na = common::RutSinDigito(a).trimmed().toLongLong();
        const qint64 nb = common::RutSinDigito(b).trimmed().toLongLong();
        return na != nb ? na < nb : a < b;
    });
    return alumnos;
}

ResultadoCuotasUF repreciaBloqueado(const QString& rutApo, const QDate& fecha, int agno, const QString& textoV,
                                    const UF& v, const PerfilCuotasUF& perfil, Connection& cn)
{
    ResultadoCuotasUF r;
    const QStringList alumnos = alumnosEnOrden(rutApo, agno, cn);
    const LibroBloqueado libro = BloqueaPlanApoderado(rutApo, alumnos, agno, cn);

    // Under the lock: the guardian's month rows with their month, and the UF amounts of the details
    // under them, the only ones a repricing of this guardian touches.
    std::map<Folio, int> mesDeFila;
    std::map<Folio, CuotaUFLeida> cuotas;
    {
        platform::Params valores{rutApo, agno};
        QString detalles;
        for (const auto& [folio, d] : libro.detalles)
            valores << folio;
        if (!libro.detalles.empty())
            detalles = QStringLiteral(" UNION ALL (SELECT 'd', folio_dtll, 0, monto_total_UF, monto_tot_cuota_UF, "
                                      "monto_tot_cuota_d FROM fnza_detalle_mensualidad WHERE folio_dtll IN (%1) FOR UPDATE)")
                           .arg(platform::marcasSql(static_cast<qsizetype>(libro.detalles.size())));
        const platform::RecordSet rs = cn.query(
            QStringLiteral("(SELECT 'm', folio_mens, mes, 0, 0, 0 FROM fnza_mensualidad WHERE run_apo = ? AND agno = ? "
                           "FOR UPDATE)") +
                detalles,
            valores);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const Folio folio = rs.at(i, 1).toLongLong();
            if (rs.at(i, 0).toString() == QLatin1String("m")) {
                if (libro.meses.count(folio))
                    mesDeFila[folio] = rs.at(i, 2).toInt();
                continue;
            }
            CuotaUFLeida c;
            c.folio = folio;
            c.bloqueado = &libro.detalles.at(folio);
            c.total = UF::deCampo(rs.at(i, 3));
            c.neto = UF::deCampo(rs.at(i, 4));
            c.netoDecimal = UF::deCampo(rs.at(i, 5));
            c.pesosTotal = c.bloqueado->total;
            c.pesosNeto = c.bloqueado->neto;
            cuotas[folio] = c;
        }
    }

    // Each open monthly fee in UF of the guardian's students, priced from its UF amounts; one paid in
    // part keeps what it was paid and only what it still owes takes the day's value.
    for (auto& [folio, c] : cuotas) {
        const DetalleBloqueado& d = *c.bloqueado;
        c.exenciones = Exenciones::De(d);
        c.elegida = mesDeFila.count(d.folioMens) && alumnos.contains(d.runAlu) && d.agno == agno &&
                    d.concepto == QLatin1String("esco") && abierto(d.estado) && c.enUF();
        if (!c.elegida)
            continue;
        const PrecioUFDelDia p = PrecioUFDelDia::De(d, v);
        c.alValor = p.alValor;
        c.pesosTotal = p.total;
        c.pesosNeto = p.neto;
        if (c.pesosTotal != d.total || c.pesosNeto != d.neto)
            c.exenciones = c.exenciones.repartidas(c.pesosTotal - c.pesosNeto);
    }

    // S from each student's earliest open fee; the last student who has one takes the settlement.
    std::map<QString, const CuotaUFLeida*> primera;
    for (const auto& [folio, c] : cuotas) {
        if (!c.elegida)
            continue;
        const CuotaUFLeida*& p = primera[c.bloqueado->runAlu];
        if (!p || c.bloqueado->mes < p->bloqueado->mes)
            p = &c;
    }
    QString ultimo;
    for (const QString& alu : alumnos) {
        const auto p = primera.find(alu);
        if (p == primera.end())
            continue;
        r.totalUF = r.totalUF + p->second->neto;
        ultimo = alu;
    }

    // The earliest open month: P the pesos of its UF monthly fees (credits and other charges are not
    // what the UF total converts); D moves the last student's open fees of the open months.
    std::optional<int> mesAbierto;
    for (const auto& [folioMens, mes] : mesDeFila) {
        if (mesAbiertoUF(mes, libro.meses.at(folioMens).estado) && (!mesAbierto || mes < *mesAbierto))
            mesAbierto = mes;
    }
    if (mesAbierto && !primera.empty()) {
        Pesos p;
        for (const auto& [folio, c] : cuotas) {
            const DetalleBloqueado& d = *c.bloqueado;
            if (mesDeFila.count(d.folioMens) && mesDeFila.at(d.folioMens) == *mesAbierto &&
                d.concepto == QLatin1String("esco") && c.enUF() && !data::EstadoCongelado(d.estado))
                // A fee paid at another day's value counts at this one's, so D stays the rounding alone.
                p += c.neto.enPesos(v, common::Redondeo::MitadArriba);
        }
        r.ajuste = AjusteRedondeoUF(r.totalUF, v, p, static_cast<int>(primera.size()), perfil.umbralAjuste);
        bool movido = false;
        for (auto& [folio, c] : cuotas) {
            const DetalleBloqueado& d = *c.bloqueado;
            // A fee that kept its pesos carries the settlement it was given at this value already;
            // one the settlement would take below what was credited to it keeps its price.
            if (!r.ajuste || !c.elegida || c.alValor || d.runAlu != ultimo ||
                !mesAbiertoUF(mesDeFila.at(d.folioMens), libro.meses.at(d.folioMens).estado) ||
                c.pesosNeto + *r.ajuste < std::max(d.abono, Pesos()))
                continue;
            c.pesosTotal += *r.ajuste;
            c.pesosNeto += *r.ajuste;
            movido = true;
        }
        if (!movido)
            r.ajuste.reset();
    }

    // The fees whose pesos changed, with their states by the ledger's rule.
    std::vector<data::PrecioCuotaUF> precios;
    for (auto& [folio, c] : cuotas) {
        const DetalleBloqueado& d = *c.bloqueado;
        if (!c.elegida || (c.pesosTotal == d.total && c.pesosNeto == d.neto && c.exenciones == Exenciones::De(d)))
            continue;
        const std::optional<QString> estado = data::EstadoDerivado(d.estado, en32Bits(c.pesosNeto), d.abono);
        if (!estado) {
            c.pesosTotal = d.total;  // its amounts match no state: it keeps what it had
            c.pesosNeto = d.neto;
            continue;
        }
        const Exenciones& e = c.exenciones;
        precios.push_back({folio, en32Bits(c.pesosTotal), en32Bits(e.descuento), c.pesosNeto, *estado,
                           en32Bits(e.hermano), en32Bits(e.beca), en32Bits(e.convenio), en32Bits(e.tipoPago), v});
        if (c.pesosNeto < d.neto)
            if (auto a = AvisoSaldoAFavor(folio, d.vencimiento, d.abono, c.pesosNeto))
                r.saldosAFavor.push_back(*a);
    }

    // Every month row of the guardian's year takes the sum of its own details where it differs.
    std::map<Folio, std::pair<Pesos, UF>> sumas;
    for (const auto& [folio, c] : cuotas) {
        auto& s = sumas[c.bloqueado->folioMens];
        s.first += c.pesosNeto;
        s.second = s.second + c.netoDecimal;
    }
    std::vector<data::MontoMensualidadFijado> meses;
    for (const auto& [folioMens, suma] : sumas) {
        const MesBloqueado& m = libro.meses.at(folioMens);
        if (!mesDeFila.count(folioMens) || suma.first == m.monto)
            continue;
        const Pesos monto = en32Bits(suma.first);
        const std::optional<QString> estado = data::EstadoDerivado(m.estado, monto, m.abono);
        if (!estado)
            throw ErrorFinanzas(numeroError(errores::kComparacionMes),
                                QStringLiteral("Error desconocido en comparación de montos"),
                                QStringLiteral("ActualizaCuotasUF"));
        meses.push_back({folioMens, monto, suma.second, *estado, data::EstadoCongelado(m.estado)});
    }

    data::FijaPreciosCuotasUF(precios, cn);
    data::FijaMontosMensualidades(meses, cn);
    // A month the new amounts leave with nothing to pay takes its coupons out of collection; one that
    // had nothing to pay and owes again gets back those it lost. Judged on the credits as the lock
    // read them, which no one can change before the commit; the coupons are locked after the rows.
    const MesesRepreciados juzgados = JuzgaMesesRepreciados(meses, libro);
    Avisos cupones;
    AvisaCuponesRetirados(RetiraCuponesSinDeuda(juzgados.saldados, cn), cupones);
    AvisaCuponesRestituidos(RestituyeCuponesDeMeses(juzgados.adeudados, cn), cupones);
    r.cupones = std::move(cupones.mensajes);
    r.cuotasCambiadas = static_cast<int>(precios.size());
    r.mesesCambiados = static_cast<int>(meses.size());
    if (r.cambio()) {
        QString detalle = QStringLiteral("Cuotas del año %1 a la UF del %2 (%3): %4 cuotas y %5 meses")
                              .arg(agno)
                              .arg(fecha.toString(QStringLiteral("dd/MM/yyyy")), textoV)
                              .arg(r.cuotasCambiadas)
                              .arg(r.mesesCambiados);
        if (r.ajuste)
            detalle += QStringLiteral("; ajuste de %1 en %2").arg(r.ajuste->texto(), ultimo);
        data::BitacoraFinanzas(QString(), rutApo, QStringLiteral("Cuotas UF"), detalle, 0, 0, cn);
    }
    return r;
}

}  // namespace

std::vector<platform::MessageRequest> ResultadoCuotasUF::mensajes() const
{
    std::vector<platform::MessageRequest> todos = saldosAFavor;
    todos.insert(todos.end(), cupones.begin(), cupones.end());
    return todos;
}

ResultadoCuotasUF ActualizaCuotasUF(const QString& rutApo, const QDate& fecha, int agno, Connection& cn,
                                    const PerfilCuotasUF& perfil)
{
    ResultadoCuotasUF r;
    if (perfil.annoMinimo > 0 && agno < perfil.annoMinimo) {
        r.fueraDeAnnos = true;
        return r;
    }
    const std::optional<QString> valor = ValorUFDelDia(fecha, cn);
    if (!valor) {
        r.sinValorUF = true;
        return r;
    }
    const std::optional<UF> v = UF::deTexto(*valor);
    if (!v)
        throw ErrorFinanzas(0, QStringLiteral("El valor de la UF del día %1 no es un número: %2")
                                   .arg(fecha.toString(QStringLiteral("dd/MM/yyyy")), *valor),
                            QStringLiteral("ActualizaCuotasUF"));
    return platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        ResultadoCuotasUF res = repreciaBloqueado(rutApo, fecha, agno, *valor, *v, perfil, cn);
        tx.commit();
        res.valorUF = *valor;
        return res;
    });
}

QStringList ConvierteUFDescarga(const QString& convenio, const QDate& desde, const QDate& hasta, Connection& red,
                                Connection& campus)
{
    const platform::RecordSet rs = red.query(QStringLiteral("SELECT rut_cli, fech_rec, cab_bol FROM pagos_bci "
                                                            "WHERE convenio = ? AND fech_rec BETWEEN ? AND ?"),
                                             {convenio.trimmed(), desde, hasta});
    const PerfilCuotasUF perfil = PerfilCuotasUF::Descarga(ajustesCaja());
    QStringList avisos;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const std::optional<int> agno = AnnoCuotaDeCabecera(rs.at(i, 2).toString());
        if (!agno)
            continue;
        const ResultadoCuotasUF r = ActualizaCuotasUF(rs.at(i, 0).toString(), rs.at(i, 1).toDate(), *agno, campus, perfil);
        if (r.sinValorUF)
            avisos << QStringLiteral("No se ha ingresado valor de la UF del dia seleccionado");
        for (const platform::MessageRequest& m : r.mensajes())
            avisos << m.text;
    }
    return avisos;
}

}  // namespace kalmeo::finance
