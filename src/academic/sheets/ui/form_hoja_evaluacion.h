#pragma once
// The course evaluation sheet: the window of every kind of evaluation (personal development
// `Form_Informe_Personalidad`, the current pre-school `Form_pre_3_eval_evaluacion` and the earlier
// ones), told apart by their profile. It chooses the course and period, shows the sheet of academic/hoja_evaluacion.h in its
// grid, edits cells and remarks, and saves, closes, reopens and prints through the area's core.

#include "academic/sheets/hoja_evaluacion.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::academic {

class Form_HojaEvaluacion : public QWidget {
    Q_OBJECT
public:
    // nullptr, once the user has been told, for a user the evaluation modules refuse.
    static Form_HojaEvaluacion* Abre(const PerfilHoja& perfil);
    explicit Form_HojaEvaluacion(const PerfilHoja& perfil, QWidget* parent = nullptr);

    void IC_Agno_Click();
    void IC_Ensenanza_Click();
    void IC_Nivel_Click();
    void Btn_Ver_Lista_Click();
    // The save of "Grabar": false when the user was refused (nothing written).
    bool cmd_Grabar_Click();
    void cmd_Limpiar_Click();
    void Command2_Click();  // "Cerrar Informe"
    void Command3_Click();  // "Abrir Informe"
    void cmd_imprimir_Click();
    void Command1_Click();  // "Informes Anteriores 2019"

    // The grid as the user works it: a click, a double-click, a key on the current cell (its
    // character code, or Qt::Key_Escape, Qt::Key_Down, Qt::Key_Up while the editor is open), the
    // editor's choice, and typing into the remarks box.
    void eligeCelda(int fila, int col);
    void dobleClic();
    void tecla(int codigo);
    void eligeEnEditor(const QString& texto);
    void escribeObservacion(const QString& texto);

    const std::optional<HojaEvaluacion>& hoja() const { return hoja_; }
    bool editorVisible() const;

    QGroupBox* Frame1;
    QComboBox* IC_Agno;
    QComboBox* IC_Ensenanza;
    QComboBox* IC_Nivel;
    QCheckBox* Check_Letra;
    QComboBox* IC_Letra;
    QComboBox* IC_Periodo;
    QPushButton* Btn_Ver_Lista;
    platform::FlexGrid* MSFlexGrid1;
    QComboBox* text1;  // the cell editor
    QGroupBox* Barra;
    QProgressBar* progreso;
    QPlainTextEdit* txt_observacion;
    QLabel* Label4;
    QPushButton* cmd_Grabar;
    QPushButton* cmd_Limpiar;
    QPushButton* cmd_Salir;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* cmd_imprimir;
    QPushButton* Command1;
    std::vector<QRadioButton*> fuentes;
    QGroupBox* marcoFuente_ = nullptr;  // "Seleccione tamaño de la fuente"

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construye();
    void cargaEnsenanzas();
    void cargaNiveles();
    void cargaLetras();
    data::CursoPeriodo cursoElegido() const;
    QString campus() const;
    void muestraHoja();
    void muestraCelda(int fila, int col);
    bool esCeldaItem(int fila, int col) const;
    bool cerrada(int fila);
    void abreEditor(const QString& texto);
    void mueveFila(int fila);
    void escribeEditor();
    void ocultaEditor();
    void alDesplazarse();
    // The save of every caller: "Grabar" with the profile's default step, the closing save without.
    bool grabar(bool conDefecto, bool avisarExito);
    QString fuenteElegida() const;

    const PerfilHoja& perfil_;
    UsuarioHoja usuario_;
    std::optional<HojaEvaluacion> hoja_;
    int filaEditor_ = -1;
    int colEditor_ = -1;
    int filaObs_ = -1;  // the student whose remark the box shows
    bool cargandoObs_ = false;
    bool cerrando_ = false;
    QString obsMostrada_;
};

// The two windows, by their own names.
class Form_Informe_Personalidad : public Form_HojaEvaluacion {
    Q_OBJECT
public:
    explicit Form_Informe_Personalidad(QWidget* parent = nullptr) : Form_HojaEvaluacion(PerfilDesarrollo(), parent) {}
};

class Form_pre_3_eval_evaluacion : public Form_HojaEvaluacion {
    Q_OBJECT
public:
    explicit Form_pre_3_eval_evaluacion(QWidget* parent = nullptr) : Form_HojaEvaluacion(PerfilPreescolar(), parent) {}
};

// The earlier pre-school evaluations.
class Form_pre_eval_evaluacion : public Form_HojaEvaluacion {
    Q_OBJECT
public:
    explicit Form_pre_eval_evaluacion(QWidget* parent = nullptr) : Form_HojaEvaluacion(PerfilPreEval(), parent) {}
};

class Form_pre_eval_evaluacion_Semestre : public Form_HojaEvaluacion {
    Q_OBJECT
public:
    explicit Form_pre_eval_evaluacion_Semestre(QWidget* parent = nullptr)
        : Form_HojaEvaluacion(PerfilPreSemestre(), parent)
    {
    }
};

class Form_pre_2_eval_evaluacion : public Form_HojaEvaluacion {
    Q_OBJECT
public:
    explicit Form_pre_2_eval_evaluacion(QWidget* parent = nullptr) : Form_HojaEvaluacion(PerfilPreEval2(), parent) {}
};

}  // namespace kalmeo::academic
