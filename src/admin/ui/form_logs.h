#pragma once
// Form_logs, "Historico de eventos": a student's academic or finance event history, found by RUT or
// name prefix and printed from a template. The searches and the report's settings are plain
// functions below; the window only wires its controls to them.

#include "platform/database.h"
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

namespace kalmeo::shell {

namespace eventos {

// Enrolled students (a postulantes row and a matriculas row of any year) whose RUT begins with the
// text, in the order the server gives them.
QStringList buscaRuts(platform::Connection& cn, const QString& prefijo);
// The full names ("paternal maternal names") of enrolled students that begin with the text, by
// surnames and names.
QStringList buscaNombres(platform::Connection& cn, const QString& prefijo);
// The full name of the first enrolled postulantes row of the RUT; empty when none.
QString nombreDeRut(platform::Connection& cn, const QString& rut);
// The RUT of the student of that full name who has a course row in the year; empty when none.
QString rutDeNombre(platform::Connection& cn, const QString& nombre, const QString& anno);
// Whether the student's latest enrolment of the year is of the scholarship third ("tercio" SI).
bool esDelTercio(platform::Connection& cn, const QString& rut, const QString& anno);
// The campus name the templates print: hist_cod_colegio's name of cfg CODVQ, "Tolvena" for the
// Tolvena campus, the campus code itself when the network table does not know it.
QString nombreCampus(platform::Connection& cn);

struct Impresion {
    QString plantilla;
    QString formulaEstablecimiento;  // slot 0
    QString formulaAlumno;           // slot 1
    QString campoFiltro;  // the student's field of the history, "{table.field}"
    QString valorFiltro;  // the RUT as typed: a bound value, never formula text
};
// academicos false prints the finance history (as with neither option chosen).
Impresion preparaImpresion(bool academicos, const QString& campus, const QString& nombre, const QString& rut,
                           const QString& rutaApp);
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

}  // namespace kalmeo::shell
