#include "shell/ui/form_sugerencias.h"

#include "common/ui/avisos.h"
#include "common/ui/centrado.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kalmeo::shell {

Form_sugerencias::Form_sugerencias(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_sugerencias"));
    setWindowTitle(QStringLiteral("Actualización Kalmeo"));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    lblTipText = new QLabel(Picture1);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* panel = new QVBoxLayout(Picture1);
    panel->addWidget(Label1);
    panel->addWidget(lblTipText, 1);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Image1->setAlignment(Qt::AlignTop);

    cmdNextTip = new QPushButton(QStringLiteral("&Siguiente"), this);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdOK = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Image1);
    arriba->addWidget(Picture1, 1);
    auto* botones = new QVBoxLayout;
    botones->addWidget(cmdOK);
    botones->addWidget(cmdNextTip);
    botones->addStretch(1);
    arriba->addLayout(botones);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(arriba);

    connect(cmdNextTip, &QPushButton::clicked, this, &Form_sugerencias::cmdNextTip_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);

    common::centraAlAbrir(this, QSize(kAnchoTwips, kAltoTwips));
    idNuevo_ = UltimaNota();
    muestraNota(idNuevo_);
}

void Form_sugerencias::muestraNota(int id)
{
    const NotaVersion nota = LeeNota(id);
    idMostrado_ = id;
    // A missing id shows an empty note; the next click goes on below it.
    Label1->setText(nota.titulo);
    lblTipText->setText(nota.descripcion);
}

void Form_sugerencias::cmdNextTip_Click()
{
    try {
        // After the oldest note the newest comes round again.
        muestraNota(idMostrado_ == 1 ? idNuevo_ : idMostrado_ - 1);
    } catch (const platform::DbError& e) {
        common::AvisaErrorBD(e, objectName() + QStringLiteral(".cmdNextTip_Click"));
    }
}


}  // namespace kalmeo::shell
