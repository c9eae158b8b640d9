#pragma once
// "Promoción de alumnos" (`Form_PromALu`): the students of a teaching type's chosen grades in
// validated courses, each with a proposal from the promotion criteria; the user adjusts situations
// and observations in the value picker and saves them to the enrolments and the final records.

#include "students/records/promocion.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_PromALu : public QWidget {
    Q_OBJECT
public:
    explicit Form_PromALu(QWidget* parent = nullptr);

    void cmb_cod_ens_Click();
    void lst_niveles_Click();
    void chk_todos_niveles_Click();
    void BtnVerMod_Prom_Click();
    void MSFlexGrid1_Click();
    void BtnAceValoresCrit_Click();
    void BtnGraProm_Click();

    QGroupBox* FrmNiveles;
    QComboBox* cmb_cod_ens;
    QListWidget* lst_niveles;
    QCheckBox* chk_todos_niveles;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* BtnVerMod_Prom;
    QPushButton* BtnGraProm;
    QPushButton* BtnCritProm;
    QPushButton* BtnCan_Prom;
    QProgressBar* ProgBar1;
    QLabel* LblAsis_P;
    QLabel* LblPG;
    QLabel* LblCur;
    QLabel* LblAlu;
    QWidget* PicValoresCrit;
    QGroupBox* FrmValoresCrit;
    QComboBox* CmdValoresCrit;
    QPushButton* BtnAceValoresCrit;
    QPushButton* BtnCanValoresCrit;

private:
    // What the window knows of a data row beyond its cells.
    struct AlumnoFila {
        QString codEns, numGra, letCur;
        FinalGuardado leido;
        QString promedios;  // the averages the review decided from
        QString asistencia; // and the attendance
    };
    void cabecera(int filas);
    void habilita(bool si);
    void MuestraPicValoresCrit();

    TiposEnsenanza tipos_;
    TablasPromocion tablas_;
    QString codEns_;
    QString codDes_;
    QStringList grados_;
    std::vector<AlumnoFila> alumnos_;  // by data row, from 0
};

}  // namespace kalmeo::students
