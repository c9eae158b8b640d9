#pragma once
// A fresh campus database for the school, educational-unit and UF windows, the main connection
// pointed at it, and a window opened offscreen whose controls are found by name.

#include "common/conexion.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kalmeo::test {

class InstitucionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = common::ConexionBD;
        common::ConexionBD = db.shared();
    }
    void TearDown() override
    {
        window.reset();
        common::ConexionBD = previous_;
    }

    template <typename W>
    W* abre()
    {
        auto* w = new W(nullptr);
        window.reset(w);
        w->show();
        QApplication::setActiveWindow(w);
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

    // A pick in a list, as the user makes it.
    void elige(const char* combo, const QString& texto)
    {
        auto* c = w<QComboBox>(combo);
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << combo << " has no " << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

    QString uno(const QString& sql, const platform::Params& valores = {})
    {
        return db.connection().scalar(sql, valores).toString();
    }

    TestDatabase db{{"common", "catalogs"}};
    std::unique_ptr<QWidget> window;

private:
    common::ConnectionPtr previous_;
};

}  // namespace kalmeo::test
