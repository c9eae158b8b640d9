#pragma once
// The money rendition of a range of physical receipt folios, as two reports: each guardian's
// payments per student and payment type with the guardian's cheques side by side
// (rpt/rendicion.krpt), and the lines paid through collection or bank deposit
// (rpt/rendicion_banco.krpt). The tables are built on the connection
// (data/trabajo_rendiciones.h) and read there by both templates.
//
//   const CampusRendicion r = GeneraRendicion(*rango, cn);
//   if (r.establo.isEmpty()) ...tell AvisoSinCampus(r.campus)
//   for (const char* t : kInformesRendicion) ...launch t with formula 1 FormulaEstablo(r.establo)

#include "finance/accounting/rendiciones_comun.h"
#include "platform/database.h"

#include <array>

namespace kalmeo::finance {

// The campus of the run; without its name nothing is built.
CampusRendicion GeneraRendicion(const RangoFolios& rango, platform::Connection& cn);

// The payment types whose lines go to the bank rendition.
inline constexpr std::array<const char*, 2> kPagosBancoRendicion{"cobr", "depo"};

// Shown one after the other.
inline constexpr std::array<const char*, 2> kInformesRendicion{"\\rpt\\rendicion.rpt", "\\rpt\\rendicion_banco.rpt"};

}  // namespace kalmeo::finance
