#pragma once
// A month that stops being owed takes its bank coupon out of collection. Once a guardian's month row
// of a campus, month and year has nothing left to pay (credited up to its amount, an amount of 0
// under a full scholarship or a discount, or no row left at all), every coupon of his books of that
// year and campus for that month that the bank or the collection agency could still collect leaves
// collection: one not yet sent to the bank ('GE') is removed at once ('EL'), and so is the agency's
// ('EC'), which the bank no longer holds; one the bank holds ('PE', 'GC', 'RE', 'ME', and 'MC', due
// to pass to the agency) is marked for removal ('DE'), which the user's next order run sends the
// bank, so it never reaches the agency. Each goes on the removal list (`fnza_elimina_cobranza`, the
// drop orders the bank and the agency read) with its removal's row in the coupon log. Should the bank
// collect it all the same, the mass receipts' matching shows the payment as an anomaly, kept as the
// guardian's money to return (cashdesk/desglose_pagos.h). The collection agency's debt of a month
// the guardian owes nothing for on any campus leaves collection with them (data/cobranza.h).
//
// The ledger's writers that can leave a month with nothing to pay (a desk receipt, a credit, a
// detail's amounts fixed, a plan rebuilt after a scholarship, payment form or discount changed, a
// plan handed to another guardian) call it inside their transaction, which holds the month rows
// locked: the month rows are read again under that lock, and the coupons and their books are
// locked as they are read, after the book's rows (finance/shared/bloqueo_libro.h).
//
//   const auto retirados = RetiraCuponesSinDeuda(std::set<Folio>{folioMens}, cn);
//   AvisaCuponesRetirados(retirados, r.avisos);   // one information box naming them

#include "common/dinero.h"
#include "data/mensualidades.h"
#include "finance/shared/bloqueo_libro.h"
#include "finance/shared/error_finanzas.h"
#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QString>

#include <set>
#include <vector>

namespace kalmeo::finance {

using Folio = qint64;

struct CuponRetirado {
    qint64 folioCupon = 0, folioCuponera = 0;
    QString rutApo, numero;
    int mes = 0, agno = 0;
    QDate vencimiento;
    common::Pesos valor;
    bool enBanco = false;  // marked for removal at the bank; otherwise removed before it was ever sent
    QString estadoAnterior;  // taken out: the state it had; put back: the state it takes
    bool cobradoPorElBanco = false;  // not put back: the bank collected it, its payment kept to return
};

// The coupons of these month rows' months that leave collection, taken out; in coupon order.
std::vector<CuponRetirado> RetiraCuponesSinDeuda(const std::set<Folio>& meses, platform::Connection& cn);
// The same for the months of these fee details (their month rows held by the caller).
std::vector<CuponRetirado> RetiraCuponesDeDetalles(const std::set<Folio>& detalles, platform::Connection& cn);
// The same for every month of the guardian's books of the year (his month rows held by the caller,
// or gone).
std::vector<CuponRetirado> RetiraCuponesSinDeuda(const QString& runApo, int agno, platform::Connection& cn);

// The condition, over the coupon of alias `cupon` (of fnza_deta_cupones), that its guardian has a
// month row of its book's campus and year for its month and that row has nothing left to pay: a
// coupon that must not be put back into collection. For the statement that reads the coupons.
QString SqlCuponDeMesSinDeuda(const QString& cupon);

// A payment about to be written on rows the caller holds locked (`libro`), each detail credited its
// amount: the month rows it leaves with nothing to pay, judged on what the lock read. Their coupons
// go before the payment's own rows, so that the receipt's folio is held the least time.
std::set<Folio> MesesQueSaldan(const LibroBloqueado& libro, const std::map<Folio, common::Pesos>& abonos);
std::vector<CuponRetirado> RetiraCuponesDeMesesSaldados(const std::set<Folio>& meses, platform::Connection& cn);

// Month rows given new amounts on rows the caller holds locked (`libro`): those left with nothing to
// pay, and those that had nothing to pay and owe again, judged on the credits the lock read, whatever
// the states of their fees (a frozen fee keeps its own).
struct MesesRepreciados {
    std::set<Folio> saldados, adeudados;
};
MesesRepreciados JuzgaMesesRepreciados(const std::vector<data::MontoMensualidadFijado>& meses,
                                       const LibroBloqueado& libro);

// The ledger writers' calls, inside their transaction: a month row as its derivation read it under
// the lock, when its credit reaches its amount (whatever the state of its fees: a frozen one keeps
// its own), the month rows given, the guardian's year; what was taken out is told in `avisos` (a
// rebuild's in its first result).
void RetiraCuponesSiSaldado(Folio folioMens, const data::EstadoDerivacion& mes, Avisos& avisos, platform::Connection& cn);
void RetiraCuponesDeMeses(const std::set<Folio>& meses, std::vector<Resultado<bool>>& resultados,
                          platform::Connection& cn);
void RetiraCuponesDelAnno(const QString& runApo, int agno, std::vector<Resultado<bool>>& resultados,
                          platform::Connection& cn);

// A save that rewrote a student's fees of the year in place, on rows its transaction holds locked,
// after the month rows' write: the coupons of the months it leaves owing nothing, of the guardian's
// year (`runApo`; none when empty) and of the month rows of other guardians that hold the fees
// (`ajenos`), taken out and named in one box; then those of the month rows `meses` that owe again,
// put back.
void JuzgaCuponesDeCuotasReescritas(const QString& runApo, int agno, const QList<Folio>& ajenos,
                                    const std::set<Folio>& meses, Avisos& avisos, platform::Connection& cn);

// A month owed again (a receipt annulled or refunded, a cheque protested, a credit note, a
// scholarship removed, a price raised) puts back the coupons a removal above took out of it, each
// logged "RES", its drop order withdrawn: one the bank was still to be told to remove ('DE') takes
// the state it had, so the bank, which still holds it, is sent nothing; one removed ('EL') is
// generated again ('GE') for the next order run. One a user changed since, or that another coupon
// of the month stands in for, stays as it is. One the bank (or the agency) collected all the same,
// its payment kept as the guardian's money to return, stays out too: generated again it would be
// collected twice; it is named (`cobradoPorElBanco`). The same callers, in the same transaction,
// after the month rows' write; in coupon order, `enBanco` telling the first kind.
std::vector<CuponRetirado> RestituyeCuponesDeMeses(const std::set<Folio>& meses, platform::Connection& cn);
void RestituyeCuponesSiAdeuda(Folio folioMens, const data::EstadoDerivacion& mes, Avisos& avisos, platform::Connection& cn);
void RestituyeCuponesDeMeses(const std::set<Folio>& meses, std::vector<Resultado<bool>>& resultados,
                             platform::Connection& cn);
QString TextoCuponRestituido(const CuponRetirado& cupon);
void AvisaCuponesRestituidos(const std::vector<CuponRetirado>& cupones, Avisos& avisos);

// "El cupón 202401 de Marzo 2026 del apoderado 12345678-5 ($150.000) ...": what became of it.
QString TextoCuponRetirado(const CuponRetirado& cupon);
// One information box naming every coupon taken out; nothing when none was.
void AvisaCuponesRetirados(const std::vector<CuponRetirado>& cupones, Avisos& avisos);

}  // namespace kalmeo::finance
