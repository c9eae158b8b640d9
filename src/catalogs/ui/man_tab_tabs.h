#pragma once
// The tabs of the two table-maintenance windows. Each builds its frame (named as the program
// names it) with the tab's controls and its own part of the edit cycle.

#include "catalogs/ui/man_tab_frame.h"

namespace kalmeo::catalogs {

// Form_man_tab
TabFrame* creaTiposEnsenanza(QWidget* parent);   // "mod"
TabFrame* creaSalas(QWidget* parent);            // "sal"
TabFrame* creaCursos(QWidget* parent);           // "cur"
TabFrame* creaProfesores(QWidget* parent);       // "prof"
TabFrame* creaComunas(QWidget* parent);          // "com"
// "tip_deu", "tip_apo", "mob", "lug_acc", "conv"; nullptr for another mode.
TabFrame* creaCatalogo(const QString& modo, QWidget* parent);

// Form_man_tab2
TabFrame* creaGrados(QWidget* parent);           // "gra"
TabFrame* creaJornadas(QWidget* parent);         // "jor"
TabFrame* creaEvaluaciones(QWidget* parent);     // "eva"
TabFrame* creaPeriodos(QWidget* parent);         // "per"
TabFrame* creaVacantes(QWidget* parent);         // "vac"

}  // namespace kalmeo::catalogs
