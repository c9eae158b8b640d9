/*
 * Shows the shutdown alert and runs its countdown on a one-second timer. The constructor builds
 * the labels, loads the alert's title and text once and then starts the timer; from there
 * Timer1_Timer does the work. The seconds label is itself the counter: each tick reads its text
 * and writes the next value, until "00" turns the panel red and starts the blink.
 */
#include "shell/ui/form_alerta.h"

#include "shell/alert_poll.h"
#include "platform/values.h"
#include "common/ui/centrado.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kalmeo::shell {

const QColor Form_Alerta::kAmarilloClaro = QColor(255, 255, 192);
const QColor Form_Alerta::kRojoClaro = QColor(255, 128, 128);

namespace {

void pintaFondo(QWidget* w, QPalette::ColorRole rol, const QColor& color)
{
    // The palette is a copy, so it has to be set back on the widget. Without the automatic fill a
    // child widget would not paint its window colour.
    QPalette p = w->palette();
    p.setColor(rol, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel* etiqueta(const char* nombre, const QString& texto, QWidget* parent)
{
    auto* label = new QLabel(texto, parent);
    label->setObjectName(QString::fromLatin1(nombre));
    return label;
}

}  // namespace

Form_Alerta::Form_Alerta(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Alerta"));
    setWindowTitle(QStringLiteral("ALERTA KALMEO"));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    Label1 = etiqueta("Label1", {}, Picture1);
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    lblTipText = etiqueta("lblTipText", {}, Picture1);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Blinking hides the texts; the panel keeps its shape meanwhile.
    for (QLabel* l : {Label1, lblTipText}) {
        QSizePolicy politica = l->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        l->setSizePolicy(politica);
    }
    auto* panel = new QVBoxLayout(Picture1);
    panel->addWidget(Label1);
    panel->addWidget(lblTipText, 1);

    Label3 = etiqueta("Label3", QStringLiteral("00 :"), this);
    Label2 = etiqueta("Label2", QStringLiteral("00 :"), this);
    // The counter starts at 59 and is the only one of the three clock labels that changes; 59
    // ticks bring it to "00" and the 60th starts the blink.
    Label4 = etiqueta("Label4", QStringLiteral("59"), this);
    cmdOK = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdNextTip = new QPushButton(QStringLiteral("&Siguiente"), this);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));

    auto* reloj = new QHBoxLayout;
    reloj->addStretch(1);
    reloj->addWidget(Label3);
    reloj->addWidget(Label2);
    reloj->addWidget(Label4);
    reloj->addStretch(1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdNextTip);
    botones->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1, 1);
    layout->addLayout(reloj);
    layout->addLayout(botones);

    const QColor caraBoton = palette().color(QPalette::Button);
    pintaFondo(this, QPalette::Window, caraBoton);
    pintaFondo(Picture1, QPalette::Window, kAmarilloClaro);
    for (QLabel* l : {Label2, Label3, Label4})
        pintaFondo(l, QPalette::Window, caraBoton);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form_Alerta::Timer1_Timer);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    // "&Siguiente" has never had an action; it must not touch the countdown or the alert.

    cargaAlerta();
    Timer1->start();
    resize(420, 260);
    common::centraAlAbrir(this);
}

void Form_Alerta::cargaAlerta()
{
    // Read once, at construction: a later change of the alert does not reach a box already shown.
    const Alerta alerta = LeeAlerta();
    Label1->setText(alerta.titulo);
    lblTipText->setText(alerta.descripcion);
}


void Form_Alerta::Timer1_Timer()
{
    const QString actual = Label4->text();
    // The text is the state, so it must stay a number: "09" has to read as 9 for the next step.
    const int n = int(platform::val(actual));
    // Two digits need no padding: 11 gives "10". From 10 down the next branch adds the zero, so 10
    // gives "09" and 1 gives "00".
    if (n > 10) {
        Label4->setText(QString::number(n - 1));
        return;
    }
    if (actual != QLatin1String("00")) {
        Label4->setText(QLatin1Char('0') + QString::number(n - 1));
        return;
    }
    // Reached on each tick after "00", as nothing changes the seconds again. The title and colours
    // are set to the same values each time; only the flag below differs from one tick to the next.
    Label1->setText(QStringLiteral("ALERTA! KALMEO ESTÁ CERRÁNDOSE"));
    for (QWidget* w : {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(lblTipText)})
        pintaFondo(w, QPalette::Window, kRojoClaro);
    // Both texts blink together, one change a second.
    textosOcultos_ = !textosOcultos_;
    Label1->setVisible(!textosOcultos_);
    lblTipText->setVisible(!textosOcultos_);
}

}  // namespace kalmeo::shell
