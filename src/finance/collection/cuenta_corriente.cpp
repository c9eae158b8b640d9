/*
 * Reads a guardian's fee tables for one school year and turns them into the figures and rows of
 * the account statement and the debt statement. LeeCuentaApoderado gathers the students and, when
 * there are some, the instalment count and the movements; MovimientosCartola fetches each payment
 * and then attaches what was taken back of it. ArmaListadoMovimientos then works in memory,
 * running one balance per month row through the movements in the order the query gave them, so
 * that order is part of the result. The SQL takes its values by position, so each parameter list
 * must follow the order of the markers in the finished text.
 */
#include "finance/collection/cuenta_corriente.h"

#include "common/fechas.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/codigos.h"
#include "platform/marcas_sql.h"
#include "platform/values.h"

#include <QHash>
#include <QPair>
#include <QRegularExpression>

#include <algorithm>

namespace kalmeo::finance {

using common::Pesos;
using data::FamiliaCodigo;
using platform::Connection;

namespace {

// The states of a fee detail and of a month row that count as owed or paid.
const QVariantList& estadosCuentaCorriente()
{
    // Callers append this list after their own parameters and size the IN markers from it, so a
    // state can be added here alone, as long as the IN stays the last marker of each statement.
    static const QVariantList estados{QStringLiteral("impg"), QStringLiteral("clda"), QStringLiteral("cred"),
                                      QStringLiteral("abon")};
    return estados;
}

QString textoPesosCuenta(Pesos p)
{
    return p.texto();
}

}  // namespace

std::optional<int> LeeAgnoCartola(const QString& texto)
{
    static const QRegularExpression cuatro(QStringLiteral("^\\d{4}$"));
    // Trimming comes first because the pattern accepts four digits and nothing else: " 2026 "
    // gives 2026, while "26" and "2026-1" give nullopt. Four digits cannot overflow the int.
    const QString t = texto.trimmed();
    if (!cuatro.match(t).hasMatch())
        return std::nullopt;
    return t.toInt();
}

QStringList AgnosCartola(Connection& cn)
{
    QStringList r;
    auto rs = cn.query(QStringLiteral("SELECT DISTINCT agno FROM fnza_mensualidad ORDER BY agno"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r << rs.field(0).toString();
    return r;
}

// The level falls through to "PreKinder" for every code but the three tested, so the pre-kinder
// code "996" needs no branch of its own, and an unknown or empty code reads the same. ("310", 2,
// "B") gives "2º B Medio".
QString TextoCursoCartola(const QString& codEns, int numGra, const QString& letCur)
{
    QString nivel;
    if (codEns == QLatin1String("310"))
        nivel = QStringLiteral("Medio");
    else if (codEns == QLatin1String("110"))
        nivel = QStringLiteral("Básico");
    else if (codEns == QLatin1String("010"))
        nivel = QStringLiteral("Kinder");
    else
        nivel = QStringLiteral("PreKinder");
    return QString::number(numGra) + QStringLiteral("º ") + letCur + QLatin1Char(' ') + nivel;
}

// One statement finds the students with their debt and course; the count and the movements follow
// only if it returned somebody.
CuentaApoderado LeeCuentaApoderado(const QString& rutApo, int agno, Connection& cn)
{
    CuentaApoderado c;
    // The debt is summed per student and campus before the course row is looked for, so that a
    // student with two current course rows is not counted twice.
    // A campus code longer than six characters is the pre-kinder unit's.
    const QString separa = QStringLiteral("|"), blanco = QStringLiteral(" "), preKinder = QStringLiteral("996");
    // Bound in text order: the name separator, the five markers of the course subquery up to its
    // first campus length, and so on through the subquery, then the guardian and year of the inner
    // sum, and the states last. Moving a marker in the SQL means moving its value here.
    QVariantList p{blanco, separa, QString(), QStringLiteral("1111-11-11"), 6, preKinder, 6, preKinder, rutApo, agno};
    p += estadosCuentaCorriente();
    // The course subquery returns one text such as "110|8|A", or NULL when no current course suits
    // the campus code; HAVING then drops that student and campus together with the debt. A code
    // shorter than six characters meets neither length test, so it is dropped too.
    auto rs = cn.query(
        QStringLiteral(
            "SELECT d.run_alu, CONCAT_WS(?, pa.nom_alu, pa.ape_pat_alu, pa.ape_mat_alu), hc.nombre, d.debe, "
            "(SELECT CONCAT_WS(?, ax.cod_ens, ax.num_gra, IFNULL(ax.let_cur, ?)) FROM alu_x_cur ax "
            " WHERE ax.ci_alu = d.run_alu AND ax.agno = d.agno AND ax.fec_cam = ? "
            " AND ((CHAR_LENGTH(d.colegio) > ? AND ax.cod_ens = ?) OR (CHAR_LENGTH(d.colegio) = ? AND ax.cod_ens <> ?)) "
            " ORDER BY ax.cod_ens, ax.num_gra, ax.let_cur LIMIT 1) AS curso "
            "FROM (SELECT dm.run_alu, dm.colegio, dm.agno, SUM(dm.monto_tot_cuota) - SUM(dm.monto_abono) AS debe "
            "      FROM fnza_mensualidad m JOIN fnza_detalle_mensualidad dm ON dm.folio_mens = m.folio_mens "
            "      WHERE m.run_apo = ? AND m.agno = ? AND dm.estado_dtll IN (%1) "
            "      GROUP BY dm.run_alu, dm.colegio, dm.agno) d "
            "JOIN postulantes pa ON pa.ci_alu = d.run_alu "
            "JOIN hist_cod_colegio hc ON hc.colegio = d.colegio "
            "HAVING curso IS NOT NULL "
            "ORDER BY pa.fec_nacalu, d.run_alu, d.colegio")
            .arg(platform::marcasSql(estadosCuentaCorriente().size())),
        p);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Splits "110|8|A" back into its three parts. value() gives an empty text for a missing
        // part, where indexing past the end would be an error.
        const QStringList curso = rs.field(4).toString().split(QLatin1Char('|'));
        c.alumnos.push_back({rs.field(0).toString(), rs.field(1).toString(),
                             TextoCursoCartola(curso.value(0), curso.value(1).toInt(), curso.value(2)),
                             rs.field(2).toString(), Pesos::deCampo(rs.field(3))});
    }
    // Without students the count stays 0 and the movements empty, even if the year has month rows
    // whose details matched no course.
    if (c.alumnos.empty())
        return c;
    c.cuotas = CuotasCartola(rutApo, agno, cn);
    c.movimientos = MovimientosCartola(rutApo, agno, std::nullopt, cn);
    return c;
}

int CuotasCartola(const QString& rutApo, int agno, Connection& cn)
{
    QVariantList p{rutApo, agno};
    p += estadosCuentaCorriente();
    // Filters on the month row's own state, whereas the debt per student filters on the state of
    // each detail; the two need not select the same month rows.
    return cn
        .scalar(QStringLiteral("SELECT COUNT(*) FROM fnza_mensualidad WHERE run_apo = ? AND agno = ? "
                               "AND estado_mens IN (%1)")
                    .arg(platform::marcasSql(estadosCuentaCorriente().size())),
                p)
        .toInt();
}

// The first statement builds one entry per movement and fee detail. The second reads credit-note
// lines and cheque protests together, and each is attached to an entry through the two indexes
// built between them.
std::vector<MovimientoCuenta> MovimientosCartola(const QString& rutApo, int agno, const std::optional<QString>& runAlu,
                                                 Connection& cn)
{
    const QString delAlumno = runAlu ? QStringLiteral(" AND dm.run_alu = ?") : QString();
    // A month row is worth what its live details in the listing are (an annulled, withdrawn or
    // renegotiated fee is not owed): the family's, or the student's.
    QVariantList p;
    // The student is bound twice because his condition appears twice: first in the subquery that
    // values the month row, which stands in the select list ahead of the WHERE, and again after
    // the guardian, year and document type.
    if (runAlu)
        p << *runAlu;
    p << rutApo << agno << QStringLiteral("blta");
    if (runAlu)
        p << *runAlu;
    // The subquery depends only on the month row and the optional student, so every movement of a
    // month row carries the same value. The sort puts payments of a month by date, and the running
    // balances of the listing rely on it.
    auto rs = cn.query(
        QStringLiteral("SELECT m.folio_mens, m.mes, m.fech_venc, (SELECT COALESCE(SUM(IF(d2.estado_dtll IN ('nula', "
                       "'reti', 'rpto'), 0, d2.monto_tot_cuota)), 0) FROM fnza_detalle_mensualidad d2 "
                       "WHERE d2.folio_mens = m.folio_mens%8), m.colegio, mm.monto_pago, "
                       "mm.fech_pago, mm.estado_pago, %1, mm.proc_pago, %2, mm.tipo_pago, %3, fb.folio_blta_fisico, "
                       "mm.folio_mvto, dm.folio_dtll, fb.folio_blta "
                       "FROM fnza_mensualidad m "
                       "JOIN fnza_detalle_mensualidad dm ON dm.folio_mens = m.folio_mens "
                       "JOIN fnza_dtll_mvto dtmv ON dtmv.folio_dtll = dm.folio_dtll "
                       "JOIN fnza_movimientos_mensualidad mm ON mm.folio_mvto = dtmv.folio_mvto "
                       "JOIN fnza_boletas fb ON fb.folio_blta = dtmv.folio_blta%4%5%6 "
                       "WHERE m.run_apo = ? AND m.agno = ? AND fb.tipo_doc = ?%7 AND %9 "
                       "ORDER BY m.run_apo, m.mes, mm.fech_pago, mm.estado_pago, m.colegio, dm.run_alu, "
                       "mm.folio_mvto, dm.folio_dtll")
            .arg(ColumnasCodigo(FamiliaCodigo::EstadoPago, QStringLiteral("cep")),
                 ColumnasCodigo(FamiliaCodigo::ProcPago, QStringLiteral("cpp")),
                 ColumnasCodigo(FamiliaCodigo::TipoPago, QStringLiteral("ctp")),
                 UneCodigo(FamiliaCodigo::EstadoPago, QStringLiteral("cep"), QStringLiteral("mm.estado_pago")),
                 UneCodigo(FamiliaCodigo::ProcPago, QStringLiteral("cpp"), QStringLiteral("mm.proc_pago")),
                 UneCodigo(FamiliaCodigo::TipoPago, QStringLiteral("ctp"), QStringLiteral("mm.tipo_pago")), delAlumno,
                 runAlu ? QStringLiteral(" AND d2.run_alu = ?") : QString(),
                 CondicionAbonaSuDetalle(QStringLiteral("mm"), QStringLiteral("dm"))),
        p);
    std::vector<MovimientoCuenta> r;
    r.reserve(static_cast<size_t>(rs.recordCount()));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        MovimientoCuenta m;
        m.folioMens = rs.field(0).toLongLong();
        m.mes = rs.field(1).toInt();
        m.vencimiento = rs.field(2).toDate();
        m.montoMens = Pesos::deCampo(rs.field(3));
        m.colegio = rs.field(4).toString();
        m.montoPago = Pesos::deCampo(rs.field(5));
        m.fechaPago = rs.field(6).toDate();
        m.estadoPago = rs.field(7).toString();
        // Each ColumnasCodigo fills two result columns, here 8 and 9, then 11 and 12, then 14 and
        // 15. Adding a column to the select shifts every later index in this loop.
        m.descEstadoPago = DescripcionLeida(FamiliaCodigo::EstadoPago, m.estadoPago, rs.field(8), rs.field(9));
        const QString proc = DescripcionLeida(FamiliaCodigo::ProcPago, rs.field(10).toString(), rs.field(11), rs.field(12));
        const QString tipo = DescripcionLeida(FamiliaCodigo::TipoPago, rs.field(13).toString(), rs.field(14), rs.field(15));
        m.formaPago = proc + QLatin1Char(' ') + tipo;
        m.folioBoleta = rs.field(16).toString();
        m.folioMvto = rs.field(17).toLongLong();
        m.folioDtll = rs.field(18).toLongLong();
        m.folioBlta = rs.field(19).toLongLong();
        r.push_back(std::move(m));
    }
    if (r.empty())
        return r;

    // What took part of each payment back while it stood: the valid credit-note lines naming its
    // receipt and detail, and its cheques' protests from the portfolio list.
    QVariantList q{rutApo, agno};
    // The guardian, year and optional student are bound once for each half of the UNION, since
    // both halves end in the same conditions.
    if (runAlu)
        q << *runAlu;
    q << rutApo << agno;
    if (runAlu)
        q << *runAlu;
    // Class 0 is a credit-note line, found by receipt and detail; class 1 is a cheque's protest,
    // found by movement. Both halves must keep the same twelve columns, with fillers where one has
    // no value. Sorting by class hands out the notes before any protest is attached.
    auto dv = cn.query(
        QStringLiteral("(SELECT 0 AS clase, n.blta_rel, n.folio_dtll_rel, 0 AS folio_mvto, n.monto_pago, nt.fecha_ntcr, "
                       "nt.folio_fisico_ntcr, '' AS serie, '' AS numero, NULL AS hallada, NULL AS descripcion, "
                       "n.folio_dtll_ntcr AS orden FROM fnza_detalle_ntcr n JOIN fnza_ntcr nt ON nt.folio_ntcr = n.folio_ntcr "
                       "JOIN fnza_detalle_mensualidad dm ON dm.folio_dtll = n.folio_dtll_rel "
                       "JOIN fnza_mensualidad m ON m.folio_mens = dm.folio_mens "
                       "WHERE n.nulo = 'NO' AND n.monto_pago <> 0 AND m.run_apo = ? AND m.agno = ?%1) "
                       "UNION ALL (SELECT 1, 0, 0, v.folio_mvto, v.monto_devuelto, NULL, 0, c.chq_serie, c.chq_numero, %2, "
                       "v.folio_chq FROM fnza_chq_mvto v JOIN fnza_cheques_recibidos c ON c.folio_chq = v.folio_chq "
                       "JOIN fnza_movimientos_mensualidad mm ON mm.folio_mvto = v.folio_mvto "
                       "JOIN fnza_detalle_mensualidad dm ON dm.folio_dtll = mm.folio_dtll "
                       "JOIN fnza_mensualidad m ON m.folio_mens = dm.folio_mens%3 "
                       "WHERE v.monto_devuelto <> 0 AND m.run_apo = ? AND m.agno = ?%1) ORDER BY clase, orden")
            .arg(delAlumno, ColumnasCodigo(FamiliaCodigo::EstadoPago, QStringLiteral("cep")),
                 UneCodigo(FamiliaCodigo::EstadoPago, QStringLiteral("cep"), QStringLiteral("'prto'"))),
        q);
    QHash<qint64, size_t> porMovimiento;
    QMultiHash<QPair<qint64, qint64>, size_t> porBoletaDetalle;
    // Walks backwards because insert() on a QHash replaces the earlier value: for a movement that
    // paid several details, the entry left is its first in the listing. The multi-hash keeps every
    // entry of a receipt and detail pair.
    for (size_t i = r.size(); i-- > 0;) {
        porMovimiento.insert(r[i].folioMvto, i);
        porBoletaDetalle.insert({r[i].folioBlta, r[i].folioDtll}, i);
    }
    // What entry i still holds: its payment less what has been attached to it so far. It is
    // recomputed on each call, so a second note on the same receipt sees what the first one took.
    const auto tiene = [&](size_t i) {
        Pesos t = r[i].montoPago;
        for (const DevolucionCuenta& d : r[i].devoluciones)
            t -= d.monto;
        return t;
    };
    for (dv.moveFirst(); !dv.eof(); dv.moveNext()) {
        const Pesos monto = Pesos::deCampo(dv.field(4));
        if (dv.field(0).toInt() == 1) {
            // A protest goes whole to the movement's first entry, without a limit by what that
            // entry holds. One whose movement is not in the listing is skipped.
            const auto i = porMovimiento.constFind(dv.field(3).toLongLong());
            if (i == porMovimiento.cend())
                continue;
            r[*i].devoluciones.push_back(
                {DescripcionLeida(FamiliaCodigo::EstadoPago, QStringLiteral("prto"), dv.field(9), dv.field(10)),
                 QStringLiteral("Cheque %1 %2").arg(dv.field(7).toString(), dv.field(8).toString()), QDate(), monto});
            continue;
        }
        // A note names the receipt and the detail: when the receipt paid the detail twice, its
        // amount goes to its movements in turn, each up to what it still held.
        const QList<size_t> hallados = porBoletaDetalle.values({dv.field(1).toLongLong(), dv.field(2).toLongLong()});
        std::vector<size_t> suyos(hallados.begin(), hallados.end());
        if (suyos.empty())
            continue;
        // The multi-hash does not return its values in listing order; sorting the indexes makes
        // the earliest movement give back first.
        std::sort(suyos.begin(), suyos.end());
        const QDate fecha = dv.field(5).toDate();
        const qint64 fisico = dv.field(6).toLongLong();
        // A template for the parts, its amount still zero. Folio 0 leaves the number out of the
        // text, and the date 1111-11-11 becomes an invalid one, which the listing replaces with
        // the payment's date.
        const DevolucionCuenta nota{QStringLiteral("Nota de Crédito"),
                                    fisico != 0 ? QStringLiteral("Nota de Crédito nº %1").arg(fisico)
                                                : QStringLiteral("Nota de Crédito"),
                                    fecha.isValid() && fecha != QDate(1111, 11, 11) ? fecha : QDate(), Pesos()};
        Pesos queda = monto;
        for (size_t k = 0; k < suyos.size() && queda != Pesos(); ++k) {
            // Each movement gives up to what it holds and the last takes all that remains, so the
            // note's full amount is always placed. With two payments of 30.000, a note of 45.000
            // splits into 30.000 and 15.000; one of 70.000 into 30.000 and 40.000, leaving the
            // second below zero.
            const Pesos parte = k + 1 == suyos.size() ? queda : std::min(queda, std::max(Pesos(), tiene(suyos[k])));
            // A movement with nothing left gets no zero entry, which would show as an empty row;
            // the amount passes on to the next.
            if (parte == Pesos())
                continue;
            DevolucionCuenta d = nota;
            d.monto = parte;
            r[suyos[k]].devoluciones.push_back(d);
            queda -= parte;
        }
    }
    return r;
}

QString TextoFormaPago(const MarcasFormaPago& marcas)
{
    // The order of the tests decides when several flags are set: cup and beca both at 1 give
    // "cuponera". Only the value 1 counts as set.
    if (marcas.cup == 1)
        return QStringLiteral("cuponera");
    if (marcas.cheq == 1)
        return QStringLiteral("cheque");
    if (marcas.pac == 1)
        return QStringLiteral("p.a.c.");
    if (marcas.cont == 1)
        return QStringLiteral("contado");
    if (marcas.beca == 1)
        return QStringLiteral("beca");
    return QStringLiteral("sin información");
}

std::optional<QString> FormaPagoCartola(const QString& rutApo, const QString& runAlu, Connection& cn)
{
    // The enrolment table is searched by student alone; EXISTS requires in addition some fee
    // detail of his under this guardian, in any year. A withdrawal date of 1111-11-11 marks an
    // enrolment that was not withdrawn.
    auto rs = cn.query(QStringLiteral("SELECT mt.ind_cup, mt.ind_cheq, mt.ind_pac, mt.ind_cont, mt.ind_beca "
                                      "FROM matriculas mt WHERE mt.ci_alu = ? AND mt.fec_retiro = ? AND mt.activo_alu = ? "
                                      "AND EXISTS (SELECT 1 FROM fnza_detalle_mensualidad dm "
                                      "  JOIN fnza_mensualidad m ON m.folio_mens = dm.folio_mens "
                                      "  WHERE dm.run_alu = mt.ci_alu AND m.run_apo = ?) "
                                      "ORDER BY mt.anno_mat DESC LIMIT 1"),
                       {runAlu, QStringLiteral("1111-11-11"), QStringLiteral("SI"), rutApo});
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    // Filled by position, so the select's columns and the members of MarcasFormaPago must keep the
    // same order.
    return TextoFormaPago({rs.field(0).toInt(), rs.field(1).toInt(), rs.field(2).toInt(), rs.field(3).toInt(),
                           rs.field(4).toInt()});
}

// The movements must arrive in listing order: each row's opening balance is the closing one of the
// previous row of the same month row, even when other month rows come between them.
ListadoMovimientos ArmaListadoMovimientos(const std::vector<MovimientoCuenta>& movimientos)
{
    ListadoMovimientos l;
    // What each month row still owes after its movements so far.
    QHash<qint64, Pesos> saldos;
    int numero = 0;
    const auto color = [](Pesos saldo, Pesos montoMostrado) {
        ColorMovimiento c = ColorMovimiento::Ninguno;
        if (saldo < Pesos())
            c = ColorMovimiento::Rojo;
        else if (saldo == Pesos())
            c = ColorMovimiento::Verde;
        // Tested last so that it overrides the balance's colour: an amount given back shows
        // magenta even when it leaves the balance at zero or below.
        if (montoMostrado < Pesos())
            c = ColorMovimiento::Magenta;
        return c;
    };
    for (const MovimientoCuenta& m : movimientos) {
        // Presence in the hash, not a zero balance, tells whether the month row was met before; a
        // fully paid one stays at 0 and must not start again from its value or enter the total
        // twice.
        const bool primero = !saldos.contains(m.folioMens);
        Pesos saldo = primero ? m.montoMens : saldos.value(m.folioMens);
        if (primero)
            l.totalCuotas += m.montoMens;
        const int mesVenc = m.vencimiento.isValid() ? m.vencimiento.month() : m.mes;
        // March is instalment 1, so December is 10; February gives 0 and January -1, here without
        // the zero padding of CuotaDeuda.
        const QString cuota = QString::number(mesVenc - 2);
        const QString mes = common::NombreMes(mesVenc);
        const QString venc = platform::dateToText(m.vencimiento);
        const QString pago = platform::dateToText(m.fechaPago);
        // A row moves the month row's balance by the amount it shows.
        const auto fila = [&](const QString& estado, Pesos monto, const QDate& fecha, const QString& forma) {
            const Pesos valor = saldo;
            saldo = valor - monto;
            l.totalPagos += monto;
            FilaCuentaCorriente f;
            f.celdas = QStringList{QString::number(++numero), cuota, mes, venc, textoPesosCuenta(valor), estado,
                                   textoPesosCuenta(monto), fecha.isValid() ? platform::dateToText(fecha) : pago,
                                   forma, m.folioBoleta, textoPesosCuenta(saldo)};
            f.color = color(saldo, monto);
            f.folioMens = m.folioMens;
            l.filas.push_back(std::move(f));
        };
        const QString estado = m.estadoPago.toUpper();
        const bool deshecho = estado == QLatin1String("NULA") || estado == QLatin1String("PRTO");
        // An undone payment is first listed as approved, then reversed. For a month row of 50.000
        // paid whole, with a 20.000 credit note and then annulled, the amounts are 50.000, -20.000
        // and -30.000, and the balances 0, 20.000 and 50.000; the three add nothing to the paid
        // total.
        fila(deshecho ? QStringLiteral("Aprobado") : m.descEstadoPago, m.montoPago, QDate(), m.formaPago);
        Pesos queda = m.montoPago;
        for (const DevolucionCuenta& d : m.devoluciones) {
            fila(d.estado, -d.monto, d.fecha, d.formaPago);
            queda -= d.monto;
        }
        // Annulled, refunded or protested whole: what it still held goes back too.
        if (deshecho && (queda != Pesos() || estado == QLatin1String("NULA")))
            fila(m.descEstadoPago, -queda, QDate(), m.formaPago);
        // Stored only after all rows of the movement, for the next movement of this month row to
        // start from.
        saldos.insert(m.folioMens, saldo);
    }
    return l;
}

std::vector<MensualidadDeuda> MensualidadesDeuda(const QString& rutApo, int agno, Connection& cn)
{
    // No state is filtered, so annulled month rows come too. The state's description takes columns
    // 6 and 7, which puts the payment date at 8.
    auto rs = cn.query(QStringLiteral("SELECT m.mes, m.colegio, m.fech_venc, m.monto_mens, m.abono_mens, m.estado_mens, "
                                      "%1, m.fech_pago FROM fnza_mensualidad m%2 "
                                      "WHERE m.run_apo = ? AND m.agno = ? ORDER BY m.agno, m.mes, m.colegio DESC, m.folio_mens")
                           .arg(ColumnasCodigo(FamiliaCodigo::EstadoMens, QStringLiteral("cem")),
                                UneCodigo(FamiliaCodigo::EstadoMens, QStringLiteral("cem"), QStringLiteral("m.estado_mens"))),
                       {rutApo, agno});
    std::vector<MensualidadDeuda> r;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        MensualidadDeuda d;
        d.mes = rs.field(0).toInt();
        d.colegio = rs.field(1).toString();
        d.vencimiento = rs.field(2).toDate();
        d.monto = Pesos::deCampo(rs.field(3));
        d.abonado = Pesos::deCampo(rs.field(4));
        d.estado = rs.field(5).toString();
        d.descEstado = DescripcionLeida(FamiliaCodigo::EstadoMens, d.estado, rs.field(6), rs.field(7));
        d.fechaPago = rs.field(8).toDate();
        r.push_back(std::move(d));
    }
    return r;
}

QString CuotaDeuda(int mes)
{
    const int n = mes - 2;
    // The sign is written apart because padding counts it in the width: -1 padded to two places
    // would stay "-1", while this gives "-01".
    return (n < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("%1").arg(std::abs(n), 2, 10, QLatin1Char('0'));
}

QString FechaPagoDeuda(const QDate& fecha)
{
    return fecha.isValid() ? platform::dateToText(fecha) : QString();
}

QString MensajeSinMensualidades(int agno)
{
    return QStringLiteral("El apoderado no tiene mensualidades creadas para el periodo ") + QString::number(agno) +
           QLatin1Char('.');
}

QString FechaConsultaDeuda(const QDate& hoy)
{
    // The pattern is written for platform::formatDate, with the month as lower-case "mmmm"; Qt's
    // own date formats use "MMMM" for it, so the two are not interchangeable.
    return platform::formatDate(hoy, QStringLiteral("dddd, d mmmm yyyy"));
}

}  // namespace kalmeo::finance
