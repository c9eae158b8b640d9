#pragma once
// form_fnza_lista_negra ("Lista Negra"): the shared blacklist of guardians and students. Four modes
// (consult a student or a guardian, enter a student or a guardian); the consult frames search the
// shared list as the user types and "Ver" loads a person into the entry frame, where "Modificar" and
// "Eliminar" act on the rows it loaded; "Ingresar" blocks a new person; "Exportar Excel" writes the
// campus copy's guardians to a workbook.
//
// It works on the shared database through its own hold of common::ConexionComunes, opened before the
// window is made (Abre): a server that cannot be reached is told, naming server and database, and no
// window opens. A failure later (the shared server lost meanwhile) is told and the window goes on.

#include "finance/collection/lista_negra.h"

#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::finance {

class Form_fnza_lista_negra : public QWidget {
    Q_OBJECT
public:
    // The window on the shared connection just opened; nullptr (with the message shown) when the
    // shared server cannot be reached.
    static Form_fnza_lista_negra* Abre(QWidget* parent = nullptr);
    explicit Form_fnza_lista_negra(std::shared_ptr<platform::Connection> comunes, QWidget* parent = nullptr);
    ~Form_fnza_lista_negra() override;

    QGroupBox* frame_opciones;
    QRadioButton* Option1[4];  // "Consultar Alumno", "Consultar Apoderado", "Ingresar Alumno", "Ingresar Apoderado"
    QPushButton *cmd_limpiar, *cmd_salir;
    QListWidget *lst_rut_alumno, *lst_nombre_alumno, *lst_rut, *lst_nombre;

    QGroupBox *frame_consulta_alumno, *frame_consulta_apoderado, *frame_ingreso_alumno, *frame_ingreso_apoderado;
    QLineEdit *txt_rut_alumno, *txt_nombre_alumno;
    QPushButton* ver_alumno;
    QLineEdit *txt_rut, *txt_nombre;
    QComboBox *cb_agnoss, *cb_messs;
    QPushButton* cmd_ver_apoderado;

    // Student entry.
    QComboBox* IC2;
    QLineEdit *txt_rut_alu, *txt_dig_alu, *txt_nom_alu, *txt_ape_pat_alu, *txt_ape_mat_alu;
    QLineEdit *txt_rut_tit, *txt_dig_titu, *txt_nom_titu, *txt_ape_pat_titu, *txt_ape_mat_titu;
    QComboBox *cb_agnos, *cb_mess;
    QLineEdit* txt_glosas;
    QCheckBox *Check_blos, *Check1;
    QPushButton *cmd_ingresar_alumno, *cmd_modificar_alumno, *cmd_eliminar_alumno;

    // Guardian entry.
    QComboBox* IC1;
    QLineEdit *txt_rut_apo, *txt_dig_apo, *txt_nom_apo, *txt_ape_pat_apo, *txt_ape_mat_apo;
    QLineEdit *txt_tit, *txt_dig_tit, *txt_nom_tit, *txt_ape_pat_tit, *txt_ape_mat_tit;
    QComboBox *cb_agno, *cb_mes;
    QLineEdit* txt_glosa;
    QCheckBox *Check_blo, *Check_bl;
    QComboBox* ICmb_Banco;
    QLineEdit *txt_nro_cheque, *txt_monto, *txt_telefono;
    QDateEdit* dtp_fecha;
    QPushButton *cmd_ingresar_apoderado, *cmd_modificar_apoderado, *cmd_eliminar_apoderado, *Command1;
    QProgressBar* pgbar;

    void LimpiaFormulario();
    // "Exportar Excel" to that file (empty: a new one in the documents folder, opened afterwards).
    void Command1_Click(const QString& ruta = {});

    // What the entry frames hold, as the operations read them.
    CajasApoderado cajasApoderado() const;
    CajasAlumno cajasAlumno() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Option1_Click(int indice);
    void desmarcaOpciones();
    void buscaNombres(bool alumnos, const QString& texto);
    void buscaRuts(bool alumnos, const QString& texto);
    void eligeNombre(bool alumnos, QListWidgetItem* item);
    void eligeRut(bool alumnos, QListWidgetItem* item);
    void ver_alumno_Click();
    void cmd_ver_apoderado_Click();
    void digitoAlumno();
    void digitoApoderado();
    void muestraAlumno(const CajasAlumno& c, bool conColegio);
    void muestraApoderado(const CajasApoderado& c, bool conCheque, bool conColegio);
    void opera(const ResultadoListaNegra& r, bool desmarca);
    void cmd_ingresar_alumno_Click();
    void cmd_modificar_alumno_Click();
    void cmd_eliminar_alumno_Click();
    void cmd_ingresar_apoderado_Click();
    void cmd_modificar_apoderado_Click();
    void cmd_eliminar_apoderado_Click();

    std::shared_ptr<platform::Connection> comunes_;
    common::CajaBusqueda *busquedaRutAlumno_, *busquedaNombreAlumno_, *busquedaRut_, *busquedaNombre_;
    // The box of each consult pair the user clicked last: only its own changes search.
    QLineEdit *activaAlumno_ = nullptr, *activaApoderado_ = nullptr;
    // What "Ver" or the check-digit lookup loaded.
    CargaAlumno cargaAlumno_;
    CargaApoderado cargaApoderado_;
    bool llenando_ = false;  // the window itself writes the boxes: the check-digit lookup waits
    // The row loaded has no cheque date and the user has not touched the picker since.
    bool sinFechaCheque_ = false;
    // The row loaded has a bank the picker does not hold (none: 0) and the user has not picked one
    // since: its key, which the picker's selection does not replace.
    std::optional<QString> bancoSinElegir_;
    // The same for the campus pickers (IC1, IC2): a campus they do not hold stays the row's.
    std::optional<QString> colegioApoderadoSinElegir_, colegioAlumnoSinElegir_;
};

}  // namespace kalmeo::finance
