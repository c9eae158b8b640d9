#include "admin/ui/correo.h"

#include "common/login_state.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kalmeo::shell {
namespace {

QByteArray contenido(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(CorreoCfg, IsOneLineInItsOwnShapeAndReadsBackFieldByField)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("correo.cfg");
    Correo c;
    c.CorreoUnidad = "c:";
    c.CorreoCarpeta = "c:\\Informes, año 2026";
    c.CorreoAnexo = "boletín \"final\".pdf";
    c.CorreoVerAnexo = true;
    c.CorreoConAnexo = false;
    c.CorreoSmtp = "smtp.ardessa.cl";
    c.CorreoDe = "admision@ardessa.cl";
    c.CorreoPara = "";
    escribeCorreoCfg(ruta, c);
    // Windows-1252, texts as they are, Booleans in the file's own words, CR LF and nothing more.
    EXPECT_EQ(contenido(ruta), QByteArray("\"c:\",\"c:\\Informes, a\xF1o 2026\",\"bolet\xEDn \"final\".pdf\",#TRUE#,#FALSE#,"
                                          "\"smtp.ardessa.cl\",\"admision@ardessa.cl\",\"\"\r\n"));
    const std::optional<Correo> leido = leeCorreoCfg(ruta);
    ASSERT_TRUE(leido);
    EXPECT_EQ(*leido, c);

    // A quote before a comma would cut the line short: it is the one thing not kept.
    c.CorreoDe = "\"Admisión\", Ardessa <admision@ardessa.cl>";
    escribeCorreoCfg(ruta, c);
    const std::optional<Correo> corregido = leeCorreoCfg(ruta);
    ASSERT_TRUE(corregido);
    EXPECT_EQ(corregido->CorreoDe, "\"Admisión, Ardessa <admision@ardessa.cl>");
    EXPECT_EQ(corregido->CorreoPara, "");

    EXPECT_FALSE(leeCorreoCfg(dir.filePath("no_existe.cfg")));
    for (const char* linea : {"", "\"a\",\"b\"\r\n", "\"a\",\"b\",\"c\",VERDADERO,#FALSE#,\"d\",\"e\",\"f\"\r\n",
                              "\"a\",\"b\",\"c\",#TRUE#,#FALSE#,\"d\",\"e\",\"f\",\"g\"\r\n"})
        EXPECT_FALSE(leeLineaCorreoCfg(linea)) << linea;
}

class ConfigTest : public ::testing::Test {
protected:
    ConfigTest()
    {
        common::loginState() = common::LoginState{};
        common::loginState().RutaApp = programa.path() + "/";
        correo() = Correo{};
        QDir(anexos.path()).mkdir("sub");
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
    EXPECT_TRUE(guardado->CorreoConAnexo);
    EXPECT_EQ(guardado->CorreoCarpeta, QDir(anexos.path()).filePath("sub"));

    // Opened again, the window shows what was kept.
    Config otra;
    EXPECT_EQ(otra.Anexo->text(), "Anexo <<");
    EXPECT_EQ(otra.Para->text(), "utp@ardessa.cl");
}

TEST(SimulaSockets, AnswersTheSmtpDialogueWithFixedReplies)
{
    SimulaSockets socket;
    QString datos;
    socket.GetData(datos);
    EXPECT_EQ(datos, "200 \r\n");

    QSignalSpy conectado(&socket, &SimulaSockets::connected);
    QSignalSpy enviado(&socket, &SimulaSockets::sendComplete);
    QSignalSpy llegada(&socket, &SimulaSockets::dataArrival);
    socket.Connect();
    ASSERT_TRUE(llegada.wait(1000));
    EXPECT_EQ(conectado.count(), 1);
    EXPECT_EQ(llegada.takeFirst().at(0).toInt(), 13);  // "200 Conectado"

    socket.SendData("RCPT TO:<utp@ardessa.cl>");
    ASSERT_TRUE(llegada.wait(1000));
    socket.GetData(datos);
    EXPECT_EQ(datos, "200 Destinatario aceptado\r\n");
    EXPECT_EQ(enviado.count(), 1);

    // Lower case is not a command: only SendComplete follows and the reply stays.
    llegada.clear();
    socket.SendData("rcpt TO:<otro@ardessa.cl>");
    ASSERT_TRUE(enviado.wait(1000));
    QTest::qWait(200);
    EXPECT_EQ(llegada.count(), 0);
    EXPECT_EQ(socket.respuesta(), "Destinatario aceptado");
}

}  // namespace
}  // namespace kalmeo::shell
