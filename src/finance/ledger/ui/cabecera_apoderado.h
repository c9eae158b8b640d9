#pragma once
// What the fee-correction windows and the payment window share: the guardian, school and year
// heading of the correction windows, the guardian search over their boxes, Enter on their grids,
// and the anomaly alert every handler of theirs falls back to.

#include <QString>

#include <functional>
#include <initializer_list>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QVBoxLayout;
class QWidget;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class BuscadorApoderado;

struct CabeceraApoderado {
    QGroupBox* Frame_Apoderado;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QListWidget* List1;
    QListWidget* List2;
    QGroupBox* Frame_Colegio;
    QComboBox* ImageCombo2;
    QGroupBox* Frame_Anno;
    QComboBox* Combo1;
};

// Name and RUN beside the school and the year (the year frame titled tituloAnno), the search lists
// under them; both rows go into raiz.
CabeceraApoderado armaCabeceraApoderado(QVBoxLayout* raiz, const QString& tituloAnno);

// Every school where the guardian has fees, into the combo (the first one chosen); its frame is
// usable only when there is one.
void llenaColegios(QComboBox* colegios, QGroupBox* marco, const QString& rutApo);

// The guardian search of a plan window over its name and RUT boxes and their lists, its failures
// told through `atrapa`; typing a new search disables `esperan` until a guardian is chosen.
BuscadorApoderado* BuscadorPlan(QWidget* ventana, QLineEdit* nombre, QLineEdit* rut, QListWidget* nombres,
                                QListWidget* ruts, std::initializer_list<QWidget*> esperan,
                                std::function<void(const char* origen, const std::function<void()>&)> atrapa);

// Enter (either key) on the grid does to its current row what the window's click or double-click
// does there, and goes no further.
void EnterEnGrilla(platform::FlexGrid* grilla, std::function<void(int fila)> accion);

// Runs a handler's work; what it throws is shown as "ALERTA DE ANOMALÍA", its source being
// ventana.origen unless the error names its own.
void atrapaAnomalia(const QString& ventana, const char* origen, const std::function<void()>& accion);

}  // namespace kalmeo::finance
