#pragma once
// What the two cheque report windows ("Flujo de Cheques a Cobranza" and "Informe de Cheques") lay
// out alike, under their own names: the selection frames that take turns in one place, each with
// its boxes under their labels, its "all" box and its "Ver"; the list frame with the grid; the
// report frame (to the screen or the printer, and the window's report buttons); the progress bar's
// frame; the frame of "Limpiar" and "Cancelar"; and the note shown over the grid while a search
// runs. The window names each control as the program names it and keeps its own pointers:
//
//     panel_ = std::make_unique<PanelInformeCheques>(this, NombresPanelInforme{"frm_listado", ...});
//     std::tie(frm_listado, grid_listado, ...) = panel_->controles();
//     panel_->disponeSeleccion(frm_alumno, {{"Nombres", txt_Alumno}}, chec_tod_alu, cmd_ver_alumno);

#include "common/avance.h"
#include "finance/cheques/plantillas_cheques.h"

#include <QString>

#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kalmeo::platform {
class FlexGrid;
class RecordSet;
struct MessageRequest;
namespace report {
class ReportControl;
}
}  // namespace kalmeo::platform

namespace kalmeo::finance {

// The window's names and captions of the shared frames.
struct NombresPanelInforme {
    const char* listado;
    QString tituloListado;
    const char* grilla;
    const char* reporte;
    const char* marcoProgreso;
    QString tituloProgreso;
    const char* marcoCancelar;
    const char* busqueda;
    const char* etiquetaBusqueda;
};

// An option of a search frame: the window's pointer, the control's name and its caption.
struct OpcionMarco {
    QRadioButton*& boton;
    const char* nombre;
    QString texto;
};

// A selection frame as the window names it: the frame, its "Ver" and, unless null, its "all" box.
struct NombresSeleccion {
    const char* marco;
    QString titulo;
    const char* ver;
    const char* todos = nullptr;
    QString textoTodos;
};
struct MarcoSeleccion {
    QGroupBox* marco;
    QCheckBox* todos;
    QPushButton* ver;
};

class PanelInformeCheques {
public:
    PanelInformeCheques(QWidget* ventana, const NombresPanelInforme& nombres);

    // A frame of options one above the other.
    static QGroupBox* opciones(QWidget* ventana, const char* nombre, const QString& titulo,
                               std::initializer_list<OpcionMarco> opciones);
    // A selection frame with its "all" box and its "Ver", to be laid out by disponeSeleccion.
    static MarcoSeleccion seleccion(QWidget* ventana, const NombresSeleccion& nombres);

    QGroupBox* listado;
    platform::FlexGrid* grilla;
    QGroupBox* reporte;
    QRadioButton *pantalla, *impresora;
    QGroupBox* marcoProgreso;
    QProgressBar* progreso;
    QGroupBox* marcoCancelar;
    QPushButton *limpiar, *cancelar;
    QGroupBox* busqueda;
    QLabel* etiquetaBusqueda;

    // The controls above, in their order, for the window's own names (std::tie).
    std::tuple<QGroupBox*, platform::FlexGrid*, QGroupBox*, QRadioButton*, QRadioButton*, QGroupBox*, QProgressBar*,
               QGroupBox*, QPushButton*, QPushButton*, QGroupBox*, QLabel*>
    controles() const
    {
        return {listado, grilla, reporte, pantalla, impresora, marcoProgreso, progreso, marcoCancelar, limpiar, cancelar,
                busqueda, etiquetaBusqueda};
    }

    // A selection frame: a label and its box a line each (a null box is left out), then the "all"
    // box and "Ver" on the last line. `cuerpo`, when given, takes the lines' place (the course
    // cascade, which holds its own labels).
    static void disponeSeleccion(QGroupBox* marco, std::initializer_list<std::pair<QString, QWidget*>> filas,
                                 QCheckBox* todos, QPushButton* ver, QWidget* cuerpo = nullptr);
    // The selection frames in one place that keeps the tallest one's height, so the grid stays
    // where it is as the option changes.
    QWidget* lugarSeleccion(const std::vector<QGroupBox*>& marcos);
    // Shows the frame of the chosen option, the others hidden first.
    static void muestraSeleccion(const std::vector<QGroupBox*>& marcos, QGroupBox* elegido);
    // The bottom row: the report frame, the progress frame taking the room, the closing frame.
    QBoxLayout* pie();
    // The report frame's layout: the two destinations in the first column, the buttons in the
    // columns after, two a column.
    void disponeReporte(std::initializer_list<QPushButton*> botones);

    // The grid at two empty rows.
    void vaciaGrilla();
    // The bar as the searches move it.
    common::Avance avance() const;
    // The rows of a search in the grid, numbered, the bar moved one unit every `paso` rows; with no
    // row, the message and the grid as it was. Marks the first row to its last column.
    // The fields named `montos` (as the query names them) show their amounts with thousands separators.
    bool llenaGrilla(const platform::RecordSet& filas, const platform::MessageRequest& sinFilas, qint64 paso,
                     const QStringList& montos = {});
    // The search's note over the grid, or hidden.
    void muestraBusqueda(bool mostrar);
    // Starts the chosen template with its entries on the window's control, to the screen or the
    // printer as the report frame says.
    void imprime(platform::report::ReportControl& control, const EleccionPlantilla& eleccion) const;
    // The tab key's order through the controls given, the null ones passed over.
    static void ordenTab(QWidget* ventana, const std::vector<QWidget*>& controles);

private:
    QWidget* ventana_;
};

}  // namespace kalmeo::finance
