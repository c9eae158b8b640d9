#pragma once
// The folio-range boxes of the rendition windows ("Folio inicial", "Folio final"), their reading
// before a run (a refused range is told, naming its box, which takes the focus) and the launch of
// a rendition template with the campus name as `establo`.

#include "finance/accounting/rendiciones_comun.h"
#include "platform/ui/report/report_control.h"

#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace kalmeo::finance {

struct CajasRangoFolios {
    QLabel *etiquetaInicial = nullptr, *etiquetaFinal = nullptr;
    QLineEdit *txt_folio_inicial = nullptr, *txt_folio_final = nullptr;
    QGridLayout* rejilla = nullptr;  // both rows, labels on the left
};
CajasRangoFolios CreaCajasRangoFolios(const QString& nombreInicial = QStringLiteral("Folio inicial"),
                                      const QString& nombreFinal = QStringLiteral("Folio final"));

// The range of the boxes, or empty after telling why (and focusing the box to mend).
std::optional<RangoFolios> LeeCajasRangoFolios(const CajasRangoFolios& cajas);

// Template, maximised window, formula 1 `establo`, the screen; run.
void LanzaInformeRendicion(platform::report::ReportControl& control, const char* informe, const QString& establo);

}  // namespace kalmeo::finance
