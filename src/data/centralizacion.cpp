/*
 * Writes the rows by which the accounting journal takes back payments already posted. One function
 * builds them from a list in memory; the other two let the server derive them from a credit note's
 * lines, finding each line's movement with a shared subquery. What a note takes is positive and
 * what an annulled line gives back is negative, so the two cancel when summed.
 */
#include "data/centralizacion.h"

#include <QStringList>

namespace kalmeo::data {

namespace {

// A note line's payment: the receipt's movement on the line's fee (the first, when it has two).
const QString kMovimientoDeLinea = QStringLiteral(
    "(SELECT MIN(dm.folio_mvto) FROM fnza_dtll_mvto dm WHERE dm.folio_blta = l.blta_rel "
    "AND dm.folio_dtll = l.folio_dtll_rel)");

}  // namespace

// The switch has no default, so a compiler can warn when an enumerator is added without its code.
// Protesto breaks out to the final return, which also gives every path a value.
QString CodigoDocumentoReverso(DocumentoReverso d)
{
    switch (d) {
    case DocumentoReverso::Anulacion:
        return QStringLiteral("nula");
    case DocumentoReverso::Devolucion:
        return QStringLiteral("devo");
    case DocumentoReverso::NotaCredito:
        return QStringLiteral("ntcr");
    case DocumentoReverso::Protesto:
        break;
    }
    return QStringLiteral("prto");
}

qint64 AnotaReversos(DocumentoReverso documento, const QDate& fecha, const std::vector<Reverso>& reversos,
                     platform::Connection& cn)
{
    // One statement whatever the receipt's number of payments: a receipt has a few.
    platform::Params valores;
    // Each row adds one group of six marks and six values; the two lists must grow together.
    QStringList filas;
    for (const Reverso& r : reversos) {
        if (r.monto == common::Pesos())
            continue;
        filas << QStringLiteral("(?, ?, ?, ?, ?, ?)");
        // A reversal without a cheque binds a null QVariant, stored as NULL.
        valores << fecha << CodigoDocumentoReverso(documento) << r.folioBlta << r.folioMvto << r.monto.valor()
                << (r.folioChq ? QVariant(*r.folioChq) : QVariant());
    }
    // Also reached when every amount was 0: a VALUES with no groups is not valid SQL.
    if (filas.isEmpty())
        return 0;
    return cn.execute(QStringLiteral("INSERT INTO fnza_centralizacion_reversos (fecha, documento, folio_blta, folio_mvto, "
                                     "monto, folio_chq) VALUES ") +
                          filas.join(QStringLiteral(", ")),
                      valores);
}

// The movement subquery appears twice, as the value and as a condition, so a line whose fee has no
// movement on the receipt is left out instead of stored without one. `folio_ntcr` must be filled
// here, because AnotaLineaNotaAnulada looks for the issue by it.
qint64 AnotaReversosNota(Folio folioNtcr, const QDate& fecha, platform::Connection& cn)
{
    return cn.execute(QStringLiteral("INSERT INTO fnza_centralizacion_reversos (fecha, documento, folio_blta, folio_mvto, "
                                     "monto, folio_chq, folio_ntcr) SELECT ?, ?, l.blta_rel, ") +
                          kMovimientoDeLinea +
                          QStringLiteral(", l.monto_pago, l.folio_chq, l.folio_ntcr FROM fnza_detalle_ntcr l "
                                         "WHERE l.folio_ntcr = ? AND l.nulo = 'NO' AND l.monto_pago <> 0 AND ") +
                          kMovimientoDeLinea + QStringLiteral(" IS NOT NULL"),
                      {fecha, CodigoDocumentoReverso(DocumentoReverso::NotaCredito), folioNtcr});
}

// A line of 30000 posted at issue gets a row of -30000. The test `r.monto > 0` accepts only the
// issue's rows as proof of posting, not the negative ones of other annulled lines. Nothing here
// checks for an earlier call, so each line is to be sent once.
qint64 AnotaLineaNotaAnulada(Folio folioDtllNtcr, const QDate& fecha, platform::Connection& cn)
{
    // Only a note whose issue was posted (one issued before the journal posted notes never was).
    return cn.execute(QStringLiteral("INSERT INTO fnza_centralizacion_reversos (fecha, documento, folio_blta, folio_mvto, "
                                     "monto, folio_chq, folio_ntcr) SELECT ?, ?, l.blta_rel, ") +
                          kMovimientoDeLinea +
                          QStringLiteral(", -l.monto_pago, l.folio_chq, l.folio_ntcr FROM fnza_detalle_ntcr l "
                                         "WHERE l.folio_dtll_ntcr = ? AND l.monto_pago <> 0 AND ") +
                          kMovimientoDeLinea +
                          QStringLiteral(" IS NOT NULL AND EXISTS (SELECT 1 FROM fnza_centralizacion_reversos r "
                                         "WHERE r.folio_ntcr = l.folio_ntcr AND r.documento = ? AND r.monto > 0)"),
                      {fecha, CodigoDocumentoReverso(DocumentoReverso::NotaCredito), folioDtllNtcr,
                       CodigoDocumentoReverso(DocumentoReverso::NotaCredito)});
}

}  // namespace kalmeo::data
