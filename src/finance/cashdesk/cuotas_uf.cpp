#include "finance/cashdesk/cuotas_uf.h"

#include "common/rut.h"
#include "data/bitacoras.h"
#include "data/cuotas_uf.h"
#include "finance/cashdesk/boletas_masivas.h"
#include "finance/ledger/mensualidades.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"

#include <algorithm>
#include <map>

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

// A detail of the guardian's month rows as the repricing sees it under the lock.
struct CuotaUFLeida {
    Folio folio = 0;
    const DetalleBloqueado* bloqueado = nullptr;
    UF total, neto;  // monto_total_UF, monto_tot_cuota_UF
    UF netoDecimal;  // monto_tot_cuota_d, for the month row's decimal total
    // The pesos it ends with.
    Pesos pesosTotal, pesosNeto;
    bool elegida = false;  // an open monthly fee in UF of one of the guardian's students

    bool enUF() const { return total != UF() || neto != UF(); }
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

    // Each open monthly fee in UF of the guardian's students, priced from its UF amounts.
    for (auto& [folio, c] : cuotas) {
        const DetalleBloqueado& d = *c.bloqueado;
        c.elegida = mesDeFila.count(d.folioMens) && alumnos.contains(d.runAlu) && d.agno == agno &&
                    d.concepto == QLatin1String("esco") && abierto(d.estado) && c.enUF();
        if (!c.elegida)
            continue;
        c.pesosTotal = c.total.enPesos(v, common::Redondeo::MitadArriba);
        c.pesosNeto = c.neto.enPesos(v, common::Redondeo::MitadArriba);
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
            if (!r.ajuste || !c.elegida || d.runAlu != ultimo ||
                !mesAbiertoUF(mesDeFila.at(d.folioMens), libro.meses.at(d.folioMens).estado) ||
                c.pesosNeto + *r.ajuste < Pesos())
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
        const Pesos descuento = c.pesosTotal - c.pesosNeto;
        if (!c.elegida || (c.pesosTotal == d.total && c.pesosNeto == d.neto && descuento == d.descuento))
            continue;
        const std::optional<QString> estado = data::EstadoDerivado(d.estado, en32Bits(c.pesosNeto), d.abono);
        if (!estado) {
            c.pesosTotal = d.total;  // its amounts match no state: it keeps what it had
            c.pesosNeto = d.neto;
            continue;
        }
        precios.push_back({folio, en32Bits(c.pesosTotal), en32Bits(descuento), c.pesosNeto, *estado});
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
        for (const platform::MessageRequest& m : r.saldosAFavor)
            avisos << m.text;
    }
    return avisos;
}

}  // namespace kalmeo::finance
