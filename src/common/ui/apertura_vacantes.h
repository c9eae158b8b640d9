#pragma once
// Opening the vacancy projection with its scenario, from the report chooser of the enrolment
// registers. The caller never includes the projection's headers:
//
//   common::AbreProyeccionVacantes({2});   // "Vacantes Reales"
//
// The window opens in the mode "vacantes" and lays its grid out for the scenario; a scenario other
// than 1 to 3 leaves it without caption or layout.

class QWidget;

namespace kalmeo::common {

struct AperturaVacantes {
    int escenario = 0;  // 1 "Vacantes Proyectadas", 2 "Vacantes Reales", 3 "Vacantes Finales"
};

class RecibeAperturaVacantes {
public:
    virtual ~RecibeAperturaVacantes() = default;
    virtual void prellena(const AperturaVacantes& apertura) = 0;
};

// Opens Form_Proyec_Vac in the mode "vacantes" and gives it the scenario; nullptr when it could
// not open.
QWidget* AbreProyeccionVacantes(const AperturaVacantes& apertura);

}  // namespace kalmeo::common
