/*
 * Backs the opening and the cheque listing of the factoring window. AbreFactoring runs the
 * sixty-day state change and returns the companies to choose from; ChequesFactoringDeTitular then
 * lists one holder's unassigned cheques.
 */
#include "finance/cheques/factoring.h"

#include "finance/cheques/estados_cheques.h"

namespace kalmeo::finance {

std::vector<EmpresaFactoring> EmpresasParaFactoring(platform::Connection& cn)
{
    const platform::RecordSet rs =
        cn.query(QStringLiteral("SELECT cod_fac, CONCAT(cod_fac, ' - ', factoring) AS factoring FROM fnza_factoring"));
    std::vector<EmpresaFactoring> v;
    v.reserve(static_cast<size_t>(rs.recordCount()));
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        v.push_back({rs.at(i, 0).toInt(), rs.at(i, 1).toString()});
    return v;
}

std::vector<EmpresaFactoring> AbreFactoring(platform::Connection& cn, const std::optional<QDate>& hoy)
{
    // The state change runs before the window lists anything, so a listing asked for after the
    // opening shows the new states.
    cambio_masivo_60_dias(cn, hoy);
    return EmpresasParaFactoring(cn);
}

platform::RecordSet ChequesFactoringDeTitular(const QString& runTitular, platform::Connection& cn)
{
    // The inner joins drop a cheque whose bank or state code has no row in its table; the left
    // joins keep one without a return reason. Column order matters, since the kFactoringCol
    // constants name columns by position: folio 1, Estado 11, MARCAR 14.
    return cn.query(
        QStringLiteral("SELECT c.folio_chq AS `Folio Cheque`, c.run_titular AS `Rut Deudor`, "
                       "c.nom_titular AS `Nombre Deudor`, b.descripcion AS `BANCO`, c.chq_numero AS `# Cheque`, "
                       "c.verificacion AS `Verif.`, c.banco_plaza AS `B.y Plaza`, c.cta_cte AS `Cuenta Cte.`, "
                       "DATE_FORMAT(c.chq_fecha, '%d-%M-%Y') AS `Fecha`, c.monto_chq AS `Monto`, e.estado AS `Estado`, "
                       "COALESCE(f.factoring, '') AS `Factoring`, COALESCE(d.estado, '') AS `Devuelto`, "
                       "'NO' AS `MARCAR` FROM fnza_cheques_recibidos c "
                       "JOIN fnza_cod_banco b ON b.banco = c.banco "
                       "JOIN fnza_estados_cheques e ON e.cod_est = c.cod_estado "
                       "LEFT JOIN fnza_factoring f ON f.cod_fac = c.cod_factoring "
                       "LEFT JOIN fnza_codigos_cheque_devuelto d ON d.cod_est = c.cod_devuelto "
                       "WHERE c.run_titular = ? AND c.cod_factoring IS NULL"),
        {runTitular});
}

}  // namespace kalmeo::finance
