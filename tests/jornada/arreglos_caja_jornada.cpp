#include "jornada/arreglos_caja_jornada.h"

#include "common/login_state.h"
#include "jornada/revision_libros.h"

#include <stdexcept>
#include <utility>

namespace kalmeo::test {

using finance::VarianteCaja;
using platform::Connection;

namespace {

constexpr int kFamiliasArreglos = 12;

QString nombreVarianteJornada(VarianteCaja v)
{
    switch (v) {
    case VarianteCaja::Tol:
        return QStringLiteral("tol");
    case VarianteCaja::Base:
        return QStringLiteral("base");
    case VarianteCaja::Quenal:
        return QStringLiteral("quenal");
    case VarianteCaja::Electronica:
        break;
    }
    return QStringLiteral("electronica");
}

const QString kFilasBitacoras = QStringLiteral(
    "SELECT (SELECT COUNT(*) FROM fnza_historico_log) + (SELECT COUNT(*) FROM hist_vitacora_alumno)");

// The logs' rows as they stand, read in a transaction of its own, which on a cluster waits for what
// every node has committed (a read alone sees what this node has applied, and would miss a desk's
// write of the last moment).
qint64 filasBitacorasJornada(Connection& cn)
{
    platform::Transaction tx(cn);
    const qint64 filas = cn.scalar(kFilasBitacoras).toLongLong();
    tx.commit();
    return filas;
}

}  // namespace

void SiembraArreglosCajaJornada(Connection& cn, const QString& colegio)
{
    // Guardians "28…", students "29…": nobody else of the day works on them, so every change to
    // their rows is an opening's. Ten months a year from 2015 to 2026, one or two students a month.
    cn.execute(QStringLiteral("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc) "
                              "SELECT CONCAT('28', LPAD((seq - 1) DIV 120, 6, '0'), '-5'), ?, 3 + (seq - 1) MOD 10, "
                              "2015 + ((seq - 1) DIV 10) MOD 12, MAKEDATE(2015 + ((seq - 1) DIV 10) MOD 12, 1) "
                              "+ INTERVAL (2 + (seq - 1) MOD 10) MONTH + INTERVAL 9 DAY FROM seq_1_to_%1")
                   .arg(kFamiliasArreglos * 120),
               {colegio});
    // Fees in every state: annulled, withdrawn and renegotiated at amounts that would give another
    // state; partly paid, unpaid, protested (unpaid and paid), net 0 with a credit, paid but marked
    // unpaid, a discount exemption not yet moved.
    cn.execute("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, fech_venc, "
               "monto_total, monto_exen_desc, monto_tot_cuota, monto_abono, estado_dtll) "
               "SELECT folio_mens, CONCAT('29', SUBSTRING(run_apo, 3, 6), k, '-5'), colegio, 'esco', mes, agno, "
               "fech_venc, IF(h = 9, 0, 90000), IF(h = 11, 4500, 0), CASE h WHEN 9 THEN 0 WHEN 11 THEN 85500 "
               "ELSE 90000 END, CASE WHEN h IN (1, 3, 4) THEN 40000 WHEN h = 9 THEN 1000 WHEN h = 11 THEN 85500 "
               "WHEN h IN (0, 2, 5, 6, 7, 10) THEN 0 ELSE 90000 END, "
               "CASE WHEN h = 0 THEN 'nula' WHEN h = 1 THEN 'reti' WHEN h = 2 THEN 'rpto' WHEN h IN (3, 4) THEN 'abon' "
               "WHEN h IN (5, 6) THEN 'impg' WHEN h IN (7, 8) THEN 'prot' WHEN h = 9 THEN 'cred' ELSE 'clda' END "
               "FROM (SELECT m.folio_mens, m.run_apo, m.colegio, m.mes, m.agno, m.fech_venc, k.seq AS k, "
               "(SUBSTRING(m.run_apo, 3, 6) * 7 + m.agno * 3 + m.mes * 5 + k.seq) MOD 20 AS h FROM fnza_mensualidad m "
               "JOIN seq_0_to_1 k ON k.seq = 0 OR SUBSTRING(m.run_apo, 3, 6) MOD 2 = 0 "
               "WHERE m.run_apo LIKE '28%') x");
    // Each month row the sum of its details, in the state its amounts give, a few frozen and a few
    // protested or marked paid when they are not.
    cn.execute("UPDATE fnza_mensualidad m JOIN (SELECT folio_mens, SUM(monto_tot_cuota) AS neto, SUM(monto_abono) AS "
               "abono FROM fnza_detalle_mensualidad WHERE run_alu LIKE '29%' GROUP BY folio_mens) s "
               "ON s.folio_mens = m.folio_mens SET m.monto_mens = s.neto, m.abono_mens = s.abono, m.estado_mens = "
               "CASE (SUBSTRING(m.run_apo, 3, 6) + m.agno + m.mes) MOD 25 WHEN 0 THEN 'nula' WHEN 1 THEN 'reti' "
               "WHEN 2 THEN 'rpto' WHEN 3 THEN 'prot' WHEN 4 THEN 'clda' ELSE CASE WHEN s.neto = s.abono THEN 'clda' "
               "WHEN s.neto > s.abono AND s.abono > 0 THEN 'abon' WHEN s.neto > s.abono THEN 'impg' ELSE 'cred' END END");
    cn.execute("INSERT INTO fnza_movimientos_mensualidad (folio_dtll, fech_pago, proc_pago, tipo_pago, monto_pago, "
               "cod_concepto, fech_venc_cptos, estado_pago) SELECT folio_dtll, fech_venc, 'caja', 'ctdo', monto_abono, "
               "concepto, fech_venc, 'aprb' FROM fnza_detalle_mensualidad WHERE run_alu LIKE '29%' AND monto_abono > 0");
    // Blacklisted months of 2015 and 2016, the years every window that marks marks (the windows
    // take turns on one book here, and a year one marks and another clears would change at each
    // opening), with the students' guardian links; one family in six has none in 2016.
    cn.execute("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT DISTINCT d.run_alu, m.run_apo, d.agno FROM "
               "fnza_detalle_mensualidad d JOIN fnza_mensualidad m ON m.folio_mens = d.folio_mens "
               "WHERE m.run_apo LIKE '28%' AND d.agno IN (2015, 2016) "
               "AND NOT (d.agno = 2016 AND SUBSTRING(m.run_apo, 3, 6) MOD 6 = 3)");
    cn.execute("INSERT INTO fnza_lista_negra_apoderados (ci_apo, motivo, colegio, bloqueado, agno, mes) "
               "SELECT run_apo, 'MOROSO', colegio, IF(SUBSTRING(run_apo, 3, 6) MOD 9 = 6, 0, 1), agno, mes "
               "FROM fnza_mensualidad WHERE run_apo LIKE '28%' AND SUBSTRING(run_apo, 3, 6) MOD 3 = 0 "
               "AND agno IN (2015, 2016) AND mes = 3 + (SUBSTRING(run_apo, 3, 6) + agno) MOD 10");
    // Three IOUs a family, the first paid by a rescheduling collection of the gateway, the second
    // by a collection of another concept (which pays no IOU).
    cn.execute("INSERT INTO fnza_mensualidad_pagare (run_apo, fech_venc, monto_pagare, pagare_pagado) "
               "SELECT DISTINCT m.run_apo, '2023-03-05' + INTERVAL k.seq MONTH, 60000, 'NO' FROM fnza_mensualidad m "
               "JOIN seq_0_to_2 k WHERE m.run_apo LIKE '28%'");
    cn.execute("INSERT INTO fnza_mensualidad_pagare_2023 (run_apo, vencimiento, monto_pagare, pagare_pagado) "
               "SELECT run_apo, fech_venc + INTERVAL 1 YEAR, monto_pagare, pagare_pagado "
               "FROM fnza_mensualidad_pagare WHERE run_apo LIKE '28%'");
    cn.execute("INSERT INTO fnza_upago_recaudado (rut, vencimiento, concepto) SELECT run_apo, fech_venc + INTERVAL 1 "
               "YEAR, IF(MONTH(fech_venc) = 3, 'Repactacion', 'Mensualidad') FROM fnza_mensualidad_pagare "
               "WHERE run_apo LIKE '28%' AND MONTH(fech_venc) < 5");
    cn.execute("CREATE TABLE IF NOT EXISTS jornada_aperturas_caja (id INT NOT NULL AUTO_INCREMENT, variante "
               "VARCHAR(20) NOT NULL, puesto VARCHAR(60) NOT NULL, filas_primera BIGINT NOT NULL, filas_segunda "
               "BIGINT NOT NULL, aperturas INT NOT NULL DEFAULT 2, anomalias TEXT NOT NULL, PRIMARY KEY (id)) "
               "ENGINE=InnoDB");
    GuardaCongeladas(cn);
}

void BitacorasAntesJornada::toma(Connection& cn)
{
    suelta();
    if (!cn_ || !cn_->isUsable()) {
        cn_ = cn.another();
        // Repeatable read: the count asked later sees the logs as the snapshot found them.
        cn_->execute(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
    }
    cn_->execute(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY"));
    tomada_ = true;
}

qint64 BitacorasAntesJornada::filas()
{
    if (!tomada_)
        throw std::logic_error("BitacorasAntesJornada::filas before toma");
    // A session lost meanwhile would read again on a new one, outside the picture: that count is no
    // count of then.
    const QVariant filas = cn_->scalar(QStringLiteral("SELECT IF(@@in_transaction = 1, (%1), NULL)").arg(kFilasBitacoras));
    if (filas.isNull())
        throw platform::DbError(QStringLiteral("08S01"), 2006,
                                QStringLiteral("Se perdió la conexión con el servidor de base de datos."));
    return filas.toLongLong();
}

void BitacorasAntesJornada::suelta()
{
    if (!std::exchange(tomada_, false) || !cn_ || !cn_->isOpen())
        return;
    cn_->execute(QStringLiteral("ROLLBACK"));
}

bool AbreCajaJornada(VarianteCaja variante, Connection& cn, BitacorasAntesJornada (&antes)[2])
{
    const finance::AjustesCaja ajustes = finance::ajustesCaja();
    // Every money operation of the other workstations writes its audit row in its own transaction,
    // the desks' in the finance log, the secretaries' plan changes (a payment type, a scholarship) in
    // the student's, and the openings write none: the rows of both tell whether another workstation
    // wrote in between. Counted, not the last key: a row of a lower key may commit after a higher
    // one. The logs before an opening are a picture, counted only when a later opening changed rows.
    BitacorasAntesJornada* antesDeLaAnterior = &antes[0];
    BitacorasAntesJornada* antesDeEsta = &antes[1];
    struct Suelta {
        BitacorasAntesJornada (&antes)[2];
        ~Suelta()
        {
            for (BitacorasAntesJornada& b : antes) {
                try {
                    b.suelta();
                } catch (const std::exception&) {
                    // A picture on a lost session is gone with it.
                }
            }
        }
    } suelta{antes};
    antesDeLaAnterior->toma(cn);
    const finance::ResultadoArreglos primera = finance::ArreglaLibroAlAbrir(variante, ajustes, cn);
    QStringList anomalias = primera.anomalias;
    // The second opening finds nothing left to change, unless another desk wrote meanwhile a row
    // the fix-ups mend (a month partly paid since): then the cashier opens once more. Fix-ups that
    // undo each other change rows at every opening, so the last one still shows them.
    constexpr int kAperturasMaximas = 4;
    int aperturas = 1;
    qint64 filasUltima = 0;
    for (;;) {
        antesDeEsta->toma(cn);
        const finance::ResultadoArreglos otra = finance::ArreglaLibroAlAbrir(variante, ajustes, cn);
        ++aperturas;
        anomalias += otra.anomalias;
        filasUltima = otra.filas;
        if (filasUltima == 0 || aperturas == kAperturasMaximas ||
            filasBitacorasJornada(cn) == antesDeLaAnterior->filas())
            break;
        std::swap(antesDeLaAnterior, antesDeEsta);
    }
    cn.execute("INSERT INTO jornada_aperturas_caja (variante, puesto, filas_primera, filas_segunda, aperturas, "
               "anomalias) VALUES (?, ?, ?, ?, ?, ?)",
               {nombreVarianteJornada(variante), common::loginState().NombrePC, primera.filas, filasUltima, aperturas,
                anomalias.join(QStringLiteral("; ")).left(2000)});
    return true;
}

bool AbreCajaJornada(VarianteCaja variante, Connection& cn)
{
    BitacorasAntesJornada antes[2];
    return AbreCajaJornada(variante, cn, antes);
}

int AnnoCierreMesesJornada(const QString& colegio)
{
    return colegio == QLatin1String("QRA001") ? finance::ajustesCaja().annoArregloTol : 0;
}

AperturasCajaJornada::AperturasCajaJornada(const QString& colegio, int puesto, quint32 semilla)
    : colegio_(colegio), puesto_(puesto), azar_(semilla * 613u + static_cast<quint32>(puesto))
{
}

bool AperturasCajaJornada::toca()
{
    return aperturas_ == 0 || azar_.bounded(100) < 3;
}

bool AperturasCajaJornada::abre(Connection& cn)
{
    static const VarianteCaja turnos[] = {VarianteCaja::Base, VarianteCaja::Quenal, VarianteCaja::Electronica};
    const VarianteCaja v = colegio_ == QLatin1String("QRA001") ? VarianteCaja::Tol : turnos[(puesto_ + aperturas_) % 3];
    ++aperturas_;
    return AbreCajaJornada(v, cn, antes_);
}

}  // namespace kalmeo::test
