#pragma once
// "ALERTA KALMEO": the shutdown alert with a one-minute countdown. The countdown only warns; the
// program ends by the main window's count of alert ticks, whatever the countdown shows.

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace kalmeo::shell {

class Form_Alerta : public QWidget {
    Q_OBJECT
public:
    explicit Form_Alerta(QWidget* parent = nullptr);

    // One second of the countdown (Timer1 calls it).
    void Timer1_Timer();

    static const QColor kAmarilloClaro;
    static const QColor kRojoClaro;

private:
    void cargaAlerta();

    bool textosOcultos_ = false;  // the blink's state once the countdown is over
    QFrame* Picture1;
    QLabel* Label1;
    QLabel* lblTipText;
    QLabel* Label3;
    QLabel* Label2;
    QLabel* Label4;
    QPushButton* cmdOK;
    QPushButton* cmdNextTip;
    QTimer* Timer1;
};

}  // namespace kalmeo::shell
