#include "finance/ledger/listados_pagos.h"

#include "data/informes.h"
#include "data/trabajo_cheques.h"

namespace kalmeo::finance {

using platform::Connection;
using platform::Icon;
using platform::MessageRequest;

namespace {

const char* const kMesesListados[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                              "agosto", "septiembre", "octubre", "noviembre", "diciembre"};

const QString kSinAlumnos = QStringLiteral("No hay alumnos matriculados en el filtro seleccionado");

}  // namespace

QString PreparaConvenios(int agno, OpcionConvenio opcion, Connection& cn)
{
    data::DescartaTempConvenios(cn);
    if (opcion == OpcionConvenio::Jardin) {
        data::CreaTempConveniosJardin(agno, cn);
        return QStringLiteral("fnza_convenios_jardin.rpt");
    }
    data::CreaTempConveniosApoderado(agno, static_cast<int>(opcion), cn);
    return QStringLiteral("fnza_convenios.rpt");
}

QDate FechaCorteHermanos(int agno, Connection& cn)
{
    const QDate ultima =
        cn.scalar(QStringLiteral("SELECT MAX(fech_pago) FROM fnza_detalle_mensualidad WHERE agno = ? "
                                 "AND fech_pago > '0000-00-00'"),
                  {agno})
            .toDate();
    if (!ultima.isValid())
        return {};
    const int dia = std::min(ultima.day(), QDate(agno - 1, ultima.month(), 1).daysInMonth());
    return QDate(agno - 1, ultima.month(), dia);
}

ListaDeudaHermanos DeudaAlumnosHermanos(int agno, const QDate& hoy, Connection& cn)
{
    ListaDeudaHermanos r;
    const int mes = hoy.month();
    if (mes < 3) {
        r.aviso = MessageRequest{QStringLiteral("Las cuotas del año se cobran desde marzo: aún no hay meses que listar."),
                                 QString(), Icon::Information};
        return r;
    }
    const QDate corte = FechaCorteHermanos(agno, cn);
    if (!corte.isValid()) {
        r.aviso = MessageRequest{QStringLiteral("No hay pagos registrados el año ") + QString::number(agno) +
                                     QStringLiteral(": no se puede fijar la fecha de corte del año anterior."),
                                 QString(), Icon::Information};
        return r;
    }
    const QString y = QString::number(agno), y1 = QString::number(agno - 1);
    QStringList actual{QStringLiteral("SUM(IF(d.mes = 3, d.monto_tot_cuota, 0)) AS A_pagar_%1").arg(y)};
    QStringList anterior{QStringLiteral("SUM(IF(q.mes = 3, q.monto_tot_cuota, 0)) AS A_pagar_%1").arg(y1)};
    for (int m = 3; m <= mes; ++m) {
        actual << QStringLiteral("SUM(IF(d.mes = %1, d.monto_abono, 0)) AS Pagado_%2_%3")
                      .arg(m)
                      .arg(QLatin1String(kMesesListados[m - 1]), y);
        anterior << QStringLiteral("SUM(IF(q.mes = %1, IF(q.fech_pago > ?, 0, q.monto_abono), 0)) AS Pagado_%2_%3")
                        .arg(m)
                        .arg(QLatin1String(kMesesListados[m - 1]), y1);
    }
    QStringList internos;
    for (const QString& c : actual)
        internos << QStringLiteral("i.") + c.section(QStringLiteral(" AS "), 1);
    const QString sql =
        QStringLiteral(
            "SELECT i.Rut, i.Alumno, i.Nivel, i.Curso, i.rut_apo, i.apoderado, %1, %2 FROM ("
            "SELECT x.ci_alu AS Rut, CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu) AS Alumno, "
            "MIN(c.des_ens_abrev) AS Nivel, "
            "MIN(IF(x.cod_ens IN ('110', '310'), CONCAT(x.num_gra, 'º ', x.let_cur), x.let_cur)) AS Curso, "
            "MIN(a.rut_apo) AS rut_apo, MIN(CONCAT(a.noms_apo, ' ', a.ape1_apo, ' ', a.ape2_apo)) AS apoderado, %3 "
            "FROM alu_x_cur x JOIN codigos_ensenanza c ON c.cod_ens = x.cod_ens "
            "JOIN postulantes p ON p.ci_alu = x.ci_alu "
            "JOIN apo_x_alu axa ON axa.ci_alu = x.ci_alu AND axa.agno = x.agno "
            "JOIN apoderados a ON a.rut_apo = axa.rut_apo "
            "JOIN fnza_detalle_mensualidad d ON d.run_alu = x.ci_alu AND d.agno = x.agno "
            "WHERE x.agno = ? AND x.activo_alu = 'SI' AND d.mes BETWEEN 3 AND ? "
            // Tested, not joined: a student enrolled twice in the year has his fees summed once.
            "AND EXISTS (SELECT 1 FROM matriculas m WHERE m.ci_alu = x.ci_alu AND m.anno_mat = x.agno "
            "AND m.ind_beca = 0) "
            "AND EXISTS (SELECT 1 FROM fnza_detalle_mensualidad h WHERE h.run_alu = x.ci_alu AND h.agno = ? "
            "AND h.mes = ? AND h.monto_exen_hno > 0) "
            "AND EXISTS (SELECT 1 FROM fnza_detalle_mensualidad h WHERE h.run_alu = x.ci_alu AND h.agno = ? "
            "AND h.mes = 12 AND h.monto_exen_hno > 0) "
            "GROUP BY x.ci_alu) i "
            "JOIN fnza_detalle_mensualidad q ON q.run_alu = i.Rut AND q.agno = ? AND q.mes BETWEEN 3 AND ? "
            "GROUP BY i.Rut ORDER BY i.Rut")
            .arg(internos.join(QStringLiteral(", ")), anterior.join(QStringLiteral(", ")),
                 actual.join(QStringLiteral(", ")));
    platform::Params p;
    for (int m = 3; m <= mes; ++m)
        p << corte;
    p << agno << mes << agno << mes << agno - 1 << agno - 1 << mes;
    r.filas = cn.query(sql, p);
    return r;
}

// --- Enrolled students by payment form ----------------------------------------------------------

AjustesFormaPago ajustesFormaPago(Connection& cn)
{
    AjustesFormaPago a;
    const QStringList v = cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'FormaPagoAnnos' LIMIT 1"))
                              .toString()
                              .split(QLatin1Char(','), Qt::SkipEmptyParts);
    int* campos[] = {&a.agnoChequesQra1, &a.agnoChequesQra2, &a.agnoPagares,
                     &a.agnoCheques1, &a.agnoCheques2, &a.agnoUsuarios};
    for (int i = 0; i < std::min<int>(6, v.size()); ++i) {
        bool ok = false;
        const int n = v[i].trimmed().toInt(&ok);
        if (ok)
            *campos[i] = n;
    }
    return a;
}

QStringList FormasPagoCampus(const QString& campus)
{
    if (campus.trimmed() == QLatin1String("QRA001"))
        return {"Cheques", "Efectivo", "Credito", "Debito", "Transferencia", "Pagare", "PAT", "UPago"};
    return {"Cheques", "Efectivo", "Credito", "Debito", "Transferencia", "Upago", "Deposito", "Cobranza"};
}

QStringList UsuariosMatricula(int agno, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT DISTINCT usuario_ingreso FROM matriculas WHERE anno_mat = ? "
                                            "AND usuario_ingreso IS NOT NULL AND usuario_ingreso <> ''"),
                             {agno});
    QStringList r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r << rs.at(i, 0).toString();
    return r;
}

TipoListaFormaPago TipoLista(const QString& campus, const QString& formaPago)
{
    const bool qra = campus.trimmed() == QLatin1String("QRA001");
    if (formaPago == QLatin1String("Cheques"))
        return TipoListaFormaPago::Cheques;
    if (formaPago == QLatin1String("Pagare") || formaPago == QLatin1String("PAT"))
        return qra ? TipoListaFormaPago::Pagares : TipoListaFormaPago::Ninguna;
    return TipoListaFormaPago::Boletas;
}

QList<int> ColumnasFecha(const QString& formaPago)
{
    // Grid columns 18 and 19, 12, or 8 and 14 (from 1), as sheet columns from 0.
    if (formaPago == QLatin1String("Cheques"))
        return {17, 18};
    if (formaPago == QLatin1String("Pagare") || formaPago == QLatin1String("PAT"))
        return {11};
    return {7, 13};
}

ListaFormaPago AlumnosPorFormaPago(const FiltroFormaPago& f, Connection& cn)
{
    ListaFormaPago r;
    const QString campus =
        cn.scalar(QStringLiteral("SELECT valor FROM cfg WHERE param = 'CODVQ' LIMIT 1")).toString().trimmed();
    const bool qra = campus == QLatin1String("QRA001");
    const QString usuario = f.usuario == QLatin1String("Todos") ? QString() : f.usuario;
    const AjustesFormaPago anos = ajustesFormaPago(cn);
    data::DescartaTrabajoCheques(cn);
    r.tipo = TipoLista(campus, f.formaPago);
    switch (r.tipo) {
    case TipoListaFormaPago::Ninguna:
        r.aviso = MessageRequest{kSinAlumnos, QString(), Icon::Information};
        return r;
    case TipoListaFormaPago::Cheques: {
        const int agnos[] = {qra ? anos.agnoChequesQra1 : anos.agnoCheques1, qra ? anos.agnoChequesQra2 : anos.agnoCheques2};
        const QString tablas[] = {QStringLiteral("temp_quorin_cheques"), QStringLiteral("temp_quorin_cheques2")};
        for (int i = 0; i < 2; ++i) {
            data::FiltroChequesPagos fp;
            fp.agno = agnos[i];
            fp.desde = f.desde;
            fp.hasta = f.hasta;
            fp.porFormaPago = qra;
            fp.formaPago = f.formaPago;
            fp.condicionCheques = i == 0 ? QStringLiteral("m.ind_cheq = 1")
                                         : QStringLiteral("m.ind_cheq = 1 OR (m.ind_cont = 1 AND m.ind_cont_cheq = 1)");
            data::CreaChequesPagos(fp, cn);
            data::CreaListaCheques(fp.agno, tablas[i], cn);
        }
        const QString filtro = usuario.isEmpty() ? QString() : QStringLiteral(" WHERE USUARIO_INGRESO = ?");
        platform::Params p;
        if (!usuario.isEmpty())
            p << usuario << usuario;
        r.filas = cn.query(QStringLiteral("SELECT * FROM temp_quorin_cheques") + filtro +
                               QStringLiteral(" UNION SELECT * FROM temp_quorin_cheques2") + filtro,
                           p);
        break;
    }
    case TipoListaFormaPago::Pagares: {
        data::FiltroChequesPagos fp;
        fp.agno = anos.agnoPagares;
        fp.desde = f.desde;
        fp.hasta = f.hasta;
        fp.porFormaPago = true;
        fp.formaPago = f.formaPago;
        data::CreaPagaresPagos(fp, usuario, cn);
        r.filas = cn.query(QStringLiteral("SELECT * FROM temp_cheques_pagos ORDER BY FEC_ING, RUT_APO, mes"));
        break;
    }
    case TipoListaFormaPago::Boletas: {
        const QString boletas = QStringLiteral(
            "SELECT 0 AS k1, MIN(e.nom_est) AS COLEGIO, b.run_apo AS RUT_APO, "
            "MIN(CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo)) AS APODERADO, b.run_alu AS RUT_ALU, "
            "MIN(CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu)) AS ALUMNO, "
            "b.folio_blta_fisico AS FOLIO, MIN(CAST(b.monto_blta AS SIGNED)) AS MONTO_TOTAL_BLTA, "
            "MIN(b.fecha_blta) AS FECHA_BLTA, MIN(UPPER(f.descripcion)) AS FORMA_PAGO, "
            "MIN(CASE mv.cod_concepto WHEN 'inco' THEN 'C_INCORP.' WHEN 'ct00' THEN 'MATRICULA' "
            "ELSE 'MENSUALIDAD' END) AS CONCEPTO, SUM(mv.monto_pago) AS MONTO, UPPER(s.mes) AS MES_DE, "
            "DATE_FORMAT(mv.fech_venc_cptos, '%d-%M-%Y') AS FEC_VENC, MIN(b.fecha_ingreso) AS FEC_ING, "
            "MIN(b.usuario_ingreso) AS usuario_ingreso, mv.fech_venc_cptos AS k2 "
            "FROM fnza_boletas b JOIN fnza_dtll_mvto dm ON dm.folio_blta = b.folio_blta "
            "JOIN fnza_movimientos_mensualidad mv ON mv.folio_mvto = dm.folio_mvto "
            "JOIN fnza_cod_forma_pago f ON f.forma_pago = mv.tipo_pago "
            "JOIN apoderados a ON a.rut_apo = b.run_apo JOIN postulantes p ON p.ci_alu = b.run_alu "
            "JOIN meses s ON s.num_mes = MONTH(mv.fech_venc_cptos) JOIN establecimientos e "
            "WHERE DATE(b.fecha_ingreso) BETWEEN ? AND ? AND f.descripcion = ? "
            "AND b.estado_blta NOT IN ('nula', 'devo')%1 "
            "GROUP BY mv.fech_venc_cptos, b.run_apo, b.run_alu, s.mes, b.folio_blta_fisico");
        const QString notas = QStringLiteral(
            "SELECT 1, MIN(e.nom_est), MIN(n.run_apo), MIN(CONCAT(a.ape1_apo, ' ', a.ape2_apo, ' ', a.noms_apo)), "
            "MIN(b.run_alu), MIN(CONCAT(p.ape_pat_alu, ' ', p.ape_mat_alu, ' ', p.nom_alu)), n.folio_fisico_ntcr, "
            "-MIN(n.monto_ntcr), MIN(n.fecha_ntcr), MIN(n.tipo_pago), 'NOTA DE CREDITO', -MIN(n.monto_ntcr), "
            "MIN(b.folio_blta_fisico), '', '', '', NULL "
            "FROM fnza_ntcr n JOIN fnza_detalle_ntcr dn ON dn.folio_ntcr = n.folio_ntcr "
            "JOIN fnza_boletas b ON b.folio_blta = dn.blta_rel JOIN postulantes p ON p.ci_alu = b.run_alu "
            "JOIN apoderados a ON a.rut_apo = n.run_apo JOIN fnza_dtll_mvto dm ON dm.folio_blta = b.folio_blta "
            "JOIN fnza_movimientos_mensualidad mv ON mv.folio_mvto = dm.folio_mvto "
            "JOIN fnza_cod_forma_pago f ON f.forma_pago = mv.tipo_pago JOIN establecimientos e "
            "WHERE f.descripcion = ? AND n.fecha_ntcr BETWEEN ? AND ? AND n.estado_ntcr <> 'nula' "
            "GROUP BY n.folio_fisico_ntcr");
        platform::Params p{f.desde, f.hasta, f.formaPago};
        if (!usuario.isEmpty())
            p << usuario;
        p << f.formaPago << f.desde << f.hasta;
        r.filas = cn.query(
            QStringLiteral("SELECT COLEGIO, RUT_APO, APODERADO, RUT_ALU, ALUMNO, FOLIO, MONTO_TOTAL_BLTA, FECHA_BLTA, "
                           "FORMA_PAGO, CONCEPTO, MONTO, MES_DE, FEC_VENC, FEC_ING, usuario_ingreso FROM (") +
                boletas.arg(usuario.isEmpty() ? QString() : QStringLiteral(" AND b.usuario_ingreso = ?")) +
                QStringLiteral(" UNION ") + notas +
                QStringLiteral(") t ORDER BY k1, IF(k1 = 0, k2, NULL), IF(k1 = 0, RUT_APO, NULL), "
                               "IF(k1 = 0, RUT_ALU, NULL), IF(k1 = 0, MES_DE, NULL), FOLIO"),
            p);
        break;
    }
    }
    if (r.filas.isEmpty())
        r.aviso = MessageRequest{kSinAlumnos, QString(), Icon::Information};
    return r;
}

}  // namespace kalmeo::finance
