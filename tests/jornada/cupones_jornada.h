#pragma once
// The coupon desk's share of the campus day (bench/bench_jornada): single coupons of a family's
// book deleted, modified or annulled as the coupon-book window hands them to the maintenance
// window, and next year's applicants' coupon-00 books generated with their bank files, as the
// "Cupon00 Postulantes" window runs it. Each shows what its window shows through the dialogs seam.
// Every workstation writes its order files in a folder of its own, as each writes on its own disk.

#include "finance/coupons/man_cupon.h"
#include "platform/database.h"

#include <QDate>
#include <QRandomGenerator>
#include <QString>

#include <functional>

namespace kalmeo::test {

// The campus's coupon settings and a book for each family of the year's plans, with a live coupon for
// each month from March to December the family still owes.
void SiembraCuponesJornada(platform::Connection& cn, int agno);

// One to three consecutive open coupons (neither removed, annulled nor paid) of a random book of the
// year, acted on as the window does; true when done, false when refused (the refusal shown).
bool AccionCuponJornada(finance::ModoCupon modo, int agno, const QDate& hoy, const QString& carpeta,
                        QRandomGenerator& azar, platform::Connection& cn);

// A coupon action on the guardian's book from the month `mes` on, beside the bank's payment of that
// month booked by the mass receipts at another desk: `masivo(entre)` downloads, matches and books the
// payment, calling `entre` between its match and its booking. Either the window is loaded, the
// payment booked and the window acts on what it showed, or the payment is matched, the window loaded
// and acting, and the payment booked. True when the window's action was done.
bool AccionCuponJuntoAlMasivoJornada(finance::ModoCupon modo, const QString& rutApo, int mes, int agno, const QDate& hoy,
                                     const QString& carpeta, QRandomGenerator& azar, platform::Connection& cn,
                                     const std::function<bool(const std::function<void()>&)>& masivo);

// "Cupon00 Postulantes" for the admission year: the generation and, when it wrote books, the bank
// step. True when it ran (whatever it found to write), false when another workstation held it.
bool Cupon00Jornada(int agno, const QString& carpeta, platform::Connection& cn);

// The applicant books' bank step alone: the user's pending applicant books to the order files.
bool BancoCupon00Jornada(const QString& carpeta, platform::Connection& cn);

}  // namespace kalmeo::test
