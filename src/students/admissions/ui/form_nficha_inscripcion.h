#pragma once
// "Inscribir Alumno": the registration hub. Finds the applicant by RUN, shows how far the file is
// complete, opens its steps and the applicant file report.

#include <QWidget>

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::students {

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
    QPushButton* btnAlu;
    QPushButton* btnPad;
    QPushButton* btnApo;
    QPushButton* btnDocumentos;
    std::array<QFrame*, 2> lnPad1{};
    std::array<QFrame*, 2> lnApo{};
    std::array<QFrame*, 2> lnDoc{};
    QLineEdit* Doc_Estado;
    QPushButton* btnRenunciar;

private:
    enum Paso { Padres, Apoderado, Documentos };
    void abrePaso(Paso paso, bool abierto);
    void ocultaLineasDocumentos();
    void vaciaProceso();
    void escribeProceso(const QString& run, const QString& nombre);
    std::array<QFrame*, 2>& lineas(Paso paso);
    QPushButton* boton(Paso paso);
};

}  // namespace kalmeo::students
