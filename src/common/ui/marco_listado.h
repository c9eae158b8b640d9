#pragma once
// The frame the list windows share: "Frame1", titled, holding the window's filter row and the grid
// ("MSFlexGrid1"); "En proceso" ("Frame2" with "Label2") at the end of the filter row, hidden but
// while a list runs; and under the frame the progress bar ("pgbar"), "Exportar Excel"
// ("Command2") and "Salir" ("cmd_salir"), which closes the window. A list window derives from it
// beside QWidget (a window with more buttons in the footer, or its search frames above the frame,
// gives them as ExtrasMarco):
//
//     abreMarco(this, QStringLiteral("Listado de alumnos"));
//     Command1 = new QPushButton(QStringLiteral("Listar"), Frame1);   // its filters, in Frame1
//     cierraMarco(this, {Command1});
//     connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

#include <QString>

#include <initializer_list>
#include <vector>

class QGroupBox;
class QLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::common {

// What some list windows add to the shared frame.
struct ExtrasMarco {
    // The title of "En proceso"'s frame.
    QString tituloProceso;
    // The window's own buttons in the footer, after "Exportar Excel" and before "Salir".
    std::vector<QWidget*> botones;
    // Above the frame: the window's search frames of their own.
    QLayout* encima = nullptr;
    // "En proceso" over the grid (the window places it while a list runs), not in the filter row.
    bool procesoSobreGrilla = false;
};

// The frame's footer alone, for a list window whose grid and filters are laid out otherwise: the
// progress bar ("pgbar"), "Exportar Excel" ("Command2"), the window's own buttons and "Salir"
// ("cmd_salir"), which closes the window, in one row at the end of the window's layout.
class PieListado {
public:
    QPushButton* Command2 = nullptr;
    QPushButton* cmd_salir = nullptr;
    QProgressBar* pgbar = nullptr;
    // Where "Exportar Excel" writes; empty: a new file in the documents folder, then opened.
    QString rutaExportacion;

protected:
    void agregaPie(QWidget* ventana, QVBoxLayout* todo, const std::vector<QWidget*>& botones = {});
    // A control of the window named as the program names it.
    template <typename W>
    static W* conNombre(W* control, const char* nombre)
    {
        control->setObjectName(QString::fromLatin1(nombre));
        return control;
    }
};

class MarcoListado : public PieListado {
public:
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label2 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;

protected:
    // Frame1 with its title, for the window's filters to be made in.
    void abreMarco(QWidget* ventana, const QString& titulo);
    // The rest of the frame, the filters first in its row; `tituloProceso` titles "En proceso"'s frame.
    void cierraMarco(QWidget* ventana, std::initializer_list<QWidget*> filtros, const QString& tituloProceso = {});
    void cierraMarco(QWidget* ventana, std::initializer_list<QWidget*> filtros, const ExtrasMarco& extras);
};

}  // namespace kalmeo::common
