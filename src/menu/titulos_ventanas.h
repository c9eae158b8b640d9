#pragma once
// The captions of the windows the main window opens by name. A window that is built sets its own
// caption; until then its placeholder, and the "Herramientas" entries that open it, show this one,
// so that no user ever reads a window's internal name.

#include <QString>

namespace kalmeo::menu {

// The window's caption; with a mode, the caption of what the window shows in that mode where the
// modes differ (the frames of Form_man_tab, Form_man_tab2, FormFechas...). A window missing from the
// table gets a caption made from its name ("Form_cuotas_vencidas" reads "Cuotas vencidas").
QString TituloVentana(const QString& nombre, const QString& modo = {});

// The rule for the windows missing from the table.
QString TituloDesdeNombre(const QString& nombre);
// Whether the table holds the window's own caption.
bool TieneTitulo(const QString& nombre);

}  // namespace kalmeo::menu
