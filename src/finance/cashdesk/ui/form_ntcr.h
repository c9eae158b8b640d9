#pragma once
// Form_NTCR and Form_NTCR_elec ("Notas de Credito"): one window in two variants. The cashier finds
// the guardian, the student's receipt and a movement of it, and turns an amount of the movement
// into a line of the guardian's pending credit note, or takes a line out again. The paper variant
// prints the note on the dot-matrix form ("LPT1:"); the electronic one hands it to the accounting
// system and its connector. Both then enter it into the book.

#include "finance/cashdesk/ntcr_emision.h"
#include "finance/cashdesk/ntcr_ventana.h"

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalmeo::platform {
class FlexGrid;
}

namespace kalmeo::finance {

class BuscadorApoderado;

enum class VarianteNota { Papel, Electronica };

class Form_NTCR : public QWidget {
    Q_OBJECT
public:
    explicit Form_NTCR(VarianteNota variante, QWidget* parent = nullptr);
    // Form_Load: the gloss list and today's date; the electronic variant also moves the receipts
    // of the campus that closed and proposes the folio from the accounting system.
    void abre();

    VarianteNota variante() const { return variante_; }
    BuscadorApoderado* buscador() const { return buscador_; }

    QLineEdit *Text1, *Text2;
    QListWidget *List1, *List2;
    QComboBox* Combo1;
    QComboBox* ImageCombo2;
    platform::FlexGrid *Grilla, *GrdNtcr, *grilladeta, *GrillaDetaNtcr;
    QRadioButton *Option1, *Option2;
    QLineEdit* Text_tot_ntcr;
    QGroupBox* Frame_Asociar;
    QComboBox* cmb_glosa;
    QLabel* lb_credito;
    QLineEdit* txt_credito;
    QPushButton *Command3, *Command2;
    QGroupBox* Frame_Anular;
    QPushButton *Command4, *Command5;
    QDateEdit* DTP_Fec_NTCR;
    QLineEdit* Text8;
    QRadioButton *Option3, *Option4, *Option5;
    QPushButton *Command8, *Command6, *Command1;
    QLabel* lb_folio_boleta;

    // The note shown, as last loaded.
    const NotaPendienteVista& nota() const { return nota_; }

    void CargaGlosas();
    void eligeApoderado(const QString& rut);
    void Combo1_Click();
    void ImageCombo2_Click();
    void Grilla_Click(int fila);
    void GrdNtcr_Click(int fila);
    void grilladeta_DblClick(int fila);
    void cmb_glosa_Click();
    void Command3_Click();
    void Command2_Click();
    void GrillaDetaNtcr_DblClick(int fila);
    void Command4_Click();
    void Command5_Click();
    void Option_Click();
    void Command8_Click();
    void Command6_Click();

private:
    void atrapa(const char* origen, const std::function<void()>& accion);
    void CargaDatosApoderado();
    void CargaColegios();
    void IniciaGrillaAlumnos();
    void CargaAlumnos();
    void IniciaGrillaBoletas();
    void CargaBoletas();
    void IniciaGrillaMovimientos();
    void CargaMovimientos();
    void IniciaGrillaNota();
    void CargaNota();
    void refresca();
    EmisionNota emision() const;
    QString colegio() const;
    QString estado() const;
    int forma() const;

    VarianteNota variante_;
    BuscadorApoderado* buscador_;
    NotaPendienteVista nota_;
    std::vector<BoletaNota> boletas_;
    std::vector<MovimientoNota> movimientos_;
    // The movement the "Asociar Boleta" panel was opened for, fixed until it closes.
    qint64 mvtoPanel_ = 0;
    common::Pesos remanentePanel_;  // what the movement had left when the panel opened
    // The line the "Anular Detalle" panel was opened for.
    qint64 lineaPanel_ = 0;
};

}  // namespace kalmeo::finance
