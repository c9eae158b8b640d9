#pragma once
// Form_Ingreso_Cheques, "Ingreso de cheques": a student's cheque-paid movements, the guardian's
// cheques and the links between them; the cheque frame enters, edits and deletes cheques. The campus
// variant Form_Ingreso_Cheques_tol is this class with PerfilIngreso::Campus: links without amounts,
// no report, no automatic runs, fewer cheque fields (those controls are nullptr there).
//
// Opening pre-filled (cash desk, enrolment): see common/ui/apertura_cheques.h. The window's own
// public operations are those openers of old called: Flag_Sub_True, write Text1/Text2,
// Flag_Sub_False, lock, Cmb_Agno_Click with the year (or write Text11/Text12), show.

#include "common/ui/apertura_cheques.h"
#include "finance/cheques/ingreso_cheques.h"
#include "platform/ui/report/report_control.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::common {
class CajaBusqueda;
}

namespace kalmeo::finance {

class Form_Ingreso_Cheques : public QWidget, public common::RecibeAperturaCheques {
    Q_OBJECT
public:
    explicit Form_Ingreso_Cheques(PerfilIngreso perfil = PerfilIngreso::Principal, QWidget* parent = nullptr);

    PerfilIngreso perfil() const { return perfil_; }

    QGroupBox* Frame_Alu;
    QLineEdit *Text1, *Text2, *Text10, *Text11, *Text12;
    QComboBox* Cmb_Agno;
    QPushButton *Btn_Ver, *Btn_Cancelar;
    QListWidget *List1, *List2;
    QGroupBox* Frame_Mvto_Chq;
    platform::FlexGrid *Grid_Mvto_Solo, *Grid_Chq_Mvto_Ok, *Grid_Chq_Solo;
    QGroupBox* Frame_Chq_Edicion;
    QLineEdit *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text13, *Text14;
    QComboBox* ICmb_Banco;
    QDateEdit* DTPicker1;
    QDateEdit* DTPicker2 = nullptr;             // main profile only
    QLineEdit* txt_verificacion = nullptr;      // main profile only
    QLineEdit* txt_banco_plaza = nullptr;       // main profile only
    QLineEdit* txt_dicom = nullptr;             // main profile only
    QLabel* lbl_dicom = nullptr;
    QLabel *LB_Folio_chq, *lbl_estadocheque;
    QPushButton *Btn_Grabar_Chq, *Btn_Cancelar_Chq, *Btn_Limpiar_chq;
    QPushButton *Btn_Chq_New, *Btn_Chq_Edit, *Btn_Chq_Link, *Btn_Imprimir;
    QPushButton* Command1 = nullptr;  // "Vinculación Contado", main profile only
    QPushButton* Command2 = nullptr;  // "Vincular Todos", main profile only
    platform::report::ReportControl CrystalReport1;

    bool Flag_Sub = false, ModoNuevoCheque = false, ModoEdicionCheque = false;
    bool ChequeElegido = false, MovimientoElegido = false;

    // Public operations of the window.
    void Flag_Sub_True();
    void Flag_Sub_False();
    void llena_info_adicional();
    void Btn_Ver_ext() { Btn_Ver_Click(); }
    void marca_grilla() {}
    void prellena(const common::AperturaCheques& apertura) override;

    // Handlers, callable from tests.
    void buscaNombre(const QString& texto);
    void buscaRun(const QString& texto);
    void List1_DblClick(const QString& nombre);
    void List2_DblClick(const QString& run);
    void Cmb_Agno_Click();
    void Btn_Ver_Click();
    void Btn_Cancelar_Click();
    void Grid_Mvto_Solo_Click();
    void Grid_Chq_Solo_Click();
    void Grid_Chq_Mvto_Ok_Click();
    void Grid_Chq_Solo_Backspace();
    void Grid_Chq_Mvto_Ok_Backspace();
    void Btn_Chq_New_Click();
    void Btn_Chq_Edit_Click();
    void Btn_Cancelar_Chq_Click();
    void Btn_Limpiar_chq_Click();
    void Btn_Grabar_Chq_Click();
    void Btn_Chq_Link_Click();
    void Command1_Click();
    void Command2_Click();
    void Btn_Imprimir_Click();
    void LimpiaEdicionCheque();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void construye();
    void formatea(platform::FlexGrid* grilla, int filas);
    void formateaGrillas();
    void llenaGrillas();
    void ensanchaVisibles(platform::FlexGrid& grilla);
    void creceHastaVerLasColumnas();
    void HabilitaVincular();
    void cargaCheque(qint64 folio);
    ChequeEditado leeFrame() const;
    void cierraFrame();
    int agno() const;
    void muestra(const std::optional<platform::MessageRequest>& aviso);
    template <typename F>
    void atrapa(F&& accion);

    PerfilIngreso perfil_;
    common::CajaBusqueda* busquedaNombre_;
    common::CajaBusqueda* busquedaRun_;
    QString campus_;
};

}  // namespace kalmeo::finance
