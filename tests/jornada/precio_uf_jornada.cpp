/*
 * Exercises fees priced in UF at the cash desk, plus an academy fee paid there while a gateway
 * payment for it is pending. SiembraCuotasUFJornada must run first, since the edits and
 * corrections pick from the fees it prices. Each operation chooses a candidate at random, loads or
 * charges the family as the window does, and then saves an edit or books a receipt. The receipts
 * share folio_, which advances once a booking has not been refused. Boxes go through the dialogs
 * seam, and outcomes that must not occur are thrown as exceptions.
 */
#include "jornada/precio_uf_jornada.h"

#include "finance/cashdesk/caja_electronica.h"
#include "finance/cashdesk/cargos_caja.h"
#include "finance/cashdesk/cuotas_uf.h"
#include "finance/cashdesk/pago_caja.h"
#include "finance/ledger/edicion_mensualidad.h"
#include "platform/ui/dialogs.h"

#include <algorithm>
#include <stdexcept>

namespace kalmeo::test {

using common::Pesos;
using platform::Connection;

namespace {

// The day's families priced in UF, as the seed chose them, with a fee still owed and never paid.
const QString kFamiliasUF = QStringLiteral(
    "FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens WHERE m.agno = ? AND "
    "m.run_apo LIKE '4%' AND d.concepto = 'esco' AND d.monto_tot_cuota_UF > 0 AND d.estado_dtll = 'impg' "
    "AND d.monto_abono = 0 AND d.colegio LIKE CONCAT(?, '%')");

struct CuotaUFElegida {
    QString rutApo, runAlu;
    finance::Folio folio = 0;
};

// Counts the candidates and then reads one at a random offset from 0 to n - 1. The ORDER BY gives
// the offset a fixed meaning, and both queries share kFamiliasUF so that they count and read the
// same set.
std::optional<CuotaUFElegida> eligeCuotaUF(QRandomGenerator& azar, int agno, const QString& colegio, Connection& cn)
{
    const qint64 n = cn.scalar(QStringLiteral("SELECT COUNT(*) ") + kFamiliasUF, {agno, colegio}).toLongLong();
    if (n == 0)
        return std::nullopt;
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT m.run_apo, d.run_alu, d.folio_dtll ") + kFamiliasUF +
                     QStringLiteral(" ORDER BY d.folio_dtll LIMIT 1 OFFSET ?"),
                 {agno, colegio, static_cast<qint64>(azar.bounded(static_cast<quint32>(n)))});
    // Another desk may have paid or changed a fee between the count and this query, leaving the
    // offset past the end.
    if (rs.isEmpty())
        return std::nullopt;
    return CuotaUFElegida{rs.at(0, 0).toString(), rs.at(0, 1).toString(), rs.at(0, 2).toLongLong()};
}

// The family loaded as QRA001's window loads it for the UF date: its plan priced at that day's value.
finance::ResultadoCuotasUF carga(const QString& rutApo, const QDate& dia, int agno, Connection& cn)
{
    const finance::ResultadoCuotasUF r =
        finance::ActualizaCuotasUF(rutApo, dia, agno, cn, finance::PerfilCuotasUF::Ventana(finance::ajustesCaja()));
    if (r.sinValorUF)
        platform::dialogs().message({QStringLiteral("No se ha ingresado valor de la UF del dia seleccionado"), {},
                                     platform::Icon::Information});
    for (const platform::MessageRequest& m : r.mensajes())
        platform::dialogs().message(m);
    return r;
}

// The student's first month still owed, selected as the cashier ticks it, for QRA001's window.
std::optional<finance::LibroBoleta> libroPrimerMes(const QString& rutApo, const QString& runAlu, int agno,
                                                   const QString& colegio, const QDate& dia, qint64 folio,
                                                   Connection& cn, finance::Folio soloEste = 0)
{
    // Reads the rows afresh on each call, so the amounts are those of the latest load. The UF date
    // and value are left for the caller to fill in when the fee is priced in UF.
    finance::LibroBoleta l;
    l.filas = finance::DetallesAlumno(runAlu, agno, colegio, cn);
    l.seleccion = finance::SeleccionCaja::De(l.filas);
    for (int i = 0; i < static_cast<int>(l.filas.size()); ++i) {
        const finance::FilaDetalleCaja& f = l.filas[static_cast<size_t>(i)];
        if (!l.seleccion.seleccionable[static_cast<size_t>(i)] || f.aPagar <= Pesos())
            continue;
        // With a folio given, rows of other fees are passed over, so an older month still owed is
        // not picked in its place.
        if (soloEste != 0 && f.folio != soloEste)
            continue;
        finance::MarcaDetalles(l.seleccion, i);
        break;
    }
    // No row qualified: all were paid, not selectable, or not the folio asked for.
    if (l.seleccion.vacia())
        return std::nullopt;
    l.aPagar = finance::CalculaTotales(l.filas, l.seleccion).aPagar;
    l.textoFolio = QString::number(folio);
    l.fecha = dia;
    l.formaPago1 = 0;
    // The first form of payment covers the whole amount.
    l.textoMonto1 = l.aPagar.texto();
    l.runApo = rutApo;
    l.runAlu = runAlu;
    l.colegio = colegio;
    l.agno = agno;
    return l;
}

}  // namespace

void SiembraCuotasUFJornada(int agno, const QString& colegio, const QDate& dia, const QDate& diaCorreccion,
                            const QString& valor, Connection& cn)
{
    // Both days start at the same value, and seeding again overwrites what an earlier run left
    // corrected.
    cn.execute("INSERT INTO fnza_valor_uf (fecha, valor) VALUES (?, ?), (?, ?) ON DUPLICATE KEY UPDATE valor = "
               "VALUES(valor)",
               {dia, valor, diaCorreccion, valor});
    // Prices the families whose seven digits after the leading 4 divide by 7: 40000014 gives 14
    // and is taken, 40000015 is not. The value arrives as text, and the cast makes the division
    // decimal rather than floating point. At 39200, a fee of 100000 becomes 2.5510 UF.
    cn.execute("UPDATE fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens SET "
               "d.monto_total_UF = ROUND(d.monto_total / CAST(? AS DECIMAL(12,2)), 4), d.monto_tot_cuota_UF = "
               "ROUND(d.monto_tot_cuota / CAST(? AS DECIMAL(12,2)), 4), d.monto_exen_UF = d.monto_total_UF - "
               "d.monto_tot_cuota_UF, d.valor_uf_cuota = ? WHERE d.agno = ? AND d.concepto = 'esco' AND "
               "d.colegio LIKE CONCAT(?, '%') AND m.run_apo LIKE '4%' AND "
               "CAST(SUBSTRING(m.run_apo, 2, 7) AS UNSIGNED) % 7 = 0",
               {valor, valor, valor, agno, colegio});
}

// Spreads the desks over different generators: seed 2 gives 1229 for desk 3 and 1230 for desk 4.
// The arithmetic is unsigned, so a large seed wraps around without harm.
PrecioUFJornada::PrecioUFJornada(int puesto, quint32 semilla, qint64 primerFolio)
    : azar_(semilla * 613u + static_cast<quint32>(puesto)), folio_(primerFolio)
{
}

const char* PrecioUFJornada::turno()
{
    // 0 to 2 is an edit, 3 and 4 a correction, and the other 95 values give no turn, told by a
    // null pointer.
    const int dado = static_cast<int>(azar_.bounded(100));
    if (dado < 3)
        return "edicion_uf";
    if (dado < 5)
        return "correccion_uf";
    return nullptr;
}

bool PrecioUFJornada::tocaAcademia()
{
    return azar_.bounded(100) < 2;
}

// Picks a UF fee, loads its family, changes the scholarship or the adjustment and saves it as the
// edit window would. False means that there was no candidate, that the fee was gone from the
// student's rows, or that the save was not done.
bool PrecioUFJornada::edicion(int agno, const QString& colegio, const QDate& dia, Connection& cn)
{
    const std::optional<CuotaUFElegida> c = eligeCuotaUF(azar_, agno, colegio, cn);
    if (!c)
        return false;
    // Loading comes before the rows are read, because it may reprice the plan; the edit's original
    // must hold the amounts as they stand afterwards.
    carga(c->rutApo, dia, agno, cn);
    const std::vector<finance::FilaEdicion> filas = finance::DetallesEdicion(c->runAlu, agno, colegio, cn);
    const auto fila = std::find_if(filas.begin(), filas.end(),
                                   [&](const finance::FilaEdicion& f) { return f.folio == c->folio; });
    if (fila == filas.end())
        return false;
    finance::EdicionDetalle e;
    e.original = *fila;
    // The boxes start with the row's own values, so that whatever is not changed below is saved as
    // it was.
    e.valor = fila->total.texto();
    e.hermano = fila->hermano.texto();
    e.beca = fila->beca.texto();
    e.tipoPago = fila->tipoPago.texto();
    e.convenio = fila->convenio.texto();
    e.ajuste = fila->ajuste.texto();
    e.claveConvenio = fila->codConvenio;
    const Pesos libre = fila->aPagar;  // what the exemptions may still take
    // Half a scholarship is given where there is none yet and what is still payable covers it. The
    // half is truncated: a total of 85001 gives 42500.
    if (azar_.bounded(2) == 0 && fila->beca == Pesos() && libre >= fila->total.Porcion(1, 2, common::Redondeo::Trunca)) {
        e.beca = fila->total.Porcion(1, 2, common::Redondeo::Trunca).texto();
        e.motivo = QStringLiteral("media beca");
    } else {
        // A reduction of 1000 to 20000 in steps of 1000, capped at what is still payable: with
        // 7000 left, a draw of 12000 takes 7000. It is added to the adjustment the row already
        // has.
        const Pesos rebaja = std::min(libre, Pesos(1000 * (1 + azar_.bounded(20))));
        e.ajuste = (fila->ajuste + rebaja).texto();
        e.motivo = QStringLiteral("rebaja acordada");
    }
    e.runAlu = c->runAlu;
    e.rutApo = c->rutApo;
    e.captionConcepto = QStringLiteral("Concepto: ") + fila->descConcepto;
    e.textoVencimiento = fila->vencimiento.toString(QStringLiteral("dd/MM/yyyy"));
    const finance::ResultadoCorreccion r = finance::GuardaEdicion(e, cn);
    if (r.rechazo)
        platform::dialogs().message(*r.rechazo);
    for (const platform::MessageRequest& m : r.avisos.mensajes)
        platform::dialogs().message(m);
    // The next desk that loads the family, the same day.
    carga(c->rutApo, dia, agno, cn);
    return r.hecho;
}

// Books a receipt against a UF value that changes after the family was loaded, expects the
// refusal, then loads again and books at the new value. The order is the point: load, build the
// receipt, change the value, try, reload, rebuild, book. The receipt is dated dia, while its price
// belongs to diaCorreccion.
bool PrecioUFJornada::correccion(int agno, const QString& colegio, const QDate& diaCorreccion, const QDate& dia,
                                 finance::AlmacenContable& almacen, const finance::AjustesCaja& ajustes,
                                 Connection& cn, Connection& ventanaUF)
{
    const std::optional<CuotaUFElegida> c = eligeCuotaUF(azar_, agno, colegio, cn);
    if (!c)
        return false;
    const finance::ResultadoCuotasUF cargada = carga(c->rutApo, diaCorreccion, agno, cn);
    std::optional<finance::LibroBoleta> l = libroPrimerMes(c->rutApo, c->runAlu, agno, colegio, dia, folio_, cn);
    if (!l)
        return false;
    // The receipt carries the day and value it was priced at, which the booking needs to notice
    // that the value has moved.
    l->fechaUF = diaCorreccion;
    l->valorUF = cargada.valorUF;
    // The UF window corrects the day's value while the desk has the family on screen.
    ventanaUF.execute("UPDATE fnza_valor_uf SET valor = IF(valor > 39200, valor - ?, valor + ?) WHERE fecha = ?",
                      {QStringLiteral("0.37"), QStringLiteral("0.37"), diaCorreccion});
    const finance::ResultadoLibro r = finance::AgregaAlLibro(*l, finance::PerfilReciboTol(), almacen, ajustes, cn);
    // A booking here would mean that the stale price was accepted, so the run fails loudly instead
    // of counting a success.
    if (r.registrada)
        throw std::runtime_error("a receipt was booked at a UF value its day no longer has");
    if (r.rechazo)
        platform::dialogs().message(*r.rechazo);
    // A refusal for some other reason ends the turn; the second attempt makes sense only after a
    // change of value.
    if (!r.valorUFCambiado)
        return false;
    // Loaded again, as the refusal does: priced at the corrected value, and booked.
    const finance::ResultadoCuotasUF otraVez = carga(c->rutApo, diaCorreccion, agno, cn);
    // The receipt is built anew, since the first one holds the old amounts. It takes the same
    // folio_, which the refused attempt did not use up.
    l = libroPrimerMes(c->rutApo, c->runAlu, agno, colegio, dia, folio_, cn);
    if (!l)
        return false;
    l->fechaUF = diaCorreccion;
    l->valorUF = otraVez.valorUF;
    const finance::ResultadoLibro libro = finance::AgregaAlLibro(*l, finance::PerfilReciboTol(), almacen, ajustes, cn);
    if (libro.rechazo) {
        platform::dialogs().message(*libro.rechazo);
        return false;
    }
    ++folio_;
    return libro.registrada;
}

// Charges an academy fee at the desk and books its receipt for a student whose gateway payment is
// still undecided. Returns the day of that gateway payment, not of the receipt, or nothing when
// there was no candidate or no booking.
std::optional<QDate> PrecioUFJornada::academiaEnCaja(int agno, const QString& colegio, const QDate& dia,
                                                     finance::AlmacenContable& almacen,
                                                     const finance::AjustesCaja& ajustes, Connection& cn)
{
    // A student of the day's families whose inscription is unpaid and whose gateway payment no run
    // has decided yet.
    const QString candidatos = QStringLiteral(
        "FROM inscripciones_academias i JOIN academias a ON a.id = i.academia_id JOIN apo_x_alu x ON x.ci_alu = i.rut "
        "AND x.agno = i.agno JOIN fnza_upago_recaudado_academias r ON r.rut = x.rut_apo AND LEFT(r.deuda, 8) = "
        "LEFT(i.rut, 8) WHERE i.agno = ? AND i.pagado = 0 AND x.rut_apo LIKE '4%' AND NOT EXISTS (SELECT 1 FROM "
        "fnza_academias_boletas b WHERE b.id_inscripcion = i.id OR b.fila_pago = r.fila) AND NOT EXISTS (SELECT 1 "
        "FROM fnza_pagos_por_devolver d WHERE d.origen = 'ACADEMIA' AND d.rut_apo = x.rut_apo AND d.cab_bol = "
        "CAST(r.fila AS CHAR))");
    const qint64 n = cn.scalar(QStringLiteral("SELECT COUNT(*) ") + candidatos, {agno}).toLongLong();
    if (n == 0)
        return std::nullopt;
    // One inscription can match several payments, so the order needs r.fila as well as i.id for
    // the offset to point at one definite pair.
    const platform::RecordSet rs = cn.query(QStringLiteral("SELECT x.rut_apo, i.rut, a.nombre, r.fecha_pago ") + candidatos +
                                                QStringLiteral(" ORDER BY i.id, r.fila LIMIT 1 OFFSET ?"),
                                            {agno, static_cast<qint64>(azar_.bounded(static_cast<quint32>(n)))});
    if (rs.isEmpty())
        return std::nullopt;
    finance::PedidoCargoCaja p;
    p.clase = finance::ClaseCargoCaja::Academia;
    p.runApo = rs.at(0, 0).toString();
    p.runAlu = rs.at(0, 1).toString();
    p.agno = agno;
    p.monto = QStringLiteral("25000");
    p.taller = rs.at(0, 2).toString();
    p.tipoTaller = QStringLiteral("ACADEMIA");
    p.tipoCliente = QStringLiteral("ALUMNO");
    const finance::ResultadoCargoCaja cargo = finance::AgregaCargoCaja(p, cn);
    // The query chose an unpaid inscription, so a refusal is treated as an error of the run and
    // not as a box for the user.
    if (!cargo.agregado)
        throw std::runtime_error("the cash desk refused an academy fee: " + cargo.mensaje.text.toStdString());
    // The new charge's folio restricts the receipt to that fee; without it the student's first
    // owed month would be booked instead.
    const std::optional<finance::LibroBoleta> l =
        libroPrimerMes(p.runApo, p.runAlu, agno, colegio, dia, folio_, cn, cargo.folioDtll);
    if (!l)
        return std::nullopt;
    const finance::ResultadoLibro r = finance::AgregaAlLibro(*l, finance::PerfilReciboTol(), almacen, ajustes, cn);
    if (r.rechazo) {
        platform::dialogs().message(*r.rechazo);
        return std::nullopt;
    }
    ++folio_;
    return rs.at(0, 3).toDate();
}

}  // namespace kalmeo::test
