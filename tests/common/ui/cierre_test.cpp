/*
 * Checks that CierraVentana, given a button, closes the window that holds it: the frame when the
 * window sits in an MDI area, the window itself when it stands alone. The test widget can refuse
 * its closeEvent, which must keep the frame open.
 */
#include "common/ui/cierre.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kalmeo::common;

namespace {

// A window whose closing can be refused, as a window with unsaved changes asks.
class VentanaQuePregunta : public QWidget {
public:
    bool rehusa = false;
    QPushButton* salir = new QPushButton(QStringLiteral("Salir"), this);

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (rehusa)
            e->ignore();
        else
            e->accept();
    }
};

}  // namespace

TEST(CierraVentana, InTheWorkAreaTheFrameClosesAndTheMainWindowStays)
{
    QMainWindow principal;
    auto* area = new QMdiArea;
    principal.setCentralWidget(area);
    auto* ventana = new VentanaQuePregunta;
    // A QPointer turns null when the frame is deleted, so it can still be asked about after the
    // close.
    QPointer<QMdiSubWindow> marco = area->addSubWindow(ventana);
    marco->setAttribute(Qt::WA_DeleteOnClose);
    principal.show();
    marco->show();
    ASSERT_EQ(ventana->window(), &principal);  // what a plain window()->close() would close

    ventana->rehusa = true;
    CierraVentana(ventana->salir);
    EXPECT_TRUE(principal.isVisible());
    ASSERT_FALSE(marco.isNull());
    EXPECT_TRUE(marco->isVisible());  // the window's own refusal holds

    ventana->rehusa = false;
    CierraVentana(ventana->salir);
    // WA_DeleteOnClose deletes through a posted event, and no event loop runs here to deliver it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(marco.isNull() || !marco->isVisible());
    EXPECT_TRUE(principal.isVisible());
}

TEST(CierraVentana, AWindowStandingAloneClosesItself)
{
    // Lives on the stack without WA_DeleteOnClose, so closing only hides it and isVisible can
    // still be called.
    VentanaQuePregunta ventana;
    ventana.show();
    CierraVentana(ventana.salir);
    EXPECT_FALSE(ventana.isVisible());
}
