/*
 * Seeds families that pay by cheque and runs a desk's turns on them. SiembraDiezChequesJornada has
 * to come first, because familia() looks for its candidates in the table filled there. In a turn,
 * turno() advances the turn counter and names an operation or none; opera() then picks a family
 * and either documents its plan with ten cheques or books a receipt on one fee. Guardian and
 * student numbers are built both in C++ and in SQL, and the two forms must stay equal. Nothing is
 * held between picking a family and working on it, so the receipt checks its fee again inside the
 * transaction.
 */
#include "jornada/diez_cheques_jornada.h"

#include "data/bitacoras.h"
#include "data/matriculas.h"
#include "finance/cashdesk/boletas.h"
#include "finance/ledger/correcciones_plan.h"
#include "platform/retry.h"
#include "platform/ui/dialogs.h"

namespace kalmeo::test {

using common::Pesos;
using platform::Connection;

namespace {

// Family 7 gives "24000007-5". The seeding SQL builds the same text with LPAD, and familia() cuts
// the six digits back out, so a change of prefix or width has to be made in all three.
QString rutApoderadoDiez(int familia)
{
    return QStringLiteral("24%1-5").arg(familia, 6, 10, QLatin1Char('0'));
}

// Family 7 gives "250000070-5" for the first student and "250000071-5" for the second. The prefix
// 25 is also what the seeding's LIKE '25%' filters go by.
QString runAlumnoDiez(int familia, int hijo)
{
    return QStringLiteral("25%1%2-5").arg(familia, 6, 10, QLatin1Char('0')).arg(hijo);
}

}  // namespace

// Statement order matters: students and enrolments come before their accounting copies, the
// monthly rows before the fee lines that take their folio_mens, and the audit table last, since it
// sums those lines.
void SiembraDiezChequesJornada(Connection& cn, const QString& colegio, int agno, int cuantas)
{
    // Two students a family; the second of every third family does not pay by cheque, the first of
    // every fourth has no payment-type exemption (the printed-receipt windows refuse him).
    const QString familias = QStringLiteral("FROM seq_1_to_%1 f JOIN seq_0_to_1 k").arg(cuantas);
    // Has to yield what runAlumnoDiez yields for the same family and student.
    const QString alumno = QStringLiteral("CONCAT('25', LPAD(f.seq, 6, '0'), k.seq, '-5')");
    cn.execute(QStringLiteral("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu) SELECT %1, 'CHEQUE', "
                              "'DIEZ', CONCAT('ALUMNO ', f.seq, k.seq) %2")
                   .arg(alumno, familias));
    // With six families, the second students of families 3 and 6 are the ones stored with ind_cheq
    // '0'.
    cn.execute(QStringLiteral("INSERT INTO matriculas (ci_alu, anno_mat, activo_alu, fec_mat, confirmado, ind_cheq) "
                              "SELECT %1, ?, 'SI', ?, 'SI', IF(k.seq = 1 AND f.seq MOD 3 = 0, '0', '1') %2")
                   .arg(alumno, familias),
               {agno, QDate(agno, 1, 10)});
    // Enrolled as the enrolment window leaves a student: its accounting copy and its log line.
    for (int f = 1; f <= cuantas; ++f)
        for (int k = 0; k < 2; ++k) {
            data::CopiaContabilidad(runAlumnoDiez(f, k), agno, cn);
            data::BitacoraAlumno(runAlumnoDiez(f, k), QStringLiteral("El alumno fue matriculado"), cn);
        }
    cn.execute(QStringLiteral("INSERT INTO apo_x_alu (ci_alu, rut_apo, agno) SELECT %1, CONCAT('24', LPAD(f.seq, 6, '0'), "
                              "'-5'), ? %2")
                   .arg(alumno, familias),
               {agno});
    // Eleven rows a guardian, February to December, each due on the 10th: month 3 is 1 January
    // plus two months plus nine days, 10 March. The amounts are left for the update below.
    cn.execute(QStringLiteral("INSERT INTO fnza_mensualidad (run_apo, colegio, mes, agno, fech_venc, estado_mens) "
                              "SELECT CONCAT('24', LPAD(f.seq, 6, '0'), '-5'), ?, m.seq, ?, MAKEDATE(?, 1) + INTERVAL "
                              "(m.seq - 1) MONTH + INTERVAL 9 DAY, 'impg' FROM seq_1_to_%1 f JOIN seq_2_to_12 m")
                   .arg(cuantas),
               {colegio, agno, agno});
    // An enrolment fee with a remainder for the ten-way split, ten monthly fees of 100,000.
    cn.execute(QStringLiteral("INSERT INTO fnza_detalle_mensualidad (folio_mens, run_alu, colegio, concepto, mes, agno, "
                              "fech_venc, monto_total, monto_exen_tipo_pago, monto_tot_cuota, monto_tot_cuota_d, monto_abono, "
                              "estado_dtll) SELECT x.folio_mens, x.alumno, x.colegio, IF(x.mes = 2, 'ct00', 'esco'), x.mes, "
                              "x.agno, x.fech_venc, x.bruto, x.tipo_pago, x.bruto - x.tipo_pago, x.bruto - x.tipo_pago, 0, "
                              "'impg' FROM (SELECT m.folio_mens, %1 AS alumno, m.colegio, m.mes, m.agno, m.fech_venc, "
                              "IF(m.mes = 2, 120000 + 7 * f.seq + k.seq, 100000) AS bruto, IF(m.mes = 2 OR (k.seq = 0 "
                              "AND f.seq MOD 4 = 2), 0, 5000) AS tipo_pago FROM fnza_mensualidad m JOIN seq_1_to_%2 f "
                              "ON m.run_apo = CONCAT('24', LPAD(f.seq, 6, '0'), '-5') JOIN seq_0_to_1 k WHERE m.agno = ?) x")
                   .arg(alumno)
                   .arg(cuantas),
               {agno});
    // Brings the net of both students' lines up to the guardian's monthly row. Family 1 in March:
    // 95,000 + 95,000 = 190,000; family 2, whose first student has no exemption, 100,000 + 95,000
    // = 195,000.
    cn.execute("UPDATE fnza_mensualidad m JOIN (SELECT folio_mens, SUM(monto_tot_cuota) AS neto FROM "
               "fnza_detalle_mensualidad WHERE run_alu LIKE '25%' GROUP BY folio_mens) s ON s.folio_mens = m.folio_mens "
               "SET m.monto_mens = s.neto, m.monto_mens_d = s.neto");
    cn.execute("CREATE TABLE IF NOT EXISTS jornada_diez_cheques (ci_alu VARCHAR(12) NOT NULL, rut_apo VARCHAR(12) NOT NULL, "
               "agno INT NOT NULL, bruto BIGINT NOT NULL, PRIMARY KEY (ci_alu, agno)) ENGINE=InnoDB");
    // The gross is taken here, before a desk touches the plan, so it stays as the reference
    // afterwards. First student of family 1: 120,007 + 10 × 100,000 = 1,120,007.
    cn.execute("INSERT INTO jornada_diez_cheques (ci_alu, rut_apo, agno, bruto) SELECT d.run_alu, x.rut_apo, d.agno, "
               "SUM(d.monto_total) FROM fnza_detalle_mensualidad d JOIN apo_x_alu x ON x.ci_alu = d.run_alu AND "
               "x.agno = d.agno WHERE d.run_alu LIKE '25%' AND d.agno = ? GROUP BY d.run_alu, x.rut_apo, d.agno",
               {agno});
}

// Desks of one run get different streams: seed 10 gives 3892 to desk 2 and 3893 to desk 3.
// Neighbouring seeds overlap only between desks whose numbers are 389 apart.
DiezChequesJornada::DiezChequesJornada(int puesto, quint32 semilla, qint64 primerFolio, int familias)
    : puesto_(puesto), familias_(familias), folio_(primerFolio), azar_(semilla * 389u + static_cast<quint32>(puesto))
{
}

int DiezChequesJornada::familia(int agno, Connection& cn)
{
    // Drawn on every call, even when the query below decides, as it is also the fallback when no
    // family is left. With six families the range is 1 to 6.
    const int cualquiera = 1 + static_cast<int>(azar_.bounded(familias_));
    if (azar_.bounded(10) == 0)
        return cualquiera;
    // DISTINCT folds the two students into one row a guardian, so LIMIT 3 counts families. The log
    // row tells that a family is documented; the second NOT EXISTS drops it as soon as either
    // student has an amount paid.
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT DISTINCT j.rut_apo FROM jornada_diez_cheques j WHERE j.agno = ? AND NOT EXISTS "
                                "(SELECT 1 FROM fnza_historico_log h WHERE h.run_apo = j.rut_apo AND "
                                "h.accion = 'Recalcular 10 cuotas') AND NOT EXISTS (SELECT 1 FROM jornada_diez_cheques k "
                                "JOIN fnza_detalle_mensualidad d ON d.run_alu = k.ci_alu AND d.agno = k.agno "
                                "WHERE k.rut_apo = j.rut_apo AND d.monto_abono <> 0) ORDER BY j.rut_apo LIMIT 3"),
                 {agno});
    if (rs.isEmpty())
        return cualquiera;
    // One to three rows come back, so the bound is never zero. "24000007-5" cut from position 2
    // for six characters is "000007", family 7.
    const QString rut = rs.at(static_cast<qsizetype>(azar_.bounded(static_cast<quint32>(rs.recordCount()))), 0).toString();
    return rut.mid(2, 6).toInt();
}

// The first turn is empty and the second always documents. From the third on, 3 turns in 100 do
// something, a third of them a booking: about 2 in 100 document and 1 in 100 books. Null means no
// operation and must not reach opera(), which compares the text.
const char* DiezChequesJornada::turno()
{
    // Each desk documents early in the day, then now and then documents or books.
    const int vuelta = vueltas_++;
    if (vuelta == 1)
        return "diez_cheques";
    if (vuelta == 0 || azar_.bounded(100) >= 3)
        return nullptr;
    return azar_.bounded(3) == 0 ? "cuota_diez_cheques" : "diez_cheques";
}

bool DiezChequesJornada::opera(const char* turno, const QString& colegio, int agno, Connection& cn)
{
    const int familia = this->familia(agno, cn);
    const QString rutApo = rutApoderadoDiez(familia);
    if (QLatin1String(turno) == QLatin1String("diez_cheques")) {
        // The three windows take turns: the printed-receipt window, QRK001's, the electronic one.
        static const finance::PerfilDiezCheques perfiles[] = {finance::kDiezChequesImpresa, finance::kDiezChequesQuenal,
                                                              finance::kDiezChequesElectronica};
        // vueltas_ was already advanced by turno(): on the second turn it is 2, so desk 0 takes
        // index 2, the electronic window, and desk 1 index 0, the printed one.
        const finance::ResultadoCorreccion r =
            finance::DocumentaDiezCheques(rutApo, agno, cn, perfiles[(puesto_ + vueltas_) % 3]);
        if (r.rechazo)
            platform::dialogs().message(*r.rechazo);
        for (const platform::MessageRequest& m : r.avisos.mensajes)
            platform::dialogs().message(m);
        return r.hecho;
    }
    // A receipt for the balance of the student's earliest fee with one, read under its lock.
    const QString runAlu = runAlumnoDiez(familia, static_cast<int>(azar_.bounded(2)));
    // Fixed outside the lambda, so a repeated attempt books under the same physical folio.
    const qint64 fisico = folio_;
    const bool hecha = platform::retryTransaction(cn, [&] {
        platform::Transaction tx(cn);
        // Picks a candidate without locking it; another desk may pay the fee before the next read.
        const QVariant folio = cn.scalar(
            QStringLiteral("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? "
                           "AND monto_tot_cuota > monto_abono AND estado_dtll IN ('impg', 'abon') ORDER BY mes, folio_dtll LIMIT 1"),
            {runAlu, agno});
        if (!folio.isValid())
            return false;
        // The balance is tested again on this read, because the one the query saw may be gone by
        // now. Leaving here skips the commit.
        const auto cuota = finance::LeeCuotaAbonada(folio.toLongLong(), true, cn);
        if (!cuota || cuota->neto <= cuota->abono)
            return false;
        // A fee of 95,000 net with 20,000 already paid gives a receipt of 75,000. The same amount
        // goes into the receipt's total and its single line, so the two agree.
        const Pesos saldo = cuota->neto - cuota->abono;
        const QDate dia(agno, 3, 2);
        finance::crear_boleta(fisico, colegio, rutApo, runAlu, dia, dia, saldo, QStringLiteral("caja"),
                              QStringLiteral("ctdo"), {{folio.toLongLong(), saldo}}, {}, {}, cn);
        // Written before the commit, so the receipt and its log line are stored together or not at
        // all.
        data::BitacoraFinanzas(runAlu, rutApo, QStringLiteral("Emisión Boleta"), QStringLiteral("Cuota del plan"), fisico,
                               fisico, cn);
        tx.commit();
        return true;
    });
    // The folio moves on only after a committed receipt; an empty turn leaves it for the next one.
    if (!hecha)
        platform::dialogs().message({QStringLiteral("Nada que pagar"), {}, platform::Icon::Information,
                                     platform::Buttons::Ok, {}});
    else
        ++folio_;
    return hecha;
}

}  // namespace kalmeo::test
