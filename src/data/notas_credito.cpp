/*
 * Carries a credit note from its first pending row to issue or annulment, one statement per step
 * on the caller's connection. A pending note's folio ties the steps together: lines are inserted
 * under it, the total is adjusted in a separate call, and issuing gives the note its physical
 * folio. Nothing here begins or commits a transaction, so steps that must hold together, such as a
 * line and its amount, need one around them. Issuing and annulling test the stored state in their
 * WHERE, so a repeated call matches no row.
 */
#include "data/notas_credito.h"

#include "data/campus.h"
#include "data/columnas.h"
#include "platform/marcas_sql.h"

namespace kalmeo::data {

using platform::Connection;

Folio NotaPendiente(const QString& runApo, const QString& colegio, const QString& usuario, Connection& cn)
{
    // An open pending note of the guardian and campus collides on `pendiente`: its folio becomes
    // the insert id and nothing of it changes.
    cn.execute(QStringLiteral("INSERT INTO fnza_ntcr (fecha_ingreso, usuario_ingreso, fecha_ntcr, run_apo, "
                              "folio_fisico_ntcr, colegio, estado_ntcr, monto_ntcr) "
                              "VALUES (NOW(), ?, '1111-11-11', ?, 0, ?, 'pend', 0) "
                              "ON DUPLICATE KEY UPDATE folio_ntcr = LAST_INSERT_ID(folio_ntcr)"),
               {cortaAColumna(usuario, 100), cortaAColumna(runApo, 15), CodigoCampus(colegio)});
    // Read right after the insert and on the same connection: the server keeps this id per
    // connection, and a later insert replaces it.
    return cn.lastInsertId();
}

// EmiteNota accepts 'penf' as well as 'pend', so a note closed to new lines can still be issued.
qint64 CierraNotaLlena(Folio folioNtcr, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_ntcr SET estado_ntcr = 'penf' WHERE folio_ntcr = ?"), {folioNtcr});
}

// Writes the line alone. The note's total does not follow by itself: SumaMontoNota has to be
// called with the same amount, in the same transaction.
Folio InsertaLineaNota(Folio folioNtcr, Folio folioBlta, int codGlosa, common::Pesos monto, Folio folioDtll,
                       Connection& cn, std::optional<qint64> folioChq)
{
    // Without a cheque the empty QVariant stores NULL in `folio_chq`, not a folio 0.
    cn.execute(QStringLiteral("INSERT INTO fnza_detalle_ntcr (folio_ntcr, blta_rel, cod_glosa, monto_pago, "
                              "folio_dtll_rel, folio_chq) VALUES (?, ?, ?, ?, ?, ?)"),
               {folioNtcr, folioBlta, codGlosa, monto.valor(), folioDtll,
                folioChq ? QVariant(*folioChq) : QVariant()});
    return cn.lastInsertId();
}

qint64 SumaMontoNota(Folio folioNtcr, common::Pesos monto, Connection& cn)
{
    // The server adds to the stored value, so two workstations adding at once lose neither amount.
    // A total of 30000 with a line of -5000 becomes 25000.
    return cn.execute(QStringLiteral("UPDATE fnza_ntcr SET monto_ntcr = monto_ntcr + ? WHERE folio_ntcr = ?"),
                      {monto.valor(), folioNtcr});
}

// The note's total keeps the deleted line's amount until SumaMontoNota is called with that amount
// negated.
qint64 EliminaLineaNota(Folio folioDtllNtcr, Connection& cn)
{
    return cn.execute(QStringLiteral("DELETE FROM fnza_detalle_ntcr WHERE folio_dtll_ntcr = ?"), {folioDtllNtcr});
}

qint64 EmiteNota(Folio folioNtcr, qint64 folioFisico, const QString& tipoPago, const QDate& fecha, bool electronica,
                 Connection& cn)
{
    // The WHERE lets a note be issued once: afterwards its folio is no longer 0 and its state is
    // 'aprb'. A flag of 1 sets type 3, and 0 writes back the type the row already had.
    return cn.execute(QStringLiteral("UPDATE fnza_ntcr SET folio_fisico_ntcr = ?, tipo_pago = ?, fecha_ntcr = ?, "
                                     "estado_ntcr = 'aprb', tipo_ntcr = IF(?, 3, tipo_ntcr) "
                                     "WHERE folio_ntcr = ? AND folio_fisico_ntcr = 0 AND estado_ntcr IN ('pend', 'penf')"),
                      {folioFisico, cortaAColumna(tipoPago, 4), fecha, electronica ? 1 : 0, folioNtcr});
}

// Unlike EliminaLineaNota, this keeps the row and only flags it; the note's total is not touched.
qint64 AnulaLineaNota(Folio folioDtllNtcr, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_ntcr SET nulo = 'SI' WHERE folio_dtll_ntcr = ? AND nulo = 'NO'"),
                      {folioDtllNtcr});
}

// Only the note's own row changes: its lines keep their `nulo` value and its total stays.
qint64 AnulaNota(Folio folioNtcr, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_ntcr SET estado_ntcr = 'nula' WHERE folio_ntcr = ? AND estado_ntcr <> 'nula'"),
                      {folioNtcr});
}

// The row is born in 'nula' with its physical folio already set, so it never passes through
// EmiteNota, which takes only pending notes with folio 0.
Folio InsertaNotaNula(qint64 folioFisico, const QDate& fecha, const QString& colegio, const QString& usuario,
                      Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_ntcr (fecha_ingreso, usuario_ingreso, fecha_ntcr, run_apo, "
                              "folio_fisico_ntcr, tipo_pago, colegio, estado_ntcr, monto_ntcr) "
                              "VALUES (NOW(), ?, ?, '00000000-0', ?, 'otro', ?, 'nula', 0)"),
               {cortaAColumna(usuario, 100), fecha, folioFisico, CodigoCampus(colegio)});
    return cn.lastInsertId();
}

// The note must already have its row, since its folio is stored here. A plain insert is used so
// that a folio already claimed raises an error instead of being overwritten.
void InsertaFolioNota(const QString& base, qint64 folio, Folio folioNtcr, const QString& usuario, const QString& runApo,
                      const QString& colegio, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_folios_electronicos (base_contable, tipo_doc, folio, folio_ntcr, usuario, "
                              "run_apo, colegio, fecha) VALUES (?, 'N', ?, ?, ?, ?, ?, NOW())"),
               {cortaAColumna(base, 64), folio, folioNtcr, cortaAColumna(usuario, 50), cortaAColumna(runApo, 15),
                cortaAColumna(colegio, 15)});
}

// IGNORE turns the duplicate-key error into a warning, so one clashing receipt does not stop the
// others from moving.
qint64 TrasladaBoletasColegio(const QString& desde, const QString& hacia, Connection& cn)
{
    // A receipt whose folio the other campus already has stays where it is (the folio key).
    return cn.execute(QStringLiteral("UPDATE IGNORE fnza_boletas SET colegio = ? WHERE colegio = ?"),
                      {cortaAColumna(hacia, 15), desde});
}

qint64 ReapuntaLineasNota(Folio origen, Folio destino, const QList<Folio>& boletas, Connection& cn)
{
    // An empty list would produce `IN ()`, which the server rejects as a syntax error.
    if (boletas.isEmpty())
        return 0;
    // The values follow the order of the marks: new detail, old detail, then the receipts. For
    // receipts 7 and 9 they are destino, origen, 7, 9.
    platform::Params valores{destino, origen};
    for (Folio b : boletas)
        valores.push_back(b);
    return cn.execute(QStringLiteral("UPDATE fnza_detalle_ntcr SET folio_dtll_rel = ? WHERE folio_dtll_rel = ? "
                                     "AND blta_rel IN (%1)")
                          .arg(platform::marcasSql(boletas.size())),
                      valores);
}

qint64 InsertaGlosa(const QString& descripcion, Connection& cn)
{
    cn.execute(QStringLiteral("INSERT INTO fnza_glosa (descripcion) VALUES (?)"), {descripcion});
    return cn.lastInsertId();
}

// Lines store only `cod_glosa`, so a corrected text also applies to the lines already written with
// that gloss.
qint64 ActualizaGlosa(int codGlosa, const QString& descripcion, Connection& cn)
{
    return cn.execute(QStringLiteral("UPDATE fnza_glosa SET descripcion = ? WHERE cod_glosa = ?"), {descripcion, codGlosa});
}

}  // namespace kalmeo::data
