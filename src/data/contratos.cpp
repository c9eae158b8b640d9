#include "data/contratos.h"

#include "data/columnas.h"

#include <QVariant>

namespace kalmeo::data {

namespace {

QVariant fechaONulo(const std::optional<QDate>& f)
{
    return f && f->isValid() ? QVariant(*f) : QVariant();
}

}  // namespace

void ReemplazaContratoApoderado(const ContratoApoderado& c, bool todosLosAnnos, platform::Connection& cn)
{
    platform::Transaction tx(cn);
    if (todosLosAnnos) {
        cn.execute(QStringLiteral("DELETE FROM tmp_contratocab WHERE CI_APO = ?"), {c.ciApo});
        cn.execute(QStringLiteral("DELETE FROM tmp_contrato WHERE CI_APO = ?"), {c.ciApo});
    } else {
        cn.execute(QStringLiteral("DELETE FROM tmp_contratocab WHERE CI_APO = ? AND AGNO = ?"), {c.ciApo, c.agno});
        cn.execute(QStringLiteral("DELETE FROM tmp_contrato WHERE CI_APO = ? AND AGNO = ?"), {c.ciApo, c.agno});
    }
    if (!c.clausulas.empty()) {
        std::vector<platform::Params> filas;
        filas.reserve(c.clausulas.size());
        for (const ClausulaContrato& l : c.clausulas)
            filas.push_back({c.ciApo, l.orden, l.txt, c.agno});
        cn.insertRows(QStringLiteral("INSERT INTO tmp_contrato (CI_APO, ORDEN, TXT, AGNO)"), filas);
    }
    if (c.conCabecera) {
        cn.execute(QStringLiteral("INSERT INTO tmp_contratocab (CI_APO, TXT, ENCARGADO, CODNUMLET, AGNO) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {c.ciApo, c.cabecera, cortaAColumna(c.encargado, 100),
                    c.codnumlet ? QVariant(cortaAColumna(*c.codnumlet, 10)) : QVariant(), c.agno});
    }
    tx.commit();
}

void GuardaContDatos(const FilaContDatos& f, platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO cont_datos (ci_apo, opcion_pago, fecha_contrato, valor_cuota, total_cuotas, "
                              "num_cuotas, encargado) VALUES (?, ?, ?, ?, ?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE opcion_pago = VALUES(opcion_pago), "
                              "fecha_contrato = VALUES(fecha_contrato), valor_cuota = VALUES(valor_cuota), "
                              "total_cuotas = VALUES(total_cuotas), num_cuotas = VALUES(num_cuotas), "
                              "encargado = VALUES(encargado)"),
               {f.ciApo, cortaAColumna(f.opcionPago, 10), fechaONulo(f.fechaContrato), f.valorCuota, f.totalCuotas,
                f.numCuotas, cortaAColumna(f.encargado, 100)});
}

void RehaceTempConvenios(const QString& rutApo, int agno, platform::Connection& cn)
{
    cn.execute(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temp_convenios"));
    cn.execute(QStringLiteral(
                   "CREATE TEMPORARY TABLE temp_convenios ENGINE=InnoDB "
                   "SELECT fdm.mes, MIN(fdm.fech_venc) AS fech_venc, SUM(fdm.monto_tot_cuota) AS totalagno "
                   "FROM apo_x_alu axa "
                   "JOIN matriculas m ON m.ci_alu = axa.ci_alu AND m.anno_mat = axa.agno "
                   "JOIN fnza_detalle_mensualidad fdm ON fdm.run_alu = m.ci_alu AND fdm.agno = m.anno_mat "
                   "WHERE axa.rut_apo = ? AND axa.agno = ? AND m.fec_mat_r IS NOT NULL AND m.confirmado = 'SI' "
                   "AND fdm.concepto <> 'ct00' GROUP BY fdm.mes ORDER BY fdm.mes"),
               {rutApo, agno});
}

void GuardaCabeceraContrato(int agno, const QString& txt, platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO cont_formato_cab (agno, txt) VALUES (?, ?) "
                              "ON DUPLICATE KEY UPDATE txt = VALUES(txt)"),
               {agno, txt});
}

void GuardaLineaContrato(int agno, int orden, const QString& txt, platform::Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO cont_formato_linea (agno, orden, txt) VALUES (?, ?, ?) "
                              "ON DUPLICATE KEY UPDATE txt = VALUES(txt)"),
               {agno, orden, txt});
}

int InsertaLineaNuevaContrato(int agno, const QString& txt, const std::function<bool(int)>& admite,
                              platform::Connection& cn)
{
    for (int intento = 0;; ++intento) {
        const int orden =
            cn.scalar(QStringLiteral("SELECT COALESCE(MAX(orden), 0) + 1 FROM cont_formato_linea WHERE agno = ?"), {agno})
                .toInt();
        if (admite && !admite(orden))
            return 0;
        try {
            platform::Transaction tx(cn);
            cn.execute(QStringLiteral("INSERT INTO cont_formato_linea (agno, orden, txt) VALUES (?, ?, ?)"),
                       {agno, orden, txt});
            tx.commit();
            return orden;
        } catch (const platform::DbError& e) {
            if (!e.isDuplicateKey() || intento >= 20)
                throw;
        }
    }
}

void ReemplazaCartaAviso(bool segunda, const QString& ciApo, const QString& codnumlet, const QString& agno,
                         const std::vector<FilaCarta>& filas, platform::Connection& cn)
{
    const QString tabla = segunda ? QStringLiteral("tmp_aviso2") : QStringLiteral("tmp_aviso");
    platform::Transaction tx(cn);
    cn.execute(QStringLiteral("DELETE FROM %1 WHERE ci_apo = ?").arg(tabla), {ciApo});
    if (!filas.empty()) {
        std::vector<platform::Params> valores;
        for (const FilaCarta& f : filas)
            valores.push_back({f.texto, ciApo, f.tipo, f.orden, cortaAColumna(codnumlet, 10), agno});
        cn.insertRows(QStringLiteral("INSERT INTO %1 (texto, ci_apo, tipo, orden, codnumlet, agno)").arg(tabla), valores);
    }
    tx.commit();
}

}  // namespace kalmeo::data
