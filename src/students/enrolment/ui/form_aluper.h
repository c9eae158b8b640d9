#pragma once
// "Alumnos perdidos" (`Form_AluPer`): last year's students without a course this year.

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_AluPer : public QWidget {
    Q_OBJECT
public:
    explicit Form_AluPer(QWidget* parent = nullptr);

    void BtnBusPer_Click();

    QPushButton* BtnBusPer;
    platform::FlexGrid* MSFlexGrid1;
    QProgressBar* ProgBar1;
};

}  // namespace kalmeo::students
