#pragma once
// "Validar Asignaturas para Actas Finales" (`Form_valida_curso`): one course of a year with the
// subjects that have grades; the subjects marked "NO" lose their grades, averages and teacher
// assignments when the course is validated.

#include "students/records/valida_curso.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_valida_curso : public QWidget {
    Q_OBJECT
public:
    explicit Form_valida_curso(QWidget* parent = nullptr);

    void Cmb_CodEns_Letras_Click();
    void Cmb_NumGra_LEtras_Click();
    void Btn_Limpiar_Click(int index);
    void grd_asignaturas_DblClick();

    QComboBox* cmb_anho_letras;
    QComboBox* Cmb_CodEns_Letras;
    QComboBox* Cmb_NumGra_LEtras;
    QComboBox* Cmb_LetCur_Ant;
    QPushButton* Btn_Limpiar[4];
    QLabel* lb_prof;
    QLabel* lb_count;
    QLabel* lb_validado;
    platform::FlexGrid* grd_asignaturas;

private:
    CursoValidacion curso() const;
    void CargaAsignaturas();
    void ValidaCurso();
    void pintaFila(int fila);

    QStringList codigosEnsenanza_;
};

}  // namespace kalmeo::students
