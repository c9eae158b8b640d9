// "Emisión Boletas  por Caja" opens the payment window of the campus: the printed-receipt windows
// inside the work area, QRA001's on its own beside the main window; each once, brought forward when
// asked again.

#include "common/conexion.h"
#include "common/login_state.h"
#include "shell/ui/form_main.h"
#include "shell/ui/recorre_ventanas.h"
#include "shell/ui/sesion_admin.h"
#include "shell/ui/window_registry.h"
#include "testkit/test_database.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

namespace kalmeo::shell {
namespace {

class VentanasPagoRegistro : public ::testing::Test {
protected:
    VentanasPagoRegistro()
    {
        abreSesionAdmin(db, main);
        concedeTodasLasEntradas();
    }
    ~VentanasPagoRegistro() override { cierraSesionAdmin(main); }

    // The menu item, at a campus of that code.
    void porMenu(const char* campus)
    {
        db.connection().execute("UPDATE cfg SET valor = ? WHERE param = 'CODVQ'", {QString::fromLatin1(campus)});
        main.runCommand(QStringLiteral("Fnza_9"));
        procesaEventos();
    }

    test::TestDatabase db;
    Respuestas cajas;
    Form_main main;
};

TEST_F(VentanasPagoRegistro, CadaCampusAbreSuVentanaUnaVezYLaTraeAlFrente)
{
    WindowRegistry& r = main.registry();
    for (const char* nombre : {"Form_Pagar_Mensualidad", "Form_Pagar_Mensualidad_quenal", "Form_Pagar_Mensualidad_tol"})
        EXPECT_TRUE(r.hasFactory(QString::fromLatin1(nombre))) << nombre;

    // The printed-receipt windows, in the work area.
    for (const auto& [campus, nombre] : {std::pair{"QRE001", "Form_Pagar_Mensualidad"},
                                         std::pair{"QRK001", "Form_Pagar_Mensualidad_quenal"}}) {
        SCOPED_TRACE(nombre);
        porMenu(campus);
        QMdiSubWindow* ventana = r.find(QString::fromLatin1(nombre));
        ASSERT_NE(ventana, nullptr) << cajas.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ventana->widget()->objectName(), nombre);
        EXPECT_EQ(ventana->widget()->windowTitle(), "Pago de Mensualidades");
        r.open(QStringLiteral("Form_Ficha_Alu"));
        procesaEventos();
        porMenu(campus);
        EXPECT_EQ(r.instances(QString::fromLatin1(nombre)).size(), 1);
        EXPECT_EQ(main.mdiArea()->activeSubWindow(), ventana);
        // Left minimized by the cashier, the menu item gives it back.
        ventana->showMinimized();
        procesaEventos();
        porMenu(campus);
        EXPECT_FALSE(ventana->isMinimized());
    }
    // "Salir" of QRK001's window closes its frame in the area too.
    {
        QPointer<QMdiSubWindow> quenal = r.find(QStringLiteral("Form_Pagar_Mensualidad_quenal"));
        ASSERT_NE(quenal, nullptr);
        auto* salir = quenal->widget()->findChild<QPushButton*>(QStringLiteral("Command1"));
        ASSERT_NE(salir, nullptr);
        salir->click();
        procesaEventos();
        EXPECT_TRUE(quenal.isNull() || !quenal->isVisible());
        porMenu("QRK001");
        ASSERT_NE(r.find(QStringLiteral("Form_Pagar_Mensualidad_quenal")), nullptr);
    }
    const int enElArea = static_cast<int>(main.mdiArea()->subWindowList().size());

    // QRA001's, a window of its own owned by nobody.
    porMenu("QRA001");
    QPointer<QWidget> tol = r.widget(QStringLiteral("Form_Pagar_Mensualidad_tol"));
    ASSERT_NE(tol, nullptr);
    EXPECT_TRUE(tol->isWindow());
    EXPECT_EQ(tol->parentWidget(), nullptr);
    EXPECT_TRUE(tol->isVisible());
    EXPECT_EQ(tol->windowTitle(), "Pago de Mensualidades");
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), enElArea);
    porMenu("QRA001");
    EXPECT_EQ(r.widget(QStringLiteral("Form_Pagar_Mensualidad_tol")), tol.data());
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), enElArea);
    EXPECT_TRUE(tol->isVisible());
    tol->showMinimized();
    procesaEventos();
    ASSERT_TRUE(tol->isMinimized());
    porMenu("QRA001");
    EXPECT_FALSE(tol->isMinimized());
}

// Closing the program (Alt+F4, the close box, "Salir") with a payment window open asks first, for
// the windows in the work area and for QRA001's of its own; "No" keeps the program and its windows.
TEST_F(VentanasPagoRegistro, SalirConUnaVentanaDePagoAbiertaPreguntaPrimero)
{
    int finales = 0;
    main.setEndProgram([&] { ++finales; });
    main.show();
    for (const char* campus : {"QRK001", "QRA001"}) {
        SCOPED_TRACE(campus);
        porMenu(campus);
        cajas.textos.clear();
        main.close();
        // The outermost loop, where a close on its way would happen.
        QEventLoop bucle;
        QTimer::singleShot(200, &bucle, &QEventLoop::quit);
        bucle.exec();
        ASSERT_EQ(cajas.textos.size(), 1);
        EXPECT_EQ(cajas.textos[0], "La ventana \"Pago de Mensualidades\" está abierta: un pago que no se haya "
                                   "emitido se pierde. ¿Desea salir de Kalmeo?");
        EXPECT_EQ(finales, 0) << "\"No\" keeps the program";
        EXPECT_TRUE(main.isVisible());
        EXPECT_NE(common::ConexionBD, nullptr);
        main.mdiArea()->closeAllSubWindows();
        cierraLasSueltas(main);
        procesaEventos();
    }
}

}  // namespace
}  // namespace kalmeo::shell
