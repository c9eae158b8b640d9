/*
 * Looks up received cheques and their holders for search windows, reading only. The Busca
 * functions turn typed text into a LIKE pattern and return short pick lists; RunDeTitular and
 * TitularDeRun then go from a name to a RUN and back. ChequesDeTitular and ChequesIngresados
 * return whole record sets without a row limit, adding conditions only for the filters given.
 * Typed text reaches the server as a bound value and is not joined into the SQL.
 */
#include "finance/cheques/consulta_cheques.h"

#include "common/patron_like.h"
#include "common/rut.h"

namespace kalmeo::finance {

using common::Coincidencia;
using common::PatronLike;
using platform::Connection;

namespace {

// Matches past this count are silently left out, so a full list may be incomplete and calls for a
// longer search text.
constexpr int kTopeLista = 500;  // a list is a pick list, not a report

// Reads column 0 only, so a query passed here must select the wanted value first.
QStringList columna(const platform::RecordSet& rs)
{
    QStringList l;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        l << rs.at(i, 0).toString();
    return l;
}

}  // namespace

QStringList BuscaTitularesPorNombre(const QString& texto, Connection& cn)
{
    // The join limits the names to cheques whose guardian exists in apoderados. ESCAPE has to name
    // the same character PatronLike uses, here and in the other searches.
    return columna(cn.query(QStringLiteral("SELECT DISTINCT c.nom_titular FROM fnza_cheques_recibidos c "
                                           "JOIN apoderados a ON a.rut_apo = c.run_apo "
                                           "WHERE c.nom_titular LIKE ? ESCAPE '!' LIMIT %1")
                                .arg(kTopeLista),
                            {PatronLike(texto, Coincidencia::Prefijo)}));
}

QStringList BuscaTitularesPorRun(const QString& texto, Connection& cn)
{
    return columna(cn.query(QStringLiteral("SELECT DISTINCT run_titular FROM fnza_cheques_recibidos "
                                           "WHERE run_titular LIKE ? ESCAPE '!' LIMIT %1")
                                .arg(kTopeLista),
                            {PatronLike(texto, Coincidencia::Prefijo)}));
}

QStringList BuscaCuentas(const QString& texto, Connection& cn)
{
    // The text may stand anywhere in the account, not just at its start. Without DISTINCT an
    // account appears once per cheque, so the limit counts cheques and not accounts.
    return columna(cn.query(QStringLiteral("SELECT cta_cte FROM fnza_cheques_recibidos "
                                           "WHERE cta_cte LIKE ? ESCAPE '!' ORDER BY folio_chq LIMIT %1")
                                .arg(kTopeLista),
                            {PatronLike(texto, Coincidencia::Contiene)}));
}

QString RunDeTitular(const QString& nombre, Connection& cn)
{
    // One name may go with several RUNs; the cheque with the lowest folio decides, so the answer
    // stays the same between calls.
    return cn.scalar(QStringLiteral("SELECT run_titular FROM fnza_cheques_recibidos WHERE nom_titular = ? "
                                    "ORDER BY folio_chq LIMIT 1"),
                     {nombre})
        .toString();
}

QString TitularDeRun(const QString& run, Connection& cn)
{
    return cn.scalar(QStringLiteral("SELECT nom_titular FROM fnza_cheques_recibidos WHERE run_titular = ? "
                                    "ORDER BY folio_chq LIMIT 1"),
                     {run})
        .toString();
}

platform::RecordSet ChequesDeTitular(const QString& run, const QString& ctaCte, Connection& cn)
{
    // At least one of run and ctaCte must be given, since the WHERE has no condition of its own.
    // Each value is appended together with its placeholder, because they are bound by position.
    QString condicion;
    platform::Params valores;
    if (!run.isEmpty()) {
        condicion = QStringLiteral("c.run_titular = ?");
        valores << run;
    }
    if (!ctaCte.isEmpty()) {
        condicion += QString(condicion.isEmpty() ? "" : " AND ") + QStringLiteral("c.cta_cte = ?");
        valores << ctaCte;
    }
    // The bank and the state are inner joins, so a cheque needs both codes to be known to appear.
    // Factoring and return are optional: those LEFT JOINs keep the cheque and show empty text.
    return cn.query(
        QStringLiteral("SELECT c.folio_chq AS `Folio Cheque`, c.run_apo AS `Rut. Apo.`, c.run_titular AS `Rut. Tit.`, "
                       "  c.nom_titular AS Titular, c.tel_titular AS `Tel. Tit.`, b.descripcion AS BANCO, "
                       "  c.chq_serie AS Serie, c.chq_numero AS `# Cheque`, IFNULL(c.verificacion, '') AS `Verif.`, "
                       "  IFNULL(c.banco_plaza, '') AS `B.y Plaza`, c.cta_cte AS `Cuenta Cte.`, "
                       "  IFNULL(DATE_FORMAT(c.chq_fecha, '%d-%m-%Y'), '') AS `Fecha Venc.`, c.monto_chq AS Monto, "
                       "  e.estado AS Estado, IFNULL(f.factoring, '') AS Factoring, IFNULL(d.estado, '') AS Devuelto, "
                       "  IFNULL(DATE_FORMAT(c.fecha_factoring, '%d-%m-%Y %H:%i'), '') AS `Fecha Factoring` "
                       "FROM fnza_cheques_recibidos c "
                       "JOIN fnza_cod_banco b ON b.banco = c.banco "
                       "JOIN fnza_estados_cheques e ON e.cod_est = c.cod_estado "
                       "LEFT JOIN fnza_factoring f ON f.cod_fac = c.cod_factoring "
                       "LEFT JOIN fnza_codigos_cheque_devuelto d ON d.cod_est = c.cod_devuelto "
                       "WHERE ") +
            condicion + QStringLiteral(" ORDER BY c.folio_chq"),
        valores);
}

std::vector<TitularLista> BuscaTitularesConsulta(const QString& texto, Connection& cn)
{
    const auto rs = cn.query(QStringLiteral("SELECT DISTINCT run_titular, nom_titular FROM fnza_cheques_recibidos "
                                            "WHERE nom_titular LIKE ? ESCAPE '!' ORDER BY nom_titular LIMIT %1")
                                 .arg(kTopeLista),
                             {PatronLike(texto, Coincidencia::Prefijo)});
    std::vector<TitularLista> l;
    // The name is column 1 and goes first. The number is read from the first eight characters,
    // which relies on a body of eight digits: "01234567-4" gives 1234567, but "1234567-4" would
    // include the dash, fail to convert and give 0.
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        l.push_back({rs.at(i, 1).toString(), rs.at(i, 0).toString().left(8).toLongLong()});
    return l;
}

QStringList BuscaRutsConsulta(const QString& texto, Connection& cn)
{
    return columna(cn.query(QStringLiteral("SELECT DISTINCT run_titular FROM fnza_cheques_recibidos "
                                           "WHERE run_titular LIKE ? ESCAPE '!' LIMIT %1")
                                .arg(kTopeLista),
                            {PatronLike(texto, Coincidencia::Prefijo)}));
}

QString RutDeCuerpo(qint64 cuerpo)
{
    const QString c = QString::number(cuerpo);
    QString rut = c + QLatin1Char('-') + common::DigitoVerificador(c);
    // Nine characters mean a body of seven digits, which gets one zero to reach the ten-character
    // form: 1234567 gives "01234567-4", while 12345678 gives "12345678-5" as it is. Shorter bodies
    // are not filled.
    if (rut.size() == 9)
        rut.prepend(QLatin1Char('0'));
    return rut;
}

platform::RecordSet ChequesIngresados(const QDate& desde, const QDate& hasta, const QString& run, Connection& cn)
{
    // The CROSS JOIN pairs each cheque with each row of establecimientos, so a cheque is listed
    // once only while that table holds a single row.
    QString sql = QStringLiteral(
        "SELECT e.nom_est AS COLEGIO, a.rut_apo AS RUT_APO, CONCAT_WS(' ', a.ape1_apo, a.ape2_apo, a.noms_apo) AS APODERADO, "
        "  c.run_titular AS RUN_TITULAR, c.nom_titular AS NOM_TITULAR, c.monto_chq AS MONTO_CHQ, c.chq_fecha, "
        "  c.fec_ingreso AS FEC_ING, c.usuario_ingreso "
        "FROM fnza_cheques_recibidos c JOIN apoderados a ON a.rut_apo = c.run_apo CROSS JOIN establecimientos e "
        "WHERE c.fec_ingreso BETWEEN ? AND ?");
    // BETWEEN includes both ends, so the last day runs to 23:59:59. Asking for one day, with desde
    // equal to hasta, covers it from midnight.
    platform::Params valores{QDateTime(desde, QTime(0, 0, 0)), QDateTime(hasta, QTime(23, 59, 59))};
    if (!run.isEmpty()) {
        sql += QStringLiteral(" AND c.run_titular = ?");
        valores << run;
    }
    return cn.query(sql + QStringLiteral(" ORDER BY c.folio_chq"), valores);
}

}  // namespace kalmeo::finance
