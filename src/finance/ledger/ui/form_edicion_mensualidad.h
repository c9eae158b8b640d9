#pragma once
// Form_Edicion_Mensualidad ("Edicion de Mensualidades"): a finance user corrects one fee detail of
// a student by hand (fee value, exemptions, agreement, adjustment and its reason). The guardian is
// found with the payment window's search; the save is finance/ledger/edicion_mensualidad.h's.

#include "finance/ledger/edicion_mensualidad.h"
#include "finance/ledger/ui/ventana_correccion.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::finance {

// The heading, students, month rows and details come from VentanaCorreccion.
class Form_Edicion_Mensualidad : public VentanaCorreccion {
    Q_OBJECT
public:
    explicit Form_Edicion_Mensualidad(QWidget* parent = nullptr);

    // Opening: boxes emptied, grid headings, years; the student and detail frames disabled.
    void abre();

    QPushButton* Command5;
    QGroupBox* Frame_Edicion;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label3;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text8;
    QLineEdit* Text7;
    QComboBox* ImageCombo1;
    QLineEdit* Text6;
    QLineEdit* Text9;
    QPushButton* Command2;
    QPushButton* Command3;

    const std::vector<FilaEdicion>& detalles() const { return detalles_; }

    // Handlers, callable from tests.
    void eligeApoderado() override;
    void Combo1_Click() override;
    void AbreEdicion(int fila);
    void Command2_Click();
    void Command3_Click();

private:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void CargaMensualidades() override;
    void IniciaGrillaDtll() override;
    void CargaDetalles() override;
    void EligeDetalle(int fila) override { AbreEdicion(fila); }
    void marcos(bool habilitados);

    std::vector<FilaEdicion> detalles_;
    int filaEditada_ = 0;
};

}  // namespace kalmeo::finance
