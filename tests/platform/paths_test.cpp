#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalmeo::platform;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvScope {
public:
    EnvScope(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    ~EnvScope()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(Paths, SystemFolderComesFromTheEnvironmentAndIsCreated)
{
    QTemporaryDir tmp;
    const QString wanted = tmp.path() + "/windows";
    EnvScope env("KALMEO_SYSTEM_DIR", wanted + "/");
    EXPECT_EQ(systemFolder(), wanted);
    EXPECT_TRUE(QDir(wanted).exists());
    EXPECT_EQ(systemFilePath("KALMEO.INI"), wanted + "/KALMEO.INI");
    EXPECT_EQ(systemFilePath("/etc/x.ini"), "/etc/x.ini");
}

TEST(Paths, SystemFolderDefaultsToTheUsersConfigurationFolder)
{
    QTemporaryDir tmp;
    EnvScope env("KALMEO_SYSTEM_DIR", QString());
    EnvScope xdg("XDG_CONFIG_HOME", tmp.path());
    EXPECT_EQ(systemFolder(), tmp.path() + "/kalmeo");
    EXPECT_TRUE(QDir(tmp.path() + "/kalmeo").exists());
}

TEST(Paths, ProgramFolderEndsInASlash)
{
    EXPECT_EQ(programFolderFrom("/opt/kalmeo"), "/opt/kalmeo/");
    EXPECT_EQ(programFolderFrom("/"), "/");
    EXPECT_TRUE(programFolder().endsWith('/'));
}

TEST(Paths, TextLines)
{
    QTemporaryDir tmp;
    const std::pair<QByteArray, QStringList> cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"\xD1u\xF1oa\r\n", {QStringLiteral("Ñuñoa")}},
    };
    for (const auto& [bytes, lines] : cases) {
        writeBytes(tmp.filePath("f.txt"), bytes);
        EXPECT_EQ(readTextLines(tmp.filePath("f.txt")), lines) << bytes.toStdString();
    }
    EXPECT_THROW(readTextLines(tmp.filePath("missing.txt")), FileError);
}
