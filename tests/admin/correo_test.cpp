// The mail settings file and the SMTP imitation.

#include "admin/correo.h"
#include "platform/paths.h"
#include "testkit/full_disk.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kalmeo::admin {
namespace {

// Reads raw bytes, so encoding and line ends can be compared exactly. A file that cannot be opened
// gives the same empty result as an empty one.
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
    // The inner quotes around "final" are not doubled in the file, yet they survive, since a quote
    // ends a field here only when a comma or the end of the line follows.
    EXPECT_EQ(*leido, c);

    // A quote before a comma would cut the line short: it is the one thing not kept.
    c.CorreoDe = "\"Admisión\", Ardessa <admision@ardessa.cl>";
    escribeCorreoCfg(ruta, c);
    const std::optional<Correo> corregido = leeCorreoCfg(ruta);
    ASSERT_TRUE(corregido);
    // The quote after Admisión, which stood before the comma, is dropped; the opening one stays
    // because a letter follows it.
    EXPECT_EQ(corregido->CorreoDe, "\"Admisión, Ardessa <admision@ardessa.cl>");
    EXPECT_EQ(corregido->CorreoPara, "");

    EXPECT_FALSE(leeCorreoCfg(dir.filePath("no_existe.cfg")));
    // Refused in turn: an empty line, two fields instead of eight, a Boolean that is neither
    // #TRUE# nor #FALSE#, and a ninth field.
    for (const char* linea : {"", "\"a\",\"b\"\r\n", "\"a\",\"b\",\"c\",VERDADERO,#FALSE#,\"d\",\"e\",\"f\"\r\n",
                              "\"a\",\"b\",\"c\",#TRUE#,#FALSE#,\"d\",\"e\",\"f\",\"g\"\r\n"})
        EXPECT_FALSE(leeLineaCorreoCfg(linea)) << linea;
}

TEST(CorreoCfg, AFullDiskKeepsTheSettingsAndSaysSo)
{
    const auto disco = kalmeo::test::FullDisk::enter();
    // Where the full disk cannot be set up, the test ends here without checking anything.
    if (!disco)
        return;
    const QString ruta = disco->filePath("correo.cfg");
    Correo c;
    c.CorreoSmtp = "smtp.ardessa.cl";
    escribeCorreoCfg(ruta, c);
    const QByteArray antes = contenido(ruta);
    disco->fill();
    c.CorreoSmtp = "otro.servidor.cl";
    EXPECT_THROW(escribeCorreoCfg(ruta, c), kalmeo::platform::FileError);
    EXPECT_EQ(contenido(ruta), antes) << "never emptied";
    // The old file is alone in the directory, so the failed write left no partial file beside it.
    EXPECT_EQ(disco->files(), QStringList{"correo.cfg"});
}

TEST(SimulaSockets, AnswersTheSmtpDialogueWithFixedReplies)
{
    SimulaSockets socket;
    QString datos;
    socket.GetData(datos);
    // Before any command the reply text is empty, which leaves the code, a blank and the line end.
    EXPECT_EQ(datos, "200 \r\n");

    QSignalSpy conectado(&socket, &SimulaSockets::connected);
    QSignalSpy enviado(&socket, &SimulaSockets::sendComplete);
    QSignalSpy llegada(&socket, &SimulaSockets::dataArrival);
    socket.Connect();
    ASSERT_TRUE(llegada.wait(1000));
    EXPECT_EQ(conectado.count(), 1);
    // The size announced leaves out the CR LF that GetData adds: 3 + 1 + 9 = 13, not 15.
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
    // An absence cannot be waited for, so this gives a late arrival time to show up before the
    // count is checked.
    QTest::qWait(200);
    EXPECT_EQ(llegada.count(), 0);
    EXPECT_EQ(socket.respuesta(), "Destinatario aceptado");
}

}  // namespace
}  // namespace kalmeo::admin
