#pragma once
// "Inscribir Alumno": the registration hub. Finds the applicant by RUN, shows how far the file is
// complete, opens its steps and the applicant file report.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::students {

class PasosFicha;

class Form_NFicha_Inscripcion : public QWidget {
    Q_OBJECT
public:
    explicit Form_NFicha_Inscripcion(QWidget* parent = nullptr);
    ~Form_NFicha_Inscripcion() override;

    // The RUN whose student data the last check found complete; the step windows take it.
    QString ci_aluaca;

    void ALU_RUN_Change();
    // The student window hands back the applicant it saved: the hub checks the file again (also when
    // its RUN box already held that RUN) and shows the name, names first as its own check does.
    void muestraAlumno(const QString& run, const QString& nombre);
    void Command1_Click();  // the file check
    void Command2_Click();  // the applicant file report

    QLineEdit* ALU_RUN;
    QLineEdit* cl_Nombre;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* Label2;
    PasosFicha* pasos;
    QPushButton* btnRenunciar;

private:
    void ocultaLineasDocumentos();
    void vaciaProceso();
    void escribeProceso(const QString& run, const QString& nombre);
};

}  // namespace kalmeo::students
