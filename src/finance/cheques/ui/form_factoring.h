#pragma once
// Form_Factoring, "Factoring": the office gathers cheques of one holder or more (found by name or
// RUN, armed by a click in the box), marks them with a double click and sells the marked ones to
// the company chosen; the grid keeps every row listed since the window opened. A choice of mode
// offers the student and course pickers besides the holder's, and "Cambiar Estado" opens the
// follow-up change frame on the current row. Opening the window runs the sixty-day pass.

#include "finance/cheques/ui/marco_titular_cheques.h"
#include "finance/cheques/venta_factoring.h"

#include <QWidget>

#include <vector>

namespace kalmeo::common {
class SelectorCursoUi;
}

namespace kalmeo::finance {

class Form_Factoring : public QWidget {
    Q_OBJECT
public:
    explicit Form_Factoring(QWidget* parent = nullptr);

    // Mode choice.
    QGroupBox* frame_modo;
    QRadioButton *opt_titular, *opt_alumno, *opt_curso;
    // Holder selection.
    QGroupBox* Frame5;
    QLabel *Label7, *Label8;
    QLineEdit *txt_nom_apo, *txt_rut_apo;
    QPushButton* Btn_Ver_Apoderado;
    QListWidget *lst_nom_apo, *lst_rut_apo;
    // Student selection.
    QGroupBox* frame_alumno;
    QLineEdit *txt_nom_alu, *txt_rut_alu;
    QPushButton* Btn_Ver_Alumno;
    QListWidget *lst_nom_alu, *lst_rut_alu;
    // Course selection.
    QGroupBox* frame_curso;
    common::SelectorCursoUi* selector_curso;
    QPushButton* Btn_Ver_Lista;
    // The list.
    QGroupBox* Frame3;
    platform::FlexGrid* grid;
    QProgressBar* progreso;
    // The sale.
    QGroupBox* Frame2;
    QLabel* Label4;
    QComboBox* cb_factoring;
    QPushButton* cmd_exportar;
    QProgressBar* pgbar;
    // The state change and the buttons.
    MarcoCambioEstado* frame_cheques;
    QPushButton *cmd_cambiar_estado, *cmd_limpiar, *cmd_salir;

    // The four search flags: a click in a box sets its own and clears the three others.
    bool escribe_rut_titular = false;
    bool escribe_nombre_titular = false;
    bool escribe_rut_alumno = false;
    bool escribe_nombre_alumno = false;

    // What typing in a box runs (the window calls it after the typing pauses).
    void txt_nom_apo_Change();
    void txt_rut_apo_Change();
    void busca_nombre_alumno();
    void busca_rut_alumno();
    void lst_nom_apo_Click(const QString& nombre);
    void lst_rut_apo_Click(const QString& run);
    void elige_nombre_alumno(const QString& nombre);
    void elige_rut_alumno(const QString& run);

    void Btn_Ver_Apoderado_Click();
    void busca_por_alumno();
    void busca_por_lista();
    void llena_combo_letra();
    // "apoderado", "alumno" or "curso".
    void muestra_seleccion(const QString& modo);
    void llena_grilla_con_cheques();
    void grid_DblClick();
    void BloqueaTitular();
    void limpiar();
    void cmd_cambiar_estado_Click();
    // Sells the marked cheques; the workbook goes to `ruta` (a new file of the documents folder,
    // then opened, when empty).
    void cmd_exportar_Click(const QString& ruta = {});
    void refresca_grilla();

    const std::vector<EmpresaFactoring>& empresas() const { return empresas_; }

private:
    void armaBusqueda(QLineEdit* caja);
    void anexaCheques(const platform::RecordSet& rs);

    MarcoTitularCheques *titular_, *alumno_;
    std::vector<EmpresaFactoring> empresas_;
};

}  // namespace kalmeo::finance
