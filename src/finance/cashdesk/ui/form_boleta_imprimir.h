#pragma once
// Form_Boleta_Imprimir ("Boleta"): the preview of a receipt over the image of the campus's paper
// form, shown modally by every cash-desk payment window before it issues or prints. It shows what
// the caller wrote into its nineteen fields and answers one question: OkImprimir, true only after
// "Imprimir" (the close box counts as "Cancelar").

#include "finance/cashdesk/pago_caja.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalmeo::finance {

class Form_Boleta_Imprimir : public QDialog {
    Q_OBJECT
public:
    explicit Form_Boleta_Imprimir(QWidget* parent = nullptr);

    void llena(const CamposBoleta& campos);
    // Shows it modally; OkImprimir afterwards.
    bool muestra();

    QLabel* Label1;
    QLabel* Label2;
    std::array<QLineEdit*, 17> Text;  // Text[0] is Text1
    QPushButton* Command1;  // "Imprimir"
    QPushButton* Command2;  // "Cancelar"
    bool OkImprimir = false;

    // The paper form drawn at its size (329 x 461 pixels).
    static QPixmap imagenFormulario();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap fondo_;
};

}  // namespace kalmeo::finance
