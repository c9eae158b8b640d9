#include "finance/ledger/cupones_sin_deuda.h"

#include "common/fechas.h"
#include "data/caja_electronica.h"
#include "data/cobranza.h"
#include "data/cuponeras.h"
#include "data/cupones.h"
#include "data/mensualidades.h"
#include "platform/marcas_sql.h"
#include "platform/values.h"

#include <map>
#include <tuple>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

namespace {

// The states in which the bank still collects a coupon, or will once the order run sends it ('GE'),
// or hands it to the collection agency ('MC'), and the agency's ('EC', which the bank no longer holds).
const QString kEnCobranza = QStringLiteral("'GE', 'PE', 'GC', 'RE', 'ME', 'MC', 'EC'");

// Whether a coupon in this state is one the bank holds (its removal goes in the next order run).
bool enElBanco(const QString& estado)
{
    return estado != QLatin1String("GE") && estado != QLatin1String("EC");
}

// A coupon from the columns folio_cupon, folio_cuponera, numero, mes, vcto, valor, (its state),
// the book's rut_apo and agno.
CuponRetirado cuponDeFila(const platform::RecordSet& rs, qsizetype i)
{
    CuponRetirado c;
    c.folioCupon = rs.at(i, 0).toLongLong();
    c.folioCuponera = rs.at(i, 1).toLongLong();
    c.numero = rs.at(i, 2).toString();
    c.mes = rs.at(i, 3).toInt();
    c.vencimiento = rs.at(i, 4).toDate();
    c.valor = Pesos::deCampo(rs.at(i, 5));
    c.rutApo = rs.at(i, 7).toString();
    c.agno = rs.at(i, 8).toInt();
    return c;
}

// The coupons still in collection that `donde` names (over the book `c` and the coupon `k`), each
// with the guardian's month row of its campus, month and year when he has one; a locking read, so
// the month rows are those the caller's lock holds and the coupons are held from here on.
std::vector<CuponRetirado> retiraDonde(const QString& donde, const platform::Params& valores, bool juzgaMes,
                                       Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT k.folio_cupon, k.folio_cuponera, k.numero, k.mes, k.vcto, k.valor, UPPER(TRIM(k.estado)), "
                       "c.rut_apo, c.agno, m.folio_mens, m.monto_mens, m.abono_mens FROM fnza_cuponeras c "
                       "JOIN fnza_deta_cupones k ON k.folio_cuponera = c.folio_cuponera "
                       "LEFT JOIN fnza_mensualidad m ON m.run_apo = c.rut_apo AND m.agno = c.agno AND m.mes = k.mes "
                       "AND m.colegio6 = LEFT(c.colegio, 6) WHERE %1 AND k.estado IN (%2) ORDER BY k.folio_cupon "
                       "FOR UPDATE")
            .arg(donde, kEnCobranza),
        valores);
    std::vector<CuponRetirado> retirados;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // A month still owed keeps its coupon, and so does a coupon of no fee month; a month the
        // guardian has no row of any more owes nothing.
        if (rs.at(i, 3).toInt() < 1 ||
            (juzgaMes && !rs.at(i, 9).isNull() && Pesos::deCampo(rs.at(i, 11)) < Pesos::deCampo(rs.at(i, 10))))
            continue;
        CuponRetirado c = cuponDeFila(rs, i);
        c.estadoAnterior = rs.at(i, 6).toString();
        c.enBanco = enElBanco(c.estadoAnterior);
        retirados.push_back(std::move(c));
    }
    if (retirados.empty())
        return retirados;

    std::map<QString, std::vector<data::CuponAEliminar>> lista;
    QList<qint64> enBanco, sinEnviar;
    QList<data::LogCuponera> bitacora;
    QList<data::CuponRetiradoAnotado> anotados;
    for (const CuponRetirado& c : retirados) {
        if (c.vencimiento.isValid())
            lista[c.rutApo].push_back({c.numero, QString::number(c.mes - 2), c.vencimiento, c.valor});
        (c.enBanco ? enBanco : sinEnviar) << c.folioCupon;
        bitacora << data::LogCuponeraDelUsuario(QStringLiteral("ELI"), c.folioCuponera, c.folioCupon);
        anotados << data::CuponRetiradoAnotado{c.folioCupon, c.estadoAnterior};
    }
    data::AnotaCuponesRetirados(anotados, cn);
    for (const auto& [rut, cupones] : lista)
        data::MarcaCuponesEliminacion(rut, cupones, cn);
    if (!enBanco.isEmpty())
        data::EstadoCupones(enBanco, QStringLiteral("DE"), cn);
    if (!sinEnviar.isEmpty())
        data::EstadoCupones(sinEnviar, QStringLiteral("EL"), cn);
    data::InsertaLogsCuponera(bitacora, cn);
    return retirados;
}

// The collection agency's debts of the months of the month rows `donde` names (over `m`) whose
// guardian owes nothing for them in any of his month rows of that year and month; the rows in
// `saldados` are taken as paid (the caller's payment, not written yet). After the coupons; the
// guardians' debts are held first, so a run entering one waits, or is waited for.
void retiraDeudasDonde(const QString& donde, const platform::Params& valores, const std::set<Folio>& saldados,
                       Connection& cn)
{
    const platform::RecordSet deudas = cn.query(
        QStringLiteral("SELECT f.folio, f.rut_cli, f.agno, f.mes FROM fnza_cobranza f WHERE f.rut_cli IN (SELECT "
                       "LEFT(m.run_apo, 10) FROM fnza_mensualidad m WHERE %1) AND f.estado IN ('EC', 'GC') "
                       "ORDER BY f.folio FOR UPDATE")
            .arg(donde),
        valores);
    if (deudas.isEmpty())
        return;
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT o.run_apo, o.agno, o.mes, o.folio_mens, o.monto_mens, o.abono_mens FROM fnza_mensualidad o "
                       "WHERE (o.run_apo, o.agno, o.mes) IN (SELECT m.run_apo, m.agno, m.mes FROM fnza_mensualidad m "
                       "WHERE %1)")
            .arg(donde),
        valores);
    std::map<std::tuple<QString, int, int>, bool> sinDeuda;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const auto clave = std::make_tuple(rs.at(i, 0).toString().left(10), rs.at(i, 1).toInt(), rs.at(i, 2).toInt());
        const bool pagado = saldados.count(rs.at(i, 3).toLongLong()) ||
                            Pesos::deCampo(rs.at(i, 5)) >= Pesos::deCampo(rs.at(i, 4));
        const auto [it, nuevo] = sinDeuda.emplace(clave, pagado);
        if (!nuevo)
            it->second = it->second && pagado;
    }
    QList<qint64> retiradas;
    for (qsizetype i = 0; i < deudas.recordCount(); ++i) {
        const auto mes = sinDeuda.find(
            std::make_tuple(deudas.at(i, 1).toString(), deudas.at(i, 2).toInt(), deudas.at(i, 3).toInt()));
        if (mes != sinDeuda.end() && mes->second && std::get<2>(mes->first) > 0)
            retiradas << deudas.at(i, 0).toLongLong();
    }
    data::RetiraDeudasSaldadas(retiradas, cn);
}

std::vector<CuponRetirado> retiraDeMeses(const std::set<Folio>& meses, bool juzgaMes, Connection& cn)
{
    if (meses.empty())
        return {};
    platform::Params valores;
    for (Folio f : meses)
        valores << f;
    std::vector<CuponRetirado> retirados =
        retiraDonde(QStringLiteral("(c.rut_apo, c.agno, LEFT(c.colegio, 6), k.mes) IN (SELECT run_apo, agno, "
                                   "colegio6, mes FROM fnza_mensualidad WHERE folio_mens IN (%1))")
                        .arg(platform::marcasSql(valores.size())),
                    valores, juzgaMes, cn);
    retiraDeudasDonde(QStringLiteral("m.folio_mens IN (%1)").arg(platform::marcasSql(valores.size())), valores,
                      juzgaMes ? std::set<Folio>{} : meses, cn);
    return retirados;
}

// The coupons that `donde` names (over the book `c` and the coupon `k`) that a removal for a month
// owing nothing took out, put back as they were once their month owes again: one still marked for
// removal ('DE', the bank not told yet) takes the state it had; one removed ('EL': never sent, or
// its removal sent) is generated again ('GE') for the next order run. One another coupon of the
// month stands in for (a replacement, another book's), or a user changed since, is left as it is
// and forgotten. A locking read after the month rows, as the removal's.
std::vector<CuponRetirado> restituyeDonde(const QString& donde, const platform::Params& valores, Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT k.folio_cupon, k.folio_cuponera, k.numero, k.mes, k.vcto, k.valor, UPPER(TRIM(k.estado)), "
                       "c.rut_apo, c.agno, r.estado_anterior, m.folio_mens, m.monto_mens, m.abono_mens, c.esta_fin, "
                       "EXISTS (SELECT 1 FROM fnza_cuponeras c2 JOIN fnza_deta_cupones k2 ON k2.folio_cuponera = "
                       "c2.folio_cuponera WHERE c2.rut_apo = c.rut_apo AND c2.agno = c.agno AND LEFT(c2.colegio, 6) = "
                       "LEFT(c.colegio, 6) AND k2.mes = k.mes AND k2.folio_cupon <> k.folio_cupon AND k2.estado NOT IN "
                       "('EL', 'NU', 'DE') AND NOT EXISTS (SELECT 1 FROM fnza_cupones_retirados r2 WHERE r2.folio_cupon "
                       "= k2.folio_cupon)), "
                       "EXISTS (SELECT 1 FROM fnza_pagos_por_devolver p WHERE p.folio_cupon = k.folio_cupon OR "
                       "(p.rut_apo = c.rut_apo AND p.agno = c.agno AND p.mes = k.mes AND p.cab_bol = k.numero AND "
                       "p.fech_ven = k.vcto)) "
                       "FROM fnza_cupones_retirados r JOIN fnza_deta_cupones k ON k.folio_cupon = r.folio_cupon "
                       "JOIN fnza_cuponeras c ON c.folio_cuponera = k.folio_cuponera "
                       "LEFT JOIN fnza_mensualidad m ON m.run_apo = c.rut_apo AND m.agno = c.agno AND m.mes = k.mes "
                       "AND m.colegio6 = LEFT(c.colegio, 6) WHERE %1 ORDER BY k.folio_cupon FOR UPDATE")
            .arg(donde),
        valores);
    std::vector<CuponRetirado> restituidos;
    QList<qint64> olvidados;
    std::map<QString, QList<qint64>> porEstado;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // A month with nothing to pay, or none, keeps its coupon out.
        if (rs.at(i, 10).isNull() || Pesos::deCampo(rs.at(i, 12)) >= Pesos::deCampo(rs.at(i, 11)))
            continue;
        const qint64 folio = rs.at(i, 0).toLongLong();
        const QString ahora = rs.at(i, 6).toString();
        const QString anterior = rs.at(i, 9).toString().trimmed().toUpper();
        olvidados << folio;
        if ((ahora != QLatin1String("DE") && ahora != QLatin1String("EL")) || rs.at(i, 13).toString() == QLatin1String("EL") ||
            rs.at(i, 14).toInt() != 0)
            continue;
        CuponRetirado c = cuponDeFila(rs, i);
        if (rs.at(i, 15).toInt() != 0) {
            c.estadoAnterior = ahora;
            c.cobradoPorElBanco = true;
            restituidos.push_back(std::move(c));
            continue;
        }
        c.enBanco = ahora == QLatin1String("DE") && enElBanco(anterior);
        // The agency's coupon goes back to the agency, which the bank never held again.
        c.estadoAnterior = c.enBanco || anterior == QLatin1String("EC") ? anterior : QStringLiteral("GE");
        porEstado[c.estadoAnterior] << folio;
        restituidos.push_back(std::move(c));
    }
    data::OlvidaCuponesRetirados(olvidados, cn);
    if (porEstado.empty())
        return restituidos;
    for (const auto& [estado, folios] : porEstado)
        data::EstadoCupones(folios, estado, cn);
    // Their drop orders no longer stand: the bank keeps, or is sent again, the coupon.
    std::map<QString, std::vector<data::CuponAEliminar>> lista;
    QList<data::LogCuponera> bitacora;
    for (const CuponRetirado& c : restituidos) {
        if (c.cobradoPorElBanco)
            continue;
        if (c.vencimiento.isValid())
            lista[c.rutApo].push_back({c.numero, QString::number(c.mes - 2), c.vencimiento, c.valor});
        bitacora << data::LogCuponeraDelUsuario(QStringLiteral("RES"), c.folioCuponera, c.folioCupon);
    }
    for (const auto& [rut, cupones] : lista)
        data::RestituyeCuponesEliminacion(rut, cupones, cn);
    data::InsertaLogsCuponera(bitacora, cn);
    return restituidos;
}

std::vector<CuponRetirado> restituyeDeMeses(const std::set<Folio>& meses, Connection& cn)
{
    if (meses.empty())
        return {};
    platform::Params valores;
    for (Folio f : meses)
        valores << f;
    return restituyeDonde(QStringLiteral("m.folio_mens IN (%1)").arg(platform::marcasSql(valores.size())), valores, cn);
}

}  // namespace

std::vector<CuponRetirado> RestituyeCuponesDeMeses(const std::set<Folio>& meses, Connection& cn)
{
    return restituyeDeMeses(meses, cn);
}

void RestituyeCuponesSiAdeuda(Folio folioMens, const data::EstadoDerivacion& mes, Avisos& avisos, Connection& cn)
{
    if (folioMens != 0 && mes.derivacion != data::Derivacion::NoExiste && mes.abono < mes.monto)
        AvisaCuponesRestituidos(RestituyeCuponesDeMeses(std::set<Folio>{folioMens}, cn), avisos);
}

std::vector<CuponRetirado> RetiraCuponesSinDeuda(const std::set<Folio>& meses, Connection& cn)
{
    return retiraDeMeses(meses, true, cn);
}

std::vector<CuponRetirado> RetiraCuponesDeMesesSaldados(const std::set<Folio>& meses, Connection& cn)
{
    return retiraDeMeses(meses, false, cn);
}

std::vector<CuponRetirado> RetiraCuponesDeDetalles(const std::set<Folio>& detalles, Connection& cn)
{
    if (detalles.empty())
        return {};
    platform::Params valores;
    for (Folio f : detalles)
        valores << f;
    std::vector<CuponRetirado> retirados =
        retiraDonde(QStringLiteral("(c.rut_apo, c.agno, LEFT(c.colegio, 6), k.mes) IN (SELECT m.run_apo, m.agno, "
                                   "m.colegio6, m.mes FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON "
                                   "d.folio_mens = m.folio_mens WHERE d.folio_dtll IN (%1))")
                        .arg(platform::marcasSql(valores.size())),
                    valores, true, cn);
    retiraDeudasDonde(QStringLiteral("m.folio_mens IN (SELECT folio_mens FROM fnza_detalle_mensualidad WHERE "
                                     "folio_dtll IN (%1))")
                          .arg(platform::marcasSql(valores.size())),
                      valores, {}, cn);
    return retirados;
}

std::vector<CuponRetirado> RetiraCuponesSinDeuda(const QString& runApo, int agno, Connection& cn)
{
    std::vector<CuponRetirado> retirados = retiraDonde(QStringLiteral("c.rut_apo = ? AND c.agno = ?"), {runApo, agno}, true, cn);
    retiraDeudasDonde(QStringLiteral("m.run_apo = ? AND m.agno = ?"), {runApo, agno}, {}, cn);
    return retirados;
}

QString SqlCuponDeMesSinDeuda(const QString& cupon)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM fnza_cuponeras cs JOIN fnza_mensualidad ms ON ms.run_apo = cs.rut_apo "
                          "AND ms.agno = cs.agno AND ms.colegio6 = LEFT(cs.colegio, 6) WHERE cs.folio_cuponera = "
                          "%1.folio_cuponera AND ms.mes = %1.mes AND ms.abono_mens >= ms.monto_mens)")
        .arg(cupon);
}

std::set<Folio> MesesQueSaldan(const LibroBloqueado& libro, const std::map<Folio, Pesos>& abonos)
{
    std::map<Folio, Pesos> porMes;
    for (const auto& [detalle, monto] : abonos)
        porMes[libro.mesDe(detalle)] += monto;
    std::set<Folio> r;
    for (const auto& [folioMens, monto] : porMes) {
        const auto mes = libro.meses.find(folioMens);
        if (mes != libro.meses.end() && mes->second.abono + monto >= mes->second.monto)
            r.insert(folioMens);
    }
    return r;
}

MesesRepreciados JuzgaMesesRepreciados(const std::vector<data::MontoMensualidadFijado>& meses,
                                       const LibroBloqueado& libro)
{
    MesesRepreciados r;
    for (const data::MontoMensualidadFijado& f : meses) {
        const MesBloqueado& antes = libro.meses.at(f.folioMens);
        if (antes.abono >= f.monto)
            r.saldados.insert(f.folioMens);
        else if (antes.abono >= antes.monto)
            r.adeudados.insert(f.folioMens);
    }
    return r;
}

void RetiraCuponesSiSaldado(Folio folioMens, const data::EstadoDerivacion& mes, Avisos& avisos, Connection& cn)
{
    if (folioMens != 0 && mes.derivacion != data::Derivacion::NoExiste && mes.abono >= mes.monto)
        AvisaCuponesRetirados(RetiraCuponesSinDeuda(std::set<Folio>{folioMens}, cn), avisos);
}

namespace {

void avisaEnElPrimero(const std::vector<CuponRetirado>& retirados, std::vector<Resultado<bool>>& resultados,
                      void (*avisa)(const std::vector<CuponRetirado>&, Avisos&) = &AvisaCuponesRetirados)
{
    Avisos avisos;
    avisa(retirados, avisos);
    if (!avisos.vacio() && !resultados.empty())
        resultados.front().avisos.agrega(avisos);
}

}  // namespace

void RetiraCuponesDeMeses(const std::set<Folio>& meses, std::vector<Resultado<bool>>& resultados, Connection& cn)
{
    avisaEnElPrimero(RetiraCuponesSinDeuda(meses, cn), resultados);
}

void RestituyeCuponesDeMeses(const std::set<Folio>& meses, std::vector<Resultado<bool>>& resultados, Connection& cn)
{
    avisaEnElPrimero(RestituyeCuponesDeMeses(meses, cn), resultados, &AvisaCuponesRestituidos);
}

void RetiraCuponesDelAnno(const QString& runApo, int agno, std::vector<Resultado<bool>>& resultados, Connection& cn)
{
    avisaEnElPrimero(RetiraCuponesSinDeuda(runApo, agno, cn), resultados);
}

void JuzgaCuponesDeCuotasReescritas(const QString& runApo, int agno, const QList<Folio>& ajenos,
                                    const std::set<Folio>& meses, Avisos& avisos, Connection& cn)
{
    // The others' month rows leave the guardian's out (RehaceMesesDeOtrosApoderados): no coupon is
    // judged twice.
    std::vector<CuponRetirado> retirados =
        runApo.isEmpty() ? std::vector<CuponRetirado>{} : RetiraCuponesSinDeuda(runApo, agno, cn);
    const std::vector<CuponRetirado> deOtros = RetiraCuponesSinDeuda(std::set<Folio>(ajenos.begin(), ajenos.end()), cn);
    retirados.insert(retirados.end(), deOtros.begin(), deOtros.end());
    AvisaCuponesRetirados(retirados, avisos);
    AvisaCuponesRestituidos(RestituyeCuponesDeMeses(meses, cn), avisos);
}

namespace {

QString textoCupon(const CuponRetirado& c, const QString& que, const QString& como)
{
    return QStringLiteral("El cupón %1 de %2 %3 del apoderado %4 ($%5) %6: %7.")
        .arg(c.numero, common::NombreMes(c.mes))
        .arg(c.agno)
        .arg(c.rutApo, platform::formatNumber(double(c.valor.valor()), QStringLiteral("#,##0")), que, como);
}

void avisaCupones(const std::vector<CuponRetirado>& cupones, QString (*texto)(const CuponRetirado&), Avisos& avisos)
{
    if (cupones.empty())
        return;
    QStringList lineas;
    for (const CuponRetirado& c : cupones)
        lineas << texto(c);
    avisos.agrega(lineas.join(QLatin1Char('\n')), platform::Icon::Information);
}

}  // namespace

QString TextoCuponRetirado(const CuponRetirado& c)
{
    const bool externa = c.estadoAnterior == QLatin1String("EC");
    return textoCupon(c, QStringLiteral("salió de la cobranza, porque la mensualidad ya no tiene nada que pagar"),
                      c.enBanco  ? QStringLiteral("quedó por eliminar en el banco, en el próximo archivo de órdenes")
                      : externa ? QStringLiteral("quedó en la lista de eliminación de la cobranza externa")
                                : QStringLiteral("se eliminó antes de enviarlo al banco"));
}

QString TextoCuponRestituido(const CuponRetirado& c)
{
    if (c.cobradoPorElBanco)
        return textoCupon(c, QStringLiteral("no volvió a la cobranza, porque el banco ya lo cobró"),
                          QStringLiteral("su pago quedó como dinero a devolver al apoderado, y la mensualidad se "
                                         "paga en caja"));
    const bool externa = c.estadoAnterior == QLatin1String("EC");
    return textoCupon(c, QStringLiteral("volvió a la cobranza, porque la mensualidad vuelve a tener algo que pagar"),
                      c.enBanco  ? QStringLiteral("sigue en el banco, que no llegó a eliminarlo")
                      : externa ? QStringLiteral("sigue en la cobranza externa")
                                : QStringLiteral("se enviará al banco en el próximo archivo de órdenes"));
}

void AvisaCuponesRestituidos(const std::vector<CuponRetirado>& cupones, Avisos& avisos)
{
    avisaCupones(cupones, &TextoCuponRestituido, avisos);
}

void AvisaCuponesRetirados(const std::vector<CuponRetirado>& cupones, Avisos& avisos)
{
    avisaCupones(cupones, &TextoCuponRetirado, avisos);
}

}  // namespace kalmeo::finance
