#pragma once
// The 2004 school year's fee model in its own database (finance/shared/ajustes_finanzas.h,
// BDLegado2004): receipts (`bol_apo_x_alu`), payments (`pagos`) and instalments
// (`anualidad_x_apo`). Every write of these tables is here; `base` is the checked database name,
// quoted here as an identifier. The mass receipts book into them; the cash desks' annulment and
// folio changes join this module.

#include "common/dinero.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace kalmeo::data {

struct BoletaLegado {
    QString rutApo, ciAlu;
    QString folio;          // eight digits
    QDate emision, vencimientoCuota, pago;
    common::Pesos arancel, exencion, total;
    QString procedencia;    // "1" cash desk, "2" coupon book, "3" P.A.C.
    QString convenio;
};
// A valid receipt (NULA '0', FEC_NULA '1111-11-11', the three further amounts 0, IND_CHEQUE '0').
void InsertaBoletaLegado(const QString& base, const BoletaLegado& boleta, platform::Connection& cn);

// A payment of one student's share of an instalment (`idCuota` null when the guardian has none).
void InsertaPagoLegado(const QString& base, const QString& rutApo, const QVariant& idCuota, const QString& convenio,
                       const QString& folio, const QDate& fechaPago, const QString& ciAlu, common::Pesos monto,
                       platform::Connection& cn);

// The instalment's paid amount grows by `monto`; returns the rows matched.
qint64 SumaPagadoAnualidad(const QString& base, const QString& rutApo, qint64 idCuota, common::Pesos monto,
                           platform::Connection& cn);

// Annulment of a legacy receipt (folio and agreement code): the receipt row marked null with the
// date and reason (returns the rows matched); its payments deleted and taken off their
// instalments' paid amounts (returns the rows deleted).
qint64 AnulaBoletaLegado(const QString& base, const QString& folio, const QString& convenio, const QDate& fecha,
                         const QString& codAnulacion, platform::Connection& cn);
qint64 BorraPagosLegado(const QString& base, const QString& folio, const QString& convenio, platform::Connection& cn);

// A receipt's physical-folio correction in `pagos` and `bol_apo_x_alu`: the rows of guardian
// `rutApo` whose folio reads as the number `viejo` ("150", "00000150") get `nuevo`, written with as
// many digits as the row's folio had (zeros in front), or more when it needs them; the rows matched.
qint64 CambiaFolioPagosLegado(const QString& base, const QString& rutApo, qint64 viejo, qint64 nuevo,
                              platform::Connection& cn);
qint64 CambiaFolioBoletasLegado(const QString& base, const QString& rutApo, qint64 viejo, qint64 nuevo,
                                platform::Connection& cn);

}  // namespace kalmeo::data
