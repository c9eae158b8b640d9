#pragma once
// The register window, in its two modes: Form_asistencia2 (lateness, "Registar atrasos") and
// Form_asistencia (attendance, "Registrar Atrasos"). It holds three views, each shown alone:
//   - the month register (fraAsiAlum): a course month's students by day, marked and saved;
//   - the course calendar editor (fraEscogeModal, then fraCalendario);
//   - the annual totals of a course (fraTotalAsistencia).
// The work is done by attendance/registro_mes.h, calendario_cursos.h and totales_asistencia.h; the
// window paints what they give and asks what they need through the dialogs seam.

#include "attendance/calendario_cursos.h"
#include "attendance/registro_mes.h"
#include "attendance/totales_asistencia.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::attendance {

class Form_asistencia : public QWidget {
    Q_OBJECT
public:
    explicit Form_asistencia(ModoRegistro modo, QWidget* parent = nullptr);

    ModoRegistro modo() const { return modo_; }

    // The openings: the register as "Registrar Atrasos" leaves it (fraAsiAlum shown, the month list
    // prepared for the working year); the calendar editor's course choice; the annual totals alone.
    // A list that cannot be read throws platform::DbError: the window does not open.
    void abreRegistro();
    void abreCalendario();
    void abreTotales();

    // --- Month register ----------------------------------------------------------------------
    QLabel* labelc;
    QComboBox* cmb_agno;
    QFrame* fraAsiAlum;
    QGroupBox* frmFormaLista;
    QComboBox* cmbListaMeses;
    platform::FlexGrid* gridCalend;
    std::array<QRadioButton*, 3> optFormaGrilla;
    QComboBox* cmbListaModal;
    QComboBox* cmbListaNiveles;
    QComboBox* cmbListaLetras;
    QPushButton* Command7;  // "&Ver"
    platform::FlexGrid* grAlumnos;
    QLabel* lblCursoMes;
    QFrame* fraLeyendo;
    QLabel* lblLeyendo;
    QProgressBar* ProgBar;
    QPushButton* Command4;  // "&Guardar"
    QPushButton* Command5;  // "&Cancelar"
    QPushButton* Command2;  // "Valores anuales"
    QPushButton* cmdFull;   // "<"

    // --- Course calendar editor --------------------------------------------------------------
    QGroupBox* fraEscogeModal;
    QComboBox* cmbModalidad;
    QComboBox* cmbNivel;
    QComboBox* cmbLetra;
    QPushButton* cmdVer;
    QGroupBox* fraCalendario;
    QComboBox* cmbMuestraMes;
    QLabel* MesCalendario;
    std::array<QLabel*, 7> Label1;
    std::array<QCheckBox*, 42> Check1;
    QLineEdit* Text1;
    std::array<QPushButton*, 2> Command3;  // "&Aceptar", "&Cancelar"

    // --- Annual totals -----------------------------------------------------------------------
    QGroupBox* fraTotalAsistencia;
    std::array<QLabel*, 4> lblTotAsist;
    QComboBox* cmbTipoEtot;
    QComboBox* cmbNiveltot;
    QComboBox* cmbLetratot;
    QLineEdit* Text2;
    platform::FlexGrid* msfGTotal;
    std::array<QPushButton*, 2> cmdTotAsis;

    // Window state.
    int AgnoRegistro = 0;
    bool Guardado = true;
    bool CalendarioExiste = false;
    bool TotalesExisten = false;
    // The course month on display, as the last "&Ver" loaded it.
    const std::optional<MesRegistro>& mesEnPantalla() const { return mes_; }
    const std::optional<TotalesCurso>& totalesEnPantalla() const { return totales_; }

    // The handlers, callable from tests.
    void cmb_agno_Click(const QString& anno);
    void cmbListaMeses_Click();
    void cmbListaModal_Click();
    void cmbListaNiveles_Click();
    void cmbListaLetras_Click();
    void Command7_Click();
    void optFormaGrilla_Click(int indice);
    void grAlumnos_KeyPress(QChar tecla);
    void grAlumnos_Click();
    void gridCalend_Click();
    void Command4_Click();
    void Command2_Click();
    void cmdFull_Click();
    void ImprimeGrilla(platform::FlexGrid& grilla);

    void cmbModalidad_Click();
    void cmbNivel_Click();
    void cmbNivel_Change(const QString& texto);
    void cmdVer_Click();
    void cmbMuestraMes_Click();
    void Check1_Click();
    void Command3_Click(int indice);

    void cmbTipoEtot_Click();
    void cmbNiveltot_Click();
    void cmbLetratot_Click();
    void msfGTotal_KeyPress(QChar tecla);
    void cmdTotAsis_Click(int indice);

    // Empties the register after the unsaved-change question; false when the save it offered
    // failed (the marks stay on display).
    bool AvisaNoGuardado();
    void muestraMesInicial();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construyeRegistro();
    void construyeCalendario();
    void construyeTotales();
    void arregla();
    QWidget* marco();
    void vaciaGrilla();
    void pintaRegistro();
    void pintaCelda(int alumno, int dia);
    void pintaTotales(int alumno, int dia);
    bool guardaMes();
    void reiniciaTrasGrabar(bool avisar);
    CursoMes cursoDeListas() const;
    bool listasCompletas() const;
    void LimpiaCalendario();
    void ArmaCalendario(int mes, int anno);
    void cuentaDias();
    void pintaFilaTotal(int fila);
    void leeFilasTotales();
    template <typename F>
    void atrapa(const char* origen, F&& accion);

    ModoRegistro modo_;
    std::optional<MesRegistro> mes_;
    std::optional<TotalesCurso> totales_;
    bool cargando_ = false;
    bool armandoCalendario_ = false;
};

// The boxes the window asks through the seam, as the calendar writing wants them.
platform::Answer preguntaPorDialogo(const platform::MessageRequest& pregunta);

}  // namespace kalmeo::attendance
