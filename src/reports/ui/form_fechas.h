#pragma once
// FormFechas, the shared window of dates and report selections. The mode a menu item sets shows
// one frame (modos_fechas.h): the report-card frame ("notas": year, period, one student or some
// courses and the output; "Generar Informes" prints the period cards), the enrolment register, the
// registers of course changes, admissions and withdrawals, the course statements, the monthly
// statistics, the vacancy projection's choice and the new students' operation. The window is
// single: a menu item chosen while it is open prepares that item's frame in it.

#include "common/ui/window_opener.h"
#include "platform/ui/report/report_viewer.h"
#include "students/enrolment/registros_matricula.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::common {
class CajaBusqueda;
}
namespace kalmeo::platform {
class RecordingSurface;
}

namespace kalmeo::reports {

class FormFechas : public QWidget {
    Q_OBJECT
public:
    // The window as its mode opens it (a mode not built yet opens the placeholder under its
    // caption); nullptr when the report-card frame cannot be set up (the user has been told why).
    static QWidget* Abre(const common::OpenContext& contexto);
    explicit FormFechas(QWidget* parent = nullptr);
    // The load of a mode: every frame hidden, the mode's frame prepared, then the closing repair of
    // the course placements' enrolment dates. False when the window is not to open (the report-card
    // frame could not be set up, or the vacancy frame is not the user's); the user has been told.
    bool CargaModo(const QString& modo);
    // A menu item chosen while the window is open: its frame replaces the one on display.
    Q_INVOKABLE void abreModo(const QString& modo);
    const QString& modo() const { return modo_; }
    // The set-up of the report-card frame; false when a table it needs is empty.
    bool CargaNotas();

    // The frame's events.
    void Busca(const QString& texto);
    void lst_nom_alu_DblClick();
    void btn_otro_alu_Click();
    void cmb_agno_Click();
    void cmb_mod_notas_Click();
    void chk_todos_notas_Click();
    void lst_periodos_Click();
    void opt_indiv_gral_Click(int indice);
    void cmb_printers_Click();
    void btn_impri_notas_Click();

    QGroupBox* Frame_fuentes;
    QComboBox* cmb_agno;
    QListWidget* lst_periodos;
    QRadioButton* opt_final_parcial[2];
    QRadioButton* opt_indiv_gral[2];
    QGroupBox* Frame_individual;
    QLineEdit* txt_nom_alu;
    QListWidget* lst_nom_alu;
    QLineEdit* txt_rut_alu;
    QLineEdit* txt_nivel_alu;
    QLineEdit* txt_letra_alu;
    QLineEdit* txt_mod_alu;
    QLineEdit* txt_apo_alu;
    QLineEdit* txt_estado_alu;
    QPushButton* btn_otro_alu;
    QGroupBox* Frame_general;
    QComboBox* cmb_mod_notas;
    QListWidget* lst_cursosinf;
    QCheckBox* chk_todos_notas;
    QComboBox* cmb_printers;
    QRadioButton* Opt_destino[2];
    QRadioButton* opt_tipopapel[2];
    QComboBox* cmb_fuentes;
    QCheckBox* chk_lineasverticales;
    QPushButton* btn_impri_notas;
    QPushButton* btn_can_notas;
    QLineEdit* txt_paginas;
    QLineEdit* txt_cursoproceso;
    QProgressBar* Prgbar_Notas_total;
    QProgressBar* Prgbar_Notas_curso;

    // The enrolment register.
    void Combo_Agno_RegMat_Click();
    void btn_rep_regmatriculas_Click();
    QGroupBox* frame_reg_matriculas;
    QComboBox* Combo_Agno_RegMat;
    QComboBox* cmb_mod_reg;
    QDateEdit* dtp_reg_matriculas;
    QRadioButton* Opt_dest_reg[2];
    QPushButton* btn_rep_regmatriculas;
    QPushButton* BTN_CAN_REGMATRI;

    // The registers of course changes, admissions and withdrawals.
    void Cmb_Mes_ini_Click();
    void Cmb_Mes_fin_Click();
    void Btn_gen_reportes_Click();
    QGroupBox* Frame_Fechas;
    QComboBox* cmb_mod_cambiocurso;
    QComboBox* Cmb_Mes_ini;
    QComboBox* Cmb_Mes_fin;
    QRadioButton* opt_destino_registros[2];
    QPushButton* Btn_gen_reportes;
    QPushButton* Btn_Can_CambioCurso;

    // The course statements.
    void cmb_modalidad_Click();
    void chk_todos_cursos_Click();
    void btn_rep_cursos_Click();
    QGroupBox* Frame_cursos;
    QComboBox* Combo_agno_cartola;
    QComboBox* cmb_modalidad;
    QListWidget* lst_cursos;
    QCheckBox* chk_todos_cursos;
    QCheckBox* Chk_Rut;
    QRadioButton* opt_destino_cartola[2];
    QPushButton* btn_rep_cursos;
    QPushButton* btn_can_cursos;

    // The monthly enrolment statistics.
    void cmb_mod_emat_Click();
    void chk_todos_emat_Click();
    void btn_rep_emat_Click();
    void masivo_limpiar_Click();
    void GeneraEstadMat();
    QGroupBox* frame_estad_mat;
    QComboBox* Cmb_AgnoEstadMat;
    QComboBox* cmb_mes_emat;
    QComboBox* cmb_mod_emat;
    QComboBox* cmb_jor_emat;
    QListWidget* lst_emat;
    QCheckBox* chk_todos_emat;
    QRadioButton* opt_destino_emat[2];
    QPushButton* btn_rep_emat;
    QPushButton* btn_can_emat;
    QPushButton* masivo_limpiar;

    // The vacancy projection's choice and the new students' operation.
    void btn_acep_vacantes_Click();
    void btn_ace_mat_nuevo_Click();
    QGroupBox* Frame_Vacantes;
    QRadioButton* Opt_vacantes[3];
    QPushButton* btn_acep_vacantes;
    QPushButton* Btn_can_vacantes;
    QGroupBox* Frame_Mat_Nuevos;
    QRadioButton* Opt_mat_nuevos[2];
    QPushButton* btn_ace_mat_nuevo;
    QPushButton* btn_can_mat_nuevo;

    // The preview of the last run on the screen entry, while it is open.
    platform::report::ReportViewer* vistaPrevia() const { return vistaPrevia_; }

private:
    void construyeRegistros(QWidget* raiz);
    void ocultaFrames();
    void muestraFrame(const QString& modo);
    void cargaRegistroMatriculas();
    void cargaRegistrosFechas();
    void cargaCartolas();
    void cargaEstadMat();
    void cargaVacantes();
    void cargaMatNuevos();
    void ReparaFechas();
    void eligeEnsenanzaEstadMat(const QString& descripcion);
    bool pasadaEstadMat();

    QString modo_;
    std::vector<students::CursoRegistro> TablaCursosCartola;
    QString CodEnsEstadMat;
    QString CodDesEstadMat;
    int PasadaEstadMat = 0;
    QString TipoEnsEstadMat;
    bool corriendoEstadMat_ = false;

    struct Alumno {
        QString rut, nombre;
    };
    void ElegirAlumno(int indice);
    QString codigoPeriodo() const;
    void muestraVistaPrevia(std::shared_ptr<platform::RecordingSurface> paginas, const QString& asunto);

    int BusquedaActiva = 1;
    std::vector<QString> ArrCodPeriodos;
    std::vector<Alumno> ArrAlumnosBusqueda;
    std::vector<std::pair<QString, QString>> ArrAlumnos;  // grade, letter of each course entry
    QString RutApoderado;
    QString CodEnsenanza;
    QString ColegioActual;
    common::CajaBusqueda* busqueda_ = nullptr;
    QPointer<platform::report::ReportViewer> vistaPrevia_;
};

// The printers the frame offers: the system's, or the screen's preview when the system has none.
QStringList ImpresorasNotas();

}  // namespace kalmeo::reports
