/*
 * Reads what the cash desk shows for a guardian and a student, and composes the texts of the
 * receipt to print. A campus and year lead to the student's fee details, and a detail leads to its
 * receipts and credit-note lines. Code descriptions are joined in the SQL and read back by column
 * position, so a SELECT list and the indexes below it have to change together. LlenaBoletaImprimir
 * works without the database, from figures and texts already gathered.
 */
#include "finance/cashdesk/pago_caja.h"

#include "common/fechas.h"
#include "common/num2let.h"
#include "finance/ledger/mes_cuota_cero.h"
#include "finance/shared/codigos.h"

#include <cmath>

namespace kalmeo::finance {

using common::Pesos;

using data::FamiliaCodigo;

namespace {

// A share of the gross amount as the server gives it (exemption * 100 / gross, NULL without a
// base) made whole, halves to the even neighbour (23.5 gives 24, 26.5 gives 26); 0 for NULL.
qint64 porcentajeEntero(const platform::Field& porcentaje)
{
    // nearbyint follows the rounding mode in force; halves go to even only under the default one.
    // DescuentosAlumno compares the whole result, so 99.6 counts as 100.
    return porcentaje.isNull() ? 0 : static_cast<qint64>(std::nearbyint(porcentaje.toDouble()));
}

}  // namespace

std::vector<ColegioCaja> ColegiosApoderado(const QString& rutApo, int agno, platform::Connection& cn)
{
    std::vector<ColegioCaja> r;
    auto rs = cn.query(QStringLiteral("SELECT DISTINCT h.colegio, h.nombre FROM hist_cod_colegio h "
                                      "WHERE h.colegio IN (SELECT m.colegio FROM fnza_mensualidad m "
                                      "WHERE m.run_apo = ? AND m.agno = ?) ORDER BY h.colegio"),
                       {rutApo, agno});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back({rs.field(0).toString(), rs.field(1).toString()});
    return r;
}



std::vector<FilaDetalleCaja> DetallesAlumno(const QString& runAlu, int agno, const QString& colegio,
                                            platform::Connection& cn)
{
    // The state's and the concept's descriptions come joined to each detail, not one look-up each.
    std::vector<FilaDetalleCaja> r;
    // The student's rows are filtered inside d before the code tables are joined, which also keeps
    // the detail's column names from clashing with theirs.
    auto rs = cn.query(QStringLiteral("SELECT d.*, %2, %3 FROM (SELECT %1 FROM fnza_detalle_mensualidad "
                                      "WHERE run_alu = ? AND colegio = ? AND agno = ?) d%4%5 "
                                      "ORDER BY d.fech_venc, d.concepto, d.folio_dtll")
                           .arg(kColumnasDetalleCaja,
                                ColumnasCodigo(FamiliaCodigo::EstadoDtll, QStringLiteral("ced")),
                                ColumnasCodigo(FamiliaCodigo::ConceptoDtll, QStringLiteral("ccd")),
                                UneCodigo(FamiliaCodigo::EstadoDtll, QStringLiteral("ced"), QStringLiteral("d.estado_dtll")),
                                UneCodigo(FamiliaCodigo::ConceptoDtll, QStringLiteral("ccd"), QStringLiteral("d.concepto"))),
                       {runAlu, colegio, agno});
    // Each family adds two columns at the end. With 20 detail columns the result has 24, so the
    // state's pair is at 20 and 21 and the concept's at 22 and 23; counting from the end keeps
    // this right when kColumnasDetalleCaja grows.
    const int codigos = rs.columnCount() - 4;  // the joined columns follow the detail's own
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        FilaDetalleCaja f = LeeFilaDetalleCaja(rs);
        f.descEstado = DescripcionLeida(FamiliaCodigo::EstadoDtll, f.estado, rs.field(codigos), rs.field(codigos + 1));
        f.descConcepto =
            DescripcionLeida(FamiliaCodigo::ConceptoDtll, f.concepto, rs.field(codigos + 2), rs.field(codigos + 3));
        r.push_back(std::move(f));
    }
    return r;
}

DocumentosDetalleCaja DocumentosDetalle(Folio folioDtll, const QString& rutApo, platform::Connection& cn)
{
    // One statement: the receipts' movements and the credit-note lines of the detail, each receipt
    // paid by cheque with its first cheque and that cheque's state, and the codes' descriptions.
    DocumentosDetalleCaja r;
    // UNION drops identical rows, so folio_mvto and folio_dtll_ntcr are selected, though not read
    // below, to keep apart two payments alike in everything else. A credit-note line takes
    // blta_rel as its folio_blta and so sorts beside its receipt, after it because "Boleta"
    // precedes "N. Crédito". The values are bound in the order their marks appear in the text.
    auto rs = cn.query(
        QStringLiteral(
            "SELECT x.tipo, x.folio, x.fecha, x.monto, x.tipo_pago, x.estado, x.run_apo, x.folio_chq, "
            "ch.estado_chq, %1, %2, %3 FROM ("
            "SELECT ? AS tipo, b.folio_blta_fisico AS folio, b.fecha_pago AS fecha, mv.monto_pago AS monto, "
            "mv.tipo_pago AS tipo_pago, mv.estado_pago AS estado, b.run_apo AS run_apo, b.folio_blta AS folio_blta, "
            "mv.folio_mvto AS folio_mvto, IF(mv.tipo_pago = ?, (SELECT MIN(c.folio_chq) FROM fnza_chq_mvto c "
            "WHERE c.folio_mvto = mv.folio_mvto), NULL) AS folio_chq "
            "FROM fnza_dtll_mvto dm JOIN fnza_boletas b ON b.folio_blta = dm.folio_blta "
            "JOIN fnza_movimientos_mensualidad mv ON mv.folio_mvto = dm.folio_mvto "
            "WHERE dm.folio_dtll = ? AND b.tipo_doc = ? AND b.estado_blta NOT IN (?, ?) "
            "UNION "
            "SELECT ?, n.folio_fisico_ntcr, n.fecha_ntcr, d.monto_pago, n.tipo_pago, n.estado_ntcr, n.run_apo, "
            "d.blta_rel, d.folio_dtll_ntcr, NULL FROM fnza_detalle_ntcr d JOIN fnza_ntcr n ON n.folio_ntcr = d.folio_ntcr "
            "WHERE d.folio_dtll_rel = ? AND d.nulo = ?) x "
            "LEFT JOIN fnza_cheques_recibidos ch ON ch.folio_chq = x.folio_chq%4%5%6 "
            "ORDER BY x.folio_blta, x.tipo, x.fecha")
            .arg(ColumnasCodigo(FamiliaCodigo::TipoPago, QStringLiteral("ctp")),
                 ColumnasCodigo(FamiliaCodigo::EstadoPago, QStringLiteral("cep")),
                 ColumnasCodigo(FamiliaCodigo::EstadoChq, QStringLiteral("cec")),
                 UneCodigo(FamiliaCodigo::TipoPago, QStringLiteral("ctp"), QStringLiteral("x.tipo_pago")),
                 UneCodigo(FamiliaCodigo::EstadoPago, QStringLiteral("cep"), QStringLiteral("x.estado")),
                 UneCodigo(FamiliaCodigo::EstadoChq, QStringLiteral("cec"), QStringLiteral("ch.estado_chq"))),
        {QStringLiteral("Boleta"), QStringLiteral("chqe"), folioDtll, QStringLiteral("blta"), QStringLiteral("nula"),
         QStringLiteral("devo"), QStringLiteral("N. Crédito"), folioDtll, QStringLiteral("NO")});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        DocumentoCaja d;
        d.tipo = rs.field(0).toString();
        // Padded to seven digits: 1234 becomes 0001234, and a longer folio is kept whole.
        d.folio = QStringLiteral("%1").arg(rs.field(1).toLongLong(), 7, 10, QLatin1Char('0'));
        d.fecha = rs.field(2).toDate();
        d.monto = rs.field(3).isNull() ? Pesos() : Pesos::deCampo(rs.field(3));
        const QString tipoPago = rs.field(4).toString();
        d.formaPago = DescripcionLeida(FamiliaCodigo::TipoPago, tipoPago, rs.field(9), rs.field(10));
        d.estado = DescripcionLeida(FamiliaCodigo::EstadoPago, rs.field(5).toString(), rs.field(11), rs.field(12));
        d.rutApo = rs.field(6).toString();
        // One document of another guardian raises the flag for the whole result, and the row is
        // listed all the same. Trimming keeps padding from counting as a difference.
        if (d.rutApo.trimmed() != rutApo.trimmed())
            r.otroApoderado = true;
        // The credit-note half of the UNION gives NULL as cheque whatever the payment type, so
        // without the test on tipo a note with "chqe" would be shown as "Sin Reg.".
        d.esCheque = d.tipo == QLatin1String("Boleta") && tipoPago == QLatin1String("chqe");
        if (d.esCheque) {
            if (rs.field(7).isNull()) {
                d.estadoCheque = QStringLiteral("Sin Reg.");
                d.sinRegistro = true;
            } else {
                d.codEstadoCheque = rs.field(8).toString();
                d.estadoCheque = DescripcionLeida(FamiliaCodigo::EstadoChq, d.codEstadoCheque, rs.field(13), rs.field(14));
            }
        }
        r.filas.push_back(d);
    }
    return r;
}

std::vector<DescuentoCaja> DescuentosAlumno(const QString& runAlu, const QString& rutApo, int agno,
                                            platform::Connection& cn)
{
    // One statement, one row: each of the breakdown's readings is a subquery on the student, year
    // and guardian given once, with the codes and figures they compare against in the same row `p`.
    // Shares come as the server divides them, NULL without a gross amount.
    const QString detalles = QStringLiteral("FROM fnza_detalle_mensualidad d WHERE d.run_alu = p.run AND d.agno = p.agno ");
    // A share is a percentage of the gross: 25000 of 100000 gives 25. NULLIF turns a gross of zero
    // into NULL, which porcentajeEntero reads as 0.
    const QString porcentaje = QStringLiteral("d.%1 * p.cien / NULLIF(d.monto_total, p.cero)");
    // Sorting on the comparison puts an active enrolment first, then the newest, and only that one
    // answers. With no enrolment in the year the answer is NULL, which counts as unmarked.
    const QString matricula = QStringLiteral("(SELECT m.%1 = p.marcado FROM matriculas m WHERE m.ci_alu = p.run "
                                             "AND m.anno_mat = p.agno ORDER BY m.activo_alu = p.activo DESC, m.fec_mat DESC LIMIT 1)");
    // These shares come from the April row alone, the one with the lowest folio when there are
    // several.
    const QString abril = QStringLiteral("(SELECT %1 ") + detalles + QStringLiteral("AND d.mes = p.abril ORDER BY d.folio_dtll LIMIT 1)");
    // Codes are compared as numbers, so '04' matches '4'. The "N" of a guardian without agreement
    // would cast to 0, so it is excluded by its text.
    const QString convenio = QStringLiteral("(SELECT %1 FROM apoderados a JOIN convenios c "
                                            "ON CAST(c.cod_conv AS UNSIGNED) = CAST(a.cod_conv AS UNSIGNED) "
                                            "WHERE a.rut_apo = p.rut AND a.cod_conv <> p.sin_convenio LIMIT 1)");
    // The derived table p is always one row, so a subquery that finds nothing leaves NULL in its
    // column and the row is read without testing for the end. The scholarship share is the first
    // above 45 by due date; smaller ones in earlier months are passed over.
    auto rs = cn.query(
        QStringLiteral("SELECT %1, %2, %3, %4, "
                       "(SELECT d.motivo_ajuste %5 AND d.monto_exen_desc <> 0 ORDER BY d.fech_venc, d.folio_dtll LIMIT 1), "
                       "(SELECT %6 %5 AND %6 > p.tope_beca ORDER BY d.fech_venc, d.folio_dtll LIMIT 1), %7, %8, "
                       "(SELECT j.jardin FROM fnza_convenio_jardin j WHERE j.run_alu = p.run AND j.agno = p.agno LIMIT 1), "
                       "(SELECT %9 %5 AND d.concepto = p.cuota_cero ORDER BY d.folio_dtll LIMIT 1) "
                       "FROM (SELECT ? AS run, ? AS agno, ? AS rut, ? AS marcado, ? AS activo, ? AS abril, "
                       "? AS sin_convenio, ? AS cuota_cero, ? AS cien, ? AS cero, ? AS tope_beca) p")
            .arg(matricula.arg(QStringLiteral("ind_beca")), matricula.arg(QStringLiteral("ind_mbeca")),
                 abril.arg(porcentaje.arg(QStringLiteral("monto_exen_hno"))),
                 abril.arg(porcentaje.arg(QStringLiteral("monto_exen_tipo_pago"))), detalles,
                 porcentaje.arg(QStringLiteral("monto_exen_bca")), convenio.arg(QStringLiteral("a.cod_conv")),
                 convenio.arg(QStringLiteral("c.des_conv")), porcentaje.arg(QStringLiteral("monto_exen_conv"))),
        {runAlu, agno, rutApo, 1, QStringLiteral("SI"), 4, QStringLiteral("N"), QStringLiteral("ct00"), 100, 0, 45});
    const bool beca = rs.field(0).toLongLong() == 1;
    const bool mbeca = rs.field(1).toLongLong() == 1;
    const qint64 hermano = porcentajeEntero(rs.field(2));
    const qint64 tipo = porcentajeEntero(rs.field(3));
    const bool hayAjuste = !rs.field(4).isNull();
    const QString motivo = rs.field(4).toString();
    const qint64 porcBeca = porcentajeEntero(rs.field(5));
    const bool hayConvenio = !rs.field(6).isNull();
    const qint64 codConv = rs.field(6).toLongLong();
    const QString desConv = rs.field(7).toString();
    const QString jardin = rs.field(8).toString();
    // The enrolment fee's agreement share counts as the server gives it, not made whole.
    const bool convenioCuotaCero = !rs.field(9).isNull() && rs.field(9).toDouble() > 0;

    std::vector<DescuentoCaja> r;
    // The enrolment's mark and the share must agree. The share is already whole: 48.4 becomes 48
    // and fails the second test, 48.6 becomes 49 and passes.
    if (beca && porcBeca == 100)
        r.push_back({QStringLiteral("BECA"), QStringLiteral("100%"), {}});
    if (mbeca && porcBeca > 48)
        r.push_back({QStringLiteral("BECA"), QStringLiteral("50%"), {}});
    // Accepts 24, 25 and 26, which through the rounding means shares from 23.5 to 26.5.
    if (hermano > 23 && hermano < 27)
        r.push_back({QStringLiteral("HERMANO"), QStringLiteral("25%"), {}});
    // The share only has to exist; the percentage shown comes from the agreement code, 20% for
    // code 4 and 30% for the others.
    if (hayConvenio && tipo > 0 && !desConv.isEmpty())
        r.push_back({desConv, codConv == 4 ? QStringLiteral("20%") : QStringLiteral("30%"), {}});
    // A share of 0.4 is enough here, since it was not rounded, but fnza_convenio_jardin must also
    // hold a text for the student in that year.
    if (convenioCuotaCero && !jardin.isEmpty())
        r.push_back({QStringLiteral("CONVENIO JARDIN"), QStringLiteral("100%"), QStringLiteral("En cuota cero")});
    if (hayAjuste)
        r.push_back({QStringLiteral("AJUSTE"), {}, motivo});
    return r;
}

QString MesesBoleta(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion, const QString& runAlu,
                    int agno, platform::Connection& cn)
{
    return CalculaMeses(filas, seleccion, MesCuotaCero(runAlu, agno, cn), CodigoColegioCfg(cn));
}

QString CodigoColegioCfg(platform::Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = ? LIMIT 1"), {QStringLiteral("CODVQ")}).toString();
}

CamposBoleta LlenaBoletaImprimir(const DatosBoletaPrevia& d)
{
    // A text supplied by the caller wins over the formatted total; an empty one falls back to the
    // figure.
    auto caja = [](const QString& texto, Pesos valor) { return texto.isEmpty() ? valor.texto() : texto; };
    const QString aPagar = caja(d.textoAPagar, d.totales.aPagar);
    const QString cuotas = caja(d.textoCuotas, d.totales.cuotas);
    CamposBoleta c;
    c.label2 = d.folio;
    c.label1 = d.colegio;
    common::clsNum2Let letras;
    // The amount in words comes from the figure, not from textoAPagar, so a caller that passes
    // that text has to keep both equal.
    letras.setNumero(d.totales.aPagar.valor());
    // Entries are identified by position, so one inserted in the middle shifts those after it.
    // With textoCuotas "50000" and textoAbonos "10000", an abonos total above zero makes the
    // instalments entry "50000-(10000)Abono".
    c.text = {d.nombreApo,
              d.rutApo,
              d.nombreAlu,
              d.meses,
              d.curso,
              aPagar,
              letras.ALetra(),
              QString::number(d.agno),
              QStringLiteral("0"),
              d.totales.abonos > Pesos()
                  ? cuotas + QStringLiteral("-(") + caja(d.textoAbonos, d.totales.abonos) + QStringLiteral(")Abono")
                  : cuotas,
              caja(d.textoExencion, d.totales.exencion),
              aPagar,
              QStringLiteral("0"),
              QStringLiteral("0"),
              QStringLiteral("0"),
              aPagar,
              common::FormatoFecha(d.fecha, QStringLiteral("D"))};
    return c;
}

}  // namespace kalmeo::finance
