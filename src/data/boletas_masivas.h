#pragma once
// Tables of the mass receipts: the bookings confirmed without printing
// (`fnza_log_boletas_no_impresas`), the named locks (`kalmeo_bloqueos`), the card-payment mandates
// (`fnza_pat`), the reported payments' corrections in the payments databases (`pagos_bci`), and the
// guardian RUT correction over the tables that hold it. Every write of these is here.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kalmeo::data {

// --- The download's work table: per connection, so the bank-payments report of this workstation
// reads what its own last download brought.
void CreaTrabajoPagosBanco(platform::Connection& cn);
struct FilaPagosBanco {
    QString rutCli;
    qint64 cabBol = 0;
    QString numCup;
    QDate fechRec, fechVen;
    common::Pesos monto, montoTot;
    QString convenio, colegio;
};
// A row, replacing one of the same key (guardian, header, coupon, due date, agreement).
void InsertaTrabajoPagosBanco(const FilaPagosBanco& fila, platform::Connection& cn);

// One row, stamped with the server's time; IMPRESO stays 'NO'.
void InsertaBoletasNoImpresas(const QString& login, const QString& nombre, qint64 folioInicial, qint64 folioFinal,
                              platform::Connection& cn);

// `cab_bol` from one header to another in a payments database's `pagos_bci`; with a `convenio` of
// 0, whatever the agreement. Returns the rows matched.
qint64 CorrigeCabeceraPagos(const QString& de, const QString& a, qint64 convenio, platform::Connection& cn);

struct MandatoPAT {
    QString rutApo, rutPat;
    common::Pesos monto;
    QDate inicio, termino;
    QString tarjeta;  // enciphered
    int agno = 0;
};
// Added with the server's date and the user's full name; the server's duplicate-key DbError when
// the guardian has a mandate for the year.
void InsertaMandatoPAT(const MandatoPAT& m, const QString& usuario, platform::Connection& cn);
// The guardian's mandate of `agno` rewritten (its guardian and year too); rows matched.
qint64 ActualizaMandatoPAT(const QString& rutApo, int agno, const MandatoPAT& m, platform::Connection& cn);
qint64 EliminaMandatoPAT(const QString& rutApo, int agno, platform::Connection& cn);

// The tables whose `rut_apo` the guardian RUT correction rewrites, in its order.
const QStringList& TablasRutApoderado();
// Every row of `tabla` (one of those) with the guardian RUT `actual` gets `nuevo`; rows matched.
qint64 CambiaRutApoderado(const QString& tabla, const QString& actual, const QString& nuevo, platform::Connection& cn);

}  // namespace kalmeo::data
