#pragma once
// Form_medidas_cautelares ("Medidas Cautelares"): the register of precautionary measures of a
// student, chosen by name or RUT. "Nuevo", "&Editar" (or a double-click) and "Eliminar" open the
// entry frame in their mode; its save acts on the measure of the row, by the row's own id.

#include "attendance/disciplina.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::attendance {

class BusquedaAlumnoMedidas;

class Form_medidas_cautelares : public QWidget {
    Q_OBJECT
public:
    explicit Form_medidas_cautelares(QWidget* parent = nullptr);
    // Fills the communes; a failure to read throws platform::DbError: the window does not open.
    void abre();

    BusquedaAlumnoMedidas* alumno;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* cmd_nuevo;
    QPushButton* cmd_editar;
    QPushButton* cmd_eliminar;
    QPushButton* Command2;
    QPushButton* btn_Cancelar;
    QProgressBar* pgbar;
    QGroupBox* Frame_ingreso;
    QLineEdit *txt_rut, *txt_ape_pat, *txt_ape_mat, *txt_nombres, *txt_direccion, *txt_tribunal, *txt_orden_por,
        *txt_dias_hab;
    QPlainTextEdit* txt_observacion;
    QComboBox* cb_comuna;
    QComboBox* cb_permanente;
    QDateEdit* dtp_fecha;
    // The end date may stay empty: unchecked, the measure has none.
    QCheckBox* chk_fin;
    QDateEdit* dtp_fin;
    QPushButton* cmd_grabar;
    QPushButton* btn_cerrar;

    void btn_Ver_Click();
    void cmd_nuevo_Click();
    void carga(ModoMedida modo);  // double-click, "&Editar", "Eliminar"
    void cmd_grabar_Click();
    void btn_cerrar_Click();
    void exporta(const QString& ruta = {});

    ModoMedida modo() const { return modo_; }
    const std::vector<qint64>& ids() const { return ids_; }

private:
    void limpia_controles();
    void habilitaEntrada(bool si);
    FormularioMedida formulario() const;
    void muestra();

    ModoMedida modo_ = ModoMedida::Grabar;
    qint64 idCargado_ = 0;
    std::vector<qint64> ids_;
};

}  // namespace kalmeo::attendance
