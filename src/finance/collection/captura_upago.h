#pragma once
// "Captura Upago": the payment gateway's workbook of collected fee payments (sheet "transactions")
// read into this connection's work table, and each new paid line stored in the campus's
// `fnza_upago_recaudado` and queued for the network's payments table `pagos_bci`, from which the
// mass receipts issue the gateway's receipts. One transaction stores the lines, queues their rows
// and writes the audit row; the queue then goes to the payments database in one transaction of its
// own and is emptied. A payments database that cannot be reached keeps the queue, which goes at the
// next capture or when the window opens again.
//
// A line is new when no stored row has its nine identifying fields (concept, account, client, RUT,
// debt, amount, due date, state, payment date), compared one by one. Every new line must carry this
// campus's label (its first three characters, or characters 7 to 9 behind "REPAC "): one that does
// not refuses the whole file. Inside the transaction each new line is looked at again under the
// capture's lock (another capture may have stored it since the file was read) and, when its label
// names a fee, with that fee locked (it may have been paid since); a line that no longer qualifies
// is skipped and named in the closing message.
//
// Amounts read as the gateway writes them ("$150.000", "3,00UF", "-5.000"); a fraction, an empty or
// unreadable amount or date refuses its line, which is stored nowhere and named, and so is a line
// paid nothing or less. The closing message counts and totals the lines this capture stored.
//
// Campus settings (`cfg`): CodConvUPAGOVQ (the gateway's agreement code, a number), CODVQ,
// AcademiasVencimientos (the due-date corrections, shared with the academies' capture).

#include "common/dinero.h"
#include "finance/coupons/captura_academias.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kalmeo::finance {

struct EnvioPagosUpago {
    int enviados = 0;
    qint64 pendientes = 0;                          // still queued after the try
    std::optional<platform::MessageRequest> falla;  // what kept them
};
// Sends the queued rows to the payments database (ConexionCentral, opened and closed here) in one
// transaction there; the queue's rows stay locked meanwhile and are deleted once it committed.
EnvioPagosUpago EnviaPagosUpagoPendientes(platform::Connection& cn);

struct ResultadoCapturaUpago {
    bool capturado = false;   // the lines and the audit row were committed
    int pagados = 0;          // lines stored
    common::Pesos total;      // of the lines stored
    qint64 nuevos = 0;        // lines stored
    QStringList rechazadas;   // lines not to be stored, "Fila 7 (cliente): ..."
    QStringList omitidas;     // new lines skipped under the lock
    EnvioPagosUpago envio;
    std::vector<platform::MessageRequest> mensajes;  // to show in order, after the commits
};

// `avance` hears kEtapaGrabacion with 0 done just before the transaction begins.
ResultadoCapturaUpago CapturaUpago(const QString& ruta, platform::Connection& cn, const AvanceCaptura& avance = {});

}  // namespace kalmeo::finance
