#pragma once
// The two read-only cheque lookups: Form_busqueda_cheques, "Busqueda de cheques" (a holder's or an
// account's cheques with bank, state, factoring and return reason) and Form_Consulta_Titular,
// "Consultar Titular" (the cheques entered in a range of dates). Both export their grid to .xlsx
// and open it with the desktop's spreadsheet program.

#include "finance/cheques/ui/marco_titular_cheques.h"

#include <QWidget>

class QDateEdit;
class QFrame;

namespace kalmeo::finance {

class Form_busqueda_cheques : public QWidget {
    Q_OBJECT
public:
    explicit Form_busqueda_cheques(QWidget* parent = nullptr);

    QLineEdit *txt_nom_apo, *txt_rut_apo, *txt_ctacte;
    QListWidget *lst_nom_apo, *lst_rut_apo, *lst_ctacte;
    QPushButton *Btn_Ver_Apoderado, *cmd_limpiar, *Command2, *cmd_salir;
    platform::FlexGrid* grid;
    QProgressBar *progreso, *pgbar;
    QLineEdit* CampoBusqueda = nullptr;

    void eligeCampo(QLineEdit* caja);
    void busca(QLineEdit* caja, const QString& texto);
    void lst_nom_apo_Click(const QString& nombre);
    void lst_rut_apo_Click(const QString& run);
    void lst_ctacte_Click(const QString& cuenta);
    void Btn_Ver_Apoderado_Click();
    void llena_grilla_con_cheques();
    void limpiar();
    // Writes the grid to `ruta` (a new file in the documents folder when empty) and opens it.
    void Command2_Click(const QString& ruta = {});

private:
    MarcoTitularCheques* titular_;
};

class Form_Consulta_Titular : public QWidget {
    Q_OBJECT
public:
    explicit Form_Consulta_Titular(QWidget* parent = nullptr);

    QLineEdit *txt_NombreCompleto, *txt_RutBusqueda;
    QListWidget *lst_Nombre, *lst_RutBusqueda;
    QDateEdit *DTP_inicio, *DTP_hasta;
    platform::FlexGrid* MSFlexGrid1;
    QFrame* Frame_Proceso;
    QPushButton *Command1, *Command2, *Command3, *cmd_salir;
    QProgressBar* pgbar;

    void buscaNombre(const QString& texto);
    void buscaRut(const QString& texto);
    void lst_Nombre_Click(int fila);
    void lst_RutBusqueda_Click(const QString& rut);
    void Command1_Click();
    void Command2_Click(const QString& ruta = {});
    void Command3_Click();

private:
    void escribeAmbos(const QString& rut);
    common::CajaBusqueda *bNombre_, *bRut_;
};

}  // namespace kalmeo::finance
