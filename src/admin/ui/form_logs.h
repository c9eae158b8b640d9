#pragma once
// Form_logs, "Historico de eventos": a student's academic or finance event history, found by RUT or
// name prefix and printed from a template. The searches and the report's settings are in
// admin/form_logs.h; the window only wires its controls to them.

#include "admin/form_logs.h"
#include "platform/ui/report/report_control.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::admin {

namespace eventos {

// Hands the settings to the control and starts the report.
void imprime(platform::report::ReportControl& control, const Impresion& impresion);

}  // namespace eventos

class Form_logs : public QWidget {
    Q_OBJECT
public:
    explicit Form_logs(QWidget* parent = nullptr);

    QGroupBox* Frame_Apo_Caja;
    QLabel* Label2;
    QLineEdit* txt_RutBusqueda;
    QLabel* Label1;
    QLineEdit* txt_NombreCompleto;
    QListWidget* lst_Rut;
    QListWidget* lst_Alumnos;
    QGroupBox* Frame1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QPushButton* Command1;
    QPushButton* btnOtroProfesor;
    QPushButton* btn_Cancelar;
    platform::report::ReportControl CrystalReport1;

    // The event handlers, callable from tests.
    void txt_RutBusqueda_Change();
    void txt_NombreCompleto_Change();
    void lst_Rut_Click(const QString& rut);
    void lst_Alumnos_DblClick(const QString& nombre);
    void lst_LostFocus();
    void btnOtroProfesor_Click();
    void Command1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bloqueaSiCompleto();
    void limpiaOpciones();
    template <typename F>
    void atrapa(F&& accion);
};

}  // namespace kalmeo::admin
