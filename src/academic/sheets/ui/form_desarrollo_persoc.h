#pragma once
// Two small windows of personal development reached from "Herramientas": the early item grid
// (`Form_Desarrollo_PerSoc`) and the load of the social-risk list.

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::academic {

class Form_Desarrollo_PerSoc : public QWidget {
    Q_OBJECT
public:
    explicit Form_Desarrollo_PerSoc(QWidget* parent = nullptr);
    platform::FlexGrid* Grd_Detalle_persoc;
    QGroupBox* Frame_CritEval_persoc;
    QPushButton* Btn_Salir_Persoc;
};

class Form_RiesgoSocial : public QWidget {
    Q_OBJECT
public:
    explicit Form_RiesgoSocial(QWidget* parent = nullptr);
    // Asks for the file and loads it for the year shown.
    void Command1_Click();
    QLineEdit* txt_agno;
    QPushButton* Command1;
};

}  // namespace kalmeo::academic
