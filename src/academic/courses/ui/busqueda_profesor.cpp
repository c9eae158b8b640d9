/*
 * Drives an incremental teacher search over a line edit and a list that the window owns. Each text
 * change empties the list and queries again, and Enter or a double click emits the teacher stored
 * at the current row's index. That lookup holds because the rows and `profesores_` are filled in
 * the same order and cleared together.
 */
#include "academic/courses/ui/busqueda_profesor.h"

#include "common/lookups.h"
#include "common/ui/avisos.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace kalmeo::academic {

BusquedaProfesor::BusquedaProfesor(QLineEdit* nombre, QListWidget* lista, QWidget* ventana)
    : QObject(ventana), nombre_(nombre), lista_(lista), ventana_(ventana)
{
    nombre_->installEventFilter(this);
    lista_->installEventFilter(this);
    lista_->hide();
    connect(nombre_, &QLineEdit::textChanged, this, [this] { busca(); });
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { elige(); });
}

void BusquedaProfesor::limpia()
{
    lista_->clear();
    lista_->hide();
    profesores_.clear();
}

void BusquedaProfesor::busca()
{
    if (!activa_ || nombre_->isReadOnly())
        return;
    // Clearing comes before the empty check, so deleting the last character also hides the list.
    limpia();
    if (nombre_->text().isEmpty())
        return;
    common::AtrapaEnVentana(ventana_, [&] {
        profesores_ = BuscaProfesoresApellido(nombre_->text(), common::mainConnection());
        for (const ProfesorEncontrado& p : profesores_)
            lista_->addItem(p.texto);
        lista_->setVisible(!profesores_.empty());
    });
}

void BusquedaProfesor::elige()
{
    const int i = lista_->currentRow();
    // A list can have a current row that is not selected; Enter on it picks nothing.
    if (i < 0 || i >= static_cast<int>(profesores_.size()) || !lista_->currentItem()->isSelected())
        return;
    // A copy, because a slot that writes the name into the box can lead back through `busca()` to
    // `limpia()`, which destroys the stored element.
    const ProfesorEncontrado p = profesores_[static_cast<size_t>(i)];
    emit elegido(p);
}

bool BusquedaProfesor::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    if (objeto == lista_) {
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        elige();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        nombre_->clear();
        limpia();
        emit escape();
        return true;
    }
    if (k->key() == Qt::Key_Backspace || k->text().isEmpty())
        return false;
    const QChar c = k->text().at(0);
    const bool pasa = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ' ||
                      (c == u'%' && nombre_->text().isEmpty());
    return !pasa;
}

}  // namespace kalmeo::academic
