#pragma once
// Form_Seguimiento_Cheques, "Seguimiento de Cheques": the campus's cheques by date range or by
// holder and year with their follow-up state, factoring company and return reason; a double click
// opens the follow-up change frame; "Exportar Excel" writes the follow-up workbook. Opening it
// runs the sixty-day pass, then the cleared pass, and resends the rows of the shared list that a
// protest could not send.

#include "finance/cheques/ui/marco_titular_cheques.h"

#include <QWidget>

class QDateEdit;

namespace kalmeo::finance {

class Form_Seguimiento_Cheques : public QWidget {
    Q_OBJECT
public:
    explicit Form_Seguimiento_Cheques(QWidget* parent = nullptr);

    QRadioButton *opt_fecha, *opt_titular;  // Option1(0), Option1(1)
    QGroupBox *frame_opciones, *frame_fecha, *frame_titular, *frame_listado, *frame_botones, *frame_exportar;
    QDateEdit *dtp_inicio, *dtp_fin, *dtp_ini, *dtp_finn;
    QLineEdit *txt_nom_apo, *txt_rut_apo;
    QComboBox* cb_agno_apo;
    QListWidget *lst_nom_apo, *lst_rut_apo;
    QPushButton *Btn_Ver_Lista, *Btn_Ver_Apoderado, *cmd_limpiar, *Command3, *Command1;
    QRadioButton *opt_folios, *opt_vencimiento;
    QProgressBar *progreso, *pgBar;
    platform::FlexGrid* grid;
    MarcoCambioEstado* frame_cheques;
    QLineEdit* CampoBusqueda = nullptr;

    void busca(QLineEdit* caja, const QString& texto);
    void lst_nom_apo_Click(const QString& nombre);
    void lst_rut_apo_Click(const QString& run);
    void Btn_Ver_Lista_Click();
    void Btn_Ver_Apoderado_Click();
    void llena_grilla_con_cheques();
    void limpiar();
    // Writes the workbook at `ruta` (a new file of the documents folder when empty) and opens it.
    void Command1_Click(const QString& ruta = {});

private:
    void muestra_seleccion(bool porFecha);
    void bloquea_seleccion();
    MarcoTitularCheques* titular_;
};

}  // namespace kalmeo::finance
