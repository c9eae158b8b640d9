/*
 * Checks the text log by reading back the bytes it leaves on disk. Log_SetArchivo chooses folder
 * and name, and each Log_AddAnotacion then appends one entry, with or without a time stamp. The
 * chosen file is state shared by the whole process, so the fixture resets it around every test.
 * Failures to write come out as message boxes, which a script of expected messages answers.
 */
#include "common/ui/archivo_log.h"
#include "testkit/scripted_dialogs.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::common;
using kalmeo::platform::Icon;
using kalmeo::test::ScriptedDialogs;

namespace {

class ArchivoLogTest : public ::testing::Test {
protected:
    void SetUp() override { resetLogFile(); }
    void TearDown() override { resetLogFile(); }

    QString useLog()
    {
        // The name has to be a variable, because Log_SetArchivo writes the cleaned name back into
        // it.
        QString name = QStringLiteral("Kalmeo-Info.log");
        EXPECT_TRUE(Log_SetArchivo(name, dir_.path()));
        return dir_.filePath(name);
    }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(ArchivoLogTest, SetArchivoReplacesEnyesInTheCallersName)
{
    QString name = QStringLiteral("Año-ñu.log");
    EXPECT_TRUE(Log_SetArchivo(name, "/datos"));
    EXPECT_EQ(name, "Ano-nu.log");
    EXPECT_EQ(logFilePath(), "/datos/Ano-nu.log");

    // Only the eñes are replaced: the Ú keeps its accent.
    name = QStringLiteral("ÑANDÚ.log");
    Log_SetArchivo(name, "/");
    EXPECT_EQ(logFilePath(), QStringLiteral("//NANDÚ.log"));  // the folder's own "/" is not dropped
}

TEST_F(ArchivoLogTest, EntriesAreAppendedInOrder)
{
    const QString path = useLog();
    Log_AddAnotacion(QStringLiteral("Cuota 3: año 2024"), false);
    Log_AddAnotacion("\r\nRecibo 10", false);
    Log_AddAnotacion("", false);
    // Entries are stored in Latin-1, where ñ is the single byte F1, and each ends in CR LF. An
    // empty entry still writes its line end, and a line break inside the text is kept.
    EXPECT_EQ(bytes(path), "Cuota 3: a\xF1o 2024\r\n\r\nRecibo 10\r\n\r\n");
}

TEST_F(ArchivoLogTest, StampIsMonthFirstWithTheTime)
{
    const QString path = useLog();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Log_AddAnotacion("primera", true);
    Log_AddAnotacion("segunda", true);
    const QDateTime after = QDateTime::currentDateTime();

    const QStringList lines = QString::fromLatin1(bytes(path)).split("\r\n");
    // Two entries give three pieces, since the last line end leaves an empty one behind it.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], "");
    static const QRegularExpression entry(R"(^(\d\d-\d\d-\d{4}\(\d\d:\d\d:\d\d\)) (\w+)$)");
    const char* texts[] = {"primera", "segunda"};
    for (int i = 0; i < 2; ++i) {
        const auto m = entry.match(lines[i]);
        ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(m.captured(2), texts[i]);
        const QDateTime stamp = QDateTime::fromString(m.captured(1), "MM-dd-yyyy(HH:mm:ss)");
        // The stamp has whole seconds only, so the lower bound drops its milliseconds before the
        // comparison.
        EXPECT_TRUE(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after) << lines[i].toStdString();
    }
}

TEST_F(ArchivoLogTest, FailuresShowAnErrorBoxAndLoseTheEntry)
{
    ScriptedDialogs script;
    script.expectMessage("\r\nLog_AddAnotacion");
    Log_AddAnotacion("sin archivo", true);  // before any Log_SetArchivo

    QString name = QStringLiteral("Kalmeo-Info.log");
    Log_SetArchivo(name, dir_.filePath("no-existe"));
    script.expectMessage("Log_AddAnotacion");
    Log_AddAnotacion("carpeta inexistente", false);
    // A missing folder is not created, so the entry is lost.
    EXPECT_FALSE(QFile::exists(dir_.filePath("no-existe/Kalmeo-Info.log")));

    for (const auto& m : script.messages()) {
        EXPECT_EQ(m.title, "Error");
        EXPECT_EQ(m.icon, Icon::None);
        EXPECT_EQ(m.text.split("\r\n").size(), 3) << m.text.toStdString();
    }
}
