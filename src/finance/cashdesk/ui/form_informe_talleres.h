#pragma once
// Form_informe_talleres ("Informe Talleres"): the accounting system's workshop receipt lines of two
// dates in a workbook (finance/cashdesk/academias.h).

#include <QWidget>

class QDateEdit;
class QProgressBar;
class QPushButton;

namespace kalmeo::finance {

class Form_informe_talleres : public QWidget {
    Q_OBJECT
public:
    explicit Form_informe_talleres(QWidget* parent = nullptr);

    QDateEdit *dtp_inicio, *dtp_fin;
    QPushButton* Command1;
    QProgressBar* pgbar;
    QString ultimoLibro;  // the workbook of the last report, for the tests

    void Command1_Click();
};

}  // namespace kalmeo::finance
