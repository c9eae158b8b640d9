#pragma once
// Form_Comprom_Apo, "Compromiso de Rendimiento para Apoderados y Alumnos": a student picked by
// surname, or every student of a course, with the previous school year's grades, religion, general
// average and attendance (reports/compromiso.h), printed on `comprom_apo`.

#include <QString>
#include <QWidget>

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

namespace kalmeo::reports {

struct FigurasCompromiso;

class Form_Comprom_Apo : public QWidget {
    Q_OBJECT
public:
    explicit Form_Comprom_Apo(QWidget* parent = nullptr);

    void btn_otro_alu_Click();
    void txt_nom_alu_Change();
    void lst_nom_alu_DblClick();
    void OptInd_Click();
    void OptOptCur_Click();
    void CmbModalidad_Click();
    void Cmb_Grado_Click();
    void BtnGenRep_Click();

    QRadioButton* OptInd;
    QRadioButton* OptOptCur;
    QRadioButton* OptDesPan;
    QRadioButton* OptDesImp;
    QGroupBox* FrmAlumno;
    QGroupBox* FrmCurso;
    QLineEdit* txt_nom_alu;
    QListWidget* lst_nom_alu;
    QLineEdit* txt_rut_alu;
    QLineEdit* txt_cur_alu;
    QComboBox* CmbModalidad;
    QComboBox* Cmb_Grado;
    QComboBox* Cmb_Let_Cur;
    QPushButton* btn_otro_alu;
    QPushButton* BtnGenRep;
    platform::FlexGrid* MSFlexGrid1;
    QLabel* LblPG;
    QLabel* LblPGpalabras;
    QLabel* LblPGrel;
    QLabel* LblReligion;
    QLabel* LblRelPalabras;
    QLabel* Lblasistencia;
    QProgressBar* ProgBar1;

    int BusquedaActiva = 1;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Empties the figures and the grid and stages an empty matrix: nothing of an earlier student
    // stays on screen or in the sheet.
    void limpiaFiguras();
    void muestraFiguras(const FigurasCompromiso& f);
    void encabezadoGrilla();
    int agnoAnterior() const;
    QString matriz_;
    bool enCurso_ = false;
};

}  // namespace kalmeo::reports
