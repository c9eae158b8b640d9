/*
 * Reads the payments a bank or the automatic debit reported from an external database and turns
 * each into a PagoInformado for the later matching. DescargaPagos is the centre: it checks the
 * agreement code, builds the query for the source, copies bank rows to the campus work table and
 * looks up the campus and coupon of each. The external connection supplies the payments and the
 * campus connection what is looked up or written for them, so the two must not be swapped. The
 * other functions serve the window around it with dates, agreement codes, folio proposals and
 * lists.
 */
#include "finance/cashdesk/descarga_pagos.h"

#include "data/boletas_masivas.h"
#include "data/caja_electronica.h"
#include "finance/cashdesk/boletas.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"

namespace kalmeo::finance {

using common::Pesos;
using platform::Connection;

std::optional<FechasDescarga> FechasDeDescarga(int anno, int mes, int diaDesde, int diaHasta)
{
    // QDate turns an impossible day into an invalid date instead of rolling it over: 30 February
    // gives nullopt, not 2 March.
    const QDate desde(anno, mes, diaDesde), hasta(anno, mes, diaHasta);
    if (!desde.isValid() || !hasta.isValid())
        return std::nullopt;
    return FechasDescarga{desde, hasta};
}

QString ColegioTablaTrabajo(VarianteMasivo variante, bool prekinder, const QString& codigoCampus,
                            const QString& nombreCampus, const QString& codVQ, const QString& codPK, const QString& codCO)
{
    // Pre-kinder is decided first, so the corporation rule never applies to it.
    if (prekinder)
        return codPK;
    if (variante == VarianteMasivo::Electronica &&
        (aplica(ReglaCampus::MasivoCorporacion, codigoCampus) || nombreCampus == QLatin1String("Corporacion VQ")))
        return codCO;
    return codVQ;
}

namespace {

// Converts a code typed as text, spaces around it allowed, or throws with the name and the text as
// typed. DescargaPagos calls it before any query or correction, so a bad code changes nothing.
qint64 codigoEntero(const QString& texto, const QString& nombre)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErrorFinanzas(kErrorTipos,
                            QStringLiteral("El %1 \"%2\" no es un número: revise la empresa elegida.").arg(nombre, texto));
    return n;
}

}  // namespace

QString ConvenioColegioVQ(Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CodConvBCIVQ' LIMIT 1")).toString().trimmed();
}

QString TraeColegioMensualidad(const QString& rutApo, const QDate& vencimiento, Pesos monto, Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT colegio, monto_mens FROM fnza_mensualidad WHERE run_apo = ? AND fech_venc = ?"),
                 {rutApo, vencimiento});
    QString r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i) {
        // Amounts are compared as Pesos, not in SQL; without a break, the last row that matches
        // gives the campus.
        if (Pesos::deCampo(rs.at(i, 1)) == monto)
            r = rs.at(i, 0).toString();
    }
    return r;
}

ResultadoDescarga DescargaPagos(const CriteriosDescarga& c, const PerfilMasivo& perfil, Connection& campus,
                                Connection& externa, const std::function<void(int, int)>& avance)
{
    ResultadoDescarga r;
    platform::RecordSet rs;
    // The debit table and the bank table have different columns, so the indexes used in the loop
    // below follow the SELECT of the branch taken.
    if (c.pac) {
        const qint64 codigo = codigoEntero(c.codigoPac, QStringLiteral("código P.A.C."));
        rs = externa.query(QStringLiteral("SELECT rut_cli, fech_rec, convenio, monto, estado, mes_abonado FROM pagos_pac "
                                          "WHERE convenio = ? AND estado = '021' AND fech_rec BETWEEN ? AND ? "
                                          "ORDER BY fech_rec, rut_cli, fech_ven"),
                           {codigo, c.fechas.desde, c.fechas.hasta});
    } else {
        const qint64 convenio = codigoEntero(c.prekinder ? c.convenioPrekinder : c.convenioColegio,
                                             QStringLiteral("código de convenio"));
        const QString vq = c.convenioVQ.trimmed();
        // The bank once reported the year 2007 as "200" after the school's agreement code.
        if (!vq.isEmpty())
            data::CorrigeCabeceraPagos(vq + QStringLiteral("200"), vq + QStringLiteral("2007"), 0, externa);
        QString sql = QStringLiteral("SELECT rut_cli, cab_bol, num_cup, fech_rec, fech_ven, monto, monto_tot, convenio, "
                                     "origen FROM pagos_bci WHERE convenio = ? AND fech_rec BETWEEN ? AND ?");
        platform::Params valores{convenio, c.fechas.desde, c.fechas.hasta};
        // Three characters of the header are compared, so the school's code has to be three long
        // to match. The placeholders are positional: a condition appended to the text appends its
        // value at once.
        if (c.prekinder) {
            sql += QStringLiteral(" AND LEFT(cab_bol, 3) = ?");
            valores << vq;
        } else if (perfil.electronica()) {
            // Only the electronic profile narrows by origin; the printed one takes whatever origin
            // the agreement has.
            sql += QStringLiteral(" AND origen = ?");
            valores << OrigenFuente(c.fuente);
        }
        rs = externa.query(sql + QStringLiteral(" ORDER BY fech_rec, rut_cli, fech_ven"), valores);
    }
    const int n = static_cast<int>(rs.recordCount());
    // Nothing reported: the work table is left untouched.
    if (n == 0)
        return r;
    data::CreaTrabajoPagosBanco(campus);
    for (int i = 0; i < n; ++i) {
        PagoInformado p;
        p.rutCli = rs.at(i, 0).toString();
        if (c.pac) {
            // Automatic debits carry no header, coupon number or due date, and are not copied to
            // the work table.
            p.pac = true;
            p.recaudacion = rs.at(i, 1).toDate();
            p.convenio = rs.at(i, 2).toString();
            p.monto = Pesos::deCampo(rs.at(i, 3));
            p.mesAbonado = rs.at(i, 5).toString();
        } else {
            p.cabBol = rs.at(i, 1).toString();
            p.numCup = rs.at(i, 2).toString();
            p.recaudacion = rs.at(i, 3).toDate();
            p.vencimiento = rs.at(i, 4).toDate();
            p.monto = Pesos::deCampo(rs.at(i, 5));
            p.montoTotal = Pesos::deCampo(rs.at(i, 6));
            p.convenio = rs.at(i, 7).toString();
            p.origen = rs.at(i, 8).toString();
            data::FilaPagosBanco f;
            f.rutCli = p.rutCli;
            // A header that is not a number goes to the work table as 0, while p keeps the text
            // for the matching.
            f.cabBol = p.cabBol.toLongLong();
            f.numCup = p.numCup;
            f.fechRec = p.recaudacion;
            f.fechVen = p.vencimiento;
            f.monto = p.monto;
            f.montoTot = p.montoTotal;
            f.convenio = p.convenio;
            f.colegio = c.colegioTrabajo;
            data::InsertaTrabajoPagosBanco(f, campus);
            p.colegio = TraeColegioMensualidad(p.rutCli, VencimientoBusqueda(p.vencimiento, perfil), p.monto, campus);
            if (p.origen == QLatin1String("BCI")) {
                // The coupon number is the header followed by the coupon on two digits: header
                // 1232007 and coupon 3 give 123200703.
                const QString numero = p.cabBol + QStringLiteral("%1").arg(p.numCup.toInt(), 2, 10, QLatin1Char('0'));
                // Coupons are looked up with the 10th of the due month, so a payment due on the
                // 12th still finds the coupon of that month.
                const QString estado =
                    campus
                        .scalar(QStringLiteral("SELECT d.estado FROM fnza_deta_cupones d JOIN fnza_cuponeras c "
                                               "ON c.folio_cuponera = d.folio_cuponera WHERE c.esta_fin = 'PE' "
                                               "AND c.rut_apo = ? AND d.vcto = ? AND d.numero = ? LIMIT 1"),
                                {p.rutCli, QDate(p.vencimiento.year(), p.vencimiento.month(), 10), numero})
                        .toString();
                // The mark is tried only in state GC, and the count rises only when it reports
                // success.
                if (estado == QLatin1String("GC") &&
                    data::MarcaCuponEliminacion(p.rutCli, numero, p.numCup, p.vencimiento, p.monto, campus))
                    ++r.eliminaciones;
            }
        }
        // p is moved away here, so everything that reads it must come before.
        r.pagos.push_back(std::move(p));
        // The index is zero-based: the last call gets n - 1.
        if (avance)
            avance(i, n);
    }
    return r;
}

int CorrigeCabecerasRed(const AjustesMasivo& ajustes, Connection& red)
{
    int n = 0;
    for (const AjustesMasivo::CorreccionCabecera& c : ajustes.cabecerasRed)
        n += static_cast<int>(data::CorrigeCabeceraPagos(c.de, c.a, c.convenio, red));
    return n;
}

qint64 FolioPropuestoImpreso(const QString& colegio, Connection& cn)
{
    return Ult_Folio_Fisico(colegio, cn) + 1;
}

qint64 FolioPropuestoElectronico(AlmacenContable& almacen, const QString& base, Connection& cn)
{
    // Highest of the two plus one: 4872 in accounting and 4880 claimed propose 4881. No receipt in
    // accounting counts as 0.
    return std::max(almacen.UltimoFolioBoleta(base).value_or(0), data::UltimoFolioReclamado(base, cn)) + 1;
}

namespace {

std::vector<CodigoNombreMasivo> codigosMasivo(const QString& sql, const platform::Params& valores, Connection& cn)
{
    const platform::RecordSet rs = cn.query(sql, valores);
    std::vector<CodigoNombreMasivo> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toString()});
    return r;
}

QString cfgMasivo(const QString& param, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = ? LIMIT 1"), {param}).toString();
}

}  // namespace

std::vector<CodigoNombreMasivo> CampusesMasivo(Connection& cn)
{
    return codigosMasivo(QStringLiteral("SELECT colegio, nombre FROM hist_cod_colegio WHERE LENGTH(colegio) = 6 "
                                        "ORDER BY colegio"),
                         {}, cn);
}

std::vector<CodigoNombreMasivo> AnexosMasivo(const QString& campus, Connection& cn)
{
    // Six characters are a campus, longer codes its annexes: QRB001 would list QRB00101 but not
    // itself.
    return codigosMasivo(QStringLiteral("SELECT colegio, nombre FROM hist_cod_colegio WHERE LENGTH(colegio) > 6 "
                                        "AND LEFT(colegio, 6) = ? ORDER BY colegio"),
                         {campus}, cn);
}

std::vector<CodigoNombreMasivo> BancosMasivo(Connection& cn)
{
    return codigosMasivo(QStringLiteral("SELECT banco, descripcion FROM fnza_cod_banco ORDER BY banco"), {}, cn);
}

ConveniosEmpresa ConveniosDeEmpresa(VarianteMasivo variante, FuentePagos fuente, bool prekinder,
                                    const QString& campusLista, const QString& codigoEmpresa, Connection& cn)
{
    // The setting names depend on variant, source, company and campus, the P.A.C. code only on the
    // company's own row.
    const auto [paramColegio, paramPK] = ParametrosConvenio(variante, fuente, prekinder, campusLista);
    ConveniosEmpresa r;
    r.colegio = cfgMasivo(paramColegio, cn);
    r.prekinder = cfgMasivo(paramPK, cn);
    r.pac = cn.scalar(QStringLiteral("SELECT cod_pac FROM hist_cod_colegio WHERE colegio = ?"), {codigoEmpresa}).toString();
    return r;
}

std::vector<BoletaDeDetalle> BoletasDeDetalle(Folio folioDtll, Connection& cn)
{
    // The state catalogue is joined without reading a column from it, so it only drops receipts
    // whose state it does not list. A detail paid in parts returns a row for each movement.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT b.folio_blta_fisico, b.fecha_blta, m.fech_pago, b.estado_blta FROM fnza_dtll_mvto r "
                       "JOIN fnza_boletas b ON b.folio_blta = r.folio_blta "
                       "JOIN fnza_movimientos_mensualidad m ON m.folio_mvto = r.folio_mvto "
                       "JOIN fnza_cod_estado_blta e ON e.estado_blta = b.estado_blta "
                       "WHERE b.tipo_doc = 'blta' AND r.folio_dtll = ?"),
        {folioDtll});
    std::vector<BoletaDeDetalle> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back({rs.at(i, 0).toString(), rs.at(i, 1).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                     rs.at(i, 2).toDate().toString(QStringLiteral("dd/MM/yyyy")), rs.at(i, 3).toString()});
    return r;
}

}  // namespace kalmeo::finance
