/*
 * Creates, removes, reprints, reprices and synchronises coupon books and their coupons. Operations
 * that can collide with another session hand an inner function or lambda to retryTransaction; that
 * body builds its result afresh, writes through the data layer and commits, so it can be repeated
 * whole. Two-letter state codes on books and coupons decide what an operation may touch, and a
 * live book is one in PE, GE or RE. Results separate ok, the operation went through, from escrito,
 * something was written. Mass runs repeat the single-book operations guardian by guardian, and two
 * of them hold a named run lock.
 */
#include "finance/coupons/cuponeras.h"

#include "common/fechas.h"
#include "common/login_state.h"
#include "common/lookups.h"
#include "data/bloqueos.h"
#include "data/cfg.h"
#include "data/cuponeras.h"
#include "data/cupones.h"
#include "finance/coupons/cupones.h"
#include "finance/ledger/cupones_sin_deuda.h"
#include "platform/marcas_sql.h"
#include "platform/retry.h"
#include "platform/values.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

MessageRequest avisoCuponeras(const QString& texto, const QString& titulo = {}, Icon icono = Icon::None)
{
    MessageRequest m;
    m.text = texto;
    m.title = titulo;
    m.icon = icono;
    return m;
}

QString usuario()
{
    return common::loginState().UsuarioActual;
}

// The ORDER BY travels inside the condition text, so where a parameter has rows for several years
// the lowest agno comes first. The value is trimmed, which lets callers test for a blank setting
// with isEmpty.
QString cfgCuponeras(const char* param, Connection& cn)
{
    return common::TraeValorCampo(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ? ORDER BY agno"),
                                  {QLatin1String(param)}, cn)
        .trimmed();
}

// The default applies when the setting is missing, blank or not a whole number. A stored 0
// converts correctly and is therefore used as 0.
qint64 cfgNumero(const char* param, qint64 porDefecto, Connection& cn)
{
    bool ok = false;
    const qint64 v = cfgCuponeras(param, cn).toLongLong(&ok);
    return ok ? v : porDefecto;
}

// The year chosen at login rules; the workstation's calendar year steps in only when that text is
// not a number.
int agnoTrabajo()
{
    bool ok = false;
    const int agno = common::loginState().AnnoActual.toInt(&ok);
    return ok ? agno : QDate::currentDate().year();
}

MessageRequest infoCuponeras(const QString& texto)
{
    return avisoCuponeras(texto, QString(), Icon::Information);
}

QDate hoyBD(Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT CURDATE()")).toDate();
}

}  // namespace

int AgnoVerificacionCuponeras(Connection& cn)
{
    return static_cast<int>(cfgNumero("CUP_AGNO_VERIFICA", 2006, cn));
}

int AgnoCuponerasVencidas(Connection& cn)
{
    return static_cast<int>(cfgNumero("CUP_AGNO_VENCIDAS", 2009, cn));
}

// A blank setting counts as missing here, so the caller is never given an empty bank code.
QString BancoCuponera(Connection& cn)
{
    const QString banco = cfgCuponeras("BancoCuponera", cn);
    return banco.isEmpty() ? QStringLiteral("16") : banco;
}

qint64 UmbralCobranza(Connection& cn)
{
    return cfgNumero("COB_UMBRAL", 13500, cn);
}

// Two digits follow the year, the month less two: for 2027, February gives 202700, March 202701
// and December 202710. Months are expected from 2 to 12; January would put a negative number in
// the text.
QString NumeroCupon(const QString& prefijo, int agno, int mes)
{
    return prefijo + QString::number(agno) + QStringLiteral("%1").arg(mes - 2, 2, 10, QLatin1Char('0'));
}

namespace {

// One run of GeneraCuponera, which runs it again (platform/retry.h) when it loses to another session.
ResultadoCuponera generaCuponeraUnaVez(const QString& rutApo, int agno, bool prekinder, Connection& cn)
{
    ResultadoCuponera r;
    const QString prefijo = prekinder ? cfgCuponeras("CodConvBCIVQ", cn) : QString();
    // A student counts when linked to the guardian in that year, enrolled in it with ind_cup = 1,
    // confirmed and with a real enrolment date. The '0000-00-00' test is needed because MySQL can
    // store that zero date, which is not NULL.
    const QString alumnosSql = QStringLiteral(
        "SELECT DISTINCT a.ci_alu FROM apo_x_alu a JOIN matriculas m ON m.ci_alu = a.ci_alu AND m.anno_mat = ? "
        "WHERE a.rut_apo = ? AND a.agno = ? AND m.ind_cup = 1 AND m.confirmado = 'SI' "
        "AND m.fec_mat_r IS NOT NULL AND m.fec_mat_r <> '0000-00-00'");
    const platform::RecordSet alumnos = cn.query(alumnosSql, {agno, rutApo, agno});
    // With no student left, a second read only finds out which notice fits. It looks for dated
    // enrolments that are not confirmed and belong to a guardian with a ct00 fee: none found means
    // no coupon payment, NO means unconfirmed, and any other value is reported as irregular with
    // two notices. Nothing is written and ok stays false.
    if (alumnos.isEmpty()) {
        const platform::RecordSet rs = cn.query(
            QStringLiteral("SELECT m.confirmado FROM matriculas m JOIN apo_x_alu a ON a.ci_alu = m.ci_alu "
                           "JOIN fnza_mensualidad f ON f.run_apo = a.rut_apo AND f.agno = m.anno_mat "
                           "JOIN fnza_detalle_mensualidad d ON d.folio_mens = f.folio_mens "
                           "WHERE m.ind_cup = 1 AND m.anno_mat = ? AND m.confirmado <> 'SI' "
                           "AND m.fec_mat_r IS NOT NULL AND m.fec_mat_r <> '0000-00-00' AND a.rut_apo = ? "
                           "AND d.concepto = 'ct00' LIMIT 1"),
            {agno, rutApo});
        const QString rut = QStringLiteral("\nRut : ") + rutApo;
        if (rs.isEmpty())
            r.avisos << infoCuponeras(QStringLiteral("El Apoderado no cuenta con tipo de pago cuponera") + rut);
        else if (rs.field(0).toString() == QLatin1String("NO"))
            r.avisos << infoCuponeras(QStringLiteral("El apoderado cuenta con alumnos con matricula NO confirmada") + rut);
        else
            r.avisos << infoCuponeras(QStringLiteral("El Apoderado tiene irregularidades en su registro ") + rut)
                     << infoCuponeras(QStringLiteral("El Apoderado tiene errores en su registro ") + rut);
        return r;
    }
    QStringList runs;
    for (qsizetype i = 0; i < alumnos.recordCount(); ++i)
        runs << alumnos.at(i, 0).toString();

    platform::Transaction tx(cn);
    // The guardian's books of the year are locked, so two workstations never both find "no live book".
    cn.query(QStringLiteral("SELECT folio_cuponera FROM fnza_cuponeras WHERE rut_apo = ? AND agno = ? FOR UPDATE"),
             {rutApo, agno});
    // A live book of ordinary fees ends the run silently: ok is false and avisos is empty. A
    // caller that replaces a book must therefore remove the old one first, as VerificaCuponeras
    // does. A ct00 book does not count.
    if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_cuponeras WHERE rut_apo = ? AND agno = ? "
                                 "AND esta_fin IN ('PE', 'GE', 'RE') AND concepto <> 'ct00'"),
                  {rutApo, agno})
            .toLongLong() > 0)
        return r;

    // One marker per student, with the values appended after guardian and year to match the order
    // of the question marks. The earlier return guarantees at least one student, so the IN list is
    // never empty.
    QString marcas;
    platform::Params p{rutApo, agno};
    for (const QString& run : runs) {
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        p << run;
    }
    // The months as they stand, their fees held until the book is in: a desk that credits one
    // meanwhile waits, and then takes its new coupon out with the month.
    const platform::RecordSet meses = cn.query(
        QStringLiteral("SELECT d.mes, SUM(d.monto_tot_cuota), SUM(d.monto_abono), MIN(d.fech_venc), LEFT(MIN(d.colegio), 6) "
                       "FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
                       "AND m.mes = d.mes WHERE m.run_apo = ? AND d.agno = ? AND d.mes BETWEEN 2 AND 12 "
                       "AND d.monto_tot_cuota > 0 AND d.concepto <> 'ct00' AND d.run_alu IN (%1) "
                       "GROUP BY d.mes ORDER BY d.mes LOCK IN SHARE MODE")
            .arg(marcas),
        p);
    // Example for 2027: February has a credit and March and April have none. February is skipped,
    // March opens the book with mes1 = 3 and number 202701, April adds 202702, and ubicacion
    // counts 1 and 2.
    for (qsizetype i = 0; i < meses.recordCount(); ++i) {
        if (meses.at(i, 2).toLongLong() != 0)
            continue;  // a month with anything credited gets no coupon
        const int mes = meses.at(i, 0).toInt();
        // The book is inserted with the first month that needs a coupon, so a guardian with every
        // month credited does not get an empty book. From then on its folio marks that it exists.
        if (r.folioCuponera == 0) {
            data::FilaCuponera libro;
            libro.colegio = meses.at(i, 4).toString();
            libro.rutApo = rutApo;
            libro.agno = agno;
            libro.mes1 = mes;
            libro.fechaGen = QDate::currentDate();
        libro.banco = BancoCuponera(cn);
            libro.banco = BancoCuponera(cn);
            libro.login = usuario();
            r.folioCuponera = data::InsertaCuponera(libro, cn);
        }
        data::FilaCupon c;
        c.numero = NumeroCupon(prefijo, agno, mes);
        c.mes = mes;
        c.vcto = meses.at(i, 3).toDate();
        c.valor = Pesos::deCampo(meses.at(i, 1)).valor();
        c.ubicacion = ++r.cupones;
        c.folioCuponera = r.folioCuponera;
        c.login = usuario();
        data::InsertaCuponDeta(c, cn);
    }
    if (r.folioCuponera != 0)
        data::FijaCanCupon(r.folioCuponera, r.cupones, cn);
    tx.commit();
    // ok is true even when no month needed a coupon; escrito tells whether a book was written.
    r.ok = true;
    r.escrito = r.cupones > 0;
    return r;
}

}  // namespace

ResultadoCuponera GeneraCuponera(const QString& rutApo, int agno, bool prekinder, Connection& cn)
{
    return platform::retryTransaction(cn, [&] { return generaCuponeraUnaVez(rutApo, agno, prekinder, cn); });
}

namespace {

// Already out of collection by a removal or an annulment: a new removal order logs nothing more.
bool yaRetirado(const QString& estado)
{
    const QString e = estado.trimmed().toUpper();
    return e == QLatin1String("DE") || e == QLatin1String("EL") || e == QLatin1String("NU");
}

// The removal ordered by hand is logged ("ELI") as the ledger's and the maintenance window's are.
void anotaRetirados(const QList<std::pair<qint64, qint64>>& cupones, Connection& cn)
{
    QList<data::LogCuponera> logs;
    // Each pair holds the coupon first and its book second, whereas FilaLogCuponera takes the book
    // first. Swapping them would compile without complaint, since both are qint64.
    for (const auto& [folioCupon, folioCuponera] : cupones)
        logs << FilaLogCuponera(QStringLiteral("ELI"), folioCuponera, folioCupon);
    if (!logs.isEmpty())
        data::InsertaLogsCuponera(logs, cn);
}

// A removal the user takes back (a reprint, a cancelled removal) logs the coupon's return ("RES"), as
// the ledger's return does, where the coupon's log holds a removal not yet returned. The coupons are
// the caller's, locked.
void anotaVueltas(const QList<qint64>& folios, Connection& cn)
{
    // An empty list would produce IN (), which MySQL rejects.
    if (folios.isEmpty())
        return;
    platform::Params p;
    for (qint64 f : folios)
        p << f;
    // The operations of a coupon are strung together by id and the last one decides. ELI,RES,ELI
    // ends in ELI and gets a RES; ELI,RES is already returned and is dropped by the HAVING; a
    // coupon with neither entry forms no group at all.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT l.folio_cupon, d.folio_cuponera FROM fnza_log_cuponeras l JOIN fnza_deta_cupones d "
                       "ON d.folio_cupon = l.folio_cupon WHERE l.folio_cupon IN (%1) AND l.cod_operacion IN ('ELI', 'RES') "
                       "GROUP BY l.folio_cupon, d.folio_cuponera "
                       "HAVING SUBSTRING_INDEX(GROUP_CONCAT(l.cod_operacion ORDER BY l.id), ',', -1) = 'ELI' "
                       "ORDER BY l.folio_cupon")
            .arg(platform::marcasSql(folios.size())),
        p);
    QList<data::LogCuponera> logs;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        logs << FilaLogCuponera(QStringLiteral("RES"), rs.at(i, 1).toLongLong(), rs.at(i, 0).toLongLong());
    if (!logs.isEmpty())
        data::InsertaLogsCuponera(logs, cn);
}

// The removal of a book inside the caller's transaction.
ResultadoCuponera eliminaCuponeraEn(qint64 folio, Connection& cn)
{
    // Sharing the transaction lets GeneraCuponera00 remove a book and insert its successor in one
    // commit. ok false means nothing was touched: either the book has no coupons or a reprint is
    // pending. ok true with escrito false means there was no PE, ME or GE coupon to remove.
    ResultadoCuponera r;
    r.folioCuponera = folio;
    // The counts are taken with the coupon rows locked, so no coupon changes state between this
    // decision and the updates below. For a book without coupons the sums are NULL, which is why
    // COUNT(*) is tested first.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT SUM(estado IN ('PE', 'ME')), SUM(estado = 'RE'), SUM(estado = 'GE'), COUNT(*) "
                       "FROM fnza_deta_cupones WHERE folio_cuponera = ? FOR UPDATE"),
        {folio});
    if (rs.field(3).toLongLong() == 0)
        return r;
    const qint64 enBanco = rs.field(0).toLongLong();
    if (enBanco == 0 && rs.field(1).toLongLong() > 0) {
        r.avisos << infoCuponeras(QStringLiteral("Esta Tratando de eliminar una cuponera que esta preparada para la reimpresion\n"
                                        "Para eliminar cancele la reimpresion"));
        return r;
    }
    const QString login = usuario();
    // The folios are collected before the update, because afterwards these coupons could not be
    // told apart from ones that were in DE already.
    QList<std::pair<qint64, qint64>> aRetirar;
    if (enBanco > 0) {
        const platform::RecordSet pe = cn.query(
            QStringLiteral("SELECT folio_cupon FROM fnza_deta_cupones WHERE folio_cuponera = ? AND estado IN ('PE', 'ME') "
                           "ORDER BY folio_cupon"),
            {folio});
        for (qsizetype i = 0; i < pe.recordCount(); ++i)
            aRetirar.append(std::make_pair(pe.at(i, 0).toLongLong(), folio));
    }
    // PE and ME coupons change to DE, while GE coupons are deleted and not logged. A book with
    // eight PE and one GE ends with eight DE coupons and is marked DE itself; a book of ten GE
    // loses them all and is then deleted as empty.
    qint64 retirados = data::EstadoCuponesDeCuponera(folio, QStringLiteral("PE"), QStringLiteral("DE"), {}, login, cn);
    retirados += data::EstadoCuponesDeCuponera(folio, QStringLiteral("ME"), QStringLiteral("DE"), {}, login, cn);
    const qint64 borrados = data::BorraCuponesDeCuponera(folio, QStringLiteral("GE"), {}, cn);
    if (retirados > 0)
        data::EstadoCuponera(folio, {}, QStringLiteral("DE"), {}, {}, login, cn);
    else if (borrados > 0)
        data::BorraCuponeraVacia(folio, {}, {}, {}, cn);
    // The user's removal of the whole book: a month owed again no longer puts back any of its coupons.
    if (retirados > 0 || borrados > 0)
        data::OlvidaCuponesRetiradosDeCuponera(folio, cn);
    anotaRetirados(aRetirar, cn);
    r.ok = true;
    r.escrito = retirados > 0 || borrados > 0;
    return r;
}

// A coupon as read under its row lock. It holds the values from before the change, which later
// steps need to decide the log entry and to build a replacement.
struct CuponLeido {
    bool existe = false;
    bool mesSinDeuda = false;  // its month has nothing left to pay
    QString estado;
    qint64 valor = 0;
    QString numero;
    int mes = 0;
    QDate vcto;
    qint64 folioCuponera = 0;
};

CuponLeido leeCupon(qint64 folioCupon, Connection& cn)
{
    // FOR UPDATE holds the coupon until the caller's transaction ends, so this has to be called
    // with one open. The %1 becomes a column that is nonzero when the month has nothing left to
    // pay.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT d.estado, d.valor, d.numero, d.mes, d.vcto, d.folio_cuponera, %1 "
                                "FROM fnza_deta_cupones d WHERE d.folio_cupon = ? FOR UPDATE")
                     .arg(SqlCuponDeMesSinDeuda(QStringLiteral("d"))),
                 {folioCupon});
    CuponLeido c;
    if (rs.isEmpty())
        return c;
    c.existe = true;
    c.estado = rs.field(0).toString();
    c.valor = rs.field(1).toLongLong();
    c.numero = rs.field(2).toString();
    c.mes = rs.field(3).toInt();
    c.vcto = rs.field(4).toDate();
    c.folioCuponera = rs.field(5).toLongLong();
    c.mesSinDeuda = rs.field(6).toInt() != 0;
    return c;
}

// Paid in full ('PA') or with a difference ('PD'): the bank has collected it, whatever the amount.
bool estaPagado(const QString& estado)
{
    const QString e = estado.trimmed().toUpper();
    return e == QLatin1String("PA") || e == QLatin1String("PD");
}

MessageRequest cuponPagado()
{
    return avisoCuponeras(QStringLiteral("El cupón está pagado: no se puede reimprimir, cambiar ni eliminar."),
                          QStringLiteral("Atención"), Icon::Information);
}

}  // namespace

namespace {

// A paid coupon keeps its state; any other one takes `estado`, and `despues` writes what goes with
// it in the same transaction. A change that puts the month back into collection (`vuelveACobrar`,
// what it does, for the refusal) is refused while that month has nothing left to pay, as read under
// the coupon's lock: the bank would collect a month already paid.
ResultadoCuponera cambiaEstadoCupon(qint64 folioCupon, const QString& estado, Connection& cn,
                                    const std::function<void(const CuponLeido&)>& despues = {},
                                    const QString& vuelveACobrar = {})
{
    // Checks come first and writes after, all under the coupon's lock: a missing coupon returns
    // silently, a paid one or a month without debt returns with a notice, and in those cases
    // nothing has been written. Only then do the state, the log and the extra step go in together.
    return platform::retryTransaction(cn, [&] {
        ResultadoCuponera r;
        platform::Transaction tx(cn);
        const CuponLeido c = leeCupon(folioCupon, cn);
        if (!c.existe)
            return r;
        if (estaPagado(c.estado)) {
            r.avisos << cuponPagado();
            return r;
        }
        // Only reprinting and replacing pass a verb here. A plain removal leaves it empty and so
        // may take out a coupon whose month is already settled.
        if (!vuelveACobrar.isEmpty() && c.mesSinDeuda) {
            r.avisos << avisoCuponeras(QStringLiteral("El cupón %1 (%2) no se puede %3: la mensualidad de ese mes ya no "
                                                      "tiene nada que pagar, y su cupón sale de la cobranza.")
                                           .arg(c.numero, common::NombreMes(c.mes), vuelveACobrar),
                                       QStringLiteral("Atención"), Icon::Information);
            return r;
        }
        data::EstadoCupon(folioCupon, estado, usuario(), cn);
        // Changed by hand: a month owed again no longer puts it back as the ledger took it out.
        data::OlvidaCuponesRetirados({folioCupon}, cn);
        // c.estado is still the state from before the update. DE over PE logs a removal, DE over
        // DE logs nothing, and GE over DE logs the return if the last entry was a removal.
        if (estado == QLatin1String("DE") && !yaRetirado(c.estado))
            anotaRetirados({std::make_pair(folioCupon, c.folioCuponera)}, cn);
        else if (estado != QLatin1String("DE") && yaRetirado(c.estado))
            anotaVueltas({folioCupon}, cn);
        // Running it before the commit means a replacement coupon and the removal of the old one
        // are stored together or not at all.
        if (despues)
            despues(c);
        tx.commit();
        r.ok = r.escrito = true;
        return r;
    });
}

}  // namespace

namespace {

// One run of EliminaCuponera, which runs it again (platform/retry.h) when it loses to another session.
ResultadoCuponera eliminaCuponeraUnaVez(qint64 folioCuponera, Connection& cn)
{
    // A refused removal reaches the commit too; it has written nothing by then, so the commit just
    // ends the transaction and frees the locks.
    platform::Transaction tx(cn);
    ResultadoCuponera r = eliminaCuponeraEn(folioCuponera, cn);
    tx.commit();
    return r;
}

}  // namespace

ResultadoCuponera EliminaCuponera(qint64 folioCuponera, Connection& cn)
{
    return platform::retryTransaction(cn, [&] { return eliminaCuponeraUnaVez(folioCuponera, cn); });
}

ResultadoCuponera EliminaCupon(qint64 folioCupon, Connection& cn)
{
    return cambiaEstadoCupon(folioCupon, QStringLiteral("DE"), cn);
}

ResultadoCuponera ReimprimeCupon(qint64 folioCupon, Connection& cn)
{
    // A single coupon goes to GE, unlike the reprint of a whole book, which uses RE.
    return cambiaEstadoCupon(folioCupon, QStringLiteral("GE"), cn, {}, QStringLiteral("reimprimir"));
}

bool InsertaCupon(const QString& numero, int mes, const QDate& vencimiento, Pesos valor, qint64 folioCuponera,
                  Connection& cn)
{
    // Opens no transaction, so CambiaValorCupon can call it inside its own. Fields not set here,
    // such as estado and ubicacion, keep the defaults of FilaCupon.
    data::FilaCupon c;
    c.numero = numero;
    c.mes = mes;
    c.vcto = vencimiento;
    c.valor = valor.valor();
    c.folioCuponera = folioCuponera;
    c.login = usuario();
    return data::InsertaCuponDeta(c, cn) > 0;
}

std::optional<QString> ValidaNuevoValorCupon(const QString& texto, Pesos& valor)
{
    // Success returns nullopt and fills valor; a failure returns the message and leaves valor as
    // it was. An amount that reads correctly but is not above zero is refused too.
    const common::MontoTecleado<Pesos> m = common::LeeMontoTecleado(texto);
    if (m.monto && *m.monto > Pesos()) {
        valor = *m.monto;
        return std::nullopt;
    }
    return (m.rechazado() ? m.mensaje(QStringLiteral("Nuevo valor")) + QLatin1Char('\n') : QString()) +
           QStringLiteral("El nuevo valor no es válido: escriba pesos enteros mayores que cero (por ejemplo %1 o 12500).")
               .arg(QStringLiteral("12") + platform::thousandsSeparator() + QStringLiteral("500"));
}

ResultadoCuponera CambiaValorCupon(qint64 folioCupon, Pesos nuevoValor, Connection& cn)
{
    // The coupon is not edited in place: it goes to DE and a new one with the same number, month,
    // due date and book takes the new amount. A coupon of 50000 changed to 45000 leaves two rows,
    // the old one in DE. The folio is kept in an outer variable because the inner result does not
    // carry it.
    qint64 folioCuponera = 0;
    ResultadoCuponera r =
        cambiaEstadoCupon(folioCupon, QStringLiteral("DE"), cn, [&](const CuponLeido& c) {
            InsertaCupon(c.numero, c.mes, c.vcto, nuevoValor, c.folioCuponera, cn);
            folioCuponera = c.folioCuponera;
        }, QStringLiteral("reemplazar"));
    if (!r.ok)
        return r;
    r.folioCuponera = folioCuponera;
    r.avisos << infoCuponeras(QStringLiteral("La Modificacion del Cupon ha sido Realizado sin problemas"));
    return r;
}

namespace {

// One run of ReimprimeCuponera, which runs it again (platform/retry.h) when it loses to another session.
ResultadoCuponera reimprimeCuponeraUnaVez(qint64 folioCuponera, Connection& cn)
{
    // Only rows in PE move to RE, so paid and removed coupons of the book stay as they are. A PE
    // book with seven PE coupons gives a sum of eight; a book with nothing in PE gives zero and
    // the second notice.
    ResultadoCuponera r;
    platform::Transaction tx(cn);
    const QString login = usuario();
    const qint64 libro =
        data::EstadoCuponera(folioCuponera, QStringLiteral("PE"), QStringLiteral("RE"), {}, {}, login, cn);
    const qint64 cupones =
        data::EstadoCuponesDeCuponera(folioCuponera, QStringLiteral("PE"), QStringLiteral("RE"), {}, login, cn);
    tx.commit();
    r.ok = r.escrito = libro + cupones > 0;
    r.avisos << infoCuponeras(r.escrito ? QStringLiteral("la cuponera se encuentra en la lista de impresion")
                               : QStringLiteral("No se reimprimio la cuponera, porque es una cuponera eliminada o ya se "
                                                "encontraba en la lista de impresion"));
    return r;
}

}  // namespace

ResultadoCuponera ReimprimeCuponera(qint64 folioCuponera, Connection& cn)
{
    return platform::retryTransaction(cn, [&] { return reimprimeCuponeraUnaVez(folioCuponera, cn); });
}

namespace {

// One run of CancelaCuponera, which runs it again (platform/retry.h) when it loses to another session.
ResultadoCuponera cancelaCuponeraUnaVez(qint64 folioCuponera, const QString& rutApo, int agno, const QString& descEstado,
                                  Connection& cn)
{
    ResultadoCuponera r;
    // The caller passes the state's description, as the grids show it, and it is turned back into
    // its code here. A description that leads to none of RE, GE or DE changes nothing and still
    // returns ok, with escrito false.
    const QString codigo = common::TraeValorCampo(QStringLiteral("fnza_cod_estadocupon"), QStringLiteral("estado"),
                                                  QStringLiteral("desc_estado = ?"), {descEstado}, cn);
    const QString login = usuario();
    platform::Transaction tx(cn);
    qint64 n = 0;
    if (codigo == QLatin1String("RE")) {
        n += data::EstadoCuponera(folioCuponera, QStringLiteral("RE"), QStringLiteral("PE"), rutApo, login, {}, cn);
        n += data::EstadoCuponesDeCuponera(folioCuponera, QStringLiteral("RE"), QStringLiteral("PE"), login, {}, cn);
    } else if (codigo == QLatin1String("GE")) {
        // Coupons go before the book, so that the book is empty when its own deletion runs.
        n += data::BorraCuponesDeCuponera(folioCuponera, QStringLiteral("GE"), login, cn);
        n += data::BorraCuponeraVacia(folioCuponera, QStringLiteral("GE"), rutApo, login, cn);
    } else if (codigo == QLatin1String("DE")) {
        // Bringing this book back while another of the same guardian and year is live would leave
        // two live books. A book in DE is not counted itself. The notice is returned before
        // anything has been written.
        if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_cuponeras WHERE rut_apo = ? AND agno = ? "
                                     "AND esta_fin IN ('GE', 'RE', 'PE') FOR UPDATE"),
                      {rutApo, agno})
                .toLongLong() > 0) {
            r.avisos << infoCuponeras(QStringLiteral("No se puede cancelar la eliminacion de esta cuponera, el apoderado cuenta "
                                            "con una orden de generacion o eliminacion activa\nCancele la generacion o "
                                            "reimpresion de otra cuponera antes de repetir esta orden"));
            return r;
        }
        n += data::EstadoCuponera(folioCuponera, QStringLiteral("DE"), QStringLiteral("PE"), rutApo, login, {}, cn);
        // A coupon whose month has nothing left to pay (paid at a desk since, say) keeps its removal:
        // read under the coupons' locks, with the month rows as they stand.
        const platform::RecordSet de = cn.query(
            QStringLiteral("SELECT d.folio_cupon, d.numero, d.mes, %1 FROM fnza_deta_cupones d WHERE d.folio_cuponera = ? "
                           "AND d.estado = 'DE' AND d.loginusuario = ? ORDER BY d.folio_cupon FOR UPDATE")
                .arg(SqlCuponDeMesSinDeuda(QStringLiteral("d"))),
            {folioCuponera, login});
        // Example: of three DE coupons one has its month settled. Two return to PE, with their
        // removal forgotten and a RES logged where due; the third stays in DE, and its number and
        // month go into the notice.
        QList<qint64> vuelven;
        QStringList siguenFuera;
        for (qsizetype i = 0; i < de.recordCount(); ++i) {
            if (de.at(i, 3).toInt() == 0)
                vuelven << de.at(i, 0).toLongLong();
            else
                siguenFuera << QStringLiteral("El cupón %1 (%2) sigue por eliminar: la mensualidad de ese mes ya no "
                                              "tiene nada que pagar.")
                                   .arg(de.at(i, 1).toString(), common::NombreMes(de.at(i, 2).toInt()));
        }
        n += data::EstadoCupones(vuelven, QStringLiteral("PE"), cn);
        data::OlvidaCuponesRetirados(vuelven, cn);
        anotaVueltas(vuelven, cn);
        if (!siguenFuera.isEmpty())
            r.avisos << infoCuponeras(siguenFuera.join(QLatin1Char('\n')));
    }
    tx.commit();
    r.ok = true;
    r.escrito = n > 0;
    return r;
}

}  // namespace

ResultadoCuponera CancelaCuponera(qint64 folioCuponera, const QString& rutApo, int agno, const QString& descEstado,
                                  Connection& cn)
{
    return platform::retryTransaction(cn, [&] { return cancelaCuponeraUnaVez(folioCuponera, rutApo, agno, descEstado, cn); });
}

namespace {

// The month totals of one guardian for a year (the one-guardian synchronisations). A locking read,
// as the coupons' after it: a desk that credits a month meanwhile has committed before, and is seen,
// or waits for the synchronisation, and then moves the coupon itself.
platform::RecordSet totalesApoderado(const QString& rutApo, int agno, bool cuota00, Connection& cn)
{
    // Callers read the columns by position: guardian, fee folio, amount due, amount credited,
    // month, year, campus. Each row is one month at one campus, added up over the guardian's
    // students with ind_cup = 1 that year.
    return cn.query(
        QStringLiteral("SELECT m.run_apo, m.folio_mens, SUM(d.monto_tot_cuota), SUM(d.monto_abono), m.mes, m.agno, "
                       "d.colegio FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
                       "WHERE m.run_apo = ? AND d.agno = ? AND d.monto_tot_cuota > 0 AND %1 "
                       "AND EXISTS (SELECT 1 FROM matriculas x WHERE x.ci_alu = d.run_alu AND x.anno_mat = d.agno "
                       "AND x.ind_cup = 1) GROUP BY m.run_apo, m.folio_mens, m.mes, m.agno, d.colegio "
                       "ORDER BY m.run_apo, m.folio_mens, d.colegio, m.mes, m.agno LOCK IN SHARE MODE")
            .arg(cuota00 ? QStringLiteral("d.concepto = 'ct00'") : QStringLiteral("d.concepto <> 'ct00'")),
        {rutApo, agno});
}

}  // namespace

namespace {

// One run of actualiza_cuponeras_detalle, which runs it again (platform/retry.h) when it loses to another session.
void actualizaCuponerasDetalleUnaVez(const QString& rutApo, Connection& cn)
{
    platform::Transaction tx(cn);
    for (int agno = 2005; agno <= agnoTrabajo(); ++agno) {
        const platform::RecordSet t = totalesApoderado(rutApo, agno, false, cn);
        for (qsizetype i = 0; i < t.recordCount(); ++i) {
            const qint64 cuota = t.at(i, 2).toLongLong();
            const qint64 abono = t.at(i, 3).toLongLong();
            // The newest coupon of the month is the one that follows the fee, hence the descending
            // order with LIMIT 1. Coupons in the listed states are left alone.
            const platform::RecordSet c = cn.query(
                QStringLiteral("SELECT d.folio_cupon FROM fnza_deta_cupones d JOIN fnza_cuponeras c "
                               "ON c.folio_cuponera = d.folio_cuponera WHERE c.rut_apo = ? AND c.agno = ? "
                               "AND c.colegio = ? AND d.mes = ? "
                               "AND d.estado NOT IN ('EL', 'GE', 'DE', 'RE', 'MC', 'EC', 'GC', 'CC') "
                               "ORDER BY d.folio_cupon DESC LIMIT 1 FOR UPDATE"),
                {rutApo, t.at(i, 5).toInt(), t.at(i, 6).toString(), t.at(i, 4).toInt()});
            if (c.isEmpty() || abono > cuota)
                continue;
            // For a fee of 50000, nothing credited gives PE, 50000 gives PA and 20000 gives PD.
            // Credits above the fee were skipped just before, so PD is left for partial ones.
            const QString estado = abono == 0       ? QStringLiteral("PE")
                                   : abono == cuota ? QStringLiteral("PA")
                                                    : QStringLiteral("PD");
            data::EstadoCupon(c.field(0).toLongLong(), estado, {}, cn);
        }
    }
    // Book states are worked out again once the coupons have theirs, so this has to follow the
    // loop. The flag is false for the ordinary fees and true in the ct00 synchronisation.
    data::RecalculaEstadoCuponeras(rutApo, false, cn);
    tx.commit();
}

}  // namespace

void actualiza_cuponeras_detalle(const QString& rutApo, Connection& cn)
{
    return platform::retryTransaction(cn, [&] { return actualizaCuponerasDetalleUnaVez(rutApo, cn); });
}

namespace {

// One run of actualiza_cuponeras_detalle_cuotas00, which runs it again (platform/retry.h) when it loses to another session.
void actualizaCuponerasCuotas00UnaVez(const QString& rutApo, Connection& cn)
{
    platform::Transaction tx(cn);
    // The range reaches one year past the working year, so ct00 fees already charged for the
    // coming year are kept in step as well.
    for (int agno = 2003; agno <= agnoTrabajo() + 1; ++agno) {
        const platform::RecordSet t = totalesApoderado(rutApo, agno, true, cn);
        for (qsizetype i = 0; i < t.recordCount(); ++i) {
            const qint64 cuota = t.at(i, 2).toLongLong();
            const qint64 abono = t.at(i, 3).toLongLong();
            if (abono > cuota)
                continue;
            const platform::RecordSet c = cn.query(
                QStringLiteral("SELECT d.folio_cupon, d.valor FROM fnza_deta_cupones d JOIN fnza_cuponeras c "
                               "ON c.folio_cuponera = d.folio_cuponera WHERE c.rut_apo = ? AND c.agno = ? "
                               "AND c.colegio = ? AND d.mes = ? AND c.concepto = 'ct00' "
                               "AND d.estado NOT IN ('EL', 'GE', 'DE', 'RE') ORDER BY d.folio_cupon FOR UPDATE"),
                {rutApo, t.at(i, 5).toInt(), t.at(i, 6).toString(), t.at(i, 4).toInt()});
            // One ct00 fee can be spread over several coupons, and the credit is applied to them
            // in folio order. A fee of 100000 with coupons of 60000 and 40000 and a credit of
            // 70000 marks the first PA (70000 >= 60000) and leaves the second PE (70000 < 100000).
            qint64 acumulado = 0;
            for (qsizetype k = 0; k < c.recordCount(); ++k) {
                acumulado += c.at(k, 1).toLongLong();
                // A credit equal to the fee pays every coupon, whatever their values add up to,
                // and no credit pays none; the running sum decides only in between.
                const bool pagado = abono == 0 ? false : abono == cuota ? true : abono >= acumulado;
                data::EstadoCupon(c.at(k, 0).toLongLong(), pagado ? QStringLiteral("PA") : QStringLiteral("PE"), {}, cn);
            }
        }
    }
    data::RecalculaEstadoCuponeras(rutApo, true, cn);
    tx.commit();
}

}  // namespace

void actualiza_cuponeras_detalle_cuotas00(const QString& rutApo, Connection& cn)
{
    return platform::retryTransaction(cn, [&] { return actualizaCuponerasCuotas00UnaVez(rutApo, cn); });
}

void actualiza_cuponeras_masivo(Connection& cn)
{
    // The work table is created once and refilled for each year. Every year commits separately, so
    // a retry repeats that year alone and the finished ones stand.
    data::CreaTablaActualizacion(false, cn);
    for (int agno = 2008; agno <= agnoTrabajo(); ++agno)
        platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            data::LlenaTablaActualizacion(agno, cn);
            data::SincronizaCuponesMasivo(agno, cn);
            tx.commit();
        });
}

namespace {

// One run of GeneraCuponera00, which runs it again (platform/retry.h) when it loses to another session.
ResultadoCuponera generaCuponera00UnaVez(const QString& rutApo, int agno, bool prekinder, Connection& cn)
{
    ResultadoCuponera r;
    const QString colegio = cfgCuponeras(prekinder ? "CODPK" : "CODVQ", cn);
    const QString prefijo = prekinder ? cfgCuponeras("CodConvBCIVQ", cn) : QString();
    const platform::RecordSet t = cn.query(
        QStringLiteral("SELECT SUM(d.monto_tot_cuota), SUM(d.monto_abono), m.mes, m.agno, d.colegio "
                       "FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d ON d.folio_mens = m.folio_mens "
                       "AND d.mes = m.mes WHERE m.run_apo = ? AND d.agno = ? AND d.monto_tot_cuota > 0 "
                       "AND d.concepto = 'ct00' AND d.colegio = ? AND d.run_alu IN (SELECT a.ci_alu FROM apo_x_alu a "
                       "JOIN matriculas x ON x.ci_alu = a.ci_alu AND x.anno_mat = ? WHERE a.rut_apo = ? AND a.agno = ? "
                       "AND x.ind_cup = 1) GROUP BY m.run_apo, m.folio_mens, m.mes, m.agno, d.colegio LIMIT 1"),
        {rutApo, agno, colegio, agno, rutApo, agno});
    if (t.isEmpty())
        return r;
    const qint64 cuota = t.field(0).toLongLong();
    const qint64 abono = t.field(1).toLongLong();
    // Nothing owed, or more credited than charged, ends the call quietly with ok false and no
    // notice, which GeneraCuotas00 relies on to tell it from a refusal.
    if (cuota <= abono)
        return r;
    const qint64 saldo = cuota - abono;
    const int mes = t.field(2).toInt();
    const QString colegioDetalle = t.field(4).toString();

    platform::Transaction tx(cn);
    cn.query(QStringLiteral("SELECT folio_cuponera FROM fnza_cuponeras WHERE rut_apo = ? AND agno = ? FOR UPDATE"),
             {rutApo, agno});
    const platform::RecordSet vivo = cn.query(
        QStringLiteral("SELECT c.folio_cuponera, COALESCE(SUM(d.valor), 0) FROM fnza_cuponeras c "
                       "LEFT JOIN fnza_deta_cupones d ON d.folio_cuponera = c.folio_cuponera WHERE c.rut_apo = ? "
                       "AND c.agno = ? AND c.esta_fin IN ('PE', 'GE', 'RE') AND c.colegio = ? AND c.concepto = 'ct00' "
                       "GROUP BY c.folio_cuponera ORDER BY c.folio_cuponera LIMIT 1"),
        {rutApo, agno, colegioDetalle});
    data::FilaCupon cupon;
    // A fee in month 2 gives a number ending in 00, such as 202700. The coupon's own month and due
    // date are fixed at 2 and 5 March of the year, whatever month the fee carries.
    cupon.numero = NumeroCupon(prefijo, agno, mes);
    cupon.mes = 2;
    cupon.vcto = QDate(agno, 3, 5);
    cupon.ubicacion = 0;
    cupon.login = usuario();
    bool nuevo = vivo.isEmpty();
    // The live book is compared with what is still owed. With 80000 owed, a book adding up to
    // 80000 is left alone, one of 50000 gets a further coupon of 30000, and one of 100000 is
    // removed and replaced by a new book of 80000.
    if (!vivo.isEmpty()) {
        const qint64 folio = vivo.field(0).toLongLong();
        const qint64 suma = vivo.field(1).toLongLong();
        if (suma == saldo)
            return r;
        if (saldo > suma) {
            cupon.valor = saldo - suma;
            cupon.folioCuponera = folio;
            data::InsertaCuponDeta(cupon, cn);
            data::RecuentaCanCupon(folio, cn);
            r.folioCuponera = folio;
        } else {
            const ResultadoCuponera baja = eliminaCuponeraEn(folio, cn);
            // The old book adds up to more than a positive balance, so it has coupons, and the
            // only way to get ok false here is the pending reprint.
            if (!baja.ok) {
                // A pending reprint keeps the old book; a second live book would be sent beside it.
                tx.rollback();
                r.avisos = baja.avisos;
                return r;
            }
            if (baja.escrito)
                r.avisos << infoCuponeras(QStringLiteral("La cuponera fue creada con exito"));
            nuevo = true;
        }
    }
    if (nuevo) {
        data::FilaCuponera libro;
        libro.colegio = colegioDetalle;
        libro.rutApo = rutApo;
        libro.agno = agno;
        libro.mes1 = mes;
        libro.fechaGen = QDate::currentDate();
        libro.banco = BancoCuponera(cn);
        libro.login = usuario();
        libro.concepto = QStringLiteral("ct00");
        r.folioCuponera = data::InsertaCuponera(libro, cn);
        cupon.valor = saldo;
        cupon.folioCuponera = r.folioCuponera;
        data::InsertaCuponDeta(cupon, cn);
        data::RecuentaCanCupon(r.folioCuponera, cn);
    }
    tx.commit();
    r.ok = r.escrito = true;
    return r;
}

}  // namespace

ResultadoCuponera GeneraCuponera00(const QString& rutApo, int agno, bool prekinder, Connection& cn)
{
    return platform::retryTransaction(cn, [&] { return generaCuponera00UnaVez(rutApo, agno, prekinder, cn); });
}

ResultadoMasivo GeneraCuotas00(const QString& institucion, int agno, Connection& cn, const Avance& avance)
{
    ResultadoMasivo r;
    bool prekinder = false;
    if (institucion == QLatin1String("Pre Kinder"))
        prekinder = true;
    else if (institucion != QLatin1String("Colegio")) {
        r.avisos << avisoCuponeras(QStringLiteral("Error no esta seleccionado el tipo de busqueda"));
        return r;
    }
    const QString colegio = cfgCuponeras(prekinder ? "CODPK" : "CODVQ", cn);
    // Guardians are chosen by unconfirmed enrolments, and GeneraCuponera00 then decides by itself
    // whether a book is due, so the count in apoderados is of guardians visited and not of books
    // written.
    const platform::RecordSet g = cn.query(
        QStringLiteral("SELECT DISTINCT m.run_apo FROM fnza_detalle_mensualidad d JOIN fnza_mensualidad m "
                       "ON m.folio_mens = d.folio_mens JOIN matriculas x ON x.ci_alu = d.run_alu AND x.anno_mat = d.agno "
                       "WHERE d.agno = ? AND x.ind_cup = 1 AND d.monto_tot_cuota > 0 AND d.concepto = 'ct00' "
                       "AND d.colegio = ? AND x.confirmado <> 'SI' ORDER BY m.run_apo"),
        {agno, colegio});
    if (g.isEmpty())
        return r;
    r.apoderados = static_cast<int>(g.recordCount());
    for (qsizetype i = 0; i < g.recordCount(); ++i) {
        const QString rut = g.at(i, 0).toString();
        const ResultadoCuponera uno = GeneraCuponera00(rut, agno, prekinder, cn);
        // ok false with notices is the pending-reprint refusal and goes to omitidos with the
        // guardian's RUT; ok false without notices means nothing was due and adds nothing.
        if (!uno.ok && !uno.avisos.isEmpty())
            r.omitidos << rut + QStringLiteral(": tiene una reimpresión pendiente");
        else
            r.avisos << uno.avisos;
        if (avance)
            avance(static_cast<int>(i + 1), r.apoderados);
    }
    r.avisos << infoCuponeras(QStringLiteral("Este proceso fue realizado exitosamente"));
    return r;
}

namespace {

MessageRequest ocupado(const data::CandadoCorrida& candado)
{
    return avisoCuponeras(QStringLiteral("Otro equipo está ejecutando este proceso. Intente en un momento.\n") +
                              candado.quienLoTiene(),
                 QStringLiteral("Atención"), Icon::Information);
}

// False, with the message, once another workstation took the run over.
bool sigueConLaCorrida(const data::CandadoCorrida& candado, ResultadoMasivo& r)
{
    if (candado.vigente())
        return true;
    r.avisos << avisoCuponeras(data::CandadoCorrida::perdido(), QStringLiteral("Atención"), Icon::Warning);
    return false;
}

}  // namespace

ResultadoMasivo GeneraCuponerasMasivo(const QString& institucion, int agno, const QString& rutaUltima, Connection& cn,
                                      const Avance& avance)
{
    ResultadoMasivo r;
    const bool pk = institucion == QLatin1String("Pre Kinder");
    const QString param = pk ? QStringLiteral("GENPK_READY") : QStringLiteral("GENVQ_READY");
    // The key joins parameter and year, for example gencup_GENVQ_READY_2027, so the two
    // institutions and different years can run side by side.
    data::CandadoCorrida candado(QStringLiteral("gencup_%1_%2").arg(param).arg(agno), cn);
    if (!candado.tomado()) {
        r.avisos << ocupado(candado);
        return r;
    }
    // Read after the lock is held, so a workstation that starts just after another has finished
    // sees the SI and stops.
    if (common::TraeValorCampo(QStringLiteral("cfg"), QStringLiteral("valor"), QStringLiteral("param = ? AND agno = ?"),
                               {param, QString::number(agno)}, cn)
            .trimmed() == QLatin1String("SI")) {
        r.avisos << avisoCuponeras(QStringLiteral("Este proceso ya fue generado"), QStringLiteral("Bloqueado"), Icon::Information);
        return r;
    }
    // Guardians with a live ordinary book are left out, which makes an interrupted run repeatable:
    // the next one takes up only those still missing.
    const platform::RecordSet g = cn.query(
        QStringLiteral("SELECT DISTINCT m.run_apo FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d "
                       "ON d.folio_mens = m.folio_mens WHERE d.agno = ? AND d.concepto <> 'ct00' AND d.monto_tot_cuota > 0 "
                       "AND EXISTS (SELECT 1 FROM matriculas x WHERE x.ci_alu = d.run_alu AND x.anno_mat = d.agno "
                       "AND x.ind_cup = 1 AND x.confirmado = 'SI' AND x.fec_mat_r IS NOT NULL "
                       "AND x.fec_mat_r <> '0000-00-00') AND m.run_apo NOT IN (SELECT c.rut_apo FROM fnza_cuponeras c "
                       "WHERE c.agno = ? AND c.concepto <> 'ct00' AND c.esta_fin IN ('PE', 'GE', 'RE')) "
                       "ORDER BY m.run_apo"),
        {agno, agno});
    // With no guardian to serve, the run ends without setting the flag, so it can be started again
    // once there are fees.
    if (g.isEmpty())
        return r;
    r.apoderados = static_cast<int>(g.recordCount());
    for (qsizetype i = 0; i < g.recordCount(); ++i) {
        // The lock is checked before every guardian; losing it returns here, short of the SI
        // below, and the books already committed stay.
        if (!sigueConLaCorrida(candado, r))
            return r;
        r.avisos << GeneraCuponera(g.at(i, 0).toString(), agno, false, cn).avisos;
        if (avance)
            avance(static_cast<int>(i + 1), r.apoderados);
    }
    // Written only after the whole list has been gone through, because from then on the run is
    // refused for that year.
    data::GuardaValorCfgAnno(param, QStringLiteral("SI"),
                             QStringLiteral("Bloquear Generacion masiva de cuponera para ") + cfgCuponeras("CODVQ", cn) +
                                 QLatin1Char('.'),
                             QString::number(agno), cn);
    r.avisos << avisoCuponeras(QStringLiteral("El archivo de cuponeras:\n\n") + rutaUltima +
                          QStringLiteral("\n\n... fue creado exitosamente"),
                      QStringLiteral("Proceso finalizado."), Icon::Information);
    return r;
}

ResultadoMasivo VerificaCuponeras(const QString& institucion, int agno, Connection& cn,
                                  const std::function<bool(const QString&)>& confirma, const Avance& avance)
{
    // Three passes run in turn: books for guardians who have none, removal of books whose guardian
    // has no student, and replacement of books whose amounts differ from the fees. Each removal
    // and each generation commits by itself, so leaving half-way keeps what was done.
    ResultadoMasivo r;
    const QString espera =
        QStringLiteral("El Proceso a ejecutar tomara tiempo en terminar, por favor espere a que termine");
    r.avisos << avisoCuponeras(espera, QStringLiteral("Apoderados Sin Cuponeras"), Icon::Information);
    bool pk = false;
    if (institucion == QLatin1String("Pre Kinder"))
        pk = true;
    else if (institucion != QLatin1String("Colegio")) {
        r.avisos << avisoCuponeras(QStringLiteral("Error no esta seleccionado el tipo de busqueda"));
        return r;
    }
    // The key holds only the year, so the checks of both institutions for the same year exclude
    // one another.
    data::CandadoCorrida candado(QStringLiteral("vercup_%1").arg(agno), cn);
    if (!candado.tomado()) {
        r.avisos << ocupado(candado);
        return r;
    }
    const QString colegio = cfgCuponeras(pk ? "CODPK" : "CODVQ", cn);
    // Pre Kinder books are told apart by the length of their campus code, nine characters against
    // six; the overdue run makes a like distinction with size() > 6.
    const int largo = pk ? 9 : 6;
    const QString fin = QStringLiteral(" en espera de creacion de archivo  ");

    // Guardians without a book: the enrolments of the configured verification year.
    const platform::RecordSet sin = cn.query(
        QStringLiteral("SELECT DISTINCT a.rut_apo FROM apo_x_alu a JOIN matriculas m ON m.ci_alu = a.ci_alu "
                       "AND m.anno_mat = a.agno WHERE a.agno = ? AND m.confirmado = 'SI' AND m.ind_cup = 1 AND %1 "
                       "AND NOT EXISTS (SELECT 1 FROM fnza_cuponeras c WHERE c.rut_apo = a.rut_apo AND c.agno = a.agno "
                       "AND c.esta_fin IN ('PE', 'GE') AND CHAR_LENGTH(c.colegio) = ?) ORDER BY a.rut_apo")
            .arg(pk ? QStringLiteral("m.cod_ens = '996'") : QStringLiteral("m.cod_ens <> '996'")),
        {AgnoVerificacionCuponeras(cn), largo});
    for (qsizetype i = 0; i < sin.recordCount(); ++i) {
        if (!sigueConLaCorrida(candado, r))
            return r;
        r.avisos << GeneraCuponera(sin.at(i, 0).toString(), agno, pk, cn).avisos;
        if (avance)
            avance(static_cast<int>(i + 1), static_cast<int>(sin.recordCount()));
    }
    r.avisos << avisoCuponeras(sin.isEmpty() ? QStringLiteral("no hay apoderados sin cuponeras")
                                    : QStringLiteral("Hay %1 creadas").arg(sin.recordCount()) + fin,
                      sin.isEmpty() ? QString() : QStringLiteral("Proceso finalizado."), Icon::Information);

    r.avisos << avisoCuponeras(espera, QStringLiteral("Apoderados Con Cuponeras sin Alumnos"), Icon::Information);
    // The guardian's link is searched without a year, so a book is taken only when its guardian
    // has no student in any year. Books in states other than PE are not considered.
    const platform::RecordSet huerfanas = cn.query(
        QStringLiteral("SELECT c.folio_cuponera FROM fnza_cuponeras c WHERE c.esta_fin = 'PE' AND c.colegio = ? "
                       "AND NOT EXISTS (SELECT 1 FROM apo_x_alu a WHERE a.rut_apo = c.rut_apo) ORDER BY c.folio_cuponera"),
        {colegio});
    for (qsizetype i = 0; i < huerfanas.recordCount(); ++i) {
        if (!sigueConLaCorrida(candado, r))
            return r;
        r.avisos << EliminaCuponera(huerfanas.at(i, 0).toLongLong(), cn).avisos;
        if (avance)
            avance(static_cast<int>(i + 1), static_cast<int>(huerfanas.recordCount()));
    }
    if (!huerfanas.isEmpty())
        r.avisos << avisoCuponeras(QStringLiteral("Hay %1 Eliminadas").arg(huerfanas.recordCount()) + fin,
                          QStringLiteral("Proceso finalizado."), Icon::Information);

    r.avisos << avisoCuponeras(espera, QStringLiteral("Verificar Cuponeras"), Icon::Information);
    // Adds up the fees per guardian, month and campus and compares them with each PE or GE coupon
    // of the same month. Two students at 50000 and 40000 expect a coupon of 90000; a coupon of
    // 80000 puts its book on the list, and DISTINCT lists it once however many months differ.
    const platform::RecordSet malas = cn.query(
        QStringLiteral("SELECT DISTINCT c.folio_cuponera, c.rut_apo FROM fnza_cuponeras c JOIN fnza_deta_cupones d "
                       "ON d.folio_cuponera = c.folio_cuponera JOIN (SELECT m.run_apo, m.folio_mens, m.mes, d.agno, "
                       "d.colegio, SUM(d.monto_tot_cuota) AS total FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad d "
                       "ON d.folio_mens = m.folio_mens AND d.mes = m.mes WHERE d.agno = ? AND d.monto_tot_cuota > 0 "
                       "AND d.concepto <> 'ct00' AND d.colegio = ? AND EXISTS (SELECT 1 FROM apo_x_alu a JOIN matriculas x "
                       "ON x.ci_alu = a.ci_alu AND x.anno_mat = a.agno WHERE a.ci_alu = d.run_alu AND a.agno = d.agno "
                       "AND x.confirmado = 'SI' AND x.ind_cup = 1) GROUP BY m.run_apo, m.folio_mens, m.mes, d.agno, "
                       "d.colegio) t ON t.run_apo = c.rut_apo AND t.colegio = c.colegio AND t.agno = c.agno "
                       "AND t.mes = d.mes WHERE c.agno = ? AND d.estado IN ('PE', 'GE') AND d.valor <> t.total "
                       "ORDER BY c.rut_apo, c.folio_cuponera"),
        {agno, colegio, agno});
    if (malas.isEmpty())
        return r;
    const QString pregunta = QStringLiteral("Hay un total de %1 cuponeras en que los precios no corresponden a finanza\n"
                                            "Desea eliminar las antiguas y crear las correctas?")
                                 .arg(malas.recordCount());
    // An empty callback counts as a refusal, so nothing is replaced unless someone can be asked.
    if (!confirma || !confirma(pregunta))
        return r;
    for (qsizetype i = 0; i < malas.recordCount(); ++i) {
        if (!sigueConLaCorrida(candado, r))
            return r;
        // The removal has to come first, since GeneraCuponera returns silently while the guardian
        // still has a live book. If the removal leaves the book live, no second one is created.
        r.avisos << EliminaCuponera(malas.at(i, 0).toLongLong(), cn).avisos;
        r.avisos << GeneraCuponera(malas.at(i, 1).toString(), agno, pk, cn).avisos;
        if (avance)
            avance(static_cast<int>(i + 1), static_cast<int>(malas.recordCount()));
    }
    r.avisos << avisoCuponeras(QStringLiteral("Hay %1 Eliminadas").arg(malas.recordCount()) + fin,
                      QStringLiteral("Proceso finalizado."), Icon::Information);
    return r;
}

namespace {

// The overdue months read before the run's transaction (their month row's folio in column
// `columnaMes`; guardian, amount, month, year, campus first), judged again under their fee details'
// locks, in key order: a month still overdue owes the amount read and has nothing credited. A desk
// that credits one waits for the run, and then takes the coupon out with the month.
std::function<bool(const platform::RecordSet&, qsizetype, int)>
mesesQueSiguenVencidos(int agno, std::initializer_list<std::pair<const platform::RecordSet*, int>> leidos, Connection& cn)
{
    std::set<qint64> meses;
    for (const auto& [rs, columnaMes] : leidos)
        for (qsizetype i = 0; i < rs->recordCount(); ++i)
            meses.insert(rs->at(i, columnaMes).toLongLong());
    // Held by shared_ptr because the returned lambda goes on using the sums after this function
    // has ended, and copies of it then share one map.
    auto sumas = std::make_shared<std::map<std::pair<qint64, QString>, std::pair<qint64, qint64>>>();
    const std::vector<qint64> lista(meses.begin(), meses.end());
    // Batches of 500 keep the number of markers in a query bounded: 1200 folios make three queries
    // of 500, 500 and 200.
    for (size_t desde = 0; desde < lista.size(); desde += 500) {
        platform::Params valores{agno};
        const size_t hasta = std::min(lista.size(), desde + 500);
        for (size_t k = desde; k < hasta; ++k)
            valores << lista[k];
        const platform::RecordSet d = cn.query(
            QStringLiteral("SELECT folio_mens, colegio, monto_tot_cuota, monto_abono FROM fnza_detalle_mensualidad "
                           "WHERE agno = ? AND monto_tot_cuota > 0 AND concepto <> 'ct00' AND folio_mens IN (%1) "
                           "ORDER BY folio_dtll FOR UPDATE")
                .arg(platform::marcasSql(static_cast<qsizetype>(hasta - desde))),
            valores);
        for (qsizetype i = 0; i < d.recordCount(); ++i) {
            // operator[] starts a month and campus not seen before at zero for both sums; the
            // structured binding refers to the stored pair, so the additions land in the map.
            auto& [cuota, abono] = (*sumas)[{d.at(i, 0).toLongLong(), d.at(i, 1).toString()}];
            cuota += d.at(i, 2).toLongLong();
            abono += d.at(i, 3).toLongLong();
        }
    }
    return [sumas](const platform::RecordSet& rs, qsizetype i, int columnaMes) {
        const auto it = sumas->find({rs.at(i, columnaMes).toLongLong(), rs.at(i, 4).toString()});
        // A fee read as 50000 passes only if its details still add up to 50000 with 0 credited. A
        // month whose details have disappeared is not in the map and fails as well.
        return it != sumas->end() && it->second.first == rs.at(i, 1).toLongLong() && it->second.second == 0;
    };
}

// One run of actualiza_cuponeras_vencidas, which runs it again (platform/retry.h) when it loses to another session.
ResultadoMasivo actualizaCuponerasVencidasUnaVez(Connection& cn, QDate hoy)
{
    ResultadoMasivo r;
    if (!hoy.isValid())
        hoy = hoyBD(cn);
    const int agno = AgnoCuponerasVencidas(cn);
    const QString prefijoPK = cfgCuponeras("CodConvBCIVQ", cn);
    const QString login = usuario();
    // Fills the tables that the two queries below read, before the transaction opens. Their
    // figures are therefore provisional until mesesQueSiguenVencidos confirms them under locks.
    data::LlenaTablasVencidas(agno, cn);
    // A due date must be earlier than the day 22 days ago: on 30 April the limit is 8 April, so a
    // fee due on the 7th is taken and one due on the 8th is not.
    const QDate limite = hoy.addDays(-22);

    // Two separate groups are read: overdue months with no coupon in temp_cuponeras, which get a
    // new one, and those whose coupon there is in ME, which is moved on instead.
    const platform::RecordSet nuevos = cn.query(
        QStringLiteral("SELECT t.run_apo, t.cuota, t.mes, t.agno, t.colegio, t.vcto, t.folio_mens FROM temp_fnza_actualizacion t "
                       "WHERE t.vcto < ? AND NOT EXISTS (SELECT 1 FROM temp_cuponeras k WHERE k.run_apo = t.run_apo "
                       "AND k.colegio = t.colegio AND k.agno = t.agno AND k.mes = t.mes) ORDER BY t.run_apo, t.mes"),
        {limite});
    const platform::RecordSet me = cn.query(
        QStringLiteral("SELECT t.run_apo, t.cuota, t.mes, t.agno, t.colegio, t.folio_mens FROM temp_fnza_actualizacion t "
                       "WHERE t.vcto < ? AND EXISTS (SELECT 1 FROM temp_cuponeras k WHERE k.run_apo = t.run_apo "
                       "AND k.colegio = t.colegio AND k.agno = t.agno AND k.mes = t.mes AND k.estado = 'ME')"),
        {limite});

    platform::Transaction tx(cn);
    // Called inside the transaction so that the locks it takes last until the commit. The numbers
    // name the folio_mens column, 6 in nuevos and 5 in me, because nuevos also selects the due
    // date; changing either SELECT means changing them here and in the vencido calls.
    const auto sigue = mesesQueSiguenVencidos(agno, {{&nuevos, 6}, {&me, 5}}, cn);
    QStringList abonados;
    const auto vencido = [&](const platform::RecordSet& rs, qsizetype i, int columnaMes) {
        if (sigue(rs, i, columnaMes))
            return true;
        abonados << QStringLiteral("%1: %2 %3").arg(rs.at(i, 0).toString(), common::NombreMes(rs.at(i, 2).toInt()))
                        .arg(rs.at(i, 3).toInt());
        return false;
    };
    for (qsizetype i = 0; i < nuevos.recordCount(); ++i) {
        if (!vencido(nuevos, i, 6))
            continue;
        const QString rut = nuevos.at(i, 0).toString();
        const int mes = nuevos.at(i, 2).toInt();
        const QString colegio = nuevos.at(i, 4).toString();
        // Folio 0 means that the guardian has no PE or PA book of this concept at the campus, and
        // one is inserted in state PE for the month at hand.
        qint64 folio = cn.scalar(QStringLiteral("SELECT folio_cuponera FROM fnza_cuponeras WHERE rut_apo = ? AND agno = ? "
                                                "AND colegio = ? AND esta_fin IN ('PE', 'PA') AND concepto = 'esco' "
                                                "ORDER BY folio_cuponera LIMIT 1"),
                                 {rut, agno, colegio})
                           .toLongLong();
        if (folio == 0) {
            data::FilaCuponera libro;
            libro.colegio = colegio;
            libro.rutApo = rut;
            libro.agno = agno;
            libro.mes1 = mes;
            libro.fechaGen = hoy;
            libro.banco = BancoCuponera(cn);
            libro.estado = QStringLiteral("PE");
            libro.login = login;
            folio = data::InsertaCuponera(libro, cn);
        }
        data::FilaCupon c;
        c.numero = NumeroCupon(colegio.size() > 6 ? prefijoPK : QString(), agno, mes);
        c.mes = mes;
        c.vcto = nuevos.at(i, 5).toDate();
        c.valor = nuevos.at(i, 1).toLongLong();
        c.estado = QStringLiteral("EC");
        c.ubicacion = 1;
        c.folioCuponera = folio;
        c.login = login;
        data::InsertaCuponDeta(c, cn);
        // Counts coupons inserted, so a guardian with three overdue months adds three.
        ++r.apoderados;
    }
    for (qsizetype i = 0; i < me.recordCount(); ++i) {
        if (!vencido(me, i, 5))
            continue;
        // The coupon is looked up again here, since it may have left ME after the first read; then
        // 0 comes back and nothing changes. Otherwise its value is also set to the amount of the
        // fee.
        const qint64 cupon =
            cn.scalar(QStringLiteral("SELECT d.folio_cupon FROM fnza_deta_cupones d JOIN fnza_cuponeras c "
                                     "ON c.folio_cuponera = d.folio_cuponera WHERE c.agno = ? AND c.concepto <> 'ct00' "
                                     "AND c.rut_apo = ? AND c.colegio = ? AND d.mes = ? AND d.estado = 'ME' "
                                     "ORDER BY d.folio_cupon LIMIT 1"),
                      {me.at(i, 3).toInt(), me.at(i, 0).toString(), me.at(i, 4).toString(), me.at(i, 2).toInt()})
                .toLongLong();
        if (cupon != 0)
            data::EstadoYValorCupon(cupon, QStringLiteral("EC"), me.at(i, 1).toLongLong(), cn);
    }
    tx.commit();
    if (!abonados.isEmpty())
        r.avisos << infoCuponeras(QStringLiteral("Estas cuotas no pasaron a cobranza externa, porque se abonaron o "
                                                 "cambiaron mientras se preparaba la pasada:\n") +
                                  abonados.join(QLatin1Char('\n')));
    return r;
}

}  // namespace

ResultadoMasivo actualiza_cuponeras_vencidas(Connection& cn, QDate hoy)
{
    return platform::retryTransaction(cn, [&] { return actualizaCuponerasVencidasUnaVez(cn, hoy); });
}

namespace {

// One run of MarcaCuponesCobranza, which runs it again (platform/retry.h) when it loses to another session.
qint64 marcaCuponesCobranzaUnaVez(int agno, Connection& cn, QDate hoy)
{
    // hoy is received by value, so each retry starts from the caller's date, and an invalid one is
    // replaced by the server's.
    if (!hoy.isValid())
        hoy = hoyBD(cn);
    platform::Transaction tx(cn);
    const qint64 n = data::MarcaCuponesVencidos(agno, hoy, 20, usuario(), cn);
    tx.commit();
    return n;
}

}  // namespace

qint64 MarcaCuponesCobranza(int agno, Connection& cn, QDate hoy)
{
    return platform::retryTransaction(cn, [&] { return marcaCuponesCobranzaUnaVez(agno, cn, hoy); });
}

qint64 ConfirmaMatriculas(Connection& cn)
{
    return data::ConfirmaMatriculasPagadas(cn);
}

QString SoloDigitos(const QString& texto)
{
    // Only the characters 0 to 9 are kept; QChar::isDigit would also accept digits of other
    // scripts. "12.345-6" becomes "123456", "7.654.321-K" becomes "7654321", and a text without
    // digits gives an empty string.
    QString r;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

}  // namespace kalmeo::finance
