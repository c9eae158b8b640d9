#pragma once
// Credit notes: `fnza_ntcr` (the note), `fnza_detalle_ntcr` (its lines), `fnza_glosa` (their
// glosses) and the credit notes' rows of `fnza_folios_electronicos`. Every insert, update
// and delete of the two tables is here; finance/ledger/notas_credito.h adds the lines.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kalmeo::data {

using Folio = qint64;

// The guardian's open pending note of the campus (state 'pend', physical folio 0), created when
// there is none (entered now by `usuario`, date 1111-11-11, total 0), and locked for the rest of
// the transaction either way. Two workstations asking at once get the same note: the second waits
// for the first's and then finds it, through the table's unique key.
Folio NotaPendiente(const QString& runApo, const QString& colegio, const QString& usuario, platform::Connection& cn);

// A pending note that takes no more lines ('penf'); the rows matched.
qint64 CierraNotaLlena(Folio folioNtcr, platform::Connection& cn);

// A line of the note; returns its folio. `folioChq`: the cheque whose protest or rescue writes it.
Folio InsertaLineaNota(Folio folioNtcr, Folio folioBlta, int codGlosa, common::Pesos monto, Folio folioDtll,
                       platform::Connection& cn, std::optional<qint64> folioChq = std::nullopt);

// Raises the note's total by the line's amount (lowers it for a negative one).
qint64 SumaMontoNota(Folio folioNtcr, common::Pesos monto, platform::Connection& cn);

// Deletes a line taken out of its note; the rows matched.
qint64 EliminaLineaNota(Folio folioDtllNtcr, platform::Connection& cn);

// Issues a pending note ('pend' or 'penf', folio 0): folio, payment form, date, state 'aprb', and
// type 3 when electronic. The rows matched (0: issued or annulled meanwhile). A folio already
// issued in the campus for the same kind of note raises the server's duplicate-key DbError.
qint64 EmiteNota(Folio folioNtcr, qint64 folioFisico, const QString& tipoPago, const QDate& fecha, bool electronica,
                 platform::Connection& cn);

// Marks a line annulled, only while it is still valid; the rows matched.
qint64 AnulaLineaNota(Folio folioDtllNtcr, platform::Connection& cn);
// Puts a note in state 'nula', only while it is not; the rows matched.
qint64 AnulaNota(Folio folioNtcr, platform::Connection& cn);
// A null note: folio, annulment date and campus, no lines, amount 0, guardian "00000000-0". The
// duplicate-key DbError when the folio is already issued in the campus.
Folio InsertaNotaNula(qint64 folioFisico, const QDate& fecha, const QString& colegio, const QString& usuario,
                      platform::Connection& cn);

// An electronic folio claimed for a credit note of the company database; the duplicate-key
// DbError when another note claimed it first.
void InsertaFolioNota(const QString& base, qint64 folio, Folio folioNtcr, const QString& usuario,
                      const QString& runApo, const QString& colegio, platform::Connection& cn);

// What the electronic credit-note window does on opening: receipts of one campus code moved to
// another (fnza_boletas.colegio); one whose printed folio the other campus already has stays. The
// rows changed.
qint64 TrasladaBoletasColegio(const QString& desde, const QString& hacia, platform::Connection& cn);

// A payment moved from one fee detail to another takes the credit-note lines of its receipts
// along, as it takes their movements. The rows changed.
qint64 ReapuntaLineasNota(Folio origen, Folio destino, const QList<Folio>& boletas, platform::Connection& cn);

// fnza_glosa: a new gloss (valid by default) and a corrected text.
qint64 InsertaGlosa(const QString& descripcion, platform::Connection& cn);
qint64 ActualizaGlosa(int codGlosa, const QString& descripcion, platform::Connection& cn);

}  // namespace kalmeo::data
