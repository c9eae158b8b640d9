#include "finance/collection/captura_upago.h"

#include "common/conexion.h"
#include "common/fechas.h"
#include "data/bloqueos.h"
#include "data/pagos_por_devolver.h"
#include "data/upago.h"
#include "finance/collection/etiquetas_upago.h"
#include "finance/shared/ajustes_finanzas.h"
#include "platform/marcas_sql.h"
#include "platform/por_tandas.h"
#include "platform/retry.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace kalmeo::finance {

namespace {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

const QString kBloqueoCapturaUpago = QStringLiteral("captura_upago");
const QString kNoCorrespondeUpago = QStringLiteral("Archivo no corresponde al colegio que esta cargando");
constexpr size_t kCuotasUpagoPorSentencia = 1000;

// A work-table line with an amount above 0 that no stored row has, as the payments table takes it.
struct LineaNuevaUpago {
    int fila = 0;
    QString cliente, rut, deuda;
    common::Pesos monto;
    QDate vencimiento, fechaPago, diaPagoCliente;
};

// The new lines of the work table. Under the lock (`bloqueada`) the stored rows are read as they
// are now, not as the transaction's first picture had them.
std::vector<LineaNuevaUpago> lineasNuevasUpago(Connection& cn, bool bloqueada)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT t.fila, t.cliente, t.rut, t.deuda, t.monto, t.vencimiento, t.fecha_pago, "
                       "DATE(t.pago_cliente) FROM temp_upago_recaudado t WHERE t.monto > 0 AND NOT EXISTS ("
                       "SELECT 1 FROM fnza_upago_recaudado f WHERE f.rut <=> t.rut AND f.fecha_pago <=> t.fecha_pago "
                       "AND f.monto <=> t.monto AND f.vencimiento <=> t.vencimiento AND f.estado <=> t.estado "
                       "AND f.deuda <=> t.deuda AND f.concepto <=> t.concepto AND f.cuenta <=> t.cuenta "
                       "AND f.cliente <=> t.cliente) ORDER BY t.fila%1")
            .arg(bloqueada ? QStringLiteral(" LOCK IN SHARE MODE") : QString()));
    std::vector<LineaNuevaUpago> r;
    r.reserve(size_t(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        LineaNuevaUpago l;
        l.fila = rs.at(i, 0).toInt();
        l.cliente = rs.at(i, 1).toString();
        l.rut = rs.at(i, 2).toString();
        l.deuda = rs.at(i, 3).toString();
        l.monto = common::Pesos::deCampo(rs.at(i, 4));
        l.vencimiento = rs.at(i, 5).toDate();
        l.fechaPago = rs.at(i, 6).toDate();
        l.diaPagoCliente = rs.at(i, 7).toDate();
        r.push_back(std::move(l));
    }
    return r;
}

QString rutFormaDiez(const QString& rut)
{
    return rut.size() == 9 ? QStringLiteral("0") + rut : rut;
}

QString nombraLineaUpago(const LineaNuevaUpago& l)
{
    return QStringLiteral("Fila %1 (%2, %3, %4)").arg(l.fila).arg(l.cliente, l.rut, l.deuda);
}

// The first new line of another campus, named; nothing when all are this campus's.
std::optional<QString> lineaDeOtroCampus(const std::vector<LineaNuevaUpago>& lineas, const QString& prefijo)
{
    for (const LineaNuevaUpago& l : lineas)
        if (!EtiquetaUpagoEsDelCampus(l.deuda, prefijo))
            return nombraLineaUpago(l);
    return std::nullopt;
}

struct CuotaUpago {
    QString rutApo;
    int agno = 0;
    int mes = 0;
    bool operator<(const CuotaUpago& o) const
    {
        return std::tie(rutApo, agno, mes) < std::tie(o.rutApo, o.agno, o.mes);
    }
};

// The fee a line's label names (guardian, year, month 3 to 12); nothing for a label that names no
// month: num_cup 11 (January, February, a rescheduled instalment), which the mass receipts list as
// an anomaly, and "1 de 11" (num_cup 0), the first of eleven instalments whatever month it falls in.
std::optional<CuotaUpago> cuotaDeLinea(const LineaNuevaUpago& l)
{
    const LecturaEtiquetaUpago e = LeeEtiquetaUpago(l.deuda);
    bool ok = false;
    const int agno = e.cabBol.toInt(&ok);
    if (!ok || e.numCup < 1 || e.numCup > 10)
        return std::nullopt;
    return CuotaUpago{rutFormaDiez(l.rut), agno, e.numCup + 2};
}

std::vector<CuotaUpago> cuotasDeLineasUpago(const std::vector<LineaNuevaUpago>& lineas)
{
    std::vector<CuotaUpago> cuotas;
    for (const LineaNuevaUpago& l : lineas)
        if (const auto c = cuotaDeLinea(l))
            cuotas.push_back(*c);
    std::sort(cuotas.begin(), cuotas.end());
    cuotas.erase(std::unique(cuotas.begin(), cuotas.end(),
                             [](const CuotaUpago& a, const CuotaUpago& b) { return !(a < b) && !(b < a); }),
                 cuotas.end());
    return cuotas;
}

// What each fee still owes. Under the capture's transaction (`bloquea`) its details are locked in
// folio order (a cash desk crediting one of them waits for the capture, and the capture for it).
std::map<CuotaUpago, common::Pesos> saldosCuotasUpago(const std::vector<CuotaUpago>& cuotas, bool bloquea,
                                                      Connection& cn)
{
    std::map<CuotaUpago, common::Pesos> saldo;
    platform::porTandas(cuotas, kCuotasUpagoPorSentencia, [&](std::span<const CuotaUpago> parte) {
        platform::Params v;
        for (const CuotaUpago& c : parte)
            v << c.rutApo << c.agno << c.mes;
        const QString claves = platform::tablaDeValoresSql(
            {QStringLiteral("run_apo"), QStringLiteral("agno"), QStringLiteral("mes")}, qsizetype(parte.size()));
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT m.run_apo, d.agno, d.mes, d.monto_tot_cuota - d.monto_abono FROM (%1) k "
                           "JOIN fnza_mensualidad m ON m.run_apo = k.run_apo AND m.agno = k.agno AND m.mes = k.mes "
                           "JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens AND d.mes = m.mes "
                           "ORDER BY d.folio_dtll%2")
                .arg(claves, bloquea ? QStringLiteral(" FOR UPDATE") : QString()),
            v);
        for (qsizetype i = 0; i < rs.recordCount(); ++i) {
            const CuotaUpago c{rs.at(i, 0).toString(), rs.at(i, 1).toInt(), rs.at(i, 2).toInt()};
            saldo[c] += common::Pesos::deCampo(rs.at(i, 3));
        }
    });
    return saldo;
}

data::PagoBciUpago pagoBciDeLinea(const LineaNuevaUpago& l, qint64 convenio, bool fechaCliente)
{
    const LecturaEtiquetaUpago e = LeeEtiquetaUpago(l.deuda);
    data::PagoBciUpago p;
    p.rutCli = rutFormaDiez(l.rut);
    p.cabBol = e.cabBol;
    p.numCup = QString::number(e.numCup);
    p.convenio = convenio;
    p.fechRec = fechaCliente ? l.diaPagoCliente : l.fechaPago;
    p.fechVen = l.vencimiento;
    p.monto = l.monto.valor();
    return p;
}

MessageRequest avisoUpago(const QString& texto, Icon icono = Icon::Warning)
{
    return MessageRequest{texto, {}, icono};
}

}  // namespace

EnvioPagosUpago EnviaPagosUpagoPendientes(Connection& cn)
{
    EnvioPagosUpago r;
    r.pendientes = data::CuentaPagosBciPorEnviar(cn);
    if (r.pendientes == 0)
        return r;
    const auto falla = [&](const QString& motivo) {
        r.falla = avisoUpago(QStringLiteral("No se pudieron enviar a la base de pagos de la red %1 pagos de Upago: %2\n"
                                            "Quedan guardados en el colegio y se enviarán en la próxima captura o al "
                                            "abrir de nuevo la ventana Captura Upago.")
                                 .arg(r.pendientes)
                                 .arg(motivo));
    };
    struct Cierre {
        ~Cierre() { common::ConexionCentral.reset(); }
    } cierre;
    const AjustesPagosRed destino = ajustesPagosRed();
    if (!common::ConectarBDSinAviso(common::ConexionCentral, destino.servidor, destino.baseDatos, destino.usuario,
                                    destino.clave)) {
        falla(QStringLiteral("no se pudo conectar con %1 en %2").arg(destino.baseDatos, destino.servidor));
        return r;
    }
    Connection& central = *common::ConexionCentral;
    try {
        // The rows never tried are marked as one try, committed before anything is sent: its first
        // row and how many rows with all of that row's values the payments database holds. A
        // workstation marking at the same moment waits at the first row, then finds it marked.
        platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            const std::optional<data::PagoBciEncolado> primero = data::BloqueaPrimerPagoBciSinIntento(cn);
            if (!primero)
                return;
            data::MarcaIntentoPagosBci(primero->id, data::CuentaPagoBciEnRed(primero->pago, central), cn);
            tx.commit();
        });
        platform::Transaction tx(cn);
        // Locked while the payments database takes them: a workstation sending at the same moment
        // waits, then finds them gone, so each goes once. A row queued since waits for the next send.
        std::vector<data::PagoBciEncolado> cola = data::BloqueaPagosBciPorEnviar(cn);
        const qint64 sinIntento =
            qint64(std::erase_if(cola, [](const data::PagoBciEncolado& e) { return !e.intento; }));
        // A try whose commit here failed after the payments database committed left its rows queued
        // and there: the database holds more rows with its first row's values than before it, and
        // the try's rows count as sent. The database takes each try's rows in one transaction.
        std::set<qint64> llegados;
        for (const data::PagoBciEncolado& e : cola)
            if (e.id == *e.intento && data::CuentaPagoBciEnRed(e.pago, central) > e.enRedAntes)
                llegados.insert(e.id);
        std::vector<data::PagoBciUpago> pagos;
        std::vector<qint64> ids;
        pagos.reserve(cola.size());
        ids.reserve(cola.size());
        for (const data::PagoBciEncolado& e : cola) {
            ids.push_back(e.id);
            if (!llegados.contains(*e.intento))
                pagos.push_back(e.pago);
        }
        // Deleted before the payments database commits: a failure up to its commit leaves them
        // queued and sends nothing; a failure of this commit after it leaves them queued and there,
        // which the next send finds.
        data::BorraPagosBciEnviados(ids, cn);
        if (!pagos.empty()) {
            platform::Transaction red(central);
            data::InsertaPagosBci(pagos, central);
            red.commit();
        }
        tx.commit();
        r.enviados = int(cola.size());
        r.pendientes = sinIntento;
    } catch (const platform::DbError& e) {
        falla(e.message());
    }
    return r;
}

ResultadoCapturaUpago CapturaUpago(const QString& ruta, Connection& cn, const AvanceCaptura& avance)
{
    ResultadoCapturaUpago r;
    const auto avisa = [&](const QString& etapa, qint64 hecho, qint64 total) {
        if (avance)
            avance(etapa, hecho, total);
    };
    const auto cfg = ValoresCfg({QStringLiteral("CodConvUPAGOVQ"), QStringLiteral("CODVQ")}, cn);
    const auto vencimientos = ValoresCfgFinanzas({QStringLiteral("AcademiasVencimientos")}, cn);
    const QString campus = cfg.value(QStringLiteral("CODVQ"));
    bool convenioOk = false;
    const qint64 convenio = cfg.value(QStringLiteral("CodConvUPAGOVQ")).toLongLong(&convenioOk);
    if (campus.isEmpty() || !convenioOk) {
        r.mensajes.push_back(avisoUpago(
            QStringLiteral("Falta en la configuración del colegio el código del colegio (CODVQ) o el convenio de Upago "
                           "(CodConvUPAGOVQ, un número); no se cargó nada.")));
        return r;
    }
    const QString prefijo = campus.left(3);
    // The payments received on the customer's payment day at the campuses whose code begins so.
    const bool fechaCliente = campus.startsWith(QLatin1String("QRA"));

    OpcionesPlanillaPasarela opciones;
    opciones.montos = FormaMontoPasarela::CuotasUpago;
    opciones.exigeCobradoYFechas = true;
    opciones.rellenaRut = false;
    // The network's payments table keeps the ten-character RUT form, and its amounts are 32-bit
    // whole numbers: a row it would refuse must not reach the queue, where it would hold back the
    // rows behind it.
    opciones.anchoRut = 10;
    // A RUT whose check digit is wrong, or missing, is no guardian's: the line is refused.
    opciones.exigeRutValido = true;
    opciones.montoMaximo = std::numeric_limits<qint32>::max();
    opciones.correcciones = vencimientos.contains(QStringLiteral("AcademiasVencimientos"))
                                ? LeeCorreccionesVencimiento(vencimientos.value(QStringLiteral("AcademiasVencimientos")))
                                : CorreccionesVencimientoPorDefecto();
    const PlanillaPasarela planilla = LeePlanillaPasarela(ruta, opciones, avance);
    if (planilla.falla) {
        r.mensajes.push_back(*planilla.falla);
        return r;
    }
    r.rechazadas = planilla.rechazadas;
    const QString rechazos = TextoLineasRechazadas(r.rechazadas);
    if (planilla.pagos.empty()) {
        r.mensajes.push_back(avisoUpago(
            QStringLiteral("La hoja \"transactions\" no trae pagos que cargar; no se cargó nada.") + rechazos));
        return r;
    }

    data::PreparaTemporalUpagoRecaudado(cn);
    data::InsertaTemporalUpagoRecaudado(planilla.pagos, planilla.filas, cn);
    // The file is judged before anything is written: a line of another campus refuses it whole.
    const std::vector<LineaNuevaUpago> leidas = lineasNuevasUpago(cn, false);
    if (const auto otra = lineaDeOtroCampus(leidas, prefijo)) {
        r.mensajes.push_back(avisoUpago(kNoCorrespondeUpago + QStringLiteral(": ") + *otra, Icon::Information));
        return r;
    }

    // What the fees owed as the file was read: under the lock a line is skipped only for a fee
    // that went away since. A fee the label does not find leaves the line to be stored and queued as
    // the gateway collected it (the mass receipts then name it); one with nothing left to pay, as
    // the lock reads it, leaves it stored with its money to return.
    const std::map<CuotaUpago, common::Pesos> saldosLeidos = saldosCuotasUpago(cuotasDeLineasUpago(leidas), false, cn);

    avisa(kEtapaGrabacion, 0, qint64(leidas.size()) + 1);
    std::optional<QString> otroCampus;
    platform::retryTransaction(cn, [&] {
        r.nuevos = 0;
        r.total = common::Pesos();
        r.omitidas.clear();
        r.porDevolver.clear();
        r.totalPorDevolver = common::Pesos();
        otroCampus.reset();
        platform::Transaction tx(cn);
        data::TomaBloqueoEnTransaccion(kBloqueoCapturaUpago, cn);
        const std::vector<LineaNuevaUpago> nuevas = lineasNuevasUpago(cn, true);
        if ((otroCampus = lineaDeOtroCampus(nuevas, prefijo)))
            return;  // rolled back
        QSet<int> siguenNuevas;
        for (const LineaNuevaUpago& l : nuevas)
            siguenNuevas.insert(l.fila);
        for (const LineaNuevaUpago& l : leidas)
            if (!siguenNuevas.contains(l.fila))
                r.omitidas << nombraLineaUpago(l) + QStringLiteral(": otra captura ya la guardó");

        const std::map<CuotaUpago, common::Pesos> saldos = saldosCuotasUpago(cuotasDeLineasUpago(nuevas), true, cn);

        std::vector<int> filas;
        std::vector<data::PagoBciUpago> pagos;
        std::vector<data::PagoPorDevolver> devolver;
        for (const LineaNuevaUpago& l : nuevas) {
            const auto c = cuotaDeLinea(l);
            const auto antes = c ? saldosLeidos.find(*c) : saldosLeidos.end();
            const auto s = c ? saldos.find(*c) : saldos.end();
            if (antes != saldosLeidos.end() && antes->second > common::Pesos(0) && s == saldos.end()) {
                r.omitidas << nombraLineaUpago(l) + QStringLiteral(": la cuota ya no existe");
                continue;
            }
            filas.push_back(l.fila);
            const data::PagoBciUpago pago = pagoBciDeLinea(l, convenio, fechaCliente);
            // A fee with nothing left to pay (paid at a desk, covered by a scholarship) takes no
            // second payment: the line is kept as captured and its money as the guardian's to return.
            if (s != saldos.end() && s->second <= common::Pesos(0)) {
                devolver.push_back({QStringLiteral("UPAGO"), pago.rutCli, campus, c->agno, c->mes, l.monto, pago.fechRec,
                                    pago.fechVen, pago.cabBol, pago.numCup, QString::number(convenio), 0,
                                    QStringLiteral("Fila %1 de la captura de Upago: la cuota ya no tenía nada que pagar")
                                        .arg(l.fila)});
                r.porDevolver << QStringLiteral("%1: $%2 de %3 %4").arg(nombraLineaUpago(l), l.monto.texto(),
                                                                        common::NombreMes(c->mes))
                                     .arg(c->agno);
                r.totalPorDevolver += l.monto;
                continue;
            }
            pagos.push_back(pago);
            r.total += l.monto;
        }
        r.nuevos = data::CopiaPagosUpago(filas, cn);
        data::EncolaPagosBciUpago(pagos, cn);
        data::GuardaPagosPorDevolver(devolver, cn);
        BitacoraCapturaPasarela(planilla, cn);
        tx.commit();
    });
    if (otroCampus) {
        r.nuevos = 0;
        r.total = common::Pesos();
        r.omitidas.clear();
        r.porDevolver.clear();
        r.totalPorDevolver = common::Pesos();
        r.mensajes.push_back(avisoUpago(kNoCorrespondeUpago + QStringLiteral(": ") + *otroCampus, Icon::Information));
        return r;
    }
    r.capturado = true;
    const QString omitidas =
        r.omitidas.isEmpty()
            ? QString()
            : QStringLiteral("\n\nNo se guardaron estas líneas nuevas:\n") + r.omitidas.join(QLatin1Char('\n'));
    const QString porDevolver =
        r.porDevolver.isEmpty()
            ? QString()
            : QStringLiteral("\n\nEstas líneas pagan cuotas que ya no tenían nada que pagar: no se enviaron como pagos y "
                             "quedan como dinero a devolver al apoderado ($%1):\n")
                      .arg(r.totalPorDevolver.texto()) +
                  r.porDevolver.join(QLatin1Char('\n'));
    r.pagados = int(r.nuevos) - int(r.porDevolver.size());
    // The lines paid something that an earlier capture had stored: not new when the file was read.
    const qint64 yaCargadas = planilla.pagados - qint64(leidas.size());
    r.mensajes.push_back(avisoUpago(TextoCargaRealizada(r.pagados, r.total, yaCargadas) + rechazos + omitidas + porDevolver,
                                    Icon::Information));
    r.envio = EnviaPagosUpagoPendientes(cn);
    if (r.envio.falla)
        r.mensajes.push_back(*r.envio.falla);
    return r;
}

}  // namespace kalmeo::finance
