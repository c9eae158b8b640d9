#pragma once
// One coupon book's chosen coupons viewed, deleted, modified or annulled, with their bank order
// records; opened by the coupon-book window with the coupons' context.

#include "finance/coupons/man_cupon.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::finance {

class Form_man_cupon_show : public QWidget {
    Q_OBJECT
public:
    explicit Form_man_cupon_show(ContextoCupon contexto, QWidget* parent = nullptr);

    QLabel* Lbl_Colegio = nullptr;
    QLabel* Lbl_Cta_Cte = nullptr;
    QLabel* Lbl_Rut_Cliente = nullptr;
    QLabel* Lbl_Nom_Cliente = nullptr;
    QLabel* Lbl_Num_Cupon = nullptr;
    QLabel* Lbl_Mes_Cupon = nullptr;
    QLabel* Lbl_Estado_Cupon = nullptr;
    QLabel* Lbl_RutaTxt = nullptr;
    QLabel* lblRuta = nullptr;
    QLineEdit* txtRuta = nullptr;
    QPushButton* Btn_Ruta = nullptr;
    QLineEdit* Txt_Venc_Cupon = nullptr;
    QLineEdit* Txt_Monto_Cupon = nullptr;
    QListWidget* Lst_Cupones = nullptr;
    QPushButton* Btn_Accion = nullptr;
    QPushButton* Btn_Salir = nullptr;
    QGroupBox* Frame_NuevosDatos = nullptr;
    QComboBox* Cmb_New_Day = nullptr;
    QLineEdit* Txt_New_Monto = nullptr;
    QLineEdit* Txt_meses_entrecuotas = nullptr;

signals:
    // An action was done: the opener reloads the book.
    void completado();

private:
    void Lst_Cupones_Click(int fila);
    bool selruta();
    void Btn_Accion_Click();

    ContextoCupon ctx_;
    QList<FilaCuponGrilla> tratados_;
    QDate hoy_;
};

}  // namespace kalmeo::finance
