#pragma once
// The demo campus on a fresh database, the main window with its menu commands, and the admission
// windows driven as the staff drive them: typed into, left with the tab key, clicked, their boxes
// answered by a script. Reports go to PDF files of a folder of the test.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/ui/informes.h"
#include "platform/ui/grid.h"
#include "platform/ui/report/report_viewer.h"
#include "shell/ui/comandos_menus.h"
#include "shell/ui/form_main.h"
#include "students/admissions/proceso.h"
#include "students/admissions/renuncias.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace kalmeo::test {

// Boxes that come after the test's script (windows closing at the end) are let through.
class SinCajas final : public platform::Dialogs {
public:
    SinCajas() : previo_(platform::setDialogs(this)) {}
    ~SinCajas() override { platform::setDialogs(previo_); }
    platform::Answer message(const platform::MessageRequest&) override { return platform::Answer::Ok; }
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }

private:
    platform::Dialogs* previo_;
};

// Each report the windows start is written as a PDF, in the order started.
class InformesEnPdf final : public platform::report::ReportControl::Presenter {
public:
    explicit InformesEnPdf(const QString& carpeta) : carpeta_(carpeta) {}
    void preview(std::unique_ptr<platform::report::ReportViewer> vista) override
    {
        const auto& cr = common::CrystalReport();
        const QString pdf = carpeta_ + QStringLiteral("/informe%1.pdf").arg(archivos.size() + 1);
        cr.exportPdf(pdf);
        archivos << pdf;
        titulos << cr.windowTitle();
        plantillas << cr.reportFileName();
        // With pictures asked for, the preview as it opens on the screen, under the test's name.
        if (const QString capturas = qEnvironmentVariable("KALMEO_CAPTURAS"); vista && !capturas.isEmpty()) {
            vista->show();
            QCoreApplication::processEvents();
            const auto* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
            vista->grab().save(QDir(capturas).filePath(QStringLiteral("%1-vista%2.png")
                                                           .arg(QString::fromLatin1(prueba ? prueba->name() : "informe"))
                                                           .arg(archivos.size())));
        }
    }
    void print(const platform::report::ReportDocument&, const QString&) override {}
    QStringList archivos, titulos, plantillas;

private:
    QString carpeta_;
};

class AdmisionVentanas : public ::testing::Test {
protected:
    AdmisionVentanas() : informes(carpeta.path())
    {
        db.loadDemoData();
        cn().execute("INSERT INTO usuarios (aut_nombre_usuario, CRM) VALUES ('ADMIN', '1') "
                     "ON DUPLICATE KEY UPDATE CRM = '1'");
        guardado = common::loginState();
        auto& s = common::loginState();
        s = common::LoginState{};
        s.AnnoActual = QStringLiteral("2026");
        s.UsuarioActual = QStringLiteral("ADMIN");
        s.NombreUsuario = QStringLiteral("Administrador");
        s.CargoUsuario = QStringLiteral("#ADM#");
        s.RutaApp = kalmeo::test::sourceDir() + QLatin1Char('/');
        s.ServidorBD = db.account().server;
        s.BaseDatosConectada = db.name();
        common::ConexionBD = db.shared();
        common::ConfiguraDSN(QString::fromLatin1(common::kReportDataSourceName), db.account().server.toUpper(),
                             db.name(), db.account().user, QString());
        common::CrystalReport().setPresenter(&informes);
        students::contextoProceso() = {};
        students::pedidoRenuncia() = {};
        shell::instalaComandosMenus(main);
        main.resize(1400, 1000);
        main.show();
        QApplication::setActiveWindow(&main);
        (void)QTest::qWaitForWindowActive(&main, 2000);
    }
    ~AdmisionVentanas() override
    {
        dialogs.reset();
        {
            SinCajas sinCajas;
            main.mdiArea()->closeAllSubWindows();
            procesa();
        }
        common::CrystalReport().setPresenter(nullptr);
        common::clearReportDataSources();
        common::ConexionBD.reset();
        common::loginState() = guardado;
        students::contextoProceso() = {};
        students::pedidoRenuncia() = {};
    }

    platform::Connection& cn() { return db.connection(); }
    QString uno(const QString& sql, const platform::Params& valores = {})
    {
        return cn().scalar(sql, valores).toString();
    }

    // Posted events and deferred deletions run, as the event loop would run them.
    static void procesa()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QWidget* ventana(const char* nombre) { return main.registry().widget(QString::fromLatin1(nombre)); }
    QWidget* abre(const char* nombre)
    {
        QWidget* w = main.registry().openWindow(QString::fromLatin1(nombre));
        procesa();
        return w;
    }
    template <typename T = QWidget>
    static T* control(QWidget* ventana, const char* nombre)
    {
        T* c = ventana ? ventana->findChild<T*>(QString::fromLatin1(nombre)) : nullptr;
        if (!c)
            ADD_FAILURE() << "no control " << nombre;
        return c;
    }
    static void pulsa(QWidget* ventana, const char* boton)
    {
        if (auto* b = control<QPushButton>(ventana, boton)) {
            EXPECT_TRUE(b->isEnabled()) << boton << " is disabled";
            b->click();
        }
        procesa();
    }
    // Typed into a box that has the focus, then left with the tab key.
    static void teclea(QWidget* ventana, const char* caja, const QString& texto)
    {
        auto* c = control<QLineEdit>(ventana, caja);
        if (!c)
            return;
        c->setFocus(Qt::TabFocusReason);
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        escribe(c, texto);
    }
    // Typed key by key at the caret of whatever box, accented letters included.
    static void escribe(QWidget* caja, const QString& texto)
    {
        caja->setFocus();
        for (const QChar ch : texto) {
            if (ch.unicode() < 128)
                QTest::keyClick(caja, ch.toLatin1());
            else  // a letter the keyboard has a key of its own for
                QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
    static void sale(QWidget* ventana, const char* siguiente)
    {
        if (auto* c = control(ventana, siguiente))
            c->setFocus(Qt::TabFocusReason);
        procesa();
    }
    // A pick in a list, as the user makes it.
    static void elige(QWidget* ventana, const char* lista, const QString& texto)
    {
        auto* c = control<QComboBox>(ventana, lista);
        if (!c)
            return;
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << lista << " has no " << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
        procesa();
    }
    // The process window from its menu entry, with the applicant the hub found for that RUN (the
    // check's own box answered) once the hub has closed.
    QWidget* procesoCon(const QString& run)
    {
        main.menuAction(QStringLiteral("proc_1"))->trigger();
        procesa();
        QWidget* proceso = ventana("Form_NFicha_PRoceso");
        pulsa(proceso, "btnProcIns");
        QWidget* hub = ventana("Form_NFicha_Inscripcion");
        {
            SinCajas sinCajas;
            control<QLineEdit>(hub, "ALU_RUN")->setText(run);
            procesa();
        }
        hub->close();
        procesa();
        return proceso;
    }
    // A click on a data cell of a grid, where the user would click it.
    static void pulsaCelda(platform::FlexGrid* grilla, int fila, int columna)
    {
        const QModelIndex i = grilla->model()->index(fila - grilla->fixedRows(), columna - grilla->fixedCols());
        QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {}, grilla->visualRect(i).center());
        procesa();
    }
    // A line of a pick list, clicked (or double-clicked) where the user would.
    static void eligeEnLista(QWidget* ventana, const char* lista, const QString& linea, bool doble = false)
    {
        auto* l = control<QListWidget>(ventana, lista);
        ASSERT_NE(l, nullptr);
        const auto hallados = l->findItems(linea, Qt::MatchExactly);
        ASSERT_EQ(hallados.size(), 1) << lista << " has no " << linea.toStdString();
        ASSERT_TRUE(l->isVisible()) << lista;
        const QPoint p = l->visualItemRect(hallados[0]).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
        if (doble)
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
        procesa();
    }
    static QString texto(QWidget* ventana, const char* caja)
    {
        auto* c = control<QLineEdit>(ventana, caja);
        return c ? c->text() : QString();
    }

    TestDatabase db;
    QTemporaryDir carpeta;
    InformesEnPdf informes;
    shell::Form_main main;
    std::optional<ScriptedDialogs> dialogs{std::in_place};
    common::LoginState guardado;
};

}  // namespace kalmeo::test
