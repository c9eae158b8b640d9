#pragma once
// "Numeros de matrículas" (`FormNumMAt`): the year's enrolment numbers, listed as they are given.

#include <QWidget>

class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class FormNumMAt : public QWidget {
    Q_OBJECT
public:
    explicit FormNumMAt(QWidget* parent = nullptr);
    void btnComenzar_Click();

    QDateEdit* DTPFecCre;
    QDateEdit* DTPFecMatIni;
    QPushButton* btnComenzar;
    platform::FlexGrid* MSFlexGrid1;
    QLabel* lblMod;
    QLabel* lblNumMat;
    QLabel* lblTotMat;
    QProgressBar* ProgBar1;
};

}  // namespace kalmeo::students
