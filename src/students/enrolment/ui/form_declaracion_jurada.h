#pragma once
// The sworn declaration's two windows: the file of the year ("Declaración jurada",
// `Frm_declaracion_jurada`) and the certificate of one student ("Observación declaración jurada",
// `Form_dj`), with a report control of its own.

#include "platform/ui/report/report_control.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::students {

class Frm_declaracion_jurada : public QWidget {
    Q_OBJECT
public:
    explicit Frm_declaracion_jurada(QWidget* parent = nullptr);
    void Generar_Click();

    QComboBox* cmb_agno;
    QPushButton* cmd_generar;
    QString ultimoArchivo;  // the text file of the last run
};

class Form_dj : public QWidget {
    Q_OBJECT
public:
    explicit Form_dj(QWidget* parent = nullptr);

    void Imprimir_Click();
    void OtroAlumno_Click();
    void lst_Alumnos_DblClick(QListWidgetItem* item);
    void lst_Rut_DblClick(QListWidgetItem* item);

    QComboBox* cb_agno;
    QLineEdit* txt_NombreCompleto;
    QLineEdit* txt_RutBusqueda;
    QListWidget* lst_Alumnos;
    QListWidget* lst_Rut;
    QPushButton* cmd_otro;
    QPushButton* cmd_imprimir;
    platform::report::ReportControl cr_dj;

private:
    int anno() const;
    void buscaNombres(const QString& texto);
    void buscaRuns(const QString& texto);
    void bloqueaSiElegido();

    common::CajaBusqueda* busquedaNombre_;
    common::CajaBusqueda* busquedaRut_;
};

}  // namespace kalmeo::students
