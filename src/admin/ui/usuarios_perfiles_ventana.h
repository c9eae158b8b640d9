#pragma once
// The page of Form_man_tab in the mode "usu": the tab control SSTab1 with "Perfiles" and
// "Usuarios", and beside it the privilege tree Trv_Menu and the status label Label20 that both tabs
// share. It is built into the window's empty frame Frame_Usuarios, widened so that the tree shows
// whole captions, and grows with the window; what it reads and stores is in usuarios_perfiles.h.

#include "admin/usuarios_perfiles.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kalmeo::admin {


// What the registry builds for "Form_man_tab": the window of the mode, and in the mode "usu" only
// for an administrator (anyone else is told so and nothing opens), with this page in its frame.
QWidget* creaFormManTab(const QString& modo);

class UsuariosPerfiles : public QWidget {
    Q_OBJECT
public:
    // Builds the page into the frame, which is the page's parent from then on.
    explicit UsuariosPerfiles(QFrame* frame);
    ~UsuariosPerfiles() override;

    // The privilege tree's operations, shared by both tabs.
    void LlenaArbolMenu();
    void MarcaArbolPrivilegios(const QString& privilegios);
    QString PrivilegiosDesdeArbol() const;
    QString PermisosDesdeCasillas() const;

    int BusquedaActiva() const { return busquedaActiva_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construyePerfiles(QWidget* pagina);
    void construyeUsuarios(QWidget* pagina);
    void vaciaArbol();
    // Gives the tree the width of its longest caption and lets the page grow with the window.
    void ajustaAlArbol();
    void marcaCasillas(const QString& permisos);
    void cierra();
    void alCambiarTab(int indice);
    void alMarcarNodo(QTreeWidgetItem* item);
    bool escape(QObject* watched);
    bool enter(QObject* watched);

    // "Perfiles"
    void TxtNomPer_Change();
    void TxtNomPer_Enter();
    void LstPer_Click(const QString& nombre);
    void cargaPerfil(const QString& nombre, const QString& etiqueta);
    void BtnAcePer_Click();
    void BtnEliPer_Click();

    // "Usuarios"
    void Txt_Usu_Desc_Change();
    void Txt_Usu_Desc_Enter();
    void Txt_Usu_Cod_Enter();
    void cargaUsuario(const QString& nombre, const QString& etiqueta);
    void muestraUsuario(const RegistroUsuario& fila, const QString& etiqueta);
    void CmdPer_Click(int indice);
    void BtnRstPriv_Click();
    void Btn_Usu_Aceptar_Click();
    void Btn_Usu_Eliminar_Click();
    void vaciaUsuario();
    // The boxes typed or pasted into, turned to capitals and held to the window's key filter; false
    // (after the message, the focus on the box) when one holds a character the filter would refuse.
    bool revisaTextos(std::initializer_list<QLineEdit*> cajas);

    QFrame* frame_;
    QMargins margenes_;         // the frame's distance to the window's edges
    bool sigueVentana_ = false;  // the frame follows the window's size
    QTabWidget* SSTab1 = nullptr;
    QTreeWidget* Trv_Menu = nullptr;
    QLabel* Label20 = nullptr;

    QLineEdit* TxtNomPer = nullptr;
    QLineEdit* TxtCodPer = nullptr;
    QListWidget* LstPer = nullptr;
    std::array<QCheckBox*, 3> Check_Perm{};
    QPushButton* BtnAcePer = nullptr;
    QPushButton* BtnCanPer = nullptr;
    QPushButton* BtnEliPer = nullptr;

    QLineEdit* Txt_Usu_Desc = nullptr;
    QLineEdit* Txt_Usu_Cod = nullptr;
    QLineEdit* Txt_Usu_Pas = nullptr;
    QLineEdit* Txt_Usu_Cargo = nullptr;
    QComboBox* CmdPer = nullptr;
    QListWidget* lst_usu_desc = nullptr;
    QPushButton* Btn_Usu_Aceptar = nullptr;
    QPushButton* Btn_Usu_Cancelar = nullptr;
    QPushButton* Btn_Usu_Eliminar = nullptr;
    QPushButton* BtnRstPriv = nullptr;

    std::vector<QTreeWidgetItem*> nodos_;
    bool marcandoDesdeCodigo_ = false;
    int busquedaActiva_ = 1;
    int registroNuevo_ = 0;
    QString privilegiosCargados_;
    std::optional<RegistroUsuario> cuentaCargada_;  // the account as it was loaded, for its save
};

}  // namespace kalmeo::admin
