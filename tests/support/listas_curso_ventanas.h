/*
 * Gives each test its own database, an administrator's session and a main window already shown,
 * then drives that window as a user would. The constructor replaces two process-wide values, the
 * login state and the shared connection; the destructor restores the first and clears the second.
 * Tests write students with alumno(), open a window through desdeMenu() or abre(), and work its
 * controls by name with elige() and pulsa(). These run procesa() after acting, so queued work has
 * had its turn before the test reads the result.
 */
#pragma once
// The course lists and the follow-up lists on a fresh campus database with the rows each test
// writes, opened from the main window as the staff open them; boxes answered by a script.

#include "common/conexion.h"
#include "common/login_state.h"
#include "common/reloj.h"
#include "platform/ui/grid.h"
#include "shell/ui/comandos_menus.h"
#include "shell/ui/form_main.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/source_tree.h"
#include "testkit/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace kalmeo::test {

class ListasCursoVentanas : public ::testing::Test {
protected:
    ListasCursoVentanas()
    {
        // Saved whole and then rebuilt from empty, so nothing an earlier test left in it reaches
        // this one.
        guardado_ = common::loginState();
        auto& s = common::loginState();
        s = common::LoginState{};
        s.AnnoActual = QStringLiteral("2026");
        s.UsuarioActual = QStringLiteral("ADMIN");
        s.NombreUsuario = QStringLiteral("Administrador");
        s.CargoUsuario = QStringLiteral("#ADM#");
        s.RutaApp = sourceDir() + QLatin1Char('/');
        s.ServidorBD = db.account().server;
        s.BaseDatosConectada = db.name();
        // ordenanmiento_alumnos at '1' admits the user to the class-book window; with '0' it
        // refuses to open.
        cn().execute("INSERT INTO usuarios (aut_nombre_usuario, nombre_completo_usu, CRM, ordenanmiento_alumnos) "
                     "VALUES ('ADMIN', 'Administrador', '1', '1')");
        common::ConexionBD = db.shared();
        shell::instalaComandosMenus(main);
        main.resize(1400, 1000);
        main.show();
    }
    ~ListasCursoVentanas() override
    {
        dialogs.reset();
        // Windows close and their deferred deletes run while the connection is still set; only
        // then is it dropped.
        main.mdiArea()->closeAllSubWindows();
        procesa();
        common::ConexionBD.reset();
        common::loginState() = guardado_;
    }

    platform::Connection& cn() { return db.connection(); }
    QString uno(const QString& sql, const platform::Params& valores = {})
    {
        return cn().scalar(sql, valores).toString();
    }
    static void procesa()
    {
        // Without a running event loop, processEvents() leaves deleteLater() objects alive, so
        // those deletes are sent by hand. Repeating lets work queued by one round be handled in
        // the next.
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    QWidget* ventana(const char* nombre) { return main.registry().widget(QString::fromLatin1(nombre)); }
    // The menu item, as the user picks it.
    QWidget* desdeMenu(const char* item, const char* nombre)
    {
        QAction* a = main.menuAction(QString::fromLatin1(item));
        if (!a) {
            ADD_FAILURE() << "no menu item " << item;
            return nullptr;
        }
        a->trigger();
        procesa();
        return ventana(nombre);
    }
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
        if (auto* b = control<QPushButton>(ventana, boton))
            b->click();
        procesa();
    }
    static void elige(QWidget* ventana, const char* lista, const QString& texto)
    {
        auto* c = control<QComboBox>(ventana, lista);
        if (!c)
            return;
        const int i = c->findText(texto);
        // A failed ASSERT leaves this helper only; the calling test goes on with the old choice.
        ASSERT_GE(i, 0) << lista << " has no " << texto.toStdString();
        c->setCurrentIndex(i);
        // Qt keeps activated for a user's choice, so setCurrentIndex() does not emit it. Sent by
        // hand, it goes out even when the index was already current.
        emit c->activated(i);
        procesa();
    }
    static QStringList items(QComboBox* c)
    {
        QStringList l;
        for (int i = 0; c && i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    // A grid column's texts, data rows only.
    static QStringList columna(const platform::FlexGrid* g, int col)
    {
        QStringList l;
        for (int r = 1; g && r < g->rows(); ++r)
            l << g->textMatrix(r, col);
        return l;
    }

    // A student with a file, an enrolment and a place in a course of the year.
    void alumno(const QString& run, const QString& paterno, int agno, const QString& codEns, int numGra,
                const QString& letra, const QString& activo = QStringLiteral("SI"), int numMat = 0,
                const QString& codGeo = QStringLiteral("13101"), const QDate& ingreso = QDate(2026, 3, 1))
    {
        cn().execute("INSERT INTO postulantes (ci_alu, ape_pat_alu, ape_mat_alu, nom_alu, cod_geo, dire_alu, fon_alu, "
                     "email_alu, fec_nacalu) VALUES (?, ?, 'ROJAS', 'ANA', ?, 'Calle 1', '022345678', 'a@b.cl', "
                     "'2012-03-05') ON DUPLICATE KEY UPDATE ape_pat_alu = VALUES(ape_pat_alu)",
                     {run, paterno, codGeo});
        // The enrolment stays active whatever activo says; that argument reaches only the place in
        // alu_x_cur.
        cn().execute("INSERT INTO matriculas (ci_alu, anno_mat, cod_ens, num_gra, activo_alu, num_mat, fec_mat, confirmado) "
                     "VALUES (?, ?, ?, ?, 'SI', ?, '2026-01-10', 'SI')",
                     {run, agno, codEns, numGra, numMat});
        // fec_mat has to equal the enrolment's: a place whose date matches no enrolment of the
        // year drops out of the class-book list.
        cn().execute("INSERT INTO alu_x_cur (ci_alu, agno, cod_ens, num_gra, let_cur, activo_alu, fec_mat, fec_ing_curso) "
                     "VALUES (?, ?, ?, ?, ?, ?, '2026-01-10', ?)",
                     {run, agno, codEns, numGra, letra, activo, ingreso});
    }

    // Declared before main so that it is destroyed after it, as members go in reverse order.
    TestDatabase db;
    shell::Form_main main;
    std::optional<ScriptedDialogs> dialogs{std::in_place};
    QTemporaryDir carpeta;

private:
    common::LoginState guardado_;
};

}  // namespace kalmeo::test
