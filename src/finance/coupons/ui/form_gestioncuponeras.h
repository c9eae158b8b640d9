#pragma once
// "Gestion Cuponeras": a guardian's coupon books found through the guardian or a student, their
// coupons and students, the user's pending bank orders and the runs that send them.

#include "finance/coupons/man_cupon.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_GestionCuponeras : public QWidget {
    Q_OBJECT
public:
    explicit Form_GestionCuponeras(QWidget* parent = nullptr);

    QLabel* lbl_Run = nullptr;
    QLabel* lbl_Apoderado = nullptr;
    platform::report::ReportControl cr_cupo;  // the erroneous-coupons report

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void MuestraOpcion(const QString& modo);
    void LlenaCuponerasApoderado(const QString& rut);
    void llena_grilla_fnzafoliodetacupones(qint64 folio);
    void marca_grilla(platform::FlexGrid* g, int col);
    void LlenaGrillaAlumnos();
    void refrescaLibros();
    void busca(QLineEdit* caja);
    void eligeLista(QListWidget* lista, const QString& texto);
    void verLibros(bool alumno);
    void clickLibro();
    void abreEdicion();
    void cierraEdicion();
    void generar();
    void eliminarCuponera();
    void reimprimir();
    void cancelar();
    void procesarCupon();
    void eliminarCupon();
    void crearArchivo();
    void listarTareas();
    void limpiar();
    void masivos();
    void eliminacionMasiva();
    void cobranza();
    void actualizaApoderado();
    void cuponerasErroneas();
    void habilitaAcciones(bool si);
    void abreMantencionCupon(ModoCupon modo);
    qint64 libroElegido() const;

    QRadioButton* Option1[4] = {};
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* List3 = nullptr;
    QListWidget* List4 = nullptr;
    QPushButton* Btn_Ver_Alumno = nullptr;
    QPushButton* Btn_Ver_Apoderado = nullptr;
    QGroupBox* Frame_Cuponeras = nullptr;
    QGroupBox* Frame_Cupones = nullptr;
    platform::FlexGrid* mshflex_cuponeras = nullptr;
    platform::FlexGrid* mshflex_detacuponera = nullptr;
    platform::FlexGrid* Grilla = nullptr;
    QPushButton* btn_crear = nullptr;
    QPushButton* Btn_Generar = nullptr;
    QPushButton* cmd_EliminarCuponera = nullptr;
    QPushButton* cmg_Reimprimir = nullptr;
    QPushButton* Cancelar = nullptr;
    QPushButton* Btn_Limpiar = nullptr;
    QPushButton* Btn_Salir = nullptr;
    QPushButton* cmd_ActualizarEstados = nullptr;
    QGroupBox* Frame_CrearCuponera = nullptr;
    QComboBox* Cb_Empresa = nullptr;
    QComboBox* cb_agnos = nullptr;
    QPushButton* cmdGenerarCuponera = nullptr;
    QPushButton* Btn_CancelarCuponera = nullptr;
    QGroupBox* Frame_editar_cupon = nullptr;
    QLabel* Lbl_valor_cupon = nullptr;
    QLabel* Lbl_Venc_Cupon = nullptr;
    QLineEdit* txt_NuevoValor = nullptr;
    QPushButton* Btn_editar = nullptr;
    QPushButton* btn_eliminar = nullptr;
    QPushButton* Btn_CancelarEdicion = nullptr;
    QPushButton* Btn_MantCupon[4] = {};  // view, delete, modify, annul the chosen coupons
    QGroupBox* Frame1 = nullptr;
    QRadioButton* opt_tipo[2] = {};
    QComboBox* cb_institucion = nullptr;
    QComboBox* Combo_agno_general = nullptr;
    QLineEdit* text_passwd = nullptr;
    QPushButton* Btn_General = nullptr;
    QGroupBox* Frame_EliminacionMasivos = nullptr;
    QComboBox* cb_agno_masivos = nullptr;
    QComboBox* cb_mes_masivos = nullptr;
    QRadioButton* Option2[2] = {};
    QLineEdit* txt_password = nullptr;
    QPushButton* cmd_ = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmb_lista = nullptr;
    QPushButton* Command2 = nullptr;
    QProgressBar* PgBar = nullptr;

    bool ModoTareas = false;
    QString modo_;
    QString rutaGenUltima_;  // the generation file prefix of the last order run
};

}  // namespace kalmeo::finance
