#pragma once
// The frame the list windows share: "Frame1", titled, holding the window's filter row and the grid
// ("MSFlexGrid1"); "En proceso" ("Frame2" with "Label2") at the end of the filter row, hidden but
// while a list runs; and under the frame the progress bar ("pgbar"), "Exportar Excel"
// ("Command2") and "Salir" ("cmd_salir"), which closes the window. A list window derives from it
// beside QWidget:
//
//     abreMarco(this, QStringLiteral("Listado de alumnos"));
//     Command1 = new QPushButton(QStringLiteral("Listar"), Frame1);   // its filters, in Frame1
//     cierraMarco(this, {Command1});
//     connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

#include <QString>

#include <initializer_list>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::common {

// The frame's footer alone, for a list window whose grid and filters are laid out otherwise: the
// progress bar ("pgbar"), "Exportar Excel" ("Command2") and "Salir" ("cmd_salir"), which closes
// the window, in one row at the end of the window's layout.
class PieListado {
public:
    QPushButton* Command2 = nullptr;
    QPushButton* cmd_salir = nullptr;
    QProgressBar* pgbar = nullptr;
    // Where "Exportar Excel" writes; empty: a new file in the documents folder, then opened.
    QString rutaExportacion;

protected:
    void agregaPie(QWidget* ventana, QVBoxLayout* todo);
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
};

}  // namespace kalmeo::common
