#include "finance/cashdesk/pago_caja.h"

#include "common/fechas.h"
#include "common/num2let.h"
#include "finance/ledger/mes_cuota_cero.h"
#include "finance/shared/codigos.h"

#include <cmath>

namespace kalmeo::finance {

using common::Pesos;

namespace {

// A share of the gross amount as a whole percentage, halves to even; nullopt without a base.
std::optional<qint64> porcentajePago(const platform::Field& parte, const platform::Field& total)
{
    if (parte.isNull() || total.isNull() || total.toDouble() == 0.0)
        return std::nullopt;
    return static_cast<qint64>(std::nearbyint(parte.toDouble() * 100.0 / total.toDouble()));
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
    std::vector<FilaDetalleCaja> r;
    auto rs = cn.query(QStringLiteral("SELECT %1 FROM fnza_detalle_mensualidad WHERE run_alu = ? AND colegio = ? "
                                      "AND agno = ? ORDER BY fech_venc, concepto, folio_dtll")
                           .arg(kColumnasDetalleCaja),
                       {runAlu, colegio, agno});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r.push_back(LeeFilaDetalleCaja(rs));
    for (auto& f : r) {
        f.descEstado = TraduceEstadoDtll(f.estado, cn);
        f.descConcepto = TraduceConceptoDtll(f.concepto, cn);
    }
    return r;
}

DocumentosDetalleCaja DocumentosDetalle(Folio folioDtll, const QString& rutApo, platform::Connection& cn)
{
    DocumentosDetalleCaja r;
    auto rs = cn.query(
        QStringLiteral(
            "SELECT * FROM ("
            "SELECT 'Boleta' AS tipo, b.folio_blta_fisico AS folio, mv.fech_pago AS fecha, mv.monto_pago AS monto, "
            "mv.tipo_pago AS tipo_pago, mv.estado_pago AS estado, b.run_apo AS run_apo, b.folio_blta AS folio_blta, "
            "mv.folio_mvto AS folio_mvto, (SELECT MIN(c.folio_chq) FROM fnza_chq_mvto c WHERE c.folio_mvto = mv.folio_mvto) "
            "AS folio_chq FROM fnza_boletas b JOIN fnza_dtll_mvto dm ON dm.folio_blta = b.folio_blta "
            "JOIN fnza_movimientos_mensualidad mv ON mv.folio_mvto = dm.folio_mvto "
            "WHERE dm.folio_dtll = ? AND b.tipo_doc = 'blta' AND b.estado_blta NOT IN ('nula', 'devo') "
            "UNION ALL "
            "SELECT 'N. Crédito', n.folio_fisico_ntcr, n.fecha_ntcr, d.monto_pago, n.tipo_pago, n.estado_ntcr, n.run_apo, "
            "d.blta_rel, d.folio_dtll_ntcr, NULL FROM fnza_detalle_ntcr d JOIN fnza_ntcr n ON n.folio_ntcr = d.folio_ntcr "
            "WHERE d.folio_dtll_rel = ? AND d.nulo = 'NO') x ORDER BY folio_blta, tipo, fecha"),
        {folioDtll, folioDtll});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        DocumentoCaja d;
        d.tipo = rs.field(0).toString();
        d.folio = QStringLiteral("%1").arg(rs.field(1).toLongLong(), 7, 10, QLatin1Char('0'));
        d.fecha = rs.field(2).toDate();
        d.monto = rs.field(3).isNull() ? Pesos() : Pesos::deCampo(rs.field(3));
        const QString tipoPago = rs.field(4).toString();
        d.formaPago = tipoPago;
        d.estado = rs.field(5).toString();
        d.rutApo = rs.field(6).toString();
        if (d.rutApo.trimmed() != rutApo.trimmed())
            r.otroApoderado = true;
        d.esCheque = d.tipo == QLatin1String("Boleta") && tipoPago == QLatin1String("chqe");
        if (d.esCheque) {
            if (rs.field(9).isNull()) {
                d.estadoCheque = QStringLiteral("Sin Reg.");
            } else {
                d.codEstadoCheque = cn.scalar(QStringLiteral("SELECT estado_chq FROM fnza_cheques_recibidos "
                                                             "WHERE folio_chq = ?"),
                                              {rs.field(9).toLongLong()})
                                        .toString();
                d.estadoCheque = d.codEstadoCheque;
            }
        }
        r.filas.push_back(d);
    }
    for (auto& d : r.filas) {
        d.formaPago = TraduceTipoPago(d.formaPago, cn);
        d.estado = TraduceEstadoPago(d.estado, cn);
        if (!d.codEstadoCheque.isEmpty())
            d.estadoCheque = TraduceEstadoChq(d.codEstadoCheque, cn);
    }
    return r;
}

std::vector<DescuentoCaja> DescuentosAlumno(const QString& runAlu, const QString& rutApo, int agno,
                                            platform::Connection& cn)
{
    auto mat = cn.query(QStringLiteral("SELECT ind_beca, ind_mbeca FROM matriculas WHERE ci_alu = ? AND anno_mat = ? "
                                       "ORDER BY activo_alu = 'SI' DESC, fec_mat DESC LIMIT 1"),
                        {runAlu, agno});
    const bool beca = !mat.isEmpty() && mat.field(0).toLongLong() == 1;
    const bool mbeca = !mat.isEmpty() && mat.field(1).toLongLong() == 1;

    qint64 hermano = 0, tipo = 0;
    auto abril = cn.query(QStringLiteral("SELECT monto_exen_hno, monto_exen_tipo_pago, monto_total FROM "
                                         "fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? AND mes = 4 "
                                         "ORDER BY folio_dtll LIMIT 1"),
                          {runAlu, agno});
    if (!abril.isEmpty()) {
        hermano = porcentajePago(abril.field(0), abril.field(2)).value_or(0);
        tipo = porcentajePago(abril.field(1), abril.field(2)).value_or(0);
    }
    auto ajuste = cn.query(QStringLiteral("SELECT monto_exen_desc, motivo_ajuste FROM fnza_detalle_mensualidad "
                                          "WHERE run_alu = ? AND agno = ? AND monto_exen_desc <> 0 "
                                          "ORDER BY fech_venc, folio_dtll LIMIT 1"),
                           {runAlu, agno});
    const bool hayAjuste = !ajuste.isEmpty();
    const QString motivo = hayAjuste ? ajuste.field(1).toString() : QString();

    qint64 porcBeca = 0;
    auto becas = cn.query(QStringLiteral("SELECT monto_exen_bca, monto_total FROM fnza_detalle_mensualidad "
                                         "WHERE run_alu = ? AND agno = ? ORDER BY fech_venc, folio_dtll"),
                          {runAlu, agno});
    for (becas.moveFirst(); !becas.eof(); becas.moveNext()) {
        const auto p = porcentajePago(becas.field(0), becas.field(1));
        if (p && *p > 45) {
            porcBeca = *p;
            break;
        }
    }
    auto conv = cn.query(QStringLiteral("SELECT a.cod_conv, c.des_conv FROM apoderados a JOIN convenios c "
                                        "ON CAST(c.cod_conv AS UNSIGNED) = CAST(a.cod_conv AS UNSIGNED) "
                                        "WHERE a.rut_apo = ? AND a.cod_conv <> 'N' LIMIT 1"),
                         {rutApo});
    const qint64 codConv = conv.isEmpty() ? -1 : conv.field(0).toLongLong();
    const QString desConv = conv.isEmpty() ? QString() : conv.field(1).toString();
    const QString jardin = cn.scalar(QStringLiteral("SELECT jardin FROM fnza_convenio_jardin WHERE run_alu = ? AND agno = ?"),
                                     {runAlu, agno})
                               .toString();
    auto ct00 = cn.query(QStringLiteral("SELECT monto_exen_conv, monto_total FROM fnza_detalle_mensualidad "
                                        "WHERE run_alu = ? AND agno = ? AND concepto = 'ct00' ORDER BY folio_dtll LIMIT 1"),
                         {runAlu, agno});
    const qint64 porcConv = ct00.isEmpty() ? 0 : porcentajePago(ct00.field(0), ct00.field(1)).value_or(0);

    std::vector<DescuentoCaja> r;
    if (beca && porcBeca == 100)
        r.push_back({QStringLiteral("BECA"), QStringLiteral("100%"), {}});
    if (mbeca && porcBeca > 48)
        r.push_back({QStringLiteral("BECA"), QStringLiteral("50%"), {}});
    if (hermano > 23 && hermano < 27)
        r.push_back({QStringLiteral("HERMANO"), QStringLiteral("25%"), {}});
    if (codConv == 4 && tipo > 0 && !desConv.isEmpty())
        r.push_back({desConv, QStringLiteral("20%"), {}});
    if (codConv >= 0 && codConv != 4 && tipo > 0 && !desConv.isEmpty())
        r.push_back({desConv, QStringLiteral("30%"), {}});
    if (porcConv > 0 && !jardin.isEmpty())
        r.push_back({QStringLiteral("CONVENIO JARDIN"), QStringLiteral("100%"), QStringLiteral("En cuota cero")});
    if (hayAjuste)
        r.push_back({QStringLiteral("AJUSTE"), {}, motivo});
    return r;
}

QString MesesBoleta(const std::vector<FilaDetalleCaja>& filas, const SeleccionCaja& seleccion, const QString& runAlu,
                    int agno, platform::Connection& cn)
{
    const QString codvq = cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1")).toString();
    return CalculaMeses(filas, seleccion, MesCuotaCero(runAlu, agno, cn), codvq);
}

CamposBoleta LlenaBoletaImprimir(const DatosBoletaPrevia& d)
{
    CamposBoleta c;
    c.label2 = d.folio;
    c.label1 = d.colegio;
    const QString aPagar = d.totales.aPagar.texto();
    common::clsNum2Let letras;
    letras.setNumero(d.totales.aPagar.valor());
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
                  ? d.totales.cuotas.texto() + QStringLiteral("-(") + d.totales.abonos.texto() + QStringLiteral(")Abono")
                  : d.totales.cuotas.texto(),
              d.totales.exencion.texto(),
              aPagar,
              QStringLiteral("0"),
              QStringLiteral("0"),
              QStringLiteral("0"),
              aPagar,
              common::FormatoFecha(d.fecha, QStringLiteral("D"))};
    return c;
}

}  // namespace kalmeo::finance
