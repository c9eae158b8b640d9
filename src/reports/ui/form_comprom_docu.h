#pragma once
// Form_Comprom_Docu, "Compromiso Docente": the teacher mode of the performance statistics on the
// previous school year's database. A teacher found by surname, one of the teacher's subjects of that
// year and a period give the teacher grid of that year (reports/compromiso.h), printed on
// `Comprom_Doc` with the title "COMPROMISO DOCENTE ".

#include "reports/listas_rendimiento.h"
#include "reports/rendimiento.h"

#include <QString>
#include <QWidget>

#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::reports {

struct AsignaturaAnterior;

class Form_Comprom_Docu : public QWidget {
    Q_OBJECT
public:
    explicit Form_Comprom_Docu(QWidget* parent = nullptr);
    ~Form_Comprom_Docu() override;

    void Grillainicial();
    void txt_nom_asi_prof_Change();
    void lst_nom_asi_prof_DblClick();
    void cmb_asig_impart_Click();
    void cmb_Periodo_Prof_Click();
    void btn_gen_reporte_Click();
    void Btn_limpiar_Click();

    QGroupBox* Frame_Rendimientoprofes;
    QRadioButton* Opt_destino[2];
    QLineEdit* txt_nom_asi_prof;
    QListWidget* lst_nom_asi_prof;
    QComboBox* cmb_asig_impart;
    QComboBox* cmb_Periodo_Prof;
    platform::FlexGrid* Grd_rendimiento;
    QPushButton* btn_can_EstadUtp;
    QPushButton* btn_gen_reporte;
    QPushButton* Btn_limpiar;

    QString BuscaProfesor = QStringLiteral("1");
    QString RutProfesor, NomProfesor, CodSector, NomAsignatura, DesPeriodo;
    int CodAsignatura = 0;
    std::vector<CursoClave> ArrCursos;
    std::vector<QString> ArrProfesores;

private:
    std::vector<AsignaturaAnterior> subsectores_;
    bool enCurso_ = false;
};

}  // namespace kalmeo::reports
