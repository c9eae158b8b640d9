#pragma once
// The folio-range boxes of the rendition windows ("Folio inicial", "Folio final"), their reading
// before a run (a refused range is told, naming its box, which takes the focus), the launch of a
// rendition template with the campus name as `establo`, and the window that joins them.

#include "finance/accounting/rendiciones_comun.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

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

// A rendition window: both boxes, its one button and its own report control, which reads the
// connection's work tables. `Genera` reads the range, builds through `construye` and shows each
// template in turn; a failure is told naming the stage.
class VentanaRangoFolios : public QWidget {
public:
    VentanaRangoFolios(const QString& nombre, const QString& titulo, const QString& boton, QWidget* parent);

    CajasRangoFolios cajas;
    QPushButton* Command1;
    platform::report::ReportControl CrystalReport1;

protected:
    using Construye = std::function<CampusRendicion(const RangoFolios&, platform::Connection&)>;
    void Genera(const QString& informe, const Construye& construye, std::initializer_list<const char*> plantillas);
};

}  // namespace kalmeo::finance
