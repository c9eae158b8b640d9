#pragma once
// "Cupon00 Postulantes": the enrolment-fee coupon books of next year's applicants, and their bank
// files.

#include <QWidget>

class QComboBox;
class QPushButton;

namespace kalmeo::finance {

class Form_cupon00_postulantes : public QWidget {
    Q_OBJECT
public:
    explicit Form_cupon00_postulantes(QWidget* parent = nullptr);

    QComboBox* cb_agno = nullptr;
    QPushButton* cmd_generar = nullptr;

private:
    void genera();
};

}  // namespace kalmeo::finance
