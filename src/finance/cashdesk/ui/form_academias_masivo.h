#pragma once
// Form_academias_masivo ("Masivo Academias"): the academy receipts' run ("Imprimir") and their
// booking ("Agregar al Libro"), finance/cashdesk/academias.h.

#include <QWidget>

class QDateEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_academias_masivo : public QWidget {
    Q_OBJECT
public:
    explicit Form_academias_masivo(QWidget* parent = nullptr);

    QDateEdit *dtp_desde, *dtp_hasta, *dtp_impresion;
    platform::FlexGrid* grid_academias;
    QPushButton *Command1, *Command2;

    void Command1_Click();
    void Command2_Click();
};

}  // namespace kalmeo::finance
