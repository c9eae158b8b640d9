#pragma once
// The download of reported payments ("Descargar Pagos"): the payments a source reported for the
// company's agreement within the collection dates, read from the external payments database,
// copied into this workstation's work table (the bank-payments report reads it), kept for the
// matching with the campus of the guardian's fee month, and every coupon the collection agency
// held that the bank reports paid put on the withdrawal list. The electronic variant also corrects
// the network payments database's headers, proposes the folio after accounting's and the claimed
// ones, and converts the Tolvena campus's UF fees first (cuotas_uf.h).
//
// The external payments database's settings are the workstation's protected ones
// (ajustes_protegidos.h, section "Externo"); the window asks for what is missing.

#include "finance/cashdesk/boletas_masivas.h"
#include "finance/cashdesk/desglose_pagos.h"
#include "finance/shared/contabilidad.h"
#include "platform/database.h"
#include "platform/messages.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kalmeo::finance {

// The range of collection dates; the refusal "Fecha(s) no válida(s)" when either does not exist.
struct FechasDescarga {
    QDate desde, hasta;
};
std::optional<FechasDescarga> FechasDeDescarga(int anno, int mes, int diaDesde, int diaHasta);

// The campus code written with each downloaded payment: CODPK for the pre-kinder company; for the
// school CODVQ, or in the electronic variant CODCO when the campus chosen is QRA001 or is named
// "Corporacion VQ".
QString ColegioTablaTrabajo(VarianteMasivo variante, bool prekinder, const QString& codigoCampus,
                            const QString& nombreCampus, const QString& codVQ, const QString& codPK,
                            const QString& codCO);

struct CriteriosDescarga {
    VarianteMasivo variante = VarianteMasivo::Impresa;
    FuentePagos fuente = FuentePagos::BCI;
    bool prekinder = false;
    bool pac = false;
    FechasDescarga fechas;
    QString convenioColegio;    // Txt_CodConvBci
    QString convenioPrekinder;  // Txt_CodConvBci_Part
    QString codigoPac;          // Txt_Cod_Pac
    QString convenioVQ;         // cfg CodConvBCIVQ: the header correction and the pre-kinder prefix
    QString colegioTrabajo;     // ColegioTablaTrabajo
};

struct ResultadoDescarga {
    std::vector<PagoInformado> pagos;
    int eliminaciones = 0;      // coupons put on the withdrawal list
};

// Runs the download on the external connection and the campus's. An agreement or P.A.C. code
// that is not a whole number raises ErrorFinanzas 13 naming it before anything is read.
ResultadoDescarga DescargaPagos(const CriteriosDescarga& criterios, const PerfilMasivo& perfil,
                                platform::Connection& campus, platform::Connection& externa,
                                const std::function<void(int, int)>& avance = {});

// cfg CodConvBCIVQ, trimmed ("" without a row).
QString ConvenioColegioVQ(platform::Connection& cn);

// The campus of the guardian's fee month with that due date and total; empty when none.
QString TraeColegioMensualidad(const QString& rutApo, const QDate& vencimiento, common::Pesos monto,
                               platform::Connection& cn);

// The electronic variant's corrections of the network payments database.
int CorrigeCabecerasRed(const AjustesMasivo& ajustes, platform::Connection& red);

// The first folio proposed: the printed variant's after the last physical folio of the book; the
// electronic variant's after both accounting's highest receipt and the highest folio claimed for
// the company database.
qint64 FolioPropuestoImpreso(const QString& colegio, platform::Connection& cn);
qint64 FolioPropuestoElectronico(AlmacenContable& almacen, const QString& base, platform::Connection& cn);

// --- What the window lists and shows -----------------------------------------------------------

struct CodigoNombreMasivo {
    QString codigo, nombre;
};
// The campuses (six-character codes), a campus's annexes (longer codes beginning with it) and the
// banks, in code order.
std::vector<CodigoNombreMasivo> CampusesMasivo(platform::Connection& cn);
std::vector<CodigoNombreMasivo> AnexosMasivo(const QString& campus, platform::Connection& cn);
std::vector<CodigoNombreMasivo> BancosMasivo(platform::Connection& cn);

// The agreement codes the two boxes show (ParametrosConvenio's settings) and the P.A.C. code of the
// company's campus or annex.
struct ConveniosEmpresa {
    QString colegio, prekinder, pac;
};
ConveniosEmpresa ConveniosDeEmpresa(VarianteMasivo variante, FuentePagos fuente, bool prekinder,
                                    const QString& campusLista, const QString& codigoEmpresa, platform::Connection& cn);

// The receipts issued for a fee detail: physical folio, date, payment date and state, annulled ones
// too.
struct BoletaDeDetalle {
    QString folio, emision, pago, estado;
};
std::vector<BoletaDeDetalle> BoletasDeDetalle(Folio folioDtll, platform::Connection& cn);

}  // namespace kalmeo::finance
