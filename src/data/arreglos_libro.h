#pragma once
// The statements of the payment windows' opening fix-ups on the fee book. Each fix-up is a step of
// two statements: the first chooses its rows (a plain read, under READ COMMITTED, into a work table
// of the connection's own, with the value each would take), the second writes them in a short
// transaction of its own, taking them in key order and judging every condition that chose each
// again under the row's lock. A row another desk changed in between is left as that desk left it
// and marked passed over, unless it already holds what the step would give it.
//
//   data::AbreArreglosLibro(cn);                       // two statements
//   for (each step) { EligeFilasArreglo(paso, n, cn); ...; EscribeFilasArreglo(paso, n, cn); }
//   const auto resumen = LeeResumenArreglos(cn);       // one
//   data::CierraArreglosLibro(cn);                     // two
//
// Every function sends exactly one statement unless it says otherwise, whatever the rows. Rows in
// 'nula', 'reti' or 'rpto' keep their state in every step.

#include "platform/database.h"

#include <QList>
#include <QString>

#include <vector>

namespace kalmeo::data {

struct PasoArregloLibro {
    QString nombre;   // what the step does, for the anomaly texts and the tests' hook
    QString fila;     // what one of its rows is ("Cuota", "Mensualidad", "Pagaré")
    QString elige;    // INSERT … SELECT of the rows
    QString escribe;  // UPDATE of the chosen rows
    platform::Params valoresElige;  // each bound after the step number
    platform::Params valoresEscribe;
};

// --- The steps ------------------------------------------------------------------------------------

// How a fee detail whose total is smaller than its credit is derived.
enum class CreditoDetalle {
    ConTotal,  // 'cred' only when the total is above 0; a detail of total 0 with a credit keeps its state
    SinTotal,  // 'cred' whatever the total
};

// The fee details from `desde` on take the state their total and credit give ('clda' equal,
// 'abon' short but credited, 'impg' nothing credited, 'cred' over). `soloProtestadas`: only those
// in 'prot'. Details of the months `marcas` marks (see MarcaDetallesListaNegra) are passed over.
PasoArregloLibro DerivaEstadosDetalles(int desde, CreditoDetalle credito, bool soloProtestadas,
                                        const QList<int>& marcas = {});
// The month rows from `desde` on, the same way from their amount and credit ('cred' whatever the
// amount); the months `marcas` marks are passed over.
PasoArregloLibro DerivaEstadosMensualidades(int desde, const QList<int>& marcas = {});
// The month rows of months 3 to 12 from `desde` on that are neither paid nor unpaid are closed at
// what they have been credited: their amount becomes their credit, their state 'clda'; a month with
// a fee under it still owed (its net above its credit, not annulled, withdrawn or renegotiated) stays
// open.
PasoArregloLibro CierraMensualidadesAbonadas(int desde);

// The fee details of the years `annos` (none: nothing) whose student's guardian the blacklist
// blocks for the detail's month, with the student under the guardian in apo_x_alu that year,
// become 'prot'.
PasoArregloLibro MarcaDetallesListaNegra(const QList<int>& annos);
// The month rows of the years `annos` of a guardian the blacklist blocks for the month, who has a
// student in apo_x_alu that year, become 'prot'.
PasoArregloLibro MarcaMensualidadesListaNegra(const QList<int>& annos);

// The fee details after `despues` with a positive discount exemption get it added to their
// payment-type exemption, and the discount exemption becomes 0, in one write.
PasoArregloLibro MueveExencionesDescuento(int despues);

// The IOUs that a payment-gateway collection of a rescheduling ("Repactacion") has paid, by the
// guardian's RUT and the date alone, are settled (amount 0, "SI"): a rescheduling's IOU of
// fnza_mensualidad_pagare is paid by the collection due one year after it, one of the 2023
// rescheduling by the collection of its own due date.
PasoArregloLibro SaldaPagares();
PasoArregloLibro SaldaPagares2023();

// --- Running them ---------------------------------------------------------------------------------

// The session for the fix-ups: READ COMMITTED (a choosing read takes no lock, a write waits only for
// the rows it changes), a lock wait of at most two seconds, and the empty work table. Two
// statements. CierraArreglosLibro gives the session back what it had and drops the work table (two
// statements; call it on failure too).
void AbreArreglosLibro(platform::Connection& cn);
void CierraArreglosLibro(platform::Connection& cn);

// The rows `paso` would change now, as step number `numero`; returns how many.
qint64 EligeFilasArreglo(const PasoArregloLibro& paso, int numero, platform::Connection& cn);
// Writes the chosen rows of step `numero` that still qualify under their locks. The caller runs it
// inside its transaction.
void EscribeFilasArreglo(const PasoArregloLibro& paso, int numero, platform::Connection& cn);

struct ResumenPasoArreglo {
    int numero = 0;
    qint64 escritas = 0;        // changed by the step
    qint64 yaArregladas = 0;    // changed alike by another opening meanwhile
    QList<qint64> pasadas;      // changed otherwise by another desk meanwhile: left as they are
};
// One entry per step that chose rows, by step number.
std::vector<ResumenPasoArreglo> LeeResumenArreglos(platform::Connection& cn);

}  // namespace kalmeo::data
