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
// names a fee, with that fee locked (it may have been paid since). A line whose fee has nothing
// left to pay under that lock (paid before or since, covered by a scholarship) is stored but not
// queued: its money is kept as the guardian's to return (`fnza_pagos_por_devolver`) and named in
// the closing message; a line whose fee went away since is skipped and named there too.
//
// Amounts read as the gateway writes them ("$150.000", "3,00UF", "-5.000"); a fraction, an empty or
// unreadable amount or date, or a RUT whose check digit is wrong or missing, refuses its line,
// which is stored nowhere and named, and so is a line paid nothing or less. The closing message
// counts and totals the lines this capture queued as payments.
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
    int pagados = 0;          // lines stored and queued as payments
    common::Pesos total;      // of the lines queued
    qint64 nuevos = 0;        // lines stored
    QStringList porDevolver;  // lines stored for fees with nothing left to pay, kept to return
    common::Pesos totalPorDevolver;
    QStringList rechazadas;   // lines not to be stored, "Fila 7 (cliente): ..."
    QStringList omitidas;     // new lines skipped under the lock
    EnvioPagosUpago envio;
    std::vector<platform::MessageRequest> mensajes;  // to show in order, after the commits
};

// `avance` hears kEtapaGrabacion with 0 done just before the transaction begins.
ResultadoCapturaUpago CapturaUpago(const QString& ruta, platform::Connection& cn, const AvanceCaptura& avance = {});

}  // namespace kalmeo::finance
