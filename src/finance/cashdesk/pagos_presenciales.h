#pragma once
// In-person card and transfer payments: recorded apart from the receipt book (no receipt, folio,
// credit or movement), one row of fnza_pagos_manuales each, and listed to a spreadsheet by months
// of a school year or up to a cut-off date.

#include "common/libro_lista.h"
#include "finance/ledger/plan_apoderado.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace kalmeo::finance {

// The guardian's students of the year (a fee detail under the guardian's months of that year, any
// campus), by RUN, with their course text.
std::vector<AlumnoCaja> AlumnosPagoPresencial(const QString& rutApo, int agno, platform::Connection& cn);

enum class MetodoPagoPresencial { Ninguno, Debito, Credito, Transferencia };
// The text stored for the method ("Tarjeta Débito", "Tarjeta MasterCard/Visa", "Transferencia").
QString TextoMetodoPago(MetodoPagoPresencial metodo);

struct PagoPresencial {
    QString nombreApoderado, rutApo, alumno, ciAlu;
    QString monto;  // as typed
    MetodoPagoPresencial metodo = MetodoPagoPresencial::Ninguno;
    QString operacionTarjeta, autorizacionTarjeta;  // card
    QString cuentaTransferencia, operacionTransferencia;  // transfer
    QString glosa;
    int agno = 0;
};

// The checks of "Registrar" in their order, then the amount (whole pesos above 0, read as the
// workstation types amounts) and the student row; the first failing one's message.
std::optional<platform::MessageRequest> ValidaPagoPresencial(const PagoPresencial& p);
// Records a payment that passed the checks, dated `momento`.
void RegistraPagoPresencial(const PagoPresencial& p, const QDateTime& momento, platform::Connection& cn);

// --- The list ----------------------------------------------------------------------------------------

// The month names of `meses`, in upper case, in month order.
QStringList MesesPagosPresenciales(platform::Connection& cn);
// Every column of the payments of school year `agno` registered in months `desde` to `hasta` of any
// calendar year; or of every payment registered before the cut-off day began.
platform::RecordSet PagosPresencialesPorMeses(int agno, int desde, int hasta, platform::Connection& cn);
platform::RecordSet PagosPresencialesAcumulados(const QDate& corte, platform::Connection& cn);
// The list of such a selection: every column under its name, the registration moment as a date cell
// "yyyy-mm-dd hh:mm:ss", the amount and year as numbers, every text as text.
common::ListaLibro ListaPagosPresenciales(const platform::RecordSet& pagos);

}  // namespace kalmeo::finance
