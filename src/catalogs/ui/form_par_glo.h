#pragma once
// "Creación de Colegio": creates the school's row of `establecimientos`, finds schools by the
// beginning of their name, shows one and deletes it. The checks and statements are in
// catalogs/form_par_glo.h.

#include "catalogs/form_par_glo.h"

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::catalogs {

class FORM_PAR_GLO : public QWidget {
    Q_OBJECT
public:
    explicit FORM_PAR_GLO(QWidget* parent = nullptr);

    // 1 while typing in the name box searches; 0 once a school has been loaded.
    int BusquedaActiva = 1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txt_nom_est_est_Change();
    void txt_nom_est_est_Enter();
    void txt_rut_est_Enter();
    void CargaEstablecimiento();
    void btn_ace_est_Click();
    void btn_eli_est_Click();
    DatosEstablecimiento Datos() const;
    void VaciaCajas();
    QList<QLineEdit*> Cajas() const;

    QGroupBox* frame_par_glo;
    QLineEdit* txt_nom_est_est;
    QListWidget* lst_nom_est;
    QLineEdit* txt_rbd_est;
    QLineEdit* txt_rbd_dig_est;
    QLineEdit* txt_dir_est;
    QLineEdit* txt_cel_est;
    QLineEdit* txt_tel_est;
    QLineEdit* txt_cor_est;
    QLineEdit* txt_loc_est;
    QLabel* Label12;
    QLineEdit* txt_nom_dir_est;
    QLineEdit* txt_rut_est;
    QLineEdit* txt_dig_rut_est;
    QLineEdit* txt_app_est;
    QLineEdit* txt_apm_est;
    QLineEdit* txt_num_est;
    QDateEdit* dtp_fec_est;
    QPushButton* btn_ace_est;
    QPushButton* btn_eli_est;
    QPushButton* btn_can_est;
};

}  // namespace kalmeo::catalogs
