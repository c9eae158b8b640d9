#pragma once
// "Definición de Cartas de Cobranza": the letter formats (list, editor with its five paragraph
// tabs), the month's generation for a format's condition, the printed letters by month and course,
// and the debt statistics. Three frames of one size and place, one shown at a time. Whenever the
// window becomes active it checks the workstation's date against the server's and closes when they
// differ.

#include "finance/collection/cartas_cobranza.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QLabel;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class Form_cartacob_def : public QWidget {
    Q_OBJECT
public:
    explicit Form_cartacob_def(QWidget* parent = nullptr);

    // The list frame.
    QGroupBox* FrameLista;
    platform::FlexGrid* MSFGcartas;
    QPlainTextEdit* Text1;
    QGroupBox* FrameControl;
    QPushButton* CmbNuevo;
    QPushButton* CmbEdi;
    QPushButton* CmbBorrar;
    QPushButton* cmbImpForm;
    QGroupBox* FrameGeneracion;
    QPushButton* cmb_generar;
    QPushButton* Command6;
    QPushButton* cmb_administrar;
    QPushButton* Command4;
    QPushButton* Command5;
    QGroupBox* framebarra;
    QProgressBar* probar_gencarta;
    // The editor.
    QGroupBox* FrameCarta;
    QLineEdit* Text2;
    QComboBox* IMCcuotas;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QTabWidget* SSTab1;
    QPlainTextEdit* TxDes[5];
    QComboBox* IMClabel[5];
    QLabel* Label3[5];
    QPushButton* Command2[5];
    QPushButton* Command1[5];
    // The printed letters.
    QGroupBox* FrameFilro;
    QComboBox* imcagno;
    QComboBox* imcmes;
    platform::FlexGrid* mgcur;
    platform::FlexGrid* msfgcobra;
    QPushButton* Command3[2];

    void LlenaGrillaFormatos();
    void LlenaCamposInsertar();
    void LlenaInfoAdicional();
    void LlenaCondiciones(int condicion);
    void CargaFormato(int codigo);
    void LlenaGrillaCursos();
    void LlenaGrillaCartas();

    void CmbNuevo_Click();
    void CmbEdi_Click();
    void CmbBorrar_Click();
    void cmbImpForm_Click();
    void Command2_Click();
    void Command1_Click();
    void IMClabel_Click(int indice);
    void cmb_generar_Click();
    void Command6_Click();
    void cmb_administrar_Click();
    void Command4_Click();
    void Command5_Click();
    void imcmes_Click();
    void imcagno_Click();
    void mgcur_Click(int fila);
    void msfgcobra_DblClick(int fila);
    void Command3_Click(int indice);
    // The date guard; false when the window closes.
    bool RevisaFecha();

protected:
    void changeEvent(QEvent* event) override;

private:
    void muestraEditor(bool editor);
    EdicionFormato leeEditor() const;
    // Generates the condition of the list's current row; false when the run stopped (refused or failed).
    // The run of the list's current row. `lote` (a run of "Generar Todas") gathers what it would
    // tell into its lines instead, and asks nothing: a condition with letters this month is noted.
    bool generaFila(QStringList* lote = nullptr);

    std::optional<CargaEditorFormato> cargado_;  // nullopt: a format begun with "Nuevo"
    QString mes_, agno_, ensenanza_, gradoLetra_;
    std::vector<qint64> folios_;  // the letter list's folios, as listed
    bool revisando_ = false;
    bool cerrada_ = false;
};

}  // namespace kalmeo::finance
