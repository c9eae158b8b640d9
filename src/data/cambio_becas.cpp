/*
 * Locks and reads the marks that decide a student's scholarship kind, then rewrites them. Call
 * BloqueaBecaMatricula first, inside the transaction that will also run CambiaTercioBeca: its row
 * locks last until that transaction ends, so the marks it returned still hold at the write. Both
 * functions take enrolments before fee details.
 */
#include "data/cambio_becas.h"

namespace kalmeo::data {

namespace {

// A flag counts as set when it reads as the number 1; NULL, empty or anything else is not.
bool marcado(const platform::Field& campo)
{
    // "1" and " 1.0 " count as set; "SI" fails the conversion and "2" isn't 1.
    bool ok = false;
    const double v = campo.toString().trimmed().toDouble(&ok);
    return ok && v == 1;
}

}  // namespace

std::optional<BecaMatricula> BloqueaBecaMatricula(const QString& ciAlu, int agno, platform::Connection& cn)
{
    const platform::RecordSet m =
        cn.query(QStringLiteral("SELECT tercio, ind_beca, ind_mbeca FROM matriculas WHERE ci_alu = ? AND anno_mat = ? "
                                "ORDER BY fec_mat, kalmeo_fila FOR UPDATE"),
                 {ciAlu, agno});
    if (m.isEmpty())
        return std::nullopt;
    // The rows are discarded; the query runs for its locks.
    cn.query(QStringLiteral("SELECT folio_dtll FROM fnza_detalle_mensualidad WHERE run_alu = ? AND agno = ? "
                            "ORDER BY folio_dtll FOR UPDATE"),
             {ciAlu, agno});
    // Locked in the order the other enrolment writers lock; the latest enrolment decides.
    const qsizetype u = m.recordCount() - 1;
    // `u` is the last row of the ascending order, with `kalmeo_fila` deciding between enrolments
    // of equal `fec_mat`.
    BecaMatricula b;
    b.tercio = m.at(u, 0).toString().trimmed();
    b.indBeca = marcado(m.at(u, 1));
    b.indMbeca = marcado(m.at(u, 2));
    return b;
}

TercioCambiado CambiaTercioBeca(const QString& ciAlu, int agno, bool libreDisponibilidad, int porcentaje,
                                platform::Connection& cn)
{
    const QString marca = libreDisponibilidad ? QStringLiteral("SI") : QStringLiteral("NO");
    TercioCambiado r;
    r.matriculas = cn.execute(
        QStringLiteral("UPDATE matriculas SET tercio = ?, tercio_por = ? WHERE ci_alu = ? AND anno_mat = ?"),
        {marca, libreDisponibilidad ? porcentaje : 0, ciAlu, agno});
    r.detalles = cn.execute(
        QStringLiteral("UPDATE fnza_detalle_mensualidad SET tercio = ? WHERE run_alu = ? AND agno = ?"),
        {marca, ciAlu, agno});
    return r;
}

}  // namespace kalmeo::data
