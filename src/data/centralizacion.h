#pragma once
// What the accounting journal posts after a receipt was issued (fnza_centralizacion_reversos): each
// document that takes back part of a receipt's payment (an annulment, a refund, a credit note issued,
// a cheque's protest from the portfolio list) writes one row per payment movement, with its date and
// what it took, inside the transaction that takes the money back. A credit note's line or note
// annulled after its issue writes the line's amount back with its sign turned.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>

#include <optional>
#include <vector>

namespace kalmeo::data {

using Folio = qint64;

enum class DocumentoReverso { Anulacion, Devolucion, NotaCredito, Protesto };
// The code stored for the document: "nula", "devo", "ntcr", "prto".
QString CodigoDocumentoReverso(DocumentoReverso d);

struct Reverso {
    Folio folioBlta = 0, folioMvto = 0;
    common::Pesos monto;  // what the document took back of the movement's payment
    std::optional<qint64> folioChq;
};
// The document's rows, one statement; nothing for none, and none of 0 pesos.
qint64 AnotaReversos(DocumentoReverso documento, const QDate& fecha, const std::vector<Reverso>& reversos,
                     platform::Connection& cn);
// A credit note issued on `fecha`: its valid lines, each on the payment of its receipt and fee.
qint64 AnotaReversosNota(Folio folioNtcr, const QDate& fecha, platform::Connection& cn);
// A line annulled on `fecha` gives its amount back, when its note had been issued (a pending note's
// lines were never posted).
qint64 AnotaLineaNotaAnulada(Folio folioDtllNtcr, const QDate& fecha, platform::Connection& cn);

}  // namespace kalmeo::data
