#include "finance/cashdesk/libro_masivo.h"

#include "common/fechas.h"
#include "common/login_state.h"
#include "data/bitacoras.h"
#include "data/bloqueos.h"
#include "data/boletas_masivas.h"
#include "data/cupones.h"
#include "data/cuponeras.h"
#include "data/legado2004.h"
#include "data/pagos_por_devolver.h"
#include "finance/cashdesk/boletas.h"
#include "finance/cashdesk/desglose_pagos.h"
#include "finance/coupons/cupones.h"
#include "finance/ledger/cupones_sin_deuda.h"
#include "finance/shared/ajustes_finanzas.h"
#include "finance/shared/error_finanzas.h"
#include "platform/retry.h"

#include <map>
#include <set>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::MessageRequest;

namespace {

QString folioOcho(qint64 folio)
{
    return QStringLiteral("%1").arg(folio, 8, 10, QLatin1Char('0'));
}

// The line that books the group's coupon in this run: the group's last line that is not paid. The
// range need not hold the paid lines after it, which no run books.
bool cierraGrupo(const std::vector<LineaMasiva>& lineas, int fila)
{
    int ultima = fila;
    while (ultima < static_cast<int>(lineas.size()) && !lineas[static_cast<size_t>(ultima)].ultimaDelGrupo)
        ++ultima;
    if (ultima >= static_cast<int>(lineas.size()))
        return false;
    for (int i = fila + 1; i <= ultima; ++i) {
        if (!lineas[static_cast<size_t>(i)].cancelada)
            return false;
    }
    return true;
}

// Whether a mass receipt of this very payment (its collection date, the mass receipts' procedure)
// credits the line's fee: booked by this run or by another workstation booking the same file.
bool lineaAsentada(const LineaMasiva& l, Connection& cn)
{
    LectorPlanBD lector(cn);
    return lector.PagoAsentado({l.folioDtll}, l.recaudacion);
}

// The group's lines before `fila` that are not paid, each booked by a mass receipt of the
// payment: a line refused and kept as money to return leaves the group's coupon unpaid.
bool grupoAsentadoAntes(const std::vector<LineaMasiva>& lineas, int fila, Connection& cn)
{
    // One read for the lines of each collection date (a group's lines share their payment's).
    std::map<QDate, std::vector<Folio>> porFecha;
    for (int i = fila - 1; i >= 0 && !lineas[static_cast<size_t>(i)].ultimaDelGrupo; --i) {
        const LineaMasiva& otra = lineas[static_cast<size_t>(i)];
        if (!otra.cancelada && !otra.legado)
            porFecha[otra.recaudacion].push_back(otra.folioDtll);
    }
    LectorPlanBD lector(cn);
    for (const auto& [recaudacion, detalles] : porFecha) {
        const std::set<Folio> asentados = lector.DetallesAsentados(detalles, recaudacion);
        for (Folio f : detalles)
            if (!asentados.count(f))
                return false;
    }
    return true;
}

// The group's last line when every line of the group after `fila` is paid or booked by a mass
// receipt of the payment (a range that held them was booked before the one holding `fila`); null
// otherwise.
const LineaMasiva* grupoAsentadoDespues(const std::vector<LineaMasiva>& lineas, int fila, Connection& cn)
{
    for (size_t i = static_cast<size_t>(fila) + 1; i < lineas.size(); ++i) {
        const LineaMasiva& otra = lineas[i];
        if (!otra.cancelada && !otra.legado && !lineaAsentada(otra, cn))
            return nullptr;
        if (otra.ultimaDelGrupo)
            return &otra;
    }
    return nullptr;
}

// A line refused because its fee owes less than it pays (a desk took the month after the match)
// or no longer exists (deleted at another workstation): the bank collected its money all the same,
// unless a mass receipt of this payment holds it already (another workstation booked the same
// file). Its own transaction, after the line's rollback; the words the run's report adds, empty
// when nothing was kept.
QString guardaLineaPorDevolver(const LineaMasiva& l, bool cuotaEliminada, Connection& cn)
{
    bool guardada = false;
    platform::retryTransaction(cn, [&] {
        guardada = false;
        platform::Transaction tx(cn);
        if (lineaAsentada(l, cn))
            return 0;
        data::PagoPorDevolver p;
        p.origen = l.origen;
        p.rutApo = l.rutApo;
        p.colegio = l.colegio;
        p.agno = l.anno;
        p.mes = l.mes ? l.mes : l.vencimiento.month();
        p.monto = l.totalAlumno;
        p.recaudacion = l.recaudacion;
        p.vencimiento = l.vencimientoInformado.isValid() ? l.vencimientoInformado : l.vencimiento;
        p.cabBol = l.cabBol;
        p.numCup = l.numCup;
        p.convenio = l.convenio;
        p.folioDtll = l.folioDtll;
        p.detalle = QStringLiteral("Boleta nº%1 del alumno %2 no agregada al libro: la cuota de %3 %4 %5")
                        .arg(l.folio)
                        .arg(l.rutAlu, common::NombreMes(p.mes))
                        .arg(p.agno)
                        .arg(cuotaEliminada ? QStringLiteral("ya no existía") : QStringLiteral("ya no adeudaba lo que se pagó"));
        data::GuardaPagosPorDevolver({p}, cn);
        tx.commit();
        guardada = true;
        return 0;
    });
    if (!guardada)
        return {};
    return QStringLiteral(" Los $%1 que pagó quedan como dinero a devolver al apoderado %2.")
        .arg(l.totalAlumno.texto(), l.rutApo);
}

ResultadoLineaLibro agregaLineaPlan(const std::vector<LineaMasiva>& lineas, int fila, const ContextoLibroMasivo& c,
                                    Connection& cn)
{
    const LineaMasiva& l = lineas[static_cast<size_t>(fila)];
    const LineaMasiva* cierre = nullptr;
    if (cierraGrupo(lineas, fila)) {
        int ultima = fila;
        while (!lineas[static_cast<size_t>(ultima)].ultimaDelGrupo)
            ++ultima;
        cierre = &lineas[static_cast<size_t>(ultima)];
    }
    ResultadoLineaLibro r = AgregaFilaEnTransaccion({l.folio, l.folioDtll, l.rutAlu, l.rutApo, l.totalAlumno}, cn,
                                   [&]() -> std::optional<ResultadoLineaLibro> {
        // The receipt written in the line's own transaction, under the fee's lock taken here: a
        // savepoint of its own would be two more statements a line, and a refusal rolls the whole
        // line back anyway.
        FilasLibro pagada;
        pagada.detalles.insert(l.folioDtll);
        LibroBloqueado bloqueado = BloqueaLibro(pagada, cn);
        const BoletaRegistrada boleta =
            CreaBoletaBloqueada(l.folio, c.colegioEmpresa.left(6), l.rutApo, l.rutAlu, c.emision, l.recaudacion,
                                l.totalAlumno, c.tipoPago, c.formaPago, {{l.folioDtll, l.totalAlumno, 1}}, bloqueado, cn);
        // A line before the group's last that leaves the month with nothing to pay closes the group
        // when the group's later lines were booked already (a range holding them booked first).
        const LineaMasiva* cierra = cierre;
        if (!cierra && !boleta.mesesSaldados.empty())
            cierra = grupoAsentadoDespues(lineas, fila, cn);
        // The coupon pays the group: the value of the coupon the bank collected against the group's
        // total, once, by the group's last line booked in this run, when every other line of the
        // group is booked too. That coupon may have been removed or replaced since the download:
        // the month's live coupon is the one marked paid, never a removed one.
        if (cierra && cierra->valorCupon && cierra->totalGrupo && grupoAsentadoAntes(lineas, fila, cn)) {
            const CuponesDelMes mes = LeeCuponesDelMes(cierra->folioCupon, cn);
            const Pesos cobrado = mes.elegido ? mes.elegido->valor : *cierra->valorCupon;
            if (mes.vivo && cobrado <= *cierra->totalGrupo) {
                data::EstadoCupon(mes.vivo->folioCupon, QStringLiteral("PA"), {}, cn);
                Log_Operacion_Cuponera(QStringLiteral("PAG"), mes.vivo->folioCuponera, mes.vivo->folioCupon, cn);
                Act_Estado_Cuponera(mes.vivo->folioCuponera, cn);
            }
        }
        // The month the group leaves with nothing to pay keeps no other coupon in collection (one of
        // another book, or one the bank's payment did not mark paid); so does a month a line before
        // the group's last leaves with nothing to pay (the later lines' fees paid at a desk since the
        // match, which the booking refuses).
        if (cierra || !boleta.mesesSaldados.empty())
            RetiraCuponesDeDetalles({l.folioDtll}, cn);
        BitacoraBoletaMasiva(l.rutAlu, l.rutApo, l.folio, l.totalGrupo ? l.totalGrupo->texto() : QString(), l.anno, cn);
        return std::nullopt;
    });
    if (r.estado == EstadoLineaLibro::YaNoCalifica)
        r.descripcion += guardaLineaPorDevolver(l, r.cuotaEliminada, cn);
    return r;
}

ResultadoLineaLibro agregaLinea2004(const LineaMasiva& l, const ContextoLibroMasivo& c, Connection& cn)
{
    const QString base = BaseDatosLegado2004(cn);
    const QString baseBoletas = BaseDatosBoletas2004(cn);
    const Pesos total = l.mensualidad - l.exencion;
    ResultadoLineaLibro r;
    r.folio = l.folio;
    r.estado = EstadoLineaLibro::Agregada;
    platform::retryTransaction(cn, [&] {
        r.estado = EstadoLineaLibro::Agregada;
        platform::Transaction tx(cn);
        // One legacy booking of an agreement at a time, from its folio check to its commit; the row
        // guards the check on a cluster too (data/bloqueos.h).
        data::TomaBloqueo(QStringLiteral("legado2004:") + c.convenioEmpresa, common::loginState().UsuarioActual, cn);
        if (cn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE CAST(FOLIO AS UNSIGNED) = ? AND COD_CONV_BCI = ? LIMIT 1")
                          .arg(TablaLegado2004(base, QStringLiteral("bol_apo_x_alu"))),
                      {l.folio, c.convenioEmpresa})
                .isValid()) {
            r.estado = EstadoLineaLibro::YaExiste2004;
            return 0;  // the transaction rolls back, taking the lock row with it
        }
        data::BoletaLegado b;
        b.rutApo = l.rutApo;
        b.ciAlu = l.rutAlu;
        b.folio = folioOcho(l.folio);
        b.emision = c.emision;
        b.vencimientoCuota = l.vencimiento;
        b.pago = l.recaudacion;
        b.arancel = l.mensualidad;
        b.exencion = l.exencion;
        b.total = total;
        b.procedencia = QStringLiteral("2");
        b.convenio = c.convenioEmpresa;
        data::InsertaBoletaLegado(base, b, cn);
        const QVariant idCuota =
            cn.scalar(QStringLiteral("SELECT id_cuota FROM %1 WHERE rut_apo = ? AND MONTH(fecha_venc) = ? "
                                     "ORDER BY id_cuota LIMIT 1")
                          .arg(TablaLegado2004(base, QStringLiteral("anualidad_x_apo"))),
                      {l.rutApo, l.vencimiento.month()});
        const bool pagado =
            cn.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE RUT_APO = ? AND ID_CUOTA <=> ? AND COD_CONV_BCI = ? "
                                     "AND CI_ALU = ? LIMIT 1")
                          .arg(TablaLegado2004(base, QStringLiteral("pagos"))),
                      {l.rutApo, idCuota, c.convenioEmpresa, l.rutAlu})
                .isValid();
        if (!pagado) {
            data::InsertaPagoLegado(base, l.rutApo, idCuota, c.convenioEmpresa, folioOcho(l.folio), l.recaudacion,
                                    l.rutAlu, total, cn);
            if (idCuota.isValid())
                data::SumaPagadoAnualidad(base, l.rutApo, idCuota.toLongLong(), total, cn);
            CrearBoleta2004(l.folio, c.colegioEmpresa, baseBoletas, l.recaudacion, c.emision, total, l.rutApo, l.rutAlu,
                            cn);
        }
        BitacoraBoletaMasiva(l.rutAlu, l.rutApo, l.folio, total.texto(), l.anno, cn);
        tx.commit();
        return 0;
    });
    return r;
}

}  // namespace

std::optional<MessageRequest> ValidaFoliosRango(const QString& folioInicial, const QString& folioFinal,
                                                RangoMasivo rango, int lineas)
{
    bool ok1 = false, ok2 = false;
    const qint64 a = folioInicial.trimmed().toLongLong(&ok1);
    const qint64 b = folioFinal.trimmed().toLongLong(&ok2);
    if (ok1 && ok2 && a <= b && rango.valido(lineas))
        return std::nullopt;
    return MessageRequest{QStringLiteral("Error en los Folios Seleccionados"), {}, platform::Icon::None,
                          platform::Buttons::Ok, {}};
}

std::optional<MessageRequest> PreguntaGruposConDiferencia(const std::vector<LineaMasiva>& lineas, RangoMasivo rango,
                                                          const QString& accion)
{
    const QStringList ruts = GruposConDiferencia(lineas, rango);
    if (ruts.isEmpty())
        return std::nullopt;
    return MessageRequest{QStringLiteral("Lo pagado no coincide con el total de la mensualidad de %1: %2.\n\n"
                                         "¿Desea %3 de todas formas?")
                              .arg(ruts.size() == 1 ? QStringLiteral("este apoderado")
                                                    : QStringLiteral("estos apoderados"),
                                   ruts.join(QStringLiteral(", ")), accion),
                          QStringLiteral("Verificación"), platform::Icon::Warning, platform::Buttons::YesNo,
                          platform::Answer::No};
}

ResultadoLineaLibro AgregaLineaAlLibro(const std::vector<LineaMasiva>& lineas, int fila, RangoMasivo,
                                       const ContextoLibroMasivo& c, Connection& cn)
{
    const LineaMasiva& l = lineas.at(static_cast<size_t>(fila));
    if (l.cancelada)
        return {};
    if (l.legado)
        return agregaLinea2004(l, c, cn);
    return agregaLineaPlan(lineas, fila, c, cn);
}

std::optional<MessageRequest> InformeLineasNoAgregadas(const QStringList& noAgregadas)
{
    std::optional<MessageRequest> r =
        InformeNoAgregadas(noAgregadas, QStringLiteral(", porque su cuota ya no adeuda lo que se pagó"));
    // Issued before the booking (printed, or sent to accounting), each is a document the book lacks.
    if (r)
        r->text += QStringLiteral("\n\nLas que ya se emitieron deben anularse.");
    return r;
}

void RegistraBoletasNoImpresas(qint64 folioInicial, qint64 folioFinal, Connection& cn)
{
    const common::LoginState& s = common::loginState();
    data::InsertaBoletasNoImpresas(s.UsuarioActual, s.NombreUsuario, folioInicial, folioFinal, cn);
}

}  // namespace kalmeo::finance
