#pragma once
// "Centralización Softland": the files handed to the accounting system's import. The frame
// "Seleccione rango de fechas" writes the accounting journal of a range of receipt dates
// (finance/accounting/centralizacion.h); the frame "Provision" writes the provision or the
// auxiliaries file of the enrolments recorded in a range (finance/accounting/provision.h). Both
// share the progress bar. Nothing in the database is written.

#include <QWidget>

class QComboBox;
class QDate;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kalmeo::finance {

class Form_Centralizacion_Softland : public QWidget {
    Q_OBJECT
public:
    explicit Form_Centralizacion_Softland(QWidget* parent = nullptr);

    // The load: every date picker on `hoy`, the years up to the next one (shown), "Provisión".
    void Carga(const QDate& hoy);

    QGroupBox* Frame1;
    QLabel* Label1;
    QDateEdit* dtp_inicio;
    QLabel* Label2;
    QDateEdit* dtp_fin;
    QPushButton* Command1;
    QGroupBox* Frame2;
    QLabel* Label3;
    QComboBox* cb_archivo;
    QLabel* Label4;
    QComboBox* cb_agno;
    QLabel* Label5;
    QDateEdit* DTPicker1;
    QLabel* Label6;
    QDateEdit* DTPicker2;
    QPushButton* Command2;
    QProgressBar* pgbar;

    void Command1_Click();
    void Command2_Click();
};

}  // namespace kalmeo::finance
