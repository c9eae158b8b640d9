#pragma once
// What the performance windows share: drawing a table of the core on a grid, reading a grid's texts
// back for a report, and running a staged report's template on the report control.

#include "common/ui/listas.h"
#include "platform/database.h"
#include "reports/rendimiento.h"

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <type_traits>
#include <utility>
#include <vector>

class QWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::reports {

// A control named as the program names it, with its caption when it has one. A list grows with the
// entries loaded into it after the window shows, so that its layout makes room for the longest.
template <typename T>
T* CreaControlRend(QWidget* padre, const char* nombre, const QString& texto = {})
{
    auto* w = new T(padre);
    w->setObjectName(QString::fromLatin1(nombre));
    if constexpr (std::is_base_of_v<QComboBox, T>)
        common::AnchoDeEntradas(*w);
    if constexpr (requires { w->setText(texto); })
        if (!texto.isEmpty())
            w->setText(texto);
    return w;
}
// A window's run: its choices wait (the window disabled) until the computation is over.
struct GuardaCorridaRend {
    bool& enCurso;
    QWidget* ventana;
    GuardaCorridaRend(bool& bandera, QWidget* w);
    ~GuardaCorridaRend();
};
// The main connection the windows' operations run on.
platform::Connection& ConexionRend();
// The rows of a grid's selection, from the lower to the higher, as the moves take them.
std::pair<int, int> FilasSeleccionRend(const platform::FlexGrid& grilla);

// The table's cells, colours and button-face cells, the grid sized to it.
void DibujaTablaRend(platform::FlexGrid& grilla, const TablaRendimiento& tabla);
std::vector<QStringList> TextosGrillaRend(const platform::FlexGrid& grilla);

// Sets the title, the formula slots (from 0, in order), the template of rpt and the scratch file on
// the report control and runs it to the destination the window's options set; the selection formula
// and slots 0 to 30 are emptied afterwards, also after a failure. With `borrar` the scratch file is
// removed once the report has read it.
void LanzaInformeRend(const QString& titulo, const QStringList& formulas, const QString& plantilla,
                      const QString& datos, bool borrar);
// A template that reads the campus database, narrowed by a selection formula: the formula slots are
// emptied before it and, with the selection, after it.
void LanzaInformeCampusRend(const QString& titulo, const QString& plantilla, const QString& seleccion);
// The time of day as the reports print it.
QString HoraInformeRend();

}  // namespace kalmeo::reports
