#pragma once
// The payment lists: Form_Convenios, "Imprimir Convenios" (students under an agreement, through
// the report templates); Form_pagos_alumnos_con_descuento_hermano, "Deuda alumnos con descuento de
// hermano"; Form_Alumnos_Matriculados_Forma_Pago, "Alumnos Matriculados por Forma de Pago". The
// two lists fill their grid from the finance core's rows and export it to .xlsx.

#include <QDate>
#include <QWidget>

#include <functional>

class QComboBox;
class QDateEdit;
class QFrame;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_Convenios : public QWidget {
    Q_OBJECT
public:
    explicit Form_Convenios(QWidget* parent = nullptr);
    void carga();

    QComboBox* cb_agno;
    QRadioButton* Option1[4];
    QPushButton *cmd_Imprimir, *cmd_Salir;

    void cmd_Imprimir_Click();
    // Stages the rows and sets the report control up, without running it.
    void preparaInforme();
};

class Form_pagos_alumnos_con_descuento_hermano : public QWidget {
    Q_OBJECT
public:
    explicit Form_pagos_alumnos_con_descuento_hermano(std::function<QDate()> hoy = {}, QWidget* parent = nullptr);
    void carga();

    QComboBox* cb_agno;
    QPushButton *Command1, *Command2, *cmd_salir;
    QFrame* Frame2;
    platform::FlexGrid* MSFlexGrid1;
    QProgressBar* pgbar;

    void Command1_Click();
    // Writes the grid to `ruta` (a new file in the documents folder when empty) and opens it.
    void Command2_Click(const QString& ruta = {});

private:
    std::function<QDate()> hoy_;
};

class Form_Alumnos_Matriculados_Forma_Pago : public QWidget {
    Q_OBJECT
public:
    explicit Form_Alumnos_Matriculados_Forma_Pago(std::function<QDate()> hoy = {}, QWidget* parent = nullptr);
    void carga();

    QComboBox *fp_mensualidad, *cb_encargado;
    QDateEdit *DTP_inicio, *DTP_hasta;
    QPushButton *Command1, *Command2, *cmd_salir;
    QFrame* Frame2;
    platform::FlexGrid* MSFlexGrid1;
    QProgressBar* pgbar;

    void Command1_Click();
    void Command2_Click(const QString& ruta = {});

private:
    std::function<QDate()> hoy_;
};

}  // namespace kalmeo::finance
