#pragma once
// "Resultado de postulaciones" in bulk (`Form_Res_Pos2`, menu "Masivo"): the applications of the
// criteria in one grid, where each confirmed score, typed situation or deletion is stored at once.
// The cells' rules are the pure ones of resultados_masivos.h; this window only moves the cursor.

#include "students/admissions/resultados_masivos.h"

#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::students {

class Form_Res_Pos2 : public QWidget {
    Q_OBJECT
public:
    explicit Form_Res_Pos2(QWidget* parent = nullptr);

    void cmb_mod_reg_Click();
    void btn_carga_grilla_Click();

    QComboBox* cmb_anho_reg;
    QComboBox* cmb_mod_reg;
    QListWidget* lst_niveles_reg;
    QCheckBox* chk_todos_niveles_reg;
    QComboBox* cmb_jor_reg;
    QRadioButton* opt_orden[2];
    QRadioButton* Opt_tipopostulante[7];
    QPushButton* btn_carga_grilla;
    QPushButton* Command1;
    QLabel* lbl_totalalumnos;
    platform::FlexGrid* Grd_res_pos;

    bool edicion() const { return edicion_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void teclaEnGrilla(int tecla, const QString& texto);
    void cambioDeCelda(int fila, int col);
    void muestraFila(int fila);
    void Grabasituacion(int fila);
    void mueveA(int fila, int col);

    std::vector<FilaMasivo> filas_;
    std::vector<bool> bloqueadas_;
    bool edicion_ = false;
    int ultimaFila_ = 0;
    int ultimaCol_ = 0;
    bool moviendo_ = false;
};

}  // namespace kalmeo::students
