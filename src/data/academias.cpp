/*
 * Moves academy payments and receipts between work tables and stored ones, and keeps the paid mark
 * of inscriptions. A capture goes in order: the work table is prepared, filled in batches, then
 * copied without the lines already stored. Inscriptions can be locked and read with their receipt
 * state before their mark is set. The temporary tables and the row locks belong to the connection,
 * so related calls must share the same one.
 */
#include "data/academias.h"

#include "platform/por_tandas.h"

#include <QStringList>

#include <algorithm>

namespace kalmeo::data {

namespace {

// Serves both the INSERT and the SELECT of the copy, so the two orders cannot drift apart.
// InsertaTemporalUpagoAcademias does not name `monto_adeudado`, which is therefore copied with the
// work table's default.
const char* const kColumnasUpagoAcademias =
    "concepto, cuenta, cliente, rut, deuda, monto, monto_adeudado, vencimiento, estado, fecha_pago, deuda_id, id, "
    "cliente_id, email, consumo_id, cobrado, pasarela_pago, pago_cliente";

// A blank date becomes NULL, which the copy's null-safe comparison matches with another NULL.
QVariant fechaAcademiaONula(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

}  // namespace

void PreparaTemporalUpagoAcademias(platform::Connection& cn)
{
    // LIKE takes over the store's columns and defaults, so the copy can select the same names. IF
    // NOT EXISTS keeps a table left by an earlier capture on this connection, hence the delete
    // that follows.
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS temp_upago_recaudado_academias "
                              "LIKE fnza_upago_recaudado_academias"));
    cn.execute(QStringLiteral("DELETE FROM temp_upago_recaudado_academias"));
}

void InsertaTemporalUpagoAcademias(const std::vector<PagoUpagoAcademia>& pagos, platform::Connection& cn,
                                   const std::function<void(qsizetype insertadas)>& avance)
{
    // With 12,000 payments the calls carry 5000, 5000 and 2000 rows, and `avance` hears 5000,
    // 10,000 and 12,000.
    constexpr size_t kFilasPorTanda = 5000;
    std::vector<platform::Params> filas;
    filas.reserve(std::min(pagos.size(), kFilasPorTanda));
    qsizetype insertadas = 0;
    platform::porTandas(pagos, kFilasPorTanda, [&](std::span<const PagoUpagoAcademia> parte) {
        filas.clear();
        for (const PagoUpagoAcademia& p : parte) {
            // Values match the insert's column list by position; `concepto` appears twice because
            // it also fills `cuenta`.
            filas.push_back({p.concepto, p.concepto, p.cliente, p.rut, p.deuda, p.monto.valor(),
                             fechaAcademiaONula(p.vencimiento), p.estado, fechaAcademiaONula(p.fechaPago), p.deudaId,
                             p.id, p.clienteId, p.email, p.consumoId,
                             p.cobrado ? QVariant(p.cobrado->valor()) : QVariant(), p.pasarelaPago,
                             p.pagoCliente.isValid() ? QVariant(p.pagoCliente) : QVariant()});
        }
        cn.insertRows(QStringLiteral("INSERT INTO temp_upago_recaudado_academias (concepto, cuenta, cliente, rut, "
                                     "deuda, monto, vencimiento, estado, fecha_pago, deuda_id, id, cliente_id, email, "
                                     "consumo_id, cobrado, pasarela_pago, pago_cliente)"),
                      filas);
        insertadas += qsizetype(filas.size());
        if (avance)
            avance(insertadas);
    });
}

PagosAcademiasCopiados CopiaPagosAcademiasNuevos(platform::Connection& cn)
{
    // `<=>` makes two NULLs equal; with plain `=`, a line with a NULL `rut` would never find its
    // stored twin and would be copied at each capture. The amount test also drops NULL amounts.
    // Two identical lines of 5000 with no stored match give `filas` 2 and `monto` 10,000; run
    // again, both find a match and the result is 0 and 0.
    const QString nuevas = QStringLiteral(
        "FROM temp_upago_recaudado_academias t WHERE t.monto > 0 AND NOT EXISTS ("
        "SELECT 1 FROM fnza_upago_recaudado_academias f WHERE f.rut <=> t.rut "
        "AND f.fecha_pago <=> t.fecha_pago AND f.monto <=> t.monto "
        "AND f.vencimiento <=> t.vencimiento AND f.estado <=> t.estado "
        "AND f.deuda <=> t.deuda AND f.concepto <=> t.concepto "
        "AND f.cuenta <=> t.cuenta AND f.cliente <=> t.cliente)");
    // What the copy will store, read as it stands now (a locking read), so the summary tells it.
    const platform::RecordSet suma =
        cn.query(QStringLiteral("SELECT COALESCE(SUM(t.monto), 0) %1 LOCK IN SHARE MODE").arg(nuevas));
    PagosAcademiasCopiados r;
    r.monto = common::Pesos::deCampo(suma.field(0));
    // The server reads the whole selection before it inserts, so the lines are compared with what
    // the store held before this statement.
    r.filas = cn.execute(QStringLiteral("INSERT INTO fnza_upago_recaudado_academias (%1) SELECT %1 %2")
                             .arg(QLatin1String(kColumnasUpagoAcademias), nuevas));
    return r;
}

// A padded value has ten characters, so a second run does not pad it again: `1234567-8` becomes
// `01234567-8` and stays so.
qint64 RellenaRutPagosAcademias(platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_upago_recaudado_academias SET rut = CONCAT('0', rut) "
                                     "WHERE CHAR_LENGTH(rut) = 9"));
}

void ReemplazaBoletasAcademia(const std::vector<BoletaAcademia>& boletas, const QString& usuario,
                              platform::Connection& cn)
{
    // Runs for an empty list too, which leaves the table empty. In the caller's transaction, a
    // rollback after a failed insert brings the former rows back.
    cn.execute(QStringLiteral("DELETE FROM temp_boletas_academia"));
    std::vector<platform::Params> filas;
    filas.reserve(boletas.size());
    for (const auto& b : boletas)
        filas.push_back({b.folio, fechaAcademiaONula(b.fechaPago), fechaAcademiaONula(b.vencimiento), b.rutApo.left(30),
                         b.monto.valor(), b.apoderado.left(216), b.ciAlu.left(33), b.email.left(135),
                         b.alumno.left(291), b.curso.left(30), b.deuda.left(180), b.dirApo.left(300), b.idAcademia,
                         b.comuna.left(60), usuario.left(50), b.filaPago});
    if (!filas.empty())
        // `estado` "Impaga" and `ciudad` "SANTIAGO" are the table's defaults.
        cn.insertRows(QStringLiteral("INSERT INTO temp_boletas_academia (folio, fecha_pago, vencimiento, rut_apo, "
                                     "monto, apoderado, ci_alu, email, alumno, curso, deuda, dir_apo, id_academia, "
                                     "comuna, usuario, fila_pago)"),
                      filas);
}

void RegistraBoletasInscripcion(const std::vector<BoletaInscripcion>& boletas, platform::Connection& cn)
{
    if (boletas.empty())
        return;
    // Its caller's transaction holds it: a savepoint only where it takes several statements.
    platform::BatchInsert lote(
        cn, QStringLiteral("INSERT INTO fnza_academias_boletas (id_inscripcion, folio_blta, origen, fila_pago)"), {},
        platform::BatchInsert::OwnTransaction::ForSeveralStatements);
    for (const BoletaInscripcion& b : boletas)
        lote.add({b.idInscripcion, b.folioBlta, b.origen.left(10), b.filaPago ? QVariant(*b.filaPago) : QVariant()});
    lote.finish();
}

namespace {

// An inscription's number, paid mark and receipt in force, from a row of `i`.
const QString kInscripcionBloqueada = QStringLiteral(
    "SELECT i.id, i.pagado, EXISTS (SELECT 1 FROM fnza_academias_boletas x JOIN fnza_boletas b ON b.folio_blta = "
    "x.folio_blta WHERE x.id_inscripcion = i.id AND b.estado_blta = 'aprb') FROM inscripciones_academias i ");

// Reads by position, so it serves only queries that begin with kInscripcionBloqueada: 0 is the
// number, 1 the paid amount, 2 the EXISTS result as 0 or 1.
InscripcionBloqueada inscripcionDe(const platform::RecordSet& rs, qsizetype i)
{
    return {rs.at(i, 0).toInt(), common::Pesos::deCampo(rs.at(i, 1)), rs.at(i, 2).toInt() != 0};
}

}  // namespace

// The locks last until the caller's transaction ends, so a mark based on this reading must be
// written inside it. For `ids` 9, 4, 4 the result is 4 then 9, and an unknown number gives no row:
// match by `id`, not by position.
std::vector<InscripcionBloqueada> BloqueaInscripciones(const std::vector<int>& ids, platform::Connection& cn)
{
    std::vector<InscripcionBloqueada> r;
    // An empty list would build `IN ()`, which the server rejects as a syntax error.
    if (ids.empty())
        return r;
    QStringList marcas;
    platform::Params valores;
    for (int id : ids) {
        marcas << QStringLiteral("?");
        valores << id;
    }
    const platform::RecordSet rs = cn.query(
        kInscripcionBloqueada + QStringLiteral("WHERE i.id IN (%1) ORDER BY i.id FOR UPDATE").arg(marcas.join(u',')),
        valores);
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back(inscripcionDe(rs, i));
    return r;
}

// The folio is bound twice: to pick the annulled receipt's inscriptions, and to leave that receipt
// out of the search for another in force, whatever its own state. When desk receipt 100 is
// annulled, an inscription also held by receipt 200 in state `aprb` keeps its mark; one held by
// 100 alone goes to 0.
qint64 DesmarcaInscripcionesDeBoletaAnulada(qint64 folioBlta, platform::Connection& cn)
{
    // The desk's receipts only: a gateway line stays collected, its receipt or not. The receipt is
    // already annulled in this transaction, or is being: another receipt in force of the inscription
    // keeps it paid.
    return cn.execute(QStringLiteral("UPDATE inscripciones_academias i JOIN fnza_academias_boletas x ON x.id_inscripcion = "
                                     "i.id AND x.folio_blta = ? AND x.origen = 'caja' SET i.pagado = 0 WHERE i.pagado <> 0 AND NOT EXISTS "
                                     "(SELECT 1 FROM fnza_academias_boletas y JOIN fnza_boletas b ON b.folio_blta = "
                                     "y.folio_blta WHERE y.id_inscripcion = i.id AND y.folio_blta <> ? AND "
                                     "b.estado_blta = 'aprb')"),
                      {folioBlta, folioBlta});
}

std::vector<InscripcionBloqueada> BloqueaInscripcionesDeAcademia(const QString& ciAlu, int agno,
                                                                 const QString& academia, platform::Connection& cn)
{
    // `i.pagado <> 0` sorts as 0 or 1, so unpaid inscriptions 4 and 9 come before paid 2. FOR
    // UPDATE names no table, so the matching `academias` rows are locked as well.
    const platform::RecordSet rs =
        cn.query(kInscripcionBloqueada + QStringLiteral("JOIN academias a ON a.id = i.academia_id WHERE i.rut = ? "
                                                        "AND i.agno = ? AND TRIM(a.nombre) = TRIM(?) "
                                                        "ORDER BY i.pagado <> 0, i.id FOR UPDATE"),
                 {ciAlu, agno, academia});
    std::vector<InscripcionBloqueada> r;
    for (qsizetype i = 0; i < rs.recordCount(); ++i)
        r.push_back(inscripcionDe(rs, i));
    return r;
}

qint64 MarcaInscripcionPagada(int idInscripcion, common::Pesos pagado, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE inscripciones_academias SET pagado = ? WHERE id = ?"),
                      {pagado.valor(), idInscripcion});
}

qint64 MarcaInscripcionesPagadas(const std::vector<int>& idsInscripcion, common::Pesos pagado,
                                 platform::Connection& cn)
{
    constexpr size_t kPorSentencia = 1000;
    return platform::porTandas(idsInscripcion, kPorSentencia, [&](std::span<const int> parte) {
        // The amount is bound first because SET precedes the IN list, then one number for each
        // `?`. A list of 2500 makes statements of 1000, 1000 and 500 numbers.
        platform::Params valores{pagado.valor()};
        for (int id : parte)
            valores << id;
        return cn.execute(QStringLiteral("UPDATE inscripciones_academias SET pagado = ? WHERE id IN (%1)")
                              .arg(QStringList(parte.size(), QStringLiteral("?")).join(u',')),
                          valores);
    });
}

void CargaBoletasSoftland(const std::vector<BoletaContableDia>& boletas, platform::Connection& cn)
{
    cn.execute(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS temp_boletas_softland (folio INT NOT NULL, "
                              "fecha DATE NULL, codaux VARCHAR(10) NULL, montoexento BIGINT NULL, "
                              "PRIMARY KEY (folio)) ENGINE=InnoDB"));
    // Without this, a day loaded earlier on the same connection would mix with the new one.
    cn.execute(QStringLiteral("DELETE FROM temp_boletas_softland"));
    std::vector<platform::Params> filas;
    for (const auto& b : boletas)
        filas.push_back({b.folio, fechaAcademiaONula(b.fecha), b.codaux.left(10), b.montoExento});
    // `folio` is the primary key, and INSERT IGNORE skips a repeated one instead of failing: of
    // two receipts with the same number, the first stays.
    if (!filas.empty())
        cn.insertRows(QStringLiteral("INSERT IGNORE INTO temp_boletas_softland (folio, fecha, codaux, montoexento)"),
                      filas);
}

}  // namespace kalmeo::data
