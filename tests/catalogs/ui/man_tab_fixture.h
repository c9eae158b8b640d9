#pragma once
// A fresh campus database with every table the maintenance windows read or guard, the main
// connection pointed at it, and helpers to drive a window offscreen by control name.

#include "catalogs/ui/form_man_tab.h"
#include "catalogs/ui/man_tab_frame.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kalmeo::test {

class ManTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = common::ConexionBD;
        previousState_ = common::loginState();
        common::ConexionBD = db.shared();
        common::LoginState& s = common::loginState();
        s.AnnoActual = QStringLiteral("2025");
        s.UsuarioActual = QStringLiteral("SECRETARIA");
        s.UsuarioRegOpe = s.UsuarioActual;
        s.NombreUsuario = QStringLiteral("Ana Soto");
    }
    void TearDown() override
    {
        window.reset();
        common::ConexionBD = previous_;
        common::loginState() = previousState_;
    }

    template <typename W>
    W* abre(const QString& modo)
    {
        auto* w = new W(modo);
        window.reset(w);
        w->show();
        QApplication::setActiveWindow(w);
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w, 1000);
        return w;
    }

    template <typename T = QWidget>
    T* w(const char* name)
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            ADD_FAILURE() << "no control " << name;
        return found;
    }

    // Types text key by key, accented letters too.
    static void escribe(QWidget* target, const QString& text)
    {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    static void enter(QWidget* target) { QTest::keyClick(target, Qt::Key_Return); }
    // Replaces the text as a user would: select all, delete, type.
    static void reescribe(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        box->del();
        escribe(box, text);
    }
    static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    QString uno(const QString& sql, const platform::Params& p = {})
    {
        return db.connection().scalar(sql, p).toString();
    }
    void ejecuta(const QString& sql, const platform::Params& p = {}) { db.connection().execute(sql, p); }

    TestDatabase db{{"common", "catalogs", "students", "attendance", "academic", "finance"}};
    std::unique_ptr<QWidget> window;

private:
    common::ConnectionPtr previous_;
    common::LoginState previousState_;
};

}  // namespace kalmeo::test
