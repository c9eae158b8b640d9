#pragma once
// The rules that only some schools or campuses follow, in one table: each rule names what it is
// compared with (the school's ministry number, the campus code of a schedule row, or the
// installation's campus code in cfg CODVQ) and the values it holds for. Callers read the value
// where they use it and ask here.
#include "platform/database.h"

#include <QString>

namespace kalmeo::finance {

enum class ReglaCampus {
    TasaContadoFija,         // RDB: cash rate without the months' share ("4613-5")
    CorteMesSiguiente,       // RDB: the base pass lists enrolments up to the 15th of the next month ("31580-2")
    SinHermanos,             // row campus: no sibling exemption ("QRG001ZUV")
    HermanosTodoRango,       // row campus: the sibling percentage from rank 2 on, never 7 ("QRA001")
    SinCuotaCero,            // row campus: no enrolment-fee detail ("QRG001", "QRG001ZUV")
    CuotaCeroContinuantes,   // row campus: continuing students take the zero-fee row
    CuotaCeroMesAnterior,    // CODVQ: an enrolment after the 15th still falls in the month before ("QRA001")
    MarcoDescuentos,         // CODVQ: the payment types window edits discounts, not the payment form
    DiezCuotas2009,          // CODVQ: the 2009 discount takes the year as ten instalments, not eleven ("QRG001")
    ConveniosFijos,          // CODVQ: the fee-detail editor offers only "Ninguno" and "Pendiente"
    ContratoArdessa,         // CODVQ: the single contract's second layout ("QRG001")
    ContratoVariante,        // CODVQ: contracts made by the campus variant's worker ("QRK001", "QRA001")
    ContratoMasivoUF,        // CODVQ: the mass contracts' layout in UF ("QRA001")
    MasivoCuotasUF,          // campus of the mass receipts: fees in UF, converted before the download ("QRA001")
    MasivoMesAnterior,       // payment's campus: the enrolment month in the year before, quiet coupons ("QRA001")
    MasivoCorporacion,       // campus of the mass receipts: its payments kept under CODCO ("QRA001")
    MasivoPagoCheque,        // CODVQ: the electronic mass receipts book as cheques ("QRA001")
    ContableTolvena,         // CODVQ: the accounting company database TOLVENA, not CORPORACIONVQ ("QRA001")
    MatriculaTresCuotas,     // CODVQ: the enrolments by date show the three fees' payment forms ("QRA001")
    NombreCampusTolvena,     // CODVQ: NombreCampus is "Tolvena" alone ("QRA001")
    TalleresCorporacion,     // CODVQ: the workshop report reads the corporate company after 30 June 2018
    MatriculaMesActual,      // CODVQ: the enrolment fee is the current month's detail, March before it ("QRG001")
    NotasAprendizajeCompleto,  // CODVQ: the grades enquiry weighs learning 100%, process hidden ("QRG001", "QRD001")
    CentralizacionCompleta,  // CODVQ: the journal's eight sections, "," between columns; elsewhere cards and transfers, ";" ("QRA001")
    ProvisionCuentasActuales,  // CODVQ: the provision's current accounts whatever the year ("QRA001")
    ProvisionEscolaridadUF,  // CODVQ: the monthly fees provisioned from their UF amount at the day's value ("QRA001")
    LibroBoletasSinLegado,   // CODVQ: the receipt book reads no legacy receipts ("QRD001")
};

// Whether the rule holds for the value (blanks around it ignored).
bool aplica(ReglaCampus regla, const QString& valor);

// The school's ministry number: the first row of `establecimientos`, trimmed ("" without a row).
QString RdbEstablecimiento(platform::Connection& cn);
// The installation's campus code, cfg CODVQ ("" without a row).
QString CodigoCampus(platform::Connection& cn);
// The campus name the enrolled control and the renditions print: "Tolvena" where NombreCampusTolvena
// holds for the code, else the code's `hist_cod_colegio` name ("" without a row).
QString NombreCampus(const QString& campus, platform::Connection& cn);

}  // namespace kalmeo::finance
