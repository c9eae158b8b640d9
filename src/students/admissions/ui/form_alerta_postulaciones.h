#pragma once
// "CRM": the alert board of the admission campaign, ten tiles with their counts.

#include <QWidget>

#include <vector>

class QLabel;

namespace kalmeo::students {

// A drawn tile: a coloured square with its caption, "Ver Más" and an arrow at its foot, and its
// count in large white figures.
class Baldosa : public QWidget {
    Q_OBJECT
public:
    Baldosa(const QString& nombre, const QString& etiqueta, const QString& titulo, const QColor& color, QWidget* padre);
    QLabel* conteo;
    QString titulo;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QColor color_;
};

class Form_Alerta_Postulaciones : public QWidget {
    Q_OBJECT
public:
    explicit Form_Alerta_Postulaciones(QWidget* parent = nullptr);
    // A kind tile: opens the alert list of its kind when its count is not 0.
    void abreLista(int tipo);
    void Image7_Click();
    Baldosa* baldosa(const QString& nombre) const;

    std::vector<Baldosa*> baldosas;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool ubicado_ = false;
};

}  // namespace kalmeo::students
