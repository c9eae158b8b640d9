#pragma once
// The cheque office's share of the campus day (bench/bench_jornada): the cheques the desks took in
// and linked, protested or rescued one at a time through the management window's change frame, and
// protested from the portfolio list a few at a time, one of a month's two cheques protested from
// either, and sold to a factoring company from the factoring window, as those windows call the
// cheque core. Each
// operation shows what its window shows through the dialogs seam and answers as the user would
// (yes to its confirmation, the campus's authorisation password at its prompts).

#include "platform/database.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>

namespace kalmeo::test {

// The authorisation password the campus's cfg `password_cheques` holds (hashed) in the load run.
QString ClaveChequesJornada();

// The campus's side of these operations: the authorisation password, stored hashed.
void SiembraChequesJornada(platform::Connection& cn);

// "Gestion de Cheques": opened now and then (its opening pass and the shared list's resend), one
// guardian with a linked cheque in portfolio or cleared listed for the year of its date, one such
// cheque of the list changed to "Protestado" (or now and then "Rescatado") from the state the grid
// shows. True when the change was made and showed nothing after it.
bool CambioEstadoChequeJornada(QRandomGenerator& azar, platform::Connection& cn);

// "Protestar Cheques": the portfolio list of the range, a run of one to three rows selected, protested
// row by row until the first failure. True when at least one was protested and none failed.
bool ProtestoListadoJornada(QRandomGenerator& azar, const QDate& desde, const QDate& hasta, platform::Connection& cn);

// A month a desk's receipt `folioBlta` had paid with two cheques, one of which bounced: one of the
// two cheques of a payment of the receipt protested, at random from the portfolio list of the range
// (while it is in portfolio) or by a change of state in the management window. The other cheque
// keeps its share: throws when its link was marked while it is still in portfolio or collected.
// True when the cheque was protested and showed nothing after it.
bool ProtestoUnoDeDosJornada(QRandomGenerator& azar, qint64 folioBlta, const QDate& desde, const QDate& hasta,
                             platform::Connection& cn);

// "Captura de chueques": a rendition workbook of one to four cheques written in `carpeta` and
// imported, both questions answered yes. Its folio is drawn from a range every workstation draws
// from, so two now and then import the same one: one stores it, the other is told it was taken.
// Now and then the last line repeats the first, which creates no cheque. True when it was stored.
bool ImportaRendicionJornada(QRandomGenerator& azar, const QString& carpeta, int puesto, const QDate& dia,
                             platform::Connection& cn);

// The campus's factoring companies (7, 12 and 123), and twenty holders' cheques in portfolio dated
// a month after the day, for them to buy before the desks' own come in.
void SiembraFactoringJornada(platform::Connection& cn, const QDate& dia);

// "Factoring": opened now and then (its opening pass as on `dia`, and its companies), one holder with cheques no
// company holds listed, one to three of the listed "Vigente" or "Factoring" rows marked and sold to
// a company of the list, and the company's workbook written (then removed); the cheques left out
// (another workstation sold or changed them first) told as the window tells them. True when at
// least one cheque was sold and none was left out.
bool VentaFactoringJornada(QRandomGenerator& azar, const QDate& dia, platform::Connection& cn);

}  // namespace kalmeo::test
