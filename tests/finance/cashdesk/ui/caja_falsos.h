#pragma once
// What the payment windows' tests put in place of the rest of the program: the cheque intake
// window the booking opens, and the cashier's answer to the receipt preview.

#include "common/ui/apertura_cheques.h"
#include "common/ui/window_opener.h"
#include "finance/cashdesk/ui/form_boleta_imprimir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kalmeo::test {

// The cheque intake window: keeps what each opening wrote into it.
class ChequesFalsa : public QWidget, public common::RecibeAperturaCheques {
public:
    QStringList llamadas;
    void prellena(const common::AperturaCheques& a) override
    {
        llamadas << a.nombreAlumno + QLatin1Char('|') + a.runAlumno + QLatin1Char('|') +
                        (a.agno ? QString::number(*a.agno) : QString());
    }
};

// Opens only the cheque intake window, counting its openings.
class AbridorFalso : public common::WindowOpener {
public:
    ChequesFalsa cheques;
    int aperturas = 0;
    void registerWindow(const QString&, common::WindowFactory) override {}
    QWidget* openWindow(const QString& name, const common::OpenOptions&) override
    {
        if (name != QLatin1String("Form_Ingreso_Cheques"))
            return nullptr;
        ++aperturas;
        return &cheques;
    }
    QWidget* findWindow(const QString&) const override { return nullptr; }
    void registerToolWindow(const common::ToolWindow&) override {}
};

// Answers the receipt preview once it is on screen: 1 "Imprimir", 2 "Cancelar", 0 its close box;
// `mira` sees it first (its fields, a capture).
inline void RespondePrevia(int boton, std::function<void(finance::Form_Boleta_Imprimir&)> mira = {})
{
    QTimer::singleShot(0, [boton, mira] {
        auto* d = qobject_cast<finance::Form_Boleta_Imprimir*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        if (mira)
            mira(*d);
        if (boton == 1)
            d->Command1->click();
        else if (boton == 2)
            d->Command2->click();
        else
            d->close();
    });
}

}  // namespace kalmeo::test
