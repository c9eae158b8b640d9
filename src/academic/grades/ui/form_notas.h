#pragma once
// "Calificaciones de Asignaturas": the grades of one subject of one course, typed into a grid of
// students by grade slots of every evaluation type and period, with the averages beside them. The
// grid, its keys, loading, averaging and saving are the area's (academic/grilla_notas.h and its
// neighbours); the window holds the selectors and shows the grid.

#include "academic/grades/carga_notas.h"
#include "academic/grades/graba_notas.h"
#include "academic/grades/grilla_notas.h"
#include "academic/grades/seleccion_notas.h"
#include "academic/grades/teclas_notas.h"

#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::academic {

class Form_Notas : public QWidget {
    Q_OBJECT
public:
    // The plain window, or the campus's variant that keeps every grade and average twice, summative
    // and formative (Form_Notas_Formativa).
    enum class Variante { Simple, Formativa };

    // The window of the user of the login; nullptr, once the user has been told, when the user is on
    // the refusal list of grade entry.
    static Form_Notas* Abre();
    explicit Form_Notas(QWidget* parent = nullptr);
    ~Form_Notas() override;

    // "Sumativa" or "Formativa" clicked: the course and subject are chosen again and the grid emptied.
    void Option_Click();
    void limpia_seleccion_asi();

    // The selectors' events, as the user's picks run them.
    void cmb_agno_Click();
    void Cmb_Cod_ens_Click();
    void Cmb_Grado_Click();
    void Cmb_Let_Cur_Click();
    void Cmb_Sector_Click();
    void Cmb_Asi_Click();
    void Btn_Ace_Not_Click();
    void cmd_exportar_Click();
    void Cmd_Per_Click();
    void Command1_Click();
    void Command5_Click();
    void cerrar_asignatura_Click();

    // Makes a cell of the grid the current one, as a click on it does.
    void eligeCelda(int fila, int col);
    // A key typed on the grid's current cell (its character code; 8 Backspace, 27 Esc).
    void tecla(int codigo);

    GrillaNotas& grilla() { return *grilla_; }
    const std::optional<AsignaturaCargada>& asignaturaCargada() const { return cargada_; }

    QComboBox* cmb_agno;
    QComboBox* Cmb_Cod_ens;
    QComboBox* Cmb_Grado;
    QComboBox* Cmb_Let_Cur;
    QComboBox* Cmb_Sector;
    QComboBox* Cmb_Asi;
    QPushButton* cerrar_asignatura;
    platform::FlexGrid* MSFlexGrid1;
    QPushButton* Btn_Ace_Not;
    QPushButton* Btn_Can_Not;
    QPushButton* cmd_exportar;
    QProgressBar* ProgBar1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command5;
    QComboBox* Cmd_Per;
    QLabel* LbPromL;
    QLabel* LbPromH;
    QLabel* LbPromG;
    QLabel* Label11;
    // The evaluation kind of the formative variant; nullptr in the plain window.
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;

protected:
    Form_Notas(Variante variante, QWidget* parent);

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The first grade slot of the first period open for grades (column 2 when none is open).
    int primeraRanuraAbierta() const;
    void muestraPeriodoAbierto();
    void construye();
    void abre();
    // The grid shown again from the model: all of it, or one cell.
    void sincroniza();
    void sincronizaCelda(int fila, int col);
    void seleccionCambiada(int fila, int col);
    void saleDeCelda();
    void limpiaNotas();
    CursoElegido curso() const;
    QString codigoElegido(const QComboBox* lista) const;
    FormularioNotas formulario() const;
    // The save of the button and of the closing; false when it failed and the grid is still unsaved.
    bool grabar();

    // The kind the options choose now: 0 summative, 1 formative.
    int tipoElegido() const;

    // Window state.
    Variante variante_ = Variante::Simple;
    int TipoEva = 0;  // the kind of the subject loaded
    DisenoNotas diseno_;
    std::unique_ptr<GrillaNotas> grilla_;
    ContextoPromedios contexto_;
    ReglaGeneral reglaGeneral_ = ReglaGeneral::Nueva;
    std::unique_ptr<TeclasNotas> teclas_;
    std::optional<AsignaturaCargada> cargada_;
    ClaseRol clase_ = ClaseRol::Profesor;
    QString CodigoColegio;
    QString RutProfesor;
    QString CodEns;
    QString NumGra;
    QString CodSec;
    int CodAsi = 0;
    int PnAsignatura = 0;
    int FilaAnterior = 1;
    int ColAnterior = 2;
    bool GrillaLista = false;
    bool ExportaPromedios = false;
    bool sincronizando_ = true;
    bool ocupado_ = false;

    QGroupBox* frameCurso_ = nullptr;
    QGroupBox* frameAsignatura_ = nullptr;
    QLabel* lblPeriodo_ = nullptr;
    QWidget* estadisticas_ = nullptr;
};

// "Calificaciones de Asignaturas" of the campus that grades twice: the plain window with the choice
// of "Sumativa" or "Formativa", which every row it loads or saves carries.
class Form_Notas_Formativa : public Form_Notas {
    Q_OBJECT
public:
    // nullptr, once the user has been told, for a user on the refusal list or a campus whose grade
    // window is the plain one.
    static Form_Notas_Formativa* Abre();
    explicit Form_Notas_Formativa(QWidget* parent = nullptr);
};

}  // namespace kalmeo::academic
