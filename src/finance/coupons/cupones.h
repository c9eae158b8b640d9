#pragma once
// Bank coupons: the open coupon that matches a bank-reported payment, the closing of a coupon
// book, the coupon log, and the BCI order files written record by record (the record formats are
// in finance/coupons/archivos_bci.h).
//
// The company: the school company (pre-kinder flag false: cfg CODVQ, CodConvBCIVQ, CtaCteVQ) or
// the pre-kinder company (true: CODPK, CodConvBCIPK, CtaCtePK). A setting a file needs that is
// missing raises ErrorFinanzas 642; the file is never written with a blank in its place.

#include "common/dinero.h"
#include "data/cupones.h"
#include "finance/coupons/archivos_bci.h"
#include "platform/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kalmeo::finance {

struct Cupon {
    qint64 folioCuponera = 0;
    QString estadoCuponera;  // esta_fin of the book
    qint64 folioCupon = 0;
    QString numero;
    int mes = 0;
    QDate vencimiento;
    common::Pesos valor;
    QString estado;
    int ubicacion = 0;
};

// The first open coupon ('PE', 'PA' or 'GC', any letter case) of the guardian's book of the
// campus (first six characters), year and bank for the fee month; nullopt when there is none.
std::optional<Cupon> TraeCupon(const QString& rutApo, const QString& colegio, int agno, int mes, const QString& banco,
                               platform::Connection& cn);

// A coupon chosen earlier and its fee month as they stand now, locked (a run that chose it re-reads
// it before marking it paid): `elegido` the coupon itself (nullopt when it no longer exists); `vivo`
// the coupon that collects the month now: the chosen one unless it was removed ('EL'), annulled
// ('NU') or marked for removal at the bank ('DE') meanwhile, else the month's newest live coupon (a
// replacement: none of 'EL', 'NU', 'DE', 'PA', 'PD') of the guardian's books of the same year,
// campus and bank; nullopt when none is left.
struct CuponesDelMes {
    std::optional<Cupon> elegido;
    std::optional<Cupon> vivo;
};
CuponesDelMes LeeCuponesDelMes(qint64 folioCupon, platform::Connection& cn);

// Closes the book ('PA') when it has coupons other than annulled ('NU') ones and none of them is
// pending ('PE'); true either way. A book that was to close and could not raises 640.
bool Act_Estado_Cuponera(qint64 folioCuponera, platform::Connection& cn);

// One row of the coupon log, with the user's full name, the workstation's address and the time.
data::LogCuponera FilaLogCuponera(const QString& codOperacion, qint64 folioCuponera, qint64 folioCupon);
// That row written.
void Log_Operacion_Cuponera(const QString& codOperacion, qint64 folioCuponera, qint64 folioCupon,
                            platform::Connection& cn);

// The company's header data for the year. Raises 642 for a missing setting or campus name and
// 641 ("No exiten valorizaciones para el año …", shown as the program showed it) when the campus
// has no fee values for the year.
CabeceraBCI LeeCabeceraBCI(bool prekinder, int agno, platform::Connection& cn);
// The company's current account (642 when missing).
QString CuentaCorrienteBCI(bool prekinder, platform::Connection& cn);
// "first surname second surname given names" of the guardian; a missing part is empty. Raises
// ErrorFinanzas 5 when the guardian has no record.
QString NombreApoderadoBCI(const QString& rutApo, platform::Connection& cn);

// Creates (or empties) the order file: empty for a removal file, else holding the header. Without
// fee values for the year no file is made and 641 is raised. Errors take the source
// "CrearArchBCI->" followed by theirs.
bool CrearArchBCI(bool prekinder, bool eliminacion, const QString& ruta, int agno, platform::Connection& cn);

// Appends a coupon's detail record; false, writing nothing, when the RUT has fewer than two
// characters. Errors take the source "AgregarRegistroArchivoGeneracion->" followed by theirs.
bool AgregarRegistroArchivoGeneracion(const QString& ruta, const QString& rutApo, common::Pesos valor,
                                      const QString& numero, const QDate& vencimiento, platform::Connection& cn);

// Appends a coupon's removal record; false, writing nothing, when the RUT has fewer than two
// characters.
bool AgregarRegistroArchivoEliminacion(const QString& ruta, bool prekinder, const QString& rutApo,
                                       const QString& numero, platform::Connection& cn);

}  // namespace kalmeo::finance
