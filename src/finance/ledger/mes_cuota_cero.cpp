/*
 * Turns a student's earliest enrolment date in a year into a fee-plan month. One function reads
 * the campus code and the date from the database; the other applies the calendar rule and takes no
 * connection.
 */
#include "finance/ledger/mes_cuota_cero.h"

#include "finance/shared/error_finanzas.h"
#include "finance/shared/reglas_campus.h"

namespace kalmeo::finance {

int MesCuotaCeroDe(const QDate& fecMat, int agno, const QString& campus)
{
    if (QDate(agno, 3, 1) > fecMat)
        return 2;
    // Months of a later year count on (January of the next year is 13), as the fee plan numbers them.
    const int mes = (fecMat.year() - agno) * 12 + fecMat.month();
    // For 10 March this gives 3 - 1 = 2, the same as for earlier dates; 16 March gives 3, or 2
    // under the campus rule.
    if (fecMat.day() < 16)
        return mes - 1;
    return aplica(ReglaCampus::CuotaCeroMesAnterior, campus) ? mes - 1 : mes;
}

int MesCuotaCero(const QString& ciAlu, int agno, platform::Connection& cn)
{
    try {
        const QString campus = CodigoCampus(cn);
        const platform::RecordSet rs =
            cn.query(QStringLiteral("SELECT fec_mat FROM matriculas WHERE ci_alu = ? AND anno_mat = ? "
                                    "ORDER BY fec_mat LIMIT 1"),
                     {ciAlu, agno});
        if (rs.isEmpty())
            return 0;
        const QDate fecMat = rs.at(0, 0).toDate();
        // An invalid QDate compares lower than any valid one, so it would otherwise come out as
        // month 2.
        if (!fecMat.isValid())
            throw ErrorFinanzas(kErrorNulo, QStringLiteral("Uso no válido de Null"));
        return MesCuotaCeroDe(fecMat, agno, campus);
    } catch (ErrorFinanzas& e) {
        const QString nombre = QStringLiteral("Mod_Funciones_Fnzas.MesCuotaCero");
        e.setOrigen(e.origen().isEmpty() ? nombre : e.origen() + QStringLiteral("\r\n") + nombre);
        throw;
    }
}

}  // namespace kalmeo::finance
