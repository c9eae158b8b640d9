#pragma once
// Form_Boleta_Imprimir ("Boleta"): the preview of a receipt over the image of the campus's paper
// form, shown modally by every cash-desk payment window before it issues or prints. It shows what
// the caller wrote into its nineteen fields and answers one question: OkImprimir, true only after
// "Imprimir" (the close box counts as "Cancelar").

#include "finance/cashdesk/pago_caja.h"

#include <QDialog>
#include <QLineEdit>
#include <QStringList>

#include <array>
#include <vector>

class QLabel;
class QPushButton;

namespace kalmeo::finance {

// A field of the paper form. What it holds stays inside its box whatever its length (an amount in
// words, a long name): in smaller type, and on two lines or more when the box is tall enough for
// them at that size.
class CampoBoleta : public QLineEdit {
public:
    CampoBoleta(const QString& nombre, const QFont& fuente, QWidget* parent);
    // Puts the text in and fits it to the box.
    void ajusta(const QString& texto);
    // Where the text is drawn, in the field's own coordinates (empty when it holds none).
    QRectF areaTexto() const;
    // The lines it shows the text on.
    const QStringList& lineas() const { return lineas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect caja() const;
    std::vector<QRectF> rectasLineas() const;
    QFont base_;
    QStringList lineas_;
    std::vector<qreal> anchos_;
    qreal alto_ = 0;
};

class Form_Boleta_Imprimir : public QDialog {
    Q_OBJECT
public:
    explicit Form_Boleta_Imprimir(QWidget* parent = nullptr);

    void llena(const CamposBoleta& campos);
    // Shows it modally; OkImprimir afterwards.
    bool muestra();

    QLabel* Label1;
    QLabel* Label2;
    std::array<CampoBoleta*, 17> Text;  // Text[0] is Text1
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
