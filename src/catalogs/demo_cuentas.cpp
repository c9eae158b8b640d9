/*
 * Looks the teacher up by RUT and has creaCuentaProfesor open the account, both inside one
 * transaction.
 */
#include "catalogs/demo_cuentas.h"

#include "catalogs/man_tab_profesores.h"

namespace kalmeo::catalogs {

QString CreaCuentaDocenteDemo(const QString& rut, platform::Connection& cn)
{
    platform::Transaction tx(cn);
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT ape1_prof, ape2_prof, noms_prof FROM profesores WHERE rut_prof = ?"), {rut});
    // No such teacher: nothing has been written, and the transaction ends without a commit.
    if (rs.isEmpty())
        return {};
    const QString clave = creaCuentaProfesor(
        rut, NombreCompleto(rs.at(0, 0).toString(), rs.at(0, 1).toString(), rs.at(0, 2).toString()), cn);
    tx.commit();
    return clave;
}

}  // namespace kalmeo::catalogs
