#include "catalogs/ui/man_tab_frame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalmeo::catalogs {

TabFrame::TabFrame(const QString& nombre, QWidget* parent) : QFrame(parent)
{
    setObjectName(nombre);
    setFrameShape(QFrame::StyledPanel);
    grid_ = new QGridLayout(this);
    grid_->setColumnStretch(1, 1);
}

void TabFrame::campo(const QString& etiqueta, QWidget* w)
{
    if (!etiqueta.isEmpty())
        grid_->addWidget(new QLabel(etiqueta, this), fila_, 0);
    grid_->addWidget(w, fila_, 1);
    ++fila_;
}

QLineEdit* TabFrame::caja(const QString& etiqueta, const QString& nombre, int largo)
{
    auto* c = new QLineEdit(this);
    c->setObjectName(nombre);
    if (largo > 0)
        c->setMaxLength(largo);
    campo(etiqueta, c);
    return c;
}

QComboBox* TabFrame::combo(const QString& etiqueta, const QString& nombre, bool editable)
{
    auto* c = new QComboBox(this);
    c->setObjectName(nombre);
    c->setEditable(editable);
    campo(etiqueta, c);
    return c;
}

QListWidget* TabFrame::lista(const QString& nombre)
{
    auto* l = new QListWidget(this);
    l->setObjectName(nombre);
    l->hide();
    campo({}, l);
    return l;
}

void TabFrame::botones(const QString& aceptar, const QString& eliminar, const QString& cancelar,
                       const QString& nombreEstado)
{
    status_ = new QLabel(this);
    status_->setObjectName(nombreEstado.isEmpty() ? objectName() + QStringLiteral("_estado") : nombreEstado);
    QFont negrita = status_->font();
    negrita.setBold(true);
    status_->setFont(negrita);
    grid_->addWidget(status_, fila_, 0, 1, 2);
    grid_->setRowStretch(fila_ + 1, 1);

    auto* columna = new QVBoxLayout;
    aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar_->setObjectName(aceptar);
    eliminar_ = new QPushButton(QStringLiteral("Eliminar"), this);
    eliminar_->setObjectName(eliminar);
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(cancelar);
    for (QPushButton* b : {aceptar_, eliminar_, cancelar_}) {
        b->setAutoDefault(false);
        columna->addWidget(b);
    }
    columna->addStretch();
    grid_->addLayout(columna, 0, 2, fila_ + 1, 1);
    QObject::connect(cancelar_, &QPushButton::clicked, this, [this] {
        if (alCancelar)
            alCancelar();
    });
}

void TabFrame::pasaA(QWidget* w)
{
    w->setEnabled(true);
    w->setFocus();
}

}  // namespace kalmeo::catalogs
