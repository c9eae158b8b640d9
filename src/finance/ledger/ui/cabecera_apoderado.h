#pragma once
// What the fee-correction windows and the payment window share: the guardian, school and year
// heading of the correction windows, and the anomaly alert every handler of theirs falls back to.

#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

namespace kalmeo::finance {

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

// Runs a handler's work; what it throws is shown as "ALERTA DE ANOMALÍA", its source being
// ventana.origen unless the error names its own.
void atrapaAnomalia(const QString& ventana, const char* origen, const std::function<void()>& accion);

}  // namespace kalmeo::finance
