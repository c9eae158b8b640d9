/*
 * Drives the mail settings window against temporary folders and checks that the user's changes
 * reach both the shared correo() value and the file correo.cfg. The fixture clears that shared
 * value and points the login state at a temporary program folder before a window is built, because
 * the window shows what correo() holds. The first test edits, picks an attachment, leaves with
 * Salir, reads the file back and opens a second window; the other measures the window's frame
 * inside an MDI area.
 */
#include "admin/ui/correo.h"

#include "common/login_state.h"
#include "testkit/scripted_dialogs.h"
#include "testkit/ventana_principal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kalmeo::admin {
namespace {

class ConfigTest : public ::testing::Test {
protected:
    // Runs before each test, so no values from an earlier test reach the window.
    ConfigTest()
    {
        common::loginState() = common::LoginState{};
        // path() has no slash at its end, so one is added for code that appends a file name
        // straight to RutaApp.
        common::loginState().RutaApp = programa.path() + "/";
        correo() = Correo{};
        QDir(anexos.path()).mkdir("sub");
        // Opening for writing is enough to create the empty file; the temporary QFile closes it at
        // the end of the statement.
        QFile(anexos.filePath("boletin.pdf")).open(QIODevice::WriteOnly);
    }
    ~ConfigTest() override { correo() = Correo{}; }

    QTemporaryDir programa, anexos;
    test::ScriptedDialogs dialogs;
};

TEST_F(ConfigTest, ChangingTheFolderEmptiesTheChoiceButKeepsTheAttachmentFlag)
{
    correo().CorreoSmtp = "smtp.viejo.cl";
    Config ventana;
    EXPECT_EQ(ventana.windowTitle(), "Configuración");
    EXPECT_EQ(ventana.Smtp->text(), "smtp.viejo.cl");
    EXPECT_EQ(ventana.Anexo->text(), "Anexo >>");
    ventana.Anexo->click();
    EXPECT_EQ(ventana.Anexo->text(), "Anexo <<");
    EXPECT_TRUE(correo().CorreoVerAnexo);

    ventana.Dir1_Change(anexos.path());
    // The folder also holds the directory "sub", so a count of 1 means that directories are not
    // listed as files.
    ASSERT_EQ(ventana.File1->count(), 1);
    ventana.File1_Click("boletin.pdf");
    EXPECT_EQ(ventana.Text1->text(), "boletin.pdf");
    EXPECT_TRUE(correo().CorreoConAnexo);
    ventana.Dir1_Change(QDir(anexos.path()).filePath("sub"));
    EXPECT_TRUE(ventana.Text1->text().isEmpty());

    ventana.Smtp->setText("smtp.ardessa.cl");
    ventana.Para->setText("utp@ardessa.cl");
    ventana.Salir->click();
    const std::optional<Correo> guardado = leeCorreoCfg(programa.filePath("correo.cfg"));
    ASSERT_TRUE(guardado);
    EXPECT_EQ(*guardado, correo());
    EXPECT_EQ(guardado->CorreoSmtp, "smtp.ardessa.cl");
    EXPECT_EQ(guardado->CorreoPara, "utp@ardessa.cl");
    EXPECT_TRUE(guardado->CorreoAnexo.isEmpty());
    // The two fields part here: moving to "sub" emptied the attachment's name, yet the flag set by
    // choosing boletin.pdf is still saved as true.
    EXPECT_TRUE(guardado->CorreoConAnexo);
    EXPECT_EQ(guardado->CorreoCarpeta, QDir(anexos.path()).filePath("sub"));

    // Opened again, the window shows what was kept.
    Config otra;
    EXPECT_EQ(otra.Anexo->text(), "Anexo <<");
    EXPECT_EQ(otra.Para->text(), "utp@ardessa.cl");
}

// Inside the main window, "Anexo >>" grows the window's frame to show the folders and files whole,
// and "Anexo <<" takes it back to the three boxes.
TEST_F(ConfigTest, TheAttachmentPanelGrowsTheFrameToShowItAndClosingTakesItBack)
{
    QMdiArea area;
    auto* ventana = new Config;
    QMdiSubWindow* marco = test::AbreComoLaVentanaPrincipal(area, ventana);
    // Pending layout and resize events must run before the height is read, or the later comparison
    // would start from an unsettled frame.
    QCoreApplication::processEvents();
    const int cerrado = marco->height();

    ventana->Anexo->click();
    QCoreApplication::processEvents();
    const QWidget* panel = ventana->findChild<QWidget*>(QStringLiteral("fra_anexo"));
    ASSERT_NE(panel, nullptr);
    // mapTo gives the panel's corner in frame coordinates, so the check holds only when the whole
    // panel lies inside the frame.
    EXPECT_TRUE(marco->rect().contains(QRect(panel->mapTo(marco, QPoint(0, 0)), panel->size())))
            << "panel " << panel->height() << " high in a frame of " << marco->height();

    ventana->Anexo->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(marco->height(), cerrado);
}

}  // namespace
}  // namespace kalmeo::admin
