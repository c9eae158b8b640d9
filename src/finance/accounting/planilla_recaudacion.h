#pragma once
// The collection sheet ("Planilla de recaudación") of a range of physical receipt folios: one line
// per approved receipt of an actively enrolled student, with its course, amount, payment form and
// the year's fee of its concept less the receipt, and every cheque behind it. The tables are built
// on the connection (data/trabajo_rendiciones.h) and read there by rpt/planilla_de_recaudacion.krpt.
//
//   const LecturaRangoFolios r = LeeRangoFolios(...);   // rendiciones_comun.h
//   const CampusRendicion p = GeneraPlanillaRecaudacion(*r.rango, cn);
//   if (p.establo.isEmpty()) ...tell AvisoSinCampus(p.campus)
//   control: kInformePlanilla, formula 1 FormulaEstablo(p.establo)

#include "finance/accounting/rendiciones_comun.h"
#include "platform/database.h"

namespace kalmeo::finance {

// The campus of the run; without its name nothing is built.
CampusRendicion GeneraPlanillaRecaudacion(const RangoFolios& rango, platform::Connection& cn);

inline constexpr char kInformePlanilla[] = "\\rpt\\planilla_de_recaudacion.rpt";

}  // namespace kalmeo::finance
