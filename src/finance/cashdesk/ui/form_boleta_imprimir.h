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
// words, a long name): in smaller type down to a size still read at a glance, in a narrower face
// when its own is too wide for that, and on two lines when the box is tall enough for them. Only a
// text that does not fit even so goes smaller, never cut.
class CampoBoleta : public QLineEdit {
public:
    // The smallest type a field is set in while its text fits at that size.
    static constexpr qreal kPuntosMinimos = 6;

    CampoBoleta(const QString& nombre, const QFont& fuente, QWidget* parent);
    // The height of the form's row the field stands on (the whole box when not given): a text on one
    // line stands in the middle of the row, longer ones go on into the band below it.
    void setRenglon(int alto);
    // Where the form's own printed caption lies under the box, from that column (field coordinates)
    // to its right edge: the field neither paints nor writes there, so the caption shows.
    void setRotulo(int desde);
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
    int renglon_ = 0;
    int rotulo_ = -1;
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
