#pragma once
// The read-only cheque lookups: the search by holder or current account and the enquiry of the
// cheques entered in a range of dates. Typed text always reaches SQL bound, inside LIKE patterns
// whose "%", "_" and "!" match only themselves.

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalmeo::finance {

// ---- Cheque search ----

// Holder names beginning with the text, of cheques whose guardian has a row in apoderados.
QStringList BuscaTitularesPorNombre(const QString& texto, platform::Connection& cn);
QStringList BuscaTitularesPorRun(const QString& texto, platform::Connection& cn);
// The account of every cheque whose account contains the text (an empty text lists every cheque).
QStringList BuscaCuentas(const QString& texto, platform::Connection& cn);
QString RunDeTitular(const QString& nombre, platform::Connection& cn);
QString TitularDeRun(const QString& run, platform::Connection& cn);

// The cheques of the holder and/or the account, with bank, state, factoring company and return
// reason; the dates as day-month-year and what the cheque lacks (a company, a reason) empty, so
// that the list shows the user neither English months nor "Null". Every column is headed in words,
// the hidden folio too, which its workbook heads as the list does.
platform::RecordSet ChequesDeTitular(const QString& run, const QString& ctaCte, platform::Connection& cn);

// ---- Holder enquiry ----

struct TitularLista {
    QString nombre;
    qint64 cuerpo = 0;  // the first eight characters of the RUT as a number
};
std::vector<TitularLista> BuscaTitularesConsulta(const QString& texto, platform::Connection& cn);
QStringList BuscaRutsConsulta(const QString& texto, platform::Connection& cn);
// The RUT built from a body: body, "-", check digit, with a leading "0" to ten characters.
QString RutDeCuerpo(qint64 cuerpo);

// Cheques entered from `desde` 00:00:00 to `hasta` 23:59:59, of one holder when `run` is not empty.
platform::RecordSet ChequesIngresados(const QDate& desde, const QDate& hasta, const QString& run,
                                      platform::Connection& cn);

}  // namespace kalmeo::finance
