#pragma once
// "Nuevas Cuponeras": the guardians whose coupon book is to be reviewed after an enrolment change,
// with the proposed action, and their print.

#include <QWidget>

class QGroupBox;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_Cuponeras_Pdtes : public QWidget {
    Q_OBJECT
public:
    explicit Form_Cuponeras_Pdtes(QWidget* parent = nullptr);

    platform::FlexGrid* Grd_Cup_Pendientes = nullptr;
    QProgressBar* ProgBar_Pendientes = nullptr;
    QPushButton* Btn_Act_Pendientes = nullptr;
    QPushButton* Btn_Imprimir = nullptr;
    QPushButton* Btn_Salir = nullptr;

    // The scratch file the print stages its rows in: the user's own.
    static QString ArchivoTemporalPendientes();

    void CasosPendientes();

private:
    void IniGrillaPendientes();
    void imprime();

    bool llenando_ = false;
};

}  // namespace kalmeo::finance
