#pragma once
// What the tests of the grade-entry windows share: the grade demo on a fresh database, a logged-in
// user of 2026, the program's connection pointing at it, and the picks and keys a user gives the
// window.

#include "academic/grades/ui/form_notas.h"
#include "common/conexion.h"
#include "common/login_state.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/test_database.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace kalmeo::academic {

class VentanaNotasTest : public ::testing::Test {
protected:
    explicit VentanaNotasTest(const QStringList& demo)
    {
        db.loadDemoData(demo);
        common::ConexionBD = db.shared();
    }
    ~VentanaNotasTest() override { common::ConexionBD.reset(); }

    static void entra(const QString& login, const QString& cargo)
    {
        common::LoginState& s = common::loginState();
        s = common::LoginState{};
        s.UsuarioActual = s.UsuarioRegOpe = s.NombreUsuario = login;
        s.CargoUsuario = cargo;
        s.AnnoActual = "2026";
    }

    static void elige(QComboBox* lista, const QString& texto)
    {
        const int i = lista->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString() << " no está en " << lista->objectName().toStdString();
        lista->setCurrentIndex(i);
        emit lista->activated(i);
    }

    static void teclea(Form_Notas& v, int fila, int col, const QString& teclas)
    {
        v.eligeCelda(fila, col);
        for (QChar k : teclas)
            v.tecla(k.unicode());
    }

    qint64 cuenta(const QString& sql, const platform::Params& valores = {})
    {
        return db.connection().scalar(sql, valores).toLongLong();
    }

    test::TestDatabase db;
    test::ScriptedDialogs dialogos;
};

}  // namespace kalmeo::academic
