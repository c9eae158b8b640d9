#pragma once
// The frame of one tab of the table-maintenance windows: labelled boxes down the left, the match
// list under the search box, the bold status label at the foot and "Aceptar", "Eliminar",
// "Cancelar" in a column at the right. Each control carries the program's control name.

#include <QFrame>
#include <QString>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kalmeo::catalogs {

class TabFrame : public QFrame {
    Q_OBJECT
public:
    explicit TabFrame(const QString& nombre, QWidget* parent = nullptr);

    // The state at opening, once the window is shown (focus and enabled states).
    virtual void abre() {}
    // A character typed into a control of this frame, after the window's filter; true swallows it.
    virtual bool tecla(QWidget* target, QChar c)
    {
        Q_UNUSED(target);
        Q_UNUSED(c);
        return false;
    }

    QLabel* status() const { return status_; }
    QPushButton* botonAceptar() const { return aceptar_; }
    QPushButton* botonEliminar() const { return eliminar_; }
    QPushButton* botonCancelar() const { return cancelar_; }

    // What "Cancelar" does: the window closes.
    std::function<void()> alCancelar;

protected:
    QLineEdit* caja(const QString& etiqueta, const QString& nombre, int largo = 0);
    QComboBox* combo(const QString& etiqueta, const QString& nombre, bool editable = false);
    QListWidget* lista(const QString& nombre);
    void campo(const QString& etiqueta, QWidget* w);
    // The status label and the three buttons; called last.
    void botones(const QString& aceptar, const QString& eliminar, const QString& cancelar,
                 const QString& nombreEstado = {});
    // Enables a box before moving the focus to it, as the Enter chains do.
    static void pasaA(QWidget* w);

    QGridLayout* grid_ = nullptr;
    int fila_ = 0;
    QLabel* status_ = nullptr;
    QPushButton* aceptar_ = nullptr;
    QPushButton* eliminar_ = nullptr;
    QPushButton* cancelar_ = nullptr;
};

}  // namespace kalmeo::catalogs
