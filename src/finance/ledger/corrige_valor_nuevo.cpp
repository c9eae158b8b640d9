/*
 * Shifts an amount between two enrolment-fee details of one family, in a single transaction. The
 * date, year and campus tests come first and take no lock; then listaAlumnos is asked twice, once
 * for the new students and once for the continuing ones, and cuotaCero locks and loads the detail
 * of each chosen student. Both details are written back through fijar_montos_detalle before the
 * commit. Every false return comes before the first write, so it leaves the data as it was.
 */
#include "finance/ledger/corrige_valor_nuevo.h"

#include "finance/ledger/mensualidades.h"
#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"
#include "platform/retry.h"

#include <QStringList>

#include <optional>

namespace kalmeo::finance {

using common::Pesos;

namespace {

// The guardian's students (of the student's guardians of the working year) enrolled next year,
// new ones (no enrolment of the working year with the same activo_alu) or continuing ones.
QStringList listaAlumnos(const QString& ciAlu, int agnoMat, int agnoActual, bool nuevos, platform::Connection& cn)
{
    // Starts from each guardian linked to the student in the working year and gathers the students
    // of them all, so a brother who is only under the second guardian counts too. The order
    // matters: highest ord_ens, then highest grade, then the elder, and the caller takes the first
    // continuing student as the one who receives the amount.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT DISTINCT m.ci_alu, c.ord_ens, m.num_gra, p.fec_nacalu FROM apo_x_alu x "
                       "JOIN matriculas m ON m.ci_alu = x.ci_alu AND m.anno_mat = ? "
                       "JOIN postulantes p ON p.ci_alu = m.ci_alu "
                       "JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens "
                       "WHERE x.agno = ? AND x.rut_apo IN (SELECT rut_apo FROM apo_x_alu WHERE ci_alu = ? AND agno = ?) "
                       "AND %1 EXISTS (SELECT 1 FROM matriculas a WHERE a.ci_alu = m.ci_alu AND a.anno_mat = ? "
                       "AND a.activo_alu = m.activo_alu) "
                       "ORDER BY c.ord_ens DESC, m.num_gra DESC, p.fec_nacalu, m.ci_alu")
            .arg(nuevos ? QStringLiteral("NOT") : QString()),
        {agnoMat, agnoActual, ciAlu, agnoActual, agnoActual});
    QStringList lista;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        lista << rs.at(i, 0).toString();
    return lista;
}

struct CuotaCero {
    Folio folio = 0;
    MontosDetalle montos;
};

// Takes the lowest folio when the student has several 'ct00' details in the year. The row stays
// locked until the transaction ends, so its amounts cannot change between this read and the
// rewrite; it must therefore run inside the caller's transaction.
std::optional<CuotaCero> cuotaCero(const QString& ciAlu, int agno, platform::Connection& cn)
{
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT folio_dtll, monto_total, monto_exen_hno, monto_exen_bca, monto_exen_desc, "
                       "monto_exen_conv, monto_exen_tipo_pago, monto_tot_cuota_d, cod_convenio "
                       "FROM fnza_detalle_mensualidad WHERE run_alu = ? AND concepto = 'ct00' AND agno = ? "
                       "ORDER BY folio_dtll LIMIT 1 FOR UPDATE"),
        {ciAlu, agno});
    if (rs.isEmpty())
        return std::nullopt;
    CuotaCero c;
    c.folio = rs.at(0, 0).toLongLong();
    c.montos.total = Pesos::deCampo(rs.at(0, 1));
    c.montos.exencionHermano = Pesos::deCampo(rs.at(0, 2));
    c.montos.exencionBeca = Pesos::deCampo(rs.at(0, 3));
    c.montos.exencionDescuento = Pesos::deCampo(rs.at(0, 4));
    c.montos.exencionConvenio = Pesos::deCampo(rs.at(0, 5));
    c.montos.exencionTipoPago = Pesos::deCampo(rs.at(0, 6));
    c.montos.netoDecimal = common::UF::deCampo(rs.at(0, 7));
    c.montos.codConvenio = rs.at(0, 8).toString();
    return c;
}

}  // namespace

bool CorrigeValorNuevo(const QString& ciAlu, int agnoMatricula, int agnoActual, platform::Connection& cn,
                       const QDate& hoy)
{
    // The switch date itself still passes; 13 December 2005 is the first day refused.
    if (hoy > QDate(2005, 12, 12))
        return false;
    if (agnoMatricula - agnoActual != 1)
        return false;
    try {
        if (aplica(ReglaCampus::TasaContadoFija, RdbEstablecimiento(cn)))
            return false;
        // The fee rows are read under their lock, inside the transaction that moves the exemption, and
        // read again by every run.
        return platform::retryTransaction(cn, [&] {
            platform::Transaction tx(cn);
            const QStringList nuevos = listaAlumnos(ciAlu, agnoMatricula, agnoActual, true, cn);
            if (nuevos.size() != 1 || nuevos.first() != ciAlu)
                return false;
            std::optional<CuotaCero> nuevo = cuotaCero(ciAlu, agnoMatricula, cn);
            if (!nuevo || nuevo->montos.exencionHermano <= Pesos(0))
                return false;
            const QStringList continuantes = listaAlumnos(ciAlu, agnoMatricula, agnoActual, false, cn);
            if (continuantes.isEmpty())
                return false;
            std::optional<CuotaCero> antiguo = cuotaCero(continuantes.first(), agnoMatricula, cn);
            if (!antiguo)
                return false;
            // The sibling exemption stays as it is in both rows; the move is made in their
            // discount exemptions, whose sum does not change. With h = 8000 and discounts of 0 and
            // 2000, the new student's becomes -8000 and the continuing one's 10000.
            const Pesos h = nuevo->montos.exencionHermano;
            nuevo->montos.exencionDescuento -= h;
            antiguo->montos.exencionDescuento += h;
            fijar_montos_detalle(cn, nuevo->folio, nuevo->montos);
            fijar_montos_detalle(cn, antiguo->folio, antiguo->montos);
            tx.commit();
            return true;
        });
    } catch (ErrorFinanzas& e) {
        const QString nombre = QStringLiteral("Mod_Funciones_Fnzas.CorrigeValorNuevo");
        e.setOrigen(e.origen().isEmpty() ? nombre : e.origen() + QStringLiteral("\r\n") + nombre);
        throw;
    }
}

}  // namespace kalmeo::finance
