#pragma once
// Coupon books of the guardians who pay through the bank: a book per guardian, year and concept
// ('esco' monthly fees, 'ct00' the enrolment fee) with one coupon per instalment. The operations
// here only put books and coupons into order states, stamped with the user; the order run
// (finance/coupons/archivos_cuponeras.h) writes the user's orders to the bank's files.
//
// Every operation that writes is one transaction; messages come back as data for the window to
// show once the transaction is over.

#include "common/dinero.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kalmeo::finance {

struct ResultadoCuponera {
    bool ok = false;        // what the program's callers test
    bool escrito = false;   // something was written
    qint64 folioCuponera = 0;
    int cupones = 0;
    QList<platform::MessageRequest> avisos;
};

// Settings of the coupon-book runs (cfg keys, with the program's values as defaults).
int AgnoVerificacionCuponeras(platform::Connection& cn);  // cfg CUP_AGNO_VERIFICA, 2006
int AgnoCuponerasVencidas(platform::Connection& cn);      // cfg CUP_AGNO_VENCIDAS, 2009
qint64 UmbralCobranza(platform::Connection& cn);          // cfg COB_UMBRAL, 13500
QString BancoCuponera(platform::Connection& cn);          // cfg BancoCuponera, "16": the books' bank

// The coupon number: the agreement prefix (pre-kinder books), the year, the fee month minus 2.
QString NumeroCupon(const QString& prefijo, int agno, int mes);

// The monthly-fee book of a guardian for a year, from the fee plan (one coupon per month 2..12
// with nothing credited). ok is false when the guardian was refused or has a live book.
ResultadoCuponera GeneraCuponera(const QString& rutApo, int agno, bool prekinder, platform::Connection& cn);

// Removal order of a whole book: 'PE'/'ME' coupons become 'DE', 'GE' coupons go; the book becomes
// 'DE' or goes with them. `escrito` is false when nothing changed (also when refused).
//
// A coupon these orders take out of collection gets its removal row in the coupon log ("ELI"), and
// one whose removal a reprint or "Cancelar" takes back gets its return ("RES"), in the transaction
// that changes it.
ResultadoCuponera EliminaCuponera(qint64 folioCuponera, platform::Connection& cn);
// A single coupon's removal order, reprint order and replacement. A paid coupon, in full ('PA') or
// with a difference ('PD'), is refused.
ResultadoCuponera EliminaCupon(qint64 folioCupon, platform::Connection& cn);
ResultadoCuponera ReimprimeCupon(qint64 folioCupon, platform::Connection& cn);
bool InsertaCupon(const QString& numero, int mes, const QDate& vencimiento, common::Pesos valor, qint64 folioCuponera,
                  platform::Connection& cn);

// The new value typed for a coupon, read as the workstation writes amounts (common::LeeMontoTecleado):
// whole pesos above zero. Otherwise the refusal's text.
std::optional<QString> ValidaNuevoValorCupon(const QString& texto, common::Pesos& valor);

// "Procesar" with a new value: the old coupon's removal order and its replacement, together.
ResultadoCuponera CambiaValorCupon(qint64 folioCupon, common::Pesos nuevoValor, platform::Connection& cn);

// The book's reprint order ("Reimprimir") and the cancellation of the user's pending order on it
// ("Cancelar"), which finds the state code by the description the grid shows.
ResultadoCuponera ReimprimeCuponera(qint64 folioCuponera, platform::Connection& cn);
ResultadoCuponera CancelaCuponera(qint64 folioCuponera, const QString& rutApo, int agno, const QString& descEstado,
                                  platform::Connection& cn);

// Coupon states brought in line with the fee plan: one guardian's monthly coupons (years 2005 to
// the working year), its enrolment-fee coupons (2003 to the working year plus one), and every
// guardian's monthly coupons (2008 to the working year, one transaction a year).
void actualiza_cuponeras_detalle(const QString& rutApo, platform::Connection& cn);
void actualiza_cuponeras_detalle_cuotas00(const QString& rutApo, platform::Connection& cn);
void actualiza_cuponeras_masivo(platform::Connection& cn);

// The enrolment-fee book of a guardian: created, topped up or replaced to match the balance.
ResultadoCuponera GeneraCuponera00(const QString& rutApo, int agno, bool prekinder, platform::Connection& cn);

struct ResultadoMasivo {
    int apoderados = 0;
    QStringList omitidos;   // guardians left as they were, with the reason
    QList<platform::MessageRequest> avisos;
};
using Avance = std::function<void(int hecho, int total)>;
// institucion: "Colegio" or "Pre Kinder".
ResultadoMasivo GeneraCuotas00(const QString& institucion, int agno, platform::Connection& cn, const Avance& avance = {});

// The year's mass generation of monthly books (every book a school-company book, as the program
// always made them), once per company and year: the lock cfg GENVQ_READY / GENPK_READY. `rutaUltima`
// is the generation file of the window's last order run, for the closing message.
ResultadoMasivo GeneraCuponerasMasivo(const QString& institucion, int agno, const QString& rutaUltima,
                                      platform::Connection& cn, const Avance& avance = {});
// The verification run: guardians without a book get one, books of guardians without students are
// withdrawn, books whose coupons disagree with the fee plan are replaced when `confirma` says so.
ResultadoMasivo VerificaCuponeras(const QString& institucion, int agno, platform::Connection& cn,
                                  const std::function<bool(const QString&)>& confirma, const Avance& avance = {});

// Overdue unpaid months of the configured year handed to external collection as 'EC' coupons.
// `hoy` stands for the database's date (tests); invalid: the database's own.
ResultadoMasivo actualiza_cuponeras_vencidas(platform::Connection& cn, QDate hoy = {});

// The overdue marking ("Eliminación masivo"): 'PE' coupons due 21 days or more ago become 'MC'.
qint64 MarcaCuponesCobranza(int agno, platform::Connection& cn, QDate hoy = {});

// Opening the window: enrolments whose enrolment fee is credited are confirmed.
qint64 ConfirmaMatriculas(platform::Connection& cn);

// The course text of a student is CursoAlumno of finance/ledger/plan_apoderado.h.

// The digits of a text, in their order.
QString SoloDigitos(const QString& texto);

}  // namespace kalmeo::finance
