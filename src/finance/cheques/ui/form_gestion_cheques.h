#pragma once
// Form_Gestion_Cheques, "Gestion de Cheques": the guardians' cheques of a course, of one guardian or
// of one student's guardian, for a year, with their collection state; a double click opens the
// change frame of the collection state (rules, password, protest and rescue); "Cheques Protestados"
// lists the students of the year whose guardians have a protested cheque. Opening it runs the
// cleared pass and resends the rows of the shared list that a protest could not send. Nothing of
// the program opens it: "Herramientas" offers it.

#include "finance/cheques/ui/marco_titular_cheques.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

namespace kalmeo::finance {

class Form_Gestion_Cheques : public QWidget {
    Q_OBJECT
public:
    explicit Form_Gestion_Cheques(QWidget* parent = nullptr);

    QRadioButton *opt_curso, *opt_apoderado, *opt_alumno;  // Option1(0..2)
    QGroupBox *frame_opciones, *frame_curso, *frame_apoderado, *frame_alumno, *frame_listado, *frame_botones;
    QComboBox *IC_Agno, *IC_Ensenanza, *IC_Nivel, *IC_Letra, *cb_agno_apo, *cb_agno_alu;
    QCheckBox* Check_Letra;
    QLineEdit *txt_nom_apo, *txt_rut_apo, *txt_nom_alu, *txt_rut_alu;
    QListWidget *lst_nom_apo, *lst_rut_apo, *lst_nom_alu, *lst_rut_alu;
    QPushButton *Btn_Ver_Lista, *Btn_Ver_Apoderado, *Btn_Ver_Alumno, *cmd_limpiar, *Command3;
    QPushButton* cmd_protestados;  // "Cheques Protestados", in the report frame
    platform::report::ReportControl cr_protestados;
    QProgressBar* progreso;
    platform::FlexGrid* grid;
    MarcoCambioEstado* frame_cheques;
    QLineEdit* CampoBusqueda = nullptr;

    void llena_ensenanzas();
    void llena_niveles();
    void llena_letras();
    void busca(QLineEdit* caja, const QString& texto);
    void eligeDeLista(QListWidget* lista, const QString& linea);
    void Btn_Ver_Lista_Click();
    void Btn_Ver_Apoderado_Click();
    void Btn_Ver_Alumno_Click();
    void llena_grilla_con_cheques();
    void limpiar();
    void cmd_protestados_Click();

private:
    void muestra_seleccion(int modo);
    void bloquea_seleccion();
    MarcoTitularCheques *apoderado_, *alumno_;
    QStringList codigosEnsenanza_;
};

}  // namespace kalmeo::finance
