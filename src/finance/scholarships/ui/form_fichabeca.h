#pragma once
// Form_fichabeca ("Ingreso de Postulacion a Beca"): a student's scholarship application for a
// school year. The office finds the student by name or RUN, chooses the year and the type, answers
// the socio-economic questions and presses "Guardar Ficha", which checks, scores and stores the
// application with its log row in one transaction (finance/scholarships/ficha_beca.h). Beside the
// questions the window shows the student's course, guardian and state, grade averages and fee
// instalments of the year before the application's.

#include "finance/scholarships/ficha_beca.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMdiSubWindow;
class QPushButton;

namespace kalmeo::common {
class CajaBusqueda;
}
namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_fichabeca : public QWidget {
    Q_OBJECT
public:
    explicit Form_fichabeca(QWidget* parent = nullptr);

    // "Alumno"
    QGroupBox* FrmAlumno;
    QLineEdit *Text1, *Text2;  // name, RUN
    QListWidget *List1, *List2;
    QComboBox* Cmb_Agno;
    QPushButton* Btn_Cancelar;  // "Cambiar Alumno"
    // The course box
    QGroupBox* FrmCurso;
    QLineEdit *txt_nivel_alu, *txt_letra_alu, *txt_mod_alu, *txt_apo_alu, *txt_estado_alu;
    // "Tipo Beca"
    QGroupBox* FrmTipoBeca;
    QComboBox *CmbTipobecas, *Combo1, *ComLibredisp;
    // "¿Quien es el Jefe de Hogar?"
    QGroupBox* FrmJefeHogar;
    QComboBox* CmbJefehogar;
    QLineEdit* Txtpntjefehogar;
    // "Antecedentes económicos"
    QGroupBox* FrmEconomicos;
    QComboBox* CmbSitlaboral;
    QLineEdit *TxtPnteconomicos, *TxtIntegrantes, *TxtIngresos, *TxtPntingreso;
    // "Antecedentes de la Vivienda"
    QGroupBox* FrmVivienda;
    QComboBox* CmbVivienda;
    QLineEdit *TxtMontovivienda, *TxtPntvivienda;
    // "Enfermedad Grave o Catastrófica"
    QGroupBox* FrmEnfermedad;
    QCheckBox* ChkEnfermedades[4];  // "Padre", "Madre", "Hermanos", "Alumno"
    QLineEdit *Txtgastoenfermedad, *TxtPntEnfermedad;
    // "Hermanos"
    QGroupBox* FrmHermanos;
    QLineEdit *Txtestudio, *Txtestudioptj;
    // "De las Calificaciones"
    QGroupBox* FrmNotas;
    platform::FlexGrid* GrdNotas;
    QLineEdit* TxtPntNotas;
    QPushButton* btnactualizanotas;
    // "Informe de Mensualidades"
    QGroupBox* FrmMensualidades;
    platform::FlexGrid* GrillaDtll;
    // The window
    QLineEdit *TxtPnttotal, *TxtPnttotal1;
    QLabel* lbbeca;
    QPushButton* BtnCalcular;  // "Guardar Ficha"

    bool CargandoDatos = false;
    bool CuotasImpagas = false;
    // The day the year list and the fee grid go by (the workstation's).
    std::function<QDate()> hoy = [] { return QDate::currentDate(); };

    void LlenaAgnos();
    // LlenaJefeHogar, LlenaVivienda and LlenaSituacionLaboral: the three answer lists of a year.
    void LlenaRespuestas(int agno);
    void HabilitaFicha();
    void CargaFicha();
    void CargaPromedios();
    void IniGrillaDtll();
    void LlenaGrillaDtll();

    void btn_Cancelar_Click();
    void cmb_agno_Click();
    void CmbTipobecas_Click();
    void List1_Click(QListWidgetItem* item);
    void List2_Click(QListWidgetItem* item);
    void btnactualizanotas_Click();
    void BtnCalcular_Click();

    // The applications list's hand-over: the student's boxes and the year written, the application
    // loaded at once.
    void TomaDeLista(const QString& run, const QString& nombre, int agno);

    // The year chosen in the year list.
    int agnoElegido() const;

protected:
    void changeEvent(QEvent* evento) override;

private:
    // The storing step: its checks and questions, then the write; true when it wrote.
    bool btnGuardar_Click(const EntradaFicha& e, const NumerosFicha& n, const PuntajesFicha& p);
    EntradaFicha entrada() const;
    void avisa(const FallaFicha& falla);
    void muestraPuntajes(const PuntajesFicha& p);
    void muestraFicha(const data::FichaBeca& f);
    void buscaNombres(const QString& texto);
    void buscaRuns(const QString& texto);
    void bloqueaAlumno(bool bloquea);
    void activa();

    common::CajaBusqueda *busquedaNombre_, *busquedaRun_;
    QMdiSubWindow* marco_ = nullptr;
};

}  // namespace kalmeo::finance
