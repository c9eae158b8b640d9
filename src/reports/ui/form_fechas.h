#pragma once
// FormFechas, the shared window of dates and report selections. Its report-card frame
// ("Impresión de Informes de notas", mode "notas") picks the year, the period, one student or some
// courses and the output, and "Generar Informes" prints the period cards. The window's other
// frames belong to the enrolment registers; until they are built their modes open the placeholder.

#include "common/ui/window_opener.h"
#include "platform/ui/report/report_viewer.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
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

    // The preview of the last run on the screen entry, while it is open.
    platform::report::ReportViewer* vistaPrevia() const { return vistaPrevia_; }

private:
    struct Alumno {
        QString rut, nombre;
    };
    void ElegirAlumno(int indice);
    QString codigoPeriodo() const;
    void muestraVistaPrevia(std::shared_ptr<platform::RecordingSurface> paginas);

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
