/*
 * Keeps the coupon drop list, hands finished receipts to the connector's tables and arbitrates who
 * owns an electronic folio. A drop row goes from 'eliminar' to kDropRestituido and back, and the
 * three marking functions share rearmaDrop so that they treat an existing row alike. For folios
 * the table's unique key decides between desks: ReclamaFolio and the two inserts rely on the
 * server refusing a duplicate. LeeDatosEmision gathers what an issue needs in one read. The row
 * locks taken here last only as long as the caller's transaction, so the locking reads need one
 * open.
 */
#include "data/caja_electronica.h"

#include "data/columnas.h"

#include <QStringList>

namespace kalmeo::data {

namespace {

// A drop order withdrawn when its coupon went back into collection is a pending one again when the
// coupon leaves once more; any other row stays as it is.
QString rearmaDrop()
{
    // The column is written with its table name because MarcaCuponesEnCobranza uses this in an
    // INSERT ... SELECT over fnza_deta_cupones, which has an estado too; the bare name would be
    // ambiguous there. Only the state is set, so a row made pending again keeps its earlier
    // amount.
    return QStringLiteral("estado = IF(fnza_elimina_cobranza.estado = '%1', VALUES(estado), fnza_elimina_cobranza.estado)")
        .arg(QLatin1String(kDropRestituido));
}

}  // namespace

bool MarcaCuponEliminacion(const QString& rutApo, const QString& cabBol, const QString& numCup, const QDate& fechVen,
                           common::Pesos monto, platform::Connection& cn)
{
    // A row in a state other than withdrawn ends the call here with false. The insert's count
    // alone could not tell this case: on a connection that counts matched rows, MySQL reports 1
    // for an existing row left unchanged, the same as for a new one.
    if (cn.scalar(QStringLiteral("SELECT 1 FROM fnza_elimina_cobranza WHERE rut_apo = ? AND cab_bol = ? AND num_cup = ? "
                                 "AND fech_ven = ? AND estado <> ?"),
                  {cortaAColumna(rutApo, 10), cortaAColumna(cabBol, 100), cortaAColumna(numCup, 100), fechVen,
                   QLatin1String(kDropRestituido)})
            .isValid())
        return false;
    const qint64 n = cn.execute(
        QStringLiteral("INSERT INTO fnza_elimina_cobranza (rut_apo, cab_bol, num_cup, fech_ven, monto, estado) "
                       "VALUES (?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE %1")
            .arg(rearmaDrop()),
        {cortaAColumna(rutApo, 10), cortaAColumna(cabBol, 100), cortaAColumna(numCup, 100), fechVen, monto.valor(),
         QStringLiteral("eliminar")});
    // MySQL counts 1 for an inserted row and 2 for an existing one that the update changed, so
    // both a new order and one made pending again give true.
    return n >= 1;
}

void MarcaCuponesEliminacion(const QString& rutApo, const std::vector<CuponAEliminar>& cupones, platform::Connection& cn)
{
    if (cupones.empty())
        return;
    // The same duplicate rule as the single version, but without a result: the caller does not
    // learn which coupons were new, pending again or left alone.
    platform::BatchInsert lote(cn,
                               QStringLiteral("INSERT INTO fnza_elimina_cobranza (rut_apo, cab_bol, num_cup, fech_ven, "
                                              "monto, estado)"),
                               QStringLiteral("ON DUPLICATE KEY UPDATE ") + rearmaDrop(),
                               platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    for (const CuponAEliminar& c : cupones)
        lote.add({cortaAColumna(rutApo, 10), cortaAColumna(c.cabBol, 100), cortaAColumna(c.numCup, 100), c.fechVen,
                  c.monto.valor(), QStringLiteral("eliminar")});
    lote.finish();
}

void MarcaCuponesEnCobranza(const QString& rutApo, const std::vector<CuponBuscado>& cupones, platform::Connection& cn)
{
    // Without coupons the derived table below would have no SELECT in it and the statement would
    // not parse.
    if (cupones.empty())
        return;
    // The coupons sought as a derived table of bound values; a coupon is the first of its due
    // date and number (the same characters) among the guardian's pending books, and only one in
    // collection is marked.
    QStringList buscados;
    // Placeholders are filled by position, so the values are gathered in the order of the SQL
    // text: two for the select list, three per coupon, then five for the conditions. Two coupons
    // make 2 + 6 + 5 = 13 values.
    platform::Params valores{cortaAColumna(rutApo, 10), QStringLiteral("eliminar")};
    for (const CuponBuscado& c : cupones) {
        // Only the first SELECT names the columns, since a UNION takes its column names from
        // there.
        buscados << (buscados.isEmpty() ? QStringLiteral("SELECT ? AS vcto, ? AS numero, ? AS num_cup")
                                        : QStringLiteral("SELECT ?, ?, ?"));
        valores << c.vencimiento << cortaAColumna(c.numero, 100) << cortaAColumna(c.numCup, 100);
    }
    valores << QStringLiteral("PE") << rutApo << QStringLiteral("GC") << QStringLiteral("PE") << rutApo;
    // The NOT EXISTS looks at earlier coupons whatever their state. If folios 10 and 12 share a
    // due date and number and only 12 is in 'GC', nothing is marked: 10 is the first but not in
    // collection, and 12 is not the first. BINARY compares the numbers byte by byte, not by the
    // column's collation.
    cn.execute(QStringLiteral("INSERT INTO fnza_elimina_cobranza (rut_apo, cab_bol, num_cup, fech_ven, monto, estado) "
                              "SELECT ?, b.numero, b.num_cup, b.vcto, d.valor, ? FROM (%1) b "
                              "JOIN fnza_deta_cupones d ON d.vcto = b.vcto AND BINARY d.numero = b.numero "
                              "JOIN fnza_cuponeras c ON c.folio_cuponera = d.folio_cuponera "
                              "WHERE c.esta_fin = ? AND c.rut_apo = ? AND d.estado = ? AND NOT EXISTS ("
                              "SELECT 1 FROM fnza_deta_cupones d2 JOIN fnza_cuponeras c2 ON c2.folio_cuponera = "
                              "d2.folio_cuponera WHERE c2.esta_fin = ? AND c2.rut_apo = ? AND d2.vcto = d.vcto AND "
                              "BINARY d2.numero = d.numero AND d2.folio_cupon < d.folio_cupon) ORDER BY d.folio_cupon "
                              "ON DUPLICATE KEY UPDATE %2")
                   .arg(buscados.join(QStringLiteral(" UNION ALL ")), rearmaDrop()),
               valores);
}

void RestituyeCuponesEliminacion(const QString& rutApo, const std::vector<CuponAEliminar>& cupones,
                                 platform::Connection& cn)
{
    // The condition on the state limits this to pending orders: a coupon without a row, already
    // withdrawn or in another state is passed over silently. Key values are cut to the same widths
    // as when the order was written, so that they meet the stored row.
    for (const CuponAEliminar& c : cupones)
        cn.execute(QStringLiteral("UPDATE fnza_elimina_cobranza SET estado = ? WHERE rut_apo = ? AND cab_bol = ? AND "
                                  "num_cup = ? AND fech_ven = ? AND estado = ?"),
                   {QLatin1String(kDropRestituido), cortaAColumna(rutApo, 10), cortaAColumna(c.cabBol, 100),
                    cortaAColumna(c.numCup, 100), c.fechVen, QStringLiteral("eliminar")});
}

QString TablaTraspaso(int coordinador)
{
    // These fixed names are spliced into SQL by EscribeTraspaso, so a new coordinator needs its
    // own case here as well as its table.
    switch (coordinador) {
    case 1: return QStringLiteral("fnza_temp_boleta_electronica");
    case 2: return QStringLiteral("fnza_temp_boleta_electronica_2");
    case 3: return QStringLiteral("fnza_temp_boleta_electronica_3");
    case 4: return QStringLiteral("fnza_temp_boleta_electronica_4");
    case 5: return QStringLiteral("fnza_temp_boleta_electronica_5");
    default: return {};
    }
}

qint64 EscribeTraspaso(int coordinador, const QString& boleta, const QString& boleta64, const QString& certificado,
                       platform::Connection& cn)
{
    const QString tabla = TablaTraspaso(coordinador);
    // Stops before the SQL is built, as an empty name would leave an UPDATE without a table. The
    // caller sees the same 0 as for a table without rows.
    if (tabla.isEmpty())
        return 0;
    // There is no WHERE and no insert, so the row must be there beforehand. The sector column,
    // which other reads here take from the first table, is left as it was.
    return cn.execute(QStringLiteral("UPDATE %1 SET boleta = ?, boleta_64 = ?, certificado_digital = ?").arg(tabla),
                      {boleta, boleta64, cortaAColumna(certificado, 255)});
}

std::optional<FolioReclamado> LeeFolioReclamado(const QString& base, qint64 folio, platform::Connection& cn)
{
    // FOR UPDATE holds the claim until the caller's transaction ends; under autocommit the lock
    // would be gone as soon as the read returned.
    auto rs = cn.query(QStringLiteral("SELECT usuario, run_apo FROM fnza_folios_electronicos "
                                      "WHERE base_contable = ? AND tipo_doc = ? AND folio = ? FOR UPDATE"),
                       {base, QStringLiteral("B"), folio});
    if (rs.isEmpty())
        return std::nullopt;
    return FolioReclamado{rs.field(0).toString(), rs.field(1).toString()};
}

// The sector is trimmed for the join but returned as stored, so a caller comparing it must allow
// for blanks around it. FOR UPDATE does not reach into the derived table, which leaves the
// hand-off row unlocked.
ReclamoDelCampus LeeFolioReclamadoDelCampus(qint64 folio, platform::Connection& cn)
{
    // The campus row drives the join, so its sector comes back with or without a claim; the claim
    // (or, where none, the range it would fall in) is what the read locks.
    auto rs = cn.query(QStringLiteral("SELECT t.sector, f.usuario, f.run_apo, f.folio FROM (SELECT sector FROM "
                                      "fnza_temp_boleta_electronica ORDER BY id LIMIT 1) t LEFT JOIN "
                                      "fnza_folios_electronicos f ON f.base_contable = TRIM(t.sector) AND f.tipo_doc = ? "
                                      "AND f.folio = ? FOR UPDATE"),
                       {QStringLiteral("B"), folio});
    ReclamoDelCampus r;
    if (rs.isEmpty())
        return r;
    r.sector = rs.field(0).toString();
    // The folio tells whether a claim was joined: the join requires it to equal the one sought, so
    // it is null only when no claim matched. An empty hand-off table returned above with neither
    // sector nor claim.
    if (!rs.field(3).isNull())
        r.reclamo = FolioReclamado{rs.field(1).toString(), rs.field(2).toString()};
    return r;
}

// An empty result means success here, the reverse of LeeFolioReclamado, where it means that nobody
// holds the folio. A filled one is a refusal, and enLibro has to be tested before the holder is
// read.
std::optional<FolioReclamado> ReclamaFolio(const QString& base, qint64 folio, const QString& usuario,
                                           const QString& runApo, const QString& colegio, platform::Connection& cn)
{
    // Claimed only while the campus has not booked the folio: the check reads the receipts as
    // they stand, under the insert's own locks, so a booking committed since the caller looked is
    // seen here.
    try {
        // Check and insert are one statement. The school code is cut to its first six characters
        // to match colegio6.
        const qint64 insertadas = cn.execute(
            QStringLiteral("INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, run_apo, colegio, fecha) "
                           "SELECT ?, ?, ?, ?, ?, NOW() FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM fnza_boletas WHERE "
                           "folio_blta_fisico = ? AND colegio6 = ? AND tipo_doc = ? AND tipo_blta = ? AND "
                           "espejo_2004 = ?)"),
            {cortaAColumna(base, 64), folio, cortaAColumna(usuario, 50), cortaAColumna(runApo, 15),
             cortaAColumna(colegio, 15), folio, colegio.left(6), QStringLiteral("blta"), 3, 0});
        // No row inserted and no error means that the NOT EXISTS failed: the receipt is booked.
        // User and guardian stay empty in this answer, as there is no holder to report.
        if (insertadas == 0) {
            FolioReclamado enLibro;
            enLibro.enLibro = true;
            return enLibro;
        }
        return std::nullopt;
    } catch (const platform::DbError& e) {
        // Only a duplicate key means that the folio is taken; other errors go on to the caller
        // unchanged. A duplicate undoes just the failed statement, so the transaction is still
        // open for the read below.
        if (!e.isDuplicateKey())
            throw;
    }
    // The refused insert holds a shared lock on the row it met until the commit: read under it,
    // the holder cannot change meanwhile, and two desks meeting here do not wait on each other.
    auto rs = cn.query(QStringLiteral("SELECT usuario, run_apo FROM fnza_folios_electronicos "
                                      "WHERE base_contable = ? AND tipo_doc = ? AND folio = ? LOCK IN SHARE MODE"),
                       {cortaAColumna(base, 64), QStringLiteral("B"), folio});
    // Returns a blank holder, not an empty optional, because the latter would tell the caller that
    // it had won the folio.
    if (rs.isEmpty())
        return FolioReclamado{};
    return FolioReclamado{rs.field(0).toString(), rs.field(1).toString()};
}

// The latest enrolment is the one that no other beats. With dates null, 3 March and 10 August, the
// null counts as the year 1000 and loses to both, March loses to August, and August stays. Two on
// the same latest date both stay, and LIMIT 1 takes one of them. Student and year are bound twice,
// first for the course letter and then for the enrolment, so the value list must keep the order of
// the placeholders.
DatosEmision LeeDatosEmision(const QString& paramMes, const QString& paramBodega, qint64 folioFisico,
                             const QString& colegio, const QString& usuario, const QString& rutApo,
                             const QString& runAlu, int agno, platform::Connection& cn)
{
    // One row from nothing, whatever is missing: the user, the guardian, the commune and the
    // enrolment joined by their keys (the latest enrolment of the year: none later, one without a
    // date before every dated one, so that no sort of the joined row is needed), the rest as
    // scalar subqueries; no derived table of each part to build.
    const platform::RecordSet rs = cn.query(
        QStringLiteral("SELECT (SELECT valor FROM cfg WHERE param = ? ORDER BY agno LIMIT 1), "
                       "(SELECT valor FROM cfg WHERE param = ? ORDER BY agno LIMIT 1), "
                       "EXISTS (SELECT 1 FROM fnza_boletas WHERE folio_blta_fisico = ? AND colegio6 = ? AND "
                       "tipo_doc = ? AND tipo_blta = ? AND espejo_2004 = ?), "
                       "(SELECT sector FROM fnza_temp_boleta_electronica ORDER BY id LIMIT 1), "
                       "u.ruta_softland, u.numero_coordinador, u.certificado_digital, p.email, p.dir_apo, g.comuna, "
                       "m.cod_ens, c.cod_des, m.num_gra, (SELECT COALESCE(let_cur, ?) FROM alu_x_cur WHERE "
                       "ci_alu = ? AND agno = ? AND activo_alu = ? LIMIT 1) "
                       "FROM (SELECT 1) x "
                       "LEFT JOIN usuarios u ON u.aut_nombre_usuario = ? "
                       "LEFT JOIN apoderados p ON p.rut_apo = ? "
                       "LEFT JOIN codigos__geograficos g ON g.cod_geo = p.comuna_apo "
                       "LEFT JOIN (matriculas m JOIN codigos_ensenanza c ON c.cod_ens = m.cod_ens) "
                       "ON m.ci_alu = ? AND m.anno_mat = ? AND NOT EXISTS (SELECT 1 FROM matriculas n JOIN "
                       "codigos_ensenanza k ON k.cod_ens = n.cod_ens WHERE n.ci_alu = m.ci_alu AND n.anno_mat = "
                       "m.anno_mat AND n.fec_mat > COALESCE(m.fec_mat, ?)) LIMIT 1"),
        {paramMes, paramBodega, folioFisico, colegio.left(6), QStringLiteral("blta"), 3, 0, QString(), runAlu, agno,
         QStringLiteral("SI"), usuario, rutApo, runAlu, agno, QDate(1000, 1, 1)});
    DatosEmision d;
    if (rs.isEmpty())
        return d;
    // Fields are read by their position in the select list, so a column added in the middle shifts
    // the numbers after it.
    d.mesTrabajo = rs.field(0).toString();
    d.bodega = rs.field(1).toString();
    d.folioEnLibro = rs.field(2).toLongLong() != 0;
    d.sector = rs.field(3).toString();
    d.ruta = rs.field(4).toString();
    d.coordinador = rs.field(5).toString();
    d.certificado = rs.field(6).toString();
    d.correo = rs.field(7).toString();
    d.direccion = rs.field(8).toString();
    // The null test keeps a missing commune apart from one whose name is empty.
    if (!rs.field(9).isNull())
        d.comuna = rs.field(9).toString();
    // The enrolment is joined together with its teaching code, so one whose code has no row in
    // codigos_ensenanza also counts as no enrolment.
    if (!rs.field(10).isNull()) {
        CursoLeido c{rs.field(10).toLongLong(), rs.field(11).toString(), rs.field(12).toString(), std::nullopt};
        // The letter comes from its own subquery, so an enrolment without an active course row
        // still gives a course, only without a letter.
        if (!rs.field(13).isNull())
            c.letra = rs.field(13).toString();
        d.curso = c;
    }
    return d;
}

qint64 UltimoFolioReclamado(const QString& base, platform::Connection& cn)
{
    // MAX over no rows is NULL, which becomes 0. The read takes no lock: two desks may both see
    // 500 and try 501, and the unique key then lets one of them through.
    return cn.scalar(QStringLiteral("SELECT MAX(folio) FROM fnza_folios_electronicos WHERE base_contable = ? AND tipo_doc = ?"),
                     {base, QStringLiteral("B")})
        .toLongLong();
}

void InsertaFolioReclamado(const QString& base, qint64 folio, const QString& usuario, const QString& runApo,
                           const QString& colegio, platform::Connection& cn)
{
    // Unlike ReclamaFolio, this neither looks at the booked receipts nor catches the duplicate.
    // The insert does not name tipo_doc, so the row takes the column's default, while the reads
    // here look for 'B'.
    cn.execute(QStringLiteral("INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, run_apo, colegio, "
                              "fecha) VALUES (?, ?, ?, ?, ?, NOW())"),
               {cortaAColumna(base, 64), folio, cortaAColumna(usuario, 50), cortaAColumna(runApo, 15),
                cortaAColumna(colegio, 15)});
}

void InsertaFoliosReclamados(const QString& base, const std::vector<FolioAReclamar>& folios, const QString& usuario,
                             const QString& colegio, const QDateTime& momento, platform::Connection& cn)
{
    // The empty tail means no ON DUPLICATE clause, so a folio already claimed raises the error and
    // is not overwritten. Base, user, school and time are the same in the whole batch; binding
    // `momento` keeps the time equal even if the rows are split over several inserts, where NOW()
    // could differ.
    platform::BatchInsert lote(cn,
                               QStringLiteral("INSERT INTO fnza_folios_electronicos (base_contable, folio, usuario, run_apo, "
                                              "colegio, fecha)"),
                               {}, platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    for (const FolioAReclamar& f : folios)
        lote.add({cortaAColumna(base, 64), f.folio, cortaAColumna(usuario, 50), cortaAColumna(f.runApo, 15),
                  cortaAColumna(colegio, 15), momento});
    lote.finish();
}

qint64 CambiaRunApoderadoFoliosReclamados(const QString& rutViejo, const QString& rutNuevo, platform::Connection& cn)
{
    // There is no filter on base_contable, so the guardian's receipt claims move in whichever
    // company database they were made. The new RUT is bound first and the old one second.
    return cn.execute(QStringLiteral("UPDATE fnza_folios_electronicos SET run_apo = ? WHERE run_apo = ? AND tipo_doc = ?"),
                      {rutNuevo, rutViejo, QStringLiteral("B")});
}

}  // namespace kalmeo::data
