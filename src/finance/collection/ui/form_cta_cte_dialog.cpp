#include "finance/collection/ui/form_cta_cte_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalmeo::finance {

namespace {

template <typename W>
W* conNombreDialogoCartola(W* w, const QString& nombre)
{
    w->setObjectName(nombre);
    return w;
}

}  // namespace

Form_cta_cte_dialog::Form_cta_cte_dialog(ModoDialogoCartola modo, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_cta_cte_dialog"));
    setWindowTitle(QStringLiteral("Opciones"));
    setModal(true);
    FrameTipo = conNombreDialogoCartola(new QGroupBox(this), QStringLiteral("FrameTipo"));
    Opt_tipo_cartola[0] = conNombreDialogoCartola(new QRadioButton(QStringLiteral("Detalle"), FrameTipo),
                                                  QStringLiteral("Opt_tipo_cartola_0"));
    Opt_tipo_cartola[1] = conNombreDialogoCartola(new QRadioButton(QStringLiteral("Resumen"), FrameTipo),
                                                  QStringLiteral("Opt_tipo_cartola_1"));
    Opt_tipo_cartola[0]->setChecked(true);
    auto* tipo = new QHBoxLayout(FrameTipo);
    tipo->addWidget(Opt_tipo_cartola[0]);
    tipo->addWidget(Opt_tipo_cartola[1]);
    FrameDestino = conNombreDialogoCartola(new QGroupBox(this), QStringLiteral("FrameDestino"));
    pantalla = conNombreDialogoCartola(new QRadioButton(QStringLiteral("Pantalla"), FrameDestino), QStringLiteral("pantalla"));
    impresora = conNombreDialogoCartola(new QRadioButton(QStringLiteral("Impresora"), FrameDestino), QStringLiteral("impresora"));
    pantalla->setChecked(true);
    auto* destino = new QHBoxLayout(FrameDestino);
    destino->addWidget(pantalla);
    destino->addWidget(impresora);
    OKButton = conNombreDialogoCartola(new QPushButton(QStringLiteral("Aceptar"), this), QStringLiteral("OKButton"));
    CancelButton = conNombreDialogoCartola(new QPushButton(QStringLiteral("Cancelar"), this), QStringLiteral("CancelButton"));
    OKButton->setDefault(true);
    auto* botones = new QVBoxLayout;
    botones->addWidget(OKButton);
    botones->addWidget(CancelButton);
    botones->addStretch();
    auto* opciones = new QVBoxLayout;
    opciones->addWidget(FrameTipo);
    opciones->addWidget(FrameDestino);
    opciones->addStretch();
    auto* todo = new QHBoxLayout(this);
    todo->addLayout(opciones);
    todo->addLayout(botones);
    // The debt statement has one kind only: its destination takes the kind's place.
    FrameTipo->setVisible(modo == ModoDialogoCartola::Completo);
    setFixedSize(sizeHint());

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

EleccionImpresionCartola Form_cta_cte_dialog::eleccion() const
{
    return {pantalla->isChecked(), Opt_tipo_cartola[0]->isChecked()};
}

std::optional<EleccionImpresionCartola> Form_cta_cte_dialog::Elige(ModoDialogoCartola modo, QWidget* parent)
{
    Form_cta_cte_dialog d(modo, parent);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.eleccion();
}

}  // namespace kalmeo::finance
