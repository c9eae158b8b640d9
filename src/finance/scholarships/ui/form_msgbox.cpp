/*
 * Asks which share a print covers and hands the answer back as a value. Pregunta builds a dialog,
 * lets the user or an installed hook act on it, and reads the answer that Command1_Click stored;
 * closing it another way leaves the initial Cancelada.
 */
#include "finance/scholarships/ui/form_msgbox.h"

#include "platform/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

// Returned by reference so that setResponde can replace the hook in place; the local static is
// built on first use.
Form_msgbox::Responde& responde()
{
    static Form_msgbox::Responde hook;
    return hook;
}

}  // namespace

Form_msgbox::Form_msgbox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_msgbox"));
    // Without a caption of its own it shows the program's, as the message boxes do.
    setWindowTitle(platform::programTitle());
    setModal(true);
    auto* capa = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("¿Que tipo de beca desea imprimir?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    capa->addWidget(Label1);
    auto* opciones = new QHBoxLayout;
    // One parent, so the three exclude each other; none is preset.
    Option1 = new QRadioButton(QStringLiteral("100%"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("50%"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(QStringLiteral("Todos"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    for (QRadioButton* o : {Option1, Option2, Option3})
        opciones->addWidget(o);
    capa->addLayout(opciones);
    Command1 = new QPushButton(QStringLiteral("Aceptar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    capa->addWidget(Command1, 0, Qt::AlignHCenter);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Option3);
    setTabOrder(Option3, Command1);
    Option1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &Form_msgbox::Command1_Click);
}

void Form_msgbox::Command1_Click()
{
    if (Option1->isChecked())
        respuesta_ = EleccionBeca::Cien;
    else if (Option2->isChecked())
        respuesta_ = EleccionBeca::Cincuenta;
    else
        respuesta_ = EleccionBeca::Todas;
    accept();
}

EleccionBeca Form_msgbox::Pregunta(QWidget* parent)
{
    Form_msgbox dialogo(parent);
    // A hook replaces exec(), so the answer stays Cancelada unless the hook has Command1_Click
    // run.
    if (responde())
        responde()(dialogo);
    else
        dialogo.exec();
    return dialogo.respuesta();
}

Form_msgbox::Responde Form_msgbox::setResponde(Responde nuevo)
{
    // The previous hook goes back to the caller, who can put it in place again afterwards.
    return std::exchange(responde(), std::move(nuevo));
}

}  // namespace kalmeo::finance
