#pragma once
// Form_informes_asistencia ("Informes Asistencia"): the three builders of the day table and the
// three yearly absence reports, one per year of the campus settings (attendance/informes_anuales.h).

#include "attendance/informes_anuales.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QProgressBar;
class QPushButton;

namespace kalmeo::attendance {

class Form_informes_asistencia : public QWidget {
    Q_OBJECT
public:
    explicit Form_informes_asistencia(QWidget* parent = nullptr);

    QPushButton* Command7;  // "Proceso3": the first year's builder
    QPushButton* Command1;  // "Proceso": the second year's
    QPushButton* Command2;  // "Proceso2": the season year's, with the leave days
    QProgressBar* pgbar;
    QProgressBar* pgbar2;
    QGroupBox* Frame1;
    QPushButton* Command3;  // "Informe <first year>"
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;  // "Salir"

    // Where the reports go; empty: a new file in the documents folder, then opened.
    QString rutaExportacion;

    void Construye(int indice);
    void Informe(int indice);

private:
    AjustesInformes ajustes_;
};

}  // namespace kalmeo::attendance
