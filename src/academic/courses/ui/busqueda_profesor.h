#pragma once
// The teacher search of the assignment window and of the situation frame: typing in the name box
// lists the teachers whose first surname begins with it (a "%" typed first: contains it), each line
// keeping its RUT; only letters, digits, the blank, Backspace and that first "%" are taken. A double
// click or Enter on a line picks it; Esc empties the box and hides the list, and each window adds
// what it empties besides.

#include "academic/courses/asignacion_profesores.h"

#include <QObject>

#include <vector>

class QLineEdit;
class QListWidget;

namespace kalmeo::academic {

class BusquedaProfesor : public QObject {
    Q_OBJECT
public:
    BusquedaProfesor(QLineEdit* nombre, QListWidget* lista, QWidget* ventana);

    // While off (a picked name being written into the box, a locked box) typing searches nothing.
    void setActiva(bool activa) { activa_ = activa; }
    // Empties the list and its RUTs and hides it.
    void limpia();

signals:
    void elegido(const kalmeo::academic::ProfesorEncontrado& profesor);
    void escape();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void busca();
    void elige();

    QLineEdit* nombre_;
    QListWidget* lista_;
    QWidget* ventana_;
    bool activa_ = true;
    std::vector<ProfesorEncontrado> profesores_;
};

}  // namespace kalmeo::academic
