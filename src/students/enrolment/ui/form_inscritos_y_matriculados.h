#pragma once
// "Control de inscritos y matriculados" (`Form_inscritos_y_matriculados`) with its own report
// control.

#include "platform/ui/report/report_control.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace kalmeo::students {

class Form_inscritos_y_matriculados : public QWidget {
    Q_OBJECT
public:
    explicit Form_inscritos_y_matriculados(QWidget* parent = nullptr);
    void Command1_Click();

    QComboBox* cb_agno;
    QPushButton* Command1;
    platform::report::ReportControl CrystalReport1;
};

}  // namespace kalmeo::students
