/*
 * Reads the bank's coupon payments from an external connection and, once they stand in
 * TMP_PAGOS_BANCO, sets them against the fees and shapes the grid lines. Both listing queries read
 * that table, so it must be filled on the same connection before they run. The simple path goes
 * from LeePagosBanco through CuotaDebidaCyA to LineaCyaSimple; the detailed one goes from
 * LeeListadoDetalladoCyA to LineasCyaDetall. Headers, widths and line builders share one column
 * order per type, so a column changed in one place has to change in the others.
 */
#include "finance/cashdesk/creditos_abonos.h"

#include "common/fechas.h"
#include "common/listas.h"
#include "common/lookups.h"
#include "data/pagos_banco.h"
#include "finance/cashdesk/reimpresion_boletas.h"
#include "finance/shared/error_finanzas.h"

namespace kalmeo::finance {

using common::Pesos;

// Titles are split by "|" and must match AnchosCyA in number and order: 13 for type 0, 9 for any
// other value. LineasCyaDetall and LineaCyaSimple fill their cells by the same positions.
QString EncabezadoCyA(int tipo)
{
    return tipo == 0 ? QStringLiteral("Día |Apoderado |Mes Cuota|Año Cuota|Alumnos|Curso|Base|Beca|Hermanos|"
                                      "Convenio|Descto.|A Pagar|Pagado Banco")
                     : QStringLiteral("Día |Rut |Apoderado |Cuota|Del Año|A Pagar|Pagado|Crédito|Saldo Pdte.");
}

std::vector<int> AnchosCyA(int tipo)
{
    // A guardian's and a student's whole name (two surnames and two given names) fit their columns
    // at once.
    if (tipo == 0)
        return {500, 4000, 1000, 1000, 4000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    return {400, 1000, 4000, 950, 900, 950, 950, 950, 950};
}

// The third value is the student type that EmpresaCuota2004 looks up; a code it does not know
// makes the 2004 fee zero.
EmpresaCyA EmpresaElegidaCyA(bool alternativa, const QString& colegio, const QString& anexo)
{
    if (alternativa)
        return {anexo, QStringLiteral("PK"), QStringLiteral("PK")};
    return {colegio, QStringLiteral("VEL"), QStringLiteral("ZEV")};
}

AnexosCyA LeeAnexosCyA(const QString& colegio, platform::Connection& cn)
{
    AnexosCyA a;
    // The bound values are the two sixes and the campus code: a code must be longer than six
    // characters and its first six must equal `colegio`, so a campus code of any other length
    // finds no annex. Each row adds to both lists, so a name and its code share an index.
    for (const common::ItemCodigo& i : common::ItemsConCodigo(
             QStringLiteral("hist_cod_colegio WHERE CHAR_LENGTH(colegio) > ? AND LEFT(colegio, ?) = ? ORDER BY colegio"),
             QStringLiteral("nombre"), QStringLiteral("colegio"), {6, 6, colegio}, cn)) {
        a.nombres << i.texto;
        a.codigos << i.codigo;
    }
    return a;
}

QString ConvenioBciCyA(const QString& colegio, platform::Connection& cn)
{
    return common::TraeDato(QStringLiteral("hist_cod_colegio"), QStringLiteral("cod_conv_bci"),
                            QStringLiteral("colegio = ? LIMIT 1"), {colegio}, cn)
        .trimmed();
}

std::optional<PeriodoCyA> LeePeriodoCyA(int agno, int mes, const QString& diaDel, const QString& diaAl)
{
    bool ok1 = false, ok2 = false;
    const int d1 = diaDel.trimmed().toInt(&ok1);
    const int d2 = diaAl.trimmed().toInt(&ok2);
    if (!ok1 || !ok2)
        return std::nullopt;
    // QDate decides whether the day exists in that month: day 29 of February is accepted for 2024
    // and rejected for 2023.
    const QDate desde(agno, mes, d1), hasta(agno, mes, d2);
    if (!desde.isValid() || !hasta.isValid())
        return std::nullopt;
    return PeriodoCyA{desde, hasta};
}

std::optional<qint64> ConvenioNumericoCyA(const QString& codigo)
{
    bool ok = false;
    // Read as a number, so leading zeros do not count: "0123" gives 123.
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

namespace {

// A whole number the bank sent as text; the payment named when it is none.
int creditosAbonosEntero(const platform::Field& campo, const QString& rut, const char* dato)
{
    bool ok = false;
    const int n = campo.toString().trimmed().toInt(&ok);
    // toInt leaves 0 on failure, which would pass for a real year or coupon. Throwing ends the
    // whole read, so no partial list reaches the caller.
    if (!ok)
        throw ErrorFinanzas(kErrorArgumento,
                            QStringLiteral("El pago informado del RUT %1 trae %2 \"%3\", que no es un número.")
                                .arg(rut, QString::fromLatin1(dato), campo.toString()),
                            QStringLiteral("DatosExternos"));
    return n;
}

}  // namespace

std::vector<data::FilaPagoBanco> LeePagosExternos(const CriteriosPagosExternos& c, platform::Connection& externa)
{
    // No header begins with an empty code.
    if (c.cabecera && c.cabecera->isEmpty())
        return {};
    // BETWEEN includes both ends of the period, and a period that ends before it starts simply
    // finds no payments.
    QString sql = QStringLiteral("SELECT rut_cli, RIGHT(cab_bol, 4) AS agno, num_cup, fech_rec, fech_ven, monto, convenio "
                                 "FROM pagos_bci WHERE fech_rec BETWEEN ? AND ? AND convenio = ?");
    platform::Params v{c.periodo.desde, c.periodo.hasta, c.convenio};
    if (c.cabecera) {
        // The header begins with the campus's code, three digits or four.
        sql += QStringLiteral(" AND LEFT(cab_bol, CHAR_LENGTH(?)) = ?");
        // The code is bound twice, once for its length and once for the comparison: "123" is
        // compared with the first three characters of the header, "1234" with the first four. An
        // empty code would match every non-null header, which is why it returned earlier.
        v << *c.cabecera << *c.cabecera;
    }
    sql += QStringLiteral(" ORDER BY fech_rec, rut_cli, fech_ven");
    const platform::RecordSet rs = externa.query(sql, v);
    std::vector<data::FilaPagoBanco> filas;
    filas.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        data::FilaPagoBanco f;
        f.rutCli = rs.at(i, 0).toString().trimmed();
        f.agno = creditosAbonosEntero(rs.at(i, 1), f.rutCli, "el año");
        f.numCup = creditosAbonosEntero(rs.at(i, 2), f.rutCli, "el cupón");
        f.fechRec = rs.at(i, 3).toDate();
        f.fechVen = rs.at(i, 4).toDate();
        f.monto = Pesos::deCampo(rs.at(i, 5));
        f.convenio = rs.at(i, 6).toString().trimmed();
        filas.push_back(std::move(f));
    }
    return filas;
}

std::vector<PagoCyA> LeePagosBanco(const QString& colegioEmpresa, platform::Connection& cn)
{
    const QString vacio = QStringLiteral(""), blanco = QStringLiteral(" ");
    // The inner join drops payments whose RUT is no guardian, while the left join keeps those
    // without a month row and leaves their amount null. COALESCE is needed because CONCAT gives
    // null as soon as one part of the name is null. MesCuotaCyA(0) supplies the offset of 2, so
    // the SQL follows the same rule as the C++ code: coupon 3 joins month 5.
    const platform::RecordSet rs = cn.query(
        // A guardian has one month row per campus, month and year (its key), so the join adds no row.
        QStringLiteral("SELECT CONCAT(COALESCE(a.ape1_apo, ?), ?, COALESCE(a.ape2_apo, ?), ?, "
                       "COALESCE(a.noms_apo, ?)) AS nomapo, t.RUT_CLI, t.FECH_REC, t.FECH_VEN, t.AGNO, t.NUM_CUP, "
                       "t.MONTO, fm.monto_mens "
                       "FROM TMP_PAGOS_BANCO t JOIN apoderados a ON a.rut_apo = t.RUT_CLI "
                       "LEFT JOIN fnza_mensualidad fm ON fm.run_apo = t.RUT_CLI AND fm.agno = t.AGNO "
                       "AND fm.mes = t.NUM_CUP + ? AND fm.colegio = ? "
                       "ORDER BY t.FECH_REC, t.FECH_VEN, t.RUT_CLI, t.AGNO, t.NUM_CUP"),
        {vacio, blanco, vacio, blanco, vacio, MesCuotaCyA(0), colegioEmpresa});
    std::vector<PagoCyA> pagos;
    pagos.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        PagoCyA p;
        p.nomapo = rs.at(i, 0).toString();
        p.rutCli = rs.at(i, 1).toString();
        p.fechRec = rs.at(i, 2).toDate();
        p.fechVen = rs.at(i, 3).toDate();
        p.agno = rs.at(i, 4).toInt();
        p.numCup = rs.at(i, 5).toInt();
        p.monto = Pesos::deCampo(rs.at(i, 6));
        p.montoMens = Pesos::deCampoONulo(rs.at(i, 7));
        pagos.push_back(std::move(p));
    }
    return pagos;
}

std::optional<Pesos> CuotaDebidaCyA(const PagoCyA& p, const Cuota2004CyA& cuota2004)
{
    // The 2004 callback returns an amount in every case, so only other years can come out with no
    // fee at all.
    if (p.agno == 2004)
        return cuota2004(p.rutCli, MesCuotaCyA(p.numCup));
    return p.montoMens;
}

std::optional<QStringList> LineaCyaSimple(const PagoCyA& p, const std::optional<Pesos>& debido)
{
    // A missing fee counts as zero here but is shown as "Sin Detalle", so the whole payment
    // becomes credit. Paying 50000 against 45000 gives a credit of 5000 and a balance of "0";
    // paying 40000 gives a credit of "0" and a balance of 5000, its sign turned. A difference of
    // zero yields no line.
    const Pesos d = p.monto - debido.value_or(Pesos());
    if (d.valor() == 0)
        return std::nullopt;
    return QStringList{QString::number(p.fechRec.day()),
                       p.rutCli,
                       p.nomapo,
                       common::NombreMes(MesCuotaCyA(p.numCup)),
                       QString::number(p.agno),
                       debido ? debido->texto() : QStringLiteral("Sin Detalle"),
                       p.monto.texto(),
                       d.valor() > 0 ? d.texto() : QStringLiteral("0"),
                       d.valor() < 0 ? (-d).texto() : QStringLiteral("0")};
}

ListadoDetalladoCyA LeeListadoDetalladoCyA(const QString& colegioEmpresa, platform::Connection& cn)
{
    const QString sinFecha = QStringLiteral("0000-00-00");  // an enrolment without its date goes first
    const QString vacio = QStringLiteral(""), blanco = QStringLiteral(" ");
    // Gives one row per fee detail, with the payment's own columns repeated on each. The
    // parenthesised joins count as one unit for the outer LEFT JOIN, so a payment stays even if
    // nothing inside matches. For enrolments, the NOT EXISTS keeps the row that no other beats:
    // the later date wins, and equal dates go to the higher kalmeo_fila. The values are bound by
    // position, so they must follow the order of the placeholders in the text.
    const platform::RecordSet rs = cn.query(
        QStringLiteral(
            "SELECT CONCAT(COALESCE(a.ape1_apo, ?), ?, COALESCE(a.ape2_apo, ?), ?, COALESCE(a.noms_apo, ?)), "
            "t.RUT_CLI, t.FECH_REC, t.FECH_VEN, t.AGNO, t.NUM_CUP, t.MONTO, d.folio_dtll, "
            "CONCAT(COALESCE(p.ape_pat_alu, ?), ?, COALESCE(p.ape_mat_alu, ?), ?, COALESCE(p.nom_alu, ?)), "
            "m.cod_ens, m.num_gra, ce.cod_des, d.monto_total, d.monto_exen_bca, d.monto_exen_hno, d.monto_exen_conv, "
            "d.monto_exen_desc, d.monto_exen_tipo_pago, d.monto_tot_cuota "
            "FROM TMP_PAGOS_BANCO t JOIN apoderados a ON a.rut_apo = t.RUT_CLI "
            "LEFT JOIN (fnza_mensualidad fm "
            "  JOIN fnza_detalle_mensualidad d ON d.folio_mens = fm.folio_mens AND d.colegio = fm.colegio "
            "    AND EXISTS (SELECT 1 FROM alu_x_cur ac WHERE ac.ci_alu = d.run_alu AND ac.agno = fm.agno "
            "                AND ac.fec_cam = ?) "
            "  JOIN postulantes p ON p.ci_alu = d.run_alu "
            // A student enrolled twice in the year shows once, with the later enrolment's course.
            "  LEFT JOIN matriculas m ON m.ci_alu = d.run_alu AND m.anno_mat = fm.agno "
            "    AND NOT EXISTS (SELECT 1 FROM matriculas m2 WHERE m2.ci_alu = m.ci_alu AND m2.anno_mat = m.anno_mat "
            "      AND (COALESCE(m2.fec_mat, ?) > COALESCE(m.fec_mat, ?) "
            "        OR (COALESCE(m2.fec_mat, ?) = COALESCE(m.fec_mat, ?) AND m2.kalmeo_fila > m.kalmeo_fila))) "
            "  LEFT JOIN codigos_ensenanza ce ON ce.cod_ens = m.cod_ens) "
            "ON fm.run_apo = t.RUT_CLI AND fm.agno = t.AGNO AND fm.mes = t.NUM_CUP + ? AND fm.colegio = ? "
            "ORDER BY t.FECH_REC, t.FECH_VEN, t.RUT_CLI, t.AGNO, t.NUM_CUP, d.folio_dtll"),
        {vacio, blanco, vacio, blanco, vacio, vacio, blanco, vacio, blanco, vacio, QDate(1111, 11, 11), sinFecha, sinFecha,
         sinFecha, sinFecha, MesCuotaCyA(0), colegioEmpresa});
    ListadoDetalladoCyA l;
    // Points at the current payment's list inside the map, which saves a lookup per row. It stays
    // valid while other keys are added, because std::map does not move its elements.
    std::vector<DetalleCyA>* detallesDelPago = nullptr;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        const QString rut = rs.at(i, 1).toString();
        const int agno = rs.at(i, 4).toInt();
        const int numCup = rs.at(i, 5).toInt();
        // The rows of a payment come together: a new key starts the next one.
        if (l.pagos.empty() || l.pagos.back().rutCli != rut || l.pagos.back().agno != agno ||
            l.pagos.back().numCup != numCup) {
            PagoCyA p;
            p.nomapo = rs.at(i, 0).toString();
            p.rutCli = rut;
            p.fechRec = rs.at(i, 2).toDate();
            p.fechVen = rs.at(i, 3).toDate();
            p.agno = agno;
            p.numCup = numCup;
            p.monto = Pesos::deCampo(rs.at(i, 6));
            l.pagos.push_back(std::move(p));
            detallesDelPago = nullptr;
        }
        // A null detail folio means the outer join found no details. The payment is already in the
        // list, but it gets no entry in the map.
        if (rs.at(i, 7).isNull())
            continue;
        if (!detallesDelPago)
            detallesDelPago = &l.detalles[{rut, agno, numCup}];
        DetalleCyA d;
        d.nomalu = rs.at(i, 8).toString();
        // Without an enrolment, or without a description for its teaching code, the course stays
        // blank.
        d.curso = rs.at(i, 11).isNull() ? QString()
                                        : TextoCursoBoleta(rs.at(i, 9).toString(), rs.at(i, 10).toString(),
                                                           rs.at(i, 11).toString());
        // The order must follow result columns 12 to 18 of the query, since the loop pairs them by
        // position.
        Pesos* const montos[] = {&d.montoTotal,    &d.exenBeca,     &d.exenHermanos, &d.exenConvenio,
                                 &d.exenDescuento, &d.exenTipoPago, &d.totCuota};
        for (int k = 0; k < 7; ++k)
            *montos[k] = Pesos::deCampo(rs.at(i, 12 + k));
        detallesDelPago->push_back(std::move(d));
    }
    return l;
}

// A payment with two details gives three lines: the first fills cells 0 to 3, the others cells 4
// to 11, and the third also carries the bank amount in cell 12. With no details, the payment line
// is also the last one and carries the amount itself.
std::vector<QStringList> LineasCyaDetall(const PagoCyA& p, const std::vector<DetalleCyA>& detalles)
{
    std::vector<QStringList> lineas;
    QStringList pago(kColumnasCyaDetall);
    pago[0] = QString::number(p.fechRec.day());
    pago[1] = p.nomapo;
    pago[2] = common::NombreMes(MesCuotaCyA(p.numCup));
    pago[3] = QString::number(p.agno);
    lineas.push_back(pago);
    for (const DetalleCyA& d : detalles) {
        QStringList l(kColumnasCyaDetall);
        l[4] = d.nomalu;
        l[5] = d.curso;
        l[6] = d.montoTotal.texto();
        l[7] = d.exenBeca.texto();
        l[8] = d.exenHermanos.texto();
        l[9] = d.exenConvenio.texto();
        // Two exemptions share the single "Descto." column, so they are added before being
        // formatted.
        l[10] = (d.exenDescuento + d.exenTipoPago).texto();
        l[11] = d.totCuota.texto();
        lineas.push_back(l);
    }
    lineas.back()[12] = p.monto.texto();
    return lineas;
}

ReporteCyAInfo InformeCyA(int tipo)
{
    if (tipo == 0)
        return {QStringLiteral("CredyAbonos_detallado.rpt"), kColumnasCyaDetall};
    return {QStringLiteral("CredyAbonos.rpt"), kColumnasCyaSimple};
}

}  // namespace kalmeo::finance
