/*
 * Gives the campus day its cash desk receipts, from the coupon books they will touch to the record
 * the book checks compare with. The preparation runs first, since it creates and empties the table
 * that each booking writes to. After that a desk asks for its turn's window and passes it to the
 * booking with the grid it loaded. The booking ticks months, fills in the window's form, runs the
 * window's checks and adds the receipt to the book. Only a booked receipt advances the folio and
 * enters the record, so a refused one leaves no trace in either.
 */
#include "jornada/recibos_caja_jornada.h"

#include "finance/cashdesk/cuotas_uf.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::test {

using common::Pesos;
using platform::Connection;

void PreparaRecibosCajaJornada(Connection& cn, const QString& colegio, int agno)
{
    cn.execute("CREATE TABLE IF NOT EXISTS jornada_recibos_caja (colegio VARCHAR(15) NOT NULL, folio BIGINT NOT NULL, "
               "variante VARCHAR(20) NOT NULL, run_apo VARCHAR(15) NOT NULL, run_alu VARCHAR(15) NOT NULL, "
               "monto BIGINT NOT NULL, formas INT NOT NULL, filas_uf INT NOT NULL, PRIMARY KEY (colegio, folio)) "
               "ENGINE=InnoDB");
    // CREATE TABLE IF NOT EXISTS keeps the rows of an earlier run, and a run starting at the same
    // folio would then collide with them on the primary key.
    cn.execute("DELETE FROM jornada_recibos_caja");
    // A second book of the family's, pending, besides the one the bank holds: each month still owed
    // with its coupon at collection under the number the desk computes from the month's earliest due
    // date.
    cn.execute(QStringLiteral("INSERT INTO fnza_cuponeras (colegio, rut_apo, agno, mes_1, banco, can_cupon, esta_fin, "
                              "loginusuario, concepto, fecha_gen) SELECT ?, rut_apo, ?, ?, ?, ?, ?, ?, ?, ? FROM "
                              "apo_x_alu WHERE agno = ? AND rut_apo LIKE ? AND CAST(SUBSTRING(rut_apo, ?, ?) AS "
                              "UNSIGNED) % ? = ? GROUP BY rut_apo ORDER BY rut_apo"),
               {colegio, agno, 3, QStringLiteral(""), 10, QStringLiteral("PE"), QStringLiteral("COBRANZA"),
                QStringLiteral("esco"), QDate(agno, 2, 20), agno, QStringLiteral("4%"), 2, 7, 5, 0});
    // A campus code of up to six characters gets no prefix and skips the query; a longer one puts
    // the configured value before each coupon number.
    const QString prefijo =
        colegio.size() > 6 ? cn.scalar("SELECT valor FROM cfg WHERE param = ? LIMIT 1", {QStringLiteral("CodConvBCIVQ")}).toString()
                           : QString();
    // The inner query makes one coupon per book and month: the fees of all the guardian's children
    // are summed and the earliest due date is taken. The number is the prefix, the year and the
    // due month less two, in two digits: a month first due on 5 March 2025 ends in 202501. The
    // position in the book comes from the fee's month instead, so March is 1 and December 10. The
    // COBRANZA user ties this statement to the books inserted above.
    cn.execute(QStringLiteral("INSERT INTO fnza_deta_cupones (numero, mes, vcto, valor, estado, ubicacion, folio_cuponera, "
                              "loginusuario) SELECT CONCAT(?, YEAR(x.vcto), LPAD(MONTH(x.vcto) - ?, ?, ?)), x.mes, x.vcto, "
                              "x.valor, ?, x.mes - ?, x.folio_cuponera, ? FROM (SELECT c.folio_cuponera, d.mes, "
                              "MIN(d.fech_venc) AS vcto, SUM(d.monto_tot_cuota) AS valor FROM fnza_cuponeras c JOIN "
                              "fnza_mensualidad m ON m.run_apo = c.rut_apo AND m.agno = c.agno AND m.monto_mens > "
                              "m.abono_mens JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens WHERE "
                              "c.loginusuario = ? AND c.agno = ? AND d.mes "
                              "BETWEEN ? AND ? AND d.concepto = ? GROUP BY c.folio_cuponera, d.mes) x ORDER BY "
                              "x.folio_cuponera, x.mes"),
               {prefijo, 2, 2, QStringLiteral("0"), QStringLiteral("GC"), 2, QStringLiteral("COBRANZA"),
                QStringLiteral("COBRANZA"), agno, 3, 12, QStringLiteral("esco")});
}

const finance::PerfilRecibo& PerfilDe(VarianteReciboJornada v)
{
    switch (v) {
    case VarianteReciboJornada::Base:
        return finance::PerfilReciboBase();
    case VarianteReciboJornada::Tol:
        return finance::PerfilReciboTol();
    case VarianteReciboJornada::Quenal:
        break;
    }
    return finance::PerfilReciboQuenal();
}

// The text goes into the record's `variante` column, so it has to fit its 20 characters and match
// what the readers of that table look for.
const char* NombreDe(VarianteReciboJornada v)
{
    switch (v) {
    case VarianteReciboJornada::Base:
        return "recibo_base";
    case VarianteReciboJornada::Tol:
        return "recibo_tol";
    case VarianteReciboJornada::Quenal:
        break;
    }
    return "recibo_quenal";
}

// Desks sharing a seed get different streams: with seed 42, desk 3 starts from 42 * 409 + 3 =
// 17181. The product may wrap, which is harmless for an unsigned seed.
RecibosCajaJornada::RecibosCajaJornada(int puesto, quint32 semilla, qint64 primerFolio)
    : puesto_(puesto), folio_(primerFolio), azar_(semilla * 409u + static_cast<quint32>(puesto))
{
}

std::optional<VarianteReciboJornada> RecibosCajaJornada::turno()
{
    // Each desk books one early in the day, then now and then, the three windows in turn.
    const int vuelta = vueltas_++;
    // The third call books without drawing from the stream; any other call books six times in a
    // hundred.
    if (vuelta != 2 && azar_.bounded(100) >= 6)
        return std::nullopt;
    static const VarianteReciboJornada kOrden[] = {VarianteReciboJornada::Base, VarianteReciboJornada::Tol,
                                                   VarianteReciboJornada::Quenal};
    // The window follows the number of calls, not of receipts booked. On the third call desk 0
    // gets Quenal, desk 1 Base and desk 2 Tol. `puesto_` must not be negative, or the index could
    // fall before the array.
    return kOrden[(puesto_ + vuelta) % 3];
}

bool RecibosCajaJornada::registra(VarianteReciboJornada v, const QString& rutApo, const QString& runAlu,
                                  const std::vector<finance::FilaDetalleCaja>& filas, const QString& colegio, int agno,
                                  const QDate& dia, finance::AlmacenContable& almacen,
                                  const finance::AjustesCaja& ajustes, Connection& cn)
{
    const finance::PerfilRecibo& perfil = PerfilDe(v);
    finance::LibroBoleta l;
    l.filas = filas;
    l.seleccion = finance::SeleccionCaja::De(filas);
    // The months in order, up to the first that has nothing to pay, as the existing turn ticks them.
    const int meses = 1 + static_cast<int>(azar_.bounded(3));
    // Rows that cannot be selected are passed over without counting towards the one to three
    // months drawn.
    int marcadas = 0;
    for (int i = 0; i < static_cast<int>(filas.size()) && marcadas < meses; ++i)
        if (l.seleccion.seleccionable[static_cast<size_t>(i)]) {
            // Stopping here, rather than skipping the row, keeps the receipt from jumping over a
            // month to pay a later one.
            if (filas[static_cast<size_t>(i)].aPagar <= Pesos())
                break;
            finance::MarcaDetalles(l.seleccion, i);
            ++marcadas;
        }
    if (l.seleccion.vacia()) {
        platform::dialogs().message({QStringLiteral("Nada que pagar"), {}, platform::Icon::Information});
        return false;
    }
    const finance::TotalesCaja tot = finance::CalculaTotales(filas, l.seleccion);
    // The folio is only read here. Each refusal below returns before it advances, so the next
    // attempt uses the same number.
    const qint64 folio = folio_;
    l.textoFolio = QString::number(folio);
    l.fecha = dia;
    l.runApo = rutApo;
    l.runAlu = runAlu;
    l.colegio = colegio;
    l.agno = agno;
    l.aPagar = tot.aPagar;
    // The UF box shows the value of the window's UF date, which the booking holds the plan's price to.
    l.fechaUF = dia;
    // A day without a UF value leaves the box empty instead of stopping the booking here.
    l.valorUF = finance::ValorUFDelDia(dia, cn).value_or(QString());
    int formas = 1;
    if (perfil.dosFormas) {
        // "Contado" and, for more than a month, "T. Debito" for the rest, the first running out
        // inside a month.
        l.formaPago1 = 0;
        if (marcadas > 1) {
            // A total of 300000 is split into 150001 and 149999. The second amount is what remains
            // after the first, so an odd total loses no peso to the division.
            const qint64 primera = tot.aPagar.valor() / 2 + 1;
            l.formaPago2 = 3;
            l.textoMonto1 = QString::number(primera);
            l.textoMonto2 = QString::number(tot.aPagar.valor() - primera);
            formas = 2;
        } else {
            l.textoMonto1 = QString::number(tot.aPagar.valor());
        }
    } else {
        // An option of the window (cheques are taken in at the cheque window afterwards).
        l.formaPago1 = static_cast<int>(azar_.bounded(static_cast<quint32>(perfil.formas.size())));
    }
    if (auto falla = finance::ValidaMontosLibro(l, perfil)) {
        platform::dialogs().message(falla->mensaje);
        return false;
    }
    // Unlike the checks around it, this one only shows its message and the booking goes on.
    if (auto advertencia = finance::AdvertenciaTipoPago(l, perfil, cn))
        platform::dialogs().message(*advertencia);
    if (perfil.exigeMesTrabajo)
        if (auto mes = finance::ValidaMesTrabajo(l.fecha, cn)) {
            platform::dialogs().message(*mes);
            return false;
        }
    const finance::ResultadoLibro r = finance::AgregaAlLibro(l, perfil, almacen, ajustes, cn);
    // A refusal ends the turn, while the notices shown below come with a receipt already booked.
    if (r.rechazo) {
        platform::dialogs().message(*r.rechazo);
        return false;
    }
    for (const platform::MessageRequest& m : r.avisos.mensajes)
        platform::dialogs().message(m);
    // `ultimoFolio` returns `folio_` - 1, so the folio and the amount have to change together, and
    // only after a booking.
    ++folio_;
    monto_ = tot.aPagar.valor();
    // QRA001's UF row when the receipt starts at a monthly fee of a UF year.
    int primerMes = 0;
    for (size_t i = 0; i < filas.size(); ++i)
        if (l.seleccion.seleccionado[i]) {
            primerMes = filas[i].mes;
            break;
        }
    // One row is expected however many months are paid. A receipt for March and April of a UF year
    // counts 1, while one whose first ticked row is of month 2 counts 0, even if it goes on into
    // March.
    const int filasUF = perfil.filasUF && agno >= ajustes.annoMinimoBitacoraUF && primerMes >= 3 ? 1 : 0;
    cn.execute("INSERT INTO jornada_recibos_caja (colegio, folio, variante, run_apo, run_alu, monto, formas, filas_uf) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {colegio, folio, QString::fromLatin1(NombreDe(v)), rutApo, runAlu, tot.aPagar.valor(), formas, filasUF});
    return true;
}

}  // namespace kalmeo::test
