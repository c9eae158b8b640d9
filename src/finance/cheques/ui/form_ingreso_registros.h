#pragma once
// The maintenance windows of the two cheque registers, one class with a profile each:
// Form_IngresoEnmendados ("Mantención de Cheques Enmendados": a holder's rows by the holder's RUT,
// with amount, due date and state) and Form_IngresoRescatados ("Mantención de Cheques Rescatados":
// a guardian's and holder's rows, with the account). Typing a RUT of ten characters rewrites it in
// the stored form and looks the rows up; several rows show the list of their numbers. "Grabar "
// saves the fields as one row, "Eliminar" deletes one after its question. Nothing of the program
// opens them: "Herramientas" offers them.

#include "finance/cheques/registros_cheques.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_IngresoRegistroCheques : public QWidget {
    Q_OBJECT
public:
    explicit Form_IngresoRegistroCheques(PerfilRegistro perfil, QWidget* parent = nullptr);

    QGroupBox *FraTitular, *Frame_Listado;
    QLineEdit* TxtRutApoderado = nullptr;  // rescued: the guardian's RUT, validated while typing
    QLineEdit* ci_alu;                     // the holder's RUT (rescued: TxtTitular)
    QLineEdit *cl_nombre, *TxtNumCheque, *TxtBanco, *TxtMotivo, *TxtAgno;
    QLineEdit* TxtMonto = nullptr;      // amended
    QLineEdit* TxtApoderado = nullptr;  // amended: the guardian's RUT as typed
    QLineEdit* TxtNumCta = nullptr;     // rescued
    QDateEdit* dtp_inicio = nullptr;    // amended
    QComboBox* CboEstado = nullptr;     // amended
    QComboBox* CboNumCheque;
    QPushButton *cmd_nuevo, *cmd_modificar, *CmdEliminar, *CmdLimpiar, *cmd_salir;
    platform::FlexGrid* grid_talleres;

    void cmd_modificar_Click();
    void CmdEliminar_Click();
    void CmdLimpiar_Click();
    void CboNumCheque_Click();
    void LlenaGrilla();

private:
    void cambioTitular();
    void cambioApoderado();
    bool reescribeRut(QLineEdit* caja, const QString& error);
    void cargaFila(const FilaRegistroCheque& f);
    FilaRegistroCheque leeCampos() const;

    PerfilRegistro perfil_;
};

}  // namespace kalmeo::finance
