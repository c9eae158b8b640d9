#pragma once
// "Recepción de Documentos": the documents received of the hub's applicant.

#include "students/admissions/ui/ficha_ui.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kalmeo::students {

class Form_Nficha_Docu : public QWidget {
    Q_OBJECT
public:
    explicit Form_Nficha_Docu(QWidget* parent = nullptr,
                             HubFicha hub = HubInscripcion("Form_Nficha_Docu", "Recepción de Documentos",
                                                           "&Recibir y Guardar"));
    ~Form_Nficha_Docu() override;

    void Command1_Click();

    QLineEdit* ci_alu;
    QLineEdit* cl_nombre;
    QCheckBox* che_cer_nac;
    QCheckBox* che_notas;
    QCheckBox* che_ult_cur;
    QCheckBox* che_fotos;
    QCheckBox* che_doc_her;
    QPushButton* Command1;

private:
    HubFicha hub_;
};

// The hub's check again, when the hub is still open (the step windows call it when they close).
void RevisaHub();

}  // namespace kalmeo::students
